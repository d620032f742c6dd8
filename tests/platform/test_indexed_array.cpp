// Arrays indexed like the tables they hold: every access outside the bounds
// throws instead of touching memory.
#include <QtTest>

#include <stdexcept>

#include "platform/indexed_array.h"

// Reads and writes arrays with fixed lower and upper bounds and checks that an index outside them
// ends in std::out_of_range. Start values, filling, iteration and comparison are covered too.
class IndexedArrayTest : public QObject {
  Q_OBJECT

 private slots:
  void bounds_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inside");
    QTest::newRow("below the first") << 0 << false;
    QTest::newRow("first") << 1 << true;
    QTest::newRow("last") << 28 << true;
    QTest::newRow("past the last") << 29 << false;
    QTest::newRow("negative") << -1 << false;
  }
  void bounds() {
    QFETCH(int, index);
    QFETCH(bool, inside);
    Array1<unsigned char, 28> sendBuf;
    bool thrown = false;
    try {
      // The operator itself has to throw, before the assignment writes anything.
      sendBuf[index] = 7;
    } catch (const std::out_of_range&) {
      thrown = true;
    }
    QCOMPARE(thrown, !inside);
    if (inside) QCOMPARE(int(sendBuf[index]), 7);
  }

  void zeroBasedAndFill() {
    Array0<int, 4> devBytes;
    devBytes.fill(3);
    devBytes[0] = 1;
    int sum = 0;
    for (const int b : devBytes) sum += b;
    QCOMPARE(sum, 1 + 3 + 3 + 3);
    // Four elements from index 0 end at 3, so 4 is the first index refused.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, devBytes[4]);
    QCOMPARE(int(Array0<int, 4>::size), 4);
  }

  void startsZeroedAndCompares() {
    IndexedArray<long double, 5, 7> a;
    IndexedArray<long double, 5, 7> b;
    QVERIFY(a == b);
    QCOMPARE(double(a[6]), 0.0);
    // Bounds 5 and 7 are both included, so 7 is the last element; changing it alone must make the
    // arrays differ.
    b[7] = 1.5L;
    QVERIFY(!(a == b));
  }
};

QTEST_GUILESS_MAIN(IndexedArrayTest)
#include "test_indexed_array.moc"
