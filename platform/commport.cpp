#include "commport.h"

#include <QDeadlineTimer>
#include <QtGlobal>

#include <algorithm>

#include "application.h"
#include "exceptions.h"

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

SimulatedSerialDevice* simulatedDevice = nullptr;

}  // namespace

void TCommPortDriver::SetSimulatedDevice(SimulatedSerialDevice* device) { simulatedDevice = device; }
SimulatedSerialDevice* TCommPortDriver::SimulatedDevice() { return simulatedDevice; }

TCommPortDriver::TCommPortDriver(QObject* parent) : QObject(parent) {
  pollTimer_.setTimerType(Qt::PreciseTimer);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { poll(); });
  connect(&port_, &QSerialPort::errorOccurred, this,
          [this](QSerialPort::SerialPortError error) { portError(error); });
}

TCommPortDriver::~TCommPortDriver() { ClosePort(); }

QString TCommPortDriver::PortName(int comPort) { return QStringLiteral("COM%1").arg(comPort); }

QString TCommPortDriver::DevicePath(int comPort) {
  const QByteArray variable = QByteArray(kComPortEnvironmentPrefix) + QByteArray::number(comPort);
  const QString configured = qEnvironmentVariable(variable.constData());
  if (!configured.isEmpty()) return configured;
#ifdef Q_OS_WIN
  return PortName(comPort);
#else
  return QStringLiteral("/dev/ttyS%1").arg(comPort - 1);
#endif
}

bool TCommPortDriver::OpenPort() {
  ClosePort();
  if (ComPort < kFirstPort || ComPort > kLastPort) return false;

  if (simulatedDevice != nullptr) {
    QString reason;
    if (!simulatedDevice->Open(DevicePath(ComPort), reason)) return false;
    simulated_ = simulatedDevice;
    simulated_->SetDtr(EnableDTROnOpen);
    simulated_->SetRts(false);
    pollTimer_.start(ScaledInterval(std::max(1, ComPortPollingDelay)));
    return true;
  }

  port_.setPortName(DevicePath(ComPort));
  // Opening exclusively: Qt takes the port's lock file and, on Unix, sets
  // TIOCEXCL; on Windows a port is exclusive anyway.
  if (!port_.open(QIODevice::ReadWrite)) {
    port_.clearError();
    return false;
  }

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

  pollTimer_.start(ScaledInterval(std::max(1, ComPortPollingDelay)));
  return true;
}

void TCommPortDriver::ClosePort() {
  pollTimer_.stop();
  if (SimulatedSerialDevice* device = Simulated()) device->Close();
  simulated_ = nullptr;
  if (port_.isOpen()) port_.close();
  port_.clearError();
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
  if (SimulatedSerialDevice* device = Simulated()) return device->Write(QByteArray(data, count));

  const qint64 queued = port_.write(data, count);
  if (queued <= 0) {
    port_.clearError();
    return 0;
  }
  QDeadlineTimer deadline(std::max(0, OutputTimeout));
  while (port_.isOpen() && port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
    if (!port_.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) break;
  }
  port_.clearError();

  const qint64 pending = port_.isOpen() ? port_.bytesToWrite() : queued;
  if (pending == 0) return static_cast<int>(queued);
  // Stalled: what did not go out must not trail into the next send.
  if (port_.isOpen()) port_.clear(QSerialPort::Output);
  return -static_cast<int>(queued - pending);
}

void TCommPortDriver::SetDtrLine(bool on) {
  if (SimulatedSerialDevice* device = Simulated()) device->SetDtr(on);
  if (!port_.isOpen()) return;
  port_.setDataTerminalReady(on);
  port_.clearError();
}

void TCommPortDriver::SetRtsLine(bool on) {
  if (SimulatedSerialDevice* device = Simulated()) device->SetRts(on);
  if (!port_.isOpen()) return;
  // With hardware flow control the driver owns RTS.
  if (port_.flowControl() == QSerialPort::HardwareControl) return;
  port_.setRequestToSend(on);
  port_.clearError();
}

void TCommPortDriver::poll() {
  if (!PortIsOpen()) return;
  const int most = std::max(1, ComPortInBufSize);
  SimulatedSerialDevice* device = Simulated();
  const QByteArray data = device != nullptr ? device->Read(most) : port_.read(most);
  if (data.isEmpty() || !OnReceiveData) return;
  RunGuarded([&] { OnReceiveData(this, data.constData(), static_cast<unsigned>(data.size())); });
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
