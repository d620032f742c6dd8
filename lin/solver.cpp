#include "lin/solver.h"

#include <cmath>

#include "lin/spline.h"
#include "platform/dialogs.h"

SolverPivotLog LastSolvePivots;

void ResetSolverState() { LastSolvePivots = {}; }

namespace {

// The elimination on arrays numbered Base..Base+20; variables Base..Base+m-1
// take part. On success x holds the solution; on failure x is untouched.
template <int Base>
bool EliminateWithCompletePivoting(IndexedArray<IndexedArray<long double, Base, Base + 20>, Base, Base + 20>& a,
                                   IndexedArray<long double, Base, Base + 20>& b, int m,
                                   bool warnSmallPivots,
                                   IndexedArray<long double, Base, Base + 20>& x) {
  const int first = Base;
  const int last = Base + m - 1;
  IndexedArray<bool, Base, Base + 20> rowUsed;
  IndexedArray<bool, Base, Base + 20> columnUsed;
  IndexedArray<int, Base, Base + 20> pivotRowOfColumn;
  rowUsed.fill(false);
  columnUsed.fill(false);
  LastSolvePivots.Count = 0;

  for (int pass = 1; pass <= m; ++pass) {
    // Search row by row, column by column; only a strictly larger magnitude
    // replaces the candidate, so the first of equal elements stays.
    long double largest = 0;
    int r = first - 1;
    int c = first - 1;
    for (int i = first; i <= last; ++i) {
      if (rowUsed[i]) continue;
      for (int j = first; j <= last; ++j) {
        if (columnUsed[j]) continue;
        if (std::fabs(a[i][j]) > largest) {
          largest = std::fabs(a[i][j]);
          r = i;
          c = j;
        }
      }
    }
    if (r < first) return false;  // every remaining element is 0: singular

    rowUsed[r] = true;
    columnUsed[c] = true;
    pivotRowOfColumn[c] = r;
    LastSolvePivots.Count = pass;
    LastSolvePivots.Row[pass] = r;
    LastSolvePivots.Column[pass] = c;

    if (warnSmallPivots && largest <= 0.1L)
      ShowInfo(QStringLiteral("Pozor mala cisla ve zbyvajici casti matice"));

    // Clear the pivot column in every other row, earlier pivot rows included.
    // Columns used before are already 0 outside their own pivot rows.
    for (int i = first; i <= last; ++i) {
      if (i == r) continue;
      const long double f = -a[i][c] / a[r][c];
      a[i][c] = 0;
      for (int j = first; j <= last; ++j) {
        if (columnUsed[j]) continue;
        a[i][j] = f * a[r][j] + a[i][j];
      }
      b[i] = f * b[r] + b[i];
    }
  }

  IndexedArray<long double, Base, Base + 20> solution;
  for (int k = first; k <= last; ++k) {
    const int r = pivotRowOfColumn[k];
    solution[k] = b[r] / a[r][k];
    if (!std::isfinite(solution[k])) return false;
  }
  for (int k = first; k <= last; ++k) x[k] = solution[k];
  return true;
}

}  // namespace

bool SolveGaussJordan(NormalMatrixT matrix, NormalVectorT vector, std::int32_t n,
                      CoefficientMatrixT& coefficients) {
  if (n < 0 || n > 20) return false;
  const int m = n + 1;
  IndexedArray<long double, 1, 21> b;
  for (int i = 1; i <= 21; ++i) b[i] = vector[i - 1];
  IndexedArray<long double, 1, 21> x;
  if (!EliminateWithCompletePivoting<1>(matrix, b, m, false, x)) return false;
  for (int k = 1; k <= m; ++k) coefficients[n][k - 1] = x[k];
  return true;
}

bool SolveSplineSystem(SplineMatrixT matrix, SplineVectorT vector, SplineVectorT& solution) {
  const int m = SplineFitIntervals + 1;
  if (m < 1 || m > 21) return false;
  return EliminateWithCompletePivoting<0>(matrix, vector, m, true, solution);
}
