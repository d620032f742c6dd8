#pragma once
// The input kinds of the transmitter: the text shown in Vstup, its family and
// whether the window sets it up, and the texts of the other choice controls.
// The kind is always the exact text of Vstup; these tables only name and
// classify it. The window's handlers and the device codes read the same tables.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

// In the order of Vstup's list; the last four are never in the list, they come
// only from the transmitter or from a configuration file.
enum class InputKindId : int {
  Pt100,
  Pt1000,
  Ni100,
  Ni1000,
  Reostat,
  Potenciometr,
  TermoclanekB,
  TermoclanekE,
  TermoclanekJ,
  TermoclanekK,
  TermoclanekN,
  TermoclanekL,
  TermoclanekR,
  TermoclanekS,
  TermoclanekT,
  Ui0to10V,
  Ui0to1V,
  Ui0to20mA,
  Ui4to20mA,
  Napeti,
  Proud,
  PotenciometrRelativni,
  RozdilRezistoru,
  RozdilNapeti,
  RozdilProudu,
};
inline constexpr int kInputKindCount = 25;
inline constexpr int kInputKindListCount = 21;  // the first 21 are Vstup's items

enum class KindFamily {
  ResistanceThermometer,
  Rheostat,
  Potentiometer,
  Thermocouple,
  UiInput,
  Voltage,
  Current,
  RelativePotentiometer,
  ResistorDifference,
  VoltageDifference,
  CurrentDifference,
};

struct InputKindRow {
  InputKindId Id;
  QStringView Text;
  KindFamily Family;
  bool Accepted;  // VstupChange sets the kind up; any other text is emptied
};

inline constexpr std::array<InputKindRow, kInputKindCount> InputKindTable{{
    {InputKindId::Pt100, u"odporový teploměr Pt100", KindFamily::ResistanceThermometer, true},
    {InputKindId::Pt1000, u"odporový teploměr Pt1000", KindFamily::ResistanceThermometer, true},
    {InputKindId::Ni100, u"odporový teploměr Ni100", KindFamily::ResistanceThermometer, true},
    {InputKindId::Ni1000, u"odporový teploměr Ni1000", KindFamily::ResistanceThermometer, true},
    {InputKindId::Reostat, u"reostat", KindFamily::Rheostat, true},
    {InputKindId::Potenciometr, u"potenciometr", KindFamily::Potentiometer, true},
    {InputKindId::TermoclanekB, u"termočlánek B", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekE, u"termočlánek E", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekJ, u"termočlánek J", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekK, u"termočlánek K", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekN, u"termočlánek N", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekL, u"termočlánek L", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekR, u"termočlánek R", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekS, u"termočlánek S", KindFamily::Thermocouple, true},
    {InputKindId::TermoclanekT, u"termočlánek T", KindFamily::Thermocouple, true},
    {InputKindId::Ui0to10V, u"0...10 V-vstup U/I", KindFamily::UiInput, true},
    {InputKindId::Ui0to1V, u"0...1 V-vstup U/I", KindFamily::UiInput, false},
    {InputKindId::Ui0to20mA, u"0...20 mA-vstup U/I", KindFamily::UiInput, true},
    {InputKindId::Ui4to20mA, u"4...20 mA-vstup U/I", KindFamily::UiInput, true},
    {InputKindId::Napeti, u"napětí", KindFamily::Voltage, true},
    {InputKindId::Proud, u"proud", KindFamily::Current, true},
    {InputKindId::PotenciometrRelativni, u"potenciometr relativní", KindFamily::RelativePotentiometer, false},
    {InputKindId::RozdilRezistoru, u"rozdíl dvou rezistorů", KindFamily::ResistorDifference, true},
    {InputKindId::RozdilNapeti, u"rozdíl dvou napětí", KindFamily::VoltageDifference, false},
    {InputKindId::RozdilProudu, u"rozdíl dvou proudů", KindFamily::CurrentDifference, false},
}};

// A set of input kinds, for the tables whose rows name several kinds.
class KindSet {
 public:
  constexpr KindSet() = default;
  constexpr KindSet(std::initializer_list<InputKindId> kinds) {
    for (InputKindId kind : kinds) bits_ |= bit(kind);
  }
  constexpr bool Contains(InputKindId kind) const { return (bits_ & bit(kind)) != 0; }
  constexpr KindSet operator|(KindSet other) const {
    KindSet result;
    result.bits_ = bits_ | other.bits_;
    return result;
  }
  constexpr bool Empty() const { return bits_ == 0; }

 private:
  static constexpr std::uint32_t bit(InputKindId kind) { return std::uint32_t{1} << static_cast<int>(kind); }
  std::uint32_t bits_ = 0;
};

constexpr KindSet FamilySet(KindFamily family) {
  KindSet set;
  for (const InputKindRow& row : InputKindTable)
    if (row.Family == family) set = set | KindSet{row.Id};
  return set;
}

inline constexpr KindSet ResistanceThermometers = FamilySet(KindFamily::ResistanceThermometer);
inline constexpr KindSet Thermocouples = FamilySet(KindFamily::Thermocouple);

// The kind whose text is exactly `text` (case and diacritics count).
std::optional<InputKindId> FindInputKind(const QString& text);
bool IsAcceptedInputKind(const QString& text);
// Whether `text` names one of the kinds of `set`; false for any other text.
bool KindIn(const QString& text, KindSet set);
bool IsKind(const QString& text, InputKindId kind);
QString InputKindText(InputKindId kind);
// The 21 items of Vstup's list, in order.
QStringList InputKindListItems();

// The texts of the other choice controls.
namespace ChoiceText {
inline constexpr QStringView Dvouvodicove = u"dvouvodičově";
inline constexpr QStringView Trivodicove = u"třívodičově";
inline constexpr QStringView Ctyrvodicove = u"čtyřvodičově";
inline constexpr QStringView Linearizovano = u"linearizováno";
inline constexpr QStringView Nelinearizovano = u"nelinearizováno";
inline constexpr QStringView ZeSouboru = u"ze souboru";
inline constexpr QStringView DruhaOdmocnina = u"druhá odmocnina";
inline constexpr QStringView InterniStudenyKonec = u"interní studený konec";
inline constexpr QStringView ExterniStudenyKonec = u"externí studený konec";
// Only a configuration read from the transmitter names the near cold junction.
inline constexpr QStringView BlizkyStudenyKonec = u"blízký studený konec";
inline constexpr QStringView Nadproud = u"nadproud";
inline constexpr QStringView Podproud = u"podproud";
inline constexpr QStringView Vyrazen = u"vyřazen";
inline constexpr QStringView BezJednotky = u"Bez jednotky";
}  // namespace ChoiceText

// ---- units of the primary value
// HART engineering unit codes.
namespace UnitCode {
inline constexpr std::uint8_t Celsius = 32;
inline constexpr std::uint8_t Ohm = 37;
inline constexpr std::uint8_t Milliampere = 39;
inline constexpr std::uint8_t Percent = 57;
inline constexpr std::uint8_t Volt = 58;
inline constexpr std::uint8_t NoUnit = 251;
}  // namespace UnitCode

// Every unit the program knows, with its text as VolenaJednotka offers it and
// the configuration file holds it, in VolenaJednotka's order; the user
// chooses from all of them. "Bez jednotky" shows no unit beside the values.
struct UnitRow {
  std::uint8_t Code;
  QStringView Text;
};
inline constexpr UnitRow UnitTable[] = {
    {UnitCode::Celsius, u"°C"},   {UnitCode::Ohm, u"Ohm"}, {UnitCode::Volt, u"V"},
    {UnitCode::Milliampere, u"mA"}, {UnitCode::Percent, u"%"}, {UnitCode::NoUnit, ChoiceText::BezJednotky},
};

// The text of a unit code; nothing for a code the table does not hold.
constexpr std::optional<QStringView> UnitTextOfCode(std::uint8_t code) {
  for (const UnitRow& row : UnitTable)
    if (row.Code == code) return row.Text;
  return std::nullopt;
}
// The text of a code of the table, for the tables below.
constexpr QStringView UnitText(std::uint8_t code) { return UnitTextOfCode(code).value_or(QStringView()); }
// The text beside a value: none for "Bez jednotky".
QString UnitCaption(std::uint8_t code);
// The code of exactly `text`; nothing for a text the table does not hold.
std::optional<std::uint8_t> UnitCodeOfText(const QString& text);
// VolenaJednotka's items.
QStringList UnitItems();

// The unit each kind gives its primary value, tested in order; a kind without
// a row keeps the unit it had (the current inputs of the U/I module, whose
// unit the user chooses).
struct KindUnitRow {
  KindSet Kinds;
  std::uint8_t UnitCode;  // a code of UnitTable
};
inline constexpr KindUnitRow KindUnitTable[] = {
    {ResistanceThermometers | Thermocouples, UnitCode::Celsius},
    {KindSet{InputKindId::Reostat, InputKindId::RozdilRezistoru, InputKindId::Potenciometr}, UnitCode::Ohm},
    {KindSet{InputKindId::Ui0to10V}, UnitCode::Volt},
    {KindSet{InputKindId::Napeti}, UnitCode::Volt},
    {KindSet{InputKindId::Proud}, UnitCode::Milliampere},
};

// The accepted U/I inputs: their unit is chosen freely.
inline constexpr KindSet FreeUnitKinds{InputKindId::Ui0to10V, InputKindId::Ui0to20mA, InputKindId::Ui4to20mA};

// The units a configuration of `kind` with `linearisation` can show: all of
// UnitTable for the U/I inputs and for "ze souboru", the kind's own unit
// otherwise.
QStringList UnitsOffered(InputKindId kind, const QString& linearisation);

// The whole lists of PripCidl and Linearizace, as the window starts with them.
QStringList WiringItems();
QStringList LinearisationItems();
// The cold junctions the user chooses from in VzdStKon (the near one comes
// only from the transmitter).
QStringList ColdJunctionItems();
