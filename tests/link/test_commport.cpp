// The serial component against the fake transmitter's pseudo-terminal: port
// names, open and close and why an open failed, sending until the block has
// left, the receive event from the message loop, and going on where a
// pseudo-terminal cannot do what a serial port can.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "fake/fake_transmitter.h"
#include "fake/line_recorder.h"
#include "link/frames.h"
#include "platform/application.h"
#include "platform/commport.h"

namespace {

// XOR of all bytes, 0 for an empty array. The cast keeps a negative char from being widened with
// its sign.
std::uint8_t Xor(const QByteArray& bytes) {
  std::uint8_t sum = 0;
  for (char c : bytes) sum ^= static_cast<std::uint8_t>(c);
  return sum;
}

// A "ReadEEPROM" request as the transmitter expects it.
QByteArray ReadRequest(int address, int count) {
  // Builds the request byte by byte so that it can be compared with what the fake received. The
  // five address bytes are read from the global DeviceAddress, from index 1, at the moment of the
  // call.
  QByteArray body(1, '\x82');
  for (int k = 1; k <= 5; ++k) body.append(static_cast<char>(DeviceAddress[k]));
  body.append('\x71');
  body.append('\x03');
  // High byte first: 262 is 0x0106 and goes out as 01 06.
  body.append(static_cast<char>(address >> 8));
  body.append(static_cast<char>(address & 0xFF));
  body.append(static_cast<char>(count));
  // The checksum covers the body but not the six leading 0xFF bytes, so it is computed before they
  // are put in front.
  return QByteArray(6, '\xFF') + body + QByteArray(1, static_cast<char>(Xor(body)));
}

// COM6 leads to a pseudo-terminal whose other side reads nothing, so that
// what the port sends fills it up and stalls; Master writes to the port.
class SilentLine {
 public:
  SilentLine() : Master(posix_openpt(O_RDWR | O_NOCTTY)) {
    ready_ = Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0;
    if (ready_) qputenv("VKT_COM6", ptsname(Master));
  }
  ~SilentLine() {
    if (Master >= 0) ::close(Master);
    qunsetenv("VKT_COM6");
  }
  SilentLine(const SilentLine&) = delete;
  SilentLine& operator=(const SilentLine&) = delete;
  bool Ready() const { return ready_; }

  const int Master;

 private:
  bool ready_ = false;
};

}  // namespace

class CommPortTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FakeTransmitter> fake_;

  // The link's settings, as the transport sets them before each connect.
  static void LinkSettings(TCommPortDriver& port, int comPort) {
    // The port number is the one setting that differs between the tests.
    port.ComPort = comPort;
    port.ComPortSpeed = 1200;
    port.ComPortDataBits = 8;
    port.ComPortStopBits = TComPortStopBits::One;
    port.ComPortParity = TComPortParity::Odd;
    port.ComPortHwHandshaking = TComPortHwHandshaking::None;
    port.ComPortSwHandshaking = TComPortSwHandshaking::None;
  }

 private slots:
  // A new transmitter may get another pseudo-terminal, so the variable is written again each time.
  // No request or reply of an earlier test is carried over.
  void init() {
    fake_ = std::make_unique<FakeTransmitter>();
    qputenv("VKT_COM2", fake_->SlavePath().toLocal8Bit());
  }

  void cleanup() { fake_.reset(); }

  void portNames_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "COM1";
    QTest::newRow("8") << 8 << "COM8";
  }

  void portNames() {
    QFETCH(int, port);
    QFETCH(QString, name);
    QCOMPARE(TCommPortDriver::PortName(port), name);
  }

  void devicePathFollowsTheEnvironment_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("variable");  // empty: unset
    QTest::addColumn<QString>("path");
    QTest::newRow("COM1 unset") << 1 << QByteArray() << "/dev/ttyS0";
    QTest::newRow("COM8 unset") << 8 << QByteArray() << "/dev/ttyS7";
    QTest::newRow("COM3 set to an adapter") << 3 << QByteArray("/dev/ttyUSB0") << "/dev/ttyUSB0";
    // A variable that is set but empty counts as unset: port 5 falls back to the device numbered
    // one lower.
    QTest::newRow("COM5 set to empty") << 5 << QByteArray("") << "/dev/ttyS4";
  }

  void devicePathFollowsTheEnvironment() {
    QFETCH(int, port);
    QFETCH(QByteArray, variable);
    QFETCH(QString, path);
    const QByteArray name = "VKT_COM" + QByteArray::number(port);
    // QByteArray() is null while QByteArray("") is only empty. Testing with isEmpty() would merge
    // the two rows and lose the case of an empty variable.
    if (variable.isNull())
      qunsetenv(name.constData());
    else
      qputenv(name.constData(), variable);
    QCOMPARE(TCommPortDriver::DevicePath(port), path);
    qunsetenv(name.constData());
  }

  void opensSendsAndReceivesWithOddParityOnAPseudoTerminal() {
    fake_->SetEepromBytes(262, QByteArray("\x07\x09", 2));
    TCommPortDriver port;
    QByteArray received;
    int events = 0;
    // The reply may come in several pieces, so they are appended and at least one event is
    // expected, not exactly one. A failing QCOMPARE in here returns from the lambda only.
    port.OnReceiveData = [&](TObject* sender, const char* data, unsigned size) {
      QCOMPARE(sender, static_cast<TObject*>(&port));
      received.append(data, static_cast<qsizetype>(size));
      ++events;
    };
    LinkSettings(port, 2);
    QVERIFY(port.OpenPort());
    QVERIFY(port.PortIsOpen());
    // No modem lines on a pseudo-terminal: nothing fails, the port stays open.
    port.SetDtrLine(true);
    port.SetRtsLine(true);
    port.SetRtsLine(false);
    QVERIFY(port.PortIsOpen());

    const QByteArray request = ReadRequest(262, 2);
    // A complete write returns the number of bytes sent.
    QCOMPARE(port.WriteToPort(request), request.size());
    // The loop waits for the whole reply of 18 bytes; the deadline keeps a missing reply from
    // hanging the run.
    QDeadlineTimer deadline(5000);
    while (received.size() < 5 + 1 + 5 + 1 + 1 + 4 + 1 && !deadline.hasExpired()) Application::WaitForMessages(20);
    QCOMPARE(fake_->Requests().size(), 1u);
    QCOMPARE(fake_->Requests().front(), request);
    // The terms of the sum above put 13 bytes before the group of 4. The two EEPROM bytes are the
    // second half of that group, at 15 and 16, and one byte follows them.
    QCOMPARE(received.mid(15, 2), QByteArray("\x07\x09", 2));
    QVERIFY(events >= 1);

    port.ClosePort();
    QVERIFY(!port.PortIsOpen());
    port.ClosePort();  // closing a closed port does nothing
    QVERIFY(!port.PortIsOpen());
  }

  void receiveEventComesOnlyFromTheMessageLoop() {
    TCommPortDriver port;
    int events = 0;
    port.OnReceiveData = [&](TObject*, const char*, unsigned) { ++events; };
    LinkSettings(port, 2);
    QVERIFY(port.OpenPort());
    port.WriteToPort(ReadRequest(0, 4));
    Sleep(300);  // the reply has arrived, but no message was processed
    QCOMPARE(events, 0);
    QDeadlineTimer deadline(5000);
    while (events == 0 && !deadline.hasExpired()) Application::WaitForMessages(20);
    QCOMPARE(events, 1);  // one delivery took the whole reply
  }

  // What arrived is handed over in pieces of at most ComPortInBufSize bytes,
  // every byte once and in order, without waiting for more to arrive.
  void receivedBytesComeInPiecesOfTheInputBufferSize_data() {
    QTest::addColumn<int>("inBufSize");
    QTest::newRow("one byte") << 1;
    QTest::newRow("four bytes") << 4;
    QTest::newRow("more than the reply") << 2048;
  }

  void receivedBytesComeInPiecesOfTheInputBufferSize() {
    QFETCH(int, inBufSize);
    fake_->SetEepromBytes(0, QByteArray("\x11\x22\x33\x44", 4));
    TCommPortDriver port;
    port.ComPortInBufSize = inBufSize;
    QByteArray received;
    int largest = 0;
    port.OnReceiveData = [&](TObject*, const char* data, unsigned size) {
      received.append(data, static_cast<qsizetype>(size));
      largest = std::max(largest, static_cast<int>(size));
    };
    LinkSettings(port, 2);
    QVERIFY(port.OpenPort());
    port.WriteToPort(ReadRequest(0, 4));
    const int replySize = 5 + 1 + 5 + 1 + 1 + 2 + 4 + 1;
    Sleep(300);  // the whole reply has arrived
    QDeadlineTimer deadline(5000);
    while (received.size() < replySize && !deadline.hasExpired()) Application::WaitForMessages(20);
    QCOMPARE(received.size(), replySize);
    QCOMPARE(received.mid(15, 4), QByteArray("\x11\x22\x33\x44", 4));
    QVERIFY(largest <= inBufSize);
  }

  void reopeningEmptiesWhatWasLeftUnread() {
    TCommPortDriver port;
    QByteArray received;
    port.OnReceiveData = [&](TObject*, const char* data, unsigned size) { received.append(data, size); };
    LinkSettings(port, 2);
    QVERIFY(port.OpenPort());
    port.WriteToPort(ReadRequest(0, 4));
    // Gives the reply time to arrive and lie unread. If it came after the second OpenPort, it
    // would be delivered as new data.
    Sleep(300);
    QVERIFY(port.OpenPort());  // closes and opens again
    // Ten turns of the message loop give the timer a chance to deliver leftovers, if there were
    // some.
    for (int i = 0; i < 10; ++i) Application::WaitForMessages(20);
    QVERIFY(received.isEmpty());
  }

  void portThatDoesNotExistDoesNotOpen() {
    qputenv("VKT_COM7", "/nonexistent/vkt-serial");
    TCommPortDriver port;
    LinkSettings(port, 7);
    QVERIFY(!port.OpenPort());
    QVERIFY(!port.PortIsOpen());
    // Writing to a port that failed to open sends nothing and returns 0.
    QCOMPARE(port.WriteToPort("abc", 3), 0);
    port.SetDtrLine(true);  // ignored while closed
    qunsetenv("VKT_COM7");
  }

  // What the system said, for the technician to find the cause.
  void failedOpenSaysWhy_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing device") << "/nonexistent/vkt-serial" << "No such file or directory";
    QTest::newRow("a folder") << QDir::tempPath() << "Is a directory";
  }

  void failedOpenSaysWhy() {
    QFETCH(QString, device);
    QFETCH(QString, reason);
    qputenv("VKT_COM7", device.toLocal8Bit());
    TCommPortDriver port;
    LinkSettings(port, 7);
    QVERIFY(!port.OpenPort());
    QCOMPARE(port.OpenError(), reason);
    qunsetenv("VKT_COM7");
    // A port that opens leaves no reason behind.
    LinkSettings(port, 2);
    QVERIFY(port.OpenPort());
    QCOMPARE(port.OpenError(), QString());
  }

  void deviceWithoutPermissionSaysSo() {
    if (geteuid() == 0) QSKIP("root may open any device");
    QTemporaryDir folder;
    const QString device = folder.filePath("ttyNoAccess");
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    qputenv("VKT_COM7", device.toLocal8Bit());
    TCommPortDriver port;
    LinkSettings(port, 7);
    QVERIFY(!port.OpenPort());
    QCOMPARE(port.OpenError(), QStringLiteral("Permission denied"));
    qunsetenv("VKT_COM7");
  }

  void sendReturnsOnceTheBlockHasLeftThePort() {
    TCommPortDriver port;
    LinkSettings(port, 2);
    QVERIFY(port.OpenPort());
    LineRecorder line;
    const QByteArray request = ReadRequest(262, 2);
    QCOMPARE(port.WriteToPort(request), request.size());
    // Both happened inside the call: handed over, then sent out completely.
    QCOMPARE(line.Trace(), QStringLiteral("sent:18 out:18"));
  }

  void portNumberOutsideOneToEightDoesNotOpen() {
    TCommPortDriver port;
    LinkSettings(port, 9);
    // The variable names a device that works, so the refusal must come from the number 9 and not
    // from a missing device.
    qputenv("VKT_COM9", fake_->SlavePath().toLocal8Bit());
    QVERIFY(!port.OpenPort());
    qunsetenv("VKT_COM9");
  }

  void portIsOpenedExclusively() {
    TCommPortDriver first;
    TCommPortDriver second;
    LinkSettings(first, 2);
    LinkSettings(second, 2);
    QVERIFY(first.OpenPort());
    QVERIFY(!second.OpenPort());
    QCOMPARE(second.OpenError(), QStringLiteral("in use by another program"));
    first.ClosePort();
    QVERIFY(second.OpenPort());
  }

  void stalledOutputIsGivenUpAfterTheTimeout() {
    SilentLine silent;
    QVERIFY(silent.Ready());
    TCommPortDriver port;
    LinkSettings(port, 6);
    port.OutputTimeout = 200;
    QVERIFY(port.OpenPort());
    const QByteArray block(1000, 'x');
    int result = block.size();
    LineRecorder line;
    for (int i = 0; i < 1000 && result == block.size(); ++i) result = port.WriteToPort(block);
    QCOMPARE(line.Trace().split(' ').last(), QStringLiteral("stalled:%1").arg(std::max(0, -result)));
    // Given up after the time-out: nothing (0) or only part of the block
    // (minus what went out) was sent.
    QVERIFY(result <= 0);
    QVERIFY(-result < block.size());
    QVERIFY(port.PortIsOpen());
  }

  // Qt reads what arrives while a send waits to go out; the handler still
  // hears of it only from the message loop, never inside WriteToPort.
  void bytesArrivingDuringASendComeFromTheMessageLoop() {
    SilentLine silent;
    QVERIFY(silent.Ready());
    TCommPortDriver port;
    LinkSettings(port, 6);
    port.OutputTimeout = 200;
    QByteArray received;
    bool sending = false;
    bool heardDuringASend = false;
    port.OnReceiveData = [&](TObject*, const char* data, unsigned size) {
      heardDuringASend = heardDuringASend || sending;
      received.append(data, static_cast<qsizetype>(size));
    };
    QVERIFY(port.OpenPort());
    QCOMPARE(::write(silent.Master, "abc", 3), 3);
    const QByteArray block(1000, 'x');
    sending = true;
    for (int i = 0; i < 1000 && port.WriteToPort(block) == block.size(); ++i) {
    }
    sending = false;
    QVERIFY(!heardDuringASend);
    QDeadlineTimer deadline(5000);
    while (received.size() < 3 && !deadline.hasExpired()) Application::WaitForMessages(20);
    QCOMPARE(received, QByteArray("abc"));
  }

  void writeToAClosedPortSendsNothing() {
    TCommPortDriver port;
    QCOMPARE(port.WriteToPort(ReadRequest(0, 1)), 0);
  }

  void destroyingTheComponentClosesThePort() {
    // Held by pointer so that the component can be destroyed in the middle of the test.
    auto port = std::make_unique<TCommPortDriver>();
    LinkSettings(*port, 2);
    QVERIFY(port->OpenPort());
    port.reset();
    // The device is free again.
    TCommPortDriver other;
    LinkSettings(other, 2);
    // Opening is exclusive, so this succeeds only if the destructor has released the device.
    QVERIFY(other.OpenPort());
  }
};

// The generated main() also creates the application object, which the polling timer needs for its
// events.
QTEST_MAIN(CommPortTest)
#include "test_commport.moc"
