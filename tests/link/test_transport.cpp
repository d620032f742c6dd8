// Transactions through the real serial component against the fake
// transmitter: attempts, time-outs, faults in the replies, the port choice
// read at every connect, one transaction at a time, the modem lines around
// the send, the reply window on a line that takes its time, and what the
// technician is told when a port will not open.
#include <QtTest>

#include <memory>

#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "fake/line_recorder.h"
#include "fake/paced_line.h"
#include "link/frames.h"
#include "link/ringbuffer.h"
#include "link/transport.h"
#include "platform/dialogs.h"

namespace {

// The text of the one box shown after a transaction that failed on the line or whose frame could
// not be built.
const QString kCommError = QStringLiteral("Chyba komunikace");
// Follows the box that names the port when the port could not be opened; in that case kCommError
// is not shown.
const QString kPortError = QStringLiteral("Chyba na portu PC, nelze poslat data pres port !");

// RecvBuf counts from 1: the response code is at 1, the device status at 2 and the data from 3 on.
// Recv(3, n) is therefore the data alone, and Recv(1, n + 2) includes the two leading bytes.
QByteArray Recv(int from, int count) {
  QByteArray bytes;
  for (int k = from; k < from + count; ++k) bytes.append(static_cast<char>(RecvBuf[k]));
  return bytes;
}

// The blanks in the strings only group the bytes of a frame for the reader and are dropped before
// decoding.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

QByteArray Counting(int n, int first) {
  QByteArray bytes;
  for (int i = 0; i < n; ++i) bytes.append(static_cast<char>(first + i));
  return bytes;
}

// The main window's three controls the transport uses, and a device button.
struct MainWindowStandIn {
  TForm window;
  TRadioGroup* ports;
  TProgressBar* byteActivity;
  TLabel* attempts;
  TButton* deviceButton;
  int deviceButtonClicks = 0;

  MainWindowStandIn() {
    window.SetClientSize(400, 300);
    ports = new TRadioGroup(&window, QStringLiteral("Nast COM"),
                            {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"});
    ports->SetBounds(10, 10, 120, 240);
    ports->SetItemIndex(0);
    byteActivity = new TProgressBar(&window);
    byteActivity->SetBounds(150, 10, 100, 20);
    // Starts at 0, a number no transaction here leaves behind, so a test can tell that the
    // transport did not touch the label.
    attempts = new TLabel(&window, QStringLiteral("0"));
    attempts->SetBounds(150, 40, 50, 20);
    deviceButton = new TButton(&window, QStringLiteral("&Přečíst"));
    deviceButton->SetBounds(150, 80, 100, 30);
    deviceButton->OnClick = [this](TObject*) { ++deviceButtonClicks; };
  }
};

}  // namespace

// Each test runs with two fresh transmitters, a fresh window and a fresh box recorder, while Form2
// and the global buffers live through the whole run. Tests therefore compare counters kept in
// Form2 with their value beforehand, and cleanup has to detach Form2 from the controls before they
// go.
class TransportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FakeTransmitter> fake_;    // on COM1 and COM3..COM7
  std::unique_ptr<FakeTransmitter> second_;  // on COM2
  std::unique_ptr<MainWindowStandIn> main_;
  std::unique_ptr<DialogRecorder> boxes_;

  // The common request of these tests: two bytes from EEPROM address 262. init puts 02 05 there in
  // one transmitter and 03 01 in the other, so the data show which one answered.
  void ReadFirmwareNumber() { Form2->ReadKonst(262, 2); }

 private slots:
  void initTestCase() {
    ReceiveBuffer().Clear();
    Form2 = new TForm2;
  }

  void cleanupTestCase() { delete Form2; }

  void init() {
    fake_ = std::make_unique<FakeTransmitter>();
    second_ = std::make_unique<FakeTransmitter>();
    // The order of these two calls matters: the first takes ports 1 to 7, the second then takes
    // port 2 over for the other transmitter.
    fake_->AttachToPorts(1, 7);
    second_->AttachToPorts(2, 2);
    // Points COM8 at a device file that does not exist, for the test of a port that cannot be
    // opened.
    qputenv("VKT_COM8", "/nonexistent/vkt-serial");
    fake_->SetEepromBytes(262, QByteArray("\x02\x05", 2));
    second_->SetEepromBytes(262, QByteArray("\x03\x01", 2));

    main_ = std::make_unique<MainWindowStandIn>();
    main_->window.show();
    Form2->BindMainWindow(main_->ports, main_->byteActivity, main_->attempts);
    Form2->SetDeviceControls({main_->deviceButton});
    boxes_ = std::make_unique<DialogRecorder>();
  }

  void cleanup() {
    boxes_.reset();
    Form2->SetDeviceControls({});
    // Form2 outlives the window, so its pointers to the controls are taken back before main_ is
    // destroyed. In the other order it would hold pointers to deleted controls.
    Form2->BindMainWindow(nullptr, nullptr, nullptr);
    main_.reset();
    fake_.reset();
    second_.reset();
  }

  void answeredAtTheFirstAttempt() {
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    // Response code 0, status 0, then the two EEPROM bytes.
    QCOMPARE(Recv(1, 4), QByteArray("\x00\x00\x02\x05", 4));
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("1"));
    QCOMPARE(main_->byteActivity->Position(), 100);
    // The port is open for the length of a transaction only, and the timer must not be left
    // running to fire after it.
    QVERIFY(!Form2->CommPortDriver->PortIsOpen());
    QVERIFY(!Form2->Timer2->Enabled());
    QCOMPARE(boxes_->Texts(), QStringList());
    QCOMPARE(fake_->Requests().size(), 1u);
    QCOMPARE(fake_->Requests().front(), TxFrameString);
    QCOMPARE(BytesSent, TxFrameString.size());
  }

  void largestReadReturnsSixteenBytes() {
    fake_->SetEepromBytes(1120, Counting(16, 0x40));
    fake_->SetDeviceStatus(0x10);
    // 0x71 is the number of the read command, so this code comes back with the read below.
    fake_->SetResponseCode(0x71, 0x08);
    Form2->ReadKonst(1120, 16);
    // The response code does not decide success.
    QCOMPARE(CommError, 0);
    QCOMPARE(RecvBuf[1], 0x08);
    QCOMPARE(RecvBuf[2], 0x10);
    QCOMPARE(Recv(3, 16), Counting(16, 0x40));
  }

  void writeStoresIntoTheEeprom() {
    // The payload goes into SendBuf before BuildFrame, which takes its 20 data bytes from there.
    // The values run from 61 to 74 hex, the same as Counting(20, 0x61).
    for (int i = 1; i <= 20; ++i) SendBuf[i] = static_cast<std::uint8_t>(0x60 + i);
    Form2->BuildFrame("WriteEEPROM", 36, 20);
    Form2->Transact();
    QCOMPARE(CommError, 0);
    QCOMPARE(fake_->EepromBytes(36, 20), Counting(20, 0x61));
    // A request without data to store is 18 bytes long, and the 20 bytes written make it 38.
    QCOMPARE(fake_->Requests().front().size(), 38);
  }

  void commandsAnswerWithTheirResponseCode_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("Stop") << "Stop" << 0x73;
    QTest::newRow("Continue") << "Continue" << 0x74;
    QTest::newRow("Reset") << "Reset" << 0x76;
    QTest::newRow("NastOfs") << "NastOfs" << 0x25;
    QTest::newRow("NastFS") << "NastFS" << 0x24;
  }

  void commandsAnswerWithTheirResponseCode() {
    QFETCH(QString, name);
    QFETCH(int, number);
    // The code 14 is tied to the command number from the table. If BuildFrame gave the name
    // another number, the 14 would not come back.
    fake_->SetResponseCode(static_cast<std::uint8_t>(number), 14);
    // The string_view passed below does not own its characters, so the Latin-1 copy needs a name
    // that outlives the call.
    const QByteArray nameBytes = name.toLatin1();
    Form2->BuildFrame(std::string_view(nameBytes.constData(), nameBytes.size()), 0, 0);
    Form2->Transact();
    QCOMPARE(CommError, 0);
    QCOMPARE(RecvBuf[1], 14);
  }

  void readPvGivesUnitAndValue() {
    // Unit 32 is 0x20 at position 3, and the value follows at 4 to 7 as a HART float, most
    // significant byte first: 41 AC 00 00 is 21.5. The transport hands it over unconverted.
    fake_->SetPrimaryValue(32, {0x41, 0xAC, 0x00, 0x00});
    Form2->BuildFrame("ReadPV", 0, 0);
    Form2->Transact();
    QCOMPARE(CommError, 0);
    QCOMPARE(Recv(3, 5), QByteArray("\x20\x41\xAC\x00\x00", 5));
  }

  void noTransmitterThreeAttemptsOneMessage() {
    fake_->InjectFault(FakeTransmitter::NoReply, FakeTransmitter::Always);
    ReadFirmwareNumber();
    // Three failed attempts still give 1 and one box: the error is for the transaction, not a
    // count of attempts. The frame is repeated as it was, not built anew.
    QCOMPARE(CommError, 1);
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("3"));
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
    QCOMPARE(fake_->Requests().size(), 3u);
    for (const QByteArray& request : fake_->Requests()) QCOMPARE(request, TxFrameString);
    QVERIFY(!Form2->CommPortDriver->PortIsOpen());
  }

  // Faults in a reply that completes: no retry, one message.
  void completedBadReplyFailsWithoutRetry_data() {
    QTest::addColumn<unsigned>("faults");
    QTest::addColumn<int>("overlongCount");
    QTest::newRow("wrong address") << unsigned(FakeTransmitter::WrongAddress) << 0;
    QTest::newRow("wrong checksum") << unsigned(FakeTransmitter::WrongChecksum) << 0;
    QTest::newRow("bad delimiter") << unsigned(FakeTransmitter::BadDelimiter) << 0;
    // A count of 30 is too much for RecvBuf, yet the parser can follow the frame to its end, so
    // the reply counts as completed. With 40, in the next table, it cannot, and a second attempt
    // follows.
    QTest::newRow("byte count 30, more than RecvBuf holds") << unsigned(FakeTransmitter::OverlongByteCount) << 30;
  }

  void completedBadReplyFailsWithoutRetry() {
    QFETCH(unsigned, faults);
    QFETCH(int, overlongCount);
    if (overlongCount > 0) fake_->SetOverlongCount(static_cast<std::uint8_t>(overlongCount));
    // The fault is set for every reply, so the single request counted below shows that no retry
    // was made, not that a retry went well.
    fake_->InjectFault(faults, FakeTransmitter::Always);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 1);
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("1"));
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
  }

  // The first reply does not complete; the second is good.
  void incompleteFirstReplyThenGoodOne_data() {
    QTest::addColumn<unsigned>("faults");
    QTest::addColumn<int>("commError");
    QTest::newRow("no reply") << unsigned(FakeTransmitter::NoReply) << 0;
    QTest::newRow("cut short") << unsigned(FakeTransmitter::CutShort) << 0;
    QTest::newRow("byte count 0") << unsigned(FakeTransmitter::ByteCountZero) << 0;
    // A bad frame in any attempt fails the transaction.
    QTest::newRow("wrong address, cut short")
        << unsigned(FakeTransmitter::WrongAddress | FakeTransmitter::CutShort) << 1;
    QTest::newRow("bad delimiter, cut short")
        << unsigned(FakeTransmitter::BadDelimiter | FakeTransmitter::CutShort) << 1;
    QTest::newRow("byte count 40, longer than the parser holds") << unsigned(FakeTransmitter::OverlongByteCount) << 1;
    QTest::newRow("three bytes of noise, cut short")
        << unsigned(FakeTransmitter::NoiseBeforePreamble | FakeTransmitter::CutShort) << 1;
  }

  void incompleteFirstReplyThenGoodOne() {
    QFETCH(unsigned, faults);
    QFETCH(int, commError);
    // The fault applies to one reply, so the second attempt gets a good one in every row. Only the
    // error noted in the first attempt decides the result.
    fake_->InjectFault(faults, 1);
    ReadFirmwareNumber();
    QCOMPARE(int(CommError), commError);
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("2"));
    QCOMPARE(fake_->RequestCount(), 2);
    QCOMPARE(boxes_->Texts(), commError ? QStringList{kCommError} : QStringList());
    if (!commError) QCOMPARE(Recv(3, 2), QByteArray("\x02\x05", 2));
  }

  void unusualButValidRepliesSucceed_data() {
    QTest::addColumn<unsigned>("faults");
    QTest::addColumn<QByteArray>("noise");
    QTest::newRow("in three pieces with pauses between them") << unsigned(FakeTransmitter::InPieces) << QByteArray();
    QTest::newRow("one byte of noise before the preamble")
        << unsigned(FakeTransmitter::NoiseBeforePreamble) << QByteArray(1, '\x5A');
  }

  void unusualButValidRepliesSucceed() {
    QFETCH(unsigned, faults);
    QFETCH(QByteArray, noise);
    if (!noise.isEmpty()) fake_->SetNoise(noise);
    fake_->InjectFault(faults, FakeTransmitter::Always);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("1"));
    QCOMPARE(Recv(3, 2), QByteArray("\x02\x05", 2));
  }

  void portThatDoesNotExist() {
    // The radio group counts from 0, so index 7 is COM8.
    main_->ports->SetItemIndex(7);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 1);
    QCOMPARE(boxes_->Texts(),
             (QStringList{QStringLiteral("Nejde inicializovat COM8 port\n/nonexistent/vkt-serial: No such file or directory"),
                          kPortError}));
    QCOMPARE(BytesSent, 0);
    QCOMPARE(fake_->RequestCount(), 0);
    QVERIFY(!Form2->CommPortDriver->PortIsOpen());
  }

  // A port the component could not open: the device it tried and the
  // system's reason on a line of their own under the first box.
  void portThatCannotBeOpenedSaysWhy_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    QTest::newRow("device without permission")
        << 1 << QByteArray("/dev/ttyUSB0") << "Permission denied"
        << "Nejde inicializovat COM1 port\n/dev/ttyUSB0: Permission denied";
    QTest::newRow("port held by another program")
        << 4 << QByteArray("/dev/ttyS3") << "in use by another program"
        << "Nejde inicializovat COM4 port\n/dev/ttyS3: in use by another program";
  }

  void portThatCannotBeOpenedSaysWhy() {
    QFETCH(int, port);
    QFETCH(QByteArray, device);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    // While this object lives it answers in place of the transmitters attached in init, whose
    // request counts stay at 0.
    FastTransmitter fast;
    fast.SetOpenFailure(reason);
    qputenv(("VKT_COM" + QByteArray::number(port)).constData(), device);
    main_->ports->SetItemIndex(port - 1);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 1);
    QCOMPARE(boxes_->Texts(), (QStringList{message, kPortError}));
    QCOMPARE(fast.RequestCount(), 0);
  }

  // RTS is on for the send alone: switched on once the port is open, off
  // after the send (the reopen of a further attempt starts with it off); DTR
  // is never switched off.
  void eachAttemptKeysRtsAroundItsSend_data() {
    QTest::addColumn<unsigned>("faults");
    QTest::addColumn<bool>("writeRefused");
    QTest::addColumn<QString>("trace");
    const QString attempt = QStringLiteral("open DTR+ RTS- RTS+ sent:18 out:18 RTS-");
    QTest::newRow("answered at once") << 0u << false << attempt + " close";
    // Each attempt opens and closes the port anew. DTR is set once more before a close that
    // another attempt follows, but not before the last one.
    QTest::newRow("no reply, three attempts")
        << unsigned(TransmitterEmulation::NoReply) << false
        << attempt + " DTR+ close " + attempt + " DTR+ close " + attempt + " close";
    // With no byte accepted there is no sent or out entry, and the transaction ends after one
    // attempt instead of waiting for a reply.
    QTest::newRow("nothing could be sent") << 0u << true << "open DTR+ RTS- RTS+ RTS- close";
  }

  void eachAttemptKeysRtsAroundItsSend() {
    QFETCH(unsigned, faults);
    QFETCH(bool, writeRefused);
    QFETCH(QString, trace);
    FastTransmitter fast;
    if (faults != 0) fast.InjectFault(faults, TransmitterEmulation::Always);
    fast.SetWriteRefused(writeRefused);
    LineRecorder line;
    ReadFirmwareNumber();
    QCOMPARE(line.Trace(), trace);
    QVERIFY(!fast.Rts());
    QVERIFY(fast.Dtr());
  }

  // The same through the real serial port, at the line's own pace.
  void rtsDropsTwentyFiveMsAfterTheSendHasLeftThePort() {
    LineRecorder line;
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(line.Trace(), QStringLiteral("open DTR+ RTS- RTS+ sent:18 out:18 RTS- close"));
    const double sendEnded = line.At(TLineEvent::Kind::Drained);
    // Index 2 is the third RTS event, counted from 0: off after opening, on for the send, then off
    // again.
    const double rtsOff = line.At(TLineEvent::Kind::Rts, 2);
    QVERIFY2(rtsOff - sendEnded >= 25.0, qPrintable(QString::number(rtsOff - sendEnded)));
  }

  // On a line at 1200 Bd the request takes its time to go out; the transmitter
  // has the 25 + 40 ms pauses and the whole 1000 ms from the request's last
  // byte. Times in line milliseconds.
  void replyWindowStartsWhenTheRequestHasLeft_data() {
    QTest::addColumn<int>("writeCount");  // 0: a read of two bytes
    QTest::addColumn<int>("replyDelayMs");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("commError");
    // Request 38 bytes (348 ms), reply 16 bytes (147 ms).
    QTest::newRow("write of 20 bytes answered 700 ms after the request") << 20 << 700 << 1 << 0;
    // Request 18 bytes (165 ms), reply 18 bytes (165 ms).
    QTest::newRow("read answered 800 ms after the request") << 0 << 800 << 1 << 0;
    // 1100 ms is past the 1065 ms, so each of the three attempts runs out.
    QTest::newRow("answer 1100 ms after the request comes too late") << 0 << 1100 << 3 << 1;
  }

  void replyWindowStartsWhenTheRequestHasLeft() {
    QFETCH(int, writeCount);
    QFETCH(int, replyDelayMs);
    QFETCH(int, attempts);
    QFETCH(int, commError);
    PacedLineTransmitter paced(0.5);
    paced.SetEepromBytes(262, QByteArray("\x02\x05", 2));
    paced.SetReplyDelayMs(replyDelayMs);
    if (writeCount > 0) {
      for (int i = 1; i <= writeCount; ++i) SendBuf[i] = static_cast<std::uint8_t>(i);
      Form2->BuildFrame("WriteEEPROM", 36, static_cast<std::uint8_t>(writeCount));
      Form2->Transact();
    } else {
      ReadFirmwareNumber();
    }
    QCOMPARE(int(CommError), commError);
    QCOMPARE(main_->attempts->Caption(), QString::number(attempts));
    // The request is waited out once in each attempt, so the two numbers agree.
    QCOMPARE(paced.Drains(), attempts);
    QCOMPARE(boxes_->Texts(), commError ? QStringList{kCommError} : QStringList());
  }

  void portChosenDuringTheWaitIsUsedFromTheNextAttempt() {
    fake_->InjectFault(FakeTransmitter::NoReply, FakeTransmitter::Always);
    // The transaction processes events while it waits, so this timer fires during the first
    // attempt. That attempt ends on COM1 without a reply, and the next one opens COM2, where the
    // other transmitter answers.
    QTimer::singleShot(300, &main_->window, [this] { main_->ports->SetItemIndex(1); });
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("2"));
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(second_->RequestCount(), 1);
    QCOMPARE(Recv(3, 2), QByteArray("\x03\x01", 2));
    QCOMPARE(boxes_->Texts(), QStringList());
  }

  void nestedTransactionIsRefused() {
    fake_->SetReplyDelayMs(300);
    fake_->SetEepromBytes(0, QByteArray("\x11\x22\x33\x44", 4));
    // -1 is no result of a transaction, so it would show that the timer's code did not run.
    int nestedCommError = -1;
    QByteArray frameSeenByNested;
    // Fires inside the outer transaction's wait, which the reply delay of 300 ms keeps open long
    // enough.
    QTimer::singleShot(0, &main_->window, [&] {
      QVERIFY(Form2->TransactionInProgress());
      Form2->ReadKonst(0, 4);
      // Has to be read right after the refused call, because the outer transaction sets CommError
      // again when it ends.
      nestedCommError = CommError;
      frameSeenByNested = QByteArray(reinterpret_cast<const char*>(TxRequest.Bytes.begin()), TxRequest.Length);
    });
    const int refusedBefore = Form2->RefusedTransactions();
    ReadFirmwareNumber();
    const QByteArray outerFrame = TxFrameString;

    QCOMPARE(nestedCommError, 1);
    QCOMPARE(Form2->RefusedTransactions(), refusedBefore + 1);
    QCOMPARE(frameSeenByNested, outerFrame);  // the nested read built nothing
    QCOMPARE(CommError, 0);                   // the outer result is its own
    QCOMPARE(Recv(1, 4), QByteArray("\x00\x00\x02\x05", 4));
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(boxes_->Texts(), QStringList());

    // Afterwards a transaction runs normally.
    Form2->ReadKonst(0, 4);
    QCOMPARE(CommError, 0);
    QCOMPARE(Recv(3, 4), QByteArray("\x11\x22\x33\x44", 4));
  }

  void nestedRefusalDoesNotHideAFailure() {
    fake_->SetReplyDelayMs(200);
    fake_->InjectFault(FakeTransmitter::WrongAddress, 1);
    int nestedCommError = -1;
    QTimer::singleShot(0, &main_->window, [&] {
      Form2->ReadKonst(0, 4);
      nestedCommError = CommError;
    });
    ReadFirmwareNumber();
    QCOMPARE(nestedCommError, 1);
    QCOMPARE(CommError, 1);
    // A refusal alone sets CommError to 1 without a box. The box therefore shows that the outer
    // transaction's own failure was reported.
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
  }

  void deviceControlsIgnoreClicksDuringTheWait() {
    fake_->SetReplyDelayMs(300);
    // The click comes 50 ms into a wait of at least 300 ms, well inside the transaction.
    QTimer::singleShot(50, &main_->window, [this] { QTest::mouseClick(main_->deviceButton, Qt::LeftButton); });
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(main_->deviceButtonClicks, 0);
    QVERIFY(main_->deviceButton->Enabled());
    // Outside a transaction the button works.
    QTest::mouseClick(main_->deviceButton, Qt::LeftButton);
    QCOMPARE(main_->deviceButtonClicks, 1);
  }

  void frameThatCouldNotBeBuiltIsNotSent() {
    // SendBuf holds 28 bytes, so 29 cannot be built. Transact then reports a failure without
    // sending, instead of repeating the frame built before.
    Form2->BuildFrame("WriteEEPROM", 36, 29);
    Form2->Transact();
    QCOMPARE(CommError, 1);
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
    QCOMPARE(fake_->RequestCount(), 0);
  }

  void withoutTheMainWindowPortOneIsUsed() {
    Form2->BindMainWindow(nullptr, nullptr, nullptr);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("0"));
  }

  void resultsOfTheLastTransactionStayUntilTheNext() {
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    // One wrong checksum for one reply: the second read fails on it, and the third gets a good
    // reply.
    fake_->InjectFault(FakeTransmitter::WrongChecksum, 1);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 1);
    QCOMPARE(ChecksumError, 1);
    // The next transaction starts clean.
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(ChecksumError, 0);
  }

  // A transmitter that refuses a command answers with its response code and
  // status only; the read must not take the missing data as zeros.
  void readAnsweredWithFewerBytesThanAskedFails_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("errors");
    // The count covers response code and status, so 2 means no data. The checksum is the XOR from
    // the delimiter on: 86 ^ 80 ^ 71 ^ 02 ^ 02 ^ 00 = 77. It is right here, as in the other rows,
    // so only the missing data can fail the read.
    QTest::newRow("refusal, byte count 2") << Hex("ffffffffff868000000000710202 0077") << 1;
    QTest::newRow("one data byte short") << Hex("ffffffffff86800000000071 03 0000 61 15") << 1;
    QTest::newRow("all two asked for") << Hex("ffffffffff86800000000071 04 0000 6162 70") << 0;
  }
  void readAnsweredWithFewerBytesThanAskedFails() {
    QFETCH(QByteArray, reply);
    QFETCH(int, errors);
    FastTransmitter fast;
    fast.ScriptReply(reply);
    ReadFirmwareNumber();
    QCOMPARE(CommError, errors);
    QCOMPARE(fast.RequestCount(), 1);  // a complete reply is not asked for again
    QCOMPARE(boxes_->Texts(), errors ? QStringList{kCommError} : QStringList());
  }

  void nothingOfAnEarlierAttemptIsTakenAsTheReply() {
    FastTransmitter fast;
    // Cut before its checksum: the attempt times out.
    fast.ScriptReply(Hex("ffffffffff86800000000071 11 0000 6162636465666768696a6b6c6d6e6f"));
    // The answer to the second attempt is a complete refusal without data. The 15 letters a to o
    // from the first reply must not be left where the caller looks for its data.
    fast.ScriptReply(Hex("ffffffffff868000000000710202 0077"));
    Form2->ReadKonst(512, 15);
    QCOMPARE(fast.RequestCount(), 2);
    QCOMPARE(CommError, 1);
    // The two checks look for the beginning and the end of the earlier text, so part of it left
    // behind at either end is found as well.
    QVERIFY(!Recv(3, 15).contains("abc"));
    QVERIFY(!Recv(3, 15).contains("mno"));
  }

  // A short write of 15 bytes in a row of attempts: every reply from the
  // fast transmitter goes through the same parser as one from the port.
  void fastTransmitterGoesThroughTheSameReplyPath() {
    FastTransmitter fast;
    fast.SetEepromBytes(262, QByteArray("\x07\x09", 2));
    fast.InjectFault(TransmitterEmulation::CutShort, 1);
    ReadFirmwareNumber();
    QCOMPARE(CommError, 0);
    QCOMPARE(fast.RequestCount(), 2);
    QCOMPARE(Recv(3, 2), QByteArray("\x07\x09", 2));
    QCOMPARE(main_->attempts->Caption(), QStringLiteral("2"));
    QCOMPARE(fake_->RequestCount(), 0);
  }
};

// Timers, mouse clicks and the shown window need an application object and its events, which this
// macro provides.
QTEST_MAIN(TransportTest)
#include "test_transport.moc"
