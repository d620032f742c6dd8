// The current output and the correction of the primary value: the output
// tab's two buttons, the correction's two buttons and the contact labels,
// through the real main window and serial layer, against the fast
// transmitter; one write and read back against the fake transmitter on a
// pseudo-terminal.

#include <QTimer>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "config/devicecodes.h"
#include "config/output.h"
#include "config/state.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "fake/heard.h"
#include "lin/characteristic.h"
#include "link/numformats.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "ui/form1.h"
#include "ui/program.h"

namespace {

// Four singles in a row, so the calibration fills bytes 36 to 51 and the constants of
// kOutputConstants start right behind it at 52. The output's write reads each of the four in a
// request of its own.
constexpr int kCalibration = 36;      // DacValueI1, DacValueI2, CurrentI1, CurrentI2
constexpr int kOutputConstants = 52;  // value at 4 mA, gain, range start, range end
constexpr int kRangeBlock = 1568;     // start, end, start, end - start
constexpr int kCorrection = 120;

// The tests compare these texts whole, so letter case and punctuation count: kBadStart ends with a
// full stop and kBadEnd does not.
const QString kCommError = QStringLiteral("Chyba komunikace");
const QString kBadI1 = QStringLiteral("špatně přečtená konstanta I1 z převodníku");
const QString kBadI2 = QStringLiteral("špatně přečtená konstanta I2 z převodníku");
const QString kBadStart = QStringLiteral("Špatně zadaná dolní mez.");
const QString kBadEnd = QStringLiteral("Špatně zadaná horní mez");

const QString kPt100 = QStringLiteral("odporový teploměr Pt100");

// What a cleared block holds, so that a write into it shows.
const QByteArray kUntouched(16, '\x5a');

// Joins the singles in the order given, each converted by Df to the transmitter's four-byte form,
// so that a whole block can be stored or compared in one go.
QByteArray DeviceFloats(std::initializer_list<float> values) {
  QByteArray bytes;
  for (float x : values) bytes += Df(x);
  return bytes;
}

// Each entry is the request kind, the address and the length in bytes. The order matters: the
// failure tests use an entry's index as the position of the fault and compare what was heard with
// the list cut off there, e.g. mid(0, 5) ends with the write to 52.
const QList<HeardRequest> kOutputWrite = {
    {kReadEeprom, 36, 4},       {kReadEeprom, 40, 4},        {kReadEeprom, 44, 4},
    {kReadEeprom, 48, 4},       {kWriteEeprom, 52, 16},      {kWriteEeprom, 1568, 16},
};

// The program's Pt100 at 0 and 100 °C.
constexpr float kPt100At0 = 100.0f;
// The span of 38.5 ohm from 0 to 100 °C is the divisor in the expected gain of the unlinearised
// rows.
constexpr float kPt100At100 = 138.5f;

// The tolerance is relative above 1 and absolute below it: 1000 may be off by 0.01, while 0 may be
// off by 0.00001. A NaN in the actual value fails, since a comparison with NaN is false.
bool Near(long double actual, long double expected) {
  return std::fabs(actual - expected) <= 1e-5L * std::max(1.0L, std::fabs(expected));
}

}  // namespace

// The tests share Form1, the program's global state and fake_, all three renewed by init() before
// each case. A typical test fills the fields with Configure(), puts values or faults into fake_,
// clicks a button, then compares the requests heard, the EEPROM bytes, the message boxes and the
// progress bar.
class TestOutput : public QObject {
  Q_OBJECT

 private slots:
  // Windows have to exist before the first init(), because QtTest fills a test's table of cases
  // before it calls init() for the first row.
  void initTestCase();
  void init();
  // Lets go of the transmitter but leaves the windows standing, so that the next table of cases
  // can still read Form1.
  void cleanup();
  void cleanupTestCase();

  // the output's write
  void calibrationExampleWritesTheseBytes();
  // QtTest matches this slot to its test by the suffix _data and runs the test once for each row.
  // Renaming one of the two without the other breaks the pair.
  void outputConstants_data();
  void outputConstants();
  void noSpanSendsNothing_data();
  void noSpanSendsNothing();
  void failedCalibrationReadStopsBeforeAnyWrite_data();
  void failedCalibrationReadStopsBeforeAnyWrite();
  void failedConstantsWriteLeavesTheRangeBlock();
  void failedRangeBlockWriteDoesNotEndAt100();
  void constantsBeyondTheSinglesWriteNothing();
  void emptyFieldStopsTheWrite_data();
  void emptyFieldStopsTheWrite();
  void rangeEndThatIsNoNumberWritesThePreviousEnd();
  void unknownInputCharacteristicWritesNothing();

  // the output range fields and their read
  void outputRangeFieldIsParsed_data();
  void outputRangeFieldIsParsed();
  void storedRangeIsShown_data();
  void storedRangeIsShown();
  void rangeReadStopsAtAFailure_data();
  void rangeReadStopsAtAFailure();

  // the correction
  void correctionIsWrittenAsASingle_data();
  void correctionIsWrittenAsASingle();
  void emptyCorrectionIsNotWritten();
  void failedCorrectionWriteIsReported();
  void correctionIsShownInTheLocalesForm_data();
  void correctionIsShownInTheLocalesForm();
  void failedCorrectionReadLeavesTheValue();
  void correctionThatCanBeNoneIsNamedAndNotTaken_data();
  void correctionThatCanBeNoneIsNamedAndNotTaken();
  void everyContactLabelReadsTheCorrection_data();
  void everyContactLabelReadsTheCorrection();

  // end to end
  void outputAndCorrectionOverThePseudoTerminal();

 private:
  // The window as after the user chose the kind, typed the measuring range
  // and left its fields, and typed the output range.
  void Configure(const QString& kind, const QString& start, const QString& end, const QString& outputStart,
                 const QString& outputEnd);
  // Sets the kind as the read-all sequence and the file reader do.
  void SetKind(const QString& kind);
  // Takes the two D/A values first and then the two currents, in the order in which the
  // transmitter stores them, not as value and current pairs.
  void SetCalibration(float dac1, float dac2, float current1, float current2);
  void WriteOutput();

  // Held through the base class, because most tests use the fast transmitter while the end-to-end
  // test puts the one on a pseudo-terminal in its place.
  std::unique_ptr<TransmitterEmulation> fake_;
};

// The tables of cases read the window.
void TestOutput::initTestCase() { CreateWindows(); }

void TestOutput::init() {
  // Each case from the program's start: every module at its start values,
  // the windows made anew.
  SetDecimalSeparator(QChar('.'));
  // The old windows go before the state is reset and the new ones come after it, so that the new
  // windows are built on start values and the old ones do not live on over changed state.
  DestroyWindows();
  ResetProgramState();
  CreateWindows();
  QVERIFY(Form1 && Form2);
  fake_ = std::make_unique<FastTransmitter>();
  // The filling makes "nothing was written" provable: a block that still equals kUntouched after
  // the click was not changed. Zeros would not do, as 0 is a legitimate range start.
  fake_->SetEepromBytes(kOutputConstants, kUntouched);
  fake_->SetEepromBytes(kRangeBlock, kUntouched);
  // Gives 4000 D/A steps over 16 mA, which is 250 steps per mA. Most expected gains below are 4000
  // divided by the span of the range.
  SetCalibration(1000, 5000, 4, 20);
  // A kind with the correction, so that its buttons are there.
  SetKind(kPt100);
  Form1->Prenos->SetPosition(0);
  // The tab with the output's fields and buttons has to be the active one, because the focus
  // checks need controls that can take the focus.
  Form1->PageControl1->SetActivePageIndex(2);
}

void TestOutput::cleanup() { fake_.reset(); }

void TestOutput::cleanupTestCase() { DestroyWindows(); }

// Choosing a kind has effects beyond the text: VstupChange also decides whether the correction's
// buttons are enabled, which everyContactLabelReadsTheCorrection relies on.
void TestOutput::SetKind(const QString& kind) {
  Form1->Vstup->SetText(kind);
  Form1->VstupChange(Form1->Vstup);
}

// The measuring range is set after the kind, and each of its fields is followed by its exit
// handler, as if the user had left it.
void TestOutput::Configure(const QString& kind, const QString& start, const QString& end,
                           const QString& outputStart, const QString& outputEnd) {
  SetKind(kind);
  Form1->Pocatek->SetText(start);
  Form1->PocatekExit(Form1->Pocatek);
  Form1->Konec->SetText(end);
  Form1->KonecExit(Form1->Konec);
  // The exit handlers of these two fields are left out on purpose: the write parses the fields
  // itself, and a bad entry is then reported during the click, as
  // rangeEndThatIsNoNumberWritesThePreviousEnd shows.
  Form1->Edit1->SetText(outputStart);
  Form1->Edit2->SetText(outputEnd);
}

// Replaces all 16 bytes at once. A test can call it after init() to override the example
// calibration, as long as it does so before the click that reads it.
void TestOutput::SetCalibration(float dac1, float dac2, float current1, float current2) {
  fake_->SetEepromBytes(kCalibration, DeviceFloats({dac1, dac2, current1, current2}));
}

// Goes through the button rather than the form's method, so that the click handler is covered too.
// The click returns once the transfers are over, so results can be checked right after it.
void TestOutput::WriteOutput() { Form1->Button2->click(); }

// ---------------------------------------------------------- the output's write

void TestOutput::calibrationExampleWritesTheseBytes() {
  // The recorder is created before Configure(), so that a box raised while the fields are being
  // filled would show up in the comparison as well.
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");

  WriteOutput();
  // 1000, 40, 0, 100 and 0, 100, 0, 100 as the transmitter's reals.
  QCOMPARE(fake_->EepromBytes(kOutputConstants, 16).toHex(' '),
           QByteArray("8a 7a 00 00 86 20 00 00 00 00 00 00 87 48 00 00"));
  // The fourth value is the span, not a second copy of the end. With a start of 0 the two are
  // equal; the end-to-end test tells them apart with -50 and 150, where the span is 200.
  QCOMPARE(fake_->EepromBytes(kRangeBlock, 16).toHex(' '),
           QByteArray("00 00 00 00 87 48 00 00 00 00 00 00 87 48 00 00"));
  QCOMPARE(HeardRequests(*fake_), kOutputWrite);
  // The bar reaches 100 after the last block is written; the failure tests expect 0 instead.
  QCOMPARE(Form1->Prenos->Position(), 100);
  QCOMPARE(boxes.Texts(), QStringList());
  QCOMPARE(OutputValueAt4mA, 1000.0f);
  QCOMPARE(OutputGain, 40.0f);
}

// The expected constants follow from the line through both calibration points. With s = (D/A 2 -
// D/A 1) / (I2 - I1), the value at 4 mA is D/A 1 + (4 - I1) * s and the gain is 16 * s / (rawEnd -
// rawStart).
void TestOutput::outputConstants_data() {
  QTest::addColumn<int>("inputCurve");
  QTest::addColumn<int>("outputCurve");
  QTest::addColumn<int>("descending");
  QTest::addColumn<QString>("edit1");
  QTest::addColumn<QString>("edit2");
  QTest::addColumn<QList<float>>("calibration");  // D/A 1, D/A 2, I1, I2
  // The raw ends are the range in the units of the input characteristic: the typed numbers for a
  // linear input, resistances for the unlinearised Pt100. The gain is computed from these, not
  // from the typed ends.
  QTest::addColumn<float>("rawStart");
  QTest::addColumn<float>("rawEnd");
  QTest::addColumn<double>("valueAt4mA");
  QTest::addColumn<double>("gain");
  QTest::addColumn<QStringList>("messages");

  const QList<float> example{1000, 5000, 4, 20};
  // Traced: s = 4000 / 16 = 250, the value at 4 mA is 1000 + 0 * 250 = 1000 and the gain is 16 *
  // 250 / 100 = 40.
  QTest::newRow("calibration example") << 0 << 0 << 0 << "0" << "100" << example << 0.0f << 100.0f << 1000.0
                                       << 40.0 << QStringList();
  // 0.5 lies below 1 and 25 above 22, the edges used two rows further down. With 4 and 20 in their
  // place the result is that of the calibration example, so the write goes on after both messages.
  QTest::newRow("currents 0.5 and 25 are replaced by 4 and 20, I1 reported first")
      << 0 << 0 << 0 << "0" << "100" << QList<float>{1000, 5000, 0.5f, 25.0f} << 0.0f << 100.0f << 1000.0 << 40.0
      << QStringList{kBadI1, kBadI2};
  // I1 is good here, so one message appears and I2 alone is replaced by 20.
  QTest::newRow("a current read as no number is replaced")
      << 0 << 0 << 0 << "0" << "100"
      << QList<float>{1000, 5000, 4, std::numeric_limits<float>::quiet_NaN()} << 0.0f << 100.0f << 1000.0
      << 40.0 << QStringList{kBadI2};
  // s = 4000 / 21, about 190.48 steps per mA. The value at 4 mA is 1000 + 3 * 190.48 = 1571.4 and
  // the gain is 16 * 190.48 / 100 = 30.48. An edge value that was replaced would give 1000 and 40
  // or other numbers, plus a message.
  QTest::newRow("currents at the edges of their windows are used")
      << 0 << 0 << 0 << "0" << "100" << QList<float>{1000, 5000, 1, 22} << 0.0f << 100.0f
      << 1000 + 4000 * 3 / 21.0 << 4000 / 100.0 * 16 / 21.0 << QStringList();
  // s = 4000 / 20 = 200, so 4 mA lies 2 mA above the first point at 800 + 2 * 200 = 1200, and the
  // gain over the span of 200 is 16 * 200 / 200 = 16.
  QTest::newRow("calibration points off 4 and 20 mA are interpolated")
      << 0 << 0 << 0 << "-50" << "150" << QList<float>{800, 4800, 2, 22} << -50.0f << 150.0f << 1200.0
      << 4000 / 200.0 * 16 / 20.0 << QStringList();
  // The span is 0 - 100 = -100, hence 4000 / -100 = -40. The sign carries the direction, and the
  // ends stay in the order typed.
  QTest::newRow("linear input, descending output range: gain negative")
      << 0 << 0 << 0 << "100" << "0" << example << 100.0f << 0.0f << 1000.0 << -40.0 << QStringList();
  // The descending flag alone does not exchange the ends; compare the last row, where the same
  // flag meets an unlinearised input.
  QTest::newRow("linear input after a write-all of a descending range: ends as entered")
      << 16 << 16 << 1 << "100" << "0" << example << 100.0f << 0.0f << 1000.0 << -40.0 << QStringList();
  QTest::newRow("point-file line: ends as entered")
      << 14 << 16 << 0 << "10" << "60" << example << 10.0f << 60.0f << 1000.0 << 80.0 << QStringList();
  // The range typed as 0 to 100 becomes 100 to 138.5 ohm, so the gain is 4000 / 38.5, about 103.9,
  // rather than 40.
  QTest::newRow("unlinearised Pt100: ends as resistances")
      << 9 << 16 << 0 << "0" << "100" << example << kPt100At0 << kPt100At100 << 1000.0
      << 4000.0 / 38.5 << QStringList();
  // The typed ends 100 and 0 give 138.5 and 100 ohm, which are then exchanged to 100 and 138.5.
  // The gain therefore stays positive, unlike in the linear descending rows.
  QTest::newRow("unlinearised Pt100, descending range: ends exchanged, gain positive")
      << 9 << 16 << 1 << "100" << "0" << example << kPt100At0 << kPt100At100 << 1000.0
      << 4000.0 / 38.5 << QStringList();
}

void TestOutput::outputConstants() {
  QFETCH(int, inputCurve);
  QFETCH(int, outputCurve);
  QFETCH(int, descending);
  QFETCH(QString, edit1);
  QFETCH(QString, edit2);
  QFETCH(QList<float>, calibration);
  QFETCH(float, rawStart);
  QFETCH(float, rawEnd);
  QFETCH(double, valueAt4mA);
  QFETCH(double, gain);
  QFETCH(QStringList, messages);
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", edit1, edit2);
  // Each row brings its own calibration, which replaces the one init() stored.
  SetCalibration(calibration[0], calibration[1], calibration[2], calibration[3]);
  // The codes are set after Configure(), so that the row's values stand over anything that
  // choosing the kind leaves in them.
  InputCurveCode = static_cast<std::uint8_t>(inputCurve);
  OutputCurveCode = static_cast<std::uint8_t>(outputCurve);
  DescendingRangeFlag = static_cast<std::uint8_t>(descending);

  WriteOutput();
  QCOMPARE(boxes.Texts(), messages);
  QVERIFY2(Near(OutputRangeRawStart, rawStart), qPrintable(QString::number(OutputRangeRawStart)));
  QVERIFY2(Near(OutputRangeRawEnd, rawEnd), qPrintable(QString::number(OutputRangeRawEnd)));
  // What the transmitter holds: the constants and the output range as typed.
  QVERIFY2(Near(EepromSingle(*fake_, 52), valueAt4mA), qPrintable(QString::number(EepromSingle(*fake_, 52))));
  QVERIFY2(Near(EepromSingle(*fake_, 56), gain), qPrintable(QString::number(EepromSingle(*fake_, 56))));
  // Bytes 60 and 64 hold the typed ends, even where the constants were computed from resistances
  // or exchanged ends. The comparison is exact because the text is converted to a single on both
  // sides.
  QCOMPARE(EepromSingle(*fake_, 60), edit1.toFloat());
  QCOMPARE(EepromSingle(*fake_, 64), edit2.toFloat());
  QCOMPARE(Form1->Prenos->Position(), 100);
}

void TestOutput::noSpanSendsNothing_data() {
  QTest::addColumn<int>("inputCurve");
  QTest::addColumn<int>("outputCurve");
  QTest::addColumn<QString>("edit1");
  QTest::addColumn<QString>("edit2");

  QTest::newRow("linear input, the same value in both fields") << 0 << 0 << "50" << "50";
  QTest::newRow("unlinearised Pt100, the same value in both fields") << 9 << 16 << "20" << "20";
  // Neighbouring singles near 1 are about 0.0000001 apart, so both texts become exactly 1 and the
  // span is 0, although the texts differ.
  QTest::newRow("ends that differ below a single's precision") << 0 << 0 << "1.00000001" << "1.00000002";
  // The largest single is about 3.4e38, so 1e39 has no finite value to be sent as a range end.
  QTest::newRow("an end beyond the singles") << 0 << 0 << "0" << "1e39";
}

void TestOutput::noSpanSendsNothing() {
  QFETCH(int, inputCurve);
  QFETCH(int, outputCurve);
  QFETCH(QString, edit1);
  QFETCH(QString, edit2);
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", edit1, edit2);
  InputCurveCode = static_cast<std::uint8_t>(inputCurve);
  OutputCurveCode = static_cast<std::uint8_t>(outputCurve);

  WriteOutput();
  QCOMPARE(boxes.Texts().size(), 1);
  QVERIFY(boxes.Texts().first().contains(QStringLiteral("nebylo nic zapsáno")));
  // The span is judged before the calibration is read: not even the four reads go out. Compare
  // constantsBeyondTheSinglesWriteNothing, where the calibration has to be read first.
  QCOMPARE(fake_->RequestCount(), 0);
  QCOMPARE(fake_->EepromBytes(kOutputConstants, 16), kUntouched);
  QCOMPARE(fake_->EepromBytes(kRangeBlock, 16), kUntouched);
  QCOMPARE(Form1->Prenos->Position(), 0);
  // The button must be usable again after a refused write, so that the user can correct the fields
  // and retry.
  QVERIFY(Form1->Button2->Enabled());
}

void TestOutput::failedCalibrationReadStopsBeforeAnyWrite_data() {
  QTest::addColumn<int>("failingRead");
  QTest::newRow("read of 36") << 0;
  QTest::newRow("read of 40") << 1;
  QTest::newRow("read of 44") << 2;
  QTest::newRow("read of 48") << 3;
}

void TestOutput::failedCalibrationReadStopsBeforeAnyWrite() {
  QFETCH(int, failingRead);
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  // The faults queue up: fault 0 lets the given number of requests pass and the next entry spoils
  // the one after them. With failingRead = 2, the reads of 36 and 40 succeed and the read of 44
  // gets a wrong checksum.
  fake_->InjectFault(0, failingRead);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  WriteOutput();
  // One entry more than the good reads: the failing read itself is heard, but it is neither
  // repeated nor followed by the next one.
  QCOMPARE(HeardRequests(*fake_), kOutputWrite.mid(0, failingRead + 1));
  QCOMPARE(fake_->EepromBytes(kOutputConstants, 16), kUntouched);
  QCOMPARE(fake_->EepromBytes(kRangeBlock, 16), kUntouched);
  QCOMPARE(Form1->Prenos->Position(), 0);
  QCOMPARE(CommError, std::uint8_t{1});
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
}

void TestOutput::failedConstantsWriteLeavesTheRangeBlock() {
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  // Four good requests are the calibration reads, so the fifth, the write of the constants to 52,
  // is the one that fails.
  fake_->InjectFault(0, 4);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  WriteOutput();
  QCOMPARE(HeardRequests(*fake_), kOutputWrite.mid(0, 5));
  QCOMPARE(fake_->EepromBytes(kRangeBlock, 16), kUntouched);
  QCOMPARE(Form1->Prenos->Position(), 0);
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
}

void TestOutput::failedRangeBlockWriteDoesNotEndAt100() {
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  // Five requests pass and the sixth, the last of the sequence, fails. The list heard is then the
  // same as for a success, so the bar, CommError and the box are what tell the two apart.
  fake_->InjectFault(0, 5);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  WriteOutput();
  QCOMPARE(HeardRequests(*fake_), kOutputWrite);
  QCOMPARE(Form1->Prenos->Position(), 0);
  QCOMPARE(CommError, std::uint8_t{1});
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
  QVERIFY(Form1->Button2->Enabled());
}

void TestOutput::constantsBeyondTheSinglesWriteNothing() {
  DialogRecorder boxes;
  // A calibration read as nonsense: the gain over a narrow range is no single.
  Configure(kPt100, "0", "100", "0", "0.001");
  // The distance between the two D/A values is 6e38, itself above the largest single of about
  // 3.4e38, and dividing by a span of 0.001 makes it larger still.
  SetCalibration(-3e38f, 3e38f, 4, 20);

  WriteOutput();
  // The range 0 to 0.001 is a valid span, so the four reads do take place. The check of the
  // computed constants then stands between them and the first write.
  QCOMPARE(HeardRequests(*fake_), kOutputWrite.mid(0, 4));
  QCOMPARE(boxes.Texts().size(), 1);
  QVERIFY(boxes.Texts().first().contains(QStringLiteral("nebylo nic zapsáno")));
  QCOMPARE(fake_->EepromBytes(kOutputConstants, 16), kUntouched);
  QCOMPARE(fake_->EepromBytes(kRangeBlock, 16), kUntouched);
  QCOMPARE(Form1->Prenos->Position(), 0);
}

// focusMoves tells whether the click puts the focus into the empty field. For Vstup and Chybproud
// a message is expected and the focus stays where it was.
void TestOutput::emptyFieldStopsTheWrite_data() {
  QTest::addColumn<QString>("emptied");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("focusMoves");

  QTest::newRow("Vstup, no focus change") << "Vstup" << "Není přečtena konfigurace vstupu." << false;
  QTest::newRow("Edit1") << "Edit1" << "Není vyplněno okno dolní meze výstupu." << true;
  QTest::newRow("Edit2") << "Edit2" << "Není vyplněno okno horní meze výstupu." << true;
  // Chybproud sits on the first tab, where no focus goes from this one.
  QTest::newRow("Chybproud") << "Chybproud" << "Není zadána volba chybového proudu" << false;
}

void TestOutput::emptyFieldStopsTheWrite() {
  QFETCH(QString, emptied);
  QFETCH(QString, message);
  QFETCH(bool, focusMoves);
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  QWidget* field = nullptr;
  // The comma operator lets one if both empty the field and remember it for the focus check at the
  // end.
  if (emptied == "Vstup") Form1->Vstup->SetText(QString()), field = Form1->Vstup;
  if (emptied == "Edit1") Form1->Edit1->SetText(QString()), field = Form1->Edit1;
  if (emptied == "Edit2") Form1->Edit2->SetText(QString()), field = Form1->Edit2;
  if (emptied == "Chybproud") Form1->Chybproud->SetText(QString()), field = Form1->Chybproud;
  // The focus starts on a control that no row expects as its target, and the bar starts at 30, so
  // that a move of the focus and a return to 0 both show.
  Form1->Button3->setFocus();
  Form1->Prenos->SetPosition(30);

  // The click's own write, for its verdict.
  const OutputWriteEnd end = Form1->WriteOutputRange(Form1->Button2);
  QCOMPARE(boxes.Texts(), QStringList{message});
  QCOMPARE(end, OutputWriteEnd::FieldMissing);
  QCOMPARE(fake_->RequestCount(), 0);
  QCOMPARE(Form1->Prenos->Position(), 0);
  // focusWidget() names the form's child that last got the focus, whether or not the window is the
  // active one, so the check does not depend on the desktop the tests run on.
  QCOMPARE(Form1->focusWidget(), focusMoves ? field : static_cast<QWidget*>(Form1->Button3));
}

void TestOutput::rangeEndThatIsNoNumberWritesThePreviousEnd() {
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "80");
  // Leaving the field stores 80 as the range end. This is the previous value that the write falls
  // back on once the text no longer parses.
  Form1->Edit2Exit(Form1->Edit2);
  // The second character is the letter O, not a zero, so the text is no number.
  Form1->Edit2->SetText("8O");

  WriteOutput();
  QCOMPARE(boxes.Texts(), QStringList{kBadEnd});
  QCOMPARE(EepromSingle(*fake_, 64), 80.0f);
  QCOMPARE(EepromSingle(*fake_, 56), 50.0f);  // 4000 D/A steps over 0..80
  QCOMPARE(Form1->Prenos->Position(), 100);
}

void TestOutput::unknownInputCharacteristicWritesNothing() {
  // A code read back from a transmitter that the program has no curve for.
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  // The code is set after Configure(), which has chosen a valid kind. The refusal comes while the
  // range is converted, before any request.
  InputCurveCode = 13;
  OutputCurveCode = 16;

  WriteOutput();
  QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Dany prubeh neni v programu jeste zadan")});
  QCOMPARE(fake_->RequestCount(), 0);
  QCOMPARE(Form1->Prenos->Position(), 0);
}

// ---------------------------------------------------------- range fields and their read

void TestOutput::outputRangeFieldIsParsed_data() {
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<float>("value");
  QTest::addColumn<QStringList>("messages");

  QTest::newRow("decimal point") << QChar('.') << "12.5" << "12.5" << 12.5f << QStringList();
  QTest::newRow("comma under a point locale") << QChar('.') << "12,5" << "12.5" << 12.5f << QStringList();
  QTest::newRow("point under a comma locale") << QChar(',') << "-3.25" << "-3,25" << -3.25f << QStringList();
  QTest::newRow("no range check") << QChar('.') << "1e6" << "1e6" << 1e6f << QStringList();
  QTest::newRow("stored as a single") << QChar('.') << "0.1" << "0.1" << 0.1f << QStringList();
  // The word in the list merely marks that a message is expected. The text itself depends on the
  // field and comes from Side::message.
  QTest::newRow("no number keeps the value") << QChar('.') << "abc" << "abc" << 7.0f << QStringList{"message"};
  // An empty field is no error on leaving it; the write is what insists on it, see
  // emptyFieldStopsTheWrite.
  QTest::newRow("empty keeps the value") << QChar('.') << "" << "" << 7.0f << QStringList();
}

void TestOutput::outputRangeFieldIsParsed() {
  QFETCH(QChar, separator);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(float, value);
  QFETCH(QStringList, messages);
  SetDecimalSeparator(separator);

  // Binds a field to its global value, its exit handler and its message, so that each row is run
  // on both ends. The value is a reference: setting it changes the program's state itself.
  struct Side {
    TEdit* field;
    float& value;
    void (TForm1::*exit)(TObject*);
    QString message;
  };
  for (const Side& side : {Side{Form1->Edit1, OutputRangeStart, &TForm1::Edit1Exit, kBadStart},
                           Side{Form1->Edit2, OutputRangeEnd, &TForm1::Edit2Exit, kBadEnd}}) {
    DialogRecorder boxes;
    // 7 occurs as an expected value just in the rows that keep the old value, so a row that should
    // store something cannot pass by accident.
    side.value = 7.0f;
    Form1->Button3->setFocus();
    side.field->SetText(typed);
    (Form1->*side.exit)(side.field);
    QCOMPARE(side.field->Text(), shown);
    QCOMPARE(side.value, value);
    QCOMPARE(boxes.Texts(), messages.isEmpty() ? QStringList() : QStringList{side.message});
    // After a bad entry the focus returns to the field; otherwise it stays on the button.
    QCOMPARE(Form1->focusWidget(), messages.isEmpty() ? static_cast<QWidget*>(Form1->Button3) : side.field);
  }
}

void TestOutput::storedRangeIsShown_data() {
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<float>("start");
  QTest::addColumn<float>("end");
  QTest::addColumn<QString>("startText");
  QTest::addColumn<QString>("endText");

  QTest::newRow("whole numbers") << QChar('.') << 4.0f << 20.0f << "4" << "20";
  QTest::newRow("the single's tail is not shown") << QChar('.') << 0.1f << -200.5f << "0.1" << "-200.5";
  QTest::newRow("decimal comma") << QChar(',') << 12.5f << -0.75f << "12,5" << "-0,75";
  QTest::newRow("scientific below 0.00001") << QChar('.') << 0.0f << 0.000001f << "0" << "1E-6";
  // Singles are 128 apart at this size. 1234568000 lies halfway between 1234567936 and 1234568064,
  // and the tie goes to the even mantissa, which is 1234567936, so seven digits are enough to get
  // the stored single back.
  QTest::newRow("large values: the fewest digits that give the single back")
      << QChar('.') << 1234567936.0f << 1e11f << "1234568000" << "100000000000";
}

void TestOutput::storedRangeIsShown() {
  QFETCH(QChar, separator);
  QFETCH(float, start);
  QFETCH(float, end);
  QFETCH(QString, startText);
  QFETCH(QString, endText);
  SetDecimalSeparator(separator);
  DialogRecorder boxes;
  fake_->SetEepromBytes(60, DeviceFloats({start, end}));
  // Start values that differ from every stored pair, so that the last two comparisons prove the
  // read fills the fields and leaves the globals alone.
  OutputRangeStart = 1;
  OutputRangeEnd = 2;

  Form1->Button3->click();
  QCOMPARE(Form1->Edit1->Text(), startText);
  QCOMPARE(Form1->Edit2->Text(), endText);
  QCOMPARE(HeardRequests(*fake_), (QList<HeardRequest>{{kReadEeprom, 60, 4}, {kReadEeprom, 64, 4}}));
  QCOMPARE(boxes.Texts(), QStringList());
  // The values reach the output range only when the fields are next parsed.
  QCOMPARE(OutputRangeStart, 1.0f);
  QCOMPARE(OutputRangeEnd, 2.0f);
}

// Both fields are emptied before the first read, so whatever was not read is shown as empty, not
// as an old value that could pass for the transmitter's.
void TestOutput::rangeReadStopsAtAFailure_data() {
  QTest::addColumn<int>("failingRead");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("startText");
  QTest::addColumn<int>("requests");
  QTest::addColumn<QStringList>("messages");

  const QByteArray good = DeviceFloats({4, 20});
  QTest::newRow("failed first read leaves both empty") << 0 << good << "" << 1 << QStringList{kCommError};
  QTest::newRow("failed second read keeps the start") << 1 << good << "4" << 2 << QStringList{kCommError};
}

void TestOutput::rangeReadStopsAtAFailure() {
  QFETCH(int, failingRead);
  QFETCH(QByteArray, stored);
  QFETCH(QString, startText);
  QFETCH(int, requests);
  QFETCH(QStringList, messages);
  DialogRecorder boxes;
  fake_->SetEepromBytes(60, stored);
  fake_->InjectFault(0, failingRead);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
  // Texts that no read could produce: if one survives the click, the field was not emptied.
  Form1->Edit1->SetText("old start");
  Form1->Edit2->SetText("old end");

  Form1->Button3->click();
  QCOMPARE(Form1->Edit1->Text(), startText);
  QCOMPARE(Form1->Edit2->Text(), QString());
  QCOMPARE(fake_->RequestCount(), requests);
  QCOMPARE(boxes.Texts(), messages);
}

// ---------------------------------------------------------- the correction

void TestOutput::correctionIsWrittenAsASingle_data() {
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QStringList>("messages");

  QTest::newRow("a quarter") << QChar('.') << "0.25" << QByteArray::fromHex("7f000000") << QStringList();
  QTest::newRow("comma under a comma locale") << QChar(',') << "-1,5" << QByteArray::fromHex("81c00000")
                                              << QStringList();
  QTest::newRow("rounded to a single") << QChar('.') << "0.1" << Df(0.1f) << QStringList();
  // The previous value is the 2 that the test puts into PvCorrection. The write goes on after the
  // message, unlike with an empty field, which stops it.
  QTest::newRow("no number clears the field and writes the previous value")
      << QChar('.') << "x" << QByteArray::fromHex("82000000")
      << QStringList{QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu.")};
}

void TestOutput::correctionIsWrittenAsASingle() {
  QFETCH(QChar, separator);
  QFETCH(QString, typed);
  QFETCH(QByteArray, stored);
  QFETCH(QStringList, messages);
  SetDecimalSeparator(separator);
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  PvCorrection = 2;
  // Four known bytes that none of the rows expects, so that a write which does not happen is
  // noticed.
  fake_->SetEepromBytes(kCorrection, "ZZZZ");
  Form1->korekcePV->SetText(typed);

  Form1->Button8->click();
  QCOMPARE(fake_->EepromBytes(kCorrection, 4).toHex(' '), stored.toHex(' '));
  QCOMPARE(HeardRequests(*fake_), (QList<HeardRequest>{{kWriteEeprom, 120, 4}}));
  QCOMPARE(boxes.Texts(), messages);
  QCOMPARE(Form1->Prenos->Position(), 0);
}

void TestOutput::emptyCorrectionIsNotWritten() {
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  // The focus is expected to land in korekcePV, so the tab with that field has to be in front.
  Form1->PageControl1->SetActivePageIndex(0);
  Form1->korekcePV->SetText(QString());
  Form1->Button3->setFocus();

  Form1->Button8->click();
  QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Je nutno vyplnit hodnotu korekce PV.")});
  QCOMPARE(fake_->RequestCount(), 0);
  QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->korekcePV));
}

void TestOutput::failedCorrectionWriteIsReported() {
  DialogRecorder boxes;
  Configure(kPt100, "0", "100", "0", "100");
  Form1->korekcePV->SetText(QStringLiteral("0.5"));
  // An odd starting position: both a reset to 0 and a run to 100 would show.
  Form1->Prenos->SetPosition(33);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  Form1->Button8->click();
  QCOMPARE(HeardRequests(*fake_), (QList<HeardRequest>{{kWriteEeprom, kCorrection, 4}}));
  QCOMPARE(CommError, std::uint8_t{1});
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
  QCOMPARE(Form1->Prenos->Position(), 33);  // the correction never moves the bar
  QVERIFY(Form1->Button8->Enabled());
}

// Unlike the output range, where 4 is shown as "4", the correction keeps at least one decimal, so
// 12 becomes "12.0" and zero under a comma "0,0".
void TestOutput::correctionIsShownInTheLocalesForm_data() {
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<float>("stored");
  QTest::addColumn<QString>("shown");

  QTest::newRow("0.5 under a decimal point") << QChar('.') << 0.5f << "0.5";
  QTest::newRow("0.5 under a decimal comma") << QChar(',') << 0.5f << "0,5";
  QTest::newRow("a second decimal where the single has one") << QChar('.') << -1.25f << "-1.25";
  // The single nearest to 0.35 is about 0.34999999404; the short form is shown because it already
  // converts back to the same single.
  QTest::newRow("no more decimals than give the single back") << QChar(',') << 0.35f << "0,35";
  QTest::newRow("zero") << QChar(',') << 0.0f << "0,0";
  QTest::newRow("whole number") << QChar('.') << 12.0f << "12.0";
}

void TestOutput::correctionIsShownInTheLocalesForm() {
  QFETCH(QChar, separator);
  QFETCH(float, stored);
  QFETCH(QString, shown);
  SetDecimalSeparator(separator);
  DialogRecorder boxes;
  fake_->SetEepromBytes(kCorrection, Df(stored));
  Form1->korekcePV->SetText("old");

  Form1->Button1->click();
  QCOMPARE(Form1->korekcePV->Text(), shown);
  // PvCorrection is a long double but takes the exact value of the single, not that of the text
  // shown, hence the cast instead of a literal.
  QCOMPARE(PvCorrection, static_cast<long double>(stored));
  QCOMPARE(HeardRequests(*fake_), (QList<HeardRequest>{{kReadEeprom, 120, 4}}));
  QCOMPARE(boxes.Texts(), QStringList());
}

// The value that stays is PvCorrection. The field is emptied, so the user does not take the old
// text for something just read.
void TestOutput::failedCorrectionReadLeavesTheValue() {
  DialogRecorder boxes;
  PvCorrection = 3;
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
  Form1->korekcePV->SetText("3.0");

  Form1->Button1->click();
  QCOMPARE(Form1->korekcePV->Text(), QString());
  QCOMPARE(PvCorrection, 3.0L);
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
}

// These transfers succeed, so the value itself has to be judged. A plausible-looking number is
// refused too once it passes the input's limit, as with 4000.5 against 4000.
void TestOutput::correctionThatCanBeNoneIsNamedAndNotTaken_data() {
  QTest::addColumn<QByteArray>("cells");
  QTest::addColumn<QString>("named");

  QTest::newRow("erased cells") << QByteArray(4, '\xFF') << "korekce PV: -1.7014117E38";
  QTest::newRow("1e30") << Df(1e30f) << "korekce PV: 1E30";
  QTest::newRow("just beyond the input's 4000 ohm") << Df(4000.5f) << "korekce PV: 4000.5";
}

void TestOutput::correctionThatCanBeNoneIsNamedAndNotTaken() {
  QFETCH(QByteArray, cells);
  QFETCH(QString, named);
  SetDecimalSeparator(QChar('.'));
  DialogRecorder boxes;
  PvCorrection = 3;
  fake_->SetEepromBytes(kCorrection, cells);
  Form1->korekcePV->SetText("3.0");

  Form1->Button1->click();
  QCOMPARE(Form1->korekcePV->Text(), QString());
  QCOMPARE(PvCorrection, 3.0L);
  // The box names the value and shows what was read; kCommError is absent because the
  // communication was in order.
  QCOMPARE(boxes.Texts(),
           QStringList{QStringLiteral("Tyto hodnoty přečtené z převodníku nejsou platné a nebyly převzaty:\n") + named});
}

void TestOutput::everyContactLabelReadsTheCorrection_data() {
  QTest::addColumn<int>("index");
  // Reads the labels from the window at hand when the table is filled, so a label added to
  // InfoLabels gets its row without a change here. The row carries an index, not a pointer,
  // because init() makes a new window before the test runs.
  for (int i = 0; i < static_cast<int>(Form1->InfoLabels.size()); ++i)
    QTest::addRow("%s", qPrintable(Form1->InfoLabels[static_cast<std::size_t>(i)]->Caption())) << i;
}

void TestOutput::everyContactLabelReadsTheCorrection() {
  QFETCH(int, index);
  DialogRecorder boxes;
  fake_->SetEepromBytes(kCorrection, Df(-0.5f));
  // A kind without correction: its buttons are hidden and disabled and stay so.
  SetKind(QStringLiteral("termočlánek K"));
  QVERIFY(!Form1->Button1->Enabled());
  // Brings the tab to the front on which the labels are clicked.
  Form1->PageControl1->SetActivePageIndex(4);

  TLabel* label = Form1->InfoLabels[static_cast<std::size_t>(index)];
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(HeardRequests(*fake_), (QList<HeardRequest>{{kReadEeprom, 120, 4}}));
  QCOMPARE(Form1->korekcePV->Text(), QString("-0.5"));
  QCOMPARE(PvCorrection, -0.5L);
  // The read through a label works although Button1 is disabled, and it must not enable the button
  // as a side effect.
  QVERIFY(!Form1->Button1->Enabled());
  QCOMPARE(boxes.Texts(), QStringList());
}

// ---------------------------------------------------------- end to end

void TestOutput::outputAndCorrectionOverThePseudoTerminal() {
  // The fast transmitter is released first, so that the two emulations do not exist side by side.
  fake_.reset();
  auto pty = std::make_unique<FakeTransmitter>();
  // Called through the FakeTransmitter pointer before ownership moves on; after the move pty is
  // empty and the object is reached through fake_.
  pty->AttachToPorts(1, 1);
  fake_ = std::move(pty);
  Form1->RadioGroup1->SetItemIndex(0);
  // The new transmitter has an EEPROM of its own, so the filling and the calibration from init()
  // have to be stored again.
  fake_->SetEepromBytes(kOutputConstants, kUntouched);
  fake_->SetEepromBytes(kRangeBlock, kUntouched);
  SetCalibration(1000, 5000, 4, 20);
  // Every reply is held back for 100 ms, which gives the timer below, set to 60 ms, a moment when
  // the first read is still waiting.
  fake_->SetReplyDelayMs(100);
  DialogRecorder boxes;
  Configure(kPt100, "-50", "150", "-50", "150");

  // The button is disabled while its transfers wait for their replies.
  bool checked = false;
  bool enabledWhileWaiting = true;
  // The lambda holds references to local variables, which is sound because the click outlasts the
  // 60 ms. That it fires before WriteOutput() returns shows that the serial layer keeps handling
  // events while it waits.
  QTimer::singleShot(60, Form1, [&] {
    checked = true;
    enabledWhileWaiting = Form1->Button2->Enabled();
  });
  WriteOutput();
  QVERIFY(checked);
  QVERIFY(!enabledWhileWaiting);
  QVERIFY(Form1->Button2->Enabled());
  // The gain is 4000 / 200 = 20. In the range block the last value is the span 150 - (-50) = 200.
  QCOMPARE(fake_->EepromBytes(kOutputConstants, 16), DeviceFloats({1000, 20, -50, 150}));
  QCOMPARE(fake_->EepromBytes(kRangeBlock, 16), DeviceFloats({-50, 150, -50, 200}));
  QCOMPARE(Form1->Prenos->Position(), 100);

  Form1->Button3->click();
  QCOMPARE(Form1->Edit1->Text(), QString("-50"));
  QCOMPARE(Form1->Edit2->Text(), QString("150"));

  Form1->korekcePV->SetText("0.5");
  Form1->Button8->click();
  Form1->korekcePV->SetText(QString());
  // Field and value are both cleared between write and read, so the 0.5 found afterwards must have
  // come back from the transmitter.
  PvCorrection = 0;
  Form1->Button1->click();
  QCOMPARE(Form1->korekcePV->Text(), QString("0.5"));
  QCOMPARE(PvCorrection, 0.5L);

  // Six requests for the output's write, two for reading the range back, one for writing the
  // correction and one for reading it. A repeated transfer would raise the sum.
  QCOMPARE(HeardRequests(*fake_).size(), 6 + 2 + 1 + 1);
  QCOMPARE(boxes.Texts(), QStringList());
}

// The include below has to stay: the Q_OBJECT class is declared in a .cpp, so its meta-object code
// is built as part of this same source.
QTEST_MAIN(TestOutput)
#include "test_output.moc"
