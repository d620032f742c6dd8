// Number texts under both decimal separators.
#include <QtTest>

#include <cfenv>
#include <cmath>

#include "platform/exceptions.h"
#include "platform/numtext.h"

// Checks the conversions between texts and numbers, mostly table by table: each _data slot fills
// rows that Qt Test feeds one at a time to the slot named without the suffix. The decimal
// separator is state shared by the whole process, so a test that sets the comma relies on cleanup
// to bring the point back. Reading is checked both through the Try functions, which return false,
// and through StrToFloat and StrToInt, which throw EConvertError. Texts made from numbers are
// compared once under the point and once more under the comma.
class NumTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function and each data row, failed ones included, so a comma
  // set in one case cannot leak into the next.
  void cleanup() { SetDecimalSeparator(QLatin1Char('.')); }

  // The 0.0 in a refused row only fills the column; strToFloat does not compare it, as it expects
  // the result to stay as it was.
  void strToFloat_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    const QString dot = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    QTest::newRow("point: plain") << dot << "12.5" << true << 12.5;
    QTest::newRow("point: blanks around") << dot << " 12.5 " << true << 12.5;
    QTest::newRow("point: exponent") << dot << "1e3" << true << 1000.0;
    QTest::newRow("point: exponent with sign") << dot << "-2.5E-2" << true << -0.025;
    QTest::newRow("point: no integer digits") << dot << ".5" << true << 0.5;
    QTest::newRow("point: no fraction digits") << dot << "5." << true << 5.0;
    QTest::newRow("point: plus sign") << dot << "+7" << true << 7.0;
    QTest::newRow("point: sign alone") << dot << "-" << false << 0.0;
    QTest::newRow("point: empty") << dot << "" << false << 0.0;
    QTest::newRow("point: only blanks") << dot << "   " << false << 0.0;
    QTest::newRow("point: point alone") << dot << "." << false << 0.0;
    QTest::newRow("point: comma refused") << dot << "1,5" << false << 0.0;
    QTest::newRow("point: thousands and comma") << dot << "1.000,5" << false << 0.0;
    QTest::newRow("point: exponent without digits") << dot << "1e" << false << 0.0;
    QTest::newRow("point: blank inside") << dot << "1 5" << false << 0.0;
    QTest::newRow("point: letters after") << dot << "12abc" << false << 0.0;
    QTest::newRow("point: hexadecimal") << dot << "0x10" << false << 0.0;
    QTest::newRow("point: infinity word") << dot << "inf" << false << 0.0;
    QTest::newRow("point: too large") << dot << "1e99999" << false << 0.0;
    QTest::newRow("point: too large by its digits") << dot << "12345e4940" << false << 0.0;
    // An exponent this long is past a signed 64-bit integer (about 9.2e18), so the row fails if
    // the exponent wraps round to some small number and the text is accepted.
    QTest::newRow("point: exponent of twenty digits") << dot << "10e9999999999999999999" << false << 0.0;
    // Forty nines exceed even a 128-bit integer (about 3.4e38), so no wider counter would hold the
    // exponent either.
    QTest::newRow("point: exponent beyond every integer") << dot << "1e" + QString(40, '9') << false << 0.0;
    QTest::newRow("point: negative with exponent of twenty digits") << dot << "-5.5e+99999999999999999999" << false
                                                                   << 0.0;
    // Overflow is refused but underflow is not: a huge negative exponent gives an accepted zero.
    QTest::newRow("point: exponent of twenty digits below one") << dot << "1e-9999999999999999999" << true << 0.0;
    // Zero times any power of ten is zero, so here the size of the exponent must not lead to a
    // refusal.
    QTest::newRow("point: zero with exponent of twenty digits") << dot << "0e99999999999999999999" << true << 0.0;
    QTest::newRow("point: too small is zero") << dot << "1e-99999" << true << 0.0;
    // 1e-4950 alone is still a subnormal 80-bit extended real (the smallest is about 3.6e-4951).
    // The leading zeros bring the value down to 1e-4954, which must read as zero and not as an
    // error.
    QTest::newRow("point: too small by its zeros") << dot << "0.0001e-4950" << true << 0.0;
    // QCOMPARE holds -0.0 and 0.0 equal, so the row does not settle which sign the zero has.
    QTest::newRow("point: negative too small is zero") << dot << "-1e-99999" << true << 0.0;
    // Only blanks may surround the number; a tab counts as a foreign character.
    QTest::newRow("point: tab refused") << dot << "\t5" << false << 0.0;
    QTest::newRow("comma: plain") << comma << "1,5" << true << 1.5;
    QTest::newRow("comma: blanks around") << comma << " 12,5 " << true << 12.5;
    QTest::newRow("comma: point refused") << comma << "12.5" << false << 0.0;
    // The point is no thousands sign under the comma either: grouped digits are refused with both
    // separators.
    QTest::newRow("comma: thousands and comma") << comma << "1.000,5" << false << 0.0;
    QTest::newRow("comma: integer") << comma << "-200" << true << -200.0;
    QTest::newRow("comma: exponent") << comma << "1,5e-6" << true << 1.5e-6;
    QTest::newRow("comma: exponent of twenty digits") << comma << "10,5e9999999999999999999" << false << 0.0;
  }
  void strToFloat() {
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    SetDecimalSeparator(separator.at(0));
    // No row has -1 as its value, so finding it afterwards shows that TryStrToFloat did not write
    // to the result.
    long double result = -1;
    QCOMPARE(TryStrToFloat(text, result), accepted);
    if (accepted) {
      // The rows carry doubles, while the reader returns an extended real: 0.025 differs between
      // the two beyond a double's precision, and the cast takes that difference away.
      QCOMPARE(static_cast<double>(result), value);
      QCOMPARE(static_cast<double>(StrToFloat(text)), value);
    } else {
      QCOMPARE(static_cast<double>(result), -1.0);  // untouched
      try {
        // Reaching the next line means that nothing was thrown, and QFAIL then ends the row as
        // failed.
        StrToFloat(text);
        QFAIL("no error for a text that is no number");
      } catch (const EConvertError& e) {
        // The message quotes the text as it was given: the row of three blanks expects three
        // blanks between the quotes.
        QCOMPARE(e.Message, QStringLiteral("'%1' is not a valid floating point value").arg(text));
      }
    }
  }

  // The nearest double to 0.1 is off by about 5.5e-18. The comparison of long doubles is exact, so
  // a detour through double would fail here wherever long double is the wider type.
  void strToFloatIsExtended() {
    // 0.1 read as an extended real, not as a double.
    QCOMPARE(StrToFloat(QStringLiteral("0.1")), 0.1L);
  }

  // TryStrToFloatWith gets its separator from the caller. The comma set for the process must
  // neither make it refuse "2.5" nor let it accept "2,5".
  void pointFileSeparatorIgnoresLocale() {
    SetDecimalSeparator(QLatin1Char(','));
    long double value = 0;
    QVERIFY(TryStrToFloatWith(QStringLiteral("2.5"), QLatin1Char('.'), value));
    QCOMPARE(static_cast<double>(value), 2.5);
    QVERIFY(!TryStrToFloatWith(QStringLiteral("2,5"), QLatin1Char('.'), value));
  }

  void strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("negative") << "-17" << true << -17;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("blanks around") << "  9 " << true << 9;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int, so the smallest int is written as -2147483647 - 1 to keep
    // the expression within int.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    // One above the largest int. The next row is past a signed 64-bit integer as well, so a wider
    // intermediate must not wrap round into range.
    QTest::newRow("one too large") << "2147483648" << false << 0;
    QTest::newRow("far too large") << "99999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("decimal") << "1.5" << false << 0;
    QTest::newRow("blank inside") << "1 2" << false << 0;
  }
  void strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    // Not looked at after a refusal; unlike strToFloat, this test asks nothing about what a
    // refused text leaves here.
    int result = 0;
    QCOMPARE(TryStrToInt(text, result), accepted);
    if (accepted) {
      QCOMPARE(result, value);
      QCOMPARE(StrToInt(text), value);
    } else {
      try {
        StrToInt(text);
        QFAIL("no error for a text that is no integer");
      } catch (const EConvertError& e) {
        QCOMPARE(e.Message, QStringLiteral("'%1' is not a valid integer value").arg(text));
      }
    }
  }

  void floatToStrFixed_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("850 with 3") << 850.0 << 3 << "850.000";
    QTest::newRow("-200 with 3") << -200.0 << 3 << "-200.000";
    QTest::newRow("0.123 with 3") << 0.123 << 3 << "0.123";
    QTest::newRow("0.1234 with 3") << 0.1234 << 3 << "0.123";
    // A half goes away from zero, not to the even digit: 2.5 with no decimals gives "3" below,
    // while RoundHalfEven turns 2.5 into 2.
    QTest::newRow("half rounds up") << 0.0005 << 3 << "0.001";
    // The double nearest to 2.675 is 2.67499999999999982..., just below the half. Rounding its
    // binary value would give 2.67; the expected 2.68 needs the value taken as the decimal 2.675
    // first.
    QTest::newRow("2.675 as read") << 2.675 << 2 << "2.68";
    QTest::newRow("carry into integer") << 9.9996 << 3 << "10.000";
    QTest::newRow("zero decimals") << 2.5 << 0 << "3";
    // When rounding leaves only zeros the minus sign goes too, so "-0.000" is never expected.
    QTest::newRow("negative rounding to zero") << -0.0001 << 3 << "0.000";
    QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
    QTest::newRow("zero") << 0.0 << 1 << "0.0";
    QTest::newRow("single noise dropped") << double(0.1f) << 6 << "0.100000";
    QTest::newRow("six decimals") << 0.004 << 6 << "0.004000";
    QTest::newRow("large") << 123456789.0 << 1 << "123456789.0";
    // Fixed notation holds however small the value is; FloatToStr writes the same number as
    // 1.5E-6.
    QTest::newRow("small") << 1.5e-6 << 7 << "0.0000015";
  }
  void floatToStrFixed() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FloatToStrFixed(value, decimals), text);
    SetDecimalSeparator(QLatin1Char(','));
    QCOMPARE(FloatToStrFixed(value, decimals), text);  // "." whatever the locale
  }

  void floatToStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pointText");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("integer") << 850.0 << "850";
    QTest::newRow("negative") << -200.5 << "-200.5";
    QTest::newRow("fraction") << 0.123 << "0.123";
    // The sum is 0.30000000000000004 as a double; at 15 significant digits the tail rounds away
    // and the trailing zeros are dropped.
    QTest::newRow("double noise removed") << 0.1 + 0.2 << "0.3";
    // The single nearest to 0.1 is 0.10000000149..., an error large enough to show within 15
    // digits. A widened single therefore does not come out as "0.1".
    QTest::newRow("single widened") << double(0.1f) << "0.100000001490116";
    // The lower limit of fixed notation: 0.00001 itself is still written out, and the next row,
    // 1.5e-6, takes an exponent.
    QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
    QTest::newRow("below 0.00001") << 1.5e-6 << "1.5E-6";
    QTest::newRow("tiny negative") << -2e-7 << "-2E-7";
    QTest::newRow("15 integer digits") << 999999999999999.0 << "999999999999999";
    // The upper limit: 999999999999999 has 15 integer digits and stays fixed, 1e15 has 16 and
    // turns scientific. The exponent carries no plus sign and no leading zeros.
    QTest::newRow("1E15") << 1e15 << "1E15";
    QTest::newRow("1E20") << 1e20 << "1E20";
    QTest::newRow("large mantissa") << 1.25e22 << "1.25E22";
    QTest::newRow("15 significant digits") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("rounded at 15 digits") << 2.0 / 3.0 << "0.666666666666667";
  }
  void floatToStr() {
    QFETCH(double, value);
    QFETCH(QString, pointText);
    QCOMPARE(FloatToStr(value), pointText);
    SetDecimalSeparator(QLatin1Char(','));
    // The comma text is derived from the point text, so only the separator may differ; rows
    // without a point must read the same under both.
    QString commaText = pointText;
    commaText.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(FloatToStr(value), commaText);
  }

  void floatToStrGeneral_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("pointText");
    QTest::newRow("single widened, 10 digits") << double(0.1f) << 10 << "0.1000000015";
    QTest::newRow("trailing zeros dropped") << 12.5 << 10 << "12.5";
    QTest::newRow("rounded at the last digit") << 2.0 / 3.0 << 10 << "0.6666666667";
    QTest::newRow("10 integer digits fixed") << 1234567936.0 << 10 << "1234567936";
    // The digits argument also sets where fixed notation ends. With 10, the ten-digit 1234567936
    // is written out, but 99999997952 has eleven digits and becomes 9.9999997952E10, cut to ten
    // digits as 9.999999795E10.
    QTest::newRow("11 integer digits scientific") << 99999997952.0 << 10 << "9.999999795E10";
    QTest::newRow("below 0.00001 scientific") << 1.5e-6 << 10 << "1.5E-6";
    // Rounded to ten digits, 9.99999999996 becomes 10.00000000: the carry adds an integer digit,
    // and then the zeros and the point go.
    QTest::newRow("rounding carries into a new digit") << 9.99999999996 << 10 << "10";
    QTest::newRow("15 digits as FloatToStr") << 1.0 / 3.0 << 15 << "0.333333333333333";
  }
  void floatToStrGeneral() {
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, pointText);
    QCOMPARE(FloatToStrGeneral(value, digits), pointText);
    SetDecimalSeparator(QLatin1Char(','));
    QString commaText = pointText;
    commaText.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(FloatToStrGeneral(value, digits), commaText);
  }

  void floatToStrReadsBack() {
    // A general text converts back to the value it shows.
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
      SetDecimalSeparator(separator);
      // The texts are compared, not the values: FloatToStr keeps 15 digits, so an extended real
      // need not come back exactly, but what it shows must. The values cover fixed and scientific
      // notation, and writer and reader must agree on the separator.
      for (const long double x : {123.456L, -0.000123L, 1.5e-6L, 7e20L, 0.1L})
        QCOMPARE(FloatToStr(StrToFloat(FloatToStr(x))), FloatToStr(x));
    }
  }

  // RunGuarded has to stop the exception thrown inside it. ignoreMessage makes the test fail if
  // exactly this warning does not arrive.
  void conversionErrorInHandlerWithoutWindows() {
    // No widget application here: the error goes to standard error.
    QTest::ignoreMessage(QtWarningMsg, "error: 'x' is not a valid floating point value");
    RunGuarded([] { StrToFloat(QStringLiteral("x")); });
  }

  // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. The last two rows are
  // no ties and go to the nearest integer.
  void roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("2.4") << 2.4 << 2.0;
    QTest::newRow("2.6") << 2.6 << 3.0;
  }
  void roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(static_cast<double>(RoundHalfEven(value)), rounded);
  }

  void roundHalfEvenKeepsSignOfZero() {
    const long double r = RoundHalfEven(-0.5L);
    QCOMPARE(static_cast<double>(r), 0.0);
    // The comparison above holds for either zero, so the sign needs its own check.
    QVERIFY(std::signbit(r));
  }

  void roundHalfEvenUnderOtherRoundingMode() {
    // A rounding that follows the current mode would now turn 2.5 into 3; the expected 2 requires
    // RoundHalfEven to be independent of it.
    std::fesetround(FE_UPWARD);
    const long double r = RoundHalfEven(2.5L);
    // Put back before the check, since a failing QCOMPARE returns at once and would leave upward
    // rounding on for later tests.
    std::fesetround(FE_TONEAREST);
    QCOMPARE(static_cast<double>(r), 2.0);
  }
};

// Creates a QCoreApplication and no QApplication. conversionErrorInHandlerWithoutWindows depends
// on that, so QTEST_MAIN would not do here.
QTEST_GUILESS_MAIN(NumTextTest)
#include "test_numtext.moc"
