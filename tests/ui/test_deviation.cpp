// The deviation box before the write-all's confirmation measures the fitted
// polynomial's miss over the measuring range alone: the first point beyond
// the range's end, which the fit takes in, is no part of the range.

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "config/linearisation.h"
#include "fake/fast_transmitter.h"
#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/polyfit.h"
#include "writeall_fixture.h"

namespace {

const QString kConfirm = QStringLiteral("Opravdu se má zapsat konfigurace ?");
const QString kInternal = QStringLiteral("interní studený konec");
const QString kLin = QStringLiteral("linearizováno");

// The polynomial's largest miss at the fit's points from `begin` up to `last`
// (the fit's step of a hundredth of the range), from the coefficients it left.
long double MissUpTo(std::int32_t curve, long double begin, long double last, long double step) {
  long double miss = 0;
  for (long double t = begin; t <= last + step / 2; t += step) {
    InputCurveCode = curve;
    SensorIn = t;
    EvalSensorCharacteristic();
    miss = std::max(miss, std::fabs(t - EvalPolynomialPowers(static_cast<std::uint8_t>(FittedDegree), SensorOut)));
  }
  return miss;
}

}  // namespace

class TestDeviation : public QObject {
  Q_OBJECT
  WriteAllFixture x;
  std::unique_ptr<FastTransmitter> fake_;

 private slots:
  void initTestCase() { QVERIFY(x.Dir.isValid()); }
  void init() {
    x.Open();
    fake_ = std::make_unique<FastTransmitter>();
  }
  void cleanup() {
    fake_.reset();
    x.Close();
  }

  void boxReportsTheRangeOnly_data();
  void boxReportsTheRangeOnly();
};

void TestDeviation::boxReportsTheRangeOnly_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("curve");
  QTest::addColumn<int>("end");
  QTest::addColumn<bool>("box");
  // Within 0..800 °C the degree-4 polynomial of L misses by less than the
  // bound of 0.8 °C; at 808 °C, beyond the range, by more.
  QTest::newRow("L from 0 to 800: a sound fit, no box") << QStringLiteral("termočlánek L") << int(CurveL) << 800
                                                        << false;
  QTest::newRow("K from 0 to 1000: the box with the miss over the range")
      << QStringLiteral("termočlánek K") << int(CurveK) << 1000 << true;
}

void TestDeviation::boxReportsTheRangeOnly() {
  QFETCH(QString, kind);
  QFETCH(int, curve);
  QFETCH(int, end);
  QFETCH(bool, box);
  WriteAllFixture::PrepareTransmitter(*fake_, 12);
  x.Enter(Thermocouple(kind, kInternal, kLin, QStringLiteral("0"), QString::number(end)));
  x.Click(false);

  const long double step = end / 100.0L;
  const long double overRange = MissUpTo(curve, 0, end, step);
  const long double withTheNextPoint = MissUpTo(curve, 0, end + step, step);
  const long double bound = kDeviationBoundOfSpan * end;
  qInfo("miss over the range %.3f, with the next point %.3f, bound %.3f", double(overRange),
        double(withTheNextPoint), double(bound));
  QCOMPARE(double(LinearisationDeviation), double(overRange));
  QCOMPARE(overRange > bound, box);
  if (!box) {
    // The point beyond the end would have shown the box.
    QVERIFY2(withTheNextPoint > bound, qPrintable(QString::number(double(withTheNextPoint))));
    QCOMPARE(x.w.Boxes->Texts(), QStringList{kConfirm});
    return;
  }
  QCOMPARE(x.w.Boxes->Texts().size(), 2);
  const QString text = x.w.Boxes->Texts().front();
  const QString figure = QString::number(double(std::round(overRange * 1000) / 1000), 'g', 15);
  QVERIFY2(text.startsWith(QString::fromUtf8("Linearizace se od charakteristiky čidla odchyluje až o ") + figure +
                           QString::fromUtf8(" °C (")),
           qPrintable(text + " / " + figure));
  QCOMPARE(x.w.Boxes->Texts().back(), kConfirm);
}

QTEST_MAIN(TestDeviation)
#include "test_deviation.moc"
