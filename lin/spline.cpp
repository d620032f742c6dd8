#include "lin/spline.h"

#include <cmath>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/sensorlimits.h"
#include "platform/dialogs.h"

std::int32_t SplineFitIntervals = 20;
SplinePointsT SplineValues;
SplinePointsT SplineKnots;
SplineMatrixT SplineMatrix;
SplineVectorT SplineRhs;
SplineVectorT SplineMoments;
SplineIntervalsT SplineCoeffA;
SplineIntervalsT SplineCoeffB;
SplineIntervalsT SplineCoeffC;
SplineIntervalsT SplineCoeffD;
std::int32_t SplineIntervalCount = 0;
std::int32_t SensorLimitError = 0;
bool SplineFirstPoint = true;
bool SplinePointsDone = false;
long double SplineMaxDeviation = 0;

void ResetSplineState() {
  SplineFitIntervals = 20;
  SplineValues = {};
  SplineKnots = {};
  SplineMatrix = {};
  SplineRhs = {};
  SplineMoments = {};
  SplineCoeffA = {};
  SplineCoeffB = {};
  SplineCoeffC = {};
  SplineCoeffD = {};
  SplineIntervalCount = 0;
  SensorLimitError = 0;
  SplineFirstPoint = true;
  SplinePointsDone = false;
  SplineMaxDeviation = 0;
}

namespace {

constexpr std::int32_t kIntervals = 20;

// Knots of the square-root variant, in per cent of the range (knot 0 at 0 %).
const long double kSquareRootKnotPercent[kIntervals + 1] = {
    0, 0.1L, 0.14L, 0.25L, 0.5L, 1, 2, 4, 7, 10, 12, 16, 20, 25, 30, 40, 50, 60, 70, 80, 100};

bool IsSquareRootVariant() { return FitCurveType == CurveSquareRoot; }

// f(T) through the characteristic; false when it failed (FitError is then 1).
bool Characteristic(long double T, long double& signal) {
  SensorIn = T;
  EvalSensorCharacteristic();
  signal = SensorOut;
  return FitError == 0;
}

// Values above the single range lose their meaning in the transmitter; values
// below it would become denormal there. 0 counts as neither.
void CheckOneCoefficient(long double& v, bool& overflow, bool& underflow) {
  if (std::fabs(v) >= 1.7014117e38L) overflow = true;
  if (std::fabs(v) > 0 && std::fabs(v) <= 2.9387359e-39L) {
    underflow = true;
    v = 0;
  }
}

// The first interval of the square-root variant as the straight chord between
// its two knots, so that the spline stays continuous at S_1.
void OfferLinearFirstInterval() {
  if (!Confirm(QString::fromUtf8("Chcete převést prvni část úseku na linearni (do 0.1% z rozpětí)?")))
    return;
  SplineCoeffA[0] = SplineValues[0];
  SplineCoeffB[0] = (SplineValues[1] - SplineValues[0]) / (SplineKnots[1] - SplineKnots[0]);
  SplineCoeffC[0] = 0;
  SplineCoeffD[0] = 0;
}

}  // namespace

void RunSplineLinearisation() {
  FitSplineOnce();
  if (FitError == 0) {
    SplineIntervalCount = SplineFitIntervals;
  } else {
    ShowInfo(QStringLiteral("Chyba cteni v SPLUNIT1 prip.klonu,stiskni ENTER"));
  }
}

void FitSplineOnce() {
  // Every way out below leaves FitError at the fit's own outcome.
  FitError = 0;
  CheckSplineParameters();
  if (FitError != 0) return;
  BuildSplineSystem();
  if (FitError != 0) return;
  if (!SolveSplineSystem(SplineMatrix, SplineRhs, SplineMoments)) {
    FitError = 1;
    return;
  }
  ComputeSplineCoefficients();
  if (IsSquareRootVariant()) OfferLinearFirstInterval();
  CheckSplineCoefficientRange();
  VerifySpline();
}

void CheckSplineParameters() {
  const long double b = FitRangeBegin;
  const long double e = FitRangeEnd;
  SplineFitIntervals = kIntervals;
  SensorLimitError = 0;
  FitStep = (e - b) / 900;

  // Written so that a range that is no number fails as well.
  bool failed = false;
  if (!(e - b > 0) || !(FitStep > 0) || !std::isfinite(e - b)) {
    ShowInfo(QStringLiteral("Chyba poc.intervalu nebo teploty nebo kroku"));
    failed = true;
  }
  if (FitCurveType >= 0 && FitCurveType <= LastSensorCurve)
    CheckRangeAgainstSensorLimits(SplineRangeLimits[FitCurveType].Lower, SplineRangeLimits[FitCurveType].Upper);
  if (failed || SensorLimitError == 1) FitError = 1;
}

void BuildSplineSystem() {
  const long double b = FitRangeBegin;
  const long double e = FitRangeEnd;
  const std::int32_t N = SplineFitIntervals;

  // Knots.
  for (std::int32_t i = 0; i <= N; ++i) {
    if (IsSquareRootVariant())
      SplineValues[i] = i == 0 ? b : b + (e - b) / 100 * kSquareRootKnotPercent[i];
    else
      SplineValues[i] = ((e - b) / N) * i + b;
    if (!Characteristic(SplineValues[i], SplineKnots[i])) return;
  }
  const SplinePointsT& T = SplineValues;
  const SplinePointsT& S = SplineKnots;

  // Knot distances; the spline needs strictly rising signals.
  IndexedArray<long double, 0, 19> h;
  for (std::int32_t i = 0; i <= N - 1; ++i) {
    h[i] = S[i + 1] - S[i];
    if (!(h[i] > 0) || !std::isfinite(h[i])) {
      FitError = 1;
      return;
    }
  }

  // Inner rows.
  IndexedArray<long double, 1, 19> mu;
  IndexedArray<long double, 1, 19> lambda;
  for (std::int32_t i = 1; i <= N - 1; ++i) {
    mu[i] = h[i - 1] / (h[i - 1] + h[i]);
    lambda[i] = 1 - mu[i];
    SplineRhs[i] = 6 / (h[i - 1] + h[i]) * ((T[i + 1] - T[i]) / h[i] - (T[i] - T[i - 1]) / h[i - 1]);
  }

  // End slopes of T over S, from f at b, b + step, e - step and e.
  const long double startStep = IsSquareRootVariant() ? (e - b) / 10000 : 1.0L;
  const long double endStep = IsSquareRootVariant() ? (e - b) / 1000 : 1.0L;
  long double fb, fbStep, feStep, fe;
  if (!Characteristic(b, fb) || !Characteristic(b + startStep, fbStep) ||
      !Characteristic(e - endStep, feStep) || !Characteristic(e, fe))
    return;
  const long double s0 = ((b + startStep) - b) / (fbStep - fb);
  const long double sN = (e - (e - endStep)) / (fe - feStep);
  if (!std::isfinite(s0) || !std::isfinite(sN)) {
    FitError = 1;
    return;
  }

  // End rows.
  SplineRhs[0] = 6 / h[0] * ((T[1] - T[0]) / h[0] - s0);
  SplineRhs[N] = 6 / h[N - 1] * (sN - (T[N] - T[N - 1]) / h[N - 1]);

  // The matrix.
  for (std::int32_t i = 0; i <= N; ++i)
    for (std::int32_t j = 0; j <= N; ++j) SplineMatrix[i][j] = 0;
  for (std::int32_t i = 0; i <= N; ++i) SplineMatrix[i][i] = 2;
  SplineMatrix[0][1] = 1;
  SplineMatrix[N][N - 1] = 1;
  for (std::int32_t i = 1; i <= N - 1; ++i) {
    SplineMatrix[i][i - 1] = mu[i];
    SplineMatrix[i][i + 1] = lambda[i];
  }
}

void ComputeSplineCoefficients() {
  const SplinePointsT& T = SplineValues;
  const SplinePointsT& S = SplineKnots;
  const SplineVectorT& M = SplineMoments;
  for (std::int32_t i = 0; i <= SplineFitIntervals - 1; ++i) {
    const long double h = S[i + 1] - S[i];
    SplineCoeffA[i] = T[i];
    SplineCoeffB[i] = (T[i + 1] - T[i]) / h - h * (2 * M[i] + M[i + 1]) / 6;
    SplineCoeffC[i] = M[i] / 2;
    SplineCoeffD[i] = (M[i + 1] - M[i]) / (6 * h);
  }
}

void CheckSplineCoefficientRange() {
  bool overflow = false;
  bool underflow = false;
  for (std::int32_t i = 0; i <= kIntervals - 1; ++i) {
    CheckOneCoefficient(SplineCoeffA[i], overflow, underflow);
    CheckOneCoefficient(SplineCoeffB[i], overflow, underflow);
    CheckOneCoefficient(SplineCoeffC[i], overflow, underflow);
    CheckOneCoefficient(SplineCoeffD[i], overflow, underflow);
  }
  if (overflow) ShowInfo(QStringLiteral("Doslo k preteceni"));
  if (underflow) ShowInfo(QStringLiteral("Doslo k podteceni"));
}

void VerifySpline() {
  FitError = 0;
  SplineFirstPoint = true;
  SplinePointsDone = false;
  SplineMaxDeviation = 0;
  do {
    NextSplinePoint();
    // The point beyond the end only closes the pass; the spline is not meant
    // to hold there.
    if (FitError == 0 && SensorIn <= FitRangeEnd) {
      long double deviation = std::fabs(SensorIn - EvalSpline(SensorOut));
      if (std::isnan(deviation)) deviation = HUGE_VALL;  // a spline without a value misses entirely
      if (deviation > SplineMaxDeviation) SplineMaxDeviation = deviation;
    }
  } while (!SplinePointsDone && FitError == 0);
}

void NextSplinePoint() {
  if (SplineFirstPoint) {
    SensorIn = FitRangeBegin;
    SplineFirstPoint = false;
  } else {
    const long double previous = SensorIn;
    SensorIn = SensorIn + FitStep;
    // A step too small to move the value would never reach the end.
    if (!(SensorIn > previous)) {
      FitError = 1;
      SplinePointsDone = true;
      return;
    }
  }
  EvalSensorCharacteristic();
  if (SensorIn > FitRangeEnd) SplinePointsDone = true;
}

std::int32_t FindSplineInterval(long double x) {
  std::int32_t j = 0;
  while (j <= SplineFitIntervals - 1 && x >= SplineKnots[j]) j = j + 1;
  return j == 0 ? 0 : j - 1;
}

long double EvalSpline(long double x) {
  const std::int32_t i = FindSplineInterval(x);
  const long double u = x - SplineKnots[i];
  return (SplineCoeffC[i] * (u * u) + SplineCoeffB[i] * u + SplineCoeffA[i]) +
         (SplineCoeffD[i] * (u * u)) * u;
}
