#pragma once
// Sets the fit variables the way the write-all sequence does before a fit over
// a sensor characteristic. Shared by the fit tests and the fit benchmark;
// lin/reset.h, which it brings along, starts each case afresh.

#include <cstdint>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/polyfit.h"
#include "lin/reset.h"
#include "platform/controls.h"

// A characteristic fit runs with "linearizováno" chosen.
inline void PrepareCharacteristicFit(int code, long double begin, long double end, long double step,
                                     int degree) {
  if (LinearisationChoice != nullptr) LinearisationChoice->SetText("linearizováno");
  FitInverseFlag = 0;
  FitMode = 1;
  FitState = FitFromCharacteristic;
  FitCurveType = code;
  InputCurveCode = static_cast<std::uint8_t>(code);
  FitRangeBegin = begin;
  FitRangeEnd = end;
  FitStep = step;
  FitDegree = degree;
}

inline void PrepareSplineFit(int curve, long double begin, long double end) {
  FitMode = 1;
  FitState = FitFromCharacteristic;
  FitCurveType = curve;
  InputCurveCode = static_cast<std::uint8_t>(curve);
  FitRangeBegin = begin;
  FitRangeEnd = end;
}
