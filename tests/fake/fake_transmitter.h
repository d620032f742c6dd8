#pragma once
// A fake transmitter behind a pseudo-terminal, for tests that go through the
// program's real serial component. Point ports at it with
//
//   FakeTransmitter fake;
//   fake.AttachToPorts();        // COM1..COM8, or AttachToPorts(2, 2) for COM2
//
// It answers on a thread of its own, as TransmitterEmulation describes, with
// the line's timing: the reply delay, pacing at 1200 Bd and replies in pieces.

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

#include "fake/transmitter_emulation.h"

class FakeTransmitter : public TransmitterEmulation {
 public:
  // Opens the pseudo-terminal pair (raw mode) and starts serving. Throws
  // std::runtime_error when no pseudo-terminal can be had.
  FakeTransmitter();
  ~FakeTransmitter() override;
  FakeTransmitter(const FakeTransmitter&) = delete;
  FakeTransmitter& operator=(const FakeTransmitter&) = delete;

  // The device the program opens.
  QString SlavePath() const { return slavePath_; }
  // Sets VKT_COM<first>..VKT_COM<last> to SlavePath(), so that the program's
  // ports COM<first>..COM<last> lead here from their next connect on.
  void AttachToPorts(int first = 1, int last = 8) const;

 private:
  void Serve();
  void Send(const Reply& reply);
  void WriteAll(const char* data, int count);
  bool PauseMs(double ms);  // false when the fake is stopping

  int master_ = -1;
  int slaveKeeper_ = -1;  // keeps the slave side open between the program's opens
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  QString slavePath_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

// For the rest of a test the transmitter is behind a pseudo-terminal on COMn,
// reached through the real serial port, with the EEPROM `fake` held.
void MoveToPseudoTerminal(std::unique_ptr<TransmitterEmulation>& fake, int port = 1);
