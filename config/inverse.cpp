#include "config/inverse.h"

#include <QString>

#include <cmath>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "platform/dialogs.h"
#include "platform/indexed_array.h"

long double InverseTarget = 0;
long double InverseResult = 0;
InverseBoundsT InverseBounds;

void ResetInverseState() {
  InverseTarget = 0;
  InverseResult = 0;
  InverseBounds = {};
}

namespace {

// Search intervals by characteristic code. They are narrower than the allowed
// ranges of several thermocouples: the search is meant for the ranges met in
// practice, and a value outside them is reported rather than guessed.
const IndexedArray<InverseBoundsT, 0, LastSensorCurve> kSearchIntervals = [] {
  IndexedArray<InverseBoundsT, 0, LastSensorCurve> rows;
  rows[CurveN] = {-50, 1370};
  rows[CurveK] = {-50, 1370};
  rows[CurveT] = {-50, 400};
  rows[CurveJ] = {-50, 1200};
  rows[CurveE] = {-50, 1000};
  rows[CurveR] = {0, 1760};
  rows[CurveS] = {0, 1760};
  rows[CurveB] = {100, 1820};
  rows[CurveL] = {-50, 900};
  rows[CurvePt100] = {-200, 850};
  rows[CurvePt1000] = {-200, 850};
  rows[CurveNi100] = {-70, 250};
  rows[CurveNi1000] = {-70, 250};
  return rows;
}();

constexpr long double kToleranceDivisor = 1e7L;

const QString kNoInverseMessage = QStringLiteral("Hodnotu z převodníku nelze převést zpět na vstupní veličinu.");

long double TruncatedTo3Decimals(long double x) { return std::trunc(x * 1000) / 1000; }

// The characteristic at x.
long double Characteristic(long double x) {
  SensorIn = x;
  EvalSensorCharacteristic();
  return SensorOut;
}

// Halves [lo, hi] until the characteristic at the midpoint is close enough to
// the target; the characteristic is taken to rise with its input.
bool Bisect() {
  const long double tolerance = (InverseBounds.Upper - InverseBounds.Lower) / kToleranceDivisor;
  float lo = static_cast<float>(InverseBounds.Lower);
  float hi = static_cast<float>(InverseBounds.Upper);
  for (int halving = 0; halving < kInverseMaxHalvings; ++halving) {
    const long double mid = (static_cast<long double>(lo) + static_cast<long double>(hi)) / 2;
    const long double f = Characteristic(mid);
    if (f >= InverseTarget)
      hi = static_cast<float>(mid);
    else
      lo = static_cast<float>(mid);
    if (std::fabs(InverseTarget - f) < tolerance) {
      InverseResult = TruncatedTo3Decimals(mid);
      return true;
    }
  }
  return false;
}

}  // namespace

bool vypocet_inverz() {
  if (FitCurveType == CurveLinear) {
    InverseResult = InverseTarget;
    return true;
  }
  // Only the sensor characteristics have a search interval; any other code
  // (a spline file, the point file's line, the square root, an unknown byte)
  // would search an interval left from an earlier call or none at all. The
  // interval is that of the curve evaluated, or the search means nothing.
  const bool sensor = FitCurveType >= 0 && FitCurveType <= LastSensorCurve && InputCurveCode == FitCurveType;
  if (sensor) {
    InverseBounds = kSearchIntervals[FitCurveType];
    if (Bisect()) return true;
  }
  ShowInfo(kNoInverseMessage);
  return false;
}
