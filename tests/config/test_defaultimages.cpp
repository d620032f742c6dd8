// The default images and the base block: the images as constant data, the
// loading rule, and the eight transfers through the real serial layer against
// the fast transmitter; once end to end against the fake transmitter.

#include <QtTest>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "config/defaultimages.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/program.h"

namespace {

// fromHex skips characters that are not hex digits, so the expected bytes may be grouped with
// spaces.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// What a request carried, after the preamble, the delimiter and the address.
struct WriteRequest {
  int command;
  int address;
  QByteArray data;
};

// Takes a write request apart: the command, a two-byte address with the high byte first, a length,
// then that many data bytes. Address bytes 01 C0 give 1 * 256 + 192 = 448. The request must hold
// at least the five bytes ahead of the data, since they are indexed without a check.
WriteRequest Parse(const QByteArray& request) {
  const QByteArray body = request.mid(12);
  // Without the cast a byte such as 0xC0 could be sign-extended where char is signed, and would
  // spoil the address it is combined into.
  const auto byte = [&](int k) { return static_cast<std::uint8_t>(body[k]); };
  return {byte(0), (byte(2) << 8) | byte(3), body.mid(5, byte(4))};
}

// The pauses of the base block, with the number of requests made before each.
std::vector<std::pair<unsigned, int>> Pauses;
// A borrowed pointer to the object fake_ owns. It has to be renewed whenever fake_ is replaced,
// because RecordPause dereferences it during WriteBaseBlock.
TransmitterEmulation* Transmitter = nullptr;
void RecordPause(unsigned ms) { Pauses.emplace_back(ms, Transmitter->RequestCount()); }

// The codes that have an image.
std::set<int> CodesWithImages() {
  // Seventeen codes are listed singly and 25 to 40 add sixteen, which makes 33. The set is written
  // out by hand so that it checks the image table independently.
  std::set<int> codes;
  for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 49, 50, 51, 52, 53}) codes.insert(code);
  for (int code = 25; code <= 40; ++code) codes.insert(code);
  return codes;
}

// A filler that differs from the zeros the base block itself writes, so a byte that was never
// written can be told from one written as 0.
constexpr std::uint8_t kUntouched = 0xAA;
constexpr int kWriteEeprom = 0x72;

}  // namespace

// Loads an image into the global DefaultImage, sends it with WriteBaseBlock and then inspects the
// emulated EEPROM and the recorded requests. Each test starts with a fresh emulation filled with
// 0xAA, no loaded image and an empty list of pauses. The windows are created once for the whole
// run.
class TestDefaultImages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void exactlyThirtyThreeCodesHaveAnImage();
  void irregularRowsAreKept_data();
  void irregularRowsAreKept();
  void codeWithoutAnImageChangesNothing();
  void rangeCode29GoesByteForByte();
  void everyImageSendsScaleOneAndNoCorrection_data();
  void everyImageSendsScaleOneAndNoCorrection();
  void limitPairOfTheUiImages_data();
  void limitPairOfTheUiImages();
  void pauseFollowsTheSecondTransfer();
  void failureStopsTheRest_data();
  void failureStopsTheRest();
  void baseBlockOverThePseudoTerminal();

 private:
  std::unique_ptr<TransmitterEmulation> fake_;
};

void TestDefaultImages::initTestCase() {
  CreateWindows();
  QVERIFY(Form1 && Form2);
  Form1->RadioGroup1->SetItemIndex(0);
}

void TestDefaultImages::cleanupTestCase() { DestroyWindows(); }

// Runs before each test and each data row. The image is reset because loading a code without an
// image leaves the previous one in place, which would leak from one test to the next.
void TestDefaultImages::init() {
  ResetDefaultImage();
  fake_ = std::make_unique<FastTransmitter>();
  fake_->SetEepromBytes(0, QByteArray(TransmitterEmulation::kEepromSize, char(kUntouched)));
  Transmitter = fake_.get();
  Pauses.clear();
  // Swaps the real wait for the recorder, which notes the length and the moment of each pause.
  BaseBlockPause = RecordPause;
}

// The borrowed pointer is cleared before its object is destroyed.
void TestDefaultImages::cleanup() {
  ResetDefaultImage();
  Transmitter = nullptr;
  fake_.reset();
}

void TestDefaultImages::exactlyThirtyThreeCodesHaveAnImage() {
  const std::set<int> expected = CodesWithImages();
  QCOMPARE(expected.size(), std::size_t{33});
  // Goes through all 256 values of the byte, so both a missing image and one too many are caught.
  for (int code = 0; code <= 255; ++code)
    QVERIFY2(HasDefaultImage(static_cast<std::uint8_t>(code)) == (expected.count(code) == 1),
             qPrintable(QString::number(code)));
}

void TestDefaultImages::irregularRowsAreKept_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("word6");
  QTest::addColumn<int>("byte102");
  QTest::addColumn<int>("byte104");
  QTest::addColumn<int>("inputMode");
  QTest::addColumn<float>("limitHigh");
  QTest::addColumn<float>("limitLow");

  // These rows pin values that a formula over the neighbouring ranges would not give, so that
  // nobody tidies them. The upper limit is usually the nominal range plus a tenth, here 400 * 1.1
  // = 440.
  QTest::newRow("2: 400 ohms four-wire") << 2 << 0x0000 << 0x80 << 0x05 << 0x04 << 440.0f << -1.0f;
  QTest::newRow("6: 400 ohms two- or three-wire") << 6 << 0x8100 << 0x80 << 0x05 << 0x06 << 440.0f << -1.0f;
  QTest::newRow("17: word 6 is 9100, mode 04") << 17 << 0x9100 << 0x90 << 0x05 << 0x04 << 220.0f << -1.0f;
  QTest::newRow("18: byte 102 and the limit of 200 ohms") << 18 << 0x9101 << 0x90 << 0x05 << 0x06 << 220.0f << -1.0f;
  QTest::newRow("19") << 19 << 0x9101 << 0x80 << 0x05 << 0x16 << 2200.0f << -10.0f;
  QTest::newRow("20") << 20 << 0x9101 << 0x80 << 0x05 << 0x16 << 4400.0f << -10.0f;
  QTest::newRow("25: 0.016 V") << 25 << 0x0000 << 0xB0 << 0x00 << 0x24 << 0.0176f << -0.0016f;
  QTest::newRow("26: 0.032 V") << 26 << 0x0000 << 0xA0 << 0x00 << 0x24 << 0.0352f << -0.0032f;
  // The ranges of 0.016, 0.032 and 0.128 V have a lower limit of minus a tenth, which would be
  // -0.0064 here. The stored value is -0.0045, and codes 31, 35 and 39 share it.
  QTest::newRow("27: 0.064 V lower limit -0.0045") << 27 << 0x0000 << 0x90 << 0x00 << 0x34 << 0.0704f << -0.0045f;
  QTest::newRow("28: 0.128 V") << 28 << 0x0000 << 0x80 << 0x00 << 0x34 << 0.1408f << -0.0128f;
  QTest::newRow("31: lower limit -0.0045") << 31 << 0x3300 << 0x90 << 0x00 << 0xB8 << 0.0704f << -0.0045f;
  QTest::newRow("35: lower limit -0.0045") << 35 << 0x0300 << 0x90 << 0x00 << 0xB8 << 0.0704f << -0.0045f;
  QTest::newRow("39: lower limit -0.0045") << 39 << 0x8100 << 0x90 << 0x00 << 0xB9 << 0.0704f << -0.0045f;
  QTest::newRow("52: byte 104 is 03") << 52 << 0x0000 << 0x80 << 0x03 << 0x34 << 0.6f << -0.1f;
  QTest::newRow("53: byte 104 is 04") << 53 << 0x0000 << 0x80 << 0x04 << 0x34 << 1.1f << -0.2f;
}

void TestDefaultImages::irregularRowsAreKept() {
  QFETCH(int, code);
  QFETCH(int, word6);
  QFETCH(int, byte102);
  QFETCH(int, byte104);
  QFETCH(int, inputMode);
  QFETCH(float, limitHigh);
  QFETCH(float, limitLow);
  const DefaultImageRecord* image = FindDefaultImage(static_cast<std::uint8_t>(code));
  // Ends the test on a null pointer, before the lines below dereference it.
  QVERIFY(image != nullptr);
  // Word 6 counts from 1 and so has index 5. Bytes 102 and 104 are named by address, and the array
  // starts at 100, hence indexes 2 and 4.
  QCOMPARE(int(image->SetupWords[5]), word6);
  QCOMPARE(int(image->SetupBytes100[2]), byte102);
  QCOMPARE(int(image->SetupBytes100[4]), byte104);
  QCOMPARE(int(image->InputModeByte), inputMode);
  QCOMPARE(image->ImageLimitHigh, limitHigh);
  QCOMPARE(image->ImageLimitLow, limitLow);
}

// Checks the rule from two starting points: an empty image stays empty after an unknown code, and
// a loaded one survives each unknown code unchanged.
void TestDefaultImages::codeWithoutAnImageChangesNothing() {
  LoadDefaultImage(41);
  QVERIFY(DefaultImage == DefaultImageRecord{});
  LoadDefaultImage(29);
  QVERIFY(DefaultImage == *FindDefaultImage(29));
  // Mostly values at the edges of the gaps between groups of codes, plus both ends of the byte.
  for (int code : {0, 9, 16, 21, 24, 41, 44, 48, 54, 255}) {
    LoadDefaultImage(static_cast<std::uint8_t>(code));
    QVERIFY2(DefaultImage == *FindDefaultImage(29), qPrintable(QString::number(code)));
  }
}

void TestDefaultImages::rangeCode29GoesByteForByte() {
  DialogRecorder boxes;
  LoadDefaultImage(29);
  QVERIFY(WriteBaseBlock());
  QCOMPARE(CommError, std::uint8_t{0});

  // Covers the first two transfers at once, 12 bytes each, which lie next to each other from
  // address 0.
  QCOMPARE(fake_->EepromBytes(0, 24).toHex(' '), Hex("14051301100613012113330020041321 0000000000000000").toHex(' '));
  QCOMPARE(fake_->EepromBytes(24, 4).toHex(' '), Hex("16560434").toHex(' '));
  QCOMPARE(fake_->EepromBytes(28, 8).toHex(' '), Hex("8100000000000000").toHex(' '));
  QCOMPARE(fake_->EepromBytes(96, 4).toHex(' '), Hex("E603E603").toHex(' '));
  QCOMPARE(fake_->EepromBytes(100, 12).toHex(' '), Hex("7C0FB04C00007CFF90780500").toHex(' '));
  QCOMPARE(fake_->EepromBytes(112, 4).toHex(' '), Hex("A8000001").toHex(' '));
  // Nothing between the blocks.
  QCOMPARE(fake_->EepromBytes(36, 60), QByteArray(60, char(kUntouched)));
  // 116 + 332 = 448, so this gap reaches exactly to where the last transfer starts.
  QCOMPARE(fake_->EepromBytes(116, 332), QByteArray(332, char(kUntouched)));

  const std::vector<QByteArray> requests = fake_->Requests();
  QCOMPARE(requests.size(), std::size_t{8});
  // Addresses and lengths belong together by position. The first four transfers run on without a
  // gap up to 36, the next three from 96 to 116, and the last stands alone at 448.
  const int addresses[] = {0, 12, 24, 28, 96, 100, 112, 448};
  const int counts[] = {12, 12, 4, 8, 4, 12, 4, 8};
  for (int k = 0; k < 8; ++k) {
    const WriteRequest request = Parse(requests[static_cast<std::size_t>(k)]);
    QCOMPARE(request.command, kWriteEeprom);
    QCOMPARE(request.address, addresses[k]);
    QCOMPARE(int(request.data.size()), counts[k]);
  }
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestDefaultImages::everyImageSendsScaleOneAndNoCorrection_data() {
  QTest::addColumn<int>("code");
  for (int code : CodesWithImages()) QTest::addRow("%d", code) << code;
}

void TestDefaultImages::everyImageSendsScaleOneAndNoCorrection() {
  QFETCH(int, code);
  LoadDefaultImage(static_cast<std::uint8_t>(code));
  QVERIFY(WriteBaseBlock());
  QCOMPARE(fake_->EepromBytes(28, 8).toHex(' '), Hex("8100000000000000").toHex(' '));
  // The middle two of the four bytes at 112; the bytes on either side of them are not looked at.
  QCOMPARE(fake_->EepromBytes(113, 2).toHex(' '), Hex("0000").toHex(' '));
  QCOMPARE(fake_->RequestCount(), 8);
}

void TestDefaultImages::limitPairOfTheUiImages_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QByteArray>("limits");
  // The first byte is an exponent where 0x81 stands for 1, the top bit of the second byte is the
  // sign, and the rest is the fraction. 11 = 1.375 * 8 gives 0x84 and 0.375 * 128 = 0x30; -1 gives
  // 81 80.
  QTest::newRow("49: 11 and -1") << 49 << Hex("8430000081800000");
  QTest::newRow("50: 22 and -1") << 50 << Hex("8530000081800000");
  QTest::newRow("51: 22 and -1") << 51 << Hex("8530000081800000");
  QTest::newRow("1: 220 and -1") << 1 << Hex("885C000081800000");
}

void TestDefaultImages::limitPairOfTheUiImages() {
  QFETCH(int, code);
  QFETCH(QByteArray, limits);
  LoadDefaultImage(static_cast<std::uint8_t>(code));
  QVERIFY(WriteBaseBlock());
  QCOMPARE(fake_->EepromBytes(448, 8).toHex(' '), limits.toHex(' '));
}

void TestDefaultImages::pauseFollowsTheSecondTransfer() {
  LoadDefaultImage(1);
  QVERIFY(WriteBaseBlock());
  QCOMPARE(Pauses.size(), std::size_t{1});
  // One pause of 100 ms, made when two requests were out, so it falls between the second and the
  // third transfer.
  QCOMPARE(Pauses[0].first, 100u);
  QCOMPARE(Pauses[0].second, 2);
}

void TestDefaultImages::failureStopsTheRest_data() {
  QTest::addColumn<int>("failingStep");
  QTest::addColumn<int>("pauses");
  QTest::newRow("first transfer: no pause") << 1 << 0;
  // The pause is tied to the second transfer having been tried, not to its success; only a failure
  // of the first transfer avoids it.
  QTest::newRow("second transfer: its pause still follows") << 2 << 1;
  QTest::newRow("third transfer") << 3 << 1;
  QTest::newRow("fourth transfer") << 4 << 1;
  QTest::newRow("fifth transfer") << 5 << 1;
  QTest::newRow("sixth transfer") << 6 << 1;
  QTest::newRow("seventh transfer") << 7 << 1;
  QTest::newRow("the last transfer alone") << 8 << 1;
}

void TestDefaultImages::failureStopsTheRest() {
  QFETCH(int, failingStep);
  QFETCH(int, pauses);
  DialogRecorder boxes;
  // Queues fault-free answers for the transfers ahead of the failing one. For step 3 that is two
  // good answers followed by one wrong checksum; step 1 needs none.
  if (failingStep > 1) fake_->InjectFault(0, failingStep - 1);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  LoadDefaultImage(29);
  QVERIFY(!WriteBaseBlock());
  QCOMPARE(CommError, std::uint8_t{1});
  // The count equals the failing step, which shows both that the bad answer is not retried and
  // that the remaining transfers are skipped.
  QCOMPARE(fake_->RequestCount(), failingStep);
  QCOMPARE(int(Pauses.size()), pauses);
  QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Chyba komunikace")});
  // The block after the failing one is not written.
  const int firstAddresses[] = {0, 12, 24, 28, 96, 100, 112, 448};
  // The array counts from 0 and the steps from 1, so this index names the transfer after the
  // failing one. Step 8 has no successor and would read past the end.
  if (failingStep < 8)
    QCOMPARE(fake_->EepromByte(firstAddresses[failingStep]), kUntouched);
}

// Repeats the transfer with the pseudo-terminal emulation in place of the fast one that init made.
// The borrowed pointer must follow the exchange, or RecordPause would use the destroyed object.
// This EEPROM is not filled with 0xAA, so only written blocks are compared.
void TestDefaultImages::baseBlockOverThePseudoTerminal() {
  fake_.reset();
  auto pty = std::make_unique<FakeTransmitter>();
  pty->AttachToPorts(1, 1);
  fake_ = std::move(pty);
  Transmitter = fake_.get();
  DialogRecorder boxes;

  LoadDefaultImage(37);
  QVERIFY(WriteBaseBlock());
  QCOMPARE(fake_->EepromBytes(0, 24).toHex(' '), Hex("140513011006130121138100020220041321000000000000").toHex(' '));
  QCOMPARE(fake_->EepromBytes(24, 4).toHex(' '), Hex("16560234").toHex(' '));
  QCOMPARE(fake_->EepromBytes(112, 4).toHex(' '), Hex("A9000001").toHex(' '));
  QCOMPARE(fake_->RequestCount(), 8);
  QCOMPARE(Pauses.size(), std::size_t{1});
  QCOMPARE(boxes.Texts(), QStringList());
}

QTEST_MAIN(TestDefaultImages)
#include "test_defaultimages.moc"
