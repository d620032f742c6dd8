// The numeric fields of the tab "Konfigurace vstupu": the range, the damping,
// the sense resistor, the divider, the maximum value and the correction. Each
// handler turns its field's text into the process-wide value and checks it
// against the limits of the input kind. Nothing here talks to the transmitter.

#include <QWidget>

#include <cmath>

#include "config/state.h"
#include "lin/pointfile.h"
#include "lin/sensorlimits.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "ui/form1.h"
#include "ui/inputkinds.h"

namespace {

using K = InputKindId;

// ----------------------------------------------------------- allowed ranges

enum class LimitScale {
  Fixed,             // the limits as they stand
  TimesDivider,      // limit * D
  PerSenseResistor,  // (limit / Rs) * 1000, in mA
};

struct RangeRow {
  KindSet Kinds;
  QStringView Unit;
  long double Lower;
  long double Upper;
  LimitScale Scale;
};

// The temperature sensors take the window's limits of their characteristic.
constexpr RangeRow SensorRow(KindSet kinds, CurveCode curve) {
  return {kinds, UnitText(UnitCode::Celsius), MeasuringRangeLimits[curve].Lower, MeasuringRangeLimits[curve].Upper, LimitScale::Fixed};
}

constexpr RangeRow RangeRows[] = {
    SensorRow(KindSet{K::Pt100, K::Pt1000}, CurvePt100),
    SensorRow(KindSet{K::Ni100, K::Ni1000}, CurveNi100),
    {KindSet{K::Reostat, K::Potenciometr}, UnitText(UnitCode::Ohm), 0, 4000, LimitScale::Fixed},
    {KindSet{K::RozdilRezistoru}, UnitText(UnitCode::Ohm), -4000, 4000, LimitScale::Fixed},
    SensorRow(KindSet{K::TermoclanekB}, CurveB),
    SensorRow(KindSet{K::TermoclanekE}, CurveE),
    SensorRow(KindSet{K::TermoclanekJ}, CurveJ),
    SensorRow(KindSet{K::TermoclanekK}, CurveK),
    SensorRow(KindSet{K::TermoclanekN}, CurveN),
    SensorRow(KindSet{K::TermoclanekL}, CurveL),
    SensorRow(KindSet{K::TermoclanekR, K::TermoclanekS}, CurveR),
    SensorRow(KindSet{K::TermoclanekT}, CurveT),
    {KindSet{K::Napeti}, UnitText(UnitCode::Volt), -0.1L, 1.0L, LimitScale::TimesDivider},
    {KindSet{K::Proud}, UnitText(UnitCode::Milliampere), -0.1L, 0.1L, LimitScale::PerSenseResistor},
};

// ------------------------------------------------------------ minimum spans

enum class SpanScale {
  Fixed,             // the span as it stands
  Voltage,           // depends on D and on the span itself, see VoltageMinimumSpan
  PerSenseResistor,  // span / Rs
};

struct SpanRow {
  KindSet Kinds;
  long double Span;
  SpanScale Scale;
};

constexpr SpanRow SpanRows[] = {
    {ResistanceThermometers, 25, SpanScale::Fixed},
    {KindSet{K::Reostat, K::RozdilRezistoru, K::Potenciometr}, 20, SpanScale::Fixed},
    {KindSet{K::TermoclanekB, K::TermoclanekR, K::TermoclanekS}, 500, SpanScale::Fixed},
    {KindSet{K::TermoclanekN}, 200, SpanScale::Fixed},
    {KindSet{K::TermoclanekE, K::TermoclanekJ, K::TermoclanekK, K::TermoclanekL, K::TermoclanekT}, 100,
     SpanScale::Fixed},
    {KindSet{K::Napeti}, 0, SpanScale::Voltage},
    {KindSet{K::Proud}, 20, SpanScale::PerSenseResistor},
};

// The voltage input has two ranges: spans up to 0.016 * D need 0.003 * D, larger
// ones 0.02 * D; the spans in between are refused.
constexpr long double kVoltageSmallRangeTop = 0.016L;
constexpr long double kVoltageSmallRangeSpan = 0.003L;
constexpr long double kVoltageLargeRangeSpan = 0.02L;
constexpr long double kSpanTolerance = 0.0000001L;

long double VoltageMinimumSpan(long double span, long double divider) {
  return std::fabs(span) / divider > kVoltageSmallRangeTop ? kVoltageLargeRangeSpan * divider
                                                           : kVoltageSmallRangeSpan * divider;
}

// ------------------------------------------------------------------ damping

// The transmitter's filter coefficient is 1 / (c2 t^2 + c1 t + c0).
constexpr long double kDampingC2 = -0.011217625L;
constexpr long double kDampingC1 = 13.7776336L;
constexpr long double kDampingC0 = -3.41301846L;
constexpr float kDampingCoefficientMin = 0.002f;
constexpr float kDampingCoefficientMax = 1.0f;

// Where the quadratic is zero or negative (below 0.248 s, above 1228 s) the
// coefficient has no meaning; the slowest filter the transmitter has is used.
float DampingCoefficientFor(long double t) {
  const long double quadratic = kDampingC2 * t * t + kDampingC1 * t + kDampingC0;
  if (quadratic <= 0) return kDampingCoefficientMin;
  float coefficient = static_cast<float>(1.0L / quadratic);
  if (kDampingCoefficientMin > coefficient) coefficient = kDampingCoefficientMin;
  if (coefficient > kDampingCoefficientMax) coefficient = kDampingCoefficientMax;
  return coefficient;
}

// ------------------------------------------------------------------ helpers

bool IsZeSouboru(const TForm1& f) { return f.Linearizace->Text() == ChoiceText::ZeSouboru; }


const QString kDividerZeroMessage = QStringLiteral("Zadaná hodnota dělícího poměru nesmí být 0.");

// The two range fields are twins; this is what tells them apart.
struct RangeField {
  TEdit* Field;
  long double& Value;
  bool RangeLimitsVerdict::*Outside;
  TEdit* OutputField;
  QString ConversionMessage;
  QString RangeMessage;
};

void FillDeviceRangeBlock() {
  DeviceRangeBlock[1] = static_cast<float>(RangeStart);
  DeviceRangeBlock[2] = static_cast<float>(RangeEnd);
  DeviceRangeBlock[3] = static_cast<float>(RangeStart);
  DeviceRangeBlock[4] = static_cast<float>(RangeEnd - RangeStart);
}

// The sense-resistor and divider fields convert on every change of their text:
// a text that is no number shows the field's message and empties the field
// (which runs this again, for an empty text that is ignored).
void ConvertWhileTyping(TEdit* field, long double& value, const QString& message) {
  if (field->Text().isEmpty()) return;
  long double converted = 0;
  if (!TryStrToFloat(field->Text(), converted)) {
    ShowInfo(message);
    field->SetText(QString());
    return;
  }
  value = converted;
}

RangeFieldVerdict RangeFieldExit(TForm1& f, const RangeField& side) {
  if (side.Field->Text().isEmpty()) return RangeFieldVerdict::Empty;
  f.NormaliseField(side.Field);

  const QString kind = f.Vstup->Text();
  if (IsKind(kind, K::Proud) && SenseResistor == 0) {
    ShowInfo(QStringLiteral("Není zadána hodnota snímacího odporu."));
    f.SnOdpor->SetFocus();
    return RangeFieldVerdict::Refused;
  }
  // The voltage limits and spans scale with the divider; without one there is
  // no range to check against.
  if (IsKind(kind, K::Napeti) && DividerRatio == 0) {
    ShowInfo(kDividerZeroMessage);
    f.DelPomer->SetFocus();
    return RangeFieldVerdict::Refused;
  }

  long double value = 0;
  if (!TryStrToFloat(side.Field->Text(), value)) {
    ShowInfo(side.ConversionMessage);
    side.Field->SetFocus();
    return RangeFieldVerdict::Refused;
  }
  side.Value = value;
  FillDeviceRangeBlock();

  if (f.TestMez().*side.Outside) {
    ShowInfo(side.RangeMessage + FloatToStrFixed(AllowedRange[1], 3) + QStringLiteral(" až ") +
             FloatToStrFixed(AllowedRange[2], 3) + QStringLiteral(" ") + RangeUnitText);
    side.Field->SetFocus();
  }

  if (!IsZeSouboru(f)) {
    if (const std::optional<long double> minimum = f.TestRozpeti()) {
      ShowInfo(QStringLiteral("Povolené minimální rozpětí je ") + FloatToStrFixed(*minimum, 3) +
               QStringLiteral(" ") + RangeUnitText);
      side.Field->SetFocus();
    }
  }

  if (side.OutputField->Text().isEmpty()) side.OutputField->SetText(side.Field->Text());
  return RangeFieldVerdict::Taken;
}

}  // namespace

// ---------------------------------------------------------- number format

void TForm1::UpravaFormatu(QString& text) {
  // Which separator the user's locale reads, asked afresh on every call.
  long double probe = 0;
  bool neither = false;
  if (TryStrToFloat(QStringLiteral("1.0"), probe)) {
    DecimalSeparatorIsPoint = 1;
  } else {
    DecimalSeparatorIsPoint = 0;
    // A locale that reads neither "1.0" nor "1,0": nothing to normalise to; the
    // text stays as typed and its own conversion reports it.
    neither = !TryStrToFloat(QStringLiteral("1,0"), probe);
  }
  if (neither) return;

  // The count is held in one byte, as the transmitter's tools always did.
  const int n = static_cast<int>(text.size() % 256);
  const QChar from = DecimalSeparatorIsPoint == 1 ? QChar(',') : QChar('.');
  const QChar to = DecimalSeparatorIsPoint == 1 ? QChar('.') : QChar(',');
  for (int i = 0; i < n; ++i)
    if (text[i] == from) text[i] = to;
}

void TForm1::ShowNormalised(TEdit* field, QString text) {
  UpravaFormatu(text);
  field->SetText(text);
}

void TForm1::NormaliseField(TEdit* field) { ShowNormalised(field, field->Text()); }

// ---------------------------------------------------------- range fields

RangeFieldVerdict TForm1::TakeRangeStart() {
  return RangeFieldExit(*this, {Pocatek, RangeStart, &RangeLimitsVerdict::StartOutside, Edit1,
                                QStringLiteral("Špatně zadaná dolní mez."),
                                QStringLiteral("Dolní hodnota rozsahu musí být v intervalu ")});
}

RangeFieldVerdict TForm1::TakeRangeEnd() {
  return RangeFieldExit(*this, {Konec, RangeEnd, &RangeLimitsVerdict::EndOutside, Edit2,
                                QStringLiteral("Špatně zadaná horní mez"),
                                QStringLiteral("Horní hodnota rozsahu musí být v intervalu ")});
}

void TForm1::PocatekExit(TObject* /*Sender*/) { TakeRangeStart(); }

void TForm1::KonecExit(TObject* /*Sender*/) { TakeRangeEnd(); }

RangeLimitsVerdict TForm1::TestMez() {
  StartOutOfRangeFlag = 0;
  EndOutOfRangeFlag = 0;

  if (IsZeSouboru(*this)) {
    // Until a whole point file has been read there are no limits to test.
    if (!PointFileReady()) return {};
    AllowedRange[1] = LinPointsDesired[1];
    AllowedRange[2] = LinPointsDesired[LinPointCount];
    return TestMez1();
  }

  const std::optional<InputKindId> kind = FindInputKind(Vstup->Text());
  if (!kind) return {};
  for (const RangeRow& row : RangeRows) {
    if (!row.Kinds.Contains(*kind)) continue;
    long double lower = row.Lower;
    long double upper = row.Upper;
    switch (row.Scale) {
      case LimitScale::Fixed:
        break;
      case LimitScale::TimesDivider:
        lower = row.Lower * DividerRatio;
        upper = row.Upper * DividerRatio;
        break;
      case LimitScale::PerSenseResistor:
        if (SenseResistor == 0) return {};  // the range handlers ask for Rs first
        lower = (row.Lower / SenseResistor) * 1000;
        upper = (row.Upper / SenseResistor) * 1000;
        break;
    }
    RangeUnitText = row.Unit.toString();
    AllowedRange[1] = lower;
    AllowedRange[2] = upper;
    return TestMez1();
  }
  return {};
}

RangeLimitsVerdict TForm1::TestMez1() {
  const long double lower = AllowedRange[1];
  const long double upper = AllowedRange[2];
  InvertedRangeFlag = upper - lower < 0 ? 1 : 0;
  const auto outside = [&](long double value) {
    return InvertedRangeFlag == 1 ? (value > lower || value < upper) : (value < lower || value > upper);
  };
  RangeLimitsVerdict verdict;
  verdict.StartOutside = !Pocatek->Text().isEmpty() && outside(RangeStart);
  verdict.EndOutside = !Konec->Text().isEmpty() && outside(RangeEnd);
  StartOutOfRangeFlag = verdict.StartOutside ? 1 : 0;
  EndOutOfRangeFlag = verdict.EndOutside ? 1 : 0;
  return verdict;
}

std::optional<long double> TForm1::TestRozpeti() {
  SpanErrorFlag = 0;
  if (Pocatek->Text().isEmpty() || Konec->Text().isEmpty()) return std::nullopt;

  const std::optional<InputKindId> kind = FindInputKind(Vstup->Text());
  if (!kind) return std::nullopt;
  const long double span = RangeEnd - RangeStart;
  for (const SpanRow& row : SpanRows) {
    if (!row.Kinds.Contains(*kind)) continue;
    switch (row.Scale) {
      case SpanScale::Fixed:
        MinimumSpan = row.Span;
        break;
      case SpanScale::Voltage:
        if (DividerRatio == 0) return std::nullopt;  // refused by the range handlers
        MinimumSpan = VoltageMinimumSpan(span, DividerRatio);
        break;
      case SpanScale::PerSenseResistor:
        if (SenseResistor == 0) return std::nullopt;  // refused by the range handlers
        MinimumSpan = row.Span / SenseResistor;
        break;
    }
    if (!(MinimumSpan - kSpanTolerance > std::fabs(span))) return std::nullopt;
    SpanErrorFlag = 1;
    return MinimumSpan;
  }
  return std::nullopt;
}

// ---------------------------------------------------------- damping

void TForm1::TlumeniExit(TObject* /*Sender*/) {
  if (Tlumeni->Text().isEmpty()) return;
  NormaliseField(Tlumeni);
  long double t = 0;
  if (TryStrToFloat(Tlumeni->Text(), t)) {
    DampingTime = t;
  } else {
    ShowInfo(QStringLiteral("Císlo je špatne definováno."));
    Tlumeni->SetFocus();
  }
  // A text that is no number leaves the previous time, which is checked and used.
  t = DampingTime;
  if (t < 0.3L || t > 30) {
    ShowInfo(QStringLiteral("Tlumení musí být v rozsahu 0.3...30 s."));
    Tlumeni->SetFocus();
  }
  DampingTimeSingle = static_cast<float>(t);
  DampingCoefficient = DampingCoefficientFor(t);
}

// ---------------------------------------------------------- sense resistor and divider

void TForm1::SnOdporChange(TObject* /*Sender*/) {
  ConvertWhileTyping(SnOdpor, SenseResistor, QStringLiteral("Špatně zadaná hodnota snímacího odporu."));
}

void TForm1::SnOdporExit(TObject* Sender) {
  if (SnOdpor->Text().isEmpty()) return;
  NormaliseField(SnOdpor);  // converts again through SnOdporChange
  if (SenseResistor == 0) {
    ShowInfo(QStringLiteral("Zadana hodnota snímacího odporu nesmí být 0."));
    SnOdpor->SetFocus();
  }
  KonecExit(Sender);
}

void TForm1::DelPomerChange(TObject* /*Sender*/) {
  ConvertWhileTyping(DelPomer, DividerRatio, QStringLiteral("špatně zadaná hodnota dělícího poměru"));
}

void TForm1::DelPomerExit(TObject* /*Sender*/) {
  if (DelPomer->Text().isEmpty()) return;
  NormaliseField(DelPomer);  // converts again through DelPomerChange
  // Typing passes through 0 on the way to 0.5, so a zero is refused only when
  // the field is left.
  if (DividerRatio == 0) {
    ShowInfo(kDividerZeroMessage);
    DelPomer->SetFocus();
  }
}

// ---------------------------------------------------------- maximum value and correction

void TForm1::CelkovyOdporExit(TObject* /*Sender*/) {
  if (CelkovyOdpor->Text().isEmpty()) return;
  NormaliseField(CelkovyOdpor);
  long double value = 0;
  if (!TryStrToFloat(CelkovyOdpor->Text(), value)) {
    ShowInfo(QStringLiteral("Špatně zadaná hodnota celkového odporu potenciometru."));
    CelkovyOdpor->SetFocus();
    return;
  }
  MaxValue = value;
}

void TForm1::korekcePVExit(TObject* /*Sender*/) { TakeCorrection(); }

bool TForm1::TakeCorrection() {
  if (korekcePV->Text().isEmpty()) return false;
  NormaliseField(korekcePV);
  long double value = 0;
  if (!TryStrToFloat(korekcePV->Text(), value)) {
    ShowInfo(QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu."));
    korekcePV->SetText(QString());
    return false;
  }
  PvCorrection = value;
  return true;
}

void TForm1::ConnectValueFieldEvents() {
  Pocatek->OnExit = [this](TObject* sender) { PocatekExit(sender); };
  Konec->OnExit = [this](TObject* sender) { KonecExit(sender); };
  Tlumeni->OnExit = [this](TObject* sender) { TlumeniExit(sender); };
  SnOdpor->OnChange = [this](TObject* sender) { SnOdporChange(sender); };
  SnOdpor->OnExit = [this](TObject* sender) { SnOdporExit(sender); };
  DelPomer->OnChange = [this](TObject* sender) { DelPomerChange(sender); };
  DelPomer->OnExit = [this](TObject* sender) { DelPomerExit(sender); };
  CelkovyOdpor->OnExit = [this](TObject* sender) { CelkovyOdporExit(sender); };
  korekcePV->OnExit = [this](TObject* sender) { korekcePVExit(sender); };
}
