#pragma once
// The configuration record: the numbers under which the transmitter keeps the
// window's choices, the blocks of the record made from the device codes, and
// ZapisKonfigurace, which writes them. The code tables serve both ways: the
// write-all turns the window's texts into codes, the read-all turns the codes
// it reads back into the same texts.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "config/input_kinds.h"
#include "platform/indexed_array.h"

// ---- code tables
struct CodeText {
  std::uint8_t Code;
  QStringView Text;  // exact text of the control
};

// Vstup's text as the transmitter's input type (EEPROM 400). "0...1 V-vstup
// U/I" has no code. L and N are kept as 12 and 13 by writer and reader alike,
// so that a configuration written and read back names the same thermocouple.
inline constexpr std::array<CodeText, 24> InputTypeCodes{{
    {1, u"odporový teploměr Pt100"},
    {2, u"odporový teploměr Pt1000"},
    {3, u"odporový teploměr Ni100"},
    {4, u"odporový teploměr Ni1000"},
    {5, u"reostat"},
    {6, u"potenciometr"},
    {7, u"potenciometr relativní"},
    {8, u"termočlánek B"},
    {9, u"termočlánek E"},
    {10, u"termočlánek J"},
    {11, u"termočlánek K"},
    {12, u"termočlánek L"},
    {13, u"termočlánek N"},
    {14, u"termočlánek R"},
    {15, u"termočlánek S"},
    {16, u"termočlánek T"},
    {17, u"napětí"},
    {18, u"proud"},
    {19, u"rozdíl dvou rezistorů"},
    {20, u"rozdíl dvou napětí"},
    {21, u"rozdíl dvou proudů"},
    {22, u"0...10 V-vstup U/I"},
    {23, u"0...20 mA-vstup U/I"},
    {24, u"4...20 mA-vstup U/I"},
}};

// Chybproud's text (EEPROM 401).
inline constexpr std::array<CodeText, 3> ErrorCurrentChoices{{
    {1, ChoiceText::Nadproud},
    {2, ChoiceText::Podproud},
    {3, ChoiceText::Vyrazen},
}};
// Chybproud's items, in the table's order.
inline QStringList ErrorCurrentItems() {
  QStringList items;
  for (const CodeText& row : ErrorCurrentChoices) items << row.Text.toString();
  return items;
}

// PripCidl's text (EEPROM 403); a kind without a wiring choice has an empty
// PripCidl and gets 0.
inline constexpr std::array<CodeText, 3> WiringCodes{{
    {2, ChoiceText::Dvouvodicove},
    {3, ChoiceText::Trivodicove},
    {4, ChoiceText::Ctyrvodicove},
}};

// The code of exactly `text` in `table`; 0 when the table has no such text.
std::uint8_t CodeOfText(std::span<const CodeText> table, QStringView text);
// The text of `code` in `table`; nothing when the table has no such code.
std::optional<QStringView> TextOfCode(std::span<const CodeText> table, std::uint8_t code);

std::uint8_t InputTypeCode(QStringView kind);
std::uint8_t ErrorCurrentChoice(QStringView text);
std::uint8_t WiringCode(QStringView text);

// ---- the blocks of the record
// LimitValues as the device codes leave them: [1] lower end, [2] upper end,
// [3] span/5, [4] start as entered, [5] end as entered, [6] lower end less
// span/20, [7] upper end plus span/20.
using LimitValuesT = Array1<float, 7>;

// EEPROM 355: end + (end - start)/5, then start - (end - start)/5, with the
// start and end as entered, so that a descending range gets its margins on
// the other sides. One rounding to single at the end.
std::array<float, 2> RangeMarginBlock(const LimitValuesT& limits);
// EEPROM 340: the unit code, then the lower end, the upper end and span/5.
struct SensorLimitsT {
  std::uint8_t UnitCode;
  std::array<float, 3> Values;
};
SensorLimitsT SensorLimitsBlock(std::uint8_t sensorUnitCode, const LimitValuesT& limits);
// EEPROM 416: lower end less span/20, upper end plus span/20.
std::array<float, 2> LimitMarginBlock(const LimitValuesT& limits);
// EEPROM 408: PvUnitCode, OutputCurveCode, InputCurveCode, LinearisationMode.
std::array<std::uint8_t, 4> FunctionCodeBlock(std::uint8_t pvUnit, std::uint8_t outputCurve,
                                              std::uint8_t inputCurve, std::uint8_t linearisationMode);
// EEPROM 400: type, error-current choice, range code, wiring, then the sense
// resistor for the two current kinds and 0.0 for every other.
struct InputConfigT {
  std::array<std::uint8_t, 4> Codes;
  float SenseResistor;
};
InputConfigT InputConfigBlock(QStringView kind, QStringView errorCurrent, std::uint8_t rangeCode,
                              QStringView wiring, long double senseResistor);

// ---- what the record is made of
struct ConfigurationRecord {
  QString Kind;          // Vstup
  QString ErrorCurrent;  // Chybproud
  QString Wiring;        // PripCidl
  long double PvCorrection = 0;
  std::uint8_t RangeCode = 0;
  long double SenseResistor = 0;
  LimitValuesT Limits{};
  std::uint8_t SensorUnitCode = 0;
  long double DampingTime = 0;
  std::uint8_t PvUnitCode = 0;
  std::uint8_t OutputCurveCode = 0;
  std::uint8_t InputCurveCode = 0;
  std::uint8_t LinearisationMode = 0;
};

// The record of the configuration now held: the three texts as given, every
// other value as the window's handlers and the device codes leave it.
ConfigurationRecord CurrentConfigurationRecord(const QString& kind, const QString& errorCurrent,
                                               const QString& wiring);

// Writes the eight blocks of the record in their order (correction, input
// configuration, range margins, sensor limits, limit margins, unit code,
// damping, function codes) and stops at the first failed transfer; false
// then, the blocks after it unwritten.
bool ZapisKonfigurace(const ConfigurationRecord& record);

// ---- cold junction and thermocouple constants
// The resistance-to-temperature polynomial of the Pt100 that measures the cold
// junction (T in °C of R in Ω), highest power first; degree 4.
inline constexpr std::uint8_t kColdJunctionDegree = 4;
inline constexpr std::array<float, 5> ColdJunctionCoefficients{1.33197569e-08f, -5.5825426e-06f, 0.00186899223f,
                                                               2.29917741f, -244.35788f};

// The emf in V of each thermocouple near ambient as a polynomial of the
// temperature in °C, highest power first, in the order the writer tests the
// kinds.
struct ThermocoupleEmfRow {
  QStringView Kind;
  std::uint8_t Degree;
  std::array<float, 5> Coefficients;  // Degree + 1 of them
};
inline constexpr std::array<ThermocoupleEmfRow, 9> ThermocoupleEmfTable{{
    {u"termočlánek B", 2, {5.72773784e-09f, -2.4094939e-07f, 4.13590306e-25f, 0, 0}},
    {u"termočlánek E", 4, {2.88822406e-13f, -8.29009014e-11f, 5.14754426e-08f, 5.85604757e-05f, -5.52342442e-07f}},
    {u"termočlánek J", 4, {1.08821589e-13f, -8.52170348e-11f, 3.04863974e-08f, 5.03715273e-05f, -2.12819806e-08f}},
    {u"termočlánek K", 4, {2.8648206e-14f, -1.16069994e-10f, 2.6705175e-08f, 3.94146409e-05f, -3.01296183e-07f}},
    {u"termočlánek N", 4, {-5.44024834e-14f, 2.97670985e-11f, 1.47109791e-08f, 2.60373909e-05f, -1.9934962e-06f}},
    {u"termočlánek L", 4, {1.04584642e-13f, -7.97751726e-11f, 5.89408131e-08f, 6.32164447e-05f, -1.21084502e-08f}},
    {u"termočlánek R", 4, {2.92855882e-14f, -2.37373454e-11f, 1.39152023e-08f, 5.28891042e-06f, -3.23583882e-10f}},
    {u"termočlánek S", 4, {2.47661016e-14f, -2.23675019e-11f, 1.25287505e-08f, 5.39938173e-06f, -3.15633586e-09f}},
    {u"termočlánek T", 4, {4.88330147e-14f, -2.33437662e-11f, 4.33965539e-08f, 3.8620874e-05f, -8.92272681e-07f}},
}};

// The row of the thermocouple `kind`, or nullptr for any other text.
const ThermocoupleEmfRow* FindThermocoupleEmf(QStringView kind);

// Writes the cold-junction polynomial and, when InputKindCopy is a
// thermocouple, its emf polynomial; stops at the first failed transfer, so
// that no degree is left without its coefficients unnoticed.
bool WriteColdJunctionConstants();

// ---- error-current mode (EEPROM 113)
// 8 under-current, 4 over-current, 0 off; 2 more for a descending range.
inline constexpr std::uint8_t kErrorCurrentUnder = 8;
inline constexpr std::uint8_t kErrorCurrentOver = 4;
inline constexpr std::uint8_t kErrorCurrentOff = 0;
inline constexpr std::uint8_t kErrorCurrentDescending = 2;
std::uint8_t ErrorCurrentModeByte(std::uint8_t mode, bool descending);
bool WriteErrorCurrentUnder();
bool WriteErrorCurrentOver();
bool WriteErrorCurrentOff();
