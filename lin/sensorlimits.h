#pragma once
// The temperature limits of the sensors in degrees Celsius, by characteristic
// code 0..12 (CurveN..CurveNi1000). There are two tables, and they differ on
// purpose for thermocouples N, R and S:
//  - SplineRangeLimits: the fit range the spline linearisation accepts (its
//    parameter check); it admits -270 °C for N and 0 °C for R and S;
//  - MeasuringRangeLimits: the measuring range the main window accepts in its
//    range fields; -200 °C for N and -50 °C for R and S.
// So a range the window accepts can still be refused by the spline fit.

#include "lin/characteristic.h"
#include "platform/indexed_array.h"

struct SensorLimitRow {
  long double Lower;
  long double Upper;
  bool operator==(const SensorLimitRow&) const = default;
};

using SensorLimitTable = IndexedArray<SensorLimitRow, 0, LastSensorCurve>;

namespace sensor_limits_detail {
constexpr SensorLimitTable MakeTable(const SensorLimitRow (&rows)[LastSensorCurve + 1]) {
  SensorLimitTable table;
  for (int code = 0; code <= LastSensorCurve; ++code) table[code] = rows[code];
  return table;
}
}  // namespace sensor_limits_detail

inline constexpr SensorLimitTable SplineRangeLimits = sensor_limits_detail::MakeTable({
    {-270, 1300},  // N
    {-200, 1370},  // K
    {-200, 400},   // T
    {-100, 1200},  // J
    {-200, 1000},  // E
    {0, 1760},     // R
    {0, 1760},     // S
    {100, 1820},   // B
    {-200, 900},   // L
    {-200, 850},   // Pt100
    {-200, 850},   // Pt1000
    {-70, 250},    // Ni100
    {-70, 250},    // Ni1000
});

inline constexpr SensorLimitTable MeasuringRangeLimits = sensor_limits_detail::MakeTable({
    {-200, 1300},  // N
    {-200, 1370},  // K
    {-200, 400},   // T
    {-100, 1200},  // J
    {-200, 1000},  // E
    {-50, 1760},   // R
    {-50, 1760},   // S
    {100, 1820},   // B
    {-200, 900},   // L
    {-200, 850},   // Pt100
    {-200, 850},   // Pt1000
    {-70, 250},    // Ni100
    {-70, 250},    // Ni1000
});
