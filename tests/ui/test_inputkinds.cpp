// The input kind and the choice controls that follow it: which groups each
// kind shows, its unit, its lists, the first-letter completion and the checks
// of the cold junction and the error current.

#include <QtTest>

#include "window_fixture.h"

namespace {

// Vstup accepts a kind only in its exact spelling, capitals and diacritics included, so these
// texts must match the window's own strings letter for letter.
const QString kPt100 = QStringLiteral("odporový teploměr Pt100");
const QString kPotenciometr = QStringLiteral("potenciometr");
// A marker put into the captions before a change of kind. No row expects a real unit of this text,
// so a label that still shows it was not written by the handler.
const QString kUnchanged = QStringLiteral("<as before>");
const QString kWiringMessage = QStringLiteral("špatně zadaný způsob připojení čidla");
const QString kLinearisationMessage = QStringLiteral("špatně zadaný způsob linearizace");

// The lists are compared with a combo box's Items() as whole lists, so the order here counts as
// much as the contents.
const QStringList kAllLinearisations{QStringLiteral("linearizováno"), QStringLiteral("nelinearizováno"),
                                     QStringLiteral("ze souboru")};
const QStringList kUnlinearisedOrFile{QStringLiteral("nelinearizováno"), QStringLiteral("ze souboru")};
const QStringList kAllWirings{QStringLiteral("dvouvodičově"), QStringLiteral("třívodičově"),
                              QStringLiteral("čtyřvodičově")};
// The potentiometer's wiring list. It is the full list without the two-wire entry, and its length
// of two tells it apart from the three items that the thermometers and the rheostat get.
const QStringList kThreeOrFourWires{QStringLiteral("třívodičově"), QStringLiteral("čtyřvodičově")};

// The groups of the tab that follow the kind, by the names the tests use.
std::vector<QWidget*> Group(TForm1* f, const QString& name) {
  if (name == "wiring") return {f->Label3, f->PripCidl};
  if (name == "correction") return {f->Label1, f->korekcePV, f->Label30, f->Button8, f->Button1, f->Bevel9};
  if (name == "sense resistor") return {f->Label31, f->SnOdpor, f->Label32};
  if (name == "divider") return {f->Label10, f->DelPomer, f->Label11};
  if (name == "cold junction") return {f->OVzdStKon, f->VzdStKon};
  if (name == "free unit") return {f->Vol_Jednotka, f->VolenaJednotka};
  if (name == "maximum value") return {f->Pcelkodpor, f->CelkovyOdpor, f->Jcelkodpor};
  // An unknown name gives an empty vector, and a loop over that checks nothing. A name in
  // kGroupNames must therefore also have its branch above.
  return {};
}
// The window test walks this list, not the groups named in a row. A group missing here is never
// checked, neither as shown nor as hidden.
const QStringList kGroupNames{"wiring",     "correction", "sense resistor", "divider", "cold junction",
                              "free unit", "maximum value"};

// isHidden() tells whether the control itself was hidden and does not depend on its tab being in
// front, as isVisible() would. A control that is hidden but still enabled, or shown but disabled,
// satisfies neither Shown nor Hidden, so both states have to change together.
bool Shown(QWidget* control) { return !control->isHidden() && control->isEnabled(); }
bool Hidden(QWidget* control) { return control->isHidden() && !control->isEnabled(); }

// The captions are split in three because the kinds and the linearisation treat them apart:
// "0...10 V-vstup U/I" empties range and output but writes "V" to the comparators, and choosing
// "nelinearizováno" then fills the range pair alone. The tests compare with lists of 2, 2 and 8
// texts, so a label added here changes those counts too.
std::vector<TLabel*> RangeCaptions(TForm1* f) { return {f->Label8, f->Label9}; }
std::vector<TLabel*> OutputCaptions(TForm1* f) { return {f->Label23, f->Label26}; }
std::vector<TLabel*> ComparatorCaptions(TForm1* f) {
  return {f->Label22, f->Label24, f->Label37, f->Label38, f->Label56, f->Label57, f->Label66, f->Label67};
}
// Two range, two output and eight comparator labels make the 12 that freeUnitSetsCodeAndCaptions
// counts on.
std::vector<TLabel*> AllCaptions(TForm1* f) {
  std::vector<TLabel*> all = RangeCaptions(f);
  for (TLabel* label : OutputCaptions(f)) all.push_back(label);
  for (TLabel* label : ComparatorCaptions(f)) all.push_back(label);
  return all;
}

void SetCaptions(const std::vector<TLabel*>& labels, const QString& text) {
  for (TLabel* label : labels) label->SetCaption(text);
}
// Returns the texts in label order. Compared with QStringList(n, text), this checks in one step
// both that there are n labels and that they carry the same caption.
QStringList CaptionsOf(const std::vector<TLabel*>& labels) {
  QStringList texts;
  for (TLabel* label : labels) texts << label->Caption();
  return texts;
}

}  // namespace

// Drives the real form through WindowFixture and reads the result from the controls, from globals
// such as PvUnitCode, PvCorrection and InputKindCopy, and from the recorded message boxes. The
// kind is set first in nearly every test, because it decides which controls are shown and which
// texts they accept. The data functions hold the expectations row by row, and the test of the same
// name plays one row.
class InputKindsTest : public QObject {
  Q_OBJECT
  WindowFixture w;

  // Turns the control name of a data row into the control. The callers use the result without a
  // check, so a row may use only these five names.
  TComboBox* Control(const QString& name) {
    if (name == "PripCidl") return w.F->PripCidl;
    if (name == "Linearizace") return w.F->Linearizace;
    if (name == "VolenaJednotka") return w.F->VolenaJednotka;
    if (name == "VzdStKon") return w.F->VzdStKon;
    if (name == "Chybproud") return w.F->Chybproud;
    return nullptr;
  }

 private slots:
  // QtTest runs init and cleanup around each data row, not just once per test function, so every
  // row gets a newly opened window.
  void init() { w.Open(); }
  void cleanup() { w.Close(); }

  void everyAcceptedKindSetsUpItsWindow_data();
  void everyAcceptedKindSetsUpItsWindow();
  void refusedTextsEmptyVstupAfterTheReset_data();
  void refusedTextsEmptyVstupAfterTheReset();
  void typingIntoVstupLetterByLetterNeverSelectsAKind();
  void choosingTheOneVoltInputFromTheListIsRefused();
  void choosingAKindFromTheListSetsItUp();
  void firstLetterCompletion_data();
  void firstLetterCompletion();
  void deletingTheTextByHandShowsTheMessage_data();
  void deletingTheTextByHandShowsTheMessage();
  void twoWireIsRefusedForThePotentiometer();
  void freeUnitSetsCodeAndCaptions_data();
  void freeUnitSetsCodeAndCaptions();
  void unknownUnitLetterEmptiesTheFieldSilently();
  void linearisationSetsTheRangeCaption_data();
  void linearisationSetsTheRangeCaption();
  void unlinearisedOneVoltRangeGetsTheUnitBack();
  void exitChecksOfColdJunctionAndErrorCurrent_data();
  void exitChecksOfColdJunctionAndErrorCurrent();
};

// The values of a row must follow in the order and the types of the columns added here, as QtTest
// matches them by position.
void InputKindsTest::everyAcceptedKindSetsUpItsWindow_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("groups");  // shown besides the range group
  QTest::addColumn<int>("unitCode");        // -1: as before
  QTest::addColumn<QString>("rangeAndOutputCaption");
  QTest::addColumn<QString>("comparatorCaption");
  QTest::addColumn<QString>("freeUnitText");
  QTest::addColumn<QStringList>("linearisations");
  QTest::addColumn<QStringList>("wirings");

  // Before each row the window shows "potenciometr": its wiring list of two
  // items tells a list that stays as it was from one that is refilled.
  const QStringList before = kThreeOrFourWires;
  for (const char* rt : {"odporový teploměr Pt100", "odporový teploměr Pt1000", "odporový teploměr Ni100",
                         "odporový teploměr Ni1000"})
    QTest::newRow(rt) << rt << QStringList{"wiring", "correction"} << 32 << "°C" << "°C" << "°C"
                      << kAllLinearisations << kAllWirings;
  // The rheostat offers all three wirings, so this row sees the list grow from the potentiometer's
  // two items to three.
  QTest::newRow("reostat") << "reostat" << QStringList{"wiring"} << 37 << "Ohm" << "Ohm" << "Ohm"
                           << kUnlinearisedOrFile << kAllWirings;
  // The same kind as the one set before the row. Its marked captions and unit code must still be
  // rewritten, so choosing a kind again runs the whole set-up once more.
  QTest::newRow("potenciometr") << "potenciometr" << QStringList{"wiring"} << 37 << "Ohm" << "Ohm" << "Ohm"
                                << kUnlinearisedOrFile << kThreeOrFourWires;
  // No group is shown for this kind. Its wiring control is hidden and the list behind it stays as
  // the potentiometer left it.
  QTest::newRow("rozdíl dvou rezistorů") << "rozdíl dvou rezistorů" << QStringList{} << 37 << "Ohm" << "Ohm"
                                         << "Ohm" << kUnlinearisedOrFile << before;
  for (const char* tc : {"termočlánek B", "termočlánek E", "termočlánek J", "termočlánek K", "termočlánek N",
                         "termočlánek L", "termočlánek R", "termočlánek S", "termočlánek T"})
    QTest::newRow(tc) << tc << QStringList{"cold junction"} << 32 << "°C" << "°C" << "°C" << kAllLinearisations
                      << before;
  // From here on the kinds differ in the one group they show: the divider for voltage, the sense
  // resistor for current, the free unit for the U/I inputs.
  QTest::newRow("napětí") << "napětí" << QStringList{"divider"} << 58 << "V" << "V" << "V" << kUnlinearisedOrFile
                          << before;
  QTest::newRow("proud") << "proud" << QStringList{"sense resistor"} << 39 << "mA" << "mA" << "mA"
                         << kUnlinearisedOrFile << before;
  // The only row with a unit code whose range and output captions are empty: the comparators and
  // VolenaJednotka get "V", the other four captions get nothing.
  QTest::newRow("0...10 V-vstup U/I") << "0...10 V-vstup U/I" << QStringList{"free unit"} << 58 << "" << "V" << "V"
                                      << kUnlinearisedOrFile << before;
  // The unit the kind before left in VolenaJednotka is no choice: it is emptied.
  for (const char* ui : {"0...20 mA-vstup U/I", "4...20 mA-vstup U/I"})
    QTest::newRow(ui) << ui << QStringList{"free unit"} << -1 << "" << kUnchanged << "" << kUnlinearisedOrFile
                      << before;
}

// Dirties the window from a known kind, changes the kind, then checks both what the new kind sets
// and what any change of kind resets. Without the dirtying, a value that was already right would
// pass though nobody had written it.
void InputKindsTest::everyAcceptedKindSetsUpItsWindow() {
  QFETCH(QString, kind);
  QFETCH(QStringList, groups);
  QFETCH(int, unitCode);
  QFETCH(QString, rangeAndOutputCaption);
  QFETCH(QString, comparatorCaption);
  QFETCH(QString, freeUnitText);
  QFETCH(QStringList, linearisations);
  QFETCH(QStringList, wirings);

  w.SetKind(kPotenciometr);
  // No row expects 200, so it stands for "not touched". The two mA inputs must leave it, the other
  // kinds must replace it.
  PvUnitCode = 200;
  SetCaptions(AllCaptions(w.F), kUnchanged);
  // An output text and a correction that are not at their reset values, so that the checks at the
  // end see the reset really happen.
  w.F->Edit1->SetText(QStringLiteral("4"));
  PvCorrection = 3;

  w.SetKind(kind);

  QCOMPARE(w.F->Vstup->Text(), kind);
  QCOMPARE(InputKindCopy, kind);
  for (const QString& name : kGroupNames) {
    // Groups the row does not name are checked as well: they must be hidden and disabled, so a
    // group left over from the kind before fails the row.
    const bool expected = groups.contains(name);
    for (QWidget* control : Group(w.F, name))
      QVERIFY2(expected ? Shown(control) : Hidden(control), qPrintable(name));
  }
  // Both unit captions of the range come on with it.
  for (QWidget* control : std::vector<QWidget*>{w.F->Label4, w.F->Label6, w.F->Label7, w.F->Label8, w.F->Label9,
                                                w.F->Label15, w.F->Linearizace, w.F->Pocatek, w.F->Konec})
    QVERIFY(control->isEnabled());
  // A row with -1 expects the 200 set above, a row with 32 expects 32.
  QCOMPARE(int(PvUnitCode), unitCode < 0 ? 200 : unitCode);
  const QString comparator = comparatorCaption;
  QCOMPARE(CaptionsOf(RangeCaptions(w.F)), QStringList(2, rangeAndOutputCaption));
  QCOMPARE(CaptionsOf(OutputCaptions(w.F)), QStringList(2, rangeAndOutputCaption));
  QCOMPARE(CaptionsOf(ComparatorCaptions(w.F)), QStringList(8, comparator));
  QCOMPARE(w.F->VolenaJednotka->Text(), freeUnitText);
  QCOMPARE(w.F->Linearizace->Items(), linearisations);
  QCOMPARE(w.F->PripCidl->Items(), wirings);

  // What every change of kind leaves.
  QVERIFY(w.F->Pocatek->Text().isEmpty());
  QVERIFY(w.F->Konec->Text().isEmpty());
  QVERIFY(w.F->PripCidl->Text().isEmpty());
  QVERIFY(w.F->Linearizace->Text().isEmpty());
  QVERIFY(w.F->Edit1->Text().isEmpty());
  // The divider and the correction go back to a neutral value, not to an empty text. The field and
  // the number behind it are checked separately, since one could change without the other.
  QCOMPARE(w.F->DelPomer->Text(), QStringLiteral("1"));
  QCOMPARE(DividerRatio, 1.0L);
  QCOMPARE(w.F->korekcePV->Text(), QStringLiteral("0.0"));
  QCOMPARE(PvCorrection, 0.0L);
  // An accepted kind must not raise any message.
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// The first four texts look like kinds but are not accepted. The others show that the comparison
// is exact: no folding of capitals, no tolerance for missing diacritics, no trimming of blanks.
void InputKindsTest::refusedTextsEmptyVstupAfterTheReset_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("0...1 V-vstup U/I") << "0...1 V-vstup U/I";
  QTest::newRow("potenciometr relativní") << "potenciometr relativní";
  QTest::newRow("rozdíl dvou napětí") << "rozdíl dvou napětí";
  QTest::newRow("rozdíl dvou proudů") << "rozdíl dvou proudů";
  QTest::newRow("capital letter") << "Reostat";
  QTest::newRow("without diacritics") << "napeti";
  QTest::newRow("trailing blank") << "proud ";
  QTest::newRow("empty") << "";
}

// A refused text after "odporový teploměr Pt100": the reset has run, the
// wiring group and the linearisation list stay as the thermometer left them.
void InputKindsTest::refusedTextsEmptyVstupAfterTheReset() {
  QFETCH(QString, text);
  // This kind shows both the wiring and the correction group, which the reset treats differently:
  // the first stays, the second is hidden.
  w.SetKind(kPt100);
  w.F->PripCidl->SetText(QStringLiteral("třívodičově"));
  w.F->Linearizace->SetText(QStringLiteral("linearizováno"));
  w.F->Pocatek->SetText(QStringLiteral("0"));
  w.F->Edit1->SetText(QStringLiteral("0"));
  w.F->Edit2->SetText(QStringLiteral("100"));
  PvCorrection = 0.5L;

  w.SetKind(text);

  QVERIFY(w.F->Vstup->Text().isEmpty());
  // The copy keeps the last accepted kind, so after a refusal it differs from the empty Vstup.
  QCOMPARE(InputKindCopy, kPt100);
  QVERIFY(w.F->Edit1->Text().isEmpty());
  QVERIFY(w.F->Edit2->Text().isEmpty());
  QCOMPARE(PvCorrection, 0.0L);
  QVERIFY(w.F->Pocatek->Text().isEmpty());
  // The range is switched off as well as emptied, so no limits can be entered until a kind is
  // accepted.
  QVERIFY(!w.F->Pocatek->isEnabled());
  QVERIFY(!w.F->Konec->isEnabled());
  QVERIFY(!w.F->Label4->isEnabled());
  QVERIFY(w.F->PripCidl->Text().isEmpty());
  // Only the text of the wiring control is cleared; the control itself remains shown and enabled.
  QVERIFY(Shown(w.F->PripCidl));
  QVERIFY(w.F->Linearizace->isEnabled());
  QCOMPARE(w.F->Linearizace->Items(), kAllLinearisations);
  QVERIFY(Hidden(w.F->korekcePV));
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// Each letter alone is no kind, so the field is emptied again before the next one arrives and
// "proud" never comes together. A kind has to arrive as a whole text, as it does from the list.
void InputKindsTest::typingIntoVstupLetterByLetterNeverSelectsAKind() {
  TypeText(w.F->Vstup, QStringLiteral("proud"));
  QVERIFY(w.F->Vstup->Text().isEmpty());
  QVERIFY(!w.F->Pocatek->isEnabled());
  QVERIFY(Hidden(w.F->SnOdpor));
  QVERIFY(InputKindCopy.isEmpty());
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// Being chosen from the list does not help this text: it is refused just as when it is set
// directly. The free unit stays hidden too, although the accepted U/I inputs show it.
void InputKindsTest::choosingTheOneVoltInputFromTheListIsRefused() {
  w.SetKind(kPt100);
  ChooseFromList(w.F->Vstup, QStringLiteral("0...1 V-vstup U/I"));
  QVERIFY(w.F->Vstup->Text().isEmpty());
  QVERIFY(!w.F->Pocatek->isEnabled());
  QVERIFY(Hidden(w.F->korekcePV));
  QVERIFY(Hidden(w.F->VolenaJednotka));
  QCOMPARE(InputKindCopy, kPt100);
}

// The counterpart of the typing test: the same "proud" is accepted here because the list delivers
// it in one piece.
void InputKindsTest::choosingAKindFromTheListSetsItUp() {
  ChooseFromList(w.F->Vstup, QStringLiteral("proud"));
  QCOMPARE(w.F->Vstup->Text(), QStringLiteral("proud"));
  QVERIFY(Shown(w.F->SnOdpor));
  QCOMPARE(int(PvUnitCode), 39);
}

// The column focusMoved tells whether the handler pulled the focus onto the box. The test puts the
// focus elsewhere beforehand, and accepted letters leave it there.
void InputKindsTest::firstLetterCompletion_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("focusMoved");

  const QString pt = kPt100;
  QTest::newRow("wiring d") << pt << "PripCidl" << "d" << "dvouvodičově" << QStringList{} << false;
  QTest::newRow("wiring D") << pt << "PripCidl" << "D" << "dvouvodičově" << QStringList{} << false;
  QTest::newRow("wiring t") << pt << "PripCidl" << "t" << "třívodičově" << QStringList{} << false;
  QTest::newRow("wiring T") << pt << "PripCidl" << "T" << "třívodičově" << QStringList{} << false;
  QTest::newRow("wiring č") << pt << "PripCidl" << "č" << "čtyřvodičově" << QStringList{} << false;
  QTest::newRow("wiring Č") << pt << "PripCidl" << "Č" << "čtyřvodičově" << QStringList{} << false;
  // A plain c works like č, so the four-wire choice can be typed on a keyboard without Czech
  // letters.
  QTest::newRow("wiring c") << pt << "PripCidl" << "c" << "čtyřvodičově" << QStringList{} << false;
  QTest::newRow("wiring C") << pt << "PripCidl" << "C" << "čtyřvodičově" << QStringList{} << false;
  // The first letter decides: t gives the full text, and x, y and z after it end in the same text
  // without a message.
  QTest::newRow("wiring: later letters are completed away") << pt << "PripCidl" << "txyz" << "třívodičově"
                                                            << QStringList{} << false;
  QTest::newRow("wiring x refused") << pt << "PripCidl" << "x" << "" << QStringList{kWiringMessage} << true;
  // Two steps in one letter: d is completed to "dvouvodičově", which the potentiometer does not
  // allow, so the text is emptied and the message shown.
  QTest::newRow("potenciometr: d completes, then refused")
      << kPotenciometr << "PripCidl" << "d" << "" << QStringList{kWiringMessage} << true;
  QTest::newRow("linearisation l") << pt << "Linearizace" << "l" << "linearizováno" << QStringList{} << false;
  // Completion goes by the letter and does not look at the items offered: the rheostat's list
  // lacks "linearizováno", yet L produces it.
  QTest::newRow("linearisation L for reostat, which does not offer it")
      << "reostat" << "Linearizace" << "L" << "linearizováno" << QStringList{} << false;
  QTest::newRow("linearisation n") << pt << "Linearizace" << "n" << "nelinearizováno" << QStringList{} << false;
  QTest::newRow("linearisation N") << pt << "Linearizace" << "N" << "nelinearizováno" << QStringList{} << false;
  // Unlike a refused wiring, a refused linearisation leaves the focus where it was.
  QTest::newRow("linearisation: druhá odmocnina cannot be typed")
      << pt << "Linearizace" << "d" << "" << QStringList{kLinearisationMessage} << false;
}

void InputKindsTest::firstLetterCompletion() {
  QFETCH(QString, kind);
  QFETCH(QString, control);
  QFETCH(QString, typed);
  QFETCH(QString, text);
  QFETCH(QStringList, messages);
  QFETCH(bool, focusMoved);

  w.SetKind(kind);
  w.FocusElsewhere();
  TComboBox* box = Control(control);
  TypeText(box, typed);
  QCOMPARE(box->Text(), text);
  // The whole list is compared, so a refusal must show exactly one message. Emptying the box in
  // the handler must not raise a second one.
  QCOMPARE(w.Boxes->Texts(), messages);
  QCOMPARE(w.HasFocus(box), focusMoved);
}

void InputKindsTest::deletingTheTextByHandShowsTheMessage_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("letter");
  QTest::addColumn<QString>("message");
  QTest::newRow("PripCidl") << "PripCidl" << "t" << kWiringMessage;
  QTest::newRow("Linearizace") << "Linearizace" << "n" << kLinearisationMessage;
}

// An emptied box counts as a wrong entry when the user deletes the text, even if the text was
// valid before.
void InputKindsTest::deletingTheTextByHandShowsTheMessage() {
  QFETCH(QString, control);
  QFETCH(QString, letter);
  QFETCH(QString, message);
  w.SetKind(kPt100);
  TComboBox* box = Control(control);
  TypeText(box, letter);
  QVERIFY(!box->Text().isEmpty());
  // Checked before the deletion, so the single message at the end can come only from the deletion.
  QVERIFY(w.Boxes->Texts().isEmpty());
  DeleteAllText(box);
  QVERIFY(box->Text().isEmpty());
  QCOMPARE(w.Boxes->Texts(), QStringList{message});
}

void InputKindsTest::twoWireIsRefusedForThePotentiometer() {
  w.SetKind(kPotenciometr);
  w.F->PripCidl->SetText(QStringLiteral("dvouvodičově"));
  // The handler is called directly with the complete text, so this covers the check of the wiring
  // itself, apart from the completion of typed letters.
  w.F->PripCidlChange(w.F->PripCidl);
  QVERIFY(w.F->PripCidl->Text().isEmpty());
  // Take() also clears the record, so the check for no message after the four-wire choice below
  // starts from an empty list.
  QCOMPARE(w.Boxes->Take(), QStringList{kWiringMessage});
  QVERIFY(w.HasFocus(w.F->PripCidl));

  w.F->PripCidl->SetText(QStringLiteral("čtyřvodičově"));
  w.F->PripCidlChange(w.F->PripCidl);
  QCOMPARE(w.F->PripCidl->Text(), QStringLiteral("čtyřvodičově"));
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// Text and caption are separate columns because they differ for "Bez jednotky": the field shows
// these words, while the captions become empty and the code is 251.
void InputKindsTest::freeUnitSetsCodeAndCaptions_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("unitCode");
  QTest::addColumn<QString>("caption");
  QTest::newRow("°") << "°" << "°C" << 32 << "°C";
  // Typing on after the o changes nothing, as with the wiring: the result is the same "Ohm" that a
  // single O gives.
  QTest::newRow("ohm") << "ohm" << "Ohm" << 37 << "Ohm";
  QTest::newRow("O") << "O" << "Ohm" << 37 << "Ohm";
  QTest::newRow("v") << "v" << "V" << 58 << "V";
  QTest::newRow("m") << "m" << "mA" << 39 << "mA";
  QTest::newRow("M") << "M" << "mA" << 39 << "mA";
  QTest::newRow("%") << "%" << "%" << 57 << "%";
  QTest::newRow("b") << "b" << "Bez jednotky" << 251 << "";
  QTest::newRow("B") << "B" << "Bez jednotky" << 251 << "";
}

void InputKindsTest::freeUnitSetsCodeAndCaptions() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  QFETCH(int, unitCode);
  QFETCH(QString, caption);
  // This input sets no unit code and leaves the comparator captions alone, so the code and all 12
  // captions checked below must come from the typed unit.
  w.SetKind(QStringLiteral("0...20 mA-vstup U/I"));
  w.F->VolenaJednotka->SetText(QString());
  TypeText(w.F->VolenaJednotka, typed);
  QCOMPARE(w.F->VolenaJednotka->Text(), text);
  QCOMPARE(int(PvUnitCode), unitCode);
  QCOMPARE(CaptionsOf(AllCaptions(w.F)), QStringList(12, caption));
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// x is no unit's first letter: emptied without a message, the focus stays there.
void InputKindsTest::unknownUnitLetterEmptiesTheFieldSilently() {
  // This kind sets code 58 and the comparator caption "V". Both must survive the refused letter,
  // although the field itself ends up empty.
  w.SetKind(QStringLiteral("0...10 V-vstup U/I"));
  // Moved away first, so the focus check at the end cannot pass merely because the focus was
  // already in the field.
  w.FocusElsewhere();
  w.F->VolenaJednotka->SetText(QString());
  TypeText(w.F->VolenaJednotka, QStringLiteral("x"));
  QVERIFY(w.F->VolenaJednotka->Text().isEmpty());
  QCOMPARE(int(PvUnitCode), 58);
  QCOMPARE(CaptionsOf(ComparatorCaptions(w.F)), QStringList(8, QStringLiteral("V")));
  QVERIFY(w.Boxes->Texts().isEmpty());
  QVERIFY(w.HasFocus(w.F->VolenaJednotka));
}

// The caption follows the kind, not the linearisation: the U/I inputs get "Měřicí rozsah výstupu",
// the others "Měřicí rozsah", whichever linearisation is chosen.
void InputKindsTest::linearisationSetsTheRangeCaption_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("linearisation");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Pt100 linearizováno") << kPt100 << "linearizováno" << "Měřicí rozsah";
  QTest::newRow("reostat nelinearizováno") << "reostat" << "nelinearizováno" << "Měřicí rozsah";
  QTest::newRow("0...10 V linearizováno") << "0...10 V-vstup U/I" << "linearizováno" << "Měřicí rozsah výstupu";
  QTest::newRow("4...20 mA nelinearizováno") << "4...20 mA-vstup U/I" << "nelinearizováno"
                                             << "Měřicí rozsah výstupu";
  // A typed d is refused, but the complete text is accepted when it is put in and the handler
  // called, as this row and the next show.
  QTest::newRow("druhá odmocnina set by a caller") << "proud" << "druhá odmocnina" << "Měřicí rozsah";
  QTest::newRow("druhá odmocnina for 0...20 mA") << "0...20 mA-vstup U/I" << "druhá odmocnina"
                                                 << "Měřicí rozsah výstupu";
}

void InputKindsTest::linearisationSetsTheRangeCaption() {
  QFETCH(QString, kind);
  QFETCH(QString, linearisation);
  QFETCH(QString, caption);
  w.SetKind(kind);
  // Put in whole and followed by a direct call of the handler, because typing would run into the
  // first-letter completion and could never give "druhá odmocnina".
  w.F->Linearizace->SetText(linearisation);
  w.F->LinearizaceChange(w.F->Linearizace);
  QCOMPARE(w.F->Linearizace->Text(), linearisation);
  QCOMPARE(w.F->Label4->Caption(), caption);
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// Uses the 0...10 V input, which starts with empty range captions. The letter n completes to
// "nelinearizováno", and this choice writes "V" to the two range captions only: the output pair
// stays empty, the comparators and code 58 stay as the kind set them.
void InputKindsTest::unlinearisedOneVoltRangeGetsTheUnitBack() {
  w.SetKind(QStringLiteral("0...10 V-vstup U/I"));
  QCOMPARE(CaptionsOf(RangeCaptions(w.F)), QStringList(2, QString()));
  TypeText(w.F->Linearizace, QStringLiteral("n"));
  QCOMPARE(CaptionsOf(RangeCaptions(w.F)), QStringList(2, QStringLiteral("V")));
  QCOMPARE(CaptionsOf(OutputCaptions(w.F)), QStringList(2, QString()));
  QCOMPARE(CaptionsOf(ComparatorCaptions(w.F)), QStringList(8, QStringLiteral("V")));
  QCOMPARE(int(PvUnitCode), 58);
}

// An empty message means the text is accepted and must remain. The comparison is exact here too:
// "Nadproud" and "vyrazen" are refused, "nadproud" and "vyřazen" are not.
void InputKindsTest::exitChecksOfColdJunctionAndErrorCurrent_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");  // empty: accepted and kept
  const QString coldJunction = QStringLiteral("Špatně zadaná volba vzdálenosti studeného konce.");
  const QString errorCurrent = QStringLiteral("Špatně zadaná volba chybového proudu");
  QTest::newRow("interní studený konec") << "VzdStKon" << "interní studený konec" << "";
  QTest::newRow("externí studený konec") << "VzdStKon" << "externí studený konec" << "";
  // Leaving an empty box is allowed for these two controls, whereas deleting the text of the
  // wiring or the linearisation shows a message.
  QTest::newRow("empty cold junction is left alone") << "VzdStKon" << "" << "";
  QTest::newRow("blízký studený konec from the transmitter") << "VzdStKon" << "blízký studený konec"
                                                             << coldJunction;
  QTest::newRow("nadproud") << "Chybproud" << "nadproud" << "";
  QTest::newRow("podproud") << "Chybproud" << "podproud" << "";
  QTest::newRow("vyřazen") << "Chybproud" << "vyřazen" << "";
  QTest::newRow("empty error current is left alone") << "Chybproud" << "" << "";
  QTest::newRow("Nadproud with a capital") << "Chybproud" << "Nadproud" << errorCurrent;
  QTest::newRow("vyrazen without diacritics") << "Chybproud" << "vyrazen" << errorCurrent;
}

void InputKindsTest::exitChecksOfColdJunctionAndErrorCurrent() {
  QFETCH(QString, control);
  QFETCH(QString, text);
  QFETCH(QString, message);
  // A thermocouple is needed because it shows the cold junction group; a hidden VzdStKon could not
  // take the focus that the refused rows expect.
  w.SetKind(QStringLiteral("termočlánek K"));
  w.FocusElsewhere();
  TComboBox* box = Control(control);
  box->SetText(text);
  // These two controls are checked on leaving, not on each change, so the exit handler is called
  // directly after the text is put in.
  if (control == "VzdStKon")
    w.F->VzdStKonExit(box);
  else
    w.F->ChybproudExit(box);
  if (message.isEmpty()) {
    QCOMPARE(box->Text(), text);
    QVERIFY(w.Boxes->Texts().isEmpty());
  } else {
    // A refusal empties the box, shows its message once and brings the focus back, so the user can
    // choose again at once.
    QVERIFY(box->Text().isEmpty());
    QCOMPARE(w.Boxes->Texts(), QStringList{message});
    QVERIFY(w.HasFocus(box));
  }
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(InputKindsTest)
#include "test_inputkinds.moc"
