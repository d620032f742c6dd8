// The four limit comparators of the tab "Relé" through the real main window
// and serial layer: the value fields, the mode combos, "Přečíst" and "Uložit"
// of every comparator against the fast transmitter; one read and write also
// against the fake transmitter on a pseudo-terminal.

#include <QTimer>
#include <QtTest>

#include <memory>

#include "config/comparators.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "fake/heard.h"
#include "link/numformats.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "ui/form1.h"
#include "ui/program.h"

namespace {

using Group = TForm1::ComparatorGroup;

// The comparators' places in the transmitter, N = 1..4.
constexpr int kOnLimitAt[] = {0, 1040, 1048, 1056, 1064};
// Index 0 in each table is a filler, so the tables are read with the comparator's number itself.
// Each switch-off limit lies directly behind its switch-on limit (1040 and 1044 for comparator 1),
// which is why a write can send both as one transfer of 8 bytes from kOnLimitAt.
constexpr int kOffLimitAt[] = {0, 1044, 1052, 1060, 1068};
// Two single bytes in whole seconds, the switch-on delay first.
constexpr int kDelaysAt[] = {0, 1072, 1074, 1076, 1078};
// Bit 0 is the enabled bit and bit 1 chooses the window mode. The other six bits must come through
// a write unchanged.
constexpr int kModeAt[] = {0, 1080, 1081, 1082, 1083};
// Two bytes that tell which switching outputs are fitted: bit 7 of 1120 for output 1, then bits 0,
// 1 and 2 of 1121 for outputs 2, 3 and 4.
constexpr int kOptionBytesAt = 1120;
// What lies in the comparators' bytes before each test: none of them is a
// value a test writes.
const QByteArray kUntouched = QByteArray(1084 - 1040, '\x5A');


const QString kCommError = QStringLiteral("Chyba komunikace");
const QString kEqualLimits = QStringLiteral("Meze sepnutí a rozepnutí komparátoru nesmí být zcela shodné");
const QString kPowerCycle = QStringLiteral(" Po potvrzení a zápisu nutno vypnout a zapnout napájení.");

// The power-cycle sentence is part of both questions, so the expected text is put together here
// once for every test that compares it.
QString ConfirmWrite(int n) { return QStringLiteral("Opravdu se má zapsat konfigurace Relé %1?").arg(n) + kPowerCycle; }
QString ConfirmSwitchOff(int n) { return QStringLiteral("Opravdu se má vypnout mezní komparátor %1?").arg(n) + kPowerCycle; }

// Comparators counts from 0, while the tests, the address tables and ComparatorSettings use the
// number 1 to 4. Form1 is looked up on each call, so the result also fits the windows made by a
// later StartProgram; a reference kept from before that call would not.
Group& G(int n) { return Form1->Comparators.at(static_cast<std::size_t>(n - 1)); }

// The four value fields of a group, in the order of the record.
enum Field { OnLimit, OffLimit, OnDelay, OffDelay };
// The array must keep the order of enum Field, and so must Record: the tests use one index for the
// text field and for its value.
TEdit* FieldOf(int n, int field) {
  Group& g = G(n);
  TEdit* fields[] = {g.OnLimit, g.OffLimit, g.OnDelay, g.OffDelay};
  return fields[field];
}
QList<double> Record(int n) {
  const ComparatorRecord& c = ComparatorSettings[n];
  return {double(c.SwitchOnLimit), double(c.SwitchOffLimit), double(c.SwitchOnDelay), double(c.SwitchOffDelay)};
}
// Sets the stored values without touching the texts, so a test can give a field a past that was
// never typed.
void SetRecord(int n, const QList<double>& values) {
  ComparatorSettings[n] = {values[0], values[1], values[2], values[3]};
}

// The user types into the field and leaves it.
void Leave(TEdit* field, const QString& text) {
  // The exit handler is called directly and the focus is not moved. If the field has the focus
  // afterwards, the handler asked for it.
  field->SetText(text);
  Fire(field->OnExit, field);
}

// Fills the four fields of comparator n as a user does.
void Enter(int n, const QString& onLimit, const QString& offLimit, const QString& onDelay, const QString& offDelay) {
  // Each field is checked as it is left, against the values stored by then. From a fresh record,
  // limits 1 and 2 pass through the pairs 1/0 and 1/2 and raise no message, but a first limit of 0
  // would meet the stored 0 and raise one.
  Leave(G(n).OnLimit, onLimit);
  Leave(G(n).OffLimit, offLimit);
  Leave(G(n).OnDelay, onDelay);
  Leave(G(n).OffDelay, offDelay);
}

// fromHex skips characters that are not hex digits, so long values may be written with a space
// between their parts.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The program as just started: every module at its start values, the windows
// made anew; COM1 chosen and the tab "Relé" shown (focus requests are
// honoured only on the tab that is shown).
void StartProgram() {
  // One test switches the separator to the comma; each start brings the point back, so that the
  // next test does not inherit it.
  SetDecimalSeparator(QChar('.'));
  DestroyWindows();
  ResetProgramState();
  CreateWindows();
  Form1->RadioGroup1->SetItemIndex(0);
  Form1->PageControl1->SetActivePageIndex(1);
}

}  // namespace


class TestComparators : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init and cleanup around every data row, not just once for each test function, so
  // no row sees the windows or the EEPROM of the row before.
  void init();
  void cleanup();
  void cleanupTestCase();

  void startsAsTheWindowIsBuilt();
  void leavingAFieldStoresAndChecksIt_data();
  void leavingAFieldStoresAndChecksIt();
  void eachFieldStoresIntoItsOwnComparator_data();
  void eachFieldStoresIntoItsOwnComparator();
  void leavingALimitRewritesOnlyItsOwnText();
  void changingTheModeOnlyTellsWhenItTakesEffect_data();
  void changingTheModeOnlyTellsWhenItTakesEffect();

  void readShowsTheComparatorsOwnBlocks_data();
  void readShowsTheComparatorsOwnBlocks();
  void limitReadGivesItsSingleBack_data();
  void limitReadGivesItsSingleBack();
  void readShowsEnabledAndModeFromTheModeByte_data();
  void readShowsEnabledAndModeFromTheModeByte();
  void readFailureLeavesTheFieldsReadSoFar_data();
  void readFailureLeavesTheFieldsReadSoFar();

  void writeStoresTheComparatorAndSwitchesItOn_data();
  void writeStoresTheComparatorAndSwitchesItOn();
  void writeNeedsTheSwitchingOutput_data();
  void writeNeedsTheSwitchingOutput();
  void switchingOffRewritesOnlyTheEnabledBit_data();
  void switchingOffRewritesOnlyTheEnabledBit();
  void answeringNo_data();
  void answeringNo();
  void emptyFieldIsAskedForBeforeAnythingMoves_data();
  void emptyFieldIsAskedForBeforeAnythingMoves();
  void valueTheTransmitterCannotHoldIsNotWritten_data();
  void valueTheTransmitterCannotHoldIsNotWritten();
  void writeFailureStopsAtThatTransfer_data();
  void writeFailureStopsAtThatTransfer();

  void writeAndReadOverThePseudoTerminal();

 private:

  // Held by the base class, so the same calls and checks serve whichever transmitter a test runs
  // against.
  std::unique_ptr<TransmitterEmulation> fake_;
};

void TestComparators::init() {
  // The windows come first because G() below reaches through Form1. If the check of the windows
  // fails, QtTest does not run the test row.
  StartProgram();
  QVERIFY(Form1 && Form2);
  fake_ = std::make_unique<FastTransmitter>();
  fake_->SetEepromBytes(1040, kUntouched);
  // With these bits set, a write gets past the check of the outputs unless a test puts other
  // option bytes here.
  fake_->SetEepromBytes(kOptionBytesAt, Hex("8007"));  // all four outputs fitted
  // The focus must start away from the value fields, or the tests could not tell whether a message
  // moved it to the field at fault.
  G(1).Read->setFocus();  // a control without an exit handler
}

void TestComparators::cleanup() { fake_.reset(); }

// init destroys the windows of the test before it, so only those of the last test are left to be
// destroyed here.
void TestComparators::cleanupTestCase() { DestroyWindows(); }


void TestComparators::startsAsTheWindowIsBuilt() {
  for (int n = 1; n <= 4; ++n) {
    // The record starts with both limits at 0, hence equal. Several rows below depend on this.
    QCOMPARE(G(n).Mode->Items(), QStringList({"HYSTEREZE", "OKNO"}));
    QCOMPARE(Record(n), QList<double>({0, 0, 0, 0}));
  }
}

// ---------------------------------------------------------------- fields

void TestComparators::leavingAFieldStoresAndChecksIt_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("field");
  QTest::addColumn<QList<double>>("before");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QList<double>>("after");
  QTest::addColumn<QStringList>("messages");

  // The start values. Both limits are 0 here, so a comparison made from this state reports equal
  // limits.
  const QList<double> zero{0, 0, 0, 0};
  QTest::newRow("0 as the first switch-on limit equals the switch-off limit")
      << 1 << int(OnLimit) << zero << "0" << "0" << zero << QStringList{kEqualLimits};
  QTest::newRow("a switch-on limit of its own") << 2 << int(OnLimit) << zero << "5" << "5"
                                                << QList<double>{5, 0, 0, 0} << QStringList{};
  // The value is stored before it is compared: "5.0" becomes 5, meets the switch-on limit 5 and
  // raises the message, yet the record keeps 5/5. A message does not bring the old value back.
  QTest::newRow("a switch-off limit equal to the switch-on one stays stored")
      << 4 << int(OffLimit) << QList<double>{5, 0, 0, 0} << "5.0" << "5.0" << QList<double>{5, 5, 0, 0}
      << QStringList{kEqualLimits};
  QTest::newRow("the comma becomes the point") << 3 << int(OffLimit) << zero << "-1,5" << "-1.5"
                                               << QList<double>{0, -1.5, 0, 0} << QStringList{};
  // The kept limits 2 and 7 differ, so the message about the number is the only one.
  QTest::newRow("a limit that is no number keeps the value")
      << 3 << int(OnLimit) << QList<double>{2, 7, 0, 0} << "x2" << "x2" << QList<double>{2, 7, 0, 0}
      << QStringList{"špatně zadaná mez sepnutí komparátoru 3"};
  // A text that is no number does not end the check. The comparison still runs on the kept 0 and
  // 0, which gives the second message.
  QTest::newRow("then the kept values are compared too")
      << 2 << int(OffLimit) << zero << "abc" << "abc" << zero
      << QStringList{"špatně zadaná mez rozepnutí komparátoru 2", kEqualLimits};
  // The stored limits are equal here as well, so the absence of a message shows that an empty
  // field ends the handler before the comparison.
  QTest::newRow("an empty limit field does nothing")
      << 1 << int(OnLimit) << zero << "" << "" << zero << QStringList{};
  QTest::newRow("a delay of 12.5 s passes") << 1 << int(OnDelay) << zero << "12.5" << "12.5"
                                            << QList<double>{0, 0, 12.5, 0} << QStringList{};
  QTest::newRow("a delay of 255 s passes") << 4 << int(OffDelay) << zero << "255" << "255"
                                           << QList<double>{0, 0, 0, 255} << QStringList{};
  QTest::newRow("a delay of 256 s is refused and stays stored")
      << 2 << int(OnDelay) << zero << "256" << "256" << QList<double>{0, 0, 256, 0}
      << QStringList{"Povolená mez pro zpoždění sepnutí je 0 až 255 s"};
  QTest::newRow("a negative delay is refused and stays stored")
      << 3 << int(OffDelay) << zero << "-1" << "-1" << QList<double>{0, 0, 0, -1}
      << QStringList{"Povolená mez pro zpoždění rozepnutí je 0 až 255 s"};
  // The kept delay of 3 s is within the range, so the range message does not follow.
  QTest::newRow("a delay that is no number keeps the value")
      << 4 << int(OffDelay) << QList<double>{0, 0, 0, 3} << "3 s" << "3 s" << QList<double>{0, 0, 0, 3}
      << QStringList{"špatně zadaná mez zpoždění rozepnutí"};
  // The comma is replaced before the text is read as a number, so the field shows "." although
  // that is refused. The kept 300 then fails the range check and gives the second message.
  QTest::newRow("then the kept delay is checked too")
      << 1 << int(OnDelay) << QList<double>{0, 0, 300, 0} << "," << "." << QList<double>{0, 0, 300, 0}
      << QStringList{"špatně zadaná mez zpoždění sepnutí", "Povolená mez pro zpoždění sepnutí je 0 až 255 s"};
}

void TestComparators::leavingAFieldStoresAndChecksIt() {
  QFETCH(int, n);
  QFETCH(int, field);
  QFETCH(QList<double>, before);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QList<double>, after);
  QFETCH(QStringList, messages);
  DialogRecorder boxes;
  // The record is set before the field is left, because the handler compares with what is stored
  // at that moment.
  SetRecord(n, before);

  Leave(FieldOf(n, field), typed);
  QCOMPARE(boxes.Texts(), messages);
  QCOMPARE(FieldOf(n, field)->Text(), shown);
  QCOMPARE(Record(n), after);
  // The focus returns to the field exactly when something was reported; after a good value it
  // stays where it was.
  QCOMPARE(Form1->focusWidget() == FieldOf(n, field), !messages.isEmpty());
  // Leaving a field works on the record alone and sends nothing to the transmitter.
  QCOMPARE(fake_->RequestCount(), 0);
}

void TestComparators::eachFieldStoresIntoItsOwnComparator_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("field");
  // Indexed by enum Field, so the order must be the same.
  const char* names[] = {"switch-on limit", "switch-off limit", "switch-on delay", "switch-off delay"};
  for (int n = 1; n <= 4; ++n)
    for (int field : {OnLimit, OffLimit, OnDelay, OffDelay})
      QTest::addRow("comparator %d, %s", n, names[field]) << n << field;
}

void TestComparators::eachFieldStoresIntoItsOwnComparator() {
  QFETCH(int, n);
  QFETCH(int, field);
  DialogRecorder boxes;

  // 7 suits all four fields: it differs from the 0 of the other limit and lies within 0 to 255 s,
  // so no message is due whichever field is used.
  Leave(FieldOf(n, field), QStringLiteral("7"));
  // All four records are compared in full, so a handler tied to the wrong comparator or the wrong
  // value shows up whichever one it hits.
  for (int m = 1; m <= 4; ++m) {
    QList<double> expected{0, 0, 0, 0};
    if (m == n) expected[field] = 7;
    QCOMPARE(Record(m), expected);
  }
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestComparators::leavingALimitRewritesOnlyItsOwnText() {
  DialogRecorder boxes;
  SetDecimalSeparator(QChar(','));
  // The text is set but the field is not left. It has to keep its point, and its record has to
  // stay at 0, when the field of comparator 4 is left.
  G(3).OnLimit->SetText(QStringLiteral("1.5"));
  Leave(G(4).OnLimit, QStringLiteral("2.5"));
  QCOMPARE(G(4).OnLimit->Text(), QStringLiteral("2,5"));
  QCOMPARE(G(3).OnLimit->Text(), QStringLiteral("1.5"));
  QCOMPARE(Record(4), QList<double>({2.5, 0, 0, 0}));
  QCOMPARE(Record(3), QList<double>({0, 0, 0, 0}));
}

void TestComparators::changingTheModeOnlyTellsWhenItTakesEffect_data() {
  QTest::addColumn<int>("n");
  for (int n = 1; n <= 4; ++n) QTest::addRow("comparator %d", n) << n;
}

void TestComparators::changingTheModeOnlyTellsWhenItTakesEffect() {
  QFETCH(int, n);
  DialogRecorder boxes;
  // Setting the text does not run the change handler, so the handler is fired by hand below and
  // exactly one message is expected.
  G(n).Mode->SetText(QStringLiteral("OKNO"));
  Fire(G(n).Mode->OnChange, G(n).Mode);
  QCOMPARE(boxes.Texts(), QStringList{"Změna režimu se projeví až po restartu přístroje."});
  QCOMPARE(G(n).Mode->Text(), QStringLiteral("OKNO"));
  QCOMPARE(fake_->RequestCount(), 0);

  // Leaving the enable box does nothing at all.
  G(n).Enable->SetChecked(true);
  Fire(G(n).Enable->OnExit, G(n).Enable);
  // The recorder still holds the message about the mode, so a count of 1 means that nothing was
  // added.
  QCOMPARE(boxes.Texts().size(), 1);
  QVERIFY(G(n).Enable->Checked());
  QCOMPARE(fake_->RequestCount(), 0);
}

// ---------------------------------------------------------------- "Přečíst"

void TestComparators::readShowsTheComparatorsOwnBlocks_data() {
  QTest::addColumn<int>("n");
  for (int n = 1; n <= 4; ++n) QTest::addRow("comparator %d", n) << n;
}

void TestComparators::readShowsTheComparatorsOwnBlocks() {
  QFETCH(int, n);
  DialogRecorder boxes;
  // The first byte is the exponent plus 128, and the top bit of the second is the sign, standing
  // where the leading 1 of the mantissa is implied. For 84 48: 0xC8/256 = 0.78125, times 2^4 gives
  // 12.5. For 82 d0: 0.8125 times 2^2 with the sign set gives -3.25.
  fake_->SetEepromBytes(kOnLimitAt[n], Hex("84480000"));   // 12.5
  fake_->SetEepromBytes(kOffLimitAt[n], Hex("82d00000"));  // -3.25
  fake_->SetEepromBytes(kDelaysAt[n], Hex("0cc8"));        // 12 s, 200 s
  // Bits 0 and 1 are both set: enabled, window mode.
  fake_->SetEepromBytes(kModeAt[n], Hex("f3"));
  // A position that a read does not end on, so the 100 checked below must come from this read.
  Form1->Prenos->SetPosition(33);

  G(n).Read->click();
  QCOMPARE(G(n).OnLimit->Text(), QStringLiteral("12.50000"));
  QCOMPARE(G(n).OffLimit->Text(), QStringLiteral("-3.25000"));
  QCOMPARE(G(n).OnDelay->Text(), QStringLiteral("12"));
  QCOMPARE(G(n).OffDelay->Text(), QStringLiteral("200"));
  QVERIFY(G(n).Enable->Checked());
  QCOMPARE(G(n).Mode->Text(), QStringLiteral("OKNO"));
  QCOMPARE(Record(n), QList<double>({12.5, -3.25, 12, 200}));
  QCOMPARE(Form1->Prenos->Position(), 100);
  QVERIFY(G(n).Read->Enabled());
  // The blocks are read in this order, one transfer each, with both delays in a single one. The
  // failure test below counts its transfers by it.
  QCOMPARE(HeardRequests(*fake_), QList<HeardRequest>({{kReadEeprom, kOnLimitAt[n], 4},
                                               {kReadEeprom, kOffLimitAt[n], 4},
                                               {kReadEeprom, kDelaysAt[n], 2},
                                               {kReadEeprom, kModeAt[n], 1}}));
  // The other comparators are not touched.
  for (int m = 1; m <= 4; ++m) {
    if (m == n) continue;
    QCOMPARE(G(m).OnLimit->Text(), QString());
    // In a new window the limits are empty but the delays show "0". The failure test below relies
    // on this difference.
    QCOMPARE(G(m).OnDelay->Text(), QStringLiteral("0"));
    QCOMPARE(Record(m), QList<double>({0, 0, 0, 0}));
  }
  QCOMPARE(boxes.Texts(), QStringList());
}

// A limit is shown with five decimals or as many more as give the stored
// single back, so that a limit read and written again stays as it was.
void TestComparators::limitReadGivesItsSingleBack_data() {
  QTest::addColumn<float>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("five decimals suffice") << 1.5f << "1.50000";
  // Five decimals would give 0.12346, which is another single, so one more decimal has to be
  // shown.
  QTest::newRow("a sixth decimal") << 0.123456f << "0.123456";
  QTest::newRow("seven significant digits") << 12.345678f << "12.345678";
}

void TestComparators::limitReadGivesItsSingleBack() {
  QFETCH(float, stored);
  QFETCH(QString, shown);
  DialogRecorder boxes;
  // Df turns the single into the four bytes the transmitter keeps.
  fake_->SetEepromBytes(kOnLimitAt[1], Df(stored));
  G(1).Read->click();
  QCOMPARE(G(1).OnLimit->Text(), shown);
  QCOMPARE(static_cast<float>(StrToFloat(shown)), stored);
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestComparators::readShowsEnabledAndModeFromTheModeByte_data() {
  QTest::addColumn<int>("modeByte");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<QString>("mode");

  QTest::newRow("0x00 off, hysteresis") << 0x00 << false << "HYSTEREZE";
  QTest::newRow("0x01 on, hysteresis") << 0x01 << true << "HYSTEREZE";
  QTest::newRow("0x02 off, window") << 0x02 << false << "OKNO";
  QTest::newRow("0xF2 off, window") << 0xF2 << false << "OKNO";
  // 0xFC has every bit set except 0 and 1, and 0xFD adds only bit 0. A test of the whole byte
  // against zero would take both for switched on.
  QTest::newRow("bits 2 to 7 do not show: 0xFC") << 0xFC << false << "HYSTEREZE";
  QTest::newRow("bits 2 to 7 do not show: 0xFD") << 0xFD << true << "HYSTEREZE";
}

void TestComparators::readShowsEnabledAndModeFromTheModeByte() {
  QFETCH(int, modeByte);
  QFETCH(bool, enabled);
  QFETCH(QString, mode);
  DialogRecorder boxes;
  fake_->SetEepromByte(kModeAt[2], std::uint8_t(modeByte));
  // Both controls start at the opposite of what is expected, so a read that leaves one of them
  // alone fails.
  G(2).Enable->SetChecked(!enabled);
  G(2).Mode->SetText(mode == "OKNO" ? "HYSTEREZE" : "OKNO");

  G(2).Read->click();
  QCOMPARE(G(2).Enable->Checked(), enabled);
  QCOMPARE(G(2).Mode->Text(), mode);
  // Setting the combo's text is no change of the user's.
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestComparators::readFailureLeavesTheFieldsReadSoFar_data() {
  QTest::addColumn<int>("failingTransfer");
  QTest::addColumn<QStringList>("texts");  // the four fields
  QTest::addColumn<int>("progress");

  // The delays of a new window show "0", so empty texts here mean that a read clears all four
  // fields before its first transfer. Each transfer that succeeds then adds 25 to the progress.
  QTest::newRow("switch-on limit") << 0 << QStringList{"", "", "", ""} << 0;
  QTest::newRow("switch-off limit") << 1 << QStringList{"1.00000", "", "", ""} << 25;
  QTest::newRow("delays") << 2 << QStringList{"1.00000", "2.00000", "", ""} << 50;
  QTest::newRow("mode byte") << 3 << QStringList{"1.00000", "2.00000", "5", "6"} << 75;
}

void TestComparators::readFailureLeavesTheFieldsReadSoFar() {
  QFETCH(int, failingTransfer);
  QFETCH(QStringList, texts);
  QFETCH(int, progress);
  DialogRecorder boxes;
  fake_->SetEepromBytes(kOnLimitAt[3], Hex("81000000"));   // 1
  fake_->SetEepromBytes(kOffLimitAt[3], Hex("82000000"));  // 2
  fake_->SetEepromBytes(kDelaysAt[3], Hex("0506"));
  // This byte would tick the box and choose the window mode, so the checks below notice if it is
  // used although its transfer failed.
  fake_->SetEepromByte(kModeAt[3], 0x03);
  // Fault 0 lets the given number of transfers pass unharmed; the wrong checksum queued next then
  // hits the one after them. With failingTransfer 2, both limits are read and the delays fail.
  if (failingTransfer > 0) fake_->InjectFault(0, failingTransfer);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  G(3).Read->click();
  QCOMPARE((QStringList{G(3).OnLimit->Text(), G(3).OffLimit->Text(), G(3).OnDelay->Text(), G(3).OffDelay->Text()}),
           texts);
  QCOMPARE(Form1->Prenos->Position(), progress);
  // The failed transfer is the last one: it is not repeated and the blocks behind it are not asked
  // for.
  QCOMPARE(fake_->RequestCount(), failingTransfer + 1);
  QVERIFY(!G(3).Enable->Checked());
  QCOMPARE(G(3).Mode->Text(), QStringLiteral("HYSTEREZE"));
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
  QVERIFY(G(3).Read->Enabled());
}

// ---------------------------------------------------------------- "Uložit"

void TestComparators::writeStoresTheComparatorAndSwitchesItOn_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<QString>("onDelay");
  QTest::addColumn<QString>("offDelay");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<int>("modeBefore");
  QTest::addColumn<QByteArray>("delayBytes");
  QTest::addColumn<int>("modeAfter");

  // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. In the mode byte 0xF2,
  // bit 1 is cleared for hysteresis and bit 0 set, which gives 0xF1, with the upper bits kept.
  QTest::newRow("12.5 s as 12, 13.5 s as 14; 0xF2 in hysteresis as 0xF1")
      << 1 << "12.5" << "13.5" << "HYSTEREZE" << 0xF2 << Hex("0c0e") << 0xF1;
  QTest::newRow("0xF2 in the window mode as 0xF3") << 2 << "0" << "1" << "OKNO" << 0xF2 << Hex("0001") << 0xF3;
  QTest::newRow("the shortest and the longest delay") << 3 << "0" << "255" << "HYSTEREZE" << 0x00 << Hex("00ff")
                                                      << 0x01;
  // Both low bits are already set in 0xFF, so the byte written equals the byte read.
  QTest::newRow("0.5 s as 0, 1.5 s as 2; 0xFF in the window mode stays")
      << 4 << "0.5" << "1.5" << "OKNO" << 0xFF << Hex("0002") << 0xFF;
}

void TestComparators::writeStoresTheComparatorAndSwitchesItOn() {
  QFETCH(int, n);
  QFETCH(QString, onDelay);
  QFETCH(QString, offDelay);
  QFETCH(QString, mode);
  QFETCH(int, modeBefore);
  QFETCH(QByteArray, delayBytes);
  QFETCH(int, modeAfter);
  DialogRecorder boxes;
  fake_->SetEepromByte(kModeAt[n], std::uint8_t(modeBefore));
  // Taken after the mode byte is prepared and before the write, so it is the state the final
  // comparison starts from.
  const QByteArray before = fake_->EepromBytes(1040, kUntouched.size());

  Enter(n, "150.25", "-0.1", onDelay, offDelay);
  G(n).Mode->SetText(mode);
  G(n).Enable->SetChecked(true);
  // The answers to the questions to come. Without a true here the write would stop at the
  // confirmation.
  boxes.ConfirmAnswers = {true};
  G(n).Write->click();

  QCOMPARE(boxes.Texts(), QStringList{ConfirmWrite(n)});
  QCOMPARE(fake_->EepromBytes(kDelaysAt[n], 2).toHex(' '), delayBytes.toHex(' '));
  QCOMPARE(EepromSingle(*fake_, kOnLimitAt[n]), 150.25f);
  QCOMPARE(EepromSingle(*fake_, kOffLimitAt[n]), -0.1f);
  QCOMPARE(int{fake_->EepromByte(kModeAt[n])}, modeAfter);
  // The order matters: the outputs are checked before anything is written, and the mode byte comes
  // last, so the comparator is switched on only once its delays and limits are stored. That byte
  // is read first because its upper bits have to be written back.
  QCOMPARE(HeardRequests(*fake_), QList<HeardRequest>({{kReadEeprom, kOptionBytesAt, 2},
                                               {kWriteEeprom, kDelaysAt[n], 2},
                                               {kWriteEeprom, kOnLimitAt[n], 8},
                                               {kReadEeprom, kModeAt[n], 1},
                                               {kWriteEeprom, kModeAt[n], 1}}));
  QCOMPARE(Form1->Prenos->Position(), 100);
  QVERIFY(G(n).Write->Enabled());

  // Nothing outside the comparator's own bytes changed.
  QByteArray expected = before;
  // The limits were compared by value above, so their bytes are taken over from the EEPROM; this
  // check is about the bytes around them. The offsets count from 1040, where the snapshot begins.
  expected.replace(kOnLimitAt[n] - 1040, 8, fake_->EepromBytes(kOnLimitAt[n], 8));
  expected.replace(kDelaysAt[n] - 1040, 2, delayBytes);
  expected[kModeAt[n] - 1040] = char(modeAfter);
  QCOMPARE(fake_->EepromBytes(1040, kUntouched.size()).toHex(' '), expected.toHex(' '));
}

void TestComparators::writeNeedsTheSwitchingOutput_data() {
  QTest::addColumn<QByteArray>("optionBytes");
  QTest::addColumn<int>("n");
  QTest::addColumn<bool>("fitted");

  const QByteArray onlyBit0Of1121 = Hex("0001");
  // With just this bit set, only output 2 counts as fitted, so comparators 1, 3 and 4 have to be
  // refused.
  QTest::newRow("only bit 0 of 1121: comparator 1 refused") << onlyBit0Of1121 << 1 << false;
  QTest::newRow("only bit 0 of 1121: comparator 2 written") << onlyBit0Of1121 << 2 << true;
  QTest::newRow("only bit 0 of 1121: comparator 3 refused") << onlyBit0Of1121 << 3 << false;
  QTest::newRow("only bit 0 of 1121: comparator 4 refused") << onlyBit0Of1121 << 4 << false;
  QTest::newRow("bit 7 of 1120 fits output 1") << Hex("8000") << 1 << true;
  QTest::newRow("bit 2 of 1121 fits output 4") << Hex("0004") << 4 << true;
  // In 0xfffd only bit 1 of byte 1121 is clear, the one for output 3. In 0x7fff below only bit 7
  // of byte 1120 is clear, the one for output 1.
  QTest::newRow("every other bit set: output 3 refused") << Hex("fffd") << 3 << false;
  QTest::newRow("every other bit set: output 1 refused") << Hex("7fff") << 1 << false;
}

void TestComparators::writeNeedsTheSwitchingOutput() {
  QFETCH(QByteArray, optionBytes);
  QFETCH(int, n);
  QFETCH(bool, fitted);
  DialogRecorder boxes;
  fake_->SetEepromBytes(kOptionBytesAt, optionBytes);
  Enter(n, "10", "20", "1", "2");
  G(n).Enable->SetChecked(true);
  boxes.ConfirmAnswers = {true};

  G(n).Write->click();
  if (fitted) {
    QCOMPARE(boxes.Texts(), QStringList{ConfirmWrite(n)});
    QCOMPARE(fake_->RequestCount(), 5);
    QVERIFY(G(n).Enable->Checked());
    QCOMPARE(Form1->Prenos->Position(), 100);
  } else {
    // The refusal comes before the question, so the prepared answer is not used and this message
    // stands alone.
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Připojený převodník neobsahuje spínací výstup %1").arg(n)});
    QCOMPARE(fake_->RequestCount(), 1);
    // The box is unticked, so the window does not go on showing a comparator that cannot be
    // switched on.
    QVERIFY(!G(n).Enable->Checked());
    // Reading the option bytes succeeded and is worth 20; nothing after it was sent.
    QCOMPARE(Form1->Prenos->Position(), 20);
    QCOMPARE(fake_->EepromBytes(1040, kUntouched.size()), kUntouched);
  }
}

void TestComparators::switchingOffRewritesOnlyTheEnabledBit_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("modeBefore");
  QTest::addColumn<int>("modeAfter");
  QTest::addColumn<QString>("onDelay");

  // The byte is written back even when the enabled bit was already clear.
  QTest::newRow("0xF2 is written back as 0xF2") << 1 << 0xF2 << 0xF2 << "0";
  QTest::newRow("0xF3 as 0xF2") << 2 << 0xF3 << 0xF2 << "0";
  QTest::newRow("0x01 as 0x00") << 3 << 0x01 << 0x00 << "0";
  // The delay must still be filled in, but its range matters only when the delays are to be
  // written.
  QTest::newRow("a delay out of range is not looked at") << 4 << 0xFF << 0xFE << "300";
}

void TestComparators::switchingOffRewritesOnlyTheEnabledBit() {
  QFETCH(int, n);
  QFETCH(int, modeBefore);
  QFETCH(int, modeAfter);
  QFETCH(QString, onDelay);
  DialogRecorder boxes;
  fake_->SetEepromByte(kModeAt[n], std::uint8_t(modeBefore));
  fake_->SetEepromBytes(kOptionBytesAt, Hex("0000"));  // not consulted
  // The Enable box is left alone: it is unticked in a new window, and that is what makes "Uložit"
  // switch the comparator off.
  Enter(n, "1", "2", onDelay, "4");
  // Leaving a field with 300 has already raised the range message; it is dropped so that only the
  // question of the write is compared.
  boxes.Clear();
  boxes.ConfirmAnswers = {true};

  G(n).Write->click();
  QCOMPARE(boxes.Texts(), QStringList{ConfirmSwitchOff(n)});
  QCOMPARE(int{fake_->EepromByte(kModeAt[n])}, modeAfter);
  // Neither the option bytes nor the limits and delays are transferred, whatever the fields hold.
  QCOMPARE(HeardRequests(*fake_), QList<HeardRequest>({{kReadEeprom, kModeAt[n], 1}, {kWriteEeprom, kModeAt[n], 1}}));
  QByteArray expected = kUntouched;
  expected[kModeAt[n] - 1040] = char(modeAfter);
  QCOMPARE(fake_->EepromBytes(1040, kUntouched.size()).toHex(' '), expected.toHex(' '));
  QCOMPARE(Form1->Prenos->Position(), 100);
}

void TestComparators::answeringNo_data() {
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("lastTransferFailed");
  QTest::addColumn<int>("requests");
  QTest::addColumn<int>("progress");

  // After No to switching off, the final progress follows CommError, which still holds the result
  // of the last transfer made before: 0 gives 100, 1 leaves the bar at 0.
  QTest::newRow("No to switching off sends nothing and still shows 100") << false << false << 0 << 100;
  QTest::newRow("No to switching off after a failed transfer leaves 0") << false << true << 0 << 0;
  // The question about the write comes after the option bytes are read, hence one request and 20.
  QTest::newRow("No to the write leaves 20") << true << false << 1 << 20;
}

void TestComparators::answeringNo() {
  QFETCH(bool, enabled);
  QFETCH(bool, lastTransferFailed);
  QFETCH(int, requests);
  QFETCH(int, progress);
  DialogRecorder boxes;
  // Some other transfer of the program comes first.
  if (lastTransferFailed) fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
  // This read sets CommError: it either runs through or fails at its first transfer. Its requests
  // and its message are cleared below, so only those of the write are counted.
  G(1).Read->click();
  QCOMPARE(CommError, std::uint8_t(lastTransferFailed ? 1 : 0));
  fake_->ClearRequests();
  const TransmitterEmulation::Eeprom before = fake_->GetEeprom();
  Enter(3, "1", "2", "3", "4");
  G(3).Enable->SetChecked(enabled);
  boxes.Clear();
  boxes.ConfirmAnswers = {false};

  G(3).Write->click();
  QCOMPARE(boxes.Texts(), QStringList{enabled ? ConfirmWrite(3) : ConfirmSwitchOff(3)});
  QCOMPARE(fake_->RequestCount(), requests);
  QCOMPARE(Form1->Prenos->Position(), progress);
  QVERIFY(fake_->GetEeprom() == before);
  QVERIFY(G(3).Write->Enabled());
}

void TestComparators::emptyFieldIsAskedForBeforeAnythingMoves_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<int>("asked");
  QTest::addColumn<QString>("message");

  // The fields are checked in the order of the record, and only the first empty one is reported.
  QTest::newRow("all empty: the switch-on limit first")
      << 1 << QStringList{"", "", "", ""} << int(OnLimit) << "Není zadána mez sepnutí komparátoru 1";
  QTest::newRow("switch-off limit") << 2 << QStringList{"1", "", "", ""} << int(OffLimit)
                                    << "Není zadána mez rozepnutí komparátoru 2";
  QTest::newRow("switch-on delay") << 3 << QStringList{"1", "2", "", ""} << int(OnDelay)
                                   << "Není zadán čas zpoždění sepnutí komparátoru 3";
  QTest::newRow("switch-off delay") << 4 << QStringList{"1", "2", "3", ""} << int(OffDelay)
                                    << "Není zadán čas zpoždění rozepnutí komparátoru 4";
}

void TestComparators::emptyFieldIsAskedForBeforeAnythingMoves() {
  QFETCH(int, n);
  QFETCH(QStringList, texts);
  QFETCH(int, asked);
  QFETCH(QString, message);
  DialogRecorder boxes;
  // The texts are set without leaving the fields, so the exit handlers stay out of it and the
  // messages come from "Uložit" alone.
  for (int field : {OnLimit, OffLimit, OnDelay, OffDelay}) FieldOf(n, field)->SetText(texts[field]);
  // Not 0, so the check below shows that the write resets the bar even when it goes no further.
  Form1->Prenos->SetPosition(50);

  // Empty fields also stop switching off, although their values would not be sent.
  for (bool enabled : {true, false}) {
    G(n).Enable->SetChecked(enabled);
    G(n).Write->click();
    // Take also empties the recorder, so the second pass is compared with its own message only.
    QCOMPARE(boxes.Take(), QStringList{message});
    QCOMPARE(Form1->focusWidget(), FieldOf(n, asked));
    QCOMPARE(Form1->Prenos->Position(), 0);
    QCOMPARE(fake_->RequestCount(), 0);
  }
}

void TestComparators::valueTheTransmitterCannotHoldIsNotWritten_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<int>("refused");
  QTest::addColumn<QStringList>("messages");

  QTest::newRow("a switch-on delay of 256 s")
      << QStringList{"1", "2", "256", "3"} << int(OnDelay)
      << QStringList{"Povolená mez pro zpoždění sepnutí je 0 až 255 s"};
  QTest::newRow("a switch-off delay of 255.6 s")
      << QStringList{"1", "2", "3", "255.6"} << int(OffDelay)
      << QStringList{"Povolená mez pro zpoždění rozepnutí je 0 až 255 s"};
  // -0.4 would round to 0, which is allowed, so the range has to be checked on the value as typed
  // and not on the rounded byte.
  QTest::newRow("a switch-off delay of -0.4 s")
      << QStringList{"1", "2", "3", "-0.4"} << int(OffDelay)
      << QStringList{"Povolená mez pro zpoždění rozepnutí je 0 až 255 s"};
  // 1E39 is a valid double but exceeds the largest single, about 3.4E38, and the transmitter keeps
  // limits as singles.
  QTest::newRow("a switch-on limit beyond the single")
      << QStringList{"1E39", "2", "3", "4"} << int(OnLimit) << QStringList{"špatně zadaná mez sepnutí komparátoru 2"};
  QTest::newRow("a switch-off limit beyond the single")
      << QStringList{"1", "-4E40", "3", "4"} << int(OffLimit)
      << QStringList{"špatně zadaná mez rozepnutí komparátoru 2"};
}

void TestComparators::valueTheTransmitterCannotHoldIsNotWritten() {
  QFETCH(QStringList, typed);
  QFETCH(int, refused);
  QFETCH(QStringList, messages);
  DialogRecorder boxes;
  Enter(2, typed[0], typed[1], typed[2], typed[3]);
  // Drops what was reported on leaving the fields; from here on the messages are those of the
  // write itself.
  boxes.Clear();
  G(2).Enable->SetChecked(true);
  boxes.ConfirmAnswers = {true};

  G(2).Write->click();
  QCOMPARE(boxes.Texts(), messages);
  QCOMPARE(Form1->focusWidget(), FieldOf(2, refused));
  // The values are checked before the first transfer, so not even the option bytes are read, and
  // the user is not asked to confirm.
  QCOMPARE(fake_->RequestCount(), 0);
  QCOMPARE(Form1->Prenos->Position(), 0);
  QCOMPARE(fake_->EepromBytes(1040, kUntouched.size()), kUntouched);
}

void TestComparators::writeFailureStopsAtThatTransfer_data() {
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<int>("failingTransfer");
  QTest::addColumn<int>("progress");

  QTest::newRow("option bytes") << true << 0 << 0;
  QTest::newRow("delays") << true << 1 << 20;
  QTest::newRow("limits") << true << 2 << 40;
  // Reading the mode byte does not move the bar, so a failure there and a failure in writing it
  // back both leave 60.
  QTest::newRow("reading the mode byte") << true << 3 << 60;
  QTest::newRow("writing the mode byte") << true << 4 << 60;
  // Switching off has no steps in between: the bar stays at 0 until the mode byte is written.
  QTest::newRow("switching off: reading the mode byte") << false << 0 << 0;
  QTest::newRow("switching off: writing the mode byte") << false << 1 << 0;
}

void TestComparators::writeFailureStopsAtThatTransfer() {
  QFETCH(bool, enabled);
  QFETCH(int, failingTransfer);
  QFETCH(int, progress);
  DialogRecorder boxes;
  Enter(4, "1", "2", "3", "4");
  G(4).Enable->SetChecked(enabled);
  boxes.ConfirmAnswers = {true};
  if (failingTransfer > 0) fake_->InjectFault(0, failingTransfer);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  G(4).Write->click();
  // Only the last message is compared, because the question comes first in every row except the
  // one where the option bytes fail before it is asked.
  QCOMPARE(boxes.Texts().last(), kCommError);
  QCOMPARE(fake_->RequestCount(), failingTransfer + 1);
  QCOMPARE(Form1->Prenos->Position(), progress);
  QCOMPARE(CommError, std::uint8_t{1});
  QVERIFY(G(4).Write->Enabled());
}

// ---------------------------------------------------------------- end to end

void TestComparators::writeAndReadOverThePseudoTerminal() {
  MoveToPseudoTerminal(fake_);
  DialogRecorder boxes;
  fake_->SetEepromByte(kModeAt[2], 0xF0);
  // Long enough for the timer below, set to 30 ms, to fire while the write is still waiting for a
  // reply.
  fake_->SetReplyDelayMs(60);

  // The running button is disabled itself while its transfers wait; the
  // other keeps its own state, held out of reach with the window.
  bool checked = false;
  // The flags start at the opposite of the expected values, so they cannot pass unless the timer
  // really ran.
  bool writeEnabled = true;
  bool readEnabled = false;
  bool readUsable = true;
  QTimer::singleShot(30, G(2).Write, [&] {
    checked = true;
    writeEnabled = G(2).Write->Enabled();
    // Enabled() gives the button's own state, while Qt's isEnabled() is also false when a parent
    // is disabled. The two therefore differ for "Přečíst" during the transfer.
    readEnabled = G(2).Read->Enabled();
    readUsable = G(2).Read->isEnabled();
  });

  Enter(2, "-12,75", "40", "12.5", "13.5");
  G(2).Mode->SetText(QStringLiteral("OKNO"));
  G(2).Enable->SetChecked(true);
  boxes.ConfirmAnswers = {true};
  G(2).Write->click();
  QVERIFY(checked);
  QVERIFY(!writeEnabled);
  QVERIFY(readEnabled);
  QVERIFY(!readUsable);
  // -12.75 is 0xCC/256 = 0.796875 times 2^4 with the sign set, giving 84 cc; 40 is 0.625 times
  // 2^6, giving 86 20.
  QCOMPARE(fake_->EepromBytes(kOnLimitAt[2], 8).toHex(' '), Hex("84cc0000 86200000").toHex(' '));
  QCOMPARE(fake_->EepromBytes(kDelaysAt[2], 2).toHex(' '), Hex("0c0e").toHex(' '));
  QCOMPARE(int{fake_->EepromByte(kModeAt[2])}, 0xF3);
  QCOMPARE(Form1->Prenos->Position(), 100);

  // Read back by a program started afresh.
  StartProgram();
  G(2).Read->click();
  QCOMPARE(G(2).OnLimit->Text(), QStringLiteral("-12.75000"));
  QCOMPARE(G(2).OffLimit->Text(), QStringLiteral("40.00000"));
  // The delays come back as the whole seconds stored: 12.5 as 12 and 13.5 as 14.
  QCOMPARE(G(2).OnDelay->Text(), QStringLiteral("12"));
  QCOMPARE(G(2).OffDelay->Text(), QStringLiteral("14"));
  QVERIFY(G(2).Enable->Checked());
  QCOMPARE(G(2).Mode->Text(), QStringLiteral("OKNO"));
  QCOMPARE(Record(2), QList<double>({-12.75, 40, 12, 14}));
  QCOMPARE(Form1->Prenos->Position(), 100);
  // Five transfers of the write and four of the read; the count runs on across the restart.
  QCOMPARE(fake_->RequestCount(), 9);
  QCOMPARE(boxes.Texts(), QStringList{ConfirmWrite(2)});
}

QTEST_MAIN(TestComparators)
#include "test_comparators.moc"
