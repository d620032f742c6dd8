/*
 * Turns the window's texts and the held device codes into blocks of bytes and singles and writes
 * them to the transmitter. CurrentConfigurationRecord copies the shared state into a record, the
 * block functions work from their arguments alone, and ZapisKonfigurace sends what they build. The
 * cold-junction and error-current writers instead read InputKindCopy and DescendingRangeFlag at
 * the moment of the call, so those must be set beforehand. A chain of writes ends at the first
 * failure, and blocks already sent are not undone.
 */
#include "config/record.h"

#include <algorithm>

#include "config/devicecodes.h"
#include "config/memory_map.h"
#include "config/state.h"
#include "config/transfer.h"

// The match is exact, case included. 0 can stand for "not found" because no row of the three code
// tables uses it; a new row must keep to that.
std::uint8_t CodeOfText(std::span<const CodeText> table, QStringView text) {
  const auto row = std::find_if(table.begin(), table.end(), [text](const CodeText& r) { return r.Text == text; });
  return row == table.end() ? 0 : row->Code;
}

// The view returned points at the table's own text, so it stays valid only as long as that text
// does.
std::optional<QStringView> TextOfCode(std::span<const CodeText> table, std::uint8_t code) {
  const auto row = std::find_if(table.begin(), table.end(), [code](const CodeText& r) { return r.Code == code; });
  if (row == table.end()) return std::nullopt;
  return row->Text;
}

std::uint8_t InputTypeCode(QStringView kind) { return CodeOfText(InputTypeCodes, kind); }
std::uint8_t ErrorCurrentChoice(QStringView text) { return CodeOfText(ErrorCurrentChoices, text); }
std::uint8_t WiringCode(QStringView text) { return CodeOfText(WiringCodes, text); }

std::array<float, 2> RangeMarginBlock(const LimitValuesT& limits) {
  const long double start = limits[4];
  const long double end = limits[5];
  // The fifth keeps its sign. A range 0 to 100 gives 20 and the block {120, -20}; entered as 100
  // to 0 it gives -20 and the block {-20, 120}.
  const long double fifth = (end - start) / 5;
  return {static_cast<float>(end + fifth), static_cast<float>(start - fifth)};
}

SensorLimitsT SensorLimitsBlock(std::uint8_t sensorUnitCode, const LimitValuesT& limits) {
  return {sensorUnitCode, {limits[1], limits[2], limits[3]}};
}

std::array<float, 2> LimitMarginBlock(const LimitValuesT& limits) { return {limits[6], limits[7]}; }

std::array<std::uint8_t, 4> FunctionCodeBlock(std::uint8_t pvUnit, std::uint8_t outputCurve,
                                              std::uint8_t inputCurve, std::uint8_t linearisationMode) {
  return {pvUnit, outputCurve, inputCurve, linearisationMode};
}

InputConfigT InputConfigBlock(QStringView kind, QStringView errorCurrent, std::uint8_t rangeCode,
                              QStringView wiring, long double senseResistor) {
  // The resistor is stored for these two kinds only; the mA kinds of the U/I input get 0.0 like
  // the rest.
  const bool current = kind == KindTextView(InputKindId::Proud) || kind == KindTextView(InputKindId::RozdilProudu);
  return {{InputTypeCode(kind), ErrorCurrentChoice(errorCurrent), rangeCode, WiringCode(wiring)},
          current ? static_cast<float>(senseResistor) : 0.0f};
}

// Copies every value, so a later change of the shared state does not reach a record already taken.
ConfigurationRecord CurrentConfigurationRecord(const QString& kind, const QString& errorCurrent,
                                               const QString& wiring) {
  ConfigurationRecord record;
  record.Kind = kind;
  record.ErrorCurrent = errorCurrent;
  record.Wiring = wiring;
  record.PvCorrection = PvCorrection;
  record.RangeCode = RangeCode;
  record.SenseResistor = SenseResistor;
  record.Limits = LimitValues;
  record.SensorUnitCode = SensorUnitCode;
  record.DampingTime = DampingTime;
  record.PvUnitCode = PvUnitCode;
  record.OutputCurveCode = OutputCurveCode;
  record.InputCurveCode = InputCurveCode;
  record.LinearisationMode = LinearisationMode;
  return record;
}

bool ZapisKonfigurace(const ConfigurationRecord& record) {
  // All blocks are computed before the first transfer, so the writes below depend on nothing but
  // the record.
  const InputConfigT input = InputConfigBlock(record.Kind, record.ErrorCurrent, record.RangeCode, record.Wiring,
                                              record.SenseResistor);
  const std::array<float, 2> rangeMargins = RangeMarginBlock(record.Limits);
  const SensorLimitsT sensorLimits = SensorLimitsBlock(record.SensorUnitCode, record.Limits);
  const std::array<float, 2> limitMargins = LimitMarginBlock(record.Limits);
  const std::array<std::uint8_t, 4> functionCodes = FunctionCodeBlock(
      record.PvUnitCode, record.OutputCurveCode, record.InputCurveCode, record.LinearisationMode);

  // The && chain fixes the order and skips everything after a failed write. SensorUnitCode goes
  // out twice, once at the head of the sensor limits and once alone, both from the same record
  // field. The long double values are rounded to single only here.
  return Device::WriteSingles(Eeprom::ImagePvCorrection, {static_cast<float>(record.PvCorrection)}) &&
         Device::WriteBytesThenSingles(Eeprom::InputConfigBlock, input.Codes, {input.SenseResistor}) &&
         Device::WriteSingles(Eeprom::RangeMarginBlock, {rangeMargins[0], rangeMargins[1]}) &&
         Device::WriteBytesThenSingles(Eeprom::SensorLimitsBlock, std::array{sensorLimits.UnitCode},
                                       {sensorLimits.Values[0], sensorLimits.Values[1], sensorLimits.Values[2]}) &&
         Device::WriteSingles(Eeprom::LimitMarginBlock, {limitMargins[0], limitMargins[1]}) &&
         Device::WriteBytes(Eeprom::SensorUnitCodeAgain, {record.SensorUnitCode}) &&
         Device::WriteSingles(Eeprom::DampingTime, {static_cast<float>(record.DampingTime)}) &&
         Device::WriteBytes(Eeprom::FunctionCodeBlock, functionCodes);
}

// ------------------------------------------------------------ cold junction

const ThermocoupleEmfRow* FindThermocoupleEmf(QStringView kind) {
  for (const ThermocoupleEmfRow& row : ThermocoupleEmfTable)
    if (row.Kind == kind) return &row;
  return nullptr;
}

namespace {

// Four bytes for each single: a change in the number of coefficients that no longer fits its block
// stops the build here, not at a transfer.
static_assert(Eeprom::ColdJunctionCoefficients.Count == 4 * ColdJunctionCoefficients.size());
static_assert(Eeprom::ThermocoupleEmfCoefficients.Count == 4 * 5);
static_assert(Eeprom::ThermocoupleEmfCoefficientsTypeB.Count == 4 * 3);

// The values as DeviceFloat back to back, as one transfer to block.
bool WriteSinglesOf(const EepromBlock& block, std::span<const float> values) {
  // A count that does not fit the block returns false before anything is put in the buffer.
  if (static_cast<int>(4 * values.size()) != block.Count) return false;
  // Buffer positions count from 1, so the singles begin at 1, 5, 9 and so on.
  int pos = 1;
  for (float x : values) {
    Device::PutSingle(pos, x);
    pos += 4;
  }
  return Device::Write(block);
}

}  // namespace

bool WriteColdJunctionConstants() {
  if (!Device::WriteBytes(Eeprom::ColdJunctionDegree, {kColdJunctionDegree})) return false;
  if (!WriteSinglesOf(Eeprom::ColdJunctionCoefficients, ColdJunctionCoefficients)) return false;
  const ThermocoupleEmfRow* emf = FindThermocoupleEmf(InputKindCopy);
  // No thermocouple is a success: such an input has no emf polynomial to store.
  if (emf == nullptr) return true;
  // Only the row for type B has degree 2; its three coefficients go to a block of their own size,
  // 12 bytes instead of 20.
  const EepromBlock coefficients =
      emf->Degree == 2 ? Eeprom::ThermocoupleEmfCoefficientsTypeB : Eeprom::ThermocoupleEmfCoefficients;
  if (!Device::WriteBytes(Eeprom::ThermocoupleEmfDegree, {emf->Degree})) return false;
  // Drops the zeros that fill up the row's array: degree 2 passes 3 values, degree 4 all 5.
  // Without the cut, type B would fail the size check in WriteSinglesOf.
  return WriteSinglesOf(coefficients, std::span(emf->Coefficients).first(emf->Degree + 1));
}

// ------------------------------------------------------- error-current mode

std::uint8_t ErrorCurrentModeByte(std::uint8_t mode, bool descending) {
  // The modes 8, 4 and 0 leave the bit of value 2 free, so the sum stays unambiguous: 10, 6 and 2
  // for a descending range. Switched off is therefore written as 2 there, not 0.
  return descending ? static_cast<std::uint8_t>(mode + kErrorCurrentDescending) : mode;
}

namespace {

bool WriteErrorCurrentMode(std::uint8_t mode) {
  // The direction is taken from the flag at the time of the write, so a range reversed afterwards
  // needs the mode written again.
  return Device::WriteBytes(Eeprom::ErrorCurrentMode, {ErrorCurrentModeByte(mode, DescendingRangeFlag != 0)});
}

}  // namespace

bool WriteErrorCurrentUnder() { return WriteErrorCurrentMode(kErrorCurrentUnder); }
bool WriteErrorCurrentOver() { return WriteErrorCurrentMode(kErrorCurrentOver); }
bool WriteErrorCurrentOff() { return WriteErrorCurrentMode(kErrorCurrentOff); }
