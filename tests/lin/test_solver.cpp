// Gauss-Jordan elimination with complete pivoting: pivot order, ties, the
// small-pivot warning, by-value arguments and singular systems.

#include <QtTest>

#include <cmath>
#include <vector>

#include "lin/reset.h"
#include "lin/solver.h"
#include "lin/spline.h"
#include "platform/dialogs.h"

using Rows = std::vector<std::vector<double>>;
using Pivots = std::vector<std::pair<int, int>>;
// Both aliases have to be known to the meta-type system before a data table can use them as column
// types.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Pivots)

namespace {

// The polynomial matrix is numbered from 1, so each element moves up by one in both directions.
// The inner loop runs to the number of rows, so the rows given must form a square.
NormalMatrixT NormalFrom(const Rows& rows) {
  NormalMatrixT a;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows.size(); ++j) a[int(i) + 1][int(j) + 1] = rows[i][j];
  return a;
}

SplineMatrixT SplineFrom(const Rows& rows) {
  SplineMatrixT a;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows.size(); ++j) a[int(i)][int(j)] = rows[i][j];
  return a;
}

// The right-hand side starts at 0 for both solvers. With the polynomial matrix, b[0] thus belongs
// to matrix row 1.
NormalVectorT VectorFrom(const std::vector<double>& v) {
  NormalVectorT b;
  for (std::size_t i = 0; i < v.size(); ++i) b[int(i)] = v[i];
  return b;
}

// The whole matrix gets one value, so a later comparison reveals a write to any element outside
// the expected row.
CoefficientMatrixT Filled(long double value) {
  CoefficientMatrixT c;
  for (auto& row : c) row.fill(value);
  return c;
}

// The log is used from index 1 to Count and is shared by both solvers. It has to be read before
// the next solve replaces it.
Pivots LoggedPivots() {
  Pivots p;
  for (int k = 1; k <= LastSolvePivots.Count; ++k)
    p.push_back({LastSolvePivots.Row[k], LastSolvePivots.Column[k]});
  return p;
}

}  // namespace

// The two solvers get the same systems and must agree in result and pivot order. They differ in
// numbering, in how the size is passed and in the small-pivot warning, so each test fills the
// matching matrix type for each.
class SolverTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetLinState(); }

  // Pivots are given in the Gauss-Jordan numbering (from 1).
  void pivotOrderAndSolution_data() {
    QTest::addColumn<Rows>("matrix");
    QTest::addColumn<std::vector<double>>("rhs");
    QTest::addColumn<Pivots>("pivots");
    QTest::addColumn<std::vector<double>>("solution");
    QTest::newRow("one variable: x = b / a") << Rows{{4}} << std::vector<double>{2} << Pivots{{1, 1}}
                                             << std::vector<double>{0.5};
    QTest::newRow("diagonal 1, 3, 2 pivots (2,2), (3,3), (1,1)")
        << Rows{{1, 0, 0}, {0, 3, 0}, {0, 0, 2}} << std::vector<double>{5, 6, 7}
        << Pivots{{2, 2}, {3, 3}, {1, 1}} << std::vector<double>{5, 2, 3.5};
    QTest::newRow("tie on the diagonal: (1,1) first")
        << Rows{{2, 1}, {1, 2}} << std::vector<double>{3, 3} << Pivots{{1, 1}, {2, 2}}
        << std::vector<double>{1, 1};
    // The two elements of magnitude 3 are found row by row, and the later one does not replace the
    // earlier, so (1,2) wins over (2,1). Neither pivot lies on the diagonal, so the solution must
    // also be put back in the order of the variables.
    QTest::newRow("tie off the diagonal: (1,2) first")
        << Rows{{1, 3}, {3, 1}} << std::vector<double>{4, 4} << Pivots{{1, 2}, {2, 1}}
        << std::vector<double>{1, 1};
    QTest::newRow("-5 beats 4 as pivot") << Rows{{4, 1}, {1, -5}} << std::vector<double>{5, -4}
                                         << Pivots{{2, 2}, {1, 1}} << std::vector<double>{1, 1};
    // The largest magnitude is -3 at (2,1). Eliminating it leaves 1/3 and 1/3 in row 1 and 5/3 and
    // 2/3 in row 3, so (3,2) follows. The last pivot is 1/3 - 2/15 = 1/5 at (1,3).
    QTest::newRow("general 3x3 system")
        << Rows{{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}} << std::vector<double>{8, -11, -3}
        << Pivots{{2, 1}, {3, 2}, {1, 3}} << std::vector<double>{2, 3, -1};
  }
  void pivotOrderAndSolution() {
    QFETCH(Rows, matrix);
    QFETCH(std::vector<double>, rhs);
    QFETCH(Pivots, pivots);
    QFETCH(std::vector<double>, solution);
    // The solver takes the highest index, not the number of unknowns, so a 3x3 system is passed as
    // 2. The same number selects the row of c that receives the solution.
    const int n = int(matrix.size()) - 1;

    CoefficientMatrixT c = Filled(0);
    QVERIFY(SolveGaussJordan(NormalFrom(matrix), VectorFrom(rhs), n, c));
    QCOMPARE(LoggedPivots(), pivots);
    for (int k = 0; k <= n; ++k)
      QVERIFY2(std::fabs(double(c[n][k]) - solution[k]) < 1e-15, qPrintable(QString::number(k)));

    // The spline variant numbers from 0 and takes its size from the spline.
    DialogRecorder boxes;
    SplineFitIntervals = n;
    SplineVectorT x;
    QVERIFY(SolveSplineSystem(SplineFrom(matrix), VectorFrom(rhs), x));
    Pivots zeroBased;
    for (auto [r, col] : pivots) zeroBased.push_back({r - 1, col - 1});
    QCOMPARE(LoggedPivots(), zeroBased);
    for (int k = 0; k <= n; ++k) QCOMPARE(double(x[k]), double(c[n][k]));
    // The smallest pivot in the table is the 1/5 of the general 3x3 system, still above the limit
    // of 0.1, so no row may warn.
    QVERIFY(boxes.Texts().isEmpty());
  }

  void smallPivotWarning_data() {
    QTest::addColumn<double>("pivot");
    QTest::addColumn<int>("warnings");
    QTest::newRow("exactly 0.1 warns") << 0.1 << 1;
    QTest::newRow("0.1000001 does not") << 0.1000001 << 0;
    QTest::newRow("-0.05 warns (magnitude)") << -0.05 << 1;
  }
  void smallPivotWarning() {
    QFETCH(double, pivot);
    QFETCH(int, warnings);
    DialogRecorder boxes;
    SplineFitIntervals = 0;
    // The double 0.1 lies slightly above the extended constant 0.1L. Merely widened, it would
    // exceed the threshold and the row for exactly 0.1 would not warn.
    SplineMatrixT a;
    // 0.1 as the extended constant the threshold is written with.
    a[0][0] = pivot == 0.1 ? 0.1L : static_cast<long double>(pivot);
    SplineVectorT b;
    b[0] = 1;
    SplineVectorT x;
    QVERIFY(SolveSplineSystem(a, b, x));
    QCOMPARE(boxes.Texts().size(), warnings);
    if (warnings > 0) QCOMPARE(boxes.Texts().front(), QString("Pozor mala cisla ve zbyvajici casti matice"));
    QCOMPARE(double(x[0]), double(1 / a[0][0]));

    // The polynomial variant has no threshold.
    boxes.Clear();
    NormalMatrixT n;
    n[1][1] = a[0][0];
    CoefficientMatrixT c;
    QVERIFY(SolveGaussJordan(n, b, 0, c));
    QVERIFY(boxes.Texts().isEmpty());
  }

  // The pivots come in the order 3, 0.05, 0.01. The last two are at or below the limit, and each
  // brings its own warning.
  void warningOncePerSmallPass() {
    DialogRecorder boxes;
    SplineFitIntervals = 2;
    const SplineMatrixT a = SplineFrom({{0.05, 0, 0}, {0, 3, 0}, {0, 0, 0.01}});
    SplineVectorT b = VectorFrom({1, 1, 1});
    SplineVectorT x;
    QVERIFY(SolveSplineSystem(a, b, x));
    QCOMPARE(boxes.Texts().size(), 2);
    QCOMPARE(double(x[2]), double(1 / 0.01L));
  }

  void callersArraysAreUnchanged() {
    const Rows rows{{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
    const NormalMatrixT a = NormalFrom(rows);
    const NormalVectorT b = VectorFrom({8, -11, -3});
    // The copies are deliberately not const: if a solver took its arguments by plain reference,
    // this would still compile and the comparison afterwards would catch the change.
    NormalMatrixT aCopy = a;
    NormalVectorT bCopy = b;
    CoefficientMatrixT c;
    QVERIFY(SolveGaussJordan(aCopy, bCopy, 2, c));
    QVERIFY(aCopy == a);
    QVERIFY(bCopy == b);

    SplineFitIntervals = 2;
    SplineMatrixT s = SplineFrom(rows);
    const SplineMatrixT sBefore = s;
    SplineVectorT r = VectorFrom({8, -11, -3});
    const SplineVectorT rBefore = r;
    SplineVectorT x;
    QVERIFY(SolveSplineSystem(s, r, x));
    QVERIFY(s == sBefore);
    QVERIFY(r == rBefore);
  }

  void degreeThreeWritesOnlyRowThree() {
    NormalMatrixT a = NormalFrom({{4, 1, 0, 0}, {1, 4, 1, 0}, {0, 1, 4, 1}, {0, 0, 1, 4}});
    // Each right-hand side is the sum of its matrix row, so the solution is 1 in each place and
    // easy to tell from the filler 7.
    const NormalVectorT b = VectorFrom({5, 6, 6, 5});
    CoefficientMatrixT c = Filled(7);
    QVERIFY(SolveGaussJordan(a, b, 3, c));
    for (int row = 0; row <= 20; ++row)
      for (int col = 0; col <= 20; ++col) {
        if (row == 3 && col <= 3) {
          QVERIFY(std::fabs(double(c[row][col]) - 1) < 1e-15);
        } else {
          QCOMPARE(double(c[row][col]), 7.0);
        }
      }
  }

  void singularSystemStoresNothing_data() {
    QTest::addColumn<Rows>("matrix");
    QTest::newRow("second row a multiple of the first") << Rows{{1, 2}, {2, 4}};
    QTest::newRow("all zero") << Rows{{0, 0}, {0, 0}};
    QTest::newRow("a zero column") << Rows{{1, 0, 2}, {3, 0, 1}, {5, 0, 7}};
    // The pivot 4 in the middle row leaves 0.5 and 0.25 in both outer rows. After the pivot 0.5
    // the remainder is exactly 0, because these fractions have no rounding error in binary.
    QTest::newRow("equal rows of a 3x3") << Rows{{1, 1, 1}, {2, 3, 4}, {1, 1, 1}};
    QTest::newRow("a NaN element") << Rows{{NAN, 2}, {3, 1}};
  }
  void singularSystemStoresNothing() {
    QFETCH(Rows, matrix);
    const int n = int(matrix.size()) - 1;
    std::vector<double> ones(matrix.size(), 1.0);
    // A singular system shows itself only once elimination is under way, so the filler proves that
    // nothing is stored before the last pivot has been accepted.
    CoefficientMatrixT c = Filled(7);
    QVERIFY(!SolveGaussJordan(NormalFrom(matrix), VectorFrom(ones), n, c));
    QVERIFY(c == Filled(7));

    DialogRecorder boxes;
    SplineFitIntervals = n;
    SplineVectorT x;
    x.fill(7);
    QVERIFY(!SolveSplineSystem(SplineFrom(matrix), VectorFrom(ones), x));
    for (long double v : x) QCOMPARE(double(v), 7.0);
  }

  // The coefficient matrix has rows 0 to 20, so 21 and -1 are the nearest degrees outside it on
  // either side.
  void degreeOutsideTheMatrixIsRefused() {
    CoefficientMatrixT c = Filled(7);
    QVERIFY(!SolveGaussJordan(NormalMatrixT{}, NormalVectorT{}, 21, c));
    QVERIFY(!SolveGaussJordan(NormalMatrixT{}, NormalVectorT{}, -1, c));
    QVERIFY(c == Filled(7));
  }
};

QTEST_MAIN(SolverTest)
#include "test_solver.moc"
