#pragma once
// Gauss-Jordan elimination with complete pivoting for the square systems of
// the fits (at most 21 variables), in extended precision. Rows and columns
// are never exchanged: the pivot row of every column is remembered instead.
//
// Both variants take the matrix and the vector by value, so the caller's
// copies are unchanged. A system in which some pass finds no non-zero
// remaining element (or whose solution is not finite) has no unique solution:
// the solver then stores nothing and returns false; the fits turn that into
// their usual failure.

#include <cstdint>

#include "platform/indexed_array.h"

// The normal equations of the polynomial fit: rows and columns 1..21; the
// right-hand side of equation i is at position i - 1 (RightHandSums[0..20]).
using NormalMatrixT = IndexedArray<IndexedArray<long double, 1, 21>, 1, 21>;
using NormalVectorT = IndexedArray<long double, 0, 20>;
// Row = degree 0..20, column = power 0..20.
using CoefficientMatrixT = IndexedArray<IndexedArray<long double, 0, 20>, 0, 20>;

// The spline equations: rows, columns and variables 0..20.
using SplineMatrixT = IndexedArray<IndexedArray<long double, 0, 20>, 0, 20>;
using SplineVectorT = IndexedArray<long double, 0, 20>;

// The pivot positions of the last solve in the order they were chosen, numbered
// as that variant numbers its rows and columns; for checking the pivot order.
struct SolverPivotLog {
  int Count = 0;
  IndexedArray<int, 1, 21> Row;
  IndexedArray<int, 1, 21> Column;
};
extern SolverPivotLog LastSolvePivots;
// LastSolvePivots back to its start value, empty.
void ResetSolverState();

// Solves the n + 1 equations of degree n (0..20); variable k (1..n+1) goes to
// coefficients[n][k - 1]. No other element of the coefficient matrix changes.
[[nodiscard]] bool SolveGaussJordan(NormalMatrixT matrix, NormalVectorT vector, std::int32_t n,
                                    CoefficientMatrixT& coefficients);

// Solves the SplineFitIntervals + 1 equations of the spline (the interval count
// is read from the spline module); variable k goes to solution[k]. Every pass
// whose pivot has a magnitude of at most 0.1 shows a warning and goes on.
[[nodiscard]] bool SolveSplineSystem(SplineMatrixT matrix, SplineVectorT vector,
                                     SplineVectorT& solution);
