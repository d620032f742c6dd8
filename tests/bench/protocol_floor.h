#pragma once
// The floor of the protocol for the transfers a fake transmitter heard, in two
// readings: everything one after the other (for every transfer the line time
// of request and reply at 11 bits per byte, the transport's fixed pauses and
// half a poll of the port), and with the request on the line during the
// pauses that follow its send (the port takes it at once), as it goes in
// practice. A sequence's own pauses come on top of both.

#include <QByteArray>

#include <algorithm>

#include "fake/transmitter_emulation.h"
#include "ui/writeall_fixture.h"

inline constexpr double kTransportPausesMs = 20 + 25 + 40;  // before connect, after send, before the wait
inline constexpr double kHalfPollMs = 25;
inline constexpr int kReplyOverhead = 5 + 1 + 5 + 1 + 1 + 2 + 1;  // preamble .. status, checksum

struct ProtocolFloor {
  double Serial = 0;
  double Overlapped = 0;
  int Transfers = 0;
};

inline ProtocolFloor FloorOf(const TransmitterEmulation& fake, double sequencePausesMs = 0) {
  ProtocolFloor floor{sequencePausesMs, sequencePausesMs, 0};
  for (const QByteArray& frame : fake.Requests()) {
    const HeardRequest r = Heard(frame);
    const double requestMs = frame.size() * TransmitterEmulation::kPacedByteMs;
    const double replyMs =
        (kReplyOverhead + (r.Command == kReadEeprom ? r.Count : 0)) * TransmitterEmulation::kPacedByteMs;
    floor.Serial += requestMs + replyMs + kTransportPausesMs + kHalfPollMs;
    floor.Overlapped += 20 + std::max(requestMs, kTransportPausesMs - 20) + replyMs + kHalfPollMs;
    ++floor.Transfers;
  }
  return floor;
}
