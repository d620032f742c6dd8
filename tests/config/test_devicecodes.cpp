// The device codes of a configuration, derived without a window or a
// transmitter: characteristic codes, raw maximum and range code, sensor unit,
// limit values and raw-input limits, and the refusals of what cannot be
// derived soundly. Point files are read through the real chooser.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "config/devicecodes.h"
#include "config/state.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

namespace {

// The derivation recognises a kind by its text, so these must match it letter for letter, accents
// included. A text it does not know ends as RangeExceeded, as the last rows of the derivation
// table show.
const QString kPt100 = QStringLiteral("odporový teploměr Pt100");
const QString kPt1000 = QStringLiteral("odporový teploměr Pt1000");
const QString kNi100 = QStringLiteral("odporový teploměr Ni100");
const QString kNi1000 = QStringLiteral("odporový teploměr Ni1000");
const QString kReostat = QStringLiteral("reostat");
const QString kPotenciometr = QStringLiteral("potenciometr");
const QString kRozdil = QStringLiteral("rozdíl dvou rezistorů");
const QString kNapeti = QStringLiteral("napětí");
const QString kProud = QStringLiteral("proud");
const QString kUi10V = QStringLiteral("0...10 V-vstup U/I");
const QString kUi20mA = QStringLiteral("0...20 mA-vstup U/I");
const QString kUi4to20mA = QStringLiteral("4...20 mA-vstup U/I");
QString Tc(char type) { return QStringLiteral("termočlánek ") + QChar(type); }

// Linearisations are recognised by text too; a near miss such as "lineárně" is refused as
// LinearisationNotForKind.
const QString kLin = QStringLiteral("linearizováno");
const QString kNelin = QStringLiteral("nelinearizováno");
const QString kFile = QStringLiteral("ze souboru");
const QString kRoot = QStringLiteral("druhá odmocnina");

const QString k4 = QStringLiteral("čtyřvodičově");
const QString k3 = QStringLiteral("třívodičově");
const QString k2 = QStringLiteral("dvouvodičově");
const QString kInt = QStringLiteral("interní studený konec");
const QString kNear = QStringLiteral("blízký studený konec");
const QString kExt = QStringLiteral("externí studený konec");

constexpr int kPvUnit = 57;  // the unit the user chose, "%"
// Marks a column the test should skip. No expected code is negative, so -1 cannot be mistaken for
// one.
constexpr int kNotCompared = -1;

// The point file read before a case: none read in this run, x = 2 y, or
// x = 200 - 2 y.
enum PointFileCase { NoPointFile, RisingFile, FallingFile };

// The inputs of one case. The rows fill it by position, so reordering the fields would silently
// shift their numbers: in {kProud, kNelin, {}, {}, 4, 20, 1, 5} the 1 is the divider and the 5 the
// sense resistor. The four texts go to the derivation as arguments, while Apply puts the numbers
// into globals.
struct Setup {
  QString kind;
  QString linearisation;
  QString wiring;
  QString coldJunction;
  long double start = 0;
  long double end = 0;
  // Defaults to 1, not 0, because a divider of 0 is refused for voltage; rows that do not care can
  // leave it out.
  long double divider = 1;
  long double senseResistor = 0;
  long double maxValue = 0;
  int pointFile = NoPointFile;
};

}  // namespace

// Lets QtTest store the type in a data column. It stands outside the unnamed namespace because the
// macro must be used at global scope.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(CodeRefusal)

class TestDeviceCodes : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();

  void derivedCodes_data();
  void derivedCodes();
  void limitValues_data();
  void limitValues();
  void rawInputLimitsOfThePointFile_data();
  void rawInputLimitsOfThePointFile();
  void unlinearisedSetsLinearOutputAndModeZero_data();
  void unlinearisedSetsLinearOutputAndModeZero();
  void otherLinearisationsLeaveTheModeForTheFit();
  void refusalBeforeTheCodesTakesNoneOfThem_data();
  void refusalBeforeTheCodesTakesNoneOfThem();
  void everyRefusalHasAMessage();
  void coldJunctionOfARangeCode_data();
  void coldJunctionOfARangeCode();
  void linearisationOfAStoredMode_data();
  void linearisationOfAStoredMode();
  void modeOfALinearisation();

 private:
  void ReadPointFile(int which);
  void Apply(const Setup& s);

  QTemporaryDir dir_;
  TForm* main_ = nullptr;
  TOpenDialog dialog_;
  // Counts the files written so that each gets a name of its own within the temporary directory.
  int files_ = 0;
};

void TestDeviceCodes::initTestCase() {
  QVERIFY(dir_.isValid());
  SetDecimalSeparator(QLatin1Char('.'));
  main_ = new TForm();
  main_->SetCaption(QStringLiteral("main"));
}

void TestDeviceCodes::cleanupTestCase() { delete main_; }

// Runs before each data row, so codes left by one row cannot make the next one pass.
// InputCurveCode is cleared separately from ResetDeviceCodes.
void TestDeviceCodes::init() {
  ResetDeviceCodes();
  InputCurveCode = 0;
}

// Reads a point file through the chooser; a file of one point is refused and
// leaves no usable file, as at the program's start.
void TestDeviceCodes::ReadPointFile(int which) {
  // Indexed by PointFileCase, so the order must match the enum. Each line holds x and then y: "100
  // 50" lies on x = 2 y, and in the last file "200 0" lies on x = 200 - 2 y.
  static const QByteArray kContents[] = {"5 5\r\n", "0 0\r\n100 50\r\n200 100\r\n", "200 0\r\n100 50\r\n0 100\r\n"};
  const QString path = dir_.filePath(QStringLiteral("points%1.txt").arg(++files_));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(kContents[which]);
  // Closing flushes the text to disk; the chooser opens the same path by itself afterwards.
  file.close();
  DialogRecorder boxes;
  // Queues the path as the answer to the file dialog, so the chooser runs without a user. The
  // recorder has to exist before the chooser is called.
  boxes.FileAnswers.push_back(path);
  ChoosePointFile(dialog_, *main_);
  // For the one-point file this proves that the points of an earlier row are no longer usable.
  QCOMPARE(PointFileReady(), which != NoPointFile);
}

// Sets the global state the derivation reads, so it has to run before DeriveDeviceCodes. The point
// file is read in each case, even when none is wanted, to get rid of the one from the case before.
void TestDeviceCodes::Apply(const Setup& s) {
  ReadPointFile(s.pointFile);
  RangeStart = s.start;
  RangeEnd = s.end;
  DividerRatio = s.divider;
  SenseResistor = s.senseResistor;
  MaxValue = s.maxValue;
  // A value of its own, so a result of 57 shows that the unit came from the user and not from the
  // kind of input.
  PvUnitCode = kPvUnit;
}

// ------------------------------------------------------------ derivation

void TestDeviceCodes::derivedCodes_data() {
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<CodeRefusal>("refusal");
  QTest::addColumn<int>("outputCurve");
  QTest::addColumn<int>("inputCurve");
  QTest::addColumn<int>("rangeCode");
  QTest::addColumn<int>("sensorUnit");
  QTest::addColumn<double>("rawMaximum");  // NaN: not compared
  QTest::addColumn<double>("tolerance");

  // NaN marks a raw maximum that is not compared; an ordinary number such as 0 could be a real
  // expectation.
  const double any = std::nan("");
  const auto ok = CodeRefusal::None;
  // After the setup come the refusal, output curve, input curve, range code, unit, raw maximum and
  // tolerance. The tolerance is absolute, so rows based on a sensor characteristic give a wider
  // one.
  auto row = [](const char* name, const Setup& s, CodeRefusal r, int out, int in, int code, int unit, double raw,
                double tol = 1e-9) { QTest::newRow(name) << s << r << out << in << code << unit << raw << tol; };
  const int nc = kNotCompared;

  // Resistance thermometers: F(Mx) in ohms.
  row("Pt100 linearised 0 to 150 four-wire is range 1", {kPt100, kLin, k4, {}, 0, 150}, ok, 9, 9, 1, 32, 157.3, 0.05);
  // About 157.3 ohms at 150 degrees fits the 200 ohm range, which is code 1 with four wires. Three
  // or two wires add 4, hence 5.
  row("Pt100 linearised 0 to 150 three-wire is range 5", {kPt100, kLin, k3, {}, 0, 150}, ok, 9, 9, 5, 32, 157.3, 0.05);
  // Unlinearised, the output becomes the straight line (16) and the unit ohms (37 instead of 32),
  // while the input keeps the characteristic of the sensor.
  row("Pt1000 unlinearised 0 to 100 four-wire is range 3 in ohms", {kPt1000, kNelin, k4, {}, 0, 100}, ok, 16, 10, 3, 37,
      1385, 0.01);
  row("Pt1000 unlinearised 0 to 100 two-wire is range 7", {kPt1000, kNelin, k2, {}, 0, 100}, ok, 16, 10, 7, 37, 1385,
      0.01);
  row("Ni100 linearised 0 to 100 three-wire is range 5", {kNi100, kLin, k3, {}, 0, 100}, ok, 11, 11, 5, 32, 161.8, 0.1);
  row("Ni1000 linearised 0 to 100 three-wire is range 7", {kNi1000, kLin, k3, {}, 0, 100}, ok, 12, 12, 7, 32, 1618, 1);
  // The raw maximum comes from the larger range end, 150, and not from the field called end, which
  // is 0 here.
  row("Pt100 descending range takes the larger end", {kPt100, kLin, k4, {}, 150, 0}, ok, 9, 9, 1, 32, 157.3, 0.05);
  // 3902.6 ohms still fits the 4000 ohm range. At 1000 degrees, the next row, the resistance is
  // over 4300 ohms and no range is left.
  row("Pt1000 up to 850 degrees is range 4", {kPt1000, kLin, k4, {}, 0, 850}, ok, 10, 10, 4, 32, 3902.6, 0.1);
  row("Pt1000 up to 1000 degrees is overdriven", {kPt1000, kLin, k4, {}, 0, 1000}, CodeRefusal::RangeExceeded, nc, nc,
      nc, nc, any);

  // Rheostat: F is the straight line, so Mx itself.
  row("rheostat exactly 200 ohms four-wire is range 1", {kReostat, kNelin, k4, {}, 0, 200}, ok, 16, 16, 1, 37, 200);
  // The upper bound belongs to its range: exactly 200 ohms stays in the first one, and 200.001 in
  // the next row already moves on to the second.
  row("rheostat exactly 200 ohms two-wire is range 5", {kReostat, kNelin, k2, {}, 0, 200}, ok, 16, 16, 5, 37, 200);
  row("rheostat just above 200 ohms is range 2", {kReostat, kNelin, k4, {}, 0, 200.001}, ok, 16, 16, 2, 37, 200.001);
  row("rheostat 400 ohms three-wire is range 6", {kReostat, kNelin, k3, {}, 0, 400}, ok, 16, 16, 6, 37, 400);
  row("rheostat just above 400 ohms is range 3", {kReostat, kNelin, k4, {}, 0, 400.001}, ok, 16, 16, 3, 37, 400.001);
  row("rheostat 2000 ohms is range 3", {kReostat, kNelin, k4, {}, 0, 2000}, ok, 16, 16, 3, 37, 2000);
  row("rheostat just above 2000 ohms is range 4", {kReostat, kNelin, k4, {}, 0, 2000.001}, ok, 16, 16, 4, 37, 2000.001);
  row("rheostat 4000 ohms two-wire is range 8", {kReostat, kNelin, k2, {}, 0, 4000}, ok, 16, 16, 8, 37, 4000);
  row("rheostat 4000.5 ohms is overdriven", {kReostat, kNelin, k4, {}, 0, 4000.5}, CodeRefusal::RangeExceeded, nc, nc,
      nc, nc, any);
  // "Linearised" changes nothing for a straight-line sensor: both characteristics stay 16 and the
  // unit stays ohms.
  row("rheostat linearised keeps the linear characteristic", {kReostat, kLin, k3, {}, 0, 300}, ok, 16, 16, 6, 37, 300);

  // Potentiometer: Mx unlinearised; three-wire ranges 17 to 20.
  row("potentiometer 200 ohms three-wire is range 17", {kPotenciometr, kNelin, k3, {}, 0, 200}, ok, 16, 16, 17, 37, 200);
  // With three wires a potentiometer has codes of its own, 16 above the four-wire ones: 400 ohms
  // is the second range, 2 + 16 = 18. With four wires it shares the codes of the rheostat, as the
  // 4000 ohm row shows.
  row("potentiometer 400 ohms three-wire is range 18", {kPotenciometr, kNelin, k3, {}, 0, 400}, ok, 16, 16, 18, 37, 400);
  // The start of 10 is not subtracted; the larger end, 2000, picks the range, not the span of
  // 1990.
  row("potentiometer 2000 ohms three-wire is range 19", {kPotenciometr, kNelin, k3, {}, 10, 2000}, ok, 16, 16, 19, 37,
      2000);
  row("potentiometer 4000 ohms three-wire is range 20", {kPotenciometr, kNelin, k3, {}, 0, 4000}, ok, 16, 16, 20, 37,
      4000);
  row("potentiometer 4000 ohms four-wire is range 4", {kPotenciometr, kNelin, k4, {}, 0, 4000}, ok, 16, 16, 4, 37, 4000);
  row("potentiometer above 4000 ohms is overdriven", {kPotenciometr, kNelin, k3, {}, 0, 4000.5},
      CodeRefusal::RangeExceeded, nc, nc, nc, nc, any);
  // A linearised potentiometer takes its line from the point file: y = 100 gives x = 200, which is
  // still the first range. The same setup without a file is refused as NoPointFile further down.
  row("potentiometer linearised uses the point file's line", {kPotenciometr, kLin, k3, {}, 0, 100, 1, 0, 0, RisingFile},
      ok, 16, 14, 17, 37, 200);

  // Thermocouples: the EMF at Mx in volts; one row per type pins its code.
  row("K linearised 0 to 1000 internal cold junction is range 31", {Tc('K'), kLin, {}, kInt, 0, 1000}, ok, 1, 1, 31, 32,
      0.04127, 1e-5);
  // The cold junction shifts the code in steps of four: internal 31, near 35 and external 39 for
  // the same voltage.
  row("K linearised 0 to 1000 near cold junction is range 35", {Tc('K'), kLin, {}, kNear, 0, 1000}, ok, 1, 1, 35, 32,
      0.04127, 1e-5);
  row("K linearised 0 to 1000 external cold junction is range 39", {Tc('K'), kLin, {}, kExt, 0, 1000}, ok, 1, 1, 39, 32,
      0.04127, 1e-5);
  // The output turns linear and the unit volts, but the input characteristic still says which
  // thermocouple it is.
  row("K unlinearised is in volts with the linear output", {Tc('K'), kNelin, {}, kInt, 0, 1000}, ok, 16, 1, 31, 58,
      0.04127, 1e-5);
  // Unlike the voltage input, the square root does not bring in characteristic 15 here; both codes
  // stay those of the thermocouple, and only the unit changes.
  row("K square root keeps the thermocouple", {Tc('K'), kRoot, {}, kInt, 0, 1000}, ok, 1, 1, 31, 58, 0.04127, 1e-5);
  // The code follows the voltage at the top temperature, with the same steps as the voltage input:
  // 0.01382 V is within 0.016 and gives 29, T with 0.0209 V gives 30, N with 0.0475 V gives 31 and
  // J with 0.0696 V gives 32.
  row("B 100 to 1820 is range 29", {Tc('B'), kLin, {}, kInt, 100, 1820}, ok, 7, 7, 29, 32, 0.013820, 2e-5);
  row("T 0 to 400 is range 30", {Tc('T'), kLin, {}, kInt, 0, 400}, ok, 2, 2, 30, 32, 0.020872, 2e-5);
  row("S 0 to 1760 is range 30", {Tc('S'), kLin, {}, kInt, 0, 1760}, ok, 6, 6, 30, 32, 0.018609, 2e-5);
  row("R 0 to 1760 is range 30", {Tc('R'), kLin, {}, kInt, 0, 1760}, ok, 5, 5, 30, 32, 0.021003, 2e-5);
  row("N 0 to 1300 is range 31", {Tc('N'), kLin, {}, kInt, 0, 1300}, ok, 0, 0, 31, 32, 0.047513, 2e-5);
  row("L 0 to 600 external cold junction is range 39", {Tc('L'), kLin, {}, kExt, 0, 600}, ok, 8, 8, 39, 32, 0.0491,
      1e-4);
  row("J 0 to 1200 is range 32", {Tc('J'), kLin, {}, kInt, 0, 1200}, ok, 3, 3, 32, 32, 0.069553, 2e-5);
  row("E 0 to 1000 is range 40 with the external junction", {Tc('E'), kLin, {}, kExt, 0, 1000}, ok, 4, 4, 40, 32,
      0.076373, 2e-5);
  // Without a cold junction there is no group of codes to choose from, so this ends as an exceeded
  // range although the voltage itself would fit.
  row("thermocouple without a cold-junction text finds no range", {Tc('K'), kLin, {}, {}, 0, 1000},
      CodeRefusal::RangeExceeded, nc, nc, nc, nc, any);

  // Voltage: abs(Ex / D).
  row("voltage -1 to 10 with divider 10 is range 53", {kNapeti, kNelin, {}, {}, -1, 10, 10}, ok, 16, 16, 53, 58, 1.0);
  // 10 V over a divider of 100 is 0.1 V, within 0.128 V and so range 28; the divider of 10 one row
  // up leaves 1.0 V and needs 53. The tight tolerance would expose a detour through a single.
  row("voltage -1 to 10 with divider 100 is range 28", {kNapeti, kNelin, {}, {}, -1, 10, 100}, ok, 16, 16, 28, 58, 0.1,
      1e-15);
  // The L suffix keeps the value in long double, the type of the field. A double literal, once
  // widened, can lie a little above or below the bound that this row is meant to hit.
  row("voltage exactly 0.016 V is range 25", {kNapeti, kNelin, {}, {}, 0, 0.016L}, ok, 16, 16, 25, 58, 0.016);
  row("voltage just above 0.016 V is range 26", {kNapeti, kNelin, {}, {}, 0, 0.0161L}, ok, 16, 16, 26, 58, 0.0161);
  row("voltage 0.032 V is range 26", {kNapeti, kNelin, {}, {}, 0, 0.032L}, ok, 16, 16, 26, 58, 0.032);
  row("voltage 0.064 V is range 27", {kNapeti, kNelin, {}, {}, 0, 0.064L}, ok, 16, 16, 27, 58, 0.064);
  row("voltage 0.128 V is range 28", {kNapeti, kNelin, {}, {}, 0, 0.128L}, ok, 16, 16, 28, 58, 0.128);
  // Above 0.128 V the codes jump from 28 to 52, which reaches to 0.5 V, and then 53 reaches to 1.2
  // V. These two exist for the voltage input only.
  row("voltage just above 0.128 V is range 52", {kNapeti, kNelin, {}, {}, 0, 0.129L}, ok, 16, 16, 52, 58, 0.129);
  row("voltage 0.5 V is range 52", {kNapeti, kNelin, {}, {}, 0, 0.5L}, ok, 16, 16, 52, 58, 0.5);
  row("voltage just above 0.5 V is range 53", {kNapeti, kNelin, {}, {}, 0, 0.51L}, ok, 16, 16, 53, 58, 0.51);
  row("voltage 1.2 V is range 53", {kNapeti, kNelin, {}, {}, 0, 1.2L}, ok, 16, 16, 53, 58, 1.2);
  row("voltage above 1.2 V is overdriven", {kNapeti, kNelin, {}, {}, 0, 1.21L}, CodeRefusal::RangeExceeded, nc, nc, nc,
      nc, any);
  // Magnitudes are compared, so -0.5 outweighs 0.1 and the range is picked for 0.5 V.
  row("voltage's negative end of larger magnitude counts", {kNapeti, kNelin, {}, {}, -0.5, 0.1}, ok, 16, 16, 52, 58,
      0.5);
  row("voltage square root is characteristic 15 in the chosen unit", {kNapeti, kRoot, {}, {}, 0, 1}, ok, 16, 15, 53,
      kPvUnit, 1.0);
  row("voltage from a rising point file", {kNapeti, kFile, {}, {}, 0, 0.05, 1, 0, 0, RisingFile}, ok, 16, 14, 28,
      kPvUnit, 0.1, 1e-9);
  row("voltage from a falling point file: the start's value is larger",
      {kNapeti, kFile, {}, {}, 99.98, 99.99, 1, 0, 0, FallingFile}, ok, 16, 14, 27, kPvUnit, 0.04, 1e-6);

  // Current: abs(Ex * Rs / 1000); no ranges 52 and 53.
  row("current 4 to 20 mA with 5 ohms is range 28", {kProud, kNelin, {}, {}, 4, 20, 1, 5}, ok, 16, 16, 28, 39, 0.1,
      1e-15);
  row("current just below 0.128 V is range 28", {kProud, kNelin, {}, {}, 0, 0.127L, 1, 1000}, ok, 16, 16, 28, 39, 0.127,
      1e-15);
  // The same 0.129 V that the voltage input measures in range 52 is refused here.
  row("current above 0.128 V is overdriven", {kProud, kNelin, {}, {}, 0, 0.129L, 1, 1000}, CodeRefusal::RangeExceeded,
      nc, nc, nc, nc, any);
  // 100 mA through 5 ohms gives 100 * 5 / 1000 = 0.5 V, again a value that only the voltage input
  // can take.
  row("current 0.5 V has no voltage range", {kProud, kNelin, {}, {}, 0, 100, 1, 5}, CodeRefusal::RangeExceeded, nc, nc,
      nc, nc, any);
  row("current square root is characteristic 15", {kProud, kRoot, {}, {}, 4, 20, 1, 5}, ok, 16, 15, 28, kPvUnit, 0.1,
      1e-15);
  // The file is applied before the resistor: 20 becomes 40 mA, and 40 * 2 / 1000 = 0.08 V.
  row("current from a rising point file", {kProud, kFile, {}, {}, 4, 20, 1, 2, 0, RisingFile}, ok, 16, 14, 28, kPvUnit,
      0.08, 1e-9);

  // The U/I inputs: one code whatever the range.
  row("4...20 mA is range 51 whatever the range", {kUi4to20mA, kNelin, {}, {}, 0, 99999}, ok, 16, 16, 51, 39, any);
  // The range ends play no part for the U/I inputs, so even a negative start derives the same
  // code.
  row("0...20 mA is range 50", {kUi20mA, kNelin, {}, {}, -5, 5}, ok, 16, 16, 50, 39, any);
  row("0...10 V is range 49", {kUi10V, kNelin, {}, {}, 0, 10}, ok, 16, 16, 49, 58, any);
  row("0...10 V from a point file is in the chosen unit", {kUi10V, kFile, {}, {}, 0, 10, 1, 0, 0, RisingFile}, ok, 16,
      14, 49, kPvUnit, any);

  // Point files: the raw maximum through the line x = 2 y.
  row("rheostat from a point file 0 to 100 is range 1", {kReostat, kFile, k4, {}, 0, 100, 1, 0, 0, RisingFile}, ok, 16,
      14, 1, kPvUnit, 200);
  // Only the input side switches to the point file (14). The output keeps the Pt100 characteristic
  // and the unit stays degrees, unlike the rheostat, which takes the unit the user chose.
  row("Pt100 from a point file keeps degrees", {kPt100, kFile, k3, {}, 0, 100, 1, 0, 0, RisingFile}, ok, 9, 14, 5, 32,
      200);
  // For resistances the raw maximum is the file's value at the larger range end, 200 - 2 * 100 =
  // 0, and the smallest range follows from it. The voltage input above compares the values of both
  // ends instead.
  row("rheostat from a falling point file", {kReostat, kFile, k3, {}, 0, 100, 1, 0, 0, FallingFile}, ok, 16, 14, 5,
      kPvUnit, 0);

  // What is refused before anything is sent.
  row("resistor difference range 41 has no image", {kRozdil, kNelin, {}, {}, 0, 100, 1, 0, 150},
      CodeRefusal::NoHardwareImage, 16, 16, 41, nc, 150);
  // The range follows from MaxValue, not from the range ends: 3000 ohms is the fourth step and
  // gives 44. This refusal comes after the codes were derived, which is why they are compared
  // although nothing may be sent.
  row("resistor difference range 44 has no image", {kRozdil, kNelin, {}, {}, 0, 100, 1, 0, 3000},
      CodeRefusal::NoHardwareImage, 16, 16, 44, nc, 3000);
  row("resistor difference above 4000 is overdriven", {kRozdil, kNelin, {}, {}, 0, 100, 1, 0, 5000},
      CodeRefusal::RangeExceeded, nc, nc, nc, nc, any);
  // From here on most refusals come before any code is set, so there is nothing to compare but the
  // refusal itself.
  row("voltage linearised derives no code", {kNapeti, kLin, {}, {}, 0, 1}, CodeRefusal::LinearisationNotForKind, nc, nc,
      nc, nc, any);
  row("current linearised derives no code", {kProud, kLin, {}, {}, 4, 20, 1, 5}, CodeRefusal::LinearisationNotForKind,
      nc, nc, nc, nc, any);
  row("4...20 mA linearised derives no code", {kUi4to20mA, kLin, {}, {}, 4, 20}, CodeRefusal::LinearisationNotForKind,
      nc, nc, nc, nc, any);
  row("0...10 V square root derives no code", {kUi10V, kRoot, {}, {}, 0, 10}, CodeRefusal::LinearisationNotForKind, nc,
      nc, nc, nc, any);
  row("potentiometer square root derives no code", {kPotenciometr, kRoot, k3, {}, 0, 100},
      CodeRefusal::LinearisationNotForKind, nc, nc, nc, nc, any);
  row("Pt100 square root has no raw maximum", {kPt100, kRoot, k3, {}, 0, 100}, CodeRefusal::LinearisationNotForKind, nc,
      nc, nc, nc, any);
  row("rheostat square root has no raw maximum", {kReostat, kRoot, k3, {}, 0, 100},
      CodeRefusal::LinearisationNotForKind, nc, nc, nc, nc, any);
  row("an unknown linearisation text derives no code", {kPt100, QStringLiteral("lineárně"), k3, {}, 0, 100},
      CodeRefusal::LinearisationNotForKind, nc, nc, nc, nc, any);
  row("potentiometer linearised without a point file", {kPotenciometr, kLin, k3, {}, 0, 100},
      CodeRefusal::NoPointFile, nc, nc, nc, nc, any);
  row("rheostat from a point file that was not read", {kReostat, kFile, k3, {}, 0, 100}, CodeRefusal::NoPointFile, nc,
      nc, nc, nc, any);
  // Checked ahead of the division; the range ends alone would have been acceptable.
  row("voltage with a divider of 0", {kNapeti, kNelin, {}, {}, 0, 1, 0}, CodeRefusal::DividerZero, nc, nc, nc, nc, any);
  row("voltage from a point file with a divider of 0", {kNapeti, kFile, {}, {}, 0, 1, 0, 0, 0, RisingFile},
      CodeRefusal::DividerZero, nc, nc, nc, nc, any);
  // With both ends 0 the raw value is 0 and the smallest range, 25, is still derived; the refusal
  // follows afterwards, so the codes are already set.
  row("current with both range ends 0", {kProud, kNelin, {}, {}, 0, 0, 1, 5}, CodeRefusal::CurrentRangeZero, 16, 16, 25,
      nc, 0);
  row("current square root with both range ends 0", {kProud, kRoot, {}, {}, 0, 0, 1, 5}, CodeRefusal::CurrentRangeZero,
      16, 15, 25, nc, 0);
  row("no input kind is overdriven", {{}, kNelin, {}, {}, 0, 1}, CodeRefusal::RangeExceeded, nc, nc, nc, nc, any);
  row("a kind the window refuses is overdriven", {QStringLiteral("rozdíl dvou napětí"), kNelin, {}, {}, 0, 1},
      CodeRefusal::RangeExceeded, nc, nc, nc, nc, any);
}

void TestDeviceCodes::derivedCodes() {
  QFETCH(Setup, setup);
  QFETCH(CodeRefusal, refusal);
  QFETCH(int, outputCurve);
  QFETCH(int, inputCurve);
  QFETCH(int, rangeCode);
  QFETCH(int, sensorUnit);
  QFETCH(double, rawMaximum);
  QFETCH(double, tolerance);
  Apply(setup);

  // The refusal is compared first. On a mismatch QCOMPARE leaves the test, so wrong codes are not
  // reported on top of a wrong refusal.
  QCOMPARE(DeriveDeviceCodes({setup.kind, setup.linearisation, setup.wiring, setup.coldJunction}), refusal);
  if (outputCurve != kNotCompared) QCOMPARE(int(OutputCurveCode), outputCurve);
  if (inputCurve != kNotCompared) QCOMPARE(int(InputCurveCode), inputCurve);
  if (rangeCode != kNotCompared) QCOMPARE(int(RangeCode), rangeCode);
  if (sensorUnit != kNotCompared) QCOMPARE(int(SensorUnitCode), sensorUnit);
  // Compared by absolute distance, since the relative comparison of QCOMPARE is of no use against
  // 0, which some rows expect.
  if (!std::isnan(rawMaximum))
    QVERIFY2(std::fabs(double(RawRangeMaximum) - rawMaximum) <= tolerance,
             qPrintable(QString::number(double(RawRangeMaximum), 'g', 12)));
}

// ------------------------------------------------------------ limits

void TestDeviceCodes::limitValues_data() {
  QTest::addColumn<Setup>("setup");
  // The elements are: 1 and 2 the sorted ends, 3 a fifth of the span, 4 and 5 the ends as entered,
  // 6 and 7 the sorted ends moved outwards by a twentieth of the span. For 0 to 100 that is 20, -5
  // and 105.
  QTest::addColumn<QList<double>>("limits");  // LimitValues 1..7
  QTest::addColumn<double>("fitBegin");
  QTest::addColumn<double>("fitEnd");
  QTest::addColumn<int>("descending");
  QTest::addColumn<double>("tolerance");

  QTest::newRow("user units of an ascending range")
      << Setup{kPt100, kLin, k3, {}, 0, 100} << QList<double>{0, 100, 20, 0, 100, -5, 105} << 0.0 << 100.0 << 0 << 1e-6;
  QTest::newRow("user units of a descending range keep the entered order in 4 and 5")
      << Setup{kPt100, kLin, k3, {}, 100, 0} << QList<double>{0, 100, 20, 100, 0, -5, 105} << 0.0 << 100.0 << 1
      << 1e-6;
  // The span is 0, so the margins vanish and all the ends coincide. The flag is 1 because only a
  // start below the end counts as ascending.
  QTest::newRow("equal ends count as descending")
      << Setup{kReostat, kNelin, k3, {}, 50, 50} << QList<double>{50, 50, 0, 50, 50, 50, 50} << 50.0 << 50.0 << 1
      << 1e-6;
  // The limits are in ohms, not degrees: 1000 and 1385 differ by 385, a fifth is 77 and a
  // twentieth is 19.25, hence 980.75 and 1404.25.
  QTest::newRow("unlinearised Pt1000 in ohms")
      << Setup{kPt1000, kNelin, k3, {}, 0, 100}
      << QList<double>{1000, 1385, 77, 1000, 1385, 980.75, 1404.25} << 1000.0 << 1385.0 << 0
      << 0.002;
  // Here the fit range runs from 1385 to 1000 as entered, while the descending range in degrees
  // above has its fit range sorted from 0 to 100.
  QTest::newRow("unlinearised Pt1000 descending: the fit range in field order")
      << Setup{kPt1000, kNelin, k3, {}, 100, 0}
      << QList<double>{1000, 1385, 77, 1385, 1000, 980.75, 1404.25} << 1385.0 << 1000.0 << 1
      << 0.002;
  QTest::newRow("unlinearised K in volts")
      << Setup{Tc('K'), kNelin, {}, kInt, 0, 1000}
      << QList<double>{0, 0.0412687, 0.00825374, 0, 0.0412687, -0.00206344, 0.0433321} << 0.0 << 0.0412687 << 0 << 2e-6;
  // The divider of 10 affects the choice of range only; the limits keep the volts entered. The
  // span of 11 gives 2.2 and margins of 0.55.
  QTest::newRow("voltage in volts as entered")
      << Setup{kNapeti, kNelin, {}, {}, -1, 10, 10} << QList<double>{-1, 10, 2.2, -1, 10, -1.55, 10.55} << -1.0 << 10.0
      << 0 << 1e-6;
  // The limits stay at 0 to 100 and do not become the 0 to 200 that the file maps them to.
  QTest::newRow("a point file's range is in the user's units")
      << Setup{kReostat, kFile, k3, {}, 0, 100, 1, 0, 0, RisingFile} << QList<double>{0, 100, 20, 0, 100, -5, 105}
      << 0.0 << 100.0 << 0 << 1e-6;
}

void TestDeviceCodes::limitValues() {
  QFETCH(Setup, setup);
  QFETCH(QList<double>, limits);
  QFETCH(double, fitBegin);
  QFETCH(double, fitEnd);
  QFETCH(int, descending);
  QFETCH(double, tolerance);
  Apply(setup);

  QCOMPARE(DeriveDeviceCodes({setup.kind, setup.linearisation, setup.wiring, setup.coldJunction}), CodeRefusal::None);
  // LimitValues is used from index 1, the expected list from 0.
  for (int i = 1; i <= 7; ++i)
    QVERIFY2(std::fabs(double(LimitValues[i]) - limits[i - 1]) <= tolerance,
             qPrintable(QStringLiteral("[%1] = %2").arg(i).arg(double(LimitValues[i]), 0, 'g', 10)));
  QVERIFY(std::fabs(double(FitRangeBegin) - fitBegin) <= tolerance);
  QVERIFY(std::fabs(double(FitRangeEnd) - fitEnd) <= tolerance);
  QCOMPARE(int(DescendingRangeFlag), descending);
}

void TestDeviceCodes::rawInputLimitsOfThePointFile_data() {
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<double>("upper");
  QTest::addColumn<double>("lower");

  // The file maps 0 and 100 to 0 and 200; a tenth of that span is 20, so the limits are 220 and
  // -20. Pt100 takes a fifth, 40, and gets 240 and -40.
  QTest::newRow("rheostat widens by a tenth") << Setup{kReostat, kFile, k3, {}, 0, 100, 1, 0, 0, RisingFile} << 220.0
                                              << -20.0;
  QTest::newRow("Pt100 widens by a fifth") << Setup{kPt100, kFile, k3, {}, 0, 100, 1, 0, 0, RisingFile} << 240.0
                                           << -40.0;
  QTest::newRow("a descending range widens the sorted range")
      << Setup{kPt100, kFile, k3, {}, 100, 0, 1, 0, 0, RisingFile} << 240.0 << -40.0;
  // The upper limit belongs to the upper range end, not to the larger number. On a falling line
  // that end has the smaller raw value, so the pair comes out reversed and is not sorted.
  QTest::newRow("a falling file gives an upper limit below the lower")
      << Setup{kReostat, kFile, k3, {}, 0, 100, 1, 0, 0, FallingFile} << -20.0 << 220.0;
  QTest::newRow("0...10 V widens by a tenth") << Setup{kUi10V, kFile, {}, {}, 0, 10, 1, 0, 0, RisingFile} << 22.0
                                              << -2.0;
}

void TestDeviceCodes::rawInputLimitsOfThePointFile() {
  QFETCH(Setup, setup);
  QFETCH(double, upper);
  QFETCH(double, lower);
  Apply(setup);

  QCOMPARE(DeriveDeviceCodes({setup.kind, setup.linearisation, setup.wiring, setup.coldJunction}), CodeRefusal::None);
  // Index 1 holds the upper limit and 2 the lower. The expectation is narrowed to float first,
  // because the stored values are singles.
  QCOMPARE(RawInputLimits[1], float(upper));
  QCOMPARE(RawInputLimits[2], float(lower));
}

// ------------------------------------------------------------ linearisation mode

void TestDeviceCodes::unlinearisedSetsLinearOutputAndModeZero_data() {
  QTest::addColumn<Setup>("setup");
  QTest::newRow("resistance thermometer") << Setup{kPt100, kNelin, k3, {}, 0, 100};
  QTest::newRow("thermocouple") << Setup{Tc('J'), kNelin, {}, kExt, 0, 500};
  QTest::newRow("U/I input") << Setup{kUi4to20mA, kNelin, {}, {}, 4, 20};
}

void TestDeviceCodes::unlinearisedSetsLinearOutputAndModeZero() {
  QFETCH(Setup, setup);
  Apply(setup);
  // Both start from values that differ from the expected ones, so the test passes only if the
  // derivation writes them.
  LinearisationMode = 2;
  OutputCurveCode = 3;
  QCOMPARE(DeriveDeviceCodes({setup.kind, setup.linearisation, setup.wiring, setup.coldJunction}), CodeRefusal::None);
  QCOMPARE(int(OutputCurveCode), 16);
  QCOMPARE(int(LinearisationMode), 0);
}

// The counterpart of the test above: for these linearisations the derivation must not touch the
// mode. 7 is none of the modes that decode to a linearisation, so an accidental write would show.
void TestDeviceCodes::otherLinearisationsLeaveTheModeForTheFit() {
  const Setup cases[] = {{kPt100, kLin, k3, {}, 0, 100},
                         {kPt100, kFile, k3, {}, 0, 100, 1, 0, 0, RisingFile},
                         {kNapeti, kRoot, {}, {}, 0, 1}};
  for (const Setup& setup : cases) {
    // init does not run between the rounds of this loop, so each case sets up its own inputs and
    // point file.
    Apply(setup);
    LinearisationMode = 7;
    QCOMPARE(DeriveDeviceCodes({setup.kind, setup.linearisation, setup.wiring, setup.coldJunction}),
             CodeRefusal::None);
    QCOMPARE(int(LinearisationMode), 7);
  }
}

// ------------------------------------------------------------ refusals

void TestDeviceCodes::refusalBeforeTheCodesTakesNoneOfThem_data() {
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<CodeRefusal>("refusal");
  QTest::newRow("voltage linearised") << Setup{kNapeti, kLin, {}, {}, 0, 1} << CodeRefusal::LinearisationNotForKind;
  QTest::newRow("potentiometer without a point file")
      << Setup{kPotenciometr, kLin, k3, {}, 0, 100} << CodeRefusal::NoPointFile;
  QTest::newRow("voltage with a divider of 0") << Setup{kNapeti, kNelin, {}, {}, 0, 1, 0} << CodeRefusal::DividerZero;
}

// Presets the codes with plausible values and expects them unchanged after the refusal. This holds
// only for refusals raised before the first assignment; NoHardwareImage and CurrentRangeZero come
// later and leave new codes behind.
void TestDeviceCodes::refusalBeforeTheCodesTakesNoneOfThem() {
  QFETCH(Setup, setup);
  QFETCH(CodeRefusal, refusal);
  Apply(setup);
  OutputCurveCode = 9;
  InputCurveCode = 9;
  RangeCode = 5;
  RawRangeMaximum = 150;
  SensorUnitCode = 32;
  LimitValues.fill(1);
  QCOMPARE(DeriveDeviceCodes({setup.kind, setup.linearisation, setup.wiring, setup.coldJunction}), refusal);
  QCOMPARE(int(OutputCurveCode), 9);
  QCOMPARE(int(InputCurveCode), 9);
  QCOMPARE(int(RangeCode), 5);
  QCOMPARE(double(RawRangeMaximum), 150.0);
  QCOMPARE(int(SensorUnitCode), 32);
  QCOMPARE(LimitValues[1], 1.0f);
}

void TestDeviceCodes::everyRefusalHasAMessage() {
  QCOMPARE(RefusalMessage(CodeRefusal::RangeExceeded), QStringLiteral("Přebuzen vstup"));
  QVERIFY(RefusalMessage(CodeRefusal::None).isEmpty());
  QStringList seen;
  // The list is kept by hand, so a new refusal has to be added here to be checked. Messages must
  // also differ from each other, so that the user can tell the causes apart.
  for (CodeRefusal refusal : {CodeRefusal::RangeExceeded, CodeRefusal::LinearisationNotForKind,
                              CodeRefusal::NoHardwareImage, CodeRefusal::DividerZero, CodeRefusal::CurrentRangeZero,
                              CodeRefusal::DividerTooLarge, CodeRefusal::NoPointFile}) {
    const QString message = RefusalMessage(refusal);
    QVERIFY(!message.isEmpty());
    QVERIFY2(!seen.contains(message), qPrintable(message));
    seen << message;
  }
}

// ------------------------------------------------------------ decoding tables

void TestDeviceCodes::coldJunctionOfARangeCode_data() {
  QTest::addColumn<int>("rangeCode");
  QTest::addColumn<QString>("coldJunction");  // empty: none
  // Three groups of four codes, one per cold junction, matching the steps of four seen in the
  // derivation. 28 and 41 in the last loop lie just outside the groups.
  for (int code = 29; code <= 32; ++code) QTest::addRow("%d internal", code) << code << kInt;
  for (int code = 33; code <= 36; ++code) QTest::addRow("%d near", code) << code << kNear;
  for (int code = 37; code <= 40; ++code) QTest::addRow("%d external", code) << code << kExt;
  for (int code : {0, 1, 25, 28, 41, 53}) QTest::addRow("%d none", code) << code << QString();
}

void TestDeviceCodes::coldJunctionOfARangeCode() {
  QFETCH(int, rangeCode);
  QFETCH(QString, coldJunction);
  const std::optional<QStringView> found = ColdJunctionOfRangeCode(static_cast<std::uint8_t>(rangeCode));
  // A missing junction turns into an empty text, which equals the empty expectation of the "none"
  // rows.
  QCOMPARE(found ? found->toString() : QString(), coldJunction);
}

void TestDeviceCodes::linearisationOfAStoredMode_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("text");  // empty: none
  QTest::newRow("0") << 0 << kNelin;
  // Modes 1 and 2 both read as linearised; the text does not tell them apart. Modes above 4 decode
  // to nothing.
  QTest::newRow("1") << 1 << kLin;
  QTest::newRow("2") << 2 << kLin;
  QTest::newRow("3") << 3 << kRoot;
  QTest::newRow("4") << 4 << kFile;
  QTest::newRow("5") << 5 << QString();
  QTest::newRow("255") << 255 << QString();
}

void TestDeviceCodes::linearisationOfAStoredMode() {
  QFETCH(int, mode);
  QFETCH(QString, text);
  const std::optional<Linearisation> found = LinearisationOfMode(static_cast<std::uint8_t>(mode));
  QCOMPARE(found.has_value(), !text.isEmpty());
  // Goes through the text, so the test also ties the decoded linearisation to the wording that
  // FindLinearisation accepts.
  if (found) QVERIFY(FindLinearisation(text) == found);
}

// The flag matters for the linearised case only, where it picks 1 or 2. Unlinearised gives 0 and a
// point file 4 either way. The square root gets no mode here, although a stored 3 does read back
// as one.
void TestDeviceCodes::modeOfALinearisation() {
  QVERIFY(LinearisationModeFor(Linearisation::Unlinearised, true) == std::optional<std::uint8_t>(0));
  QVERIFY(LinearisationModeFor(Linearisation::Unlinearised, false) == std::optional<std::uint8_t>(0));
  QVERIFY(LinearisationModeFor(Linearisation::Linearised, true) == std::optional<std::uint8_t>(1));
  QVERIFY(LinearisationModeFor(Linearisation::Linearised, false) == std::optional<std::uint8_t>(2));
  QVERIFY(LinearisationModeFor(Linearisation::FromFile, true) == std::optional<std::uint8_t>(4));
  QVERIFY(LinearisationModeFor(Linearisation::FromFile, false) == std::optional<std::uint8_t>(4));
  QVERIFY(LinearisationModeFor(Linearisation::SquareRoot, false) == std::nullopt);
}

// Creates the application object that the form made in initTestCase and the file chooser rely on.
QTEST_MAIN(TestDeviceCodes)
#include "test_devicecodes.moc"
