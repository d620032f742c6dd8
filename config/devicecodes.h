#pragma once
// The device codes of the input configuration: what the transmitter stores
// for the input kind, the wiring, the cold junction, the linearisation and the
// range the user has entered. "&Uložit vše do převodníku" derives them anew at
// every click before anything is sent; "&Přečíst z převodníku" turns the
// stored codes back into texts with the same tables.
//
// The derivation works on the process-wide values of the window's handlers
// (RangeStart, RangeEnd, DividerRatio, SenseResistor, MaxValue, PvUnitCode in
// config/state.h; the point file's InverseLine through characteristic 14) and
// on the texts of the choice controls, handed over as an InputChoice. It
// leaves its results in the values below, the fit range and InputCurveCode
// (lin/fitvars.h, lin/characteristic.h).

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "config/input_kinds.h"
#include "lin/characteristic.h"
#include "platform/indexed_array.h"

// ---- the derived values, process-wide; a click that ends early leaves the
// values of an earlier click in those it did not reach
extern std::uint8_t OutputCurveCode;  // the characteristic the transmitter linearises to; EEPROM 409
// InputCurveCode, the characteristic of the input signal (EEPROM 410), is the
// selector of EvalSensorCharacteristic and lives in lin/characteristic.h.
extern long double RawRangeMaximum;   // largest raw input value of the range
extern std::uint8_t RangeCode;        // hardware measuring range 1..53; EEPROM 402
extern std::uint8_t SensorUnitCode;   // HART unit of LimitValues
// 1 lower end, 2 upper end, 3 span/5, 4 start as entered, 5 end as entered,
// 6 lower end - span/20, 7 upper end + span/20.
extern Array1<float, 7> LimitValues;
extern Array1<float, 2> RawInputLimits;  // 1 upper, 2 lower; "ze souboru" only
extern std::uint8_t LinearisationMode;   // EEPROM 411
extern std::uint8_t DescendingRangeFlag;  // 1 when RangeStart >= RangeEnd
// FileLinearisationPrepared lives with the input kind in config/state.h.

// The values above back to the program's start (InputCurveCode and
// FileLinearisationPrepared belong to their own modules).
void ResetDeviceCodes();

// The HART engineering units (UnitCode) are with their texts in config/input_kinds.h.

// ---- the linearisation, by the text of Linearizace
enum class Linearisation : int { Linearised, Unlinearised, FromFile, SquareRoot };
inline constexpr int kLinearisationCount = 4;
struct LinearisationRow {
  Linearisation Id;
  QStringView Text;
};
inline constexpr std::array<LinearisationRow, kLinearisationCount> LinearisationTable{{
    {Linearisation::Linearised, ChoiceText::Linearizovano},
    {Linearisation::Unlinearised, ChoiceText::Nelinearizovano},
    {Linearisation::FromFile, ChoiceText::ZeSouboru},
    {Linearisation::SquareRoot, ChoiceText::DruhaOdmocnina},
}};
std::optional<Linearisation> FindLinearisation(const QString& text);

// ---- LinearisationMode, EEPROM 411
namespace LinearisationModeCode {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Polynomial = 1;  // "linearizováno" with firmware 12
inline constexpr std::uint8_t Segments = 2;    // "linearizováno" with any other firmware
inline constexpr std::uint8_t SquareRoot = 3;  // how the transmitter names "druhá odmocnina"
inline constexpr std::uint8_t FromFile = 4;
}  // namespace LinearisationModeCode
// The mode written for a linearisation; none for "druhá odmocnina", whose
// mode is decided together with its fit.
std::optional<std::uint8_t> LinearisationModeFor(Linearisation linearisation, bool firmware12);
// The linearisation a stored mode stands for; none for an unknown byte.
std::optional<Linearisation> LinearisationOfMode(std::uint8_t mode);

// ---- characteristic codes per input kind
// The range families: kinds of one family share the bounds of the range code.
enum class RangeFamily { Resistance, Potentiometer, ResistorDifference, Thermocouple, Voltage, Current, UiInput };

// A combination that derives no characteristic.
inline constexpr std::uint8_t kNoCurve = 0xFF;

struct CurveCodeRow {
  InputKindId Kind;
  RangeFamily Family;
  std::uint8_t OutputCurve;  // 16 for every kind under "nelinearizováno" (DeriveDeviceCodes)
  // InputCurveCode by Linearisation: linearised, unlinearised, from file, square root.
  std::array<std::uint8_t, kLinearisationCount> InputCurve;
};

// The 21 kinds the window accepts, in the order of Vstup's list.
inline constexpr std::array<CurveCodeRow, 21> CurveCodeTable{{
    {InputKindId::Pt100, RangeFamily::Resistance, CurvePt100, {CurvePt100, CurvePt100, CurvePointFileLine, CurvePt100}},
    {InputKindId::Pt1000, RangeFamily::Resistance, CurvePt1000,
     {CurvePt1000, CurvePt1000, CurvePointFileLine, CurvePt1000}},
    {InputKindId::Ni100, RangeFamily::Resistance, CurveNi100, {CurveNi100, CurveNi100, CurvePointFileLine, CurveNi100}},
    {InputKindId::Ni1000, RangeFamily::Resistance, CurveNi1000,
     {CurveNi1000, CurveNi1000, CurvePointFileLine, CurveNi1000}},
    {InputKindId::Reostat, RangeFamily::Resistance, CurveLinear,
     {CurveLinear, CurveLinear, CurvePointFileLine, CurveLinear}},
    {InputKindId::Potenciometr, RangeFamily::Potentiometer, CurveLinear,
     {CurvePointFileLine, CurveLinear, CurvePointFileLine, kNoCurve}},
    {InputKindId::RozdilRezistoru, RangeFamily::ResistorDifference, CurveLinear,
     {CurveLinear, CurveLinear, CurvePointFileLine, CurveLinear}},
    {InputKindId::TermoclanekB, RangeFamily::Thermocouple, CurveB, {CurveB, CurveB, CurvePointFileLine, CurveB}},
    {InputKindId::TermoclanekE, RangeFamily::Thermocouple, CurveE, {CurveE, CurveE, CurvePointFileLine, CurveE}},
    {InputKindId::TermoclanekJ, RangeFamily::Thermocouple, CurveJ, {CurveJ, CurveJ, CurvePointFileLine, CurveJ}},
    {InputKindId::TermoclanekK, RangeFamily::Thermocouple, CurveK, {CurveK, CurveK, CurvePointFileLine, CurveK}},
    {InputKindId::TermoclanekN, RangeFamily::Thermocouple, CurveN, {CurveN, CurveN, CurvePointFileLine, CurveN}},
    {InputKindId::TermoclanekL, RangeFamily::Thermocouple, CurveL, {CurveL, CurveL, CurvePointFileLine, CurveL}},
    {InputKindId::TermoclanekR, RangeFamily::Thermocouple, CurveR, {CurveR, CurveR, CurvePointFileLine, CurveR}},
    {InputKindId::TermoclanekS, RangeFamily::Thermocouple, CurveS, {CurveS, CurveS, CurvePointFileLine, CurveS}},
    {InputKindId::TermoclanekT, RangeFamily::Thermocouple, CurveT, {CurveT, CurveT, CurvePointFileLine, CurveT}},
    {InputKindId::Napeti, RangeFamily::Voltage, CurveLinear,
     {kNoCurve, CurveLinear, CurvePointFileLine, CurveSquareRoot}},
    {InputKindId::Proud, RangeFamily::Current, CurveLinear,
     {kNoCurve, CurveLinear, CurvePointFileLine, CurveSquareRoot}},
    {InputKindId::Ui0to10V, RangeFamily::UiInput, CurveLinear, {kNoCurve, CurveLinear, CurvePointFileLine, kNoCurve}},
    {InputKindId::Ui0to20mA, RangeFamily::UiInput, CurveLinear, {kNoCurve, CurveLinear, CurvePointFileLine, kNoCurve}},
    {InputKindId::Ui4to20mA, RangeFamily::UiInput, CurveLinear, {kNoCurve, CurveLinear, CurvePointFileLine, kNoCurve}},
}};

// The row of a kind; none for a kind of no family (an empty Vstup).
const CurveCodeRow* FindCurveCodeRow(const QString& kind);

// ---- RawRangeMaximum per family and linearisation
// F is the characteristic of the derived InputCurveCode, Mx the larger range
// end, Ex the end of larger magnitude, D the divider, Rs the sense resistor.
enum class RawMaximumRule {
  None,            // no value: the combination is refused
  NotNeeded,       // the U/I inputs have one range code whatever the range
  CharacteristicOfMx,  // F(Mx)
  Mx,
  MaxValue,        // MaxValue, with its sign
  VoltageOverDivider,  // abs(Ex / D)
  FileVoltage,     // larger of abs(F(RangeEnd / D)) and abs(F(RangeStart / D))
  CurrentTimesRs,  // abs(Ex * Rs / 1000)
  FileCurrent,     // larger of abs(F(RangeEnd * Rs / 1000)) and abs(F(RangeStart * Rs / 1000))
};
struct RawMaximumRow {
  RangeFamily Family;
  std::array<RawMaximumRule, kLinearisationCount> ByLinearisation;  // in Linearisation order
};
inline constexpr std::array<RawMaximumRow, 7> RawMaximumTable{{
    {RangeFamily::Resistance,
     {RawMaximumRule::CharacteristicOfMx, RawMaximumRule::CharacteristicOfMx, RawMaximumRule::CharacteristicOfMx,
      RawMaximumRule::None}},
    {RangeFamily::Potentiometer,
     {RawMaximumRule::CharacteristicOfMx, RawMaximumRule::Mx, RawMaximumRule::CharacteristicOfMx,
      RawMaximumRule::None}},
    {RangeFamily::ResistorDifference,
     {RawMaximumRule::MaxValue, RawMaximumRule::MaxValue, RawMaximumRule::MaxValue, RawMaximumRule::MaxValue}},
    {RangeFamily::Thermocouple,
     {RawMaximumRule::CharacteristicOfMx, RawMaximumRule::CharacteristicOfMx, RawMaximumRule::CharacteristicOfMx,
      RawMaximumRule::CharacteristicOfMx}},
    {RangeFamily::Voltage,
     {RawMaximumRule::None, RawMaximumRule::VoltageOverDivider, RawMaximumRule::FileVoltage,
      RawMaximumRule::VoltageOverDivider}},
    {RangeFamily::Current,
     {RawMaximumRule::None, RawMaximumRule::CurrentTimesRs, RawMaximumRule::FileCurrent,
      RawMaximumRule::CurrentTimesRs}},
    {RangeFamily::UiInput,
     {RawMaximumRule::NotNeeded, RawMaximumRule::NotNeeded, RawMaximumRule::NotNeeded, RawMaximumRule::NotNeeded}},
}};
RawMaximumRule RawMaximumRuleFor(RangeFamily family, Linearisation linearisation);

// ---- RangeCode
// The bounds of a family, tested in order as RawRangeMaximum <= bound; the
// first that holds gives the code of its place. Above the last: no code.
inline constexpr long double kResistanceBounds[] = {200.0L, 400.0L, 2000.0L, 4000.0L};
inline constexpr long double kSignalBounds[] = {0.016L, 0.032L, 0.064L, 0.128L};
inline constexpr long double kVoltageBounds[] = {0.016L, 0.032L, 0.064L, 0.128L, 0.5L, 1.2L};

// Which text picks a row of a family: the wiring, the cold junction, the kind
// itself, or any (the row for every other text; it comes last in its family).
enum class RangeSelector { Any, Wiring, ColdJunction, Kind };

constexpr QStringView KindTextView(InputKindId kind) { return InputKindTable[static_cast<std::size_t>(kind)].Text; }

struct RangeCodeRow {
  RangeFamily Family;
  RangeSelector Selector;
  QStringView Text;  // the wiring, cold-junction or kind text the row needs
  std::span<const long double> Bounds;  // empty: the code holds whatever the range
  std::array<std::uint8_t, 6> Codes;    // by bound; Codes[0] when there are no bounds
};

inline constexpr std::array<RangeCodeRow, 13> RangeCodeTable{{
    {RangeFamily::Resistance, RangeSelector::Wiring, ChoiceText::Ctyrvodicove, kResistanceBounds, {1, 2, 3, 4}},
    {RangeFamily::Resistance, RangeSelector::Any, {}, kResistanceBounds, {5, 6, 7, 8}},
    {RangeFamily::Potentiometer, RangeSelector::Wiring, ChoiceText::Ctyrvodicove, kResistanceBounds, {1, 2, 3, 4}},
    {RangeFamily::Potentiometer, RangeSelector::Any, {}, kResistanceBounds, {17, 18, 19, 20}},
    {RangeFamily::ResistorDifference, RangeSelector::Any, {}, kResistanceBounds, {41, 42, 43, 44}},
    {RangeFamily::Thermocouple, RangeSelector::ColdJunction, ChoiceText::InterniStudenyKonec, kSignalBounds,
     {29, 30, 31, 32}},
    {RangeFamily::Thermocouple, RangeSelector::ColdJunction, ChoiceText::BlizkyStudenyKonec, kSignalBounds,
     {33, 34, 35, 36}},
    {RangeFamily::Thermocouple, RangeSelector::ColdJunction, ChoiceText::ExterniStudenyKonec, kSignalBounds,
     {37, 38, 39, 40}},
    {RangeFamily::Voltage, RangeSelector::Any, {}, kVoltageBounds, {25, 26, 27, 28, 52, 53}},
    {RangeFamily::Current, RangeSelector::Any, {}, kSignalBounds, {25, 26, 27, 28}},
    {RangeFamily::UiInput, RangeSelector::Kind, KindTextView(InputKindId::Ui0to10V), {}, {49}},
    {RangeFamily::UiInput, RangeSelector::Kind, KindTextView(InputKindId::Ui0to20mA), {}, {50}},
    {RangeFamily::UiInput, RangeSelector::Kind, KindTextView(InputKindId::Ui4to20mA), {}, {51}},
}};

// ---- the texts of the choice controls, as the derivation reads them
struct InputChoice {
  QString Kind;           // Vstup
  QString Linearisation;  // Linearizace
  QString Wiring;         // PripCidl
  QString ColdJunction;   // VzdStKon
};

// The range code for a raw maximum; none above the last bound or without a row.
std::optional<std::uint8_t> RangeCodeFor(RangeFamily family, const InputChoice& choice, long double rawMaximum);
// The cold-junction text that a thermocouple's range code stands for
// ("interní", "blízký", "externí studený konec"); none for another code.
std::optional<QStringView> ColdJunctionOfRangeCode(std::uint8_t rangeCode);

// ---- SensorUnitCode and the domain of LimitValues
enum class LimitDomain {
  UserUnits,    // zadHodPuvodni: the range as entered
  RawQuantity,  // zadHodPrepoc: the range through the sensor characteristic
};
struct UnitCell {
  bool FollowsPvUnit;  // the unit is PvUnitCode, as VolenaJednotkaChange left it
  std::uint8_t Unit;
  LimitDomain Domain;
};
struct SensorUnitRow {
  KindSet Kinds;
  std::array<UnitCell, kLinearisationCount> ByLinearisation;  // in Linearisation order
};
constexpr UnitCell InUserUnits(std::uint8_t unit) { return {false, unit, LimitDomain::UserUnits}; }
constexpr UnitCell InRawQuantity(std::uint8_t unit) { return {false, unit, LimitDomain::RawQuantity}; }
inline constexpr UnitCell kPvUnitInUserUnits{true, 0, LimitDomain::UserUnits};
inline constexpr std::array<SensorUnitRow, 5> SensorUnitTable{{
    {ResistanceThermometers,
     {InUserUnits(UnitCode::Celsius), InRawQuantity(UnitCode::Ohm), InUserUnits(UnitCode::Celsius),
      InRawQuantity(UnitCode::Ohm)}},
    {Thermocouples,
     {InUserUnits(UnitCode::Celsius), InRawQuantity(UnitCode::Volt), InUserUnits(UnitCode::Celsius),
      InRawQuantity(UnitCode::Volt)}},
    {KindSet{InputKindId::Reostat, InputKindId::Potenciometr, InputKindId::RozdilRezistoru},
     {InUserUnits(UnitCode::Ohm), InUserUnits(UnitCode::Ohm), kPvUnitInUserUnits, kPvUnitInUserUnits}},
    {KindSet{InputKindId::Napeti, InputKindId::Ui0to10V},
     {InUserUnits(UnitCode::Volt), InUserUnits(UnitCode::Volt), kPvUnitInUserUnits, kPvUnitInUserUnits}},
    {KindSet{InputKindId::Proud, InputKindId::Ui0to20mA, InputKindId::Ui4to20mA},
     {InUserUnits(UnitCode::Milliampere), InUserUnits(UnitCode::Milliampere), kPvUnitInUserUnits,
      kPvUnitInUserUnits}},
}};

// ---- the steps of the derivation
// x into the sensor's raw quantity: SensorIn := x, EvalSensorCharacteristic
// with InputCurveCode, SensorOut.
long double SensorCharacteristic(long double x);
// F(x) as a single, with the fit variables set for an evaluation
// (FitInverseFlag 0, FitState 2, FitMode 1, FitCurveType OutputCurveCode).
float ZPPrepoc(float x);
// The range's lower and upper end (RangeStart and RangeEnd as the range
// handlers took them from Pocatek and Konec, whichever is the smaller).
long double RangeLow();
long double RangeHigh();
// LimitValues in the user's units from the range's lower and upper end and
// the range as entered.
void zadHodPuvodni();
// LimitValues in the raw quantity through the characteristic; then
// FitRangeBegin and FitRangeEnd become the converted start and end, the
// signal range over which the square root's fit runs.
void zadHodPrepoc();

// What ends the derivation before anything is sent.
enum class CodeRefusal {
  None,
  RangeExceeded,            // no range code: "Přebuzen vstup"
  LinearisationNotForKind,  // the kind derives no code with this linearisation
  NoHardwareImage,          // the range code has no default image to send
  DividerZero,              // "napětí" with a divider ratio of 0
  CurrentRangeZero,         // "proud" whose range gives a raw maximum of 0
  DividerTooLarge,          // a divider ratio whose scale no single can hold
  NoPointFile,              // characteristic 14 without a point file read in this run
};
QString RefusalMessage(CodeRefusal refusal);

// What the write-all derives from the form: fit range and direction, characteristic codes,
// raw maximum and range code, unit and limits, "nelinearizováno". Shows no box;
// the caller shows RefusalMessage. A refusal ends the derivation where it
// is found; codes that would have to be guessed are not assigned.
CodeRefusal DeriveDeviceCodes(const InputChoice& choice);
