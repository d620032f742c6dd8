#pragma once
// The variables through which the characteristic and the fits take their
// inputs and leave their results. Every caller sets what its fit or evaluation
// needs immediately before the call; nothing is reset between calls.

#include <cstdint>

// Input and output of the characteristic: the caller puts the value into
// SensorIn, calls EvalSensorCharacteristic and reads the signal from SensorOut.
// In a fit they hold the value and the signal of the current point.
extern long double SensorIn;
extern long double SensorOut;

// Lower and upper end of the range a fit runs over: the value range (the
// smaller and the larger of the range start and end) for a fit of the value,
// the signal range for the square root's. The square-root characteristic
// reads them too.
extern long double FitRangeBegin;
extern long double FitRangeEnd;

// Step of the value between the points taken from the characteristic.
extern long double FitStep;

// Degree of the polynomial to fit (0..20), and the degree of the last fit.
extern std::int32_t FitDegree;
extern std::int32_t FittedDegree;

// Source of the points: 1 the point file, 2 the characteristic; 5 after a
// polynomial fit.
extern std::int32_t FitState;
enum : std::int32_t { FitFromPointFile = 1, FitFromCharacteristic = 2, FitDone = 5 };

// 1: one fit of the requested degree or interval count (the only mode).
extern std::int32_t FitMode;

// 0, or 1 after an error of a linearisation computation.
extern std::int32_t FitError;

// A characteristic code: selects the sensor limits of the spline fit.
extern std::int32_t FitCurveType;

// 0: the value is fitted as a function of the signal.
extern std::uint8_t FitInverseFlag;

// The fit variables for a fit or an evaluation over the characteristic
// `curve`: the value fitted as a function of the signal, the points taken from
// the characteristic, one fit. The range, step and degree are the caller's.
void PrepareFitOverCharacteristic(std::int32_t curve);

// Every fit variable back to its start value, 0.
void ResetFitVariables();
