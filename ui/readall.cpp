// "&Přečíst z převodníku": the input configuration that the transmitter holds,
// put back into the main window as though the user had entered it. Each step
// reads one block and stops the sequence at a failed transfer (the transport
// has told the user); the fields not yet reached keep what they held.
//
// A value the window cannot take (a code outside its table, a real outside
// its field's limits, a note of erased cells) is not shown: its field is left
// empty, so that a write-all stops there until the technician fills it, and
// one box after the reads names every such value.
// Every real is shown in the shortest text that gives the same single back,
// so that a configuration read and written again stays as it was.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "config/devicecodes.h"
#include "config/linearisation.h"
#include "config/memory_map.h"
#include "config/read_all.h"
#include "config/rounding.h"
#include "config/record.h"
#include "config/state.h"
#include "config/transfer.h"
#include "config/write_all.h"
#include "link/transport.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "platform/singletext.h"
#include "ui/busy.h"
#include "ui/controlgroups.h"
#include "ui/form1.h"
#include "ui/inputkinds.h"

namespace {

using K = InputKindId;

// The kinds whose range is read back to 6 decimals: volts and milliamperes.
constexpr KindSet ElectricalKinds{K::Napeti, K::Proud, K::RozdilNapeti, K::RozdilProudu};

// ---- what the read found that the window cannot take

const QString kNoConfigurationMessage = QStringLiteral("Převodník neobsahuje žádnou konfiguraci.");
const QString kRangeTooLargeMessage = QStringLiteral("Rozsah přečtený z převodníku nelze zobrazit.");

// The window's names of the values, as the box lists them.
constexpr QStringView kKindName = u"typ vstupu";
constexpr QStringView kErrorCurrentName = u"volba chybového proudu";
constexpr QStringView kWiringName = u"způsob připojení čidla";
constexpr QStringView kColdJunctionName = u"vyhodnocení studeného konce";
constexpr QStringView kSenseResistorName = u"hodnota snímacího odporu";
constexpr QStringView kDampingName = u"časová konstanta tlumení";
constexpr QStringView kLinearisationName = u"způsob linearizace";
constexpr QStringView kUnitName = u"jednotka";
constexpr QStringView kRangeStartName = u"dolní mez rozsahu";
constexpr QStringView kRangeEndName = u"horní mez rozsahu";
constexpr QStringView kDividerName = u"dělící poměr";
constexpr QStringView kScaleName = u"měřítko vstupu";
constexpr QStringView kNoteName = u"uživatelská poznámka";

// The limits of the reals read (the correction's: config/read_all.h). The
// damping's are its field's; the fields of the correction, the sense resistor
// and the divider refuse only a text that is no number (and a 0), so a value
// beyond these is taken for no configuration of the transmitter.
constexpr long double kDampingMin = 0.3L;
constexpr long double kDampingMax = 30.0L;
constexpr long double kSenseResistorLimit = 100000.0L;   // Ohm
constexpr long double kDividerLimit = 1000000.0L;

// What the read found unusable, in the order read, and whether every
// configuration byte read so far held 0xFF (erased cells).
struct Findings {
  QStringList Unusable;
  bool Erased = true;
};

void Unusable(Findings& found, QStringView name, const QString& value) {
  found.Unusable << name.toString() + QStringLiteral(": ") + value;
}

QString CodeWords(std::uint8_t code) { return QStringLiteral("kód ") + IntToStr(code); }

bool Within(float value, long double lower, long double upper) {
  return std::isfinite(value) && value >= lower && value <= upper;
}

// A sense resistor, divider or scale: a number other than 0 within its limit.
bool UsableFactor(float value, long double limit) {
  return value != 0 && Within(std::fabs(value), 0, limit);
}

// Reads a block of the configuration and notes whether it was erased.
bool ReadBlock(const EepromBlock& block, Findings& found) {
  if (!Device::Read(block)) return false;
  for (int k = 0; k < block.Count; ++k)
    if (Device::ReplyByte(k) != 0xFF) found.Erased = false;
  return true;
}

// The one box after the reads.
void ReportFindings(const Findings& found, bool everythingRead) {
  if (everythingRead && found.Erased) {
    ShowInfo(kNoConfigurationMessage);
    return;
  }
  if (found.Unusable.isEmpty()) return;
  ShowInfo(UnusableValuesMessage(found.Unusable));
}

// A combo box's text from a stored code; false for a code outside the table,
// which leaves the box empty.
bool ShowCode(TComboBox* box, std::span<const CodeText> table, std::uint8_t code) {
  const std::optional<QStringView> text = TextOfCode(table, code);
  box->SetText(text ? text->toString() : QString());
  return text.has_value();
}

// The firmware number, shown beside its caption.
bool ReadFirmware(TForm1& f) {
  if (!ReadFirmwareNumber()) return false;
  f.Label78->SetCaption(IntToStr(FirmwareNumber));
  return true;
}

// Kind, error current, range code, wiring and cold junction.
bool ReadInputConfiguration(TForm1& f, Findings& found) {
  if (!ReadBlock(Eeprom::InputConfigBytes, found)) return false;
  const std::uint8_t typeCode = Device::ReplyByte(0);
  const std::uint8_t errorCurrent = Device::ReplyByte(1);
  const std::uint8_t rangeCode = Device::ReplyByte(2);
  const std::uint8_t wiring = Device::ReplyByte(3);

  // The kind sets up its controls; one it does not accept is emptied.
  // A code outside the table leaves no kind either.
  const bool known = ShowCode(f.Vstup, InputTypeCodes, typeCode);
  const QString stored = f.Vstup->Text();
  f.VstupChange(f.Precist);
  ShowUnitCaptions(f, QString());
  const QString kind = f.Vstup->Text();
  if (!known) Unusable(found, kKindName, CodeWords(typeCode));
  if (known && kind.isEmpty())
    Unusable(found, kKindName, stored + QStringLiteral(" (") + CodeWords(typeCode) + QLatin1Char(')'));

  // Error current and range code.
  if (!ShowCode(f.Chybproud, ErrorCurrentChoices, errorCurrent))
    Unusable(found, kErrorCurrentName, CodeWords(errorCurrent));
  RangeCode = rangeCode;

  // Wiring.
  const bool wired = HasWiringChoice(kind);
  ShowGroup(f, ControlGroup::Wiring, wired);
  if (wired) {
    if (!ShowCode(f.PripCidl, WiringCodes, wiring)) Unusable(found, kWiringName, CodeWords(wiring));
  } else {
    f.PripCidl->SetText(QString());
  }

  // Cold junction, from the range code.
  const bool thermocouple = KindIn(kind, Thermocouples);
  ShowGroup(f, ControlGroup::ColdJunction, thermocouple);
  if (thermocouple) {
    const std::optional<QStringView> coldJunction = ColdJunctionOfRangeCode(RangeCode);
    f.VzdStKon->SetText(coldJunction ? coldJunction->toString() : QString());
    if (!coldJunction) Unusable(found, kColdJunctionName, QStringLiteral("kód rozsahu ") + IntToStr(RangeCode));
  }

  // Shown once the kind is set up: VstupChange puts the bar back to 0.
  Device::Progress(11);
  return true;
}

// The sense resistor of the current input.
bool ReadSenseResistor(TForm1& f, Findings& found) {
  const bool current = IsKind(f.Vstup->Text(), K::Proud);
  ShowGroup(f, ControlGroup::SensingResistor, current);
  if (!current) {
    f.SnOdpor->SetText(QString());
    return true;
  }
  if (!ReadBlock(Eeprom::SenseResistor, found)) return false;
  Device::Progress(22);
  const float resistor = Device::ReplySingle();
  if (!UsableFactor(resistor, kSenseResistorLimit)) {
    // Without a resistor the range handlers ask for one.
    SenseResistor = 0;
    f.SnOdpor->SetText(QString());
    Unusable(found, kSenseResistorName, SingleToStr(resistor));
    return true;
  }
  SenseResistor = resistor;
  f.ShowNormalised(f.SnOdpor, SingleToStrFixed(resistor, 5));  // SnOdporChange parses it again
  return true;
}

// The damping time.
bool ReadDamping(TForm1& f, Findings& found) {
  if (!ReadBlock(Eeprom::DampingTime, found)) return false;
  Device::Progress(44);
  const float damping = Device::ReplySingle();
  if (!Within(damping, kDampingMin, kDampingMax)) {
    f.Tlumeni->SetText(QString());
    Unusable(found, kDampingName, SingleToStr(damping));
    return true;
  }
  DampingTime = damping;
  f.ShowNormalised(f.Tlumeni, SingleToStrFixed(damping, 1));
  return true;
}

// A kind the window set up gets its range controls.
void EnableRangeControls(TForm1& f) {
  if (f.Vstup->Text().isEmpty()) return;
  for (QWidget* control : std::initializer_list<QWidget*>{f.Label4, f.Label6, f.Label7, f.Label8, f.Label9,
                                                          f.Label23, f.Label26, f.Label15, f.Label18, f.S_Dolmez,
                                                          f.S_Hormez, f.Pocatek, f.Konec})
    control->setEnabled(true);
}

// The linearisation.
void ShowLinearisationMode(TForm1& f, std::uint8_t mode, Findings& found) {
  const std::optional<Linearisation> linearisation = LinearisationOfMode(mode);
  if (!linearisation) {
    f.Linearizace->SetText(QString());
    Unusable(found, kLinearisationName, CodeWords(mode));
    return;
  }
  f.Linearizace->SetText(LinearisationTable[static_cast<std::size_t>(*linearisation)].Text.toString());
  LinearisationMode = mode;
  if (*linearisation == Linearisation::SquareRoot)
    for (QWidget* control : std::initializer_list<QWidget*>{f.Label18, f.S_Dolmez, f.S_Hormez})
      control->setEnabled(false);
  // The point file is not in the transmitter: the next write-all first has
  // the user choose it.
  if (*linearisation == Linearisation::FromFile) FileLinearisationPrepared = 0;
}

// The unit beside every value of the primary quantity.
void ShowUnit(TForm1& f, std::uint8_t unitCode, Findings& found) {
  const std::optional<QStringView> unit = UnitTextOfCode(unitCode);
  if (!unit) {
    f.VolenaJednotka->SetText(QString());
    Unusable(found, kUnitName, CodeWords(unitCode));
    return;
  }
  ShowUnitCaptions(f, UnitCaption(unitCode));
  f.VolenaJednotka->SetText(unit->toString());
}

// Unit, curve codes and linearisation.
bool ReadFunctionCodes(TForm1& f, Findings& found) {
  if (!ReadBlock(Eeprom::FunctionCodeBlock, found)) return false;
  Device::Progress(67);
  PvUnitCode = Device::ReplyByte(0);
  OutputCurveCode = Device::ReplyByte(1);
  InputCurveCode = Device::ReplyByte(2);
  ShowLinearisationMode(f, Device::ReplyByte(3), found);
  ShowUnit(f, PvUnitCode, found);
  if (f.Linearizace->Text() == ChoiceText::ZeSouboru) ShowGroup(f, ControlGroup::FreeUnit, true);
  return true;
}

// The input scale, shown as the divider of the voltage input.
// A scale that can be no divider is not taken: the voltage input is left
// without one (the range handlers then refuse its range), the other kinds keep
// the divider their kind set up.
bool ReadDivider(TForm1& f, Findings& found) {
  if (!ReadBlock(Eeprom::ScaleFactor, found)) return false;
  Device::Progress(89);
  const float scale = Device::ReplySingle();
  const bool voltage = IsKind(f.Vstup->Text(), K::Napeti);
  if (UsableFactor(scale, kDividerLimit)) {
    f.DelPomer->SetText(SingleToStr(scale));  // DelPomerChange parses it
    DividerRatio = scale;
  } else {
    Unusable(found, voltage ? kDividerName : kScaleName, SingleToStr(scale));
    if (voltage) {
      f.DelPomer->SetText(QString());
      DividerRatio = 0;
    }
  }
  ShowGroup(f, ControlGroup::Divider, voltage);
  return true;
}

// The correction, for the kinds that have one.
bool ReadCorrection(TForm1& f, Findings& found) {
  if (!f.korekcePV->Enabled()) return true;
  if (!ReadBlock(Eeprom::PvCorrection, found)) return false;
  Device::Progress(33);
  const float correction = Device::ReplySingle();
  if (!CorrectionUsable(correction)) {
    f.korekcePV->SetText(QString());
    Unusable(found, kCorrectionName, SingleToStr(correction));
    return true;
  }
  PvCorrection = correction;
  f.ShowNormalised(f.korekcePV, SingleToStrFixed(correction, 1));
  return true;
}

// A range end outside the kind's allowed range is no configuration of it.
// Checked once the divider is known, which scales the voltage input's limits.
void CheckRangeLimits(TForm1& f, Findings& found) {
  const QString kind = f.Vstup->Text();
  if (kind.isEmpty() || (IsKind(kind, K::Napeti) && DividerRatio == 0) ||
      (IsKind(kind, K::Proud) && SenseResistor == 0))
    return;
  const RangeLimitsVerdict limits = f.TestMez();
  if (limits.StartOutside) {
    Unusable(found, kRangeStartName, f.Pocatek->Text());
    f.Pocatek->SetText(QString());
  }
  if (limits.EndOutside) {
    Unusable(found, kRangeEndName, f.Konec->Text());
    f.Konec->SetText(QString());
  }
}

// The note as the transmitter's erased cells read.
bool NoteIsErased(const TForm1& f) {
  return f.EditUzPozn->Text() == FromCp1250(QByteArray(Eeprom::UserNote.Count, static_cast<char>(0xFF)));
}

// The range into its fields. An end that cannot be shown (too large for the
// rounding of its kind, as the erased cells' -1.7E38) leaves its field empty
// and its value as it was; `found` names it, or without it a box says so.
bool ShowMeasuringRange(TForm1& f, Findings* found) {
  const std::optional<MeasuringRange> range = ReadMeasuringRange();
  if (!range) return false;
  if (found) found->Erased = found->Erased && range->Erased;
  const int decimals = RangeDecimals(KindIn(f.Vstup->Text(), ElectricalKinds));
  bool shown = true;
  const auto show = [&](float stored, long double& value, TEdit* field, QStringView name) {
    if (!RoundRangeValue(stored, decimals)) {
      shown = false;
      if (found) Unusable(*found, name, SingleToStr(stored));
      field->SetText(QString());
      return;
    }
    value = StrToFloat(SingleToStr(stored));
    field->SetText(SingleToStr(stored));
  };
  show(range->Start, RangeStart, f.Pocatek, kRangeStartName);
  show(range->End, RangeEnd, f.Konec, kRangeEndName);
  if (!shown && !found) ShowInfo(kRangeTooLargeMessage);
  return true;
}

// The reads from the input configuration to the note; false at a failed
// transfer.
bool ReadConfiguration(TForm1& f, Findings& found) {
  if (!ReadFirmware(f)) return false;
  if (!ReadInputConfiguration(f, found)) return false;
  if (!ReadSenseResistor(f, found)) return false;
  // "rozdíl dvou rezistorů": the transmitter keeps no maximum value that
  // the program writes, so there is none to read; the bytes at 408 are the
  //    function codes.
  if (!ReadDamping(f, found)) return false;
  EnableRangeControls(f);
  if (!ReadFunctionCodes(f, found)) return false;
  if (!ShowMeasuringRange(f, &found)) return false;
  Device::Progress(78);
  if (!ReadDivider(f, found)) return false;
  CheckRangeLimits(f, found);
  if (!ReadCorrection(f, found)) return false;
  f.cteni_uz_pozn(NoteProgress::Hidden);
  if (!Device::LastTransferSucceeded()) return false;
  Device::Progress(100);
  if (NoteIsErased(f)) {
    Unusable(found, kNoteName, QStringLiteral("nezapsaná (samé bajty FF)"));
    f.EditUzPozn->SetText(QString());
  } else {
    found.Erased = false;
  }
  return true;
}

}  // namespace

void TForm1::ConnectReadAllEvents() {
  Precist->OnClick = [this](TObject* sender) { PrecistClick(sender); };
}

void TForm1::PrecistClick(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Precist);
  // A transmitter of another type leaves the window as it was.
  if (!ConfirmedTransmitterType()) return;
  Prenos->SetPosition(0);
  Findings found;
  const bool everythingRead = ReadConfiguration(*this, found);
  ReportFindings(found, everythingRead);
}

void TForm1::cteni_mezi() { ShowMeasuringRange(*this, nullptr); }
