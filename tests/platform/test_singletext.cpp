// Texts of a single: the fewest digits that give the same single back, at
// least the decimals asked for, "." or the locale's separator.

#include <QtTest>

#include <bit>
#include <cstdint>
#include <limits>

#include "platform/numtext.h"
#include "platform/singletext.h"

// Checks how a single is written as text: a table of fixed texts, the choice of separator, and a
// sweep over bit patterns. The sweep reads each text back and demands the very same single.
// SingleToStr follows the separator set for the process, which init resets before each test and
// row, while SingleToStrFixed keeps to the point.
class TestSingleText : public QObject {
  Q_OBJECT

 private slots:
  void init() { SetDecimalSeparator(QLatin1Char('.')); }

  void fixedText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 keeps its one decimal") << 1.0f << 1 << "1.0";
    // The decimals are a minimum, not a limit: one is asked for, but 0.3 would read back as
    // another single.
    QTest::newRow("0.35 is not cut to 0.3") << 0.35f << 1 << "0.35";
    QTest::newRow("0.25") << 0.25f << 1 << "0.25";
    QTest::newRow("0.1 without the single's tail") << 0.1f << 0 << "0.1";
    QTest::newRow("250 with five decimals") << 250.0f << 5 << "250.00000";
    QTest::newRow("a limit with more than five") << 0.123456f << 5 << "0.123456";
    QTest::newRow("zero") << 0.0f << 1 << "0.0";
    QTest::newRow("negative zero keeps its sign") << -0.0f << 1 << "-0.0";
    QTest::newRow("123.456") << 123.456f << 0 << "123.456";
    QTest::newRow("negative") << -1.125f << 1 << "-1.125";
    // Singles lie 128 apart here, and 1234568000 is exactly halfway between two. It reads back as
    // the even one, 1234567936, so seven digits are enough and zeros fill the rest.
    QTest::newRow("large, in fixed notation") << 1234567936.0f << 0 << "1234568000";
    QTest::newRow("scientific from 1E15") << 1e15f << 1 << "1E15";
    QTest::newRow("scientific below 0.00001") << 0.000001f << 1 << "1E-6";
    QTest::newRow("the largest a transmitter holds") << -1.7014117e38f << 1 << "-1.7014117E38";
    QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << 1 << "NAN";
    QTest::newRow("infinity") << -std::numeric_limits<float>::infinity() << 1 << "-INF";
  }
  void fixedText() {
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(SingleToStrFixed(value, decimals), text);
  }

  void localeSeparator() {
    SetDecimalSeparator(QLatin1Char(','));
    QCOMPARE(SingleToStr(0.1f), QStringLiteral("0,1"));
    QCOMPARE(SingleToStr(-200.5f), QStringLiteral("-200,5"));
    QCOMPARE(SingleToStrFixed(0.1f, 1), QStringLiteral("0.1"));
  }

  // Every text gives its single back, over singles spread across the range
  // (each exponent, mantissas from the low to the high end).
  void everyTextGivesItsSingleBack() {
    int checked = 0;
    // Exponent fields 0 (zero and subnormals) and 255 (infinity and NaN) stay out; from 1 to 253
    // in steps of three makes 85 values.
    for (std::uint32_t exponent = 1; exponent < 255; exponent += 3)
      for (std::uint32_t mantissa : {0u, 1u, 0x2AAAAAu, 0x400000u, 0x555555u, 0x7FFFFEu, 0x7FFFFFu})
        for (std::uint32_t sign : {0u, 1u}) {
          // Builds the single from its bit fields: sign 0, exponent 127 and mantissa 0, for
          // example, would be 1.0.
          const float value = std::bit_cast<float>((sign << 31) | (exponent << 23) | mantissa);
          const QString text = SingleToStrFixed(value, 1);
          long double read = 0;
          QVERIFY2(TryStrToFloatWith(text, QLatin1Char('.'), read), qPrintable(text));
          // An exact comparison on purpose: one bit off means the text has too few digits.
          QVERIFY2(static_cast<float>(read) == value, qPrintable(text));
          ++checked;
        }
    // 85 exponents, 7 mantissas and 2 signs give 1190 texts; the check catches a loop that was cut
    // short.
    QVERIFY(checked > 1000);
  }
};

QTEST_MAIN(TestSingleText)
#include "test_singletext.moc"
