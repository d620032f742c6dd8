#include "lin/polyfit.h"

#include <cmath>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/numtext.h"

CoefficientMatrixT PolyCoefficients;
long double PercentRangeBegin = 0;
long double PercentRangeEnd = 0;

NormalVectorT RightHandSums;
IndexedArray<long double, 0, 40> PowerSums;
NormalMatrixT NormalMatrix;
long double PolyMaxDeviation = 0;
long double PolyMaxDeviationPercent = 0;
long double PolyMaxDeviationInRange = 0;
std::int32_t FitPointIndex = 0;
std::uint8_t FitPointsDone = 0;
std::uint8_t FitFirstPoint = 0;
IndexedArray<long double, 1, 21> DistinctSignals;
std::int32_t DistinctSignalCount = 0;

TComboBox* LinearisationChoice = nullptr;

void ResetPolynomialFitState() {
  PolyCoefficients = {};
  PercentRangeBegin = 0;
  PercentRangeEnd = 0;
  RightHandSums = {};
  PowerSums = {};
  NormalMatrix = {};
  PolyMaxDeviation = 0;
  PolyMaxDeviationPercent = 0;
  PolyMaxDeviationInRange = 0;
  FitPointIndex = 0;
  FitPointsDone = 0;
  FitFirstPoint = 0;
  DistinctSignals = {};
  DistinctSignalCount = 0;
}

namespace {

constexpr std::int32_t kMaxDegree = 20;

// In rounded arithmetic a matrix of too few distinct signals rarely comes out
// exactly singular, so the points are counted.
void CountDistinctSignal(long double S, std::int32_t needed) {
  if (DistinctSignalCount >= needed) return;
  for (std::int32_t k = 1; k <= DistinctSignalCount; ++k)
    if (DistinctSignals[k] == S) return;
  DistinctSignalCount = DistinctSignalCount + 1;
  DistinctSignals[DistinctSignalCount] = S;
}

// A bound of the range compared with the first and the last desired value.
// The conditions are kept as point tables have always been checked: a table
// rising by more than 1.0, or any falling one, never fails here (the main
// window already keeps the range inside the table); a rising table spanning
// 1.0 or less fails for a bound strictly inside it.
bool BoundOutsideTable(long double v) {
  const long double first = LinPointsDesired[1];
  const long double last = LinPointsDesired[LinPointCount];
  if (last - first > 1.0L) return first > v && last < v;
  return first < v && last > v;
}

void CheckRangeAgainstTable() {
  if (BoundOutsideTable(FitRangeBegin)) {
    ShowInfo(QString::fromUtf8("Počátek měřicího rozsahu je mimo tabulku hodnot."));
    FitError = 1;
  }
  if (BoundOutsideTable(FitRangeEnd)) {
    ShowInfo(QString::fromUtf8("Konec měřicího rozsahu je mimo tabulku hodnot."));
    FitError = 1;
  }
}

void NextPointFilePoint() {
  const std::int32_t i = FitPointIndex;
  // No such point (an empty table): the pass could never find its last point.
  if (i < 1 || i > LinPointCount || LinPointCount > 100) {
    FitError = 1;
    FitPointsDone = 1;
    return;
  }
  SensorOut = LinPointsMeasured[i];
  SensorIn = LinPointsDesired[i];
  if (i == LinPointCount) {
    FitPointsDone = 1;
    return;
  }
  CheckRangeAgainstTable();
  FitPointIndex = i + 1;
}

void NextCharacteristicPoint() {
  if (FitFirstPoint == 1) {
    SensorIn = FitRangeBegin;
    FitFirstPoint = 0;
  } else {
    const long double previous = SensorIn;
    SensorIn = SensorIn + FitStep;
    // A step too small to move the value would never reach the end.
    if (!(SensorIn > previous)) {
      FitError = 1;
      FitPointsDone = 1;
      return;
    }
  }
  EvalSensorCharacteristic();
  if (SensorIn > FitRangeEnd) FitPointsDone = 1;
}

}  // namespace

void RunPolynomialLinearisation() {
  FitPolynomialOnce();
  if (FitError != 0) ShowInfo(QStringLiteral("Chyba v datech pro linearizaci."));
  FitState = FitDone;
}

void FitPolynomialOnce() {
  const std::int32_t n = FitDegree;
  ResetFitData();
  CheckFitParameters();
  if (FitError != 0) return;
  FittedDegree = n;
  AccumulateNormalSums();
  if (FitError == 1) return;
  if (DistinctSignalCount < n + 1) {
    // Fewer distinct signals than coefficients: no unique polynomial.
    FitError = 1;
    return;
  }
  BuildNormalMatrix();
  if (!SolveGaussJordan(NormalMatrix, RightHandSums, n, PolyCoefficients)) {
    FitError = 1;
    return;
  }
  CheckCoefficientRange();
  ComputeFitResiduals();
  if (FitError == 1) return;
  ReportMaxDeviation();
  CheckPolynomialMonotone(static_cast<std::uint8_t>(n));
}

void ResetFitData() {
  FitError = 0;
  for (int k = 0; k <= 20; ++k) RightHandSums[k] = 0;
  for (int k = 0; k <= 40; ++k) PowerSums[k] = 0;
  FitFirstPoint = 1;
  FitPointsDone = 0;
}

void CheckFitParameters() {
  bool failed = false;
  // Written so that a range or step that is no finite number fails as well.
  const long double span = FitRangeEnd - FitRangeBegin;
  if (!(FitStep > 0) || !(FitStep <= span) || !std::isfinite(FitRangeBegin) ||
      !std::isfinite(FitRangeEnd)) {
    ShowInfo(QStringLiteral("Chyba teploty"));
    failed = true;
  }
  // The sums and the matrix have room for degree 20.
  if (FitDegree < 0 || FitDegree > kMaxDegree) {
    ShowInfo(QStringLiteral("Chyba stupne polynomu"));
    failed = true;
  }
  if (failed) FitError = 1;
}

void NextFitPoint() {
  if (FitState == FitFromPointFile) {
    NextPointFilePoint();
  } else if (FitState == FitFromCharacteristic) {
    NextCharacteristicPoint();
  } else {
    // No source of points: refuse rather than loop for ever.
    FitError = 1;
    FitPointsDone = 1;
  }
}

void AccumulateNormalSums() {
  const std::int32_t n = FitDegree;
  FitPointIndex = 1;
  PercentRangeBegin = FitRangeBegin;
  PercentRangeEnd = FitRangeEnd;
  DistinctSignalCount = 0;
  do {
    NextFitPoint();
    const long double S = SensorOut;
    const long double T = SensorIn;
    if (FitError == 1) return;
    long double p = 1;
    for (std::int32_t k = 0; k <= n; ++k) {
      RightHandSums[k] = RightHandSums[k] + T * p;
      p = p * S;
    }
    p = 1;
    for (std::int32_t k = 0; k <= 2 * n; ++k) {
      PowerSums[k] = PowerSums[k] + p;
      p = p * S;
    }
    CountDistinctSignal(S, n + 1);
  } while (FitPointsDone != 1);
}

void BuildNormalMatrix() {
  const std::int32_t n = FitDegree;
  for (std::int32_t i = 1; i <= n + 1; ++i)
    for (std::int32_t j = 1; j <= n + 1; ++j) NormalMatrix[i][j] = PowerSums[i + j - 2];
}

void CheckCoefficientRange() {
  bool overflow = false;
  bool underflow = false;
  for (std::int32_t k = 0; k <= FittedDegree; ++k) {
    long double& c = PolyCoefficients[FittedDegree][k];
    if (std::fabs(c) >= 1.7014117E+38L) overflow = true;
    if (std::fabs(c) > 0 && std::fabs(c) <= 2.9387359E-39L) {
      underflow = true;
      c = 0;
    }
  }
  if (overflow) ShowInfo(QStringLiteral("Doslo k preteceni"));
  if (underflow) ShowInfo(QStringLiteral("Doslo k podteceni"));
}

void ComputeFitResiduals() {
  const std::int32_t n = FitDegree;
  FitFirstPoint = 1;
  FitError = 0;
  FitPointsDone = 0;
  PolyMaxDeviation = 0;
  PolyMaxDeviationInRange = 0;
  if (FitState == FitFromPointFile) CheckPointFileExists();
  FitPointIndex = 1;
  do {
    NextFitPoint();
    const long double S = SensorOut;
    const long double T = SensorIn;
    if (FitError == 1) return;
    const long double r = T - EvalPolynomialPowers(static_cast<std::uint8_t>(n), S);
    if (std::fabs(r) > PolyMaxDeviation) PolyMaxDeviation = std::fabs(r);
    const bool inRange = T >= FitRangeBegin && T <= FitRangeEnd;
    if (inRange && std::fabs(r) > PolyMaxDeviationInRange) PolyMaxDeviationInRange = std::fabs(r);
  } while (FitPointsDone != 1);
}

void CheckPointFileExists() {
  // Only whether the file can still be opened; the points come from memory.
  try {
    PointFile.Reset();
    PointFile.Close();
    FileOperationOk = 1;
  } catch (const EInOutError&) {
    ShowInfo(QStringLiteral("Soubor nenalezen"));
    FileOperationOk = 0;
  }
}

void ReportMaxDeviation() {
  PolyMaxDeviationPercent = PolyMaxDeviation / (PercentRangeEnd - PercentRangeBegin) * 100;
  if (LinearisationChoice == nullptr || LinearisationChoice->Text() != QStringLiteral("ze souboru"))
    return;
  ShowInfo(QStringLiteral("Max.odchylka v % =") +
           FloatToStr(RoundHalfEven(PolyMaxDeviationPercent * 1000) / 1000));
}

void CheckPolynomialMonotone(std::uint8_t degree) {
  SensorIn = FitRangeBegin;
  EvalSensorCharacteristic();
  const long double lo = SensorOut;
  SensorIn = FitRangeEnd;
  EvalSensorCharacteristic();
  const long double hi = SensorOut;
  const long double step = (hi - lo) / 5;

  long double S = lo;
  long double y = EvalPolynomialPowers(degree, S);
  while (S < hi) {
    const long double previousS = S;
    const long double previousY = y;
    S = previousS + step;
    if (!(S > previousS)) break;  // a step too small to move on
    y = EvalPolynomialPowers(degree, S);
    const long double slope = (y - previousY) / (S - previousS);
    if (slope <= 0) {
      ShowInfo(QStringLiteral("fce neni v tomto bode prosta -\"vstup\",\"vystup\",\"smernice\""));
      ShowInfo(FloatToStr(previousS) + QStringLiteral("  ") + FloatToStr(previousY) +
               QStringLiteral("  ") + FloatToStr(slope));
    }
  }
}

long double EvalPolynomialPowers(std::uint8_t degree, long double S) {
  long double sum = 0;
  long double p = 1;
  for (int k = 0; k <= degree; ++k) {
    sum = sum + PolyCoefficients[degree][k] * p;
    p = p * S;
  }
  return sum;
}
