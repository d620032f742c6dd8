#pragma once
// The serial-port component: one port, opened and configured on request, in
// the GUI thread. Received bytes are handed to OnReceiveData as the port
// reports them (Qt's readyRead), so they arrive only while the program
// processes window messages, and a reply's last byte is seen as soon as the
// message loop runs after it came. A simulated device (below) cannot report
// its bytes; it is polled every ComPortPollingDelay ms instead.
//
// Port numbers are COM1..COM8. COMn is the device named by the environment
// variable VKT_COM<n> when it is set, otherwise /dev/ttyS<n-1> on Linux and the
// port COMn on Windows.
//
// Where the device cannot do what is asked (a pseudo-terminal has no modem
// lines and ignores parity), the component goes on without an error: only a
// port that cannot be opened at all makes OpenPort fail, and OpenError then
// says why in the system's words.
//
// WriteToPort returns once the block has left the port (not when it is merely
// queued), so whatever the caller times after it starts at the end of the
// block on the line.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>

#include "controls.h"

enum class TComPortParity { None, Odd, Even, Mark, Space };
enum class TComPortStopBits { One, OneAndHalf, Two };
enum class TComPortHwHandshaking { None, RtsCts };
enum class TComPortSwHandshaking { None, XonXoff };

// DataPtr points at DataSize bytes, valid during the call only.
using TReceiveDataEvent = std::function<void(TObject* Sender, const char* DataPtr, unsigned DataSize)>;

// A serial device inside the program, in place of a real port: a test puts one
// in with TCommPortDriver::SetSimulatedDevice, and from then on every driver
// opens it instead of the device its port names. It sees what the program
// does to a port (the modem lines included) and answers through Read.
class SimulatedSerialDevice {
 public:
  virtual ~SimulatedSerialDevice() = default;
  // Whether the device behind devicePath opens; reason says why not.
  virtual bool Open(const QString& devicePath, QString& reason) = 0;
  virtual void Close() = 0;
  // Takes the block the program sends; the result is how many bytes it took.
  virtual int Write(const QByteArray& bytes) = 0;
  // Waits until the bytes taken have gone out on the line, at most timeoutMs.
  // Result: how many of them had not gone out when the time ran out (0: all).
  virtual int Drain(int /*timeoutMs*/) { return 0; }
  // What has arrived for the program since the last call, at most maxBytes.
  virtual QByteArray Read(int maxBytes) = 0;
  virtual void SetDtr(bool /*on*/) {}
  virtual void SetRts(bool /*on*/) {}
};

// What the component did to a port, as a port monitor would show it; tests
// record these with TCommPortDriver::SetLineMonitor. Only calls that reach an
// open port are reported.
struct TLineEvent {
  enum class Kind {
    Opened,   // the port has opened (the lines are set right after it)
    Closed,   // the port has closed
    Dtr,      // DTR set to On
    Rts,      // RTS set to On
    Written,  // Bytes handed to the system for sending
    Drained,  // the send has ended: On when all of it went out, Bytes did
  };
  Kind Event;
  int ComPort = 0;
  bool On = false;
  int Bytes = 0;
};
using TLineMonitor = std::function<void(const TLineEvent& event)>;

// The environment variable that overrides the device of COMn is this prefix
// followed by n.
inline constexpr char kComPortEnvironmentPrefix[] = "VKT_COM";

class TCommPortDriver : public QObject, public TObject {
 public:
  static constexpr int kFirstPort = 1;
  static constexpr int kLastPort = 8;

  explicit TCommPortDriver(QObject* parent = nullptr);
  ~TCommPortDriver() override;  // closes the port when it is open

  // Connection settings; they take effect at the next OpenPort.
  int ComPort = 1;  // 1..8 for COM1..COM8
  int ComPortSpeed = 9600;
  int ComPortDataBits = 8;  // 5..8
  TComPortStopBits ComPortStopBits = TComPortStopBits::One;
  TComPortParity ComPortParity = TComPortParity::None;
  TComPortHwHandshaking ComPortHwHandshaking = TComPortHwHandshaking::None;
  TComPortSwHandshaking ComPortSwHandshaking = TComPortSwHandshaking::None;

  // Buffering and timing.
  int ComPortInBufSize = 2048;     // most bytes handed over at one OnReceiveData
  int ComPortOutBufSize = 2048;    // most bytes one WriteToPort sends
  int ComPortPollingDelay = 50;    // ms between two polls of a simulated device
  bool EnableDTROnOpen = true;     // DTR on after OpenPort (RTS is always off)
  int OutputTimeout = 4000;        // ms a send may stall before WriteToPort gives up

  // Opens the port exclusively with the settings above; afterwards DTR is on
  // (see EnableDTROnOpen), RTS off, both queues are empty, and received bytes
  // are handed over. Closes the port first when it is open. Result: whether
  // the port is open.
  bool OpenPort();
  // Why the last OpenPort failed, in the system's words ("Permission denied");
  // empty after an OpenPort that succeeded.
  QString OpenError() const { return openError_; }
  // Stops handing over and closes the port; nothing when it is closed.
  void ClosePort();
  bool PortIsOpen() const;

  // Sends the block and returns when it has left the port: when the system
  // has transmitted its last character, not when the block is queued.
  // Result: the number of bytes sent; 0 when the port is closed or nothing
  // could be written; minus the number of bytes that went out when the
  // output stalled for longer than OutputTimeout (what had not gone out by
  // then is dropped).
  int WriteToPort(const char* data, int count);
  int WriteToPort(const QByteArray& data) { return WriteToPort(data.constData(), static_cast<int>(data.size())); }

  // Modem-control lines; effective only while the port is open, ignored by
  // devices that have none.
  void SetDtrLine(bool on);
  void SetRtsLine(bool on);

  // Raised from the message loop when bytes have arrived, with the bytes (at
  // most ComPortInBufSize of them; more arrived are handed over in further
  // calls), through RunGuarded. Bytes that arrive while WriteToPort waits for
  // its send are handed over at the next round of the message loop, never
  // inside WriteToPort.
  TReceiveDataEvent OnReceiveData;

  // Puts a simulated device in place of every real port (nullptr: the real
  // ports again). The device must outlive its use.
  static void SetSimulatedDevice(SimulatedSerialDevice* device);
  static SimulatedSerialDevice* SimulatedDevice();

  // Reports what every driver does to its port (nullptr: nothing is reported).
  static void SetLineMonitor(TLineMonitor monitor);

  // "COM3" for 3.
  static QString PortName(int comPort);
  // The device behind COMn (see the top of this file).
  static QString DevicePath(int comPort);

 private:
  void poll();
  // Hands over what the real port has received; see OnReceiveData.
  void deliver();
  void readyRead();
  void portError(QSerialPort::SerialPortError error);
  void Report(TLineEvent::Kind kind, bool on = false, int bytes = 0) const;
  // Waits until the bytes just written to the real port have gone out, at
  // most until the deadline; the result is how many of them had not (all of
  // them when the port went away meanwhile).
  qint64 DrainRealPort(qint64 written, const QDeadlineTimer& deadline);

  QSerialPort port_;
  QTimer pollTimer_;  // polls a simulated device
  // While WriteToPort waits for the send, Qt may read what arrives meanwhile;
  // it is handed over afterwards, from the message loop.
  bool sending_ = false;
  bool arrivedWhileSending_ = false;
  // The simulated device this driver has open, if any.
  SimulatedSerialDevice* simulated_ = nullptr;
  SimulatedSerialDevice* Simulated() const;
  QString openError_;
};
