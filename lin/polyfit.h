#pragma once
// Least-squares polynomial linearisation: T = c_0 + c_1*S + ... + c_n*S^n, the
// value for the measured signal, fitted over the points of the point file
// (FitState 1) or over the sensor characteristic sampled at equal steps of the
// value (FitState 2). After the fit: the largest deviation (point files only)
// and a warning wherever the polynomial does not rise over the range.

#include <cstdint>

#include "lin/solver.h"
#include "platform/indexed_array.h"

class TComboBox;

// ---- results, 0 at start
// Row n holds the polynomial of degree n, column k the coefficient of S^k; a fit
// of degree n writes row n only.
extern CoefficientMatrixT PolyCoefficients;
// The span that turns the largest deviation into per cent.
extern long double PercentRangeBegin;
extern long double PercentRangeEnd;

// ---- working state of the fit
extern NormalVectorT RightHandSums;                // [k] = sum of T*S^k, k = 0..n
extern IndexedArray<long double, 0, 40> PowerSums;  // [k] = sum of S^k, k = 0..2n
extern NormalMatrixT NormalMatrix;                 // rows and columns 1..n+1
extern long double PolyMaxDeviation;               // largest |T - P(S)| over the points
extern long double PolyMaxDeviationPercent;        // the same in per cent of the range
// The largest |T - P(S)| over the points whose value T lies within
// FitRangeBegin..FitRangeEnd: the fit's miss over the range it serves, without
// the first point beyond the end that the fit takes in.
extern long double PolyMaxDeviationInRange;
extern std::int32_t FitPointIndex;  // next point of the point file, from 1
extern std::uint8_t FitPointsDone;  // the pass has produced its last point
extern std::uint8_t FitFirstPoint;  // the next characteristic point is the pass's first
// The distinct signals of the first pass, counted up to n + 1: fewer than that
// leave the normal equations without a unique solution.
extern IndexedArray<long double, 1, 21> DistinctSignals;
extern std::int32_t DistinctSignalCount;

// The results and the working state above back to their start values, 0.
// LinearisationChoice is the window's and is left as it is.
void ResetPolynomialFitState();

// The main window's "Linearizace" combo box, handed over when the window is
// built; the deviation is reported only when its text is "ze souboru".
extern TComboBox* LinearisationChoice;

// The entry. The caller sets FitInverseFlag, FitMode, FitState (1 or 2),
// FitCurveType, FitStep, FitDegree, InputCurveCode and the range. Afterwards
// FitState is 5; with FitError 0, row FittedDegree of PolyCoefficients holds
// the polynomial.
void RunPolynomialLinearisation();

// The steps, in the order FitPolynomialOnce runs them.
void FitPolynomialOnce();
void ResetFitData();
void CheckFitParameters();
void AccumulateNormalSums();
// The next point: its signal in SensorOut, its value in SensorIn.
void NextFitPoint();
void BuildNormalMatrix();
void CheckCoefficientRange();
void ComputeFitResiduals();
void CheckPointFileExists();
void ReportMaxDeviation();
void CheckPolynomialMonotone(std::uint8_t degree);
// Row `degree` of PolyCoefficients at S, the powers accumulated upwards.
long double EvalPolynomialPowers(std::uint8_t degree, long double S);
