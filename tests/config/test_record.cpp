// The configuration record's code tables and blocks, without a transmitter:
// the codes each way, the margins of a rising and a falling range, the
// error-current byte and the constants of the cold junction.

#include <QtTest>

#include <set>

#include "config/record.h"

namespace {

// Fills elements 1 to 7 as the block functions read them; element 0 is not set here. For
// Limits(-50, 150, 150, -50) the span is 200, so element 3 is 40 and elements 6 and 7 are -60 and
// 160, while 4 and 5 keep the falling order 150, -50.
LimitValuesT Limits(float lower, float upper, float start, float end) {
  LimitValuesT limits;
  // Widening before the subtraction keeps the span from being rounded to single; the results are
  // rounded to single at their casts.
  const long double span = static_cast<long double>(upper) - lower;
  limits[1] = lower;
  limits[2] = upper;
  limits[3] = static_cast<float>(std::fabs(span / 5));
  limits[4] = start;
  limits[5] = end;
  limits[6] = static_cast<float>(lower - span / 20);
  limits[7] = static_cast<float>(upper + span / 20);
  return limits;
}

}  // namespace

// The tests call the table lookups and block builders directly and compare with literal codes and
// bytes, so a changed table entry shows here even when both directions of a lookup still agree
// with each other.
class TestRecord : public QObject {
  Q_OBJECT

 private slots:
  void inputTypeCodes_data();
  void inputTypeCodes();
  void everyTableReadsBackWhatItWrites();
  void textsWithoutACodeGiveZero_data();
  void textsWithoutACodeGiveZero();
  void inputConfigurationBytes_data();
  void inputConfigurationBytes();
  void rangeMarginsFollowTheSignedSpan_data();
  void rangeMarginsFollowTheSignedSpan();
  void sensorAndLimitMarginBlocksTakeTheLimitValues();
  void errorCurrentModeByte_data();
  void errorCurrentModeByte();
  void thermocoupleEmfRows_data();
  void thermocoupleEmfRows();
  void coldJunctionPolynomialGivesTheJunctionTemperature_data();
  void coldJunctionPolynomialGivesTheJunctionTemperature();
};

void TestRecord::inputTypeCodes_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("code");
  QTest::newRow("Pt100") << QString::fromUtf8("odporový teploměr Pt100") << 1;
  QTest::newRow("Ni1000") << QString::fromUtf8("odporový teploměr Ni1000") << 4;
  QTest::newRow("relative potentiometer") << QString::fromUtf8("potenciometr relativní") << 7;
  QTest::newRow("B") << QString::fromUtf8("termočlánek B") << 8;
  QTest::newRow("K") << QString::fromUtf8("termočlánek K") << 11;
  QTest::newRow("L keeps 12") << QString::fromUtf8("termočlánek L") << 12;
  QTest::newRow("N keeps 13") << QString::fromUtf8("termočlánek N") << 13;
  QTest::newRow("T") << QString::fromUtf8("termočlánek T") << 16;
  QTest::newRow("napětí") << QString::fromUtf8("napětí") << 17;
  QTest::newRow("proud") << QString::fromUtf8("proud") << 18;
  QTest::newRow("difference of two currents") << QString::fromUtf8("rozdíl dvou proudů") << 21;
  QTest::newRow("0...10 V") << QString::fromUtf8("0...10 V-vstup U/I") << 22;
  QTest::newRow("4...20 mA") << QString::fromUtf8("4...20 mA-vstup U/I") << 24;
}

// Checks one row in both directions. A code without a text becomes an empty string through
// value_or, which then fails the comparison with the kind.
void TestRecord::inputTypeCodes() {
  QFETCH(QString, kind);
  QFETCH(int, code);
  QCOMPARE(int(InputTypeCode(kind)), code);
  QCOMPARE(TextOfCode(InputTypeCodes, static_cast<std::uint8_t>(code)).value_or(u"").toString(), kind);
}

// Covers what single rows cannot: within a table no code may occur twice, or the way back from
// code to text would be ambiguous.
void TestRecord::everyTableReadsBackWhatItWrites() {
  for (std::span<const CodeText> table :
       {std::span<const CodeText>(InputTypeCodes), std::span<const CodeText>(ErrorCurrentChoices),
        std::span<const CodeText>(WiringCodes)}) {
    std::set<int> codes;
    for (const CodeText& row : table) {
      QVERIFY2(codes.insert(row.Code).second, "a code used twice");
      // Zero is what a lookup gives for an unknown text, so no row may use it as its code.
      QVERIFY(row.Code != 0);
      QCOMPARE(int(CodeOfText(table, row.Text)), int(row.Code));
      QCOMPARE(TextOfCode(table, row.Code).value().toString(), row.Text.toString());
    }
  }
  QCOMPARE(InputTypeCodes.size(), std::size_t{24});
  // 0 and 25 lie on either side of the codes 1 to 24 and must come back without a text.
  QVERIFY(!TextOfCode(InputTypeCodes, 0).has_value());
  QVERIFY(!TextOfCode(InputTypeCodes, 25).has_value());
}

// The rows differ from table texts by case or diacritics, or have no entry at all, so they show
// that matching is exact: "proud" has code 18, "Proud" has none.
void TestRecord::textsWithoutACodeGiveZero_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("0...1 V has no type code") << QString::fromUtf8("0...1 V-vstup U/I");
  QTest::newRow("empty") << QString();
  QTest::newRow("other case") << QString::fromUtf8("Proud");
  QTest::newRow("without diacritics") << QString::fromUtf8("napeti");
}

// The three lookups share the rule that an unknown text gives 0 instead of an error, so each row
// is tried on all of them.
void TestRecord::textsWithoutACodeGiveZero() {
  QFETCH(QString, text);
  QCOMPARE(int(InputTypeCode(text)), 0);
  QCOMPARE(int(WiringCode(text)), 0);
  QCOMPARE(int(ErrorCurrentChoice(text)), 0);
}

// The four bytes are the codes of the kind, the error current, the range and the wiring, in that
// order. In the first row Pt100 is 1, podproud 2, the range 5 and třívodičově 3, which gives 01 02
// 05 03. Range codes are decimal in the rows and hexadecimal in the bytes: 27 appears as 1b. An
// empty wiring text gives 00.
void TestRecord::inputConfigurationBytes_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("errorCurrent");
  QTest::addColumn<int>("rangeCode");
  QTest::addColumn<QString>("wiring");
  QTest::addColumn<QByteArray>("codes");
  QTest::addColumn<float>("senseResistor");
  QTest::newRow("Pt100 three-wire under-current range 5")
      << QString::fromUtf8("odporový teploměr Pt100") << QString::fromUtf8("podproud") << 5
      << QString::fromUtf8("třívodičově") << QByteArray::fromHex("01020503") << 0.0f;
  QTest::newRow("proud keeps its sense resistor")
      << QString::fromUtf8("proud") << QString::fromUtf8("nadproud") << 27 << QString()
      << QByteArray::fromHex("12011b00") << 250.0f;
  QTest::newRow("difference of two currents keeps it too")
      << QString::fromUtf8("rozdíl dvou proudů") << QString::fromUtf8("vyřazen") << 25 << QString()
      << QByteArray::fromHex("15031900") << 250.0f;
  QTest::newRow("napětí has no wiring and no resistor")
      << QString::fromUtf8("napětí") << QString::fromUtf8("vyřazen") << 53 << QString()
      << QByteArray::fromHex("11033500") << 0.0f;
  QTest::newRow("four-wire potentiometer")
      << QString::fromUtf8("potenciometr") << QString::fromUtf8("podproud") << 1
      << QString::fromUtf8("čtyřvodičově") << QByteArray::fromHex("06020104") << 0.0f;
}

void TestRecord::inputConfigurationBytes() {
  QFETCH(QString, kind);
  QFETCH(QString, errorCurrent);
  QFETCH(int, rangeCode);
  QFETCH(QString, wiring);
  QFETCH(QByteArray, codes);
  QFETCH(float, senseResistor);
  // The resistor passed in is 250 for every row, so an expected 0 shows that the block drops it
  // for kinds that do not measure current.
  const InputConfigT block = InputConfigBlock(kind, errorCurrent, static_cast<std::uint8_t>(rangeCode), wiring, 250);
  // Comparing hexadecimal text makes a failure show the four bytes legibly.
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.Codes.data()), 4).toHex(' '), codes.toHex(' '));
  QCOMPARE(block.SenseResistor, senseResistor);
}

// With the signed span s = end - start, the first margin is end + s/5 and the second is start -
// s/5. From 100 down to 0, s is -100, so they are 0 - 20 = -20 and 100 + 20 = 120. For -50 to 150,
// s is 200 and they are 190 and -90.
void TestRecord::rangeMarginsFollowTheSignedSpan_data() {
  QTest::addColumn<float>("start");
  QTest::addColumn<float>("end");
  QTest::addColumn<float>("first");
  QTest::addColumn<float>("second");
  QTest::newRow("0 to 100") << 0.0f << 100.0f << 120.0f << -20.0f;
  QTest::newRow("100 down to 0") << 100.0f << 0.0f << -20.0f << 120.0f;
  QTest::newRow("-50 to 150") << -50.0f << 150.0f << 190.0f << -90.0f;
  // Computed on the two singles in extended precision, rounded once.
  QTest::newRow("0.1 to 0.7") << 0.1f << 0.7f
                              << static_cast<float>(0.7f + (static_cast<long double>(0.7f) - 0.1f) / 5)
                              << static_cast<float>(0.1f - (static_cast<long double>(0.7f) - 0.1f) / 5);
}

void TestRecord::rangeMarginsFollowTheSignedSpan() {
  QFETCH(float, start);
  QFETCH(float, end);
  QFETCH(float, first);
  QFETCH(float, second);
  // Lower and upper are sorted while start and end keep their direction. Margins worked out from
  // the sorted pair would give 120 and -20 for the falling row, where -20 and 120 are expected.
  const std::array<float, 2> margins = RangeMarginBlock(Limits(std::min(start, end), std::max(start, end), start, end));
  // QCOMPARE on floats allows a small relative difference, so this does not demand the same last
  // bit.
  QCOMPARE(margins[0], first);
  QCOMPARE(margins[1], second);
}

// The range falls from 150 to -50, yet the sensor block must carry the sorted limits: its values
// are elements 1, 2 and 3 of the limits, the last being 200/5 = 40. The margin block carries
// elements 6 and 7, a twentieth of the span beyond each limit: -50 - 10 and 150 + 10.
void TestRecord::sensorAndLimitMarginBlocksTakeTheLimitValues() {
  const LimitValuesT limits = Limits(-50, 150, 150, -50);
  const SensorLimitsT sensor = SensorLimitsBlock(32, limits);
  QCOMPARE(int(sensor.UnitCode), 32);
  QCOMPARE(sensor.Values[0], -50.0f);
  QCOMPARE(sensor.Values[1], 150.0f);
  QCOMPARE(sensor.Values[2], 40.0f);
  const std::array<float, 2> margins = LimitMarginBlock(limits);
  QCOMPARE(margins[0], -60.0f);
  QCOMPARE(margins[1], 160.0f);
}

// The mode gives 8, 4 or 0, and a descending range adds 2 to it: 8 becomes 10, 4 becomes 6 and 0
// becomes 2.
void TestRecord::errorCurrentModeByte_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("descending");
  QTest::addColumn<int>("byte");
  QTest::newRow("under-current") << int(kErrorCurrentUnder) << false << 8;
  QTest::newRow("over-current") << int(kErrorCurrentOver) << false << 4;
  QTest::newRow("off") << int(kErrorCurrentOff) << false << 0;
  QTest::newRow("descending range with podproud writes 10") << int(kErrorCurrentUnder) << true << 10;
  QTest::newRow("descending range with nadproud writes 6") << int(kErrorCurrentOver) << true << 6;
  QTest::newRow("descending range with vyřazen writes 2") << int(kErrorCurrentOff) << true << 2;
}

void TestRecord::errorCurrentModeByte() {
  QFETCH(int, mode);
  QFETCH(bool, descending);
  QFETCH(int, byte);
  QCOMPARE(int(ErrorCurrentModeByte(static_cast<std::uint8_t>(mode), descending)), byte);
}

// Type B is the one row of degree 2; the others have degree 4, so a row must state its own degree
// for the loop in the test to stop in time.
void TestRecord::thermocoupleEmfRows_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("degree");
  for (const char* letter : {"B", "E", "J", "K", "N", "L", "R", "S", "T"})
    QTest::newRow(letter) << QString::fromUtf8("termočlánek ") + letter << (QString(letter) == "B" ? 2 : 4);
}

void TestRecord::thermocoupleEmfRows() {
  QFETCH(QString, kind);
  QFETCH(int, degree);
  const ThermocoupleEmfRow* row = FindThermocoupleEmf(kind);
  QVERIFY(row != nullptr);
  QCOMPARE(int(row->Degree), degree);
  // Near ambient every thermocouple gives a few millivolts at most; K about 1.0.
  long double emf = 0;
  // Horner's scheme at 25 °C, with the coefficient of the highest power first. For degree 2 it
  // gives c0*625 + c1*25 + c2, so Degree + 1 coefficients are read. The result is in volts: the
  // bound below is 2.5 mV, and K must lie within 0.05 mV of 1 mV.
  for (int k = 0; k <= row->Degree; ++k) emf = emf * 25 + row->Coefficients[static_cast<std::size_t>(k)];
  QVERIFY2(std::fabs(emf) < 0.0025L, qPrintable(QString::number(double(emf))));
  if (kind.endsWith('K')) QVERIFY(std::fabs(emf - 0.001L) < 0.00005L);
  // A kind that is not a thermocouple must give a null pointer, which callers have to check before
  // using the row.
  QVERIFY(FindThermocoupleEmf(u"odporový teploměr Pt100") == nullptr);
}

void TestRecord::coldJunctionPolynomialGivesTheJunctionTemperature_data() {
  QTest::addColumn<double>("ohms");
  QTest::addColumn<double>("celsius");
  QTest::newRow("100 ohm is about 0 °C") << 100.0 << 0.0;
  QTest::newRow("110 ohm is about 25.7 °C") << 110.0 << 25.7;
}

void TestRecord::coldJunctionPolynomialGivesTheJunctionTemperature() {
  QFETCH(double, ohms);
  QFETCH(double, celsius);
  long double t = 0;
  // Horner's scheme again, highest power first, now from ohms to degrees. The loop takes the whole
  // array, so the degree constant is compared separately below.
  for (float c : ColdJunctionCoefficients) t = t * ohms + c;
  QVERIFY2(std::fabs(double(t) - celsius) < 0.1, qPrintable(QString::number(double(t))));
  QCOMPARE(int(kColdJunctionDegree), 4);
}

// Runs the tests without creating an application object. The moc output is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestRecord)
#include "test_record.moc"
