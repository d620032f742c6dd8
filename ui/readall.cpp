// "&Přečíst z převodníku": the input configuration that the transmitter holds,
// put back into the main window as though the user had entered it. Each step
// reads one block and stops the sequence at a failed transfer (the transport
// has told the user); the fields not yet reached keep what they held.

#include <QString>
#include <QWidget>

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
#include "link/transport.h"
#include "platform/numtext.h"
#include "ui/busy.h"
#include "ui/controlgroups.h"
#include "ui/form1.h"
#include "ui/inputkinds.h"

namespace {

using K = InputKindId;

// The kinds whose range is read back to 6 decimals: volts and milliamperes.
constexpr KindSet ElectricalKinds{K::Napeti, K::Proud, K::RozdilNapeti, K::RozdilProudu};

// A combo box's text from a stored code; a code outside the table leaves it.
void ShowCode(TComboBox* box, std::span<const CodeText> table, std::uint8_t code) {
  if (const std::optional<QStringView> text = TextOfCode(table, code)) box->SetText(text->toString());
}

// A value shown as the user's number format would write it.
void ShowNormalised(TForm1& f, TEdit* field, QString text) {
  f.UpravaFormatu(text);
  field->SetText(text);
}

// Step 2: the firmware number, shown beside its caption.
bool ReadFirmware(TForm1& f) {
  if (!ReadFirmwareNumber()) return false;
  f.Label78->SetCaption(IntToStr(FirmwareNumber));
  return true;
}

// Step 3: kind, error current, range code, wiring and cold junction.
bool ReadInputConfiguration(TForm1& f) {
  if (!Device::Read(Eeprom::InputConfigBytes)) return false;
  const std::uint8_t typeCode = Device::ReplyByte(0);
  const std::uint8_t errorCurrent = Device::ReplyByte(1);
  const std::uint8_t rangeCode = Device::ReplyByte(2);
  const std::uint8_t wiring = Device::ReplyByte(3);

  // 3.1-3.3 The kind sets up its controls; one it does not accept is emptied.
  ShowCode(f.Vstup, InputTypeCodes, typeCode);
  f.VstupChange(f.Precist);
  ShowUnitCaptions(f, QString());
  const QString kind = f.Vstup->Text();

  // 3.4-3.5
  ShowCode(f.Chybproud, ErrorCurrentChoices, errorCurrent);
  RangeCode = rangeCode;

  // 3.6 Wiring.
  const bool wired = HasWiringChoice(kind);
  ShowGroup(f, ControlGroup::Wiring, wired);
  if (wired)
    ShowCode(f.PripCidl, WiringCodes, wiring);
  else
    f.PripCidl->SetText(QString());

  // 3.7 Cold junction, from the range code.
  const bool thermocouple = KindIn(kind, Thermocouples);
  ShowGroup(f, ControlGroup::ColdJunction, thermocouple);
  if (thermocouple)
    if (const std::optional<QStringView> coldJunction = ColdJunctionOfRangeCode(RangeCode))
      f.VzdStKon->SetText(coldJunction->toString());

  // Shown once the kind is set up: VstupChange puts the bar back to 0.
  Device::Progress(11);
  return true;
}

// Step 4: the sense resistor of the current input.
bool ReadSenseResistor(TForm1& f) {
  const bool current = IsKind(f.Vstup->Text(), K::Proud);
  ShowGroup(f, ControlGroup::SensingResistor, current);
  if (!current) {
    f.SnOdpor->SetText(QString());
    return true;
  }
  if (!Device::Read(Eeprom::SenseResistor)) return false;
  Device::Progress(22);
  SenseResistor = Device::ReplySingle();
  ShowNormalised(f, f.SnOdpor, FloatToStrFixed(SenseResistor, 5));  // SnOdporChange parses it again
  return true;
}

// Step 6: the damping time.
bool ReadDamping(TForm1& f) {
  if (!Device::Read(Eeprom::DampingTime)) return false;
  Device::Progress(44);
  DampingTime = Device::ReplySingle();
  ShowNormalised(f, f.Tlumeni, FloatToStrFixed(DampingTime, 1));
  return true;
}

// Step 7: a kind the window set up gets its range controls.
void EnableRangeControls(TForm1& f) {
  if (f.Vstup->Text().isEmpty()) return;
  for (QWidget* control : std::initializer_list<QWidget*>{f.Label4, f.Label6, f.Label7, f.Label8, f.Label9,
                                                          f.Label23, f.Label26, f.Label15, f.Label18, f.S_Dolmez,
                                                          f.S_Hormez, f.Pocatek, f.Konec})
    control->setEnabled(true);
}

// Step 8, byte 4: the linearisation.
void ShowLinearisationMode(TForm1& f, std::uint8_t mode) {
  const std::optional<Linearisation> linearisation = LinearisationOfMode(mode);
  if (!linearisation) return;
  f.Linearizace->SetText(LinearisationTable[static_cast<std::size_t>(*linearisation)].Text.toString());
  LinearisationMode = mode;
  if (*linearisation == Linearisation::SquareRoot)
    for (QWidget* control : std::initializer_list<QWidget*>{f.Label18, f.S_Dolmez, f.S_Hormez})
      control->setEnabled(false);
  // The point file is not in the transmitter: the next write-all first has
  // the user choose it.
  if (*linearisation == Linearisation::FromFile) FileLinearisationPrepared = 0;
}

// Step 8, byte 1: the unit beside every value of the primary quantity.
void ShowUnit(TForm1& f, std::uint8_t unitCode) {
  const std::optional<QStringView> unit = FreeUnitOfCode(unitCode);
  if (!unit) return;
  ShowUnitCaptions(f, unitCode == UnitCode::NoUnit ? QString() : unit->toString());
  f.VolenaJednotka->SetText(unit->toString());
}

// Step 8: unit, curve codes and linearisation.
bool ReadFunctionCodes(TForm1& f) {
  if (!Device::Read(Eeprom::FunctionCodeBlock)) return false;
  Device::Progress(67);
  PvUnitCode = Device::ReplyByte(0);
  OutputCurveCode = Device::ReplyByte(1);
  InputCurveCode = Device::ReplyByte(2);
  ShowLinearisationMode(f, Device::ReplyByte(3));
  ShowUnit(f, PvUnitCode);
  if (f.Linearizace->Text() == ChoiceText::ZeSouboru) ShowGroup(f, ControlGroup::FreeUnit, true);
  return true;
}

// Step 10: the input scale, shown as the divider of the voltage input.
bool ReadDivider(TForm1& f) {
  if (!Device::Read(Eeprom::ScaleFactor)) return false;
  Device::Progress(89);
  const float scale = Device::ReplySingle();
  f.DelPomer->SetText(FloatToStr(scale));  // DelPomerChange parses it
  DividerRatio = scale;
  ShowGroup(f, ControlGroup::Divider, IsKind(f.Vstup->Text(), K::Napeti));
  return true;
}

// Step 11: the correction, for the kinds that have one.
bool ReadCorrection(TForm1& f) {
  if (!f.korekcePV->Enabled()) return true;
  if (!Device::Read(Eeprom::PvCorrection)) return false;
  Device::Progress(33);
  PvCorrection = Device::ReplySingle();
  ShowNormalised(f, f.korekcePV, FloatToStrFixed(PvCorrection, 1));
  return true;
}

}  // namespace

void TForm1::ConnectReadAllEvents() {
  Precist->OnClick = [this](TObject* sender) { PrecistClick(sender); };
}

void TForm1::PrecistClick(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Precist);
  Prenos->SetPosition(0);
  if (!ReadFirmware(*this)) return;
  if (!ReadInputConfiguration(*this)) return;
  if (!ReadSenseResistor(*this)) return;
  // 5. "rozdíl dvou rezistorů": the transmitter keeps no maximum value that
  //    the program writes, so there is none to read; the bytes at 408 are the
  //    function codes.
  if (!ReadDamping(*this)) return;
  EnableRangeControls(*this);
  if (!ReadFunctionCodes(*this)) return;
  cteni_mezi();
  if (CommError == 1) return;
  Device::Progress(78);
  if (!ReadDivider(*this)) return;
  if (!ReadCorrection(*this)) return;
  NoteProgressEnabled = 0;
  cteni_uz_pozn();
  if (CommError == 0) Device::Progress(100);
}

void TForm1::cteni_mezi() {
  if (!ReadMeasuringRange(RangeDecimals(KindIn(Vstup->Text(), ElectricalKinds)))) return;
  Pocatek->SetText(FloatToStr(RangeStart));
  Konec->SetText(FloatToStr(RangeEnd));
}
