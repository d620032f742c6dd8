/*
 * Holds the configuration values that the handlers and transfers share, and puts them back to
 * their start values on request. A variable added here needs its line in the reset as well, or its
 * old value survives.
 */
#include "config/state.h"

std::uint16_t ComPortIndex = 0;

std::uint8_t PvUnitCode = 0;
QString InputKindCopy;
std::uint8_t FileLinearisationPrepared = 0;
QString RangeUnitText;

long double RangeStart = 0;
long double RangeEnd = 0;
// Indexed from 1; WriteOutputConstants sends elements 1 to 4 in that order.
Array1<float, 4> DeviceRangeBlock;
long double DampingTime = 0;
float DampingTimeSingle = 0;
float DampingCoefficient = 0;
long double SenseResistor = 0;
long double DividerRatio = 0;
long double MaxValue = 0;
long double PvCorrection = 0;
Array1<long double, 2> AllowedRange;
long double MinimumSpan = 0;
std::uint8_t StartOutOfRangeFlag = 0;
std::uint8_t EndOutOfRangeFlag = 0;
std::uint8_t InvertedRangeFlag = 0;
std::uint8_t SpanErrorFlag = 0;
std::uint8_t DecimalSeparatorIsPoint = 0;

std::int32_t ConfigFileOperationOk = 0;

// Covers the variables defined above and no others; the output values have their own
// ResetOutputState.
void ResetConfigurationState() {
  ComPortIndex = 0;

  PvUnitCode = 0;
  // An empty kind matches no thermocouple, so WriteColdJunctionConstants then writes the
  // cold-junction polynomial alone.
  InputKindCopy.clear();
  FileLinearisationPrepared = 0;
  RangeUnitText.clear();

  RangeStart = 0;
  RangeEnd = 0;
  DeviceRangeBlock = {};
  DampingTime = 0;
  DampingTimeSingle = 0;
  DampingCoefficient = 0;
  SenseResistor = 0;
  DividerRatio = 0;
  MaxValue = 0;
  PvCorrection = 0;
  AllowedRange = {};
  MinimumSpan = 0;
  StartOutOfRangeFlag = 0;
  EndOutOfRangeFlag = 0;
  InvertedRangeFlag = 0;
  SpanErrorFlag = 0;
  DecimalSeparatorIsPoint = 0;

  ConfigFileOperationOk = 0;
}
