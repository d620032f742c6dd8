#pragma once
// Sets the fit variables the way the write-all sequence does before a fit over
// a sensor characteristic, through the program's own preparation, and the
// range and the characteristic code that the derivation sets before it.
// Shared by the fit tests and the fit benchmark; lin/reset.h, which it brings
// along, starts each case afresh.

#include <cstdint>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/polyfit.h"
#include "lin/reset.h"
#include "platform/controls.h"

inline void PrepareSplineFit(int curve, long double begin, long double end) {
  PrepareFitOverCharacteristic(curve);
  InputCurveCode = static_cast<std::uint8_t>(curve);
  FitRangeBegin = begin;
  FitRangeEnd = end;
}

// A characteristic fit runs with "linearizováno" chosen.
inline void PrepareCharacteristicFit(int code, long double begin, long double end, long double step,
                                     int degree) {
  if (LinearisationChoice != nullptr) LinearisationChoice->SetText("linearizováno");
  PrepareSplineFit(code, begin, end);
  FitStep = step;
  FitDegree = degree;
}
