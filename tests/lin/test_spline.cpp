// The 20-interval cubic spline of the value over the sensor signal.

#include <QtTest>

#include <cmath>
#include <memory>

#include "lin/characteristic.h"
#include "lin/fit_setup.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/spline.h"
#include "platform/dialogs.h"

namespace {

// Fits the spline through shared global state and checks what a fit leaves behind. A test sets a
// curve and a range with PrepareSplineFit, calls RunSplineLinearisation, and then reads knots,
// coefficients, moments and error flags from the global variables. The characteristic is evaluated
// again through F to get expected values that do not come from the spline. Message boxes go to a
// recorder, and their texts are compared literally and in order. The slot order matters in one
// place: the check for a zero interval count has to stand before the first slot that runs a fit.
const QString kFailed = QStringLiteral("Chyba cteni v SPLUNIT1 prip.klonu,stiskni ENTER");
const QString kLower = QStringLiteral("Prekrocena dolni mez");
const QString kUpper = QStringLiteral("Prekrocena horni mez");
const QString kRange = QStringLiteral("Chyba poc.intervalu nebo teploty nebo kroku");
const QString kLinearStart =
    QString::fromUtf8("Chcete převést prvni část úseku na linearni (do 0.1% z rozpětí)?");


// Goes through the globals SensorIn and SensorOut, so a call overwrites what the last fit left
// there. Checks on SensorIn after a fit have to come before the first call.
long double F(long double T) {
  SensorIn = T;
  EvalSensorCharacteristic();
  return SensorOut;
}

// The piece of interval i at the signal x, and its first derivative.
long double Piece(int i, long double x) {
  // The polynomial runs in the distance from the interval's own left knot, not in x itself. With
  // knot 40, A = 40, B = 1 and C = D = 0, the signal 50 gives u = 10 and the value 50.
  const long double u = x - SplineKnots[i];
  return SplineCoeffA[i] + SplineCoeffB[i] * u + SplineCoeffC[i] * u * u + SplineCoeffD[i] * u * u * u;
}
// Differentiates Piece term by term. Comparing it with the next interval's B tests slope
// continuity, because at the next left knot the slope there is B alone.
long double PieceSlope(int i, long double x) {
  const long double u = x - SplineKnots[i];
  return SplineCoeffB[i] + 2 * SplineCoeffC[i] * u + 3 * SplineCoeffD[i] * u * u;
}

// The tolerance is absolute, so callers scale it themselves. A NaN on either side makes the
// comparison false, so a fit that yields NaN fails the check.
bool Near(long double a, long double b, long double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

class SplineFitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<DialogRecorder> boxes_;

 private slots:
  // Runs first, before any fit of this program run.
  void intervalCountIsZeroBeforeTheFirstFit() { QCOMPARE(SplineIntervalCount, 0); }

  // Qt Test calls this before each data row as well as each plain test, so the recorded boxes
  // belong to a single fit.
  void init() {
    boxes_ = std::make_unique<DialogRecorder>();
    ResetLinState();
  }
  // Runs even when a check has failed, because a failing QVERIFY or QCOMPARE returns from the test
  // function alone. The recorder therefore never outlives its test.
  void cleanup() { boxes_.reset(); }

  void identitiesOfEveryFit_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::newRow("K over its whole range") << int(CurveK) << -200.0 << 1370.0;
    QTest::newRow("N over its whole range") << int(CurveN) << -270.0 << 1300.0;
    QTest::newRow("J 0..400") << int(CurveJ) << 0.0 << 400.0;
    QTest::newRow("S 0..1760 across its three splits") << int(CurveS) << 0.0 << 1760.0;
    QTest::newRow("Pt100 -200..850") << int(CurvePt100) << -200.0 << 850.0;
    QTest::newRow("Ni1000 -70..250") << int(CurveNi1000) << -70.0 << 250.0;
  }
  // Checks the defining properties of a clamped cubic spline instead of stored coefficients: it
  // passes through the knots, value and slope agree where pieces meet, and both end slopes are
  // prescribed.
  void identitiesOfEveryFit() {
    QFETCH(int, curve);
    QFETCH(double, begin);
    QFETCH(double, end);
    PrepareSplineFit(curve, begin, end);
    RunSplineLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{});
    QCOMPARE(FitError, 0);
    QCOMPARE(SplineIntervalCount, 20);
    // The verification pass ends at the first value beyond the range.
    QVERIFY(SensorIn > FitRangeEnd);
    // One step back must lie inside the range, so the pass overshot by at most one step. For
    // 0..400 the step is 400 / 900, about 0.444, and SensorIn ends above 400 and no higher than
    // about 400.444.
    QVERIFY(SensorIn - FitStep <= FitRangeEnd);
    QCOMPARE(double(FitStep), double((FitRangeEnd - FitRangeBegin) / 900));

    const long double span = end - begin;
    // Scales with the range: for K the span is 1570, which allows an error of 1.57e-9 degrees.
    const long double tolerance = span * 1e-12L;
    for (int i = 0; i <= 20; ++i) {
      // The values are evenly spaced, not the signals. For K one interval is 1570 / 20 = 78.5, so
      // value 1 is -200 + 78.5 = -121.5.
      QCOMPARE(double(SplineValues[i]), double((span / 20) * i + begin));
      // The knots are signals: the spline runs from the signal back to the value, the inverse
      // direction of the characteristic.
      QCOMPARE(double(SplineKnots[i]), double(F(SplineValues[i])));
    }
    for (int i = 0; i <= 19; ++i) {
      QCOMPARE(double(SplineCoeffA[i]), double(SplineValues[i]));
      // The spline itself at its knots, exactly: u is 0 there.
      QCOMPARE(double(EvalSpline(SplineKnots[i])), double(SplineValues[i]));
      // A knot belongs to the interval it begins, so knot i must give i and not i - 1.
      QCOMPARE(FindSplineInterval(SplineKnots[i]), i);
    }
    // Stops at 18 because piece 19 has no right neighbour. Its far end is checked against the last
    // value and the prescribed end slope instead.
    for (int i = 0; i <= 18; ++i) {
      const long double knot = SplineKnots[i + 1];
      QVERIFY2(Near(Piece(i, knot), SplineValues[i + 1], tolerance), qPrintable(QString("value at knot %1").arg(i + 1)));
      // The sum of both magnitudes keeps the tolerance relative to the slopes even if one of them
      // is close to 0.
      const long double slopeScale = std::fabs(SplineCoeffB[i]) + std::fabs(SplineCoeffB[i + 1]);
      QVERIFY2(Near(PieceSlope(i, knot), SplineCoeffB[i + 1], slopeScale * 1e-9L),
               qPrintable(QString("slope at knot %1").arg(i + 1)));
    }
    // The end slopes come from the characteristic over a step of 1.0.
    const long double s0 = 1 / (F(begin + 1.0L) - F(begin));
    // Taken backwards from the end, so the characteristic is not evaluated beyond the range. The
    // quotient is value over signal, hence 1 divided by the change of the signal.
    const long double sN = 1 / (F(end) - F(end - 1.0L));
    QVERIFY(Near(SplineCoeffB[0], s0, std::fabs(s0) * 1e-9L));
    QVERIFY(Near(PieceSlope(19, SplineKnots[20]), sN, std::fabs(sN) * 1e-9L));
    QVERIFY(Near(EvalSpline(SplineKnots[20]), SplineValues[20], tolerance));
    // No interval begins at the last knot, so it falls to the last one, 19, and not to 20.
    QCOMPARE(FindSplineInterval(SplineKnots[20]), 19);

    // Outside the knots the first and the last piece are extrapolated.
    const long double below = SplineKnots[0] - (SplineKnots[1] - SplineKnots[0]);
    const long double above = SplineKnots[20] + (SplineKnots[20] - SplineKnots[19]);
    QCOMPARE(FindSplineInterval(below), 0);
    QCOMPARE(FindSplineInterval(above), 19);
    QVERIFY(Near(EvalSpline(below), Piece(0, below), tolerance));
    QVERIFY(Near(EvalSpline(above), Piece(19, above), tolerance));

  }

  // The verification pass measures how far the spline misses the
  // characteristic over the range, in the value's unit.
  void largestMissOfTheFit_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::newRow("linear: none") << int(CurveLinear) << 0.0 << 400.0 << 0.0 << 1e-9;
    QTest::newRow("Pt100 -200..850: well below a tenth of a degree")
        << int(CurvePt100) << -200.0 << 850.0 << 0.0 << 0.1;
    // The lower bound matters here: it pins the large miss of this curve, so a changed fit that
    // came much closer would fail this row too.
    QTest::newRow("N -270..1300: about 179 degrees") << int(CurveN) << -270.0 << 1300.0 << 170.0 << 190.0;
  }
  void largestMissOfTheFit() {
    QFETCH(int, curve);
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    PrepareSplineFit(curve, begin, end);
    RunSplineLinearisation();
    QCOMPARE(FitError, 0);
    // A NaN deviation fails both comparisons. The message prints the measured value, which a bare
    // QVERIFY would not show.
    QVERIFY2(SplineMaxDeviation >= lowest && SplineMaxDeviation <= highest,
             qPrintable(QString::number(double(SplineMaxDeviation))));
  }

  // On a straight line each cubic piece must collapse to its linear part, which gives coefficients
  // known without a second calculation: 400 / 20 = 20 per interval and a slope of 1.
  void linearCharacteristicGivesZeroMoments() {
    PrepareSplineFit(CurveLinear, 0, 400);
    RunSplineLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{});
    QCOMPARE(FitError, 0);
    for (int i = 0; i <= 20; ++i) {
      // QCOMPARE on doubles is relative, so an expected 0.0 is met by nothing but a zero; rounding
      // residue in a moment would fail.
      QCOMPARE(double(SplineMoments[i]), 0.0);
      QCOMPARE(double(SplineValues[i]), 20.0 * i);
    }
    for (int i = 0; i <= 19; ++i) {
      QCOMPARE(double(SplineCoeffA[i]), 20.0 * i);
      QCOMPARE(double(SplineCoeffB[i]), 1.0);
      QCOMPARE(double(SplineCoeffC[i]), 0.0);
      QCOMPARE(double(SplineCoeffD[i]), 0.0);
    }
  }

  void failedParameterCheck_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("R from -50 °C, which the window admits")
        << int(CurveR) << -50.0 << 1000.0 << QStringList{kLower, kFailed};
    QTest::newRow("S from -50 °C") << int(CurveS) << -50.0 << 1000.0 << QStringList{kLower, kFailed};
    QTest::newRow("K from -200.5 °C") << int(CurveK) << -200.5 << 1370.0 << QStringList{kLower, kFailed};
    QTest::newRow("K -300..1400: lower, then upper")
        << int(CurveK) << -300.0 << 1400.0 << QStringList{kLower, kUpper, kFailed};
    QTest::newRow("an empty range") << int(CurveLinear) << 100.0 << 100.0 << QStringList{kRange, kFailed};
    QTest::newRow("an inverted range") << int(CurvePt100) << 100.0 << 0.0 << QStringList{kRange, kFailed};
    QTest::newRow("an empty range below the limit: both checks run")
        << int(CurveK) << -300.0 << -300.0 << QStringList{kRange, kLower, kFailed};
    QTest::newRow("a range that is no number") << int(CurveLinear) << double(NAN) << 1.0 << QStringList{kRange, kFailed};
    QTest::newRow("an infinite range") << int(CurveLinear) << 0.0 << double(INFINITY) << QStringList{kRange, kFailed};
  }
  void failedParameterCheck() {
    QFETCH(int, curve);
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(QStringList, boxes);
    // Taken before the attempt because earlier tests may have left a count behind. A refused fit
    // must leave that count as it was.
    const std::int32_t countBefore = SplineIntervalCount;
    SplineMatrix[3][3] = 99;  // no equation may be built
    PrepareSplineFit(curve, begin, end);
    RunSplineLinearisation();
    QCOMPARE(boxes_->Texts(), boxes);
    QCOMPARE(FitError, 1);
    QCOMPARE(SplineIntervalCount, countBefore);
    QCOMPARE(double(SplineMatrix[3][3]), 99.0);
  }

  // The limits are inclusive: K passes at exactly -200 and 1370, while -200.5 is refused in the
  // rows above.
  void limitsPassAtTheirEnds() {
    PrepareSplineFit(CurveK, -200, 1370);
    RunSplineLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{});
    QCOMPARE(SensorLimitError, 0);
  }

  // Sets both flags by hand first, so the zeros afterwards show that they were cleared and not
  // merely untouched.
  void successfulFitClearsAnEarlierError() {
    FitError = 1;
    SensorLimitError = 1;
    PrepareSplineFit(CurvePt100, 0, 100);
    RunSplineLinearisation();
    QCOMPARE(FitError, 0);
    QCOMPARE(SensorLimitError, 0);
    QCOMPARE(SplineIntervalCount, 20);
  }

  void failingCharacteristicStopsTheFitAtOnce() {
    // Code 17 under the limits of a linear fit: one box of the characteristic,
    // not one for each of its evaluations.
    PrepareSplineFit(CurveLinear, 0, 100);
    // Set after PrepareSplineFit, so the limits stay those of the linear curve and the range
    // passes its check; the failure then comes from evaluating the characteristic.
    InputCurveCode = 17;
    SplineIntervalCount = 0;
    RunSplineLinearisation();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(boxes_->Texts(), (QStringList{"Dany prubeh neni v programu jeste zadan", kFailed}));
    QCOMPARE(FitError, 1);
    QCOMPARE(SplineIntervalCount, 0);
  }

  void fallingSignalsAreRefused() {
    // A falling characteristic gives no usable spline of rising knots.
    PrepareSplineFit(CurveLinear, 0, 100);
    InputCurveCode = CurvePointFileLine;
    InverseLine.Slope = -1;
    InverseLine.Intercept = 0;
    // A marker value: finding 5 in all of them afterwards shows that the refusal came before any
    // slope coefficient was written.
    for (int i = 0; i <= 19; ++i) SplineCoeffB[i] = 5;
    const std::int32_t countBefore = SplineIntervalCount;
    RunSplineLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{kFailed});
    QCOMPARE(FitError, 1);
    QCOMPARE(SplineIntervalCount, countBefore);
    for (int i = 0; i <= 19; ++i) QCOMPARE(double(SplineCoeffB[i]), 5.0);
  }

  void coefficientRange_data() {
    QTest::addColumn<double>("tiny");
    QTest::addColumn<double>("huge");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("1e-40 becomes 0 with an underflow box") << 1e-40 << 1.0 << QStringList{"Doslo k podteceni"};
    QTest::newRow("2e38 keeps its value with an overflow box") << 1.0 << 2e38 << QStringList{"Doslo k preteceni"};
    QTest::newRow("both: the overflow box first")
        << -1e-40 << -2e38 << QStringList{"Doslo k preteceni", "Doslo k podteceni"};
    QTest::newRow("exactly 0 gives no box") << 0.0 << 1.0 << QStringList{};
  }
  void coefficientRange() {
    QFETCH(double, tiny);
    QFETCH(double, huge);
    QFETCH(QStringList, boxes);
    // Fills the whole table with 1, so the three values planted below are the sole possible cause
    // of a box.
    for (int i = 0; i <= 19; ++i) {
      SplineCoeffA[i] = 1;
      SplineCoeffB[i] = 1;
      SplineCoeffC[i] = 1;
      SplineCoeffD[i] = 1;
    }
    SplineCoeffC[7] = tiny;
    // A second tiny value in the last interval and another coefficient: both must become 0, yet
    // the expected list holds a single underflow box.
    SplineCoeffD[19] = tiny;
    SplineCoeffA[3] = huge;
    CheckSplineCoefficientRange();
    QCOMPARE(boxes_->Texts(), boxes);
    // Repeats the limit for the expected value: 1e-40 lies below 2.9387359e-39 and becomes 0,
    // while 1.0 stays.
    const double tinyAfter = std::fabs(tiny) <= 2.9387359e-39 ? 0.0 : tiny;
    QCOMPARE(double(SplineCoeffC[7]), tinyAfter);
    QCOMPARE(double(SplineCoeffD[19]), tinyAfter);
    QCOMPARE(double(SplineCoeffA[3]), huge);
  }

  void squareRootVariant_data() {
    QTest::addColumn<bool>("linearStart");
    QTest::newRow("first interval kept cubic") << false;
    QTest::newRow("first interval made straight") << true;
  }
  void squareRootVariant() {
    QFETCH(bool, linearStart);
    // The answer has to be queued before the fit, because the question is asked while it runs.
    boxes_->ConfirmAnswers = {linearStart};
    PrepareSplineFit(CurveSquareRoot, 0, 200);
    RunSplineLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{kLinearStart});
    QCOMPARE(boxes_->Entries.front().kind, DialogRecorder::Kind::Confirmation);
    QCOMPARE(FitError, 0);
    QCOMPARE(SplineIntervalCount, 20);

    // Percent of the range, crowded towards 0 where a square root changes fastest. The range
    // 0..200 makes one percent 2 units, so 0.14 stands for the value 0.28.
    const double percent[21] = {0, 0.1, 0.14, 0.25, 0.5, 1, 2, 4, 7, 10, 12,
                                16, 20, 25, 30, 40, 50, 60, 70, 80, 100};
    for (int k = 0; k <= 20; ++k) QVERIFY(Near(SplineValues[k], 2 * percent[k], 1e-15L));
    QCOMPARE(double(SplineValues[0]), 0.0);

    // Starts at 1 because the first interval differs between the two variants and is checked
    // separately below.
    for (int i = 1; i <= 18; ++i)
      QVERIFY(Near(Piece(i, SplineKnots[i + 1]), SplineValues[i + 1], 1e-9L));
    // The end slope over a thousandth of the range.
    const long double sN = (200 - (200 - 0.2L)) / (F(200) - F(200 - 0.2L));
    QVERIFY(Near(PieceSlope(19, SplineKnots[20]), sN, std::fabs(sN) * 1e-9L));

    if (linearStart) {
      QCOMPARE(double(SplineCoeffC[0]), 0.0);
      QCOMPARE(double(SplineCoeffD[0]), 0.0);
      QCOMPARE(double(SplineCoeffA[0]), double(SplineValues[0]));
      // The straight piece is the chord between the first two knots, so its slope is the quotient
      // of the differences and not the start slope of the other variant.
      QVERIFY(Near(SplineCoeffB[0], (SplineValues[1] - SplineValues[0]) / (SplineKnots[1] - SplineKnots[0]), 1e-18L));
    } else {
      // The start slope over a ten-thousandth of the range.
      const long double s0 = (0.02L - 0) / (F(0.02L) - F(0));
      QVERIFY(Near(SplineCoeffB[0], s0, std::fabs(s0) * 1e-9L));
    }
    // Either way the spline is continuous where the first interval ends.
    QVERIFY(Near(Piece(0, SplineKnots[1]), SplineValues[1], 1e-12L));
  }
};

QTEST_MAIN(SplineFitTest)
#include "test_spline.moc"
