#pragma once
// The fast transmitter behind a line that takes its time: at 1200 Bd, 11 bits
// a character, scaled by TimeScale like the program's own pauses. A send
// lasts the line time of its bytes (the port's drain waits for it), and the
// reply starts ReplyDelayMs (SetReplyDelayMs) after the request's last byte,
// one byte every 9.2 ms. A pseudo-terminal cannot show this: it takes a
// request at once and never paces.
//
//   PacedLineTransmitter fake(0.25);   // a quarter of the line's time
//   fake.SetReplyDelayMs(700);         // line milliseconds, scaled too

#include <QByteArray>

#include "fake/fast_transmitter.h"

class PacedLineTransmitter : public FastTransmitter {
 public:
  explicit PacedLineTransmitter(double timeScale = 0.01) : FastTransmitter(timeScale) {}

  // How many sends waited for their line time to pass.
  int Drains() const { return drains_; }

  // SimulatedSerialDevice
  int Write(const QByteArray& bytes) override;
  int Drain(int timeoutMs) override;
  QByteArray Read(int maxBytes) override;
  void Close() override;

 private:
  double LineMs(double lineMs) const;  // scaled

  double requestEndMs_ = 0;  // when the last request's last byte is out (NowMs)
  double replyStartMs_ = 0;  // when the first byte of the reply has arrived
  QByteArray reply_;         // the reply on its way
  int delivered_ = 0;        // of reply_, already read by the program
  int drains_ = 0;
};
