// The least-squares polynomial over a point file and over a characteristic.

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

#include "lin/characteristic.h"
#include "lin/fit_setup.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/polyfit.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

using Points = std::vector<std::pair<double, double>>;  // measured, desired
// The alias is needed here because the pair type contains a comma, which the preprocessor would
// take as a second macro argument. The declaration lets Points travel through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Points)

namespace {

// A fit that gives up ends with this text, after the boxes that name the particular cause. Tests
// therefore expect it as the last entry of the list, together with FitError 1.
const QString kFailed = QStringLiteral("Chyba v datech pro linearizaci.");

// The tables as the point-file reader leaves them.
void LoadPointTables(const Points& points) {
  // The count is narrowed to eight bits, so a list of more than 255 points would wrap. The tables
  // themselves are filled from index 1, with index 0 left untouched.
  LinPointCount = static_cast<std::uint8_t>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    LinPointsMeasured[int(i) + 1] = points[i].first;
    LinPointsDesired[int(i) + 1] = points[i].second;
  }
  // The line runs from desired value to measured signal, so the slope is measured over desired.
  // For (1,3) to (4,9) it is 3 / 6 = 0.5 with intercept 1 - 0.5 * 3 = -0.5, and the desired value
  // 3 gives back the signal 1. The first and last desired values must differ, or the division is
  // by zero.
  if (points.size() >= 2) {
    const long double x1 = points.front().first, xn = points.back().first;
    const long double y1 = points.front().second, yn = points.back().second;
    InverseLine.Slope = (xn - x1) / (yn - y1);
    InverseLine.Intercept = x1 - InverseLine.Slope * y1;
  }
}

// What the write-all sets before a point-file fit: the range from the desired
// values, a hundredth of it as the step.
void PreparePointFileFit(const Points& points, int degree) {
  // The list must not be empty, because the range search starts from its first point. Just the
  // tables and the fit settings are filled here; binding PointFile to a real file is left to
  // WritePointFile, and a test may skip that on purpose.
  LoadPointTables(points);
  long double lo = points.front().second, hi = lo;
  for (auto [x, y] : points) {
    lo = std::min<long double>(lo, y);
    hi = std::max<long double>(hi, y);
  }
  FitInverseFlag = 0;
  FitMode = 1;
  FitState = FitFromPointFile;
  FitCurveType = CurvePointFileLine;
  InputCurveCode = CurvePointFileLine;
  FitRangeBegin = lo;
  FitRangeEnd = hi;
  FitStep = std::fabs(hi - lo) / 100;
  FitDegree = degree;
}


}  // namespace

// Each test sets the global fit variables, runs the fit or one of its checks, then compares the
// globals and the exact sequence of message boxes. Because that state is global, init resets it
// before each test and each data row, so the order of the tests does not matter.
class PolynomialFitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  // LinearisationChoice holds a plain pointer to this box, so the box has to live as long as the
  // code under test may read the choice.
  std::unique_ptr<TComboBox> linearizace_;
  std::unique_ptr<DialogRecorder> boxes_;

  // Writes the points as the user would and binds PointFile to the file.
  void WritePointFile(const Points& points) {
    // A failing QVERIFY leaves just this helper, not the test that called it; the test then
    // carries on with PointFile not bound to the new path.
    const QString path = dir_->filePath("body.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Seventeen significant digits let a double survive the trip through text unchanged.
    // QByteArray::number writes a decimal point whatever the locale, so the file looks the same in
    // the test that selects a decimal comma.
    for (auto [x, y] : points) file.write(QByteArray::number(x, 'g', 17) + " " + QByteArray::number(y, 'g', 17) + "\r\n");
    file.close();
    PointFile.Assign(path);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // The starting text is the choice under which the deviation box is shown, so a test that wants
    // no such box has to change it.
    linearizace_ = std::make_unique<TComboBox>(nullptr, QStringList{"linearizováno", "nelinearizováno", "ze souboru"},
                                               "ze souboru");
    LinearisationChoice = linearizace_.get();
    boxes_ = std::make_unique<DialogRecorder>();
    SetDecimalSeparator('.');
    ResetLinState();
  }
  void cleanup() {
    boxes_.reset();
    // The global pointer is cleared before the box it refers to is destroyed, so it does not
    // dangle between tests.
    LinearisationChoice = nullptr;
    linearizace_.reset();
    dir_.reset();
  }

  // The points lie exactly on y = 1 + 2x, so a fit of degree 2 must find 1, 2 and a quadratic term
  // of about 0. The first index of PolyCoefficients is the degree of the fit, the second the
  // power.
  void fourPointFileOfDegreeTwo() {
    const Points points{{1, 3}, {2, 5}, {3, 7}, {4, 9}};
    WritePointFile(points);
    PreparePointFileFit(points, 2);
    RunPolynomialLinearisation();
    QCOMPARE(FitError, 0);
    QCOMPARE(FitState, 5);
    QCOMPARE(FittedDegree, 2);
    QVERIFY(std::fabs(double(PolyCoefficients[2][0]) - 1) < 1e-12);
    QVERIFY(std::fabs(double(PolyCoefficients[2][1]) - 2) < 1e-12);
    // QCOMPARE on doubles is relative and would accept nothing but an exact zero here, so rounding
    // noise needs an absolute bound.
    QVERIFY(std::fabs(double(PolyCoefficients[2][2])) < 1e-12);
    QVERIFY(std::isfinite(double(PolyMaxDeviation)) && PolyMaxDeviation < 1e-12L);
    QCOMPARE(FileOperationOk, 1);
    // The residual is rounded to thousandths of a per cent; no underflow box
    // for a coefficient of exactly 0.
    QCOMPARE(boxes_->Texts(), QStringList{"Max.odchylka v % =0"});
    // The other rows are left alone.
    for (int k = 0; k <= 20; ++k) QCOMPARE(double(PolyCoefficients[1][k]), 0.0);
  }

  void characteristicFitSums102Points() {
    PrepareCharacteristicFit(CurveLinear, 0, 100, 1, 1);
    RunPolynomialLinearisation();
    QCOMPARE(FitError, 0);
    // 0, 1, ..., 100 and the first value beyond the end, 101.
    QCOMPARE(double(PowerSums[0]), 102.0);
    // The linear characteristic returns its argument, so the right-hand side sums 0 + 1 + ... +
    // 101 = 5151, with the value beyond the end included.
    QCOMPARE(double(RightHandSums[0]), 101.0 * 102.0 / 2);
    QVERIFY(std::fabs(double(PolyCoefficients[1][1]) - 1) < 1e-15);
    QVERIFY(std::fabs(double(PolyCoefficients[1][0])) < 1e-13);
    // A characteristic fit shows no deviation.
    QCOMPARE(boxes_->Texts(), QStringList{});
    QCOMPARE(FitState, 5);
  }

  void deviationBoxUsesTheLocaleSeparator_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("box");
    QTest::newRow("decimal point") << QChar('.') << "Max.odchylka v % =0.123";
    QTest::newRow("decimal comma") << QChar(',') << "Max.odchylka v % =0,123";
  }
  void deviationBoxUsesTheLocaleSeparator() {
    QFETCH(QChar, separator);
    QFETCH(QString, box);
    SetDecimalSeparator(separator);
    // A straight line through three points whose middle one lies 0.18516
    // above it: the fitted line misses it by two thirds of that, 0.12344 % of
    // the range 0..100.
    const Points points{{0, 0}, {50, 50.18516}, {100, 100}};
    WritePointFile(points);
    PreparePointFileFit(points, 1);
    RunPolynomialLinearisation();
    QCOMPARE(FitError, 0);
    // The least-squares line keeps the slope 1 and rises by 0.18516 / 3 = 0.06172. The end points
    // then miss it by 0.06172 and the middle one by 0.12344. With a range of 100, the deviation
    // and its percentage are the same number.
    QVERIFY(std::fabs(double(PolyMaxDeviationPercent) - 0.12344) < 1e-9);
    QCOMPARE(boxes_->Texts(), QStringList{box});
  }

  void deviationIsShownOnlyForZeSouboru() {
    // The points and settings equal those of the preceding test, which does show a box, so the
    // changed choice alone accounts for the empty list.
    linearizace_->SetText("linearizováno");
    const Points points{{0, 0}, {50, 50.18516}, {100, 100}};
    WritePointFile(points);
    PreparePointFileFit(points, 1);
    RunPolynomialLinearisation();
    QCOMPARE(FitError, 0);
    QCOMPARE(boxes_->Texts(), QStringList{});
  }

  void parameterCheck_data() {
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("degree");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("begin = end with step 0") << 5.0 << 5.0 << 0.0 << 2 << QStringList{"Chyba teploty", kFailed};
    QTest::newRow("step larger than the span") << 0.0 << 10.0 << 10.5 << 2 << QStringList{"Chyba teploty", kFailed};
    QTest::newRow("negative step") << 0.0 << 10.0 << -0.1 << 2 << QStringList{"Chyba teploty", kFailed};
    QTest::newRow("degree -1") << 0.0 << 10.0 << 0.1 << -1 << QStringList{"Chyba stupne polynomu", kFailed};
    QTest::newRow("degree 21 has no room in the sums")
        << 0.0 << 10.0 << 0.1 << 21 << QStringList{"Chyba stupne polynomu", kFailed};
    // Both checks run before the fit gives up: a wrong step does not hide a wrong degree, and the
    // closing box still appears once.
    QTest::newRow("step and degree both wrong")
        << 0.0 << 10.0 << 11.0 << -1 << QStringList{"Chyba teploty", "Chyba stupne polynomu", kFailed};
    // Ordered comparisons with NaN are false, so a check that merely asks whether the step is too
    // large would let this row through. The range has to be rejected explicitly or by a condition
    // that must hold.
    QTest::newRow("a range that is no number") << double(NAN) << 10.0 << 0.1 << 2
                                               << QStringList{"Chyba teploty", kFailed};
    QTest::newRow("an infinite range end") << 0.0 << double(INFINITY) << 0.1 << 2
                                           << QStringList{"Chyba teploty", kFailed};
    // This is the limit of the step check: 10 is accepted where 10.5 was refused. The pass takes
    // 0, 10 and the first value beyond the end, 20, which is enough for a straight line.
    QTest::newRow("step equal to the span passes") << 0.0 << 10.0 << 10.0 << 1 << QStringList{};
  }
  void parameterCheck() {
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(int, degree);
    QFETCH(QStringList, boxes);
    // 77 is a marker no row uses as a degree. A refused fit must leave it in place, which shows
    // that FittedDegree is set on success and not at the start.
    FittedDegree = 77;
    PrepareCharacteristicFit(CurveLinear, begin, end, step, degree);
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), boxes);
    QCOMPARE(FitError, boxes.isEmpty() ? 0 : 1);
    QCOMPARE(FitState, 5);
    QCOMPARE(FittedDegree, boxes.isEmpty() ? degree : 77);
  }

  void coefficientRange_data() {
    QTest::addColumn<double>("c0");
    QTest::addColumn<double>("c1");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<double>("c0After");
    QTest::addColumn<double>("c1After");
    QTest::newRow("2E+38 keeps its value with an overflow box")
        << 2e38 << 1.0 << QStringList{"Doslo k preteceni"} << 2e38 << 1.0;
    QTest::newRow("1E-40 becomes 0 with an underflow box")
        << 1.0 << 1e-40 << QStringList{"Doslo k podteceni"} << 1.0 << 0.0;
    QTest::newRow("exactly 0 is no underflow") << 0.0 << 1.0 << QStringList{} << 0.0 << 1.0;
    // The underflow sits in the lower coefficient and the overflow in the higher one, yet the
    // overflow box comes first. The boxes follow the kind of error, not the position of the
    // coefficient.
    QTest::newRow("both in one fit: overflow first")
        << 1e-40 << -2e38 << QStringList{"Doslo k preteceni", "Doslo k podteceni"} << 0.0 << -2e38;
    QTest::newRow("each box at most once")
        << 3e38 << 4e38 << QStringList{"Doslo k preteceni"} << 3e38 << 4e38;
  }
  void coefficientRange() {
    QFETCH(double, c0);
    QFETCH(double, c1);
    QFETCH(QStringList, boxes);
    QFETCH(double, c0After);
    QFETCH(double, c1After);
    // CheckCoefficientRange takes no arguments: it finds its row of coefficients through
    // FittedDegree, which must therefore be set before the call.
    FittedDegree = 1;
    PolyCoefficients[1][0] = c0;
    PolyCoefficients[1][1] = c1;
    CheckCoefficientRange();
    QCOMPARE(boxes_->Texts(), boxes);
    QCOMPARE(double(PolyCoefficients[1][0]), c0After);
    QCOMPARE(double(PolyCoefficients[1][1]), c1After);
  }

  void fallingPolynomialWarnsAtEachFallingStep() {
    // y = -(S - 5)^2 over the signals 0..10, scanned in steps of 2.
    InputCurveCode = CurveLinear;
    FitRangeBegin = 0;
    FitRangeEnd = 10;
    PolyCoefficients[2][0] = -25;
    PolyCoefficients[2][1] = 10;
    PolyCoefficients[2][2] = -1;
    // The reported slope is the difference quotient over the step ahead, not the tangent. From 4
    // to 6 the value goes from -1 to -1, giving 0; from 6 to 8 it goes from -1 to -9, giving -4;
    // from 8 to 10 it goes from -9 to -25, giving -8. The steps from 0 and 2 rise with 8 and 4 and
    // stay silent. A slope of exactly 0 already warns.
    CheckPolynomialMonotone(2);
    const QString warning = QStringLiteral("fce neni v tomto bode prosta -\"vstup\",\"vystup\",\"smernice\"");
    QCOMPARE(boxes_->Texts(), (QStringList{warning, "4  -1  0", warning, "6  -1  -4", warning, "8  -9  -8"}));
  }

  void fallingSignalMakesNoScanStep() {
    InputCurveCode = CurvePointFileLine;
    // With slope -1 the range 0..10 maps to signals 0..-10. The upward scan starts beyond its end
    // and makes no step, so even the falling polynomial below brings no warning.
    InverseLine.Slope = -1;
    InverseLine.Intercept = 0;
    FitRangeBegin = 0;
    FitRangeEnd = 10;
    PolyCoefficients[1][1] = -1;
    CheckPolynomialMonotone(1);
    QCOMPARE(boxes_->Texts(), QStringList{});
  }

  void fallingFitIsStillHandedOver() {
    // The fitted line falls: the pair of boxes for each of the five steps, and
    // the fit counts as successful.
    PrepareCharacteristicFit(CurvePointFileLine, 0, 10, 0.1, 1);
    linearizace_->SetText("ze souboru");
    // The line through these points would have slope -1 and intercept 10, so the signals would
    // fall and the scan would make no step, as in the preceding test. A rising line is set by hand
    // to get the five steps, which is why PreparePointFileFit is not used here.
    InverseLine.Slope = 1;
    InverseLine.Intercept = 0;
    FitState = FitFromPointFile;
    const Points points{{0, 10}, {5, 5}, {10, 0}};
    WritePointFile(points);
    LinPointCount = 3;
    for (int i = 1; i <= 3; ++i) {
      LinPointsMeasured[i] = points[i - 1].first;
      LinPointsDesired[i] = points[i - 1].second;
    }
    RunPolynomialLinearisation();
    QCOMPARE(FitError, 0);
    QVERIFY(std::fabs(double(PolyCoefficients[1][1]) + 1) < 1e-15);
    const QStringList texts = boxes_->Texts();
    // One deviation box comes first, then a warning and a line of numbers for each of the signals
    // 0, 2, 4, 6 and 8: eleven in total.
    QCOMPARE(texts.size(), 1 + 2 * 5);
    QCOMPARE(texts.front(), QString("Max.odchylka v % =0"));
  }

  void singularNormalMatrixFailsTheFit_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("degree");
    // A polynomial of degree n needs n + 1 distinct signals. Here three points share the signal 2,
    // so the sums of powers are 3, 6 and 12 and the determinant is 3 * 12 - 6 * 6 = 0. The other
    // rows offer three signals for four coefficients and two for three.
    QTest::newRow("all signals equal") << Points{{2, 3}, {2, 5}, {2, 7}} << 1;
    QTest::newRow("degree equal to the number of points") << Points{{1, 3}, {2, 5}, {3, 8}} << 3;
    QTest::newRow("two distinct signals for degree 2") << Points{{1, 3}, {1, 4}, {2, 5}, {2, 6}} << 2;
  }
  void singularNormalMatrixFailsTheFit() {
    QFETCH(Points, points);
    QFETCH(int, degree);
    WritePointFile(points);
    PreparePointFileFit(points, degree);
    // The row is filled with 7 beforehand so that a partial or zeroed result of the failed fit
    // would be noticed.
    for (int k = 0; k <= 20; ++k) PolyCoefficients[degree][k] = 7;
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{kFailed});
    QCOMPARE(FitError, 1);
    QCOMPARE(FitState, 5);
    for (int k = 0; k <= 20; ++k) QCOMPARE(double(PolyCoefficients[degree][k]), 7.0);
  }

  // The table check of the point-file pass, with its established conditions.
  void rangeAgainstTheTable_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("boxes");
    const QString beginOutside = QString::fromUtf8("Počátek měřicího rozsahu je mimo tabulku hodnot.");
    const QString endOutside = QString::fromUtf8("Konec měřicího rozsahu je mimo tabulku hodnot.");
    QTest::newRow("rising table wider than 1.0 never fails")
        << Points{{0, 0}, {1, 5}, {2, 10}} << -5.0 << 20.0 << QStringList{"Max.odchylka v % =0"};
    QTest::newRow("narrow rising table, begin strictly inside")
        << Points{{0, 0}, {1, 0.25}, {2, 0.5}} << 0.2 << 0.5 << QStringList{beginOutside, kFailed};
    QTest::newRow("narrow rising table, both bounds strictly inside")
        << Points{{0, 0}, {1, 0.25}, {2, 0.5}} << 0.1 << 0.4 << QStringList{beginOutside, endOutside, kFailed};
    QTest::newRow("narrow rising table, bounds on its ends pass")
        << Points{{0, 0}, {1, 0.25}, {2, 0.5}} << 0.0 << 0.5 << QStringList{"Max.odchylka v % =0"};
    QTest::newRow("falling table never fails")
        << Points{{0, 10}, {1, 5}, {2, 0}} << 2.0 << 8.0 << QStringList{"Max.odchylka v % =0"};
  }
  void rangeAgainstTheTable() {
    QFETCH(Points, points);
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(QStringList, boxes);
    WritePointFile(points);
    PreparePointFileFit(points, 1);
    // The range set by the preparation is replaced, so the step is recomputed as well. Otherwise
    // it would still be a hundredth of the table's own range.
    FitRangeBegin = begin;
    FitRangeEnd = end;
    FitStep = (end - begin) / 100;
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), boxes);
    QCOMPARE(FitError, boxes.contains(kFailed) ? 1 : 0);
  }

  void emptyPointTableFailsCleanly() {
    // The preparation needs at least one point to find the range, so the table is filled normally
    // and emptied afterwards through its count.
    PreparePointFileFit(Points{{1, 1}, {2, 2}}, 1);
    LinPointCount = 0;
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{kFailed});
    QCOMPARE(FitError, 1);
    QCOMPARE(FitState, 5);
  }

  void fitWithoutAPointSourceIsRefused() {
    PrepareCharacteristicFit(CurveLinear, 0, 10, 0.1, 1);
    // A finished fit, successful or not, leaves 5 here. Running again without choosing a source
    // must be refused and not repeat the old computation.
    FitState = 5;  // left from the last fit
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{kFailed});
    QCOMPARE(FitError, 1);
  }

  void pointFileGoneBeforeTheResidualPass() {
    const Points points{{1, 3}, {2, 5}, {3, 7}, {4, 9}};
    PreparePointFileFit(points, 1);
    // The coefficients come from the tables in memory and the file is read just for the deviation.
    // A missing file therefore costs a message and clears FileOperationOk, while the fitted slope
    // of 2 and FitError 0 stand.
    PointFile.Assign(dir_->filePath("smazany.txt"));
    FileOperationOk = 1;
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), (QStringList{"Soubor nenalezen", "Max.odchylka v % =0"}));
    QCOMPARE(FitError, 0);
    QCOMPARE(FileOperationOk, 0);
    QVERIFY(std::fabs(double(PolyCoefficients[1][1]) - 2) < 1e-13);
  }

  void failingCharacteristicStopsTheFit_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("spline file") << 13;
    QTest::newRow("undefined code 17") << 17;
  }
  void failingCharacteristicStopsTheFit() {
    QFETCH(int, code);
    PrepareCharacteristicFit(code, 0, 100, 1, 4);
    RunPolynomialLinearisation();
    // The range holds 101 values, yet the message appears once: the pass stops at the first value
    // the characteristic cannot supply.
    QCOMPARE(boxes_->Texts(), (QStringList{"Dany prubeh neni v programu jeste zadan", kFailed}));
    QCOMPARE(FitError, 1);
    QCOMPARE(FitState, 5);
  }

  void stepTooSmallToMoveTheValueFails() {
    // 1e20 + 1e-3 is 1e20 in extended precision: the pass could never end.
    PrepareCharacteristicFit(CurveLinear, 1e20L, 1e20L + 65536, 1e-3L, 1);
    // At 1e20 neighbouring numbers with a 64-bit mantissa are 8 apart, so adding 0.001 changes
    // nothing. The step is positive and smaller than the span of 65536, so the parameter check
    // accepts it and the pass itself has to notice the standstill.
    RunPolynomialLinearisation();
    QCOMPARE(boxes_->Texts(), QStringList{kFailed});
    QCOMPARE(FitError, 1);
  }

  void errorFromAnEarlierComputationIsCleared() {
    FitError = 1;
    PrepareCharacteristicFit(CurveLinear, 0, 100, 1, 2);
    RunPolynomialLinearisation();
    QCOMPARE(FitError, 0);
    QCOMPARE(FittedDegree, 2);
  }

  void powersAreAccumulatedUpwards() {
    PolyCoefficients[3][0] = 1;
    PolyCoefficients[3][1] = -2;
    PolyCoefficients[3][2] = 0.5L;
    PolyCoefficients[3][3] = 0.25L;
    // The terms are 1, -2 * 2, 0.5 * 4 and 0.25 * 8, which add up to 1. These values are exact in
    // binary. At 0 the constant term alone remains, so the zeroth power must count as 1 there.
    QCOMPARE(double(EvalPolynomialPowers(3, 2)), 1.0 - 4 + 2 + 2);
    QCOMPARE(double(EvalPolynomialPowers(3, 0)), 1.0);
  }
};

// The test class is defined in a source file, so the moc output has to be included after it;
// without that the slots and meta-object would not be linked in.
QTEST_MAIN(PolynomialFitTest)
#include "test_polyfit.moc"
