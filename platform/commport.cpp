#include "commport.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtGlobal>

#include <algorithm>

#include "application.h"
#include "exceptions.h"

// ---- what differs between the systems: the default device of COMn, how
// much output the system still holds for the line, and the wait for its last
// character (which may still sit in the UART after the queue is empty).
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>

namespace {

QString DefaultDevicePath(int comPort) { return TCommPortDriver::PortName(comPort); }

// -1 when the system cannot tell.
qint64 QueuedOutput(QSerialPort& port) {
  COMSTAT status{};
  DWORD errors = 0;
  if (!ClearCommError(reinterpret_cast<HANDLE>(port.handle()), &errors, &status)) return -1;
  return static_cast<qint64>(status.cbOutQue);
}

void AwaitLastCharacter(QSerialPort& port) { FlushFileBuffers(reinterpret_cast<HANDLE>(port.handle())); }

// The system's words; a port that another program holds is "Access is denied."
QString OpenFailureReason(const QSerialPort& port, const QString& /*devicePath*/) { return port.errorString(); }

}  // namespace
#else
#include <QFile>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString DefaultDevicePath(int comPort) { return QStringLiteral("/dev/ttyS%1").arg(comPort - 1); }

qint64 QueuedOutput(QSerialPort& port) {
  int queued = 0;
  if (::ioctl(port.handle(), TIOCOUTQ, &queued) != 0) return -1;
  return queued;
}

void AwaitLastCharacter(QSerialPort& port) { ::tcdrain(port.handle()); }

// The system's words, except that Qt reports a port whose lock file another
// program holds as a permission error: when the device itself is open to this
// user, the refusal is the lock.
QString OpenFailureReason(const QSerialPort& port, const QString& devicePath) {
  const QByteArray path = QFile::encodeName(devicePath);
  if (port.error() == QSerialPort::PermissionError && ::access(path.constData(), R_OK | W_OK) == 0)
    return QStringLiteral("in use by another program");
  return port.errorString();
}

}  // namespace
#endif

namespace {

QSerialPort::Parity ToQt(TComPortParity parity) {
  switch (parity) {
    case TComPortParity::None: return QSerialPort::NoParity;
    case TComPortParity::Odd: return QSerialPort::OddParity;
    case TComPortParity::Even: return QSerialPort::EvenParity;
    case TComPortParity::Mark: return QSerialPort::MarkParity;
    case TComPortParity::Space: return QSerialPort::SpaceParity;
  }
  return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(TComPortStopBits stopBits) {
  switch (stopBits) {
    case TComPortStopBits::One: return QSerialPort::OneStop;
    case TComPortStopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case TComPortStopBits::Two: return QSerialPort::TwoStop;
  }
  return QSerialPort::OneStop;
}

QSerialPort::DataBits ToQtDataBits(int bits) {
  switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
  }
}

// Line time of one character at the port's settings, in microseconds: start
// bit, data bits, parity bit, stop bits.
qint64 CharacterMicroseconds(const TCommPortDriver& driver) {
  const int parity = driver.ComPortParity == TComPortParity::None ? 0 : 1;
  const int stop = driver.ComPortStopBits == TComPortStopBits::One ? 1 : 2;
  const int bits = 1 + driver.ComPortDataBits + parity + stop;
  return 1'000'000LL * bits / std::max(1, driver.ComPortSpeed);
}

SimulatedSerialDevice* simulatedDevice = nullptr;
TLineMonitor lineMonitor;

}  // namespace

void TCommPortDriver::SetSimulatedDevice(SimulatedSerialDevice* device) { simulatedDevice = device; }
SimulatedSerialDevice* TCommPortDriver::SimulatedDevice() { return simulatedDevice; }
void TCommPortDriver::SetLineMonitor(TLineMonitor monitor) { lineMonitor = std::move(monitor); }

void TCommPortDriver::Report(TLineEvent::Kind kind, bool on, int bytes) const {
  if (lineMonitor) lineMonitor(TLineEvent{kind, ComPort, on, bytes});
}

TCommPortDriver::TCommPortDriver(QObject* parent) : QObject(parent) {
  pollTimer_.setTimerType(Qt::PreciseTimer);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { poll(); });
  connect(&port_, &QSerialPort::readyRead, this, [this] { readyRead(); });
  connect(&port_, &QSerialPort::errorOccurred, this,
          [this](QSerialPort::SerialPortError error) { portError(error); });
}

TCommPortDriver::~TCommPortDriver() { ClosePort(); }

QString TCommPortDriver::PortName(int comPort) { return QStringLiteral("COM%1").arg(comPort); }

QString TCommPortDriver::DevicePath(int comPort) {
  const QByteArray variable = QByteArray(kComPortEnvironmentPrefix) + QByteArray::number(comPort);
  const QString configured = qEnvironmentVariable(variable.constData());
  if (!configured.isEmpty()) return configured;
  return DefaultDevicePath(comPort);
}

bool TCommPortDriver::OpenPort() {
  ClosePort();
  openError_.clear();
  if (ComPort < kFirstPort || ComPort > kLastPort) {
    openError_ = QStringLiteral("no such port");
    return false;
  }

  if (simulatedDevice != nullptr) {
    QString reason;
    if (!simulatedDevice->Open(DevicePath(ComPort), reason)) {
      openError_ = reason;
      return false;
    }
    simulated_ = simulatedDevice;
    Report(TLineEvent::Kind::Opened);
    SetDtrLine(EnableDTROnOpen);
    SetRtsLine(false);
    pollTimer_.start(ScaledInterval(std::max(1, ComPortPollingDelay)));
    return true;
  }

  port_.setPortName(DevicePath(ComPort));
  // Opening exclusively: Qt takes the port's lock file and, on Unix, sets
  // TIOCEXCL; on Windows a port is exclusive anyway.
  if (!port_.open(QIODevice::ReadWrite)) {
    openError_ = OpenFailureReason(port_, DevicePath(ComPort));
    port_.clearError();
    return false;
  }
  Report(TLineEvent::Kind::Opened);

  // Settings a device cannot take (a pseudo-terminal and parity, say) leave
  // an error behind that means nothing for the link: forget it and go on.
  port_.setBaudRate(ComPortSpeed);
  port_.setDataBits(ToQtDataBits(ComPortDataBits));
  port_.setStopBits(ToQt(ComPortStopBits));
  port_.setParity(ToQt(ComPortParity));
  if (ComPortHwHandshaking == TComPortHwHandshaking::RtsCts)
    port_.setFlowControl(QSerialPort::HardwareControl);
  else if (ComPortSwHandshaking == TComPortSwHandshaking::XonXoff)
    port_.setFlowControl(QSerialPort::SoftwareControl);
  else
    port_.setFlowControl(QSerialPort::NoFlowControl);
  port_.clearError();

  SetDtrLine(EnableDTROnOpen);
  SetRtsLine(false);
  port_.clear(QSerialPort::AllDirections);
  port_.clearError();
  return true;
}

void TCommPortDriver::ClosePort() {
  pollTimer_.stop();
  const bool wasOpen = PortIsOpen();
  if (SimulatedSerialDevice* device = Simulated()) device->Close();
  simulated_ = nullptr;
  if (port_.isOpen()) port_.close();
  port_.clearError();
  if (wasOpen) Report(TLineEvent::Kind::Closed);
}

// A simulated device taken away while a driver had it open is gone for the
// driver too: it is never called again.
SimulatedSerialDevice* TCommPortDriver::Simulated() const {
  return simulated_ != nullptr && simulated_ == simulatedDevice ? simulated_ : nullptr;
}

bool TCommPortDriver::PortIsOpen() const { return Simulated() != nullptr || port_.isOpen(); }

int TCommPortDriver::WriteToPort(const char* data, int count) {
  if (!PortIsOpen() || data == nullptr || count <= 0) return 0;
  count = std::min(count, ComPortOutBufSize);
  const QDeadlineTimer deadline(std::max(0, OutputTimeout));

  qint64 queued = 0;
  qint64 pending = 0;
  if (SimulatedSerialDevice* device = Simulated()) {
    queued = device->Write(QByteArray(data, count));
    if (queued <= 0) return 0;
    Report(TLineEvent::Kind::Written, false, static_cast<int>(queued));
    pending = std::clamp<qint64>(device->Drain(std::max(0, OutputTimeout)), 0, queued);
  } else {
    sending_ = true;
    queued = port_.write(data, count);
    if (queued > 0) {
      Report(TLineEvent::Kind::Written, false, static_cast<int>(queued));
      pending = DrainRealPort(queued, deadline);
      // Stalled: what did not go out must not trail into the next send.
      if (pending > 0 && port_.isOpen()) port_.clear(QSerialPort::Output);
    }
    port_.clearError();
    sending_ = false;
    if (arrivedWhileSending_) {
      arrivedWhileSending_ = false;
      QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }
    if (queued <= 0) return 0;
  }

  Report(TLineEvent::Kind::Drained, pending == 0, static_cast<int>(queued - pending));
  if (pending == 0) return static_cast<int>(queued);
  return -static_cast<int>(queued - pending);
}

qint64 TCommPortDriver::DrainRealPort(qint64 written, const QDeadlineTimer& deadline) {
  // First out of Qt's buffer into the system's queue...
  while (port_.isOpen() && port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
    if (!port_.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) break;
  }
  // A port that went away meanwhile sent nothing that can be counted on.
  if (!port_.isOpen()) return written;
  if (port_.bytesToWrite() > 0)
    return std::min(written, port_.bytesToWrite() + std::max<qint64>(0, QueuedOutput(port_)));

  // ...then out of the system's queue onto the line. Sleeping for the line
  // time of what is still queued wakes about when it has gone.
  qint64 queued = QueuedOutput(port_);
  while (queued > 0 && !deadline.hasExpired()) {
    const qint64 lineMs = (queued * CharacterMicroseconds(*this) + 999) / 1000;
    const qint64 left = std::max<qint64>(1, deadline.remainingTime());
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(lineMs, 1, left)));
    queued = QueuedOutput(port_);
  }
  if (queued > 0) return std::min(written, queued);
  AwaitLastCharacter(port_);
  return 0;
}

void TCommPortDriver::SetDtrLine(bool on) {
  if (SimulatedSerialDevice* device = Simulated()) {
    device->SetDtr(on);
    Report(TLineEvent::Kind::Dtr, on);
  }
  if (!port_.isOpen()) return;
  port_.setDataTerminalReady(on);
  port_.clearError();
  Report(TLineEvent::Kind::Dtr, on);
}

void TCommPortDriver::SetRtsLine(bool on) {
  if (SimulatedSerialDevice* device = Simulated()) {
    device->SetRts(on);
    Report(TLineEvent::Kind::Rts, on);
  }
  if (!port_.isOpen()) return;
  // With hardware flow control the driver owns RTS.
  if (port_.flowControl() == QSerialPort::HardwareControl) return;
  port_.setRequestToSend(on);
  port_.clearError();
  Report(TLineEvent::Kind::Rts, on);
}

void TCommPortDriver::poll() {
  SimulatedSerialDevice* device = Simulated();
  if (device == nullptr) return;
  const QByteArray data = device->Read(std::max(1, ComPortInBufSize));
  if (data.isEmpty() || !OnReceiveData) return;
  RunGuarded([&] { OnReceiveData(this, data.constData(), static_cast<unsigned>(data.size())); });
}

void TCommPortDriver::readyRead() {
  if (sending_)
    arrivedWhileSending_ = true;
  else
    deliver();
}

void TCommPortDriver::deliver() {
  // Everything Qt holds, in pieces of at most ComPortInBufSize; the handler
  // may close the port meanwhile.
  while (port_.isOpen() && port_.bytesAvailable() > 0) {
    const QByteArray data = port_.read(std::max(1, ComPortInBufSize));
    if (data.isEmpty()) break;
    if (OnReceiveData)
      RunGuarded([&] { OnReceiveData(this, data.constData(), static_cast<unsigned>(data.size())); });
  }
}

void TCommPortDriver::portError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::ResourceError:
      // The device went away (an adapter pulled out): the port is of no use
      // any more; the caller sees it closed.
      ClosePort();
      break;
    default:
      // Unsupported settings, time-outs of single waits and the like are not
      // failures of the link; the operations report what matters in their
      // results.
      break;
  }
}
