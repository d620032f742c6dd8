#pragma once
// A transmitter inside the program in place of the serial port, for tables of
// cases: it answers the moment a request is written, and while it exists the
// program's pauses and timers run at TimeScale (a hundredth by default), so a
// transfer takes about a millisecond instead of a tenth of a second. What goes
// over the "line" is byte for byte what a port would carry; the line's timing
// (SetReplyDelayMs, SetPacing, InPieces) has no effect here.
//
//   FastTransmitter fake;        // every port now opens this transmitter
//   fake.SetEepromBytes(1536, ...);
//
// One at a time; the destructor puts the real ports and the time scale back.

#include <QByteArray>
#include <QString>

#include "fake/transmitter_emulation.h"
#include "platform/commport.h"

class FastTransmitter : public TransmitterEmulation, public SimulatedSerialDevice {
 public:
  explicit FastTransmitter(double timeScale = 0.01);
  ~FastTransmitter() override;
  FastTransmitter(const FastTransmitter&) = delete;
  FastTransmitter& operator=(const FastTransmitter&) = delete;

  // The next opens fail with this reason (empty: they succeed again).
  void SetOpenFailure(const QString& reason) { openFailure_ = reason; }
  // While refused, writes take nothing, as from a port whose output is dead.
  void SetWriteRefused(bool refused) { writeRefused_ = refused; }
  bool IsOpen() const { return open_; }
  int OpenCount() const { return openCount_; }
  QString OpenedPath() const { return openedPath_; }
  bool Dtr() const { return dtr_; }
  bool Rts() const { return rts_; }

  // SimulatedSerialDevice
  bool Open(const QString& devicePath, QString& reason) override;
  void Close() override;
  int Write(const QByteArray& bytes) override;
  QByteArray Read(int maxBytes) override;
  void SetDtr(bool on) override { dtr_ = on; }
  void SetRts(bool on) override { rts_ = on; }

 private:
  double savedTimeScale_;
  QString openFailure_;
  QString openedPath_;
  bool open_ = false;
  bool writeRefused_ = false;
  int openCount_ = 0;
  bool dtr_ = false;
  bool rts_ = false;
  QByteArray inbox_;  // replies not yet read by the program
};
