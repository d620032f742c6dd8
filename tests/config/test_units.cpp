// The unit table: each HART unit code with its text, both ways, the caption
// beside a value, and the list VolenaJednotka offers.

#include <QtTest>

#include "config/input_kinds.h"

// Codes and texts are tried in both directions, then inputs just outside the table, and last the
// order of the offered list.
class TestUnits : public QObject {
  Q_OBJECT

 private slots:
  void codeAndTextBothWays_data();
  void codeAndTextBothWays();
  void codesOutsideTheTableHaveNoText_data();
  void codesOutsideTheTableHaveNoText();
  void textsOutsideTheTableHaveNoCode_data();
  void textsOutsideTheTableHaveNoCode();
  void volenaJednotkaOffersTheTableInOrder();
};

void TestUnits::codeAndTextBothWays_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("caption");
  QTest::newRow("32 is °C") << 32 << QStringLiteral("°C") << QStringLiteral("°C");
  QTest::newRow("37 is Ohm") << 37 << QStringLiteral("Ohm") << QStringLiteral("Ohm");
  QTest::newRow("39 is mA") << 39 << QStringLiteral("mA") << QStringLiteral("mA");
  QTest::newRow("57 is %") << 57 << QStringLiteral("%") << QStringLiteral("%");
  QTest::newRow("58 is V") << 58 << QStringLiteral("V") << QStringLiteral("V");
  // Code 251 is the row whose text and caption differ: it has a name to choose by, but nothing is
  // shown beside the value.
  QTest::newRow("251 is Bez jednotky, shown as no caption") << 251 << QStringLiteral("Bez jednotky") << QString();
}

void TestUnits::codeAndTextBothWays() {
  QFETCH(int, code);
  QFETCH(QString, text);
  QFETCH(QString, caption);
  const auto unit = static_cast<std::uint8_t>(code);
  QCOMPARE(UnitTextOfCode(unit).value_or(u"<none>").toString(), text);
  QCOMPARE(UnitCodeOfText(text), std::optional<std::uint8_t>(unit));
  QCOMPARE(UnitCaption(unit), caption);
}

// The values include the direct neighbours of 32 and 251 and both ends of a byte, 0 and 255.
void TestUnits::codesOutsideTheTableHaveNoText_data() {
  QTest::addColumn<int>("code");
  for (int code : {0, 31, 33, 250, 252, 255}) QTest::newRow(qPrintable(QString::number(code))) << code;
}

void TestUnits::codesOutsideTheTableHaveNoText() {
  QFETCH(int, code);
  QVERIFY(!UnitTextOfCode(static_cast<std::uint8_t>(code)));
}

// Each text but the empty one is a near miss, so a lookup that ignored case, trimmed blanks or
// dropped the degree sign would fail.
void TestUnits::textsOutsideTheTableHaveNoCode_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString();
  QTest::newRow("C without the degree sign") << QStringLiteral("C");
  QTest::newRow("ohm in small letters") << QStringLiteral("ohm");
  QTest::newRow("bez jednotky in small letters") << QStringLiteral("bez jednotky");
  QTest::newRow("V with a blank") << QStringLiteral("V ");
}

void TestUnits::textsOutsideTheTableHaveNoCode() {
  QFETCH(QString, text);
  QVERIFY(!UnitCodeOfText(text));
}

// The order is that of the table and not of the codes: V (58) comes before mA (39). Sorting the
// table by code would change the list and fail here.
void TestUnits::volenaJednotkaOffersTheTableInOrder() {
  QCOMPARE(UnitItems(), (QStringList{QStringLiteral("°C"), QStringLiteral("Ohm"), QStringLiteral("V"),
                                     QStringLiteral("mA"), QStringLiteral("%"), QStringLiteral("Bez jednotky")}));
}

// Unlike the appless variant, this creates an application object before the tests run.
QTEST_MAIN(TestUnits)
#include "test_units.moc"
