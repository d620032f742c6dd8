// The inverse of the sensor characteristics: the input value found by the
// bounded bisection, its truncation to 3 decimals, and the codes and targets
// it refuses with a message instead of searching for ever.

#include <QtTest>

#include <cmath>

#include "config/inverse.h"
#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "platform/dialogs.h"

namespace {

const QString kNoInverse = QStringLiteral("Hodnotu z převodníku nelze převést zpět na vstupní veličinu.");

long double Characteristic(int code, long double x) {
  InputCurveCode = static_cast<std::uint8_t>(code);
  SensorIn = x;
  EvalSensorCharacteristic();
  return SensorOut;
}

// Inverts `target` on the characteristic `code` as the range read does.
bool Invert(int code, long double target) {
  InputCurveCode = static_cast<std::uint8_t>(code);
  FitCurveType = code;
  InverseTarget = target;
  return vypocet_inverz();
}

bool HasThreeDecimals(long double x) {
  const long double thousandths = x * 1000;
  return std::fabs(thousandths - std::round(thousandths)) < 1e-6L;
}

}  // namespace

class InverseTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetInverseState();
    FitError = 0;
  }

  void sensorValueIsFoundAgain_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // The search interval of each sensor and an input well inside it.
    QTest::newRow("thermocouple N at 800") << 0 << 800.0 << -50.0 << 1370.0;
    QTest::newRow("thermocouple K at 1000") << 1 << 1000.0 << -50.0 << 1370.0;
    QTest::newRow("thermocouple K below zero") << 1 << -20.0 << -50.0 << 1370.0;
    QTest::newRow("thermocouple T at 200") << 2 << 200.0 << -50.0 << 400.0;
    QTest::newRow("thermocouple J at 600") << 3 << 600.0 << -50.0 << 1200.0;
    QTest::newRow("thermocouple E at 500") << 4 << 500.0 << -50.0 << 1000.0;
    QTest::newRow("thermocouple R at 1200") << 5 << 1200.0 << 0.0 << 1760.0;
    QTest::newRow("thermocouple S at 900") << 6 << 900.0 << 0.0 << 1760.0;
    QTest::newRow("thermocouple B at 1500") << 7 << 1500.0 << 100.0 << 1820.0;
    QTest::newRow("thermocouple L at 400") << 8 << 400.0 << -50.0 << 900.0;
    QTest::newRow("Pt100 at 100") << 9 << 100.0 << -200.0 << 850.0;
    QTest::newRow("Pt100 below zero") << 9 << -150.0 << -200.0 << 850.0;
    QTest::newRow("Pt1000 at 321.5") << 10 << 321.5 << -200.0 << 850.0;
    QTest::newRow("Ni100 at 60") << 11 << 60.0 << -70.0 << 250.0;
    QTest::newRow("Ni1000 at -40") << 12 << -40.0 << -70.0 << 250.0;
  }

  // The search stops once the characteristic at the midpoint is within
  // (upper - lower) / 10^7 of the target; the result is that midpoint cut to
  // 3 decimals, so it lies at most a thousandth (toward zero) from a point
  // that meets the rule.
  void sensorValueIsFoundAgain() {
    QFETCH(int, code);
    QFETCH(double, input);
    QFETCH(double, lower);
    QFETCH(double, upper);
    DialogRecorder boxes;
    const long double target = Characteristic(code, input);
    const long double tolerance = (static_cast<long double>(upper) - lower) / 1e7L;

    QVERIFY(Invert(code, target));
    QCOMPARE(double(InverseBounds.Lower), lower);
    QCOMPARE(double(InverseBounds.Upper), upper);
    QVERIFY2(HasThreeDecimals(InverseResult), qPrintable(QString::number(double(InverseResult), 'g', 17)));
    const long double away = InverseResult >= 0 ? 0.001L : -0.001L;
    const long double nearest = std::min(std::fabs(Characteristic(code, InverseResult) - target),
                                         std::fabs(Characteristic(code, InverseResult + away) - target));
    const long double slope = std::fabs(Characteristic(code, InverseResult + away) -
                                        Characteristic(code, InverseResult));
    QVERIFY2(nearest < tolerance + slope,
             qPrintable(QString("result %1, input %2").arg(double(InverseResult), 0, 'g', 12).arg(input)));
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void resultIsTruncatedNotRounded_data() {
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("shown");
    // Pt100: the search ends within a few ten-thousandths of a degree, here
    // on a midpoint whose rounding would give the next thousandth.
    QTest::newRow("just below 100 shows 99.999") << 99.9998 << 99.999;
    QTest::newRow("just above -50 goes toward zero to -49.999") << -49.9997 << -49.999;
    QTest::newRow("just above 20.0008 shows 20.000") << 20.0008 << 20.0;
  }

  void resultIsTruncatedNotRounded() {
    QFETCH(double, input);
    QFETCH(double, shown);
    DialogRecorder boxes;
    QVERIFY(Invert(CurvePt100, Characteristic(CurvePt100, input)));
    QCOMPARE(double(InverseResult), shown);
  }

  void linearCharacteristicGivesTheTargetUnchanged() {
    DialogRecorder boxes;
    InverseBounds = {1, 2};
    QVERIFY(Invert(CurveLinear, 99.99987L));
    QCOMPARE(InverseResult, 99.99987L);
    QCOMPARE(double(InverseBounds.Upper), 2.0);
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void targetOutsideTheCharacteristicIsRefused_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("target");
    QTest::newRow("Pt100 above its value at 850") << 9 << 1000.0;
    QTest::newRow("Pt100 below its value at -200") << 9 << 5.0;
    QTest::newRow("thermocouple K above 1370") << 1 << 0.1;
    QTest::newRow("Ni1000 negative resistance") << 12 << -1.0;
    QTest::newRow("not a number") << 9 << std::nan("");
  }

  void targetOutsideTheCharacteristicIsRefused() {
    QFETCH(int, code);
    QFETCH(double, target);
    DialogRecorder boxes;
    InverseResult = 12.5;
    QVERIFY(!Invert(code, target));
    QCOMPARE(double(InverseResult), 12.5);
    QCOMPARE(boxes.Texts(), QStringList{kNoInverse});
  }

  void codeWithoutSearchIntervalIsRefused_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("spline file") << 13;
    QTest::newRow("point file line") << 14;
    QTest::newRow("square root") << 15;
    QTest::newRow("unknown code") << 40;
    QTest::newRow("negative code") << -1;
  }

  // No search on the interval an earlier call left, and none of the
  // characteristic's own messages for an undefined curve.
  void codeWithoutSearchIntervalIsRefused() {
    QFETCH(int, code);
    DialogRecorder boxes;
    QVERIFY(Invert(CurvePt100, 138.5L));
    InverseResult = 7;
    FitCurveType = code;
    InputCurveCode = static_cast<std::uint8_t>(code);
    InverseTarget = 138.5L;
    QVERIFY(!vypocet_inverz());
    QCOMPARE(double(InverseResult), 7.0);
    QCOMPARE(boxes.Texts(), QStringList{kNoInverse});
    QCOMPARE(FitError, 0);
  }

  void intervalOfAnotherCurveThanTheOneEvaluatedIsRefused() {
    DialogRecorder boxes;
    InputCurveCode = CurveK;
    FitCurveType = CurvePt100;
    InverseTarget = 138.5L;
    QVERIFY(!vypocet_inverz());
    QCOMPARE(boxes.Texts(), QStringList{kNoInverse});
  }
};

QTEST_MAIN(InverseTest)
#include "test_inverse.moc"
