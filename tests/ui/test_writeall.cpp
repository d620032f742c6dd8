// "&Uložit vše do převodníku" through the real main window against the fast
// transmitter: the EEPROM after a complete write-all for each family of
// configurations, the progress, and every way the click ends early.

#include <QtTest>

#include <utility>
#include <vector>

#include "config/record.h"
#include "fake/fast_transmitter.h"
#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/spline.h"
#include "writeall_fixture.h"

using Blocks = std::vector<std::pair<int, QByteArray>>;
// QTest::addColumn and QFETCH carry a column's values through the meta-type system, hence the
// declaration. Each pair is an EEPROM address and the bytes expected from that address on.
Q_DECLARE_METATYPE(Blocks)

namespace {

// The tests compare the recorded box texts with these whole strings and in order, so a changed
// wording in the window has to be changed here as well.
const QString kConfirm = QStringLiteral("Opravdu se má zapsat konfigurace ?");
const QString kNoCorrection = QStringLiteral("Je nutno vyplnit hodnotu korekce PV.");
const QString kCommError = QStringLiteral("Chyba komunikace");

const QString kPt100 = QStringLiteral("odporový teploměr Pt100");
const QString kThermoK = QStringLiteral("termočlánek K");
const QString kThermoN = QStringLiteral("termočlánek N");
const QString kLin = QStringLiteral("linearizováno");
const QString kNelin = QStringLiteral("nelinearizováno");
const QString kFile = QStringLiteral("ze souboru");
const QString kRoot = QStringLiteral("druhá odmocnina");
const QString kThree = QStringLiteral("třívodičově");
const QString kInternal = QStringLiteral("interní studený konec");
const QString kExternal = QStringLiteral("externí studený konec");

// The reference resistance of a Pt100 at t.
long double Pt100Ohms(long double t) {
  // The characteristic is evaluated through globals: curve and input are set first, then the
  // result is read from SensorOut. They stay changed afterwards, so the tests call this after the
  // write-all has finished, not between its steps.
  InputCurveCode = CurvePt100;
  SensorIn = t;
  EvalSensorCharacteristic();
  return SensorOut;
}

// Stands for n bytes that the write-all has to leave alone: a prepared EEPROM still holds this
// fill wherever nothing was written.
QByteArray Untouched(int n) { return QByteArray(n, static_cast<char>(kUntouched)); }

// The block expected at 171 for a linearised thermocouple: one fixed leading byte, then the
// coefficients as four-byte floats.
QByteArray ColdJunctionBlock() {
  QByteArray bytes = Hex("04");
  for (float c : ColdJunctionCoefficients) bytes += Df(c);
  return bytes;
}

// The block expected at 207: the degree, then degree + 1 coefficients, because the constant term
// counts too. Degree 2 gives 1 + 3 * 4 = 13 bytes. The row is used without a check, so `kind` has
// to be one that the table holds.
QByteArray EmfBlock(QStringView kind) {
  const ThermocoupleEmfRow* row = FindThermocoupleEmf(kind);
  QByteArray bytes(1, static_cast<char>(row->Degree));
  for (int k = 0; k <= row->Degree; ++k) bytes += Df(row->Coefficients[static_cast<std::size_t>(k)]);
  return bytes;
}

// Works on its own copy, so one base configuration can serve several data rows with different
// units.
WindowConfig WithUnit(WindowConfig c, const QString& unit) {
  c.Unit = unit;
  return c;
}

}  // namespace

// Every test gets a freshly opened window and a new transmitter from init(), so no EEPROM content
// or queued fault passes from one data row to the next. The helpers below differ in whether they
// enter a configuration or reuse the one already in the window.
class TestWriteAll : public QObject {
  Q_OBJECT
  WriteAllFixture x;
  // Created after the window is opened and destroyed before it is closed; init() and cleanup()
  // keep that order.
  std::unique_ptr<FastTransmitter> fake_;

  // Enters the configuration, clicks and answers the confirmation.
  void Run(const WindowConfig& config, int firmware, bool yes = true, std::uint8_t option = 0x85) {
    // The request list is cleared last, so that counts and indexes start at the click: request 0
    // is the firmware read, 1 the type read and 2 the stop. `option` is the byte that stands at
    // 1120 before the click.
    WriteAllFixture::PrepareTransmitter(*fake_, firmware, option);
    x.Enter(config);
    fake_->ClearRequests();
    x.Click(yes);
  }

  // The same click again on a fresh EEPROM, failing at request `index`
  // (counted from 0) with a reply whose checksum is wrong.
  void ClickAgainFailingAt(int firmware, int index) {
    // The window still holds the configuration of the run before, so the click repeats the same
    // requests, and an index found in that run is valid here. This needs the same firmware number
    // as the first run, since the firmware decides which blocks are sent.
    x.w.Boxes->Clear();
    WriteAllFixture::PrepareTransmitter(*fake_, firmware);
    fake_->ClearRequests();
    // The faults are used up in the order they are queued. The first entry lets `index` requests
    // through unharmed and the second spoils one reply: with index 2, requests 0 and 1 succeed and
    // request 2 fails.
    fake_->InjectFault(0, index);
    fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
    x.Click();
  }

 private slots:
  void initTestCase() { QVERIFY(x.Dir.isValid()); }
  void init() {
    x.Open();
    fake_ = std::make_unique<FastTransmitter>();
  }
  void cleanup() {
    fake_.reset();
    x.Close();
  }

  void eepromAfterACompleteWriteAll_data();
  void eepromAfterACompleteWriteAll();
  void polynomialInTheTransmitterFollowsTheCharacteristic();
  void segmentTableInTheTransmitterFollowsTheCharacteristic();
  void segmentTableGoesAsTwentyRecordsAndTheEndKnot();
  void zeSouboruOnAUiInputWritesTheRawLimitsLast();
  void progressAfterEachStep_data();
  void progressAfterEachStep();
  void unitOfAUiInputIsTheOneChosen_data();
  void unitOfAUiInputIsTheOneChosen();
  void leavingThePointFileWritesTheUnitItShouldKeep_data();
  void leavingThePointFileWritesTheUnitItShouldKeep();
  void firmwareNumberIsShownAndChoosesTheFit_data();
  void firmwareNumberIsShownAndChoosesTheFit();
  void squareRootGetsItsOwnTableExceptOnFirmware12_data();
  void squareRootGetsItsOwnTableExceptOnFirmware12();
  void decliningTheConfirmationSendsNothing();
  void foreignTypeIdGetsNoStop_data();
  void foreignTypeIdGetsNoStop();
  void firmware12RefusesStraightSegments();
  void failedFirmwareReadEndsTheClick();
  void failingPointFilePolynomialEndsBeforeTheConfirmation();
  void failureAtSegmentRecordFiveStopsThere();
  void failureInTheRecordLeavesItsLaterBlocks();
  void failedContinueSaysTheTransmitterMayNotMeasure();
  void failedStopWritesNothing();
  void scaleOfAKindWithoutADividerIsOne_data();
  void scaleOfAKindWithoutADividerIsOne();
  void deviationBoxComesBeforeTheConfirmation_data();
  void deviationBoxComesBeforeTheConfirmation();
};

// A row lists just the blocks that matter for its family; an address that is not listed is not
// checked. Untouched() entries are expectations too: they state that this family must not write
// there.
void TestWriteAll::eepromAfterACompleteWriteAll_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<int>("option");
  QTest::addColumn<Blocks>("expected");
  QTest::addColumn<QStringList>("boxes");

  // The missing correction is reported after the confirmation and does not stop the click: rows
  // with either list of boxes have to end at progress 100.
  const QStringList confirmOnly{kConfirm};
  const QStringList withoutCorrection{kConfirm, kNoCorrection};

  // For the range 0 to 100, the block at 340 carries both ends and a fifth of the span, 20. The
  // pair at 355 is the range widened by that fifth (120 and -20), the pair at 416 the range
  // widened by a twentieth (-5 and 105). The 8D at 1120 becomes 81: bits 2 and 3 are cleared and
  // the others kept.
  QTest::newRow("Pt100 three-wire linearised on firmware 12 is a polynomial")
      << Pt100() << 12 << 0x8D
      << Blocks{{1120, Hex("81")},
                {0, Hex("210381002004810002028100") + QByteArray(12, '\0')},
                {28, Df(1.0f) + Df(0.5f)},
                {112, Hex("06040001")},
                {120, Df(0.5f)},
                {127, Hex("04")},
                {171, Untouched(1)},
                {207, Untouched(1)},
                {340, Hex("20") + Dfs({0, 100, 20})},
                {354, Hex("20") + Dfs({120, -20})},
                {363, Df(1)},
                {400, Hex("01010503") + Df(0)},
                {408, Hex("20090901")},
                {416, Dfs({-5, 105})},
                {448, Dfs({220, -1})},
                {606, Hex("01")},
                {608, Untouched(20)},
                {1568, Dfs({0, 100, 0, 100})}}
      << confirmOnly;
  // The same input as the row above, but the firmware turns the polynomial into a table. The byte
  // at 127 stays untouched, 411 and 606 change from 1 to 2, and the first knot is 100, the
  // resistance of a Pt100 at 0 °C.
  QTest::newRow("Pt100 three-wire linearised on firmware 13 is a segment table")
      << Pt100() << 13 << 0x85
      << Blocks{{1120, Hex("81")},
                {127, Untouched(1)},
                {400, Hex("01010503") + Df(0)},
                {408, Hex("20090902")},
                {606, Hex("02")},
                {608, Df(100)}}
      << confirmOnly;
  QTest::newRow("K with the internal cold junction")
      << Thermocouple(kThermoK, kInternal, kLin) << 13 << 0x85
      << Blocks{{28, Df(1.0f) + Df(0)},
                {120, Untouched(4)},
                {171, ColdJunctionBlock()},
                {207, EmfBlock(kThermoK)},
                {340, Hex("20") + Dfs({0, 1000, 200})},
                {400, Hex("0B011F00") + Df(0)},
                {408, Hex("20010102")},
                {448, Dfs({0.0704f, -0.0045f})},
                {606, Hex("02")}}
      << withoutCorrection;
  // The constants at 171 and 207 are the same as with the internal cold junction; of the codes at
  // 400 the third byte differs, 27 instead of 1F.
  QTest::newRow("K with an external cold junction")
      << Thermocouple(kThermoK, kExternal, kLin) << 13 << 0x85
      << Blocks{{171, ColdJunctionBlock()},
                {207, EmfBlock(kThermoK)},
                {400, Hex("0B012700") + Df(0)},
                {448, Dfs({0.0704f, -0.0045f})}}
      << withoutCorrection;
  // B has degree 2, so its block ends after 13 bytes. The next 8 bytes, where a degree-4 kind has
  // its last two coefficients, must keep the fill instead of getting zeros.
  QTest::newRow("B writes three emf coefficients")
      << Thermocouple(QStringLiteral("termočlánek B"), kInternal, kLin, "600", "1600") << 13 << 0x85
      << Blocks{{171, ColdJunctionBlock()}, {207, EmfBlock(u"termočlánek B") + Untouched(8)}, {400, Hex("08011D00")}}
      << withoutCorrection;
  // The limits at 448 are in raw units, before the divider: -1 and 10 divided by 10 are -0.1 and
  // 1, and each end moved outwards by 0.1 gives -0.2 and 1.1.
  WindowConfig napeti = Plain(QStringLiteral("napětí"), "-1", "10");
  napeti.Divider = QStringLiteral("10");
  QTest::newRow("napětí with a divider of 10 scales by 10")
      << napeti << 13 << 0x8D
      << Blocks{{1120, Hex("81")},
                {28, Df(10)},
                {171, Untouched(1)},
                {340, Hex("3A") + Dfs({-1, 10, 2.2f})},
                {400, Hex("11013500") + Df(0)},
                {409, Hex("101000")},
                {448, Dfs({1.1f, -0.2f})},
                {606, Hex("00")}}
      << withoutCorrection;
  // The resistor goes into the float at 404, behind the four code bytes at 400; the other rows
  // that check this float expect 0. The scale at 28 is the range end over the raw maximum, 0.4 /
  // 0.1 = 4.
  WindowConfig proud = Plain(QStringLiteral("proud"), "0", "0.4");
  proud.SenseResistor = QStringLiteral("250");
  QTest::newRow("proud with 250 ohm keeps the resistor and scales by range over raw maximum")
      << proud << 13 << 0x85
      << Blocks{{28, Df(4)},
                {340, Hex("27") + Dfs({0, 0.4f, 0.08f})},
                {400, Hex("12011C00") + Df(250)},
                {409, Hex("101000")},
                {448, Dfs({0.1408f, -0.0128f})},
                {606, Hex("00")}}
      << withoutCorrection;
  // A U/I input ends with bits 2 and 3 of the byte at 1120 set, so 85 becomes 8D where other kinds
  // get 81. Its range goes to 1576, and the pair at 448 is wide open instead of following the
  // range.
  QTest::newRow("0...10 V from 0 to 5000 gets the U/I blocks")
      << Plain(QStringLiteral("0...10 V-vstup U/I"), "0", "5000") << 13 << 0x85
      << Blocks{{1120, Hex("8D")},
                {28, Df(1)},
                {112, Hex("44040001")},
                {400, Hex("16013100") + Df(0)},
                {448, Dfs({99999, -19999})},
                {1576, Dfs({0, 5000})},
                {606, Hex("00")}}
      << withoutCorrection;
  // The points lie on the straight line y = x / 2, so the fitted polynomial has a deviation of 0,
  // and the box that reports it comes before the confirmation. The raw column runs from 0 to 200;
  // widened by a tenth of its span it gives the limits 220 and -20.
  QTest::newRow("ze souboru with the polynomial method")
      << FromFile("0 0\n50 25\n100 50\n150 75\n200 100\n", "0", "100", 0) << 13 << 0x85
      << Blocks{{127, Hex("02")},
                {400, Hex("05010503") + Df(0)},
                {409, Hex("100E04")},
                {448, Dfs({220, -20})},
                {606, Hex("01")},
                {608, Untouched(20)}}
      << QStringList{QStringLiteral("Max.odchylka v % =0"), kConfirm, kNoCorrection};
  // The points have to be put into ascending raw order first. A record is the start knot, two zero
  // coefficients, the slope and the value at the knot: from 2 to 4 the value rises from 20 to 30,
  // so the slope is 5. Three points make two segments; the records at 968 and 988, the last two of
  // the table, repeat the second one, and 1008 holds the end knot 4.
  QTest::newRow("ze souboru with straight segments on a reversed point list")
      << FromFile("4 30\n2 20\n1 10\n", "10", "30", 1) << 13 << 0x85
      << Blocks{{127, Untouched(1)},
                {409, Hex("100E04")},
                {606, Hex("02")},
                {608, Dfs({1, 0, 0, 10, 10})},
                {628, Dfs({2, 0, 0, 5, 20})},
                {968, Dfs({2, 0, 0, 5, 20})},
                {988, Dfs({2, 0, 0, 5, 20})},
                {1008, Df(4)}}
      << QStringList{kConfirm, kNoCorrection};
  // Without linearisation the kind at 606 is still written, as 0, so that the transmitter does not
  // go on using an earlier table or polynomial. The table area itself keeps its old content.
  QTest::newRow("nelinearizováno on a thermocouple has no cold-junction constants")
      << Thermocouple(kThermoK, kInternal, kNelin) << 13 << 0x85
      << Blocks{{171, Untouched(1)},
                {207, Untouched(1)},
                {354, Hex("3A")},
                {400, Hex("0B011F00") + Df(0)},
                {409, Hex("100100")},
                {606, Hex("00")},
                {608, Untouched(20)}}
      << withoutCorrection;
  // The margins follow the direction of the range: the end 0 moves on to -20 and the start 100
  // back to 120, so the pair at 355 is swapped against the ascending row.
  WindowConfig descending = Pt100("100", "0");
  descending.ErrorCurrent = QStringLiteral("podproud");
  QTest::newRow("descending range with podproud writes 10 at 113")
      << descending << 12 << 0x85
      << Blocks{{112, Hex("060A0001")}, {355, Dfs({-20, 120})}, {400, Hex("01020503")}} << confirmOnly;
}

void TestWriteAll::eepromAfterACompleteWriteAll() {
  QFETCH(WindowConfig, config);
  QFETCH(int, firmware);
  QFETCH(int, option);
  QFETCH(Blocks, expected);
  QFETCH(QStringList, boxes);

  Run(config, firmware, true, static_cast<std::uint8_t>(option));
  for (const auto& [address, bytes] : expected)
    QVERIFY2(fake_->EepromBytes(address, static_cast<int>(bytes.size())) == bytes,
             qPrintable(QString("at %1: %2, expected %3")
                            .arg(address)
                            .arg(QString(fake_->EepromBytes(address, static_cast<int>(bytes.size())).toHex(' ')))
                            .arg(QString(bytes.toHex(' ')))));
  QVERIFY2(x.w.Boxes->Texts() == boxes, qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(x.w.F->Prenos->Position(), 100);
  // The write-all stops the transmitter before it writes, so a complete run has to end with the
  // command that lets it continue.
  QCOMPARE(WriteAllFixture::HeardRequests(*fake_).back().Command, kContinue);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::polynomialInTheTransmitterFollowsTheCharacteristic() {
  // Firmware 12 gets the polynomial. Evaluating it from the stored bytes tests the fit together
  // with its conversion to floats and its place in the EEPROM.
  Run(Pt100("0", "150"), 12);
  // The transmitter maps the resistance back to the temperature.
  for (long double celsius : {0.0L, 37.5L, 100.0L, 150.0L}) {
    const long double ohms = Pt100Ohms(celsius);
    QVERIFY2(std::fabs(PolynomialInEeprom(*fake_, ohms) - celsius) < 0.05L,
             qPrintable(QString::number(double(PolynomialInEeprom(*fake_, ohms)))));
  }
}

void TestWriteAll::segmentTableInTheTransmitterFollowsTheCharacteristic() {
  // The full range has to be covered by the 20 intervals of the table. The upper end is checked
  // through the end knot at 1008, which must equal the resistance at 850 °C exactly as a float.
  Run(Pt100("-200", "850"), 13);
  for (long double celsius : {-200.0L, -123.4L, 0.0L, 100.0L, 500.0L, 849.0L}) {
    const long double ohms = Pt100Ohms(celsius);
    QVERIFY2(std::fabs(SegmentTableInEeprom(*fake_, ohms) - celsius) < 0.05L,
             qPrintable(QString::number(double(SegmentTableInEeprom(*fake_, ohms)))));
  }
  QCOMPARE(DecodeDf(fake_->EepromBytes(1008, 4)), static_cast<float>(Pt100Ohms(850)));
}

void TestWriteAll::segmentTableGoesAsTwentyRecordsAndTheEndKnot() {
  Run(Pt100(), 13);
  std::vector<int> tableWrites;
  // Collects the start addresses of all writes in the table area, in the order they were sent.
  // Comparing the whole list catches a missing, repeated or misplaced record: 20 records of 20
  // bytes fill 608 to 1007, and the end knot follows at 1008.
  for (const HeardRequest& r : WriteAllFixture::HeardRequests(*fake_))
    if (r.Command == kWriteEeprom && r.Address >= 608 && r.Address <= 1008) tableWrites.push_back(r.Address);
  std::vector<int> expected;
  for (int r = 0; r < 20; ++r) expected.push_back(608 + 20 * r);
  expected.push_back(1008);
  QCOMPARE(tableWrites, expected);
}

void TestWriteAll::zeSouboruOnAUiInputWritesTheRawLimitsLast() {
  // The raw column of the points runs from 0 to 10 and the values from 0 to 100; as an input of
  // 0...10 V the raw values are volts.
  WindowConfig c = FromFile("0 0\n10 100\n", "0", "100", 1);
  c.Kind = QStringLiteral("0...10 V-vstup U/I");
  c.Wiring.clear();
  Run(c, 13);
  std::vector<int> limitWrites;
  const std::vector<HeardRequest> heard = WriteAllFixture::HeardRequests(*fake_);
  // The positions in the request list are kept, not just the count, because the same address is
  // written three times and the last write decides what stays in the EEPROM.
  for (std::size_t i = 0; i < heard.size(); ++i)
    if (heard[i].Command == kWriteEeprom && heard[i].Address == 448) limitWrites.push_back(static_cast<int>(i));
  // The image's pair, the U/I pair, then the pair of the point file's range
  // widened by a tenth of its span: 11 V and -1 V.
  QCOMPARE(limitWrites.size(), std::size_t{3});
  QCOMPARE(limitWrites[2] - limitWrites[1], 3);  // after the scaling and the decimals code
  QCOMPARE(fake_->EepromBytes(448, 8), Dfs({11, -1}));
  QCOMPARE(fake_->EepromBytes(1576, 8), Dfs({0, 100}));
  // This is the last byte of the block at 112. The plain U/I row above expects 1 there, so the
  // point file has to change it after the block was written.
  QCOMPARE(fake_->EepromBytes(115, 1), Hex("02"));
  QCOMPARE(fake_->EepromBytes(1120, 1), Hex("8D"));
}

// The bar moves in twelfths, rounded: 1/12 shows 8, 2/12 shows 17, 5/12 shows 42 and 7/12 shows
// 58. A step that a configuration does not need leaves a gap in its list, and the remaining steps
// keep their own values.
void TestWriteAll::progressAfterEachStep_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<std::vector<int>>("progress");
  QTest::newRow("polynomial on firmware 12: 33 after it, then 50")
      << Pt100() << 12 << std::vector<int>{0, 8, 17, 25, 33, 50, 67, 75, 83, 92, 100};
  QTest::newRow("table on firmware 13: 42 after 21 transfers")
      << Pt100() << 13 << std::vector<int>{0, 8, 17, 25, 42, 50, 67, 75, 83, 92, 100};
  QTest::newRow("thermocouple: 58 after the cold junction")
      << Thermocouple(kThermoK, kInternal, kLin) << 13
      << std::vector<int>{0, 8, 17, 25, 42, 50, 58, 67, 75, 83, 92, 100};
  QTest::newRow("nelinearizováno on a thermocouple: from 50 to 67")
      << Thermocouple(kThermoK, kInternal, kNelin) << 13 << std::vector<int>{0, 8, 17, 25, 50, 67, 75, 83, 92, 100};
  QTest::newRow("U/I input: 33 after its scaling")
      << WithUnit(Plain(QStringLiteral("0...20 mA-vstup U/I"), "0", "20"), QStringLiteral("mA")) << 13
      << std::vector<int>{0, 8, 17, 25, 33, 50, 67, 75, 83, 92, 100};
  // No 33 or 42 appears here: after 25 the next value shown is 50, although the table has been
  // sent in between.
  QTest::newRow("straight segments leave the progress at the table")
      << FromFile("1 10\n2 20\n4 30\n", "10", "30", 1) << 13
      << std::vector<int>{0, 8, 17, 25, 50, 67, 75, 83, 92, 100};
}

void TestWriteAll::progressAfterEachStep() {
  QFETCH(WindowConfig, config);
  QFETCH(int, firmware);
  QFETCH(std::vector<int>, progress);
  // The whole list is compared, so it has to start empty; values gathered before this run would
  // make it fail.
  x.ProgressSeen.clear();
  Run(config, firmware);
  QCOMPARE(x.ProgressSeen, progress);
}

// A U/I input has no unit of its own: the click stops at the completeness
// check until one is chosen, and writes the chosen one.
void TestWriteAll::unitOfAUiInputIsTheOneChosen_data() {
  QTest::addColumn<QString>("kindBefore");
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("unitCode");  // -1: nothing is sent
  for (const char* kind : {"0...20 mA-vstup U/I", "4...20 mA-vstup U/I"}) {
    const WindowConfig ui = Plain(QString::fromUtf8(kind), "0", "100");
    QTest::newRow(qPrintable(QStringLiteral("%1 in a fresh window, no unit").arg(kind))) << QString() << ui << -1;
    // A Pt100 brings its own unit, °C. After the change to a U/I input that unit must not pass for
    // a chosen one, so this row expects the same refusal as the fresh window.
    QTest::newRow(qPrintable(QStringLiteral("%1 after a Pt100, no unit").arg(kind)))
        << QStringLiteral("odporový teploměr Pt100") << ui << -1;
    QTest::newRow(qPrintable(QStringLiteral("%1 in %").arg(kind))) << QString() << WithUnit(ui, "%") << 57;
    QTest::newRow(qPrintable(QStringLiteral("%1 Bez jednotky").arg(kind)))
        << QStringLiteral("odporový teploměr Pt100") << WithUnit(ui, QStringLiteral("Bez jednotky")) << 251;
  }
  QTest::newRow("0...10 V-vstup U/I Bez jednotky")
      << QString() << WithUnit(Plain(QStringLiteral("0...10 V-vstup U/I"), "0", "10"), QStringLiteral("Bez jednotky"))
      << 251;
}

void TestWriteAll::unitOfAUiInputIsTheOneChosen() {
  QFETCH(QString, kindBefore);
  QFETCH(WindowConfig, config);
  QFETCH(int, unitCode);
  // Sets the earlier kind first; Run() then enters the real configuration over it, as a user would
  // who changes the kind in an open window.
  if (!kindBefore.isEmpty()) x.w.SetKind(kindBefore);
  Run(config, 13);
  if (unitCode < 0) {
    QCOMPARE(x.w.Boxes->Texts(), QStringList{QStringLiteral("Není zadaná jednotka.")});
    // Not even the firmware is read: the completeness check comes before the first request.
    QCOMPARE(fake_->RequestCount(), 0);
    QVERIFY(x.w.HasFocus(x.w.F->VolenaJednotka));
    return;
  }
  QVERIFY2(x.w.Boxes->Texts().startsWith(kConfirm), qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(int(fake_->EepromByte(408)), unitCode);
}

// "ze souboru" with a unit chosen, then another linearisation: a kind with a
// unit of its own writes that unit again, a U/I input the unit chosen.
void TestWriteAll::leavingThePointFileWritesTheUnitItShouldKeep_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<QString>("linearisation");
  QTest::addColumn<int>("unitCode");
  // The Pt100 has its own unit but takes % while the point file is in use. On leaving the file the
  // code written must go back from 57 to 32.
  WindowConfig pt100 = Pt100();
  pt100.Linearisation = kFile;
  pt100.PointFile = "0 0\n50 40\n100 100\n";
  pt100.Degree = QStringLiteral("2");
  pt100.Unit = QStringLiteral("%");
  QTest::newRow("Pt100 in % back to linearizováno writes °C") << pt100 << kLin << 32;
  QTest::newRow("Pt100 in % back to nelinearizováno writes °C") << pt100 << kNelin << 32;
  WindowConfig rheostat = FromFile("0 0\n50 40\n100 100\n", "0", "100", 0);
  rheostat.Unit = QStringLiteral("%");
  QTest::newRow("reostat in % back to nelinearizováno writes Ohm") << rheostat << kNelin << 37;
  WindowConfig ui = Plain(QStringLiteral("0...20 mA-vstup U/I"), "0", "100");
  ui.Linearisation = kFile;
  ui.PointFile = "0 0\n50 40\n100 100\n";
  ui.Degree = QStringLiteral("2");
  ui.Unit = QStringLiteral("%");
  QTest::newRow("0...20 mA-vstup U/I in % back to nelinearizováno keeps %") << ui << kNelin << 57;
}

void TestWriteAll::leavingThePointFileWritesTheUnitItShouldKeep() {
  QFETCH(WindowConfig, config);
  QFETCH(QString, linearisation);
  QFETCH(int, unitCode);
  WriteAllFixture::PrepareTransmitter(*fake_, 13);
  x.Enter(config);
  TForm1* f = x.w.F;
  // The handler is called directly to bring the chosen unit into effect. The check that follows it
  // is the precondition of the test: if the code were not 57 here, there would be nothing to
  // restore and the rows expecting 32 or 37 would prove nothing.
  f->VolenaJednotkaChange(f->VolenaJednotka);
  QCOMPARE(int(PvUnitCode), 57);
  f->Linearizace->SetText(linearisation);
  f->LinearizaceChange(f->Linearizace);
  // The unit field stays on view just for the input that keeps its chosen unit. isHidden() asks
  // about the control itself, so the answer does not depend on whether the main window is shown.
  QCOMPARE(f->VolenaJednotka->isHidden(), unitCode != 57);
  // Run() cannot be used here, since the linearisation has to change between entering and
  // clicking. Its clearing of the requests is therefore repeated by hand.
  x.w.Boxes->Clear();
  fake_->ClearRequests();
  x.Click();
  QVERIFY2(x.w.Boxes->Texts().startsWith(kConfirm), qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(int(fake_->EepromByte(408)), unitCode);
}

void TestWriteAll::firmwareNumberIsShownAndChoosesTheFit_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("mode");
  // 0 and 255 are both taken as firmware 12, in the caption as well as in the choice of the fit.
  QTest::newRow("0 reads as 12: polynomial") << 0 << "12" << 1;
  QTest::newRow("255 reads as 12: polynomial") << 255 << "12" << 1;
  QTest::newRow("12: polynomial") << 12 << "12" << 1;
  QTest::newRow("13: spline") << 13 << "13" << 2;
}

void TestWriteAll::firmwareNumberIsShownAndChoosesTheFit() {
  QFETCH(int, stored);
  QFETCH(QString, shown);
  QFETCH(int, mode);
  // A method 1 left in the dialog from an earlier file does not matter here.
  Form4->Zpus_lin->SetItemIndex(1);
  // Declining is enough: the firmware is read, its number shown and the fit made before the
  // confirmation appears.
  Run(Pt100(), stored, false);
  QCOMPARE(x.w.F->Label78->Caption(), shown);
  QCOMPARE(int(LinearisationMode), mode);
  QCOMPARE(x.w.Boxes->Texts(), QStringList{kConfirm});
  Form4->Zpus_lin->SetItemIndex(0);
}

void TestWriteAll::squareRootGetsItsOwnTableExceptOnFirmware12_data() {
  QTest::addColumn<int>("firmware");
  QTest::addColumn<QByteArray>("kind");
  QTest::addColumn<bool>("table");
  QTest::newRow("firmware 13: the square root's table and kind 2") << 13 << Hex("02") << true;
  // Here the kind at 606 is not written at all, which differs from an input without linearisation,
  // where it becomes 0.
  QTest::newRow("firmware 12: no table, no kind") << 12 << Untouched(1) << false;
}

void TestWriteAll::squareRootGetsItsOwnTableExceptOnFirmware12() {
  QFETCH(int, firmware);
  QFETCH(QByteArray, kind);
  QFETCH(bool, table);
  WindowConfig c = Plain(QStringLiteral("napětí"), "0", "10");
  c.Divider = QStringLiteral("10");
  c.Linearisation = kRoot;
  // The square root's spline offers a straight first interval; declined.
  if (table) x.w.Boxes->ConfirmAnswers.push_back(false);
  Run(c, firmware);
  QCOMPARE(x.w.Boxes->Texts().back(), kNoCorrection);
  QVERIFY2(fake_->EepromBytes(606, 1) == kind, qPrintable(x.w.Boxes->Texts().join(" | ")));
  // The code for the square root is written for both firmware numbers, even where no table goes
  // with it.
  QCOMPARE(fake_->EepromByte(411), std::uint8_t{3});
  QCOMPARE(fake_->EepromBytes(608, 4) != Untouched(4), table);
  if (table) {
    // The table maps the raw signal to its square root over the range.
    const float end = DecodeDf(fake_->EepromBytes(1008, 4));
    QVERIFY(end > 0);
    // At the end knot the table must give the upper end of the range, 10.
    QVERIFY2(std::fabs(SegmentTableInEeprom(*fake_, end) - 10) < 0.05L,
             qPrintable(QString::number(double(SegmentTableInEeprom(*fake_, end)))));
  }
  QCOMPARE(x.w.F->Prenos->Position(), 100);
}

void TestWriteAll::decliningTheConfirmationSendsNothing() {
  Run(Pt100(), 13, false);
  const std::vector<HeardRequest> heard = WriteAllFixture::HeardRequests(*fake_);
  // The single request is the firmware read at 262, which the fit needs. The type read and
  // everything after it wait for a yes.
  QCOMPARE(heard.size(), std::size_t{1});
  QCOMPARE(heard[0].Address, 262);
  QVERIFY2(x.w.Boxes->Texts() == QStringList{kConfirm}, qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(fake_->EepromByte(400), kUntouched);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::foreignTypeIdGetsNoStop_data() {
  QTest::addColumn<int>("byte");
  QTest::newRow("first byte differs") << 0;
  QTest::newRow("second byte differs") << 1;
}

void TestWriteAll::foreignTypeIdGetsNoStop() {
  QFETCH(int, byte);
  WriteAllFixture::PrepareTransmitter(*fake_, 13);
  x.Enter(Pt100());
  // Flipping the lowest bit makes exactly one of the two id bytes differ, so the two rows together
  // show that both bytes are compared.
  fake_->SetEepromByte(268 + byte, static_cast<std::uint8_t>(DeviceTypeId[static_cast<std::size_t>(byte)] ^ 0x01));
  fake_->ClearRequests();
  x.Click();
  QCOMPARE(x.w.Boxes->Texts(), (QStringList{kConfirm, QString::fromUtf8("Typ převodníku není VKT.")}));
  // The firmware and the type are read, then the click ends. The transmitter has not been stopped,
  // so it needs no continue either.
  QCOMPARE(WriteAllFixture::HeardRequests(*fake_).size(), std::size_t{2});
  QCOMPARE(WriteAllFixture::IndexOfCommand(*fake_, kStop), -1);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::firmware12RefusesStraightSegments() {
  Run(FromFile("1 10\n2 20\n4 30\n", "10", "30", 1), 12);
  QCOMPARE(x.w.Boxes->Texts(),
           QStringList{QString::fromUtf8("U této verze firmware nejde provést linearizaci proložením lineárními "
                                         "přímkami v zadaných bodech.")});
  // The refusal needs the firmware number, hence the one request. It comes instead of the
  // confirmation, not after it.
  QCOMPARE(WriteAllFixture::HeardRequests(*fake_).size(), std::size_t{1});
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::failedFirmwareReadEndsTheClick() {
  WriteAllFixture::PrepareTransmitter(*fake_, 13);
  x.Enter(Pt100());
  // With no other fault queued before it, this one hits the first request, the firmware read. The
  // count of 1 also shows that a spoiled reply is not asked for again.
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
  x.Click();
  QCOMPARE(x.w.Boxes->Texts(), QStringList{kCommError});
  QCOMPARE(fake_->RequestCount(), 1);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::failingPointFilePolynomialEndsBeforeTheConfirmation() {
  // Degree 8 through five points has no unique polynomial.
  WindowConfig c = FromFile("0 0\n50 25\n100 50\n150 75\n200 100\n", "0", "100", 0);
  c.Degree = QStringLiteral("8");
  Run(c, 13);
  QCOMPARE(x.w.Boxes->Texts(), QStringList{QStringLiteral("Chyba v datech pro linearizaci.")});
  QCOMPARE(fake_->RequestCount(), 1);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::failureAtSegmentRecordFiveStopsThere() {
  // A first run finds where record 5 goes; the second fails exactly there.
  Run(Pt100(), 13);
  // Record 5 counted from 1 starts at 608 + 20 * 4 = 688. The index is taken from a real run, so
  // the test does not depend on how many requests come before the table.
  const int index = WriteAllFixture::IndexOfWrite(*fake_, 608 + 20 * 4);
  QVERIFY(index > 0);
  ClickAgainFailingAt(13, index);

  // The failed request is the last one: no retry and nothing after it.
  QCOMPARE(fake_->RequestCount(), index + 1);
  // Record 4 has arrived and records 6 to 20 have not. Record 5 itself is not checked, because the
  // fault spoils the reply to a request that the transmitter has already heard.
  QVERIFY(fake_->EepromBytes(608 + 20 * 3, 20) != Untouched(20));
  QCOMPARE(fake_->EepromBytes(608 + 20 * 5, 20 * 15), Untouched(20 * 15));
  QCOMPARE(fake_->EepromBytes(1008, 4), Untouched(4));
  // The kind at 606 and the codes at 400 come after the table, so a table that was cut off is not
  // announced by them.
  QCOMPARE(fake_->EepromBytes(606, 1), Untouched(1));
  QCOMPARE(fake_->EepromBytes(400, 12), Untouched(12));
  QCOMPARE(WriteAllFixture::IndexOfCommand(*fake_, kReset), -1);
  QCOMPARE(WriteAllFixture::IndexOfCommand(*fake_, kContinue), -1);
  QCOMPARE(x.w.Boxes->Texts(), (QStringList{kConfirm, kCommError, WriteAllCutOffMessage}));
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::failureInTheRecordLeavesItsLaterBlocks() {
  // The record's third block, the range margins at 355, fails.
  Run(Pt100(), 12);
  const int index = WriteAllFixture::IndexOfWrite(*fake_, 355);
  QVERIFY(index > 0);
  ClickAgainFailingAt(12, index);
  // The codes at 400 go before the margins and stay written; the blocks at 340, 408, 416 and 120
  // come later and must keep the fill.
  QCOMPARE(fake_->EepromBytes(400, 4), Hex("01010503"));
  QCOMPARE(fake_->EepromBytes(340, 15), Untouched(15));
  QCOMPARE(fake_->EepromBytes(408, 4), Untouched(4));
  QCOMPARE(fake_->EepromBytes(416, 8), Untouched(8));
  QCOMPARE(fake_->EepromBytes(120, 4), Untouched(4));
  QCOMPARE(fake_->RequestCount(), index + 1);
  // The bar stays at the last step it reached, 8/12, and is not set back.
  QCOMPARE(x.w.F->Prenos->Position(), 67);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::failedContinueSaysTheTransmitterMayNotMeasure() {
  Run(Pt100(), 12);
  const int index = WriteAllFixture::IndexOfCommand(*fake_, kContinue);
  // The continue has to be the last request of a complete run; otherwise the failure below would
  // cut off writes as well, and the other message would be due.
  QCOMPARE(index + 1, fake_->RequestCount());
  ClickAgainFailingAt(12, index);
  QCOMPARE(x.w.Boxes->Texts(), (QStringList{kConfirm, kCommError, WriteAllNotResumedMessage}));
  // Everything is written, but the bar does not claim the end.
  QCOMPARE(x.w.F->Prenos->Position(), 92);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::failedStopWritesNothing() {
  WriteAllFixture::PrepareTransmitter(*fake_, 13);
  x.Enter(Pt100());
  fake_->ClearRequests();
  fake_->InjectFault(0, 2);  // the firmware and the type
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
  x.Click();
  const std::vector<HeardRequest> heard = WriteAllFixture::HeardRequests(*fake_);
  QCOMPARE(heard.size(), std::size_t{3});
  QCOMPARE(heard[2].Command, kStop);
  // The byte at 1120 still has its prepared value. A run that got past the stop would have turned
  // it into 81 for a Pt100.
  QCOMPARE(fake_->EepromBytes(1120, 1), Hex("85"));
  QCOMPARE(x.w.F->Prenos->Position(), 0);
  QVERIFY(x.w.F->Poslat->Enabled());
}

void TestWriteAll::scaleOfAKindWithoutADividerIsOne_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::newRow("Pt100") << Pt100();
  QTest::newRow("termočlánek K") << Thermocouple(kThermoK, kInternal, kLin);
  QTest::newRow("0...10 V U/I") << Plain(QStringLiteral("0...10 V-vstup U/I"), "0", "10");
}

void TestWriteAll::scaleOfAKindWithoutADividerIsOne() {
  QFETCH(WindowConfig, config);
  WriteAllFixture::PrepareTransmitter(*fake_, 13);
  x.Enter(config);
  // A read-all of an EEPROM with garbage at 28 leaves it in the hidden
  // divider field, and so in DividerRatio.
  x.w.F->DelPomer->SetText(QStringLiteral("-4.25e37"));
  QVERIFY(DividerRatio < -1e37L);
  x.w.Boxes->Clear();
  x.Click();
  QCOMPARE(fake_->EepromBytes(28, 4), Df(1));
  QCOMPARE(x.w.F->Prenos->Position(), 100);
}

void TestWriteAll::deviationBoxComesBeforeTheConfirmation_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<bool>("box");
  // Both rows that expect the box have a span of 1570: 1300 + 270 here and 1370 + 200 in the next
  // row. The bound at the end of the test is calculated with that number, so a new row with a box
  // needs the same span or its own bound.
  QTest::newRow("20-interval spline over N from -270 to 1300 misses by far")
      << Thermocouple(kThermoN, kInternal, kLin, "-270", "1300") << 13 << true;
  QTest::newRow("degree-4 polynomial over K from -200 to 1370 misses by far")
      << Thermocouple(kThermoK, kInternal, kLin, "-200", "1370") << 12 << true;
  QTest::newRow("spline over Pt100 from -200 to 850 holds")
      << Pt100("-200", "850") << 13 << false;
  QTest::newRow("polynomial over Pt100 from 0 to 150 holds") << Pt100("0", "150") << 12 << false;
}

void TestWriteAll::deviationBoxComesBeforeTheConfirmation() {
  QFETCH(WindowConfig, config);
  QFETCH(int, firmware);
  QFETCH(bool, box);
  WriteAllFixture::PrepareTransmitter(*fake_, firmware);
  x.Enter(config);
  x.w.Boxes->Clear();  // the range messages of the fields
  fake_->ClearRequests();
  // The deviation is reported before the confirmation, so the click can be declined and nothing
  // needs to be written.
  x.Click(false);
  QStringList texts = x.w.Boxes->Texts();
  // Range messages of the fields may come first; they do not stop the click.
  while (!texts.isEmpty() && !texts.front().startsWith(QString::fromUtf8("Linearizace se")) &&
         texts.front() != kConfirm)
    texts.removeFirst();
  QVERIFY2(!texts.isEmpty(), qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(texts.back(), kConfirm);
  // After the range messages are removed, the list holds the deviation box and the confirmation,
  // or the confirmation alone when the fit is close enough.
  QCOMPARE(texts.size(), box ? 2 : 1);
  if (box) {
    QVERIFY2(texts.front().contains(QString::fromUtf8("°C")), qPrintable(texts.front()));
    // The bound is a share of the span, in the unit of the measured value. The stored deviation
    // has to exceed it, so the box is tied to the number and not just to its text.
    QVERIFY(LinearisationDeviation > kDeviationBoundOfSpan * 1570);
    qInfo("%s", qPrintable(texts.front()));
  }
}

QTEST_MAIN(TestWriteAll)
#include "test_writeall.moc"
