#include "config/linearisation.h"

#include <cmath>
#include <limits>
#include <utility>

#include "config/devicecodes.h"
#include "config/memory_map.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/polyfit.h"
#include "lin/spline.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

std::uint8_t FirmwareNumber = 0;
SegmentTableT SegmentTable;
long double LinearisationDeviation = 0;

void ResetLinearisationState() {
  FirmwareNumber = 0;
  SegmentTable = SegmentTableT{};
  LinearisationDeviation = 0;
}

static_assert(kSegmentCount == Eeprom::kSegmentRecordCount);

// ------------------------------------------------------------ firmware number

std::uint8_t FirmwareFromByte(std::uint8_t stored) {
  return stored == 0 || stored == 255 ? kPolynomialFirmware : stored;
}

bool ReadFirmwareNumber() {
  if (!Device::Read(Eeprom::FirmwareNumber)) return false;
  FirmwareNumber = FirmwareFromByte(Device::ReplyByte(0));
  return true;
}

// ---------------------------------------------------------------- the fits

void FitPolynomialLinearisation() { RunPolynomialLinearisation(); }

void FitSplineLinearisation() { RunSplineLinearisation(); }

// ------------------------------------------------------- straight segments

namespace {

const QString kSegmentFailure =
    QString::fromUtf8("Nelze provést výpočet linearizace proložením lineárních úseků.");

bool IsSingle(long double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// The n points reversed in place: point n becomes point 1.
void ReversePoints(int n) {
  for (int i = 1, j = n; i < j; ++i, --j) {
    std::swap(LinPointsMeasured[i], LinPointsMeasured[j]);
    std::swap(LinPointsDesired[i], LinPointsDesired[j]);
  }
}

// The last point after which the measured value falls, as text; empty when
// the values never fall.
QString LastFallingPoint(int n) {
  QString point;
  for (int r = 2; r <= n; ++r)
    if (static_cast<float>(LinPointsMeasured[r] - LinPointsMeasured[r - 1]) < 0)
      point = FloatToStr(LinPointsMeasured[r - 1]);
  return point;
}

// The table through the n points; false on a zero step or a value that no
// single can hold.
bool StraightSegments(int n, SegmentTableT& table) {
  const auto& x = LinPointsMeasured;
  const auto& y = LinPointsDesired;
  for (int r = 1; r <= n - 1; ++r) {
    const long double step = x[r + 1] - x[r];
    if (step == 0) return false;
    const long double slope = (y[r + 1] - y[r]) / step;
    if (!IsSingle(x[r]) || !IsSingle(y[r]) || !IsSingle(slope)) return false;
    table.Records[r] = {static_cast<float>(x[r]), 0, 0, static_cast<float>(slope), static_cast<float>(y[r])};
  }
  for (int r = n; r <= kSegmentCount; ++r) table.Records[r] = table.Records[n - 1];
  if (!IsSingle(x[n])) return false;
  table.EndKnot = static_cast<float>(x[n]);
  return true;
}

}  // namespace

void BuildStraightSegmentTable() {
  FitError = 0;
  const int n = LinPointCount;
  if (n < 2 || n > kSegmentCount + 1) {
    ShowInfo(kSegmentFailure);
    FitError = 1;
    return;
  }
  if (LinPointsMeasured[2] < LinPointsMeasured[1]) ReversePoints(n);

  const QString falling = LastFallingPoint(n);
  if (!falling.isEmpty())
    ShowInfo(QString::fromUtf8("Průběh vstupní křivky není prostý v bodě ") + falling + QStringLiteral(".") +
             QString::fromUtf8("   Vstupní křivka musí mít stále rostoucí charakteristiku !!!"));

  // Built aside, so that a failure leaves no half-filled table behind.
  SegmentTableT table = SegmentTable;
  if (!StraightSegments(n, table)) {
    ShowInfo(kSegmentFailure);
    FitError = 1;
    return;
  }
  SegmentTable = table;
}

// ------------------------------------------------------ spline as segments

void BuildSegmentTable() {
  const int N = SplineIntervalCount;
  if (N < 1 || N > kSegmentCount) {
    ShowInfo(QString::fromUtf8("Nepřípustný počet intervalů pro linearizační funkci."));
    return;
  }
  // Knot i starts record i + 1; the knot after record 20 is the end knot.
  for (int i = 0; i <= N; ++i) {
    const float start = static_cast<float>(SplineKnots[i]);
    if (i + 1 <= kSegmentCount)
      SegmentTable.Records[i + 1].Start = start;
    else
      SegmentTable.EndKnot = start;
  }
  for (int i = 0; i <= N - 1; ++i) {
    SegmentRecordT& record = SegmentTable.Records[i + 1];
    record.K3 = static_cast<float>(SplineCoeffD[i]);
    record.K2 = static_cast<float>(SplineCoeffC[i]);
    record.K1 = static_cast<float>(SplineCoeffB[i]);
    record.K0 = static_cast<float>(SplineCoeffA[i]);
  }
}

// -------------------------------------------------------------- the stage

namespace {

long double FitSpan() { return FitRangeEnd - FitRangeBegin; }

bool SplineOverCharacteristic(std::int32_t curve) {
  PrepareFitOverCharacteristic(curve);
  FitSplineLinearisation();
  if (FitError != 0) return false;
  LinearisationDeviation = SplineMaxDeviation;
  ReportLinearisationDeviation(FitSpan());
  return true;
}

bool PolynomialOverCharacteristic(std::int32_t curve) {
  PrepareFitOverCharacteristic(curve);
  FitStep = std::fabs(RangeEnd - RangeStart) / 100;
  FitDegree = 4;
  FitPolynomialLinearisation();
  if (FitError != 0) return false;
  // The fit takes in the first point beyond the range's end; its miss there
  // is no miss of the range.
  LinearisationDeviation = PolyMaxDeviationInRange;
  ReportLinearisationDeviation(FitSpan());
  return true;
}

bool PolynomialOverPointFile() {
  FitInverseFlag = 0;
  FitMode = 1;
  FitState = FitFromPointFile;
  FitCurveType = CurvePointFileLine;
  FitStep = std::fabs(RangeEnd - RangeStart) / 100;
  FitDegree = SelectedDegree >= 2 && SelectedDegree <= 8 ? SelectedDegree : 6;
  FitPolynomialLinearisation();
  return FitError == 0;
}

}  // namespace

bool ComputeLinearisation(const QString& linearisation, int method) {
  const bool polynomialFirmware = FirmwareNumber == kPolynomialFirmware;

  if (linearisation == ChoiceText::ZeSouboru) {
    if (polynomialFirmware && method == MethodStraightSegments) {
      ShowInfo(QString::fromUtf8("U této verze firmware nejde provést linearizaci ") +
               QString::fromUtf8("proložením lineárními přímkami v ") + QString::fromUtf8("zadaných bodech."));
      return false;
    }
    LinearisationMode = LinearisationModeCode::FromFile;
    if (method == MethodStraightSegments) {
      BuildStraightSegmentTable();
      return FitError == 0;
    }
    return PolynomialOverPointFile();
  }

  if (linearisation == ChoiceText::Linearizovano) {
    if (polynomialFirmware) {
      LinearisationMode = LinearisationModeCode::Polynomial;
      return PolynomialOverCharacteristic(OutputCurveCode);
    }
    LinearisationMode = LinearisationModeCode::Segments;
    return SplineOverCharacteristic(OutputCurveCode);
  }

  if (linearisation == ChoiceText::DruhaOdmocnina) {
    // Kept as 3, which the read-all shows as "druhá odmocnina" again. Firmware
    // 12 carries no table; every other firmware gets the square root's own
    // spline, never a table left from an earlier configuration.
    LinearisationMode = LinearisationModeCode::SquareRoot;
    if (polynomialFirmware) return true;
    return SplineOverCharacteristic(CurveSquareRoot);
  }

  // "nelinearizováno": the device codes have set everything.
  return true;
}

void ReportLinearisationDeviation(long double span) {
  const long double bound = kDeviationBoundOfSpan * std::fabs(span);
  if (!(LinearisationDeviation > bound)) return;
  const long double percent = LinearisationDeviation / std::fabs(span) * 100;
  QString unit = RangeUnitText.isEmpty() ? QString() : QStringLiteral(" ") + RangeUnitText;
  ShowInfo(QString::fromUtf8("Linearizace se od charakteristiky čidla odchyluje až o ") +
           FloatToStr(RoundHalfEven(LinearisationDeviation * 1000) / 1000) + unit + QStringLiteral(" (") +
           FloatToStr(RoundHalfEven(percent * 1000) / 1000) + QString::fromUtf8(" % rozsahu)."));
}

// ------------------------------------------------------------ the writers

bool WritePolynomialLinearisation() {
  const int n = FittedDegree;
  if (!Device::WriteBytes(Eeprom::PolynomialDegree, {static_cast<std::uint8_t>(n & 0xFF)})) return false;
  for (int j = 0; j <= n; ++j)
    if (!Device::WriteSingles(Eeprom::PolynomialCoefficient(j), {static_cast<float>(PolyCoefficients[n][n - j])}))
      return false;
  return true;
}

bool WriteSegmentTable() {
  for (int r = 1; r <= kSegmentCount; ++r) {
    const SegmentRecordT& record = SegmentTable.Records[r];
    if (!Device::WriteSingles(Eeprom::SegmentRecord(r - 1),
                              {record.Start, record.K3, record.K2, record.K1, record.K0}))
      return false;
  }
  return Device::WriteSingles(Eeprom::SegmentTableEnd, {SegmentTable.EndKnot});
}

bool WriteLinearisationKindNone() {
  return Device::WriteBytes(Eeprom::LinearisationKind, {Eeprom::kLinearisationNone});
}

bool WriteLinearisationKindPolynomial() {
  return Device::WriteBytes(Eeprom::LinearisationKind, {Eeprom::kLinearisationPolynomial});
}

bool WriteLinearisationKindTable() {
  return Device::WriteBytes(Eeprom::LinearisationKind, {Eeprom::kLinearisationSegments});
}
