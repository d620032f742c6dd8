#pragma once
// Sensor reference characteristics: the signal a sensor delivers for a value
// (thermoelectric voltage in volts, resistance in ohms, or a mapped value), and
// the check of a fit range against the sensor's limits.
//
// The evaluator works on the fit variables: put the value into SensorIn, call
// EvalSensorCharacteristic, read the signal from SensorOut.

#include <cstdint>

#include "platform/indexed_array.h"

// The characteristic that EvalSensorCharacteristic evaluates. The write-all
// sequence derives it, the read-all sequence loads it from the transmitter,
// so any byte can occur.
extern std::uint8_t InputCurveCode;

// Characteristic codes; the same numbering serves OutputCurveCode and
// FitCurveType.
enum CurveCode : std::int32_t {
  CurveN = 0,
  CurveK = 1,
  CurveT = 2,
  CurveJ = 3,
  CurveE = 4,
  CurveR = 5,
  CurveS = 6,
  CurveB = 7,
  CurveL = 8,
  CurvePt100 = 9,
  CurvePt1000 = 10,
  CurveNi100 = 11,
  CurveNi1000 = 12,
  CurveSplineFile = 13,  // refused: nothing in the program can supply that spline
  CurvePointFileLine = 14,
  CurveSquareRoot = 15,
  CurveLinear = 16,
  LastSensorCurve = CurveNi1000,
  LastDefinedCurve = CurveLinear,
};

// c_0..c_20 of one reference polynomial, in microvolts.
using ReferenceCoefficients = IndexedArray<long double, 0, 20>;

// The work array a thermocouple's coefficient set is copied into before it is
// evaluated.
extern ReferenceCoefficients ReferenceWork;

// InputCurveCode and ReferenceWork back to their start values, 0.
void ResetCharacteristicState();

void EvalSensorCharacteristic();

// 1e-6 * sum of c_k * u^k for k = 0..degree, u = (SensorIn - shift) / scale,
// by Horner's scheme; 0 for a negative degree.
long double EvalReferencePolynomial(ReferenceCoefficients coefficients, std::int32_t degree,
                                    long double shift, long double scale);

// Compares FitRangeBegin and FitRangeEnd with the limits, shows a box for each
// bound exceeded (the lower first) and then sets SensorLimitError (spline.h);
// the spline fit passes the row of SplineRangeLimits (sensorlimits.h);
// it never clears it. A range end equal to a limit passes.
void CheckRangeAgainstSensorLimits(long double lower, long double upper);
