#pragma once
// Sets the fit variables the way the write-all sequence does before a fit over
// a sensor characteristic, and resets them between cases. Shared by the
// linearisation tests and the fit benchmark.

#include <cstdint>

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/polyfit.h"
#include "lin/solver.h"
#include "lin/spline.h"
#include "platform/controls.h"

// Every module of the linearisation back to its start values, so that a case
// starts as the program does, whatever ran before it.
inline void ResetLinearisationState() {
  ResetFitVariables();
  ResetCharacteristicState();
  ResetPolynomialFitState();
  ResetSplineState();
  ResetSolverState();
  ResetPointFileState();
}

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
