/*
 * Holds the state shared by the characteristic and the fits, which pass values through these
 * globals instead of parameters.
 */
#include "lin/fitvars.h"

long double SensorIn = 0;
long double SensorOut = 0;
long double FitRangeBegin = 0;
long double FitRangeEnd = 0;
long double FitStep = 0;
std::int32_t FitDegree = 0;
std::int32_t FittedDegree = 0;
std::int32_t FitState = 0;
std::int32_t FitMode = 0;
std::int32_t FitError = 0;
std::int32_t FitCurveType = 0;
std::uint8_t FitInverseFlag = 0;

void PrepareFitOverCharacteristic(std::int32_t curve) {
  FitInverseFlag = 0;
  FitMode = 1;
  // Needed before each run: RunPolynomialLinearisation leaves FitDone here, which NextFitPoint
  // rejects as no source of points.
  FitState = FitFromCharacteristic;
  FitCurveType = curve;
}

void ResetFitVariables() {
  SensorIn = 0;
  SensorOut = 0;
  FitRangeBegin = 0;
  FitRangeEnd = 0;
  // A step of 0 fails CheckFitParameters, so a polynomial fit needs a new step first.
  FitStep = 0;
  FitDegree = 0;
  FittedDegree = 0;
  FitState = 0;
  FitMode = 0;
  FitError = 0;
  FitCurveType = 0;
  FitInverseFlag = 0;
}
