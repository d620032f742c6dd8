#pragma once
// Cubic-spline linearisation: the value T as a clamped cubic spline of the
// sensor signal S over 20 intervals, with knots at equal steps of the value
// over the measuring range and end slopes taken from the characteristic.
// Interval i runs from SplineKnots[i] to SplineKnots[i + 1]; within it
// T = a_i + b_i*u + c_i*u^2 + d_i*u^3 with u = S - SplineKnots[i].
//
// Inputs: FitRangeBegin, FitRangeEnd, FitCurveType (the sensor limits) and
// InputCurveCode (the characteristic). FitCurveType 15 (square root) puts the
// knots at fixed percentages of the range, dense at its start, and asks
// whether the first interval is to be made a straight line.

#include <cstdint>

#include "lin/solver.h"
#include "platform/indexed_array.h"

using SplinePointsT = IndexedArray<long double, 0, 20>;  // knots 0..20
using SplineIntervalsT = IndexedArray<long double, 0, 19>;  // intervals 0..19

extern std::int32_t SplineFitIntervals;  // N, the interval count of the fit: 20
extern SplinePointsT SplineValues;       // T_0..T_20, the values at the knots
extern SplinePointsT SplineKnots;        // S_0..S_20, the signals at the knots
extern SplineMatrixT SplineMatrix;       // the spline equations
extern SplineVectorT SplineRhs;          // their right-hand side r_0..r_20
extern SplineVectorT SplineMoments;      // M_0..M_20: d2T/dS2 at the knots
extern SplineIntervalsT SplineCoeffA;    // constant term of each interval
extern SplineIntervalsT SplineCoeffB;    // linear term
extern SplineIntervalsT SplineCoeffC;    // quadratic term
extern SplineIntervalsT SplineCoeffD;    // cubic term
// The interval count handed to the segment table: 0 until the first
// successful fit, then 20; a failed fit leaves it as it was.
extern std::int32_t SplineIntervalCount;
// The largest |T - spline(f(T))| over the verification pass's points within
// the range, in the unit of T: how far the fitted spline misses the
// characteristic it was fitted to.
extern long double SplineMaxDeviation;
// 1 when the range lies outside the sensor's limits; cleared by the
// parameter check before it compares.
extern std::int32_t SensorLimitError;
// Pass state of the verification: the next point is the pass's first, and the
// pass has produced its last point.
extern bool SplineFirstPoint;
extern bool SplinePointsDone;

// Every variable above back to its start value (SplineFitIntervals 20, the
// rest 0, SplineFirstPoint true).
void ResetSplineState();

// The entry: one fit, then SplineIntervalCount := 20, or the error box. FitError
// tells the outcome.
void RunSplineLinearisation();
void FitSplineOnce();

// The steps of a fit, in order. Each failure sets FitError := 1.
void CheckSplineParameters();
// Knots, weights and end slopes. The knot signals must rise strictly and the
// end slopes be finite, else the fit fails before anything divides by zero;
// it also stops at the first failing evaluation of the characteristic.
void BuildSplineSystem();
void ComputeSplineCoefficients();
void CheckSplineCoefficientRange();
// Runs the characteristic over the range in steps of FitStep, up to and
// including the first value beyond its end, and compares the spline with it
// at every point within the range (SplineMaxDeviation); a failing evaluation
// ends it.
void VerifySpline();
void NextSplinePoint();

// The interval whose start is the last knot at or below x (0 below S_0, 19
// at or above S_20), and the spline's value there.
std::int32_t FindSplineInterval(long double x);
long double EvalSpline(long double x);
