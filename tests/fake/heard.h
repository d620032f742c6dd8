#pragma once
// What a test reads back from a fake transmitter: the requests it heard, by
// command, address and count, and the transmitter's reals in its EEPROM.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>

#include <cstdint>

#include "fake/commands.h"
#include "fake/transmitter_emulation.h"
#include "link/numformats.h"

inline constexpr int kReadEeprom = FakeCommand::ReadEEPROM;
inline constexpr int kWriteEeprom = FakeCommand::WriteEEPROM;
inline constexpr int kStop = FakeCommand::Stop;
inline constexpr int kContinue = FakeCommand::Continue;
inline constexpr int kReset = FakeCommand::Reset;

// A request as the transmitter heard it.
struct HeardRequest {
  int Command;
  int Address;  // of an EEPROM read or write, else -1
  int Count;    // of an EEPROM read or write, else 0
  bool operator==(const HeardRequest&) const = default;
};

inline HeardRequest Heard(const QByteArray& frame) {
  // The preamble, 0x82, five address bytes, command, byte count, data; the
  // data of an EEPROM request start with address high, low and count.
  const int delimiter = static_cast<int>(frame.indexOf('\x82'));
  const auto at = [&](int k) {
    return delimiter >= 0 && delimiter + k < frame.size() ? static_cast<std::uint8_t>(frame[delimiter + k]) : 0;
  };
  const int command = at(6);
  const bool eeprom = command == kReadEeprom || command == kWriteEeprom;
  return {command, eeprom ? (at(8) << 8) | at(9) : -1, eeprom ? at(10) : 0};
}

inline QList<HeardRequest> HeardRequests(const TransmitterEmulation& fake) {
  QList<HeardRequest> heard;
  for (const QByteArray& frame : fake.Requests()) heard.append(Heard(frame));
  return heard;
}

// The DeviceFloat bytes of x, and back.
inline QByteArray Df(float x) {
  QByteArray bytes;
  for (std::uint8_t b : DeviceFloatBytes(x)) bytes.append(static_cast<char>(b));
  return bytes;
}
inline float DecodeDf(const QByteArray& b, int offset = 0) {
  auto at = [&](int k) { return static_cast<std::uint8_t>(b[offset + k]); };
  return DeviceFloatToSingle(PackDeviceFloat(at(0), at(1), at(2), at(3)));
}
// The real the transmitter keeps at `address`.
inline float EepromSingle(const TransmitterEmulation& fake, int address) {
  return DecodeDf(fake.EepromBytes(address, 4));
}

QT_BEGIN_NAMESPACE
namespace QTest {
template <>
inline char* toString(const HeardRequest& r) {
  return qstrdup(QStringLiteral("{%1 at %2, %3}").arg(r.Command, 0, 16).arg(r.Address).arg(r.Count).toUtf8().constData());
}
}  // namespace QTest
QT_END_NAMESPACE
