#include "config/devicecodes.h"

#include <cmath>

#include "config/defaultimages.h"
#include "config/state.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"

std::uint8_t OutputCurveCode = 0;
long double RawRangeMaximum = 0;
std::uint8_t RangeCode = 0;
std::uint8_t SensorUnitCode = 0;
Array1<float, 7> LimitValues;
Array1<float, 2> RawInputLimits;
std::uint8_t LinearisationMode = 0;
std::uint8_t DescendingRangeFlag = 0;

void ResetDeviceCodes() {
  OutputCurveCode = 0;
  RawRangeMaximum = 0;
  RangeCode = 0;
  SensorUnitCode = 0;
  LimitValues.fill(0);
  RawInputLimits.fill(0);
  LinearisationMode = 0;
  DescendingRangeFlag = 0;
}

// ------------------------------------------------------------ the tables

namespace {

// Every kind the window sets up has its row, and no other kind has one.
constexpr bool CurveRowsAreTheAcceptedKinds() {
  for (const InputKindRow& kind : InputKindTable) {
    int rows = 0;
    for (const CurveCodeRow& row : CurveCodeTable) rows += row.Kind == kind.Id ? 1 : 0;
    if (rows != (kind.Accepted ? 1 : 0)) return false;
  }
  return true;
}
static_assert(CurveRowsAreTheAcceptedKinds());

}  // namespace

std::optional<Linearisation> FindLinearisation(const QString& text) {
  for (const LinearisationRow& row : LinearisationTable)
    if (text == row.Text) return row.Id;
  return std::nullopt;
}

std::optional<std::uint8_t> LinearisationModeFor(Linearisation linearisation, bool firmware12) {
  switch (linearisation) {
    case Linearisation::Unlinearised: return LinearisationModeCode::None;
    case Linearisation::Linearised:
      return firmware12 ? LinearisationModeCode::Polynomial : LinearisationModeCode::Segments;
    case Linearisation::FromFile: return LinearisationModeCode::FromFile;
    case Linearisation::SquareRoot: return std::nullopt;  // decided with its fit
  }
  return std::nullopt;
}

std::optional<Linearisation> LinearisationOfMode(std::uint8_t mode) {
  switch (mode) {
    case LinearisationModeCode::None: return Linearisation::Unlinearised;
    case LinearisationModeCode::Polynomial:
    case LinearisationModeCode::Segments: return Linearisation::Linearised;
    case LinearisationModeCode::SquareRoot: return Linearisation::SquareRoot;
    case LinearisationModeCode::FromFile: return Linearisation::FromFile;
    default: return std::nullopt;
  }
}

const CurveCodeRow* FindCurveCodeRow(const QString& kind) {
  const std::optional<InputKindId> id = FindInputKind(kind);
  if (!id) return nullptr;
  for (const CurveCodeRow& row : CurveCodeTable)
    if (row.Kind == *id) return &row;
  return nullptr;
}

RawMaximumRule RawMaximumRuleFor(RangeFamily family, Linearisation linearisation) {
  for (const RawMaximumRow& row : RawMaximumTable)
    if (row.Family == family) return row.ByLinearisation[static_cast<std::size_t>(linearisation)];
  return RawMaximumRule::None;
}

namespace {

bool RowSelects(const RangeCodeRow& row, const InputChoice& choice) {
  switch (row.Selector) {
    case RangeSelector::Any: return true;
    case RangeSelector::Wiring: return choice.Wiring == row.Text;
    case RangeSelector::ColdJunction: return choice.ColdJunction == row.Text;
    case RangeSelector::Kind: return choice.Kind == row.Text;
  }
  return false;
}

}  // namespace

std::optional<std::uint8_t> RangeCodeFor(RangeFamily family, const InputChoice& choice, long double rawMaximum) {
  for (const RangeCodeRow& row : RangeCodeTable) {
    if (row.Family != family || !RowSelects(row, choice)) continue;
    if (row.Bounds.empty()) return row.Codes[0];
    for (std::size_t k = 0; k < row.Bounds.size(); ++k)
      if (rawMaximum <= row.Bounds[k]) return row.Codes[k];
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QStringView> ColdJunctionOfRangeCode(std::uint8_t rangeCode) {
  for (const RangeCodeRow& row : RangeCodeTable) {
    if (row.Selector != RangeSelector::ColdJunction) continue;
    for (std::size_t k = 0; k < row.Bounds.size(); ++k)
      if (row.Codes[k] == rangeCode) return row.Text;
  }
  return std::nullopt;
}

QString RefusalMessage(CodeRefusal refusal) {
  switch (refusal) {
    case CodeRefusal::None: return {};
    case CodeRefusal::RangeExceeded: return QStringLiteral("Přebuzen vstup");
    case CodeRefusal::LinearisationNotForKind:
      return QStringLiteral("Zvolený způsob linearizace nelze pro tento vstup použít.");
    case CodeRefusal::NoHardwareImage:
      return QStringLiteral("Pro tento vstup a rozsah nemá program nastavení měřicího obvodu převodníku.");
    case CodeRefusal::DividerZero: return QStringLiteral("Zadaná hodnota dělícího poměru nesmí být 0.");
    case CodeRefusal::CurrentRangeZero:
      return QStringLiteral("Rozsah proudového vstupu nesmí mít počátek i konec rovný 0.");
    case CodeRefusal::DividerTooLarge:
      return QStringLiteral("Zadaná hodnota dělícího poměru je příliš velká.");
    case CodeRefusal::NoPointFile: return QStringLiteral("Není načten soubor pro linearizaci.");
  }
  return {};
}

// ------------------------------------------------------------ the steps

long double SensorCharacteristic(long double x) {
  SensorIn = x;
  EvalSensorCharacteristic();
  return SensorOut;
}

namespace {

float Single(long double x) { return static_cast<float>(x); }

}  // namespace

float ZPPrepoc(float x) {
  PrepareFitOverCharacteristic(OutputCurveCode);
  return Single(SensorCharacteristic(x));
}

long double RangeLow() { return RangeStart < RangeEnd ? RangeStart : RangeEnd; }
long double RangeHigh() { return RangeStart < RangeEnd ? RangeEnd : RangeStart; }

void zadHodPuvodni() {
  const long double B = RangeLow();
  const long double E = RangeHigh();
  LimitValues[1] = Single(B);
  LimitValues[2] = Single(E);
  LimitValues[3] = Single(std::fabs((E - B) / 5));
  LimitValues[6] = Single(B - (E - B) / 20);
  LimitValues[7] = Single(E + (E - B) / 20);
  LimitValues[4] = Single(RangeStart);
  LimitValues[5] = Single(RangeEnd);
}

void zadHodPrepoc() {
  PrepareFitOverCharacteristic(OutputCurveCode);
  LimitValues[1] = Single(SensorCharacteristic(RangeLow()));
  LimitValues[2] = Single(SensorCharacteristic(RangeHigh()));
  // The span values come from the two singles.
  const long double lower = LimitValues[1];
  const long double upper = LimitValues[2];
  LimitValues[3] = Single(std::fabs((upper - lower) / 5));
  LimitValues[6] = Single(lower - (upper - lower) / 20);
  LimitValues[7] = Single(upper + (upper - lower) / 20);
  LimitValues[4] = Single(SensorCharacteristic(RangeStart));
  LimitValues[5] = Single(SensorCharacteristic(RangeEnd));
  // A fit on this path (the square root's) runs over the signal.
  FitRangeBegin = LimitValues[4];
  FitRangeEnd = LimitValues[5];
}

namespace {

// A fit of the value runs over the sorted range; equal ends count as descending.
void SetFitRangeAndDirection() {
  FitRangeBegin = RangeLow();
  FitRangeEnd = RangeHigh();
  DescendingRangeFlag = RangeStart < RangeEnd ? 0 : 1;
}

// The larger of two magnitudes of "ze souboru": the start's is held as a
// single, the end's wins only when strictly larger.
long double LargerFileMagnitude(long double atEnd, long double atStart) {
  const long double start = Single(std::fabs(atStart));
  const long double end = std::fabs(atEnd);
  return end > start ? end : start;
}

// RawRangeMaximum by its rule; the caller has refused the rules without a value.
long double RawMaximumBy(RawMaximumRule rule) {
  const long double Mx = RangeHigh();
  const long double Ex = std::fabs(RangeEnd) > std::fabs(RangeStart) ? RangeEnd : RangeStart;
  const long double D = DividerRatio;
  const long double Rs = SenseResistor;
  switch (rule) {
    case RawMaximumRule::None:
    case RawMaximumRule::NotNeeded: return RawRangeMaximum;
    case RawMaximumRule::CharacteristicOfMx: return SensorCharacteristic(Mx);
    case RawMaximumRule::Mx: return Mx;
    case RawMaximumRule::MaxValue: return MaxValue;
    case RawMaximumRule::VoltageOverDivider: return std::fabs(Ex / D);
    case RawMaximumRule::FileVoltage:
      return LargerFileMagnitude(SensorCharacteristic(RangeEnd / D), SensorCharacteristic(RangeStart / D));
    case RawMaximumRule::CurrentTimesRs: return std::fabs(Ex * Rs / 1000);
    case RawMaximumRule::FileCurrent:
      return LargerFileMagnitude(SensorCharacteristic(RangeEnd * Rs / 1000),
                                 SensorCharacteristic(RangeStart * Rs / 1000));
  }
  return RawRangeMaximum;
}

const UnitCell* FindUnitCell(InputKindId kind, Linearisation linearisation) {
  for (const SensorUnitRow& row : SensorUnitTable)
    if (row.Kinds.Contains(kind)) return &row.ByLinearisation[static_cast<std::size_t>(linearisation)];
  return nullptr;
}

// "ze souboru": the raw input that belongs to the range widened by a fifth
// (thermometers) or a tenth of its span at each end.
void SetRawInputLimits(InputKindId kind) {
  const long double B = RangeLow();
  const long double E = RangeHigh();
  const long double k = ResistanceThermometers.Contains(kind) ? 5 : 10;
  RawInputLimits[1] = ZPPrepoc(Single(E + (E - B) / k));
  RawInputLimits[2] = ZPPrepoc(Single(B - (E - B) / k));
}

}  // namespace

CodeRefusal DeriveDeviceCodes(const InputChoice& choice) {
  // The fit range and its direction.
  SetFitRangeAndDirection();

  // Characteristic codes: a kind of no family has no range code; a
  // combination without a code is refused before any code is taken.
  const CurveCodeRow* row = FindCurveCodeRow(choice.Kind);
  if (row == nullptr) return CodeRefusal::RangeExceeded;
  const std::optional<Linearisation> linearisation = FindLinearisation(choice.Linearisation);
  if (!linearisation) return CodeRefusal::LinearisationNotForKind;
  const std::uint8_t inputCurve = row->InputCurve[static_cast<std::size_t>(*linearisation)];
  const RawMaximumRule rule = RawMaximumRuleFor(row->Family, *linearisation);
  if (inputCurve == kNoCurve || rule == RawMaximumRule::None) return CodeRefusal::LinearisationNotForKind;
  // Characteristic 14 is the straight line of the point file read in this run.
  if (inputCurve == CurvePointFileLine && !PointFileReady()) return CodeRefusal::NoPointFile;
  if (row->Family == RangeFamily::Voltage && DividerRatio == 0) return CodeRefusal::DividerZero;
  OutputCurveCode = row->OutputCurve;
  InputCurveCode = inputCurve;

  // Raw maximum and range code.
  RawRangeMaximum = RawMaximumBy(rule);
  const std::optional<std::uint8_t> rangeCode = RangeCodeFor(row->Family, choice, RawRangeMaximum);
  if (!rangeCode) return CodeRefusal::RangeExceeded;
  RangeCode = *rangeCode;
  // The base block may only send the set-up of this very range.
  if (!HasDefaultImage(RangeCode)) return CodeRefusal::NoHardwareImage;
  // The write divides the current range by its raw maximum.
  if (row->Family == RangeFamily::Current && RawRangeMaximum == 0) return CodeRefusal::CurrentRangeZero;

  // Unit and limits.
  const UnitCell* cell = FindUnitCell(row->Kind, *linearisation);
  if (cell != nullptr) {
    SensorUnitCode = cell->FollowsPvUnit ? PvUnitCode : cell->Unit;
    if (cell->Domain == LimitDomain::UserUnits)
      zadHodPuvodni();
    else
      zadHodPrepoc();
  }
  if (*linearisation == Linearisation::FromFile) SetRawInputLimits(row->Kind);

  // The fitting modes get their LinearisationMode once the firmware is
  // known (LinearisationModeFor); "druhá odmocnina" gets its mode there too.
  if (*linearisation == Linearisation::Unlinearised) {
    OutputCurveCode = CurveLinear;
    LinearisationMode = LinearisationModeCode::None;
  }
  return CodeRefusal::None;
}
