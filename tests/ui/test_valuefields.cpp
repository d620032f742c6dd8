// The numeric fields of the input tab: separator normalisation, the range and
// span checks per input kind, the damping coefficient, and the sense-resistor,
// divider, maximum-value and correction fields.

#include <QtTest>

#include <cmath>

#include "window_fixture.h"

namespace {
// Drives the numeric fields of the input tab through their change and exit handlers and checks
// four results: the rewritten text, the global value it is converted to, the recorded message
// boxes and the focus. Most tests call the exit handler directly on a window that is not shown;
// the last one goes through real focus changes. The values live in globals such as RangeStart and
// DividerRatio, and tests often preset them with an unlikely number to prove that a handler did or
// did not write them. The input kind has to be set first, because it selects the limits and the
// fields that apply.
const QString kPt100 = QStringLiteral("odporový teploměr Pt100");
const QString kNapeti = QStringLiteral("napětí");
const QString kProud = QStringLiteral("proud");
// Shared by two checks: leaving the divider field and leaving a range field both refuse a zero
// divider with this same text.
const QString kDividerZero = QStringLiteral("Zadaná hodnota dělícího poměru nesmí být 0.");
}  // namespace

// The fixture opens the window before and closes it after each test, and Qt Test does so for each
// data row as well, so rows do not share field contents or recorded boxes.
class ValueFieldsTest : public QObject {
  Q_OBJECT
  WindowFixture w;

  // Leaves a field after typing its text, the way the range handlers see it.
  void LeaveStart(const QString& text) {
    // SetText puts the text in as a whole, and the handler is then called with the field as its
    // sender. No focus change is involved, so the window need not be shown.
    w.F->Pocatek->SetText(text);
    w.F->PocatekExit(w.F->Pocatek);
  }
  void LeaveEnd(const QString& text) {
    w.F->Konec->SetText(text);
    w.F->KonecExit(w.F->Konec);
  }

 private slots:
  void init() { w.Open(); }
  void cleanup() { w.Close(); }

  // ---- separator normalisation
  void normalisesTheSeparatorOfTheLocale_data();
  void normalisesTheSeparatorOfTheLocale();
  void pointAndCommaTogetherIsNoNumber();

  // ---- range and span
  void rangeChecksPerKind_data();
  void rangeChecksPerKind();
  void deviceRangeBlockHoldsStartEndStartSpan();
  void emptyStartIsIgnored();
  void outputFieldsAreFilledOnlyWhileEmpty();
  void rangeTextThatIsNoNumberKeepsTheValue_data();
  void rangeTextThatIsNoNumberKeepsTheValue();
  void currentRangeWithoutSenseResistorAsksForIt();
  void senseResistorZeroGivesTwoMessages();
  void dividerZeroIsRefusedWithoutDividing();

  // ---- damping
  void dampingCoefficientPerTime_data();
  void dampingCoefficientPerTime();
  void dampingTextThatIsNoNumberKeepsTheLastTime();
  void dampingIsNormalisedToTheLocale();

  // ---- sense resistor, divider, maximum value, correction
  void senseResistorTextThatIsNoNumberEmptiesTheField();
  void dividerTypedWithPointInCommaLocaleIsRefusedAtOnce();
  void maximumValueConvertsAndRefusesNoNumber();
  void correctionTextThatIsNoNumberEmptiesTheField();

  // ---- through the focus of the shown window
  void leavingTheFieldRunsItsCheck();
};

void ValueFieldsTest::normalisesTheSeparatorOfTheLocale_data() {
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<int>("separatorIsPoint");

  QTest::newRow("comma becomes point in a point locale") << QChar('.') << "12,5" << "12.5" << 1;
  QTest::newRow("point becomes comma in a comma locale") << QChar(',') << "12.5" << "12,5" << 0;
  QTest::newRow("1.000,5 in a point locale") << QChar('.') << "1.000,5" << "1.000.5" << 1;
  QTest::newRow("1.000,5 in a comma locale") << QChar(',') << "1.000,5" << "1,000,5" << 0;
  QTest::newRow("blanks, signs and exponent untouched")
      << QChar('.') << " -1,5E+3 x" << " -1.5E+3 x" << 1;
  // The number of characters processed behaves like the length modulo 256: 255 are all replaced,
  // 256 gives 0 and leaves the text alone, and 300 gives 300 - 256 = 44. The three rows hold this
  // edge in place.
  QTest::newRow("255 characters all normalised") << QChar('.') << QString(255, ',') << QString(255, '.') << 1;
  QTest::newRow("256 characters not normalised at all") << QChar('.') << QString(256, ',') << QString(256, ',') << 1;
  QTest::newRow("300 characters normalised in the first 44")
      << QChar('.') << QString(300, ',') << QString(44, '.') + QString(256, ',') << 1;
  // With a separator that is neither point nor comma the text stays as typed, and the flag is 0,
  // since it means "is a point" and not "is a known separator".
  QTest::newRow("a locale reading neither leaves the text") << QChar(0x066B) << "1,5" << "1,5" << 0;
}

void ValueFieldsTest::normalisesTheSeparatorOfTheLocale() {
  QFETCH(QChar, separator);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QFETCH(int, separatorIsPoint);
  SetDecimalSeparator(separator);
  // 7 is neither of the two expected results, so the comparison below proves that UpravaFormatu
  // writes the flag in each case.
  DecimalSeparatorIsPoint = 7;
  // The argument is rewritten in place. QFETCH made text a local copy, so the row's own data stays
  // untouched.
  w.F->UpravaFormatu(text);
  QCOMPARE(text, expected);
  QCOMPARE(int(DecimalSeparatorIsPoint), separatorIsPoint);
}

void ValueFieldsTest::pointAndCommaTogetherIsNoNumber() {
  w.SetKind(kPt100);
  // A preset that the typed text could not produce; finding it again below shows that a refused
  // text leaves the stored value alone.
  RangeStart = 3;
  LeaveStart(QStringLiteral("1.000,5"));
  QCOMPARE(w.F->Pocatek->Text(), QStringLiteral("1.000.5"));
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Špatně zadaná dolní mez.")});
  QCOMPARE(RangeStart, 3.0L);
}

// The start is left first (with the end still empty, so no span test), then
// the end; the messages of both in order.
void ValueFieldsTest::rangeChecksPerKind_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("divider");        // DelPomer, for "napětí"
  QTest::addColumn<QString>("senseResistor");  // SnOdpor, for "proud"
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::addColumn<QStringList>("messages");

  const QString pt = kPt100;
  const QString b = QStringLiteral("termočlánek B");
  // The limits are part of the expected message, with three decimals and the unit, so these rows
  // check the formatting as well as the numbers.
  auto lower = [](const char* limits) { return QStringLiteral("Dolní hodnota rozsahu musí být v intervalu ") + limits; };
  auto upper = [](const char* limits) { return QStringLiteral("Horní hodnota rozsahu musí být v intervalu ") + limits; };
  auto span = [](const char* minimum) { return QStringLiteral("Povolené minimální rozpětí je ") + minimum; };

  // An empty end means that the end field is not left at all, so such a row tests the start's
  // limits alone.
  QTest::newRow("Pt100 from -250 is below -200") << pt << "" << "" << "-250" << "" << QStringList{lower("-200.000 až 850.000 °C")};
  QTest::newRow("Pt100 from -200 passes") << pt << "" << "" << "-200" << "" << QStringList{};
  QTest::newRow("Pt100 to 850 passes") << pt << "" << "" << "0" << "850" << QStringList{};
  QTest::newRow("Pt100 to 850.001 is above") << pt << "" << "" << "0" << "850.001" << QStringList{upper("-200.000 až 850.000 °C")};
  QTest::newRow("Pt100 span 24 is too small") << pt << "" << "" << "0" << "24" << QStringList{span("25.000 °C")};
  QTest::newRow("Ni1000 to 300 is above 250") << "odporový teploměr Ni1000" << "" << "" << "0" << "300" << QStringList{upper("-70.000 až 250.000 °C")};
  QTest::newRow("B from 50 is below 100") << b << "" << "" << "50" << "" << QStringList{lower("100.000 až 1820.000 °C")};
  QTest::newRow("B 100 to 500 spans less than 500") << b << "" << "" << "100" << "500" << QStringList{span("500.000 °C")};
  // The minimum itself is allowed: 600 - 100 = 500 passes, while the row above spans 400 and is
  // refused.
  QTest::newRow("B 100 to 600 spans exactly 500") << b << "" << "" << "100" << "600" << QStringList{};
  QTest::newRow("B to 1820 passes") << b << "" << "" << "1000" << "1820" << QStringList{};
  // An earlier message does not stop the later checks. -300 and -250 both lie below -200, and the
  // span of -250 - (-300) = 50 is under 100, so leaving the end adds two messages to the one from
  // the start.
  QTest::newRow("T both ends out and span too small, all three reported")
      << "termočlánek T" << "" << "" << "-300" << "-250"
      << QStringList{lower("-200.000 až 400.000 °C"), upper("-200.000 až 400.000 °C"), span("100.000 °C")};
  QTest::newRow("N span 150 below 200") << "termočlánek N" << "" << "" << "0" << "150" << QStringList{span("200.000 °C")};
  QTest::newRow("S from -60 below -50") << "termočlánek S" << "" << "" << "-60" << "" << QStringList{lower("-50.000 až 1760.000 °C")};
  QTest::newRow("reostat from -1 below 0") << "reostat" << "" << "" << "-1" << "" << QStringList{lower("0.000 až 4000.000 Ohm")};
  QTest::newRow("potenciometr span 19 below 20") << "potenciometr" << "" << "" << "0" << "19" << QStringList{span("20.000 Ohm")};
  // This kind is not among the 21 that the startup test expects in the list of Vstup; the row
  // shows that the range check accepts -4000 and 4000 for it all the same.
  QTest::newRow("resistor difference from -4000 passes") << "rozdíl dvou rezistorů" << "" << "" << "-4000" << "4000" << QStringList{};
  // For "napětí" the span is held against two minimums, not one. With a divider of 1, a span of
  // 0.018 is refused against 0.020 V, the smaller 0.015 passes, and 0.002 is refused against 0.003
  // V. Passing is thus not simply a matter of a larger span, and each of the rows is needed.
  QTest::newRow("napětí D=1 span 0.018 is refused (0.02)") << kNapeti << "1" << "" << "0" << "0.018" << QStringList{span("0.020 V")};
  QTest::newRow("napětí D=1 span 0.015 passes (0.003)") << kNapeti << "1" << "" << "0" << "0.015" << QStringList{};
  QTest::newRow("napětí D=1 span 0.02 passes") << kNapeti << "1" << "" << "0" << "0.02" << QStringList{};
  QTest::newRow("napětí D=1 span 0.002 is refused (0.003)") << kNapeti << "1" << "" << "0" << "0.002" << QStringList{span("0.003 V")};
  QTest::newRow("napětí D=1 to 1.5 above 1 V") << kNapeti << "1" << "" << "0" << "1.5" << QStringList{upper("-0.100 až 1.000 V")};
  // Limits and minimums grow with the divider: -0.1 to 1 V at D=1 becomes -1 to 10 V at D=10, and
  // the minimum spans of 0.02 and 0.003 V become 0.2 and 0.03 V.
  QTest::newRow("napětí D=10 from -2 below -1 V") << kNapeti << "10" << "" << "-2" << "" << QStringList{lower("-1.000 až 10.000 V")};
  QTest::newRow("napětí D=10 span 0.18 is refused (0.2)") << kNapeti << "10" << "" << "0" << "0.18" << QStringList{span("0.200 V")};
  QTest::newRow("napětí D=10 span 0.15 passes (0.03)") << kNapeti << "10" << "" << "0" << "0.15" << QStringList{};
  QTest::newRow("proud Rs=5 from -25 below -20 mA") << kProud << "" << "5" << "-25" << "" << QStringList{lower("-20.000 až 20.000 mA")};
  QTest::newRow("proud Rs=5 span 3 below 4 mA") << kProud << "" << "5" << "0" << "3" << QStringList{span("4.000 mA")};
  QTest::newRow("proud Rs=5 4 to 20 passes") << kProud << "" << "5" << "4" << "20" << QStringList{};
  // Both ends are equal and far out, so a limit test or a span test would have to speak up; the
  // empty list proves that neither runs for these kinds.
  QTest::newRow("0...10 V input is not tested") << "0...10 V-vstup U/I" << "" << "" << "-1000" << "-1000" << QStringList{};
  QTest::newRow("4...20 mA input is not tested") << "4...20 mA-vstup U/I" << "" << "" << "1E6" << "1E6" << QStringList{};
}

void ValueFieldsTest::rangeChecksPerKind() {
  QFETCH(QString, kind);
  QFETCH(QString, divider);
  QFETCH(QString, senseResistor);
  QFETCH(QString, start);
  QFETCH(QString, end);
  QFETCH(QStringList, messages);

  w.SetKind(kind);
  // Set after the kind, whose change may alter these fields. Setting the text is enough, as the
  // value is converted on the change and does not wait for the exit.
  if (!divider.isEmpty()) w.F->DelPomer->SetText(divider);
  if (!senseResistor.isEmpty()) w.F->SnOdpor->SetText(senseResistor);
  // Drops whatever the preparation may have raised, so that the comparison sees just the messages
  // of the range fields.
  w.Boxes->Clear();

  LeaveStart(start);
  if (!end.isEmpty()) LeaveEnd(end);

  QCOMPARE(w.Boxes->Texts(), messages);
  // A value outside the limits is reported but still stored: -250 for Pt100 ends up in RangeStart.
  // Text that is no number, or a missing sense resistor or divider, leaves the old value instead,
  // as other tests here show.
  QCOMPARE(RangeStart, StrToFloat(start));
  if (!end.isEmpty()) QCOMPARE(RangeEnd, StrToFloat(end));
  // After a message the focus goes to the field that was left last, so the user can correct it
  // there.
  if (!messages.isEmpty()) QVERIFY(w.HasFocus(end.isEmpty() ? w.F->Pocatek : w.F->Konec));
}

void ValueFieldsTest::deviceRangeBlockHoldsStartEndStartSpan() {
  w.SetKind(kPt100);
  LeaveStart(QStringLiteral("0.1"));
  LeaveEnd(QStringLiteral("100.3"));
  // The block is read from index 1, and the start appears in it twice, at 1 and 3. The values are
  // singles, so the expectations are float literals; 0.1 as a long double would not compare equal.
  QCOMPARE(DeviceRangeBlock[1], 0.1f);
  QCOMPARE(DeviceRangeBlock[2], 100.3f);
  QCOMPARE(DeviceRangeBlock[3], 0.1f);
  // The span is formed before it is rounded to a single.
  QCOMPARE(DeviceRangeBlock[4], static_cast<float>(100.3L - 0.1L));
}

void ValueFieldsTest::emptyStartIsIgnored() {
  w.SetKind(kPt100);
  // The preset shows that an empty text is not converted to 0: the value survives, no message
  // appears, and the output field is not filled.
  RangeStart = 42;
  LeaveStart(QString());
  QCOMPARE(RangeStart, 42.0L);
  QVERIFY(w.F->Edit1->Text().isEmpty());
  QVERIFY(w.Boxes->Texts().isEmpty());
}

void ValueFieldsTest::outputFieldsAreFilledOnlyWhileEmpty() {
  w.SetKind(kPt100);
  LeaveStart(QStringLiteral("10"));
  LeaveEnd(QStringLiteral("200"));
  QCOMPARE(w.F->Edit1->Text(), QStringLiteral("10"));
  QCOMPARE(w.F->Edit2->Text(), QStringLiteral("200"));
  // The second pair changes the input range but not the output fields, which already hold a text.
  // Both pairs are valid for Pt100, with spans of 190 and 280 against a minimum of 25, so no
  // message interferes.
  LeaveStart(QStringLiteral("20"));
  LeaveEnd(QStringLiteral("300"));
  QCOMPARE(w.F->Edit1->Text(), QStringLiteral("10"));
  QCOMPARE(w.F->Edit2->Text(), QStringLiteral("200"));
  QCOMPARE(RangeStart, 20.0L);
  QCOMPARE(RangeEnd, 300.0L);
}

void ValueFieldsTest::rangeTextThatIsNoNumberKeepsTheValue_data() {
  QTest::addColumn<bool>("isStart");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  // The texts are compared exactly: the message for the start ends in a full stop, the one for the
  // end does not.
  QTest::newRow("start") << true << "abc" << QStringLiteral("Špatně zadaná dolní mez.");
  QTest::newRow("end") << false << "abc" << QStringLiteral("Špatně zadaná horní mez");
  // No real holds such a value: it is no number, not 0.
  QTest::newRow("start with an exponent of twenty digits")
      << true << "10e9999999999999999999" << QStringLiteral("Špatně zadaná dolní mez.");
  QTest::newRow("end with an exponent of twenty digits")
      << false << "-1e+99999999999999999999" << QStringLiteral("Špatně zadaná horní mez");
}

void ValueFieldsTest::rangeTextThatIsNoNumberKeepsTheValue() {
  QFETCH(bool, isStart);
  QFETCH(QString, text);
  QFETCH(QString, message);
  w.SetKind(kPt100);
  // Both globals are preset in each row, so the test also notices a refused start that disturbs
  // the end, or the reverse.
  RangeStart = 1;
  RangeEnd = 2;
  if (isStart)
    LeaveStart(text);
  else
    LeaveEnd(text);
  QCOMPARE(w.Boxes->Texts(), QStringList{message});
  QCOMPARE(RangeStart, 1.0L);
  QCOMPARE(RangeEnd, 2.0L);
  QVERIFY(w.HasFocus(isStart ? w.F->Pocatek : w.F->Konec));
  QVERIFY(w.F->Edit1->Text().isEmpty());
  QVERIFY(w.F->Edit2->Text().isEmpty());
}

void ValueFieldsTest::currentRangeWithoutSenseResistorAsksForIt() {
  w.SetKind(kProud);
  // Zero stands for "not entered". It is set after the kind, so that changing the kind cannot
  // overwrite it.
  SenseResistor = 0;
  RangeStart = 7;
  LeaveStart(QStringLiteral("4"));
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Není zadána hodnota snímacího odporu.")});
  // The typed 4 is not taken over, because without a resistor the range is not processed at all.
  // The focus goes to the resistor field, not back to the range field that was left.
  QCOMPARE(RangeStart, 7.0L);
  QVERIFY(w.HasFocus(w.F->SnOdpor));
}

void ValueFieldsTest::senseResistorZeroGivesTwoMessages() {
  w.SetKind(kProud);
  // Konec gets its text without being left, so both messages come from leaving the resistor field.
  // The first refuses the zero; the second is the text that the range fields give when the
  // resistor is missing.
  w.F->Konec->SetText(QStringLiteral("20"));
  w.F->SnOdpor->SetText(QStringLiteral("0"));
  w.F->SnOdporExit(w.F->SnOdpor);
  QCOMPARE(w.Boxes->Texts(), (QStringList{QStringLiteral("Zadana hodnota snímacího odporu nesmí být 0."),
                                          QStringLiteral("Není zadána hodnota snímacího odporu.")}));
  QVERIFY(w.HasFocus(w.F->SnOdpor));
}

void ValueFieldsTest::dividerZeroIsRefusedWithoutDividing() {
  w.SetKind(kNapeti);
  w.F->DelPomer->SetText(QStringLiteral("0"));
  // The zero is already stored when the text changes; the refusal comes when the field is left.
  QCOMPARE(DividerRatio, 0.0L);
  w.F->DelPomerExit(w.F->DelPomer);
  // Take() has to empty the record as well, since the later check expects the same message exactly
  // once.
  QCOMPARE(w.Boxes->Take(), QStringList{kDividerZero});
  QVERIFY(w.HasFocus(w.F->DelPomer));

  // The range fields ask for a divider first instead of testing against it.
  w.F->Pocatek->SetText(QStringLiteral("0"));
  // A preset to show that the refused end is not stored: 0.5 must not replace the 5.
  RangeEnd = 5;
  LeaveEnd(QStringLiteral("0.5"));
  QCOMPARE(w.Boxes->Texts(), QStringList{kDividerZero});
  QCOMPARE(RangeEnd, 5.0L);
  QCOMPARE(int(SpanErrorFlag), 0);

  // The span test itself does not divide by it either.
  RangeStart = 0;
  RangeEnd = 0.018L;
  // The flag is set beforehand, so finding 0 proves that TestRozpeti cleared it. A span of 0.018
  // is refused with a divider of 1, but with a divider of 0 it is not judged.
  SpanErrorFlag = 1;
  w.F->TestRozpeti();
  QCOMPARE(int(SpanErrorFlag), 0);
}

void ValueFieldsTest::dampingCoefficientPerTime_data() {
  QTest::addColumn<QString>("time");
  QTest::addColumn<float>("coefficient");
  QTest::addColumn<bool>("rangeMessage");
  // The time limits are inclusive: 0.3 s and 30 s give no message. The coefficient is bounded
  // separately, to 1 at the top and 0.002 at the bottom, so 0.3 s is clamped without a message.
  QTest::newRow("0.3 s clamps 1.39 to 1") << "0.3" << 1.0f << false;
  QTest::newRow("0.5 s") << "0.5" << 0.28794f << false;
  QTest::newRow("1 s") << "1" << 0.096587f << false;
  QTest::newRow("2 s") << "2" << 0.041498f << false;
  QTest::newRow("5 s") << "5" << 0.015339f << false;
  QTest::newRow("10 s") << "10" << 0.0075052f << false;
  QTest::newRow("30 s") << "30" << 0.0025011f << false;
  QTest::newRow("0.2 s: negative quadratic, 0.002") << "0.2" << 0.002f << true;
  // A time outside the limits still yields a usable coefficient: 0.0015211 is raised to the lower
  // bound of 0.002, and the message is given in addition.
  QTest::newRow("50 s: 0.0015211 clamps to 0.002") << "50" << 0.002f << true;
  QTest::newRow("0.247 s: just below the quadratic's zero, 0.002") << "0.247" << 0.002f << true;
}

void ValueFieldsTest::dampingCoefficientPerTime() {
  QFETCH(QString, time);
  QFETCH(float, coefficient);
  QFETCH(bool, rangeMessage);
  w.F->Tlumeni->SetText(time);
  w.F->TlumeniExit(w.F->Tlumeni);
  // The time is stored as typed, even when it is out of range; what gets clamped is the
  // coefficient alone.
  QCOMPARE(DampingTime, StrToFloat(time));
  QCOMPARE(DampingTimeSingle, static_cast<float>(StrToFloat(time)));
  // The expected numbers are given to about five digits, so the tolerance is relative: 5e-5 at
  // 1.0, but about 1.3e-7 at 0.0025011. A fixed tolerance would be too loose for the long times.
  QVERIFY2(std::fabs(DampingCoefficient - coefficient) <= coefficient * 5e-5f,
           qPrintable(QString::number(DampingCoefficient, 'g', 8)));
  const QStringList expected =
      rangeMessage ? QStringList{QStringLiteral("Tlumení musí být v rozsahu 0.3...30 s.")} : QStringList{};
  QCOMPARE(w.Boxes->Texts(), expected);
  if (rangeMessage) QVERIFY(w.HasFocus(w.F->Tlumeni));
}

void ValueFieldsTest::dampingTextThatIsNoNumberKeepsTheLastTime() {
  // A valid time first gives all three values a known state, against which the refused text is
  // then measured.
  w.F->Tlumeni->SetText(QStringLiteral("0.5"));
  w.F->TlumeniExit(w.F->Tlumeni);
  w.F->Tlumeni->SetText(QStringLiteral("pul"));
  w.F->TlumeniExit(w.F->Tlumeni);
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Císlo je špatne definováno.")});
  QCOMPARE(DampingTime, 0.5L);
  QCOMPARE(DampingTimeSingle, 0.5f);
  QVERIFY(std::fabs(DampingCoefficient - 0.28794f) < 0.00001f);
  QVERIFY(w.HasFocus(w.F->Tlumeni));
}

void ValueFieldsTest::dampingIsNormalisedToTheLocale() {
  SetDecimalSeparator(QChar(','));
  w.F->Tlumeni->SetText(QStringLiteral("2.5"));
  w.F->TlumeniExit(w.F->Tlumeni);
  // The field shows the comma of the locale while the stored number stays 2.5; an unnormalised
  // point would have been refused in this locale.
  QCOMPARE(w.F->Tlumeni->Text(), QStringLiteral("2,5"));
  QCOMPARE(DampingTime, 2.5L);
  QVERIFY(w.Boxes->Texts().isEmpty());
}

void ValueFieldsTest::senseResistorTextThatIsNoNumberEmptiesTheField() {
  w.SetKind(kProud);
  w.F->SnOdpor->SetText(QStringLiteral("5"));
  QCOMPARE(SenseResistor, 5.0L);
  // The check runs while typing, without leaving the field: the text is refused and emptied, but
  // the last good value of 5 stays.
  TypeText(w.F->SnOdpor, QStringLiteral("x"));
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Špatně zadaná hodnota snímacího odporu.")});
  QVERIFY(w.F->SnOdpor->Text().isEmpty());
  QCOMPARE(SenseResistor, 5.0L);

  // Leaving "proud" empties the field; the value stays, an empty field is not parsed.
  w.SetKind(kPt100);
  w.SetKind(kProud);
  QVERIFY(w.F->SnOdpor->Text().isEmpty());
  QCOMPARE(SenseResistor, 5.0L);
}

void ValueFieldsTest::dividerTypedWithPointInCommaLocaleIsRefusedAtOnce() {
  SetDecimalSeparator(QChar(','));
  w.SetKind(kNapeti);
  // Emptied first, because the field starts with "1" and the typed characters are meant to stand
  // alone.
  w.F->DelPomer->SetText(QString());
  TypeText(w.F->DelPomer, QStringLiteral("2."));
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("špatně zadaná hodnota dělícího poměru")});
  QVERIFY(w.F->DelPomer->Text().isEmpty());
  // The value dates from the first keystroke: "2" is a number and is stored, then "2." is none in
  // a comma locale, so the field is emptied and the 2 remains.
  QCOMPARE(DividerRatio, 2.0L);

  // Leaving the field normalises it, which converts it again.
  w.F->DelPomer->SetText(QStringLiteral("2,5"));
  w.F->DelPomerExit(w.F->DelPomer);
  QCOMPARE(DividerRatio, 2.5L);
}

void ValueFieldsTest::maximumValueConvertsAndRefusesNoNumber() {
  w.F->CelkovyOdpor->SetText(QStringLiteral("150,5"));
  w.F->CelkovyOdporExit(w.F->CelkovyOdpor);
  QCOMPARE(MaxValue, 150.5L);
  QCOMPARE(w.F->CelkovyOdpor->Text(), QStringLiteral("150.5"));
  // Puts the focus on a known control, Poslat, so that the last check can tell whether the refusal
  // moved it.
  w.FocusElsewhere();
  w.F->CelkovyOdpor->SetText(QStringLiteral("12x"));
  w.F->CelkovyOdporExit(w.F->CelkovyOdpor);
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Špatně zadaná hodnota celkového odporu potenciometru.")});
  QCOMPARE(MaxValue, 150.5L);
  // The field is never shown, so the focus stays where it was.
  QVERIFY(w.HasFocus(w.F->Poslat));
}

void ValueFieldsTest::correctionTextThatIsNoNumberEmptiesTheField() {
  w.SetKind(kPt100);
  w.F->korekcePV->SetText(QStringLiteral("0,25"));
  w.F->korekcePVExit(w.F->korekcePV);
  QCOMPARE(PvCorrection, 0.25L);
  // Starts with the letter o, not a zero. The refusal empties the field, yet the correction of
  // 0.25 entered before stays in force.
  w.F->korekcePV->SetText(QStringLiteral("o.5"));
  w.F->korekcePVExit(w.F->korekcePV);
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu.")});
  QVERIFY(w.F->korekcePV->Text().isEmpty());
  QCOMPARE(PvCorrection, 0.25L);
}

// The user types into Pocatek and tabs on: the exit handler runs, its message
// comes up and the focus is back in the field.
void ValueFieldsTest::leavingTheFieldRunsItsCheck() {
  // Focus events need a shown and active window, so this test waits for activation before it moves
  // the focus.
  w.F->Show();
  QVERIFY(QTest::qWaitForWindowActive(w.F));
  w.SetKind(kPt100);
  w.F->Pocatek->setFocus(Qt::OtherFocusReason);
  TypeText(w.F->Pocatek, QStringLiteral("-250"));
  // No handler is called here by hand: moving the focus away triggers the exit. The single message
  // in the comparison also shows that putting the focus back into Pocatek does not raise the check
  // a second time.
  w.F->Konec->setFocus(Qt::TabFocusReason);
  QCOMPARE(w.Boxes->Texts(),
           QStringList{QStringLiteral("Dolní hodnota rozsahu musí být v intervalu -200.000 až 850.000 °C")});
  QCOMPARE(RangeStart, -250.0L);
  QVERIFY(w.F->Pocatek->hasFocus());
  // The output field is filled even though the value was reported as out of range, in line with
  // RangeStart, which keeps the -250 too.
  QCOMPARE(w.F->Edit1->Text(), QStringLiteral("-250"));
}

QTEST_MAIN(ValueFieldsTest)
#include "test_valuefields.moc"
