// Reference characteristics and the sensor-limit check.

#include <QtTest>

#include <cmath>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/reset.h"
#include "lin/sensorlimits.h"
#include "lin/spline.h"
#include "platform/dialogs.h"

// Lets a set of coefficients travel through a test table as a column; it has to stand before the
// first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(ReferenceCoefficients)

namespace {

// The evaluation works on globals: it reads the code and the value from InputCurveCode and
// SensorIn and leaves its result in SensorOut. For a refused code SensorOut is not written, so the
// return value is then whatever was there before.
long double Characteristic(int code, long double T) {
  InputCurveCode = static_cast<std::uint8_t>(code);
  SensorIn = T;
  EvalSensorCharacteristic();
  return SensorOut;
}

// The position in the list is the power of the temperature, so a missing power needs an explicit
// 0, as the first entry of kJLower shows. The coefficients are in microvolts;
// EvalReferencePolynomial returns volts.
ReferenceCoefficients Set(std::initializer_list<long double> c) {
  ReferenceCoefficients set;
  int k = 0;
  for (long double v : c) set[k++] = v;
  return set;
}

// Sets of the split tests, transcribed once more from the reference tables.
const ReferenceCoefficients kJLower = Set({0, 5.0372753027E+01L, 3.0425491284E-02L,
                                           -8.5669750464E-05L, 1.3348825735E-07L,
                                           -1.7022405966E-10L, 1.9416091001E-13L,
                                           -9.6391844859E-17L});
const ReferenceCoefficients kJUpper = Set({2.9721751778E+05L, -1.5059632873E+03L,
                                           3.2051064215E+00L, -3.221017423E-03L,
                                           1.5949968788E-06L, -3.1239801752E-10L});
const ReferenceCoefficients kRFirst = Set({0, 5.289139E+00L, 1.391111E-02L, -2.400524E-05L,
                                           3.620141E-08L, -4.464502E-11L, 3.849769E-14L,
                                           -1.537264E-17L});
const ReferenceCoefficients kRSecond = Set({-2.641801E+02L, 8.046868E+00L, 2.989229E-03L,
                                            -2.687606E-07L});

}  // namespace

// QtTest runs each private slot as a test and pairs it by name with the slot ending in _data that
// fills its rows, so the two must be renamed together.
class CharacteristicTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test and every row of a table. The fit state is global, so without it a
  // FitError, a range or a line left by one case would reach the next.
  void init() { ResetLinState(); }

  // Thermocouple rows are written in millivolts and scaled to volts, resistance rows are in ohms.
  // A tolerance of 0 asks for the exact value. The Pt1000 rows are the Pt100 rows times ten,
  // tolerance included: 60.254 within 1e-3 becomes 602.54 within 1e-2.
  void referenceValues_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");   // volts or ohms
    QTest::addColumn<double>("tolerance");  // one unit of the last digit given
    const double mV = 1e-3;
    QTest::newRow("K at 100 °C gives 4.0953 mV") << 1 << 100.0 << 4.0953 * mV << 1e-4 * mV;
    QTest::newRow("K at 127 °C gives 5.2052 mV with its exponential term") << 1 << 127.0 << 5.2052 * mV << 1e-4 * mV;
    QTest::newRow("K at 0 °C takes the lower set and gives 0") << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("T at 100 °C gives 4.2773 mV") << 2 << 100.0 << 4.2773 * mV << 1e-4 * mV;
    QTest::newRow("J at 100 °C gives 5.2677 mV") << 3 << 100.0 << 5.2677 * mV << 1e-4 * mV;
    QTest::newRow("E at 100 °C gives 6.3171 mV") << 4 << 100.0 << 6.3171 * mV << 1e-4 * mV;
    QTest::newRow("N at 100 °C gives 2.7736 mV") << 0 << 100.0 << 2.7736 * mV << 1e-4 * mV;
    QTest::newRow("L at 100 °C gives 6.8418 mV") << 8 << 100.0 << 6.8418 * mV << 1e-4 * mV;
    QTest::newRow("R at 1000 °C gives 10.5032 mV") << 5 << 1000.0 << 10.5032 * mV << 1e-4 * mV;
    QTest::newRow("S at 1000 °C gives 9.5847 mV") << 6 << 1000.0 << 9.5847 * mV << 1e-4 * mV;
    QTest::newRow("B at 100 °C gives 0.0332 mV") << 7 << 100.0 << 0.0332 * mV << 1e-4 * mV;
    QTest::newRow("B at 0 °C gives 0") << 7 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Pt100 at -100 °C gives 60.254 ohm") << 9 << -100.0 << 60.254 << 1e-3;
    QTest::newRow("Pt100 at 0 °C gives 100 ohm") << 9 << 0.0 << 100.0 << 0.0;
    QTest::newRow("Pt100 at 100 °C gives 138.5 ohm") << 9 << 100.0 << 138.5 << 1e-12;
    QTest::newRow("Pt100 at 850 °C gives 390.262 ohm") << 9 << 850.0 << 390.262 << 1e-3;
    QTest::newRow("Pt1000 at -100 °C gives 602.54 ohm") << 10 << -100.0 << 602.54 << 1e-2;
    QTest::newRow("Pt1000 at 0 °C gives 1000 ohm") << 10 << 0.0 << 1000.0 << 0.0;
    QTest::newRow("Pt1000 at 100 °C gives 1385 ohm") << 10 << 100.0 << 1385.0 << 1e-11;
    QTest::newRow("Pt1000 at 850 °C gives 3902.62 ohm") << 10 << 850.0 << 3902.62 << 1e-2;
    QTest::newRow("Ni100 at 0 °C gives 100 ohm") << 11 << 0.0 << 100.0 << 0.0;
    QTest::newRow("Ni100 at 100 °C gives 161.7785 ohm") << 11 << 100.0 << 161.7785 << 1e-4;
    QTest::newRow("Ni100 at 250 °C gives 289.156 ohm") << 11 << 250.0 << 289.156 << 1e-3;
    QTest::newRow("Ni1000 at 100 °C gives 1617.785 ohm") << 12 << 100.0 << 1617.785 << 1e-3;
  }
  void referenceValues() {
    QFETCH(int, code);
    QFETCH(double, value);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    // Has to exist before the evaluation, so that a box raised by it is recorded and fails the
    // last check.
    DialogRecorder boxes;
    const long double got = Characteristic(code, value);
    // The comparison must be <=, since the rows with tolerance 0 could not pass a plain <.
    QVERIFY2(std::fabs(static_cast<double>(got) - expected) <= tolerance,
             qPrintable(QString::number(static_cast<double>(got), 'g', 12)));
    QCOMPARE(FitError, 0);
    QVERIFY(boxes.Texts().isEmpty());
  }

  // K above 0 carries 125 uV * exp(-0.5 ((T - 127) / 65)^2); at 127 that is
  // the whole 0.125 mV, at 0 the lower set has none.
  void kExponentialTermIsAddedAboveZeroOnly() {
    // At 1e-9 the powers of T add far less than the 1e-12 V allowed, which leaves c_0 and the
    // exponential. There x is about -1.954 and the term 125 * 0.1483 = 18.53 uV, which nearly
    // cancels c_0, so the curve meets the 0 of the lower set almost without a step.
    const long double justAbove = Characteristic(1, 1e-9L);
    const long double x = (1e-9L - 127) / 65;
    const long double term = 125 * std::exp(-0.5L * x * x) * 1e-6L;
    // The upper set alone starts at its c_0 of -18.533063273 uV.
    QVERIFY(std::fabs(static_cast<double>(justAbove - term - (-1.8533063273E+01L * 1e-6L))) < 1e-12);
    QCOMPARE(static_cast<double>(Characteristic(1, 0)), 0.0);
  }

  // A split temperature belongs to the set below it. Each row names the set and degree expected,
  // and the rows half a degree higher show that the next set takes over directly after the split.
  void splitTemperatureTakesTheLowerSet_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<ReferenceCoefficients>("set");
    QTest::addColumn<int>("degree");
    QTest::newRow("J at exactly 760 °C: lower set") << 3 << 760.0 << kJLower << 7;
    QTest::newRow("J at 760.5 °C: upper set") << 3 << 760.5 << kJUpper << 5;
    QTest::newRow("R at exactly 630 °C: first set") << 5 << 630.0 << kRFirst << 7;
    QTest::newRow("R at 630.5 °C: second set") << 5 << 630.5 << kRSecond << 3;
    QTest::newRow("R at exactly 1064 °C: second set") << 5 << 1064.0 << kRSecond << 3;
  }
  void splitTemperatureTakesTheLowerSet() {
    QFETCH(int, code);
    QFETCH(double, value);
    QFETCH(ReferenceCoefficients, set);
    QFETCH(int, degree);
    const long double got = Characteristic(code, value);
    // EvalReferencePolynomial has no temperature argument and reads SensorIn. The offset 0 and
    // divisor 1 in the call below leave the temperature unscaled.
    SensorIn = value;
    QCOMPARE(static_cast<double>(got), static_cast<double>(EvalReferencePolynomial(set, degree, 0, 1)));
  }

  void rAt1500UsesTheScaledThirdSet() {
    // The third set runs on u = (T - 1365) / 300, so 1500 gives 135 / 300 = 0.45. The nested form
    // below comes to about 17444.73 uV, or 17.4447 mV.
    const long double u = 0.45L;
    const long double expected =
        (((-5.221389E+01L * u + 1.4693087E+01L) * u + 4.2357773E+03L) * u + 1.5540414E+04L) * 1e-6L;
    QVERIFY(std::fabs(static_cast<double>(Characteristic(5, 1500) - expected)) < 1e-15);
  }

  void bBelowZeroUsesTheSamePolynomial() {
    // The B polynomial is not cut off: it falls slightly below 0 for small
    // negative temperatures, since its first coefficient is negative.
    QVERIFY(Characteristic(7, -10) > 0);
    // So close to 0 the linear term decides the sign: a negative coefficient gives a negative
    // voltage at 10 and a positive one at -10.
    QVERIFY(Characteristic(7, 10) < 0);
  }

  // Inside the range the square root maps to begin + span * sqrt((value - begin) / span): for
  // 20..30 at 22.5 that is 20 + 10 * sqrt(0.25) = 25. Values outside pass unchanged, so 150 stays
  // 150 and not 122.5, and so does every value when the range is empty or reversed, where the
  // formula has no usable span.
  void mappedCharacteristics_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("square root 0..100 at 25 gives 50") << 15 << 0.0 << 100.0 << 25.0 << 50.0;
    QTest::newRow("square root 0..100 at 1 gives 10") << 15 << 0.0 << 100.0 << 1.0 << 10.0;
    QTest::newRow("square root 0..100 at 0 gives 0") << 15 << 0.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("square root 0..100 at 150 gives 150") << 15 << 0.0 << 100.0 << 150.0 << 150.0;
    QTest::newRow("square root 0..100 below the range passes") << 15 << 0.0 << 100.0 << -5.0 << -5.0;
    QTest::newRow("square root 20..30 at 22.5 gives 25") << 15 << 20.0 << 30.0 << 22.5 << 25.0;
    QTest::newRow("square root with begin = end passes every value") << 15 << 40.0 << 40.0 << 40.0 << 40.0;
    QTest::newRow("square root with begin > end passes every value") << 15 << 50.0 << 40.0 << 45.0 << 45.0;
    QTest::newRow("linear returns the value") << 16 << 0.0 << 0.0 << -123.25 << -123.25;
  }
  void mappedCharacteristics() {
    QFETCH(int, code);
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(double, value);
    QFETCH(double, expected);
    // The square root takes its range from these globals, so they are set before the evaluation.
    FitRangeBegin = begin;
    FitRangeEnd = end;
    QCOMPARE(static_cast<double>(Characteristic(code, value)), expected);
  }

  void pointFileLineMapsThreeToSeven() {
    InverseLine.Slope = 2;
    InverseLine.Intercept = 1;
    // Code 14 applies the line held in InverseLine: 2 * 3 + 1 = 7.
    QCOMPARE(static_cast<double>(Characteristic(14, 3)), 7.0);
  }

  void undefinedCodesAreRefused_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("13, the spline file nothing can supply") << 13;
    QTest::newRow("17, the first undefined code") << 17;
    QTest::newRow("255 from the transmitter") << 255;
  }
  void undefinedCodesAreRefused() {
    QFETCH(int, code);
    DialogRecorder boxes;
    // A marker value: finding it unchanged at the end proves that a refusal leaves the last result
    // alone instead of writing a 0.
    SensorOut = 42.5L;
    Characteristic(code, 100);
    QCOMPARE(boxes.Texts(), QStringList{"Dany prubeh neni v programu jeste zadan"});
    QCOMPARE(FitError, 1);
    QCOMPARE(static_cast<double>(SensorOut), 42.5);
  }

  // Code 16 evaluates without trouble here, and the flag raised earlier still stands. A caller can
  // therefore run many evaluations and look at FitError once at the end, but has to clear it
  // before starting.
  void failingCharacteristicDoesNotClearAnError() {
    FitError = 1;
    Characteristic(16, 5);
    QCOMPARE(FitError, 1);
  }

  void referencePolynomialTakesItsValueFromSensorIn() {
    SensorIn = 1500;
    const ReferenceCoefficients c = Set({1, 2, 3});
    // u is (1500 - 1365) / 300 = 0.45 and degree 1 stops before the 3, so the sum is 1 + 2 * 0.45
    // = 1.9 uV. Degree 0 leaves the constant alone, and degree -1 is an empty sum of 0.
    QCOMPARE(static_cast<double>(EvalReferencePolynomial(c, 1, 1365, 300)), static_cast<double>(1.9e-6L));
    QCOMPARE(static_cast<double>(EvalReferencePolynomial(c, -1, 1365, 300)), 0.0);
    QCOMPARE(static_cast<double>(EvalReferencePolynomial(c, 0, 1365, 300)), static_cast<double>(1e-6L));
  }

  void sensorLimitsTable() {
    QCOMPARE(static_cast<double>(SplineRangeLimits[CurveN].Lower), -270.0);
    QCOMPARE(static_cast<double>(SplineRangeLimits[CurveK].Upper), 1370.0);
    QCOMPARE(static_cast<double>(SplineRangeLimits[CurveR].Lower), 0.0);
    QCOMPARE(static_cast<double>(SplineRangeLimits[CurveB].Lower), 100.0);
    QCOMPARE(static_cast<double>(SplineRangeLimits[CurveB].Upper), 1820.0);
    QCOMPARE(static_cast<double>(SplineRangeLimits[CurveNi1000].Lower), -70.0);
  }

  // The spline fit and the window limit the range differently only in the
  // lower limits of N (-270 and -200) and of R and S (0 and -50).
  void splineAndWindowLimitsDifferOnlyForNRAndS() {
    // Both tables are indexed by the curve code, so they must keep the same order and reach up to
    // LastSensorCurve.
    for (int code = 0; code <= LastSensorCurve; ++code) {
      const SensorLimitRow spline = SplineRangeLimits[code];
      const SensorLimitRow window = MeasuringRangeLimits[code];
      QCOMPARE(static_cast<double>(spline.Upper), static_cast<double>(window.Upper));
      const bool differs = code == CurveN || code == CurveR || code == CurveS;
      // Checked in both directions: a new difference in another curve fails, and so does the loss
      // of one of the three expected.
      QCOMPARE(spline.Lower != window.Lower, differs);
    }
    QCOMPARE(static_cast<double>(MeasuringRangeLimits[CurveN].Lower), -200.0);
    QCOMPARE(static_cast<double>(MeasuringRangeLimits[CurveR].Lower), -50.0);
    QCOMPARE(static_cast<double>(MeasuringRangeLimits[CurveS].Lower), -50.0);
  }

  // The limits themselves are allowed; half a degree beyond is refused. The two ends are checked
  // independently, so a range too wide on both sides raises two boxes, while the flag is still 1.
  void limitCheckBoxes_data() {
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("limitError");
    QTest::newRow("K -200..1370, ends on the limits, passes") << -200.0 << 1370.0 << QStringList{} << 0;
    QTest::newRow("K from -200.5 is below the lower limit")
        << -200.5 << 1370.0 << QStringList{"Prekrocena dolni mez"} << 1;
    QTest::newRow("K up to 1370.5 is above the upper limit")
        << -200.0 << 1370.5 << QStringList{"Prekrocena horni mez"} << 1;
    QTest::newRow("K -300..1400: both boxes, the lower first")
        << -300.0 << 1400.0 << QStringList{"Prekrocena dolni mez", "Prekrocena horni mez"} << 1;
  }
  void limitCheckBoxes() {
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(QStringList, boxes);
    QFETCH(int, limitError);
    DialogRecorder recorder;
    FitRangeBegin = begin;
    FitRangeEnd = end;
    // The limits come as arguments, but the range under test is read from FitRangeBegin and
    // FitRangeEnd.
    CheckRangeAgainstSensorLimits(SplineRangeLimits[CurveK].Lower, SplineRangeLimits[CurveK].Upper);
    QCOMPARE(recorder.Texts(), boxes);
    QCOMPARE(SensorLimitError, limitError);
  }

  // 0..100 lies well inside the limits, yet the flag set before remains: a good range reports
  // nothing and resets nothing, so clearing is left to the caller.
  void limitCheckNeverClearsTheFlag() {
    SensorLimitError = 1;
    FitRangeBegin = 0;
    FitRangeEnd = 100;
    CheckRangeAgainstSensorLimits(-200, 1370);
    QCOMPARE(SensorLimitError, 1);
  }
};

// The moc file included below supplies the meta-object code for the Q_OBJECT class defined in this
// source; without it the test does not link.
QTEST_MAIN(CharacteristicTest)
#include "test_characteristic.moc"
