// Request frames and the reply parser, fed byte by byte as the receive
// handler does.
#include <QtTest>

#include <array>
#include <vector>

#include "link/frames.h"
#include "link/ringbuffer.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"

namespace {

using Bytes = std::vector<int>;

// Checks both directions of the transmitter protocol. Requests built from a command name, an
// address and a count are compared with frames assembled here by separate helpers; replies are fed
// to the parser, and their effect is read from the globals RecvBuf, ReplyComplete, ChecksumError
// and CommError. One Form2 serves the whole run, and initTestCase fills SendBuf with the pattern
// that the request tests expect. Because that state is shared, tests that judge a reply through
// the globals call StartReply first. DeviceAddress, SendBuf, RecvBuf and the frame bytes are
// indexed from 1, the QByteArrays from 0.
QByteArray ToBytes(const Bytes& values) {
  QByteArray bytes;
  for (int v : values) bytes.append(static_cast<char>(v));
  return bytes;
}

// Reads the address anew at each call, so expected frames follow whatever DeviceAddress holds.
// LongReply relies on this too, since a default argument is evaluated per call.
QByteArray Address() {
  QByteArray bytes;
  for (int k = 1; k <= 5; ++k) bytes.append(static_cast<char>(DeviceAddress[k]));
  return bytes;
}

// The checksum of both directions. Callers pass the bytes from the delimiter on, without the
// preamble, so the number of 0xFF bytes does not influence it.
std::uint8_t Xor(const QByteArray& bytes) {
  std::uint8_t sum = 0;
  for (char c : bytes) sum ^= static_cast<std::uint8_t>(c);
  return sum;
}

// Cuts the fixed buffer to the announced length. A refused request has length 0 and gives an empty
// array.
QByteArray BuiltFrame() { return QByteArray(reinterpret_cast<const char*>(TxRequest.Bytes.begin()), TxRequest.Length); }

// The request the table describes: preamble, 0x82, address, number, n, data, checksum.
QByteArray ExpectedRequest(int number, const QByteArray& data) {
  // Kept apart from the preamble so the checksum covers exactly these bytes. The whole frame is 6
  // + 1 + 5 + 1 + 1 + n + 1 = 15 + n bytes.
  QByteArray body = QByteArray(1, '\x82') + Address();
  body.append(static_cast<char>(number));
  // Counts everything after itself except the checksum, including address and count bytes that
  // belong to the command. For "ReadEEPROM" it is therefore 3, whatever number of bytes is
  // requested.
  body.append(static_cast<char>(data.size()));
  body += data;
  return QByteArray(6, '\xFF') + body + QByteArray(1, static_cast<char>(Xor(body)));
}

// SendBuf[i] = 0xA0 + i; the first n of them as bytes.
QByteArray SendBufPattern(int n) {
  QByteArray bytes;
  for (int i = 1; i <= n; ++i) bytes.append(static_cast<char>(0xA0 + i));
  return bytes;
}

// A long-frame reply: preamble of 0xFF, delimiter, address, command, count, data, checksum.
QByteArray LongReply(int preamble, const QByteArray& data, int delimiter = 0x86, QByteArray address = Address(),
                     int command = 0x71) {
  QByteArray body(1, static_cast<char>(delimiter));
  body += address;
  body.append(static_cast<char>(command));
  // Taken from the data, so the frame is consistent by construction. Tests that need a faulty one
  // alter the finished bytes or pass another delimiter, address or command.
  body.append(static_cast<char>(data.size()));
  body += data;
  return QByteArray(preamble, '\xFF') + body + QByteArray(1, static_cast<char>(Xor(body)));
}

// Runs 0x31, 0x32 and so on, so a shifted or missing byte shows up. In the longest reply, 255
// bytes, the cast wraps: i = 208 gives 0x30 + 208 = 256, stored as 0x00.
QByteArray ReplyData(int n) {
  QByteArray data;
  for (int i = 1; i <= n; ++i) data.append(static_cast<char>(0x30 + i));
  return data;
}

// RecvBuf is read from index 1. The tests ask for at most 25 bytes, the most that a reply can
// store.
QByteArray RecvBufBytes(int n) {
  QByteArray bytes;
  for (int k = 1; k <= n; ++k) bytes.append(static_cast<char>(RecvBuf[k]));
  return bytes;
}

}  // namespace

class FramesTest : public QObject {
  Q_OBJECT

 private:
  // Owned by the test; Form2 is given the pointer to show receive activity on it.
  TProgressBar* byteActivity_ = nullptr;

  // The state a transaction leaves before its first byte arrives.
  void StartReply() {
    // Clearing the ring buffer is what makes the parser start again at its first position; Pos and
    // ShortFrame are not touched here. Without this line the next reply would continue the
    // previous one.
    RxBuffer->Clear();
    RecvBuf.fill(0);
    RxParser.Raw.fill(0);
    CommError = 0;
    ChecksumError = 0;
    ReplyComplete = 0;
  }

  // Hands the bytes straight to the parsing step and bypasses CommPortDriverReceiveData. Tests
  // about whole deliveries call that handler instead.
  void Feed(const QByteArray& bytes) {
    for (char c : bytes) Form2->ProcessReplyByte(static_cast<std::uint8_t>(c));
  }

 private slots:
  void initTestCase() {
    Form2 = new TForm2;
    byteActivity_ = new TProgressBar(nullptr);
    Form2->BindMainWindow(nullptr, byteActivity_, nullptr);
    ReceiveBuffer().Clear();
    // Written once for the whole run. No test changes SendBuf, so SendBufPattern can state its
    // contents without reading it.
    for (int i = 1; i <= 28; ++i) SendBuf[i] = static_cast<std::uint8_t>(0xA0 + i);
  }

  void cleanupTestCase() {
    // Form2 goes first because it was given the pointer to the progress bar.
    delete Form2;
    delete byteActivity_;
  }

  void readEepromWorkedExample() {
    Form2->BuildFrame("ReadEEPROM", 512, 15);
    QByteArray expected = ToBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82}) + Address() +
                          ToBytes({0x71, 0x03, 0x02, 0x00, 0x0F});
    // 0xFD is the XOR of the fixed bytes: 0x82 ^ 0x71 = 0xF3, then 0x03 gives 0xF0, 0x02 gives
    // 0xF2, 0x00 changes nothing and 0x0F gives 0xFD. The address is folded in separately because
    // it is a variable.
    expected.append(static_cast<char>(0xFD ^ Xor(Address())));
    QCOMPARE(TxRequest.Length, 18);
    QCOMPARE(BuiltFrame(), expected);
  }

  // One row per command, with address and count chosen so that unused arguments would show up in
  // the frame. requestBuiltAsAValue reuses the table, so a new command added here is tested both
  // ways.
  void everyCommand_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("addr");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("ReadUniqIdent") << "ReadUniqIdent" << 0x1234 << 5 << 0x00 << QByteArray();
    QTest::newRow("ReadPV") << "ReadPV" << 0 << 0 << 0x01 << QByteArray();
    // The payload is a fixed four bytes; the count 9 must appear nowhere.
    QTest::newRow("WriteCasKonst ignores Addr and Count")
        << "WriteCasKonst" << 0x1234 << 9 << 0x22 << SendBufPattern(4);
    QTest::newRow("NastFS") << "NastFS" << 0 << 0 << 0x24 << QByteArray();
    QTest::newRow("NastOfs") << "NastOfs" << 0 << 0 << 0x25 << QByteArray();
    QTest::newRow("ReadRAM sends the low address byte only")
        << "ReadRAM" << 0x0145 << 7 << 0x6F << ToBytes({0x45, 7});
    QTest::newRow("WriteRAM") << "WriteRAM" << 0x0145 << 3 << 0x70 << ToBytes({0x45, 3}) + SendBufPattern(3);
    QTest::newRow("ReadEEPROM") << "ReadEEPROM" << 0x0106 << 2 << 0x71 << ToBytes({0x01, 0x06, 2});
    QTest::newRow("WriteEEPROM of 20 bytes")
        << "WriteEEPROM" << 0x0460 << 20 << 0x72 << ToBytes({0x04, 0x60, 20}) + SendBufPattern(20);
    QTest::newRow("WriteEEPROM of 0 bytes") << "WriteEEPROM" << 0x0024 << 0 << 0x72 << ToBytes({0x00, 0x24, 0});
    // The upper end of the count: 3 + 28 = 31 data bytes make a frame of 46, which still fits the
    // 50 bytes checked below.
    QTest::newRow("WriteEEPROM of the whole SendBuf")
        << "WriteEEPROM" << 0x0024 << 28 << 0x72 << ToBytes({0x00, 0x24, 28}) + SendBufPattern(28);
    QTest::newRow("Stop") << "Stop" << 0 << 0 << 0x73 << QByteArray();
    QTest::newRow("Continue") << "Continue" << 0 << 0 << 0x74 << QByteArray();
    // Sends the high and low address bytes and the count, but nothing from SendBuf despite its
    // name.
    QTest::newRow("WriteDA") << "WriteDA" << 0xABCD << 4 << 0x75 << ToBytes({0xAB, 0xCD, 4});
    QTest::newRow("Reset") << "Reset" << 0 << 0 << 0x76 << QByteArray();
    QTest::newRow("ReadRTCC") << "ReadRTCC" << 0x0210 << 6 << 0x78 << ToBytes({0x10, 6});
    QTest::newRow("WriteRTCC") << "WriteRTCC" << 0x0210 << 2 << 0x79 << ToBytes({0x10, 2}) + SendBufPattern(2);
    // Sends the low address byte alone: from 0x0133 and 8 just 0x33 remains.
    QTest::newRow("STOPFAZ") << "STOPFAZ" << 0x0133 << 8 << 0x7B << ToBytes({0x33});
    QTest::newRow("ReadEEPROM2") << "ReadEEPROM2" << 0x07FF << 16 << 0x7C << ToBytes({0x07, 0xFF, 16});
    QTest::newRow("WriteEEPROM2")
        << "WriteEEPROM2" << 0x0300 << 5 << 0x7D << ToBytes({0x03, 0x00, 5}) + SendBufPattern(5);
  }

  void everyCommand() {
    QFETCH(QString, name);
    QFETCH(int, addr);
    QFETCH(int, count);
    QFETCH(int, number);
    QFETCH(QByteArray, data);

    // Has to be a named variable: the string_view below points into it and does not keep it alive.
    const QByteArray nameBytes = name.toLatin1();
    Form2->BuildFrame(std::string_view(nameBytes.constData(), nameBytes.size()), static_cast<std::uint16_t>(addr),
                      static_cast<std::uint8_t>(count));
    QCOMPARE(BuiltFrame(), ExpectedRequest(number, data));
    QCOMPARE(int(TxRequest.Length), 15 + data.size());
    // Nothing is left of a longer frame built before.
    for (int i = TxRequest.Length + 1; i <= 50; ++i) QCOMPARE(TxRequest.Bytes[i], 0);
  }

  void nameOutsideTheTableGivesTheBareAddressFrame_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << "ReadFlash";
    QTest::newRow("other letter case") << "readEEPROM";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing blank") << "Stop ";
  }

  // An unrecognised name is not refused. The frame holds neither command nor byte count, which
  // leaves 6 + 1 + 5 + 1 = 13 bytes, and the address 512 and count 15 are dropped.
  void nameOutsideTheTableGivesTheBareAddressFrame() {
    QFETCH(QString, name);
    const QByteArray nameBytes = name.toLatin1();
    Form2->BuildFrame(std::string_view(nameBytes.constData(), nameBytes.size()), 512, 15);
    const QByteArray body = QByteArray(1, '\x82') + Address();
    QCOMPARE(TxRequest.Length, 13);
    QCOMPARE(BuiltFrame(), QByteArray(6, '\xFF') + body + QByteArray(1, static_cast<char>(Xor(body))));
  }

  void dataCountBeyondSendBufBuildsNoFrame_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("WriteEEPROM") << "WriteEEPROM";
    QTest::newRow("WriteRAM") << "WriteRAM";
    QTest::newRow("WriteEEPROM2") << "WriteEEPROM2";
  }

  void dataCountBeyondSendBufBuildsNoFrame() {
    QFETCH(QString, name);
    const QByteArray nameBytes = name.toLatin1();
    // 29 is the first count beyond the 28 bytes of SendBuf, 255 the largest that the parameter can
    // hold.
    for (int count : {29, 255}) {
      // Builds a valid frame of 15 bytes first, so the length 0 below must come from the refusal
      // and not from an empty start.
      Form2->BuildFrame("Stop", 0, 0);
      Form2->BuildFrame(std::string_view(nameBytes.constData(), nameBytes.size()), 0, static_cast<std::uint8_t>(count));
      QCOMPARE(TxRequest.Length, 0);
    }
  }

  // The request as a value, from the same table: built from its arguments
  // alone, whatever frame the transport holds.
  void requestBuiltAsAValue_data() { everyCommand_data(); }

  void requestBuiltAsAValue() {
    QFETCH(QString, name);
    QFETCH(int, addr);
    QFETCH(int, count);
    QFETCH(int, number);
    QFETCH(QByteArray, data);

    std::array<std::uint8_t, 28> payload{};
    // The payload counts from 0 while SendBuf counts from 1, hence i - 1. The contents equal
    // SendBuf, so both build paths must give the same bytes.
    for (int i = 1; i <= 28; ++i) payload[static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(0xA0 + i);
    const QByteArray nameBytes = name.toLatin1();
    const Request request = BuildRequest(std::string_view(nameBytes.constData(), nameBytes.size()),
                                         static_cast<std::uint16_t>(addr), static_cast<std::uint8_t>(count), payload);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(request.Bytes.begin()), request.Length),
             ExpectedRequest(number, data));
    for (int i = request.Length + 1; i <= 50; ++i) QCOMPARE(request.Bytes[i], 0);
  }

  // For the counted reads the expectation is the count plus code and status, so 16 gives 18.
  // ReadPV has a fixed 7, and 0 stands for a reply whose length is not checked.
  void requestNamesTheReplyItNeeds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("ReadEEPROM of 16: code, status and 16 bytes") << "ReadEEPROM" << 16 << 18;
    QTest::newRow("ReadRAM of 7") << "ReadRAM" << 7 << 9;
    QTest::newRow("ReadRTCC of 6") << "ReadRTCC" << 6 << 8;
    QTest::newRow("ReadEEPROM2 of 0") << "ReadEEPROM2" << 0 << 2;
    QTest::newRow("ReadPV: code, status, unit and value") << "ReadPV" << 0 << 7;
    QTest::newRow("ReadUniqIdent takes any count") << "ReadUniqIdent" << 5 << 0;
    QTest::newRow("WriteEEPROM takes any count") << "WriteEEPROM" << 4 << 0;
    QTest::newRow("Stop takes any count") << "Stop" << 0 << 0;
  }

  void requestNamesTheReplyItNeeds() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, expected);
    const std::array<std::uint8_t, 28> payload{};
    const QByteArray nameBytes = name.toLatin1();
    const Request request = BuildRequest(std::string_view(nameBytes.constData(), nameBytes.size()), 0x0100,
                                         static_cast<std::uint8_t>(count), payload);
    QCOMPARE(int(request.ExpectedCount), expected);
  }

  void payloadShorterThanTheCountBuildsNoRequest() {
    const std::array<std::uint8_t, 3> payload{1, 2, 3};
    // Three bytes are exactly enough: 15 + 3 for address and count + 3 of payload = 21.
    QCOMPARE(int(BuildRequest("WriteEEPROM", 0x24, 3, payload).Length), 21);
    const Request refused = BuildRequest("WriteEEPROM", 0x24, 4, payload);
    QCOMPARE(int(refused.Length), 0);
    QCOMPARE(int(refused.ExpectedCount), 0);
    // The command needs four payload bytes whatever the count says, so three are too few even with
    // count 0.
    QCOMPARE(int(BuildRequest("WriteCasKonst", 0, 0, payload).Length), 0);
  }

  // ---- replies

  void replies_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("checksumError");
    QTest::addColumn<bool>("commError");
    QTest::addColumn<QByteArray>("recvBuf");  // the first bytes of RecvBuf afterwards

    const QByteArray data17 = ReplyData(17);
    QTest::newRow("long reply of 17 data bytes") << LongReply(5, data17) << true << false << false << data17;
    QTest::newRow("delimiter 0x81") << LongReply(3, data17, 0x81) << true << false << false << data17;
    // The first byte is accepted as preamble without looking at it, so 0x00 does as well as 0xFF.
    QTest::newRow("one preamble byte of any value")
        << QByteArray(1, '\x00') + LongReply(0, data17) << true << false << false << data17;
    QByteArray wrongAddress = Address();
    // Flips one bit of the middle address byte. The checksum is calculated over the altered
    // address, so the error comes from the address comparison alone.
    wrongAddress[2] = static_cast<char>(wrongAddress[2] ^ 0x10);
    QTest::newRow("wrong address byte still completes")
        << LongReply(5, data17, 0x86, wrongAddress) << true << false << true << data17;
    QTest::newRow("command is not compared") << LongReply(5, data17, 0x86, Address(), 0x05) << true << false
                                             << false << data17;
    QByteArray badChecksum = LongReply(5, data17);
    // Flips a single bit of the last byte; the data has been stored by then and the reply still
    // counts as complete. Callers therefore have to look at ChecksumError as well as
    // ReplyComplete.
    badChecksum[badChecksum.size() - 1] = static_cast<char>(badChecksum.back() ^ 0x01);
    QTest::newRow("wrong checksum") << badChecksum << true << true << false << data17;
    // A wrong delimiter is marked as an error, but the bytes after it are still read in their
    // places, so the reply completes with its data stored.
    QTest::newRow("bad delimiter") << LongReply(5, data17, 0x83) << true << false << true << data17;

    // The short frame has one address byte instead of five: delimiter, 0x99, command, count, data.
    // The 0x99 raises no error because it is not compared.
    QByteArray shortBody = ToBytes({0x06, 0x99, 0x71, 4}) + ReplyData(4);
    QTest::newRow("short frame with an unchecked address")
        << QByteArray(4, '\xFF') + shortBody + QByteArray(1, static_cast<char>(Xor(shortBody))) << true << false
        << false << ReplyData(4);
    QByteArray shortBody01 = ToBytes({0x01, 0x00, 0x71, 2}) + ReplyData(2);
    QTest::newRow("short frame with delimiter 0x01")
        << QByteArray(2, '\xFF') + shortBody01 + QByteArray(1, static_cast<char>(Xor(shortBody01))) << true << false
        << false << ReplyData(2);

    // The three bytes fed after the checksum show that the parser does not complete late either.
    QTest::newRow("byte count 0 never completes")
        << LongReply(5, QByteArray()) + ToBytes({0x00, 0x12, 0x34}) << false << false << false << QByteArray();
    // The data is already in RecvBuf although the reply is not complete, so RecvBuf is to be
    // trusted no earlier than ReplyComplete is set.
    QTest::newRow("cut short before the checksum") << LongReply(5, data17).chopped(1) << false << false << false
                                                   << data17;
    // The first byte is preamble whatever it is: the delimiter standing first
    // is not seen, the first address byte is taken as the delimiter instead.
    QTest::newRow("delimiter as the very first byte") << LongReply(0, data17) << false << false << true
                                                      << QByteArray();
    // Here 0x86 passes as the first preamble byte, the 0xFF continues the preamble, and the real
    // delimiter is then found in its place.
    QTest::newRow("delimiter first, then 0xFF and the frame")
        << QByteArray(1, '\x86') + LongReply(1, data17) << true << false << false << data17;
    // 0x00 passes as preamble, but 0x55 then stands where the delimiter is expected. The parser
    // does not search for a later start, so the good frame behind it is lost.
    QTest::newRow("noise of two bytes before the preamble")
        << ToBytes({0x00, 0x55}) + LongReply(5, data17) << false << false << true << QByteArray();
  }

  void replies() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QFETCH(bool, checksumError);
    QFETCH(bool, commError);
    QFETCH(QByteArray, recvBuf);

    StartReply();
    // Set back to 0 so that the 100 at the end comes from this row. The bar has to reach 100 even
    // in rows where no reply completes.
    byteActivity_->SetPosition(0);
    Feed(bytes);
    QCOMPARE(ReplyComplete == 1, complete);
    QCOMPARE(ChecksumError == 1, checksumError);
    QCOMPARE(CommError == 1, commError);
    QCOMPARE(RecvBufBytes(recvBuf.size()), recvBuf);
    QCOMPARE(byteActivity_->Position(), 100);
  }

  // The parser alone, fed a reply byte by byte: each data byte is named with
  // its place, and only the last byte completes the reply.
  void parserNamesEachDataByteAndCompletesAtTheLast_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("shortFrame");
    QTest::newRow("long frame of 17 data bytes") << LongReply(5, ReplyData(17)) << ReplyData(17) << false;
    QTest::newRow("largest reply") << LongReply(16, ReplyData(25)) << ReplyData(25) << false;
    QByteArray shortBody = ToBytes({0x06, 0x99, 0x71, 4}) + ReplyData(4);
    QTest::newRow("short frame") << QByteArray(2, '\xFF') + shortBody + QByteArray(1, static_cast<char>(Xor(shortBody)))
                                 << ReplyData(4) << true;
  }

  void parserNamesEachDataByteAndCompletesAtTheLast() {
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, data);
    QFETCH(bool, shortFrame);
    // A parser of its own, without Form2 or the global buffers, so its verdicts are seen before
    // anything is stored elsewhere.
    ReplyParser parser;
    QByteArray named(data.size(), '\0');
    for (qsizetype i = 0; i < reply.size(); ++i) {
      const std::uint8_t b = static_cast<std::uint8_t>(reply[i]);
      const ReplyByteVerdict verdict = parser.Feed(b);
      QVERIFY(verdict.Stored);
      QVERIFY(!verdict.Bad);
      // Tested at each byte, so completing too early fails as surely as not completing at all.
      QCOMPARE(verdict.Complete, i == reply.size() - 1);
      // DataIndex counts from 1, and 0 marks a byte that is not data, such as preamble, address or
      // checksum. Writing by this index shows that bytes are placed as well as recognised.
      if (verdict.DataIndex > 0) named[verdict.DataIndex - 1] = static_cast<char>(b);
    }
    QCOMPARE(named, data);
    QCOMPARE(parser.ShortFrame, shortFrame);
    QCOMPARE(int(parser.ByteCount), data.size());
  }

  // The receive handler given a reply in two deliveries, split after every
  // byte in turn, ends as with the whole reply at once.
  void replySplitAtEveryByte() {
    // 5 + 1 + 5 + 1 + 1 + 17 + 1 = 31 bytes, so the split moves from 1 to 30 and both deliveries
    // always contain something.
    const QByteArray reply = LongReply(5, ReplyData(17));
    for (qsizetype split = 1; split < reply.size(); ++split) {
      StartReply();
      const QByteArray first = reply.left(split);
      const QByteArray rest = reply.mid(split);
      Form2->CommPortDriverReceiveData(Form2, first.constData(), static_cast<unsigned>(first.size()));
      // The first part must not complete the reply, even when just the checksum is outstanding.
      // The parser's position therefore has to survive between two deliveries.
      QCOMPARE(ReplyComplete, 0);
      Form2->CommPortDriverReceiveData(Form2, rest.constData(), static_cast<unsigned>(rest.size()));
      QCOMPARE(ReplyComplete, 1);
      QCOMPARE(ChecksumError, 0);
      QCOMPARE(CommError, 0);
      QCOMPARE(RecvBufBytes(17), ReplyData(17));
    }
  }

  void parserStartsAfreshAfterTheBufferIsCleared() {
    StartReply();
    QByteArray wrongAddress = Address();
    wrongAddress[0] = static_cast<char>(wrongAddress[0] ^ 0x01);
    // Leaves an error, six data bytes and a preamble of 2 behind, so that any carry-over into the
    // second reply would be visible.
    Feed(LongReply(2, ReplyData(6), 0x86, wrongAddress));
    QCOMPARE(CommError, 1);

    StartReply();
    Feed(LongReply(8, ReplyData(3)));
    QCOMPARE(ReplyComplete, 1);
    QCOMPARE(CommError, 0);
    // 8 and not 10: the preamble is counted afresh.
    QCOMPARE(RxParser.PreambleLen, 8);
    // The fourth byte must be 0: the second reply has three data bytes, and the earlier one had
    // filled six.
    QCOMPARE(RecvBufBytes(4), ReplyData(3) + QByteArray(1, '\0'));
  }

  void shortFrameMarkSurvivesABadDelimiter() {
    StartReply();
    QByteArray shortBody = ToBytes({0x06, 0x00, 0x71, 2}) + ReplyData(2);
    Feed(QByteArray(2, '\xFF') + shortBody + QByteArray(1, static_cast<char>(Xor(shortBody))));
    QVERIFY(RxParser.ShortFrame);

    StartReply();
    Feed(ToBytes({0xFF, 0xFF, 0x42}));
    // The mark still describes the previous frame, because an unknown delimiter does not change
    // it. ShortFrame says something about the current reply only once a valid delimiter was read.
    QVERIFY(RxParser.ShortFrame);
    QCOMPARE(CommError, 1);

    StartReply();
    Feed(LongReply(3, ReplyData(2)));
    QVERIFY(!RxParser.ShortFrame);
  }

  // Bytes after the checksum are compared with the same expected checksum. ReplyComplete stays 1
  // while ChecksumError can still change, so a reply that was already complete may turn bad within
  // the delivery.
  void strayByteAfterTheChecksumIsJudgedAsChecksum() {
    StartReply();
    const QByteArray reply = LongReply(5, ReplyData(5)) + ToBytes({0x00});
    Form2->CommPortDriverReceiveData(Form2, reply.constData(), static_cast<unsigned>(reply.size()));
    QCOMPARE(ReplyComplete, 1);
    QCOMPARE(ChecksumError, 1);

    // A repeat of the right checksum byte is judged right again.
    StartReply();
    QByteArray repeated = LongReply(5, ReplyData(5));
    repeated.append(repeated.back());
    Form2->CommPortDriverReceiveData(Form2, repeated.constData(), static_cast<unsigned>(repeated.size()));
    QCOMPARE(ChecksumError, 0);
  }

  // A failure while a delivery is parsed leaves nothing of it behind: the
  // next delivery is parsed from an empty buffer, from the parser's start.
  void failureInTheReceiveHandlerLeavesTheBufferCleared() {
    DialogRecorder boxes;
    StartReply();
    const QByteArray reply = LongReply(2, ReplyData(3));
    // Holds back the checksum byte, so the parser stands directly before the step that is made to
    // fail.
    Feed(reply.left(reply.size() - 1));
    // A byte count that the checksum's range cannot hold, as a fault in the
    // parser would leave it: the checksum byte then fails.
    RxParser.ByteCount = 60;
    // The three bytes behind the checksum are still unprocessed when the failure happens; they are
    // what could be left in the buffer.
    const QByteArray rest = reply.right(1) + ReplyData(3);
    // RunGuarded turns the failure into one message box, which the recorder catches, and lets the
    // test go on.
    RunGuarded([&] { Form2->CommPortDriverReceiveData(Form2, rest.constData(), static_cast<unsigned>(rest.size())); });
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY(RxBuffer->IsEmpty());
    QCOMPARE(int(RxBuffer->WriteIdx), 0);
    QCOMPARE(int(RxParser.Pos), 0);

    // StartReply is avoided on purpose here: it would clear the ring buffer itself and hide
    // whether the handler had done so.
    RecvBuf.fill(0);
    ReplyComplete = 0;
    ChecksumError = 0;
    const QByteArray next = LongReply(3, ReplyData(4));
    Form2->CommPortDriverReceiveData(Form2, next.constData(), static_cast<unsigned>(next.size()));
    QCOMPARE(ReplyComplete, 1);
    QCOMPARE(ChecksumError, 0);
    QCOMPARE(RxParser.PreambleLen, 3);
    QCOMPARE(RecvBufBytes(4), ReplyData(4));
  }

  // ---- buffer bounds

  void largestReplyFitsExactly() {
    // 25 data bytes with 16 preamble bytes: 50 bytes, all of RxParser.Raw.
    StartReply();
    // 16 + 1 + 5 + 1 + 1 + 25 + 1 = 50. One more preamble or data byte would exceed the raw
    // buffer.
    const QByteArray reply = LongReply(16, ReplyData(25));
    QCOMPARE(reply.size(), 50);
    Feed(reply);
    QCOMPARE(ReplyComplete, 1);
    QCOMPARE(ChecksumError, 0);
    QCOMPARE(CommError, 0);
    QVERIFY(!RxParser.Overflow);
    QCOMPARE(RecvBufBytes(25), ReplyData(25));
  }

  void byteCountAboveRecvBufFailsWithoutOverrun_data() {
    QTest::addColumn<int>("count");
    // The first count above the 25 bytes that RecvBuf takes.
    QTest::newRow("26") << 26;
    QTest::newRow("36") << 36;
    QTest::newRow("255") << 255;
  }

  void byteCountAboveRecvBufFailsWithoutOverrun() {
    QFETCH(int, count);
    StartReply();
    Feed(LongReply(1, ReplyData(count)));
    QCOMPARE(CommError, 1);
    // The first 25 bytes are stored as usual and the surplus is not, so the buffer looks
    // plausible; CommError is what marks the reply as unusable.
    QCOMPARE(RecvBufBytes(25), ReplyData(25));
    QVERIFY(RxParser.Pos <= 50);
  }

  void moreThanFiftyBytesAreDropped() {
    StartReply();
    Feed(QByteArray(200, '\xFF'));
    // The position stops at the end of the raw buffer and does not wrap round, so the remaining
    // 150 bytes overwrite nothing.
    QCOMPARE(RxParser.Pos, 50);
    QVERIFY(RxParser.Overflow);
    QCOMPARE(CommError, 1);
    QCOMPARE(ReplyComplete, 0);
  }

  void longDeliveryThroughTheRingBufferFails() {
    // More than the ring buffer holds in one delivery: garbage then a good
    // reply; the good reply at the end does not make the garbage pass.
    StartReply();
    // 300 + 1 + 18 = 319 bytes in a single call. The run of 0xFF alone already exceeds the 50
    // bytes of the raw buffer.
    const QByteArray delivery = QByteArray(300, '\xFF') + ToBytes({0x00}) + LongReply(5, ReplyData(4));
    Form2->CommPortDriverReceiveData(Form2, delivery.constData(), static_cast<unsigned>(delivery.size()));
    QCOMPARE(CommError, 1);
    QVERIFY(RxParser.Pos <= 50);
  }
};

QTEST_MAIN(FramesTest)
#include "test_frames.moc"
