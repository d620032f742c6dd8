// The main window as the user first sees it: its tabs, the start state of
// every group, the texts and lists of the fields, and a layout in which
// nothing hides anything else.

#include <QAccessible>
#include <QtTest>

#include "lin/methoddialog.h"
#include "link/frames.h"
#include "link/ringbuffer.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/program.h"

// Creates the program's windows once and compares their untouched start state with literal
// expectations: captions, visibility, enabling, lists, ranges, accessible names, tab order and
// geometry. Small helpers turn a widget into a comparable value, and table-driven slots pass
// widgets as QWidget* through Qt Test data columns, which the metatype declared here makes
// possible. All slots share the same global windows, created in initTestCase and destroyed in
// cleanupTestCase, with no reset in between. A slot that shows a window or switches a tab
// therefore has to put it back before it ends, or later slots see a changed start state.
Q_DECLARE_METATYPE(QWidget*)

namespace {

// isHidden() reports the widget's own hide state, not whether it is on the screen. Controls on an
// inactive tab, or in a main window that has not been shown yet, still count as shown; isVisible()
// would be false for them.
bool IsShown(const QWidget* w) { return !w->isHidden(); }
// Qt also sets this attribute on the children of a disabled parent, so a control inside a disabled
// group counts as disabled here.
bool IsEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_Disabled); }

// The marker at the end differs from an empty string on purpose: a row that expects "" cannot pass
// merely because its control is of a kind this helper does not read. Button texts come back with
// their & accelerator sign.
QString TextOf(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  return QStringLiteral("<no text>");
}

// What a screen reader calls the control.
QString AccessibleName(QWidget* w) {
  // Qt owns the returned interface, so it is not deleted here. It may be null, and the marker then
  // shows up in the failed comparison instead of a crash.
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
  return control != nullptr ? control->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// The caption a screen reader reads with the control.
QString LabelledBy(QWidget* w) {
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
  if (control == nullptr) return QStringLiteral("<not accessible>");
  const auto labels = control->relations(QAccessible::Label);
  // A relation is a pair of the other control's interface and the kind of relation. The first
  // label found supplies the name; further ones are ignored.
  return labels.isEmpty() ? QStringLiteral("<no label>") : labels.first().first->text(QAccessible::Name);
}

// Keeps the order of the list, so a comparison fails on swapped items as well as on missing ones.
QStringList ItemsOf(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. A failed QCOMPARE or QVERIFY returns from its slot at
// once, which is why pointers are verified before they are followed and why cleaning up comes
// before a final comparison.
class StartupWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The recorder has to exist before CreateWindows() so that a box raised during creation is
  // caught. An empty list proves that starting up asks the user nothing; if this fails, Qt Test
  // skips the test slots.
  void initTestCase() {
    DialogRecorder boxes;
    CreateWindows();
    QCOMPARE(boxes.Texts(), QStringList());
  }
  void cleanupTestCase() { DestroyWindows(); }

  // The transport reads the port from the main window's choice and shows its
  // activity there.
  void communication_window_is_bound_to_the_main_window() {
    // These compare addresses, not contents: both windows must point at the very same control, so
    // a second control with an equal value would fail.
    QCOMPARE(Form2->PortChoice, Form1->RadioGroup1);
    QCOMPARE(Form2->ByteActivity, Form1->PrenosByte);
    QCOMPARE(Form2->AttemptCounter, Form1->ZPocPrij);
  }

  void receive_buffer_exists_empty_with_the_parser_at_its_start() {
    QVERIFY(RxBuffer != nullptr);
    QVERIFY(RxBuffer->IsEmpty());
    // The cast keeps both sides of QCOMPARE of one type, whatever integer type Pos has.
    QCOMPARE(int(RxParser.Pos), 0);
  }

  void boxes_carry_the_programs_name() {
    QCOMPARE(BoxCaption(), QStringLiteral("Ovládací program ZORVAN - VKT"));
  }

  // The four comparators' fields and buttons have the same captions; a
  // screen reader hears which comparator each belongs to.
  void screen_reader_tells_the_comparators_apart() {
    // Collects the accessible names across all four comparators, so that the check after the loop
    // can find duplicates between comparators as well as within one.
    QStringList names;
    for (size_t i = 0; i < 4; ++i) {
      const auto& g = Form1->Comparators[i];
      const QString n = QString::number(i + 1);
      QCOMPARE(AccessibleName(g.OnLimit), QStringLiteral("Mez sepnutí komparátoru ") + n);
      QCOMPARE(AccessibleName(g.OffLimit), QStringLiteral("Mez rozepnutí komparátoru ") + n);
      QCOMPARE(AccessibleName(g.OnDelay), QStringLiteral("Zpoždění sepnutí komparátoru ") + n);
      QCOMPARE(AccessibleName(g.OffDelay), QStringLiteral("Zpoždění rozepnutí komparátoru ") + n);
      QCOMPARE(AccessibleName(g.Read), QStringLiteral("Přečíst komparátor ") + n);
      QCOMPARE(AccessibleName(g.Write), QStringLiteral("Uložit komparátor ") + n);
      // A combo box is heard by its text, and with it the caption it is
      // labelled by, which has the number already.
      QCOMPARE(LabelledBy(g.Mode), QStringLiteral("Režim relé ") + n);
      // Mode is left out because it is heard by its text, which is the same in all four
      // comparators at the start and would count as a duplicate. Frame and Enable have no literal
      // expectation in this slot; only the uniqueness of their names is checked.
      for (QWidget* control : std::initializer_list<QWidget*>{g.Frame, g.Enable, g.OnLimit, g.OffLimit, g.OnDelay,
                                                              g.OffDelay, g.Read, g.Write})
        names << AccessibleName(control);
    }
    // A set drops duplicates, so equal sizes mean that all names differ: 4 comparators with 8
    // controls give 32 names, and one repeated name would leave 31 in the set.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
  }

  void link_activity_bar_has_an_accessible_name() {
    QCOMPARE(AccessibleName(Form1->PrenosByte), QStringLiteral("Aktivita linky"));
  }

  void window_caption_and_size() {
    // The window's caption begins with a blank, while the caption of the message boxes has none.
    // The comparison is exact, so the blank counts.
    QCOMPARE(Form1->Caption(), QStringLiteral(" Ovládací program ZORVAN - VKT"));
    // size() leaves out the frame that the window system draws, so the result does not depend on
    // the desktop's theme.
    QCOMPARE(Form1->size(), QSize(734, 561));
  }

  void five_tabs_in_order_first_active() {
    const QStringList expected = {
        QStringLiteral("Konfigurace vstupu"), QStringLiteral("Relé"),
        QStringLiteral("Konf. an. výstupu"), QStringLiteral("Komunikace"),
        QStringLiteral("Informace")};
    QStringList captions;
    for (int i = 0; i < Form1->PageControl1->PageCount(); ++i)
      captions << Form1->PageControl1->PageCaption(i);
    QCOMPARE(captions, expected);
    QCOMPARE(Form1->PageControl1->ActivePageIndex(), 0);
    const std::array<TTabSheet*, 5> sheets = {Form1->TabSheet1, Form1->TabSheet2, Form1->TabSheet3,
                                              Form1->TabSheet4, Form1->TabSheet5};
    // The captions alone would not notice two sheets that had swapped both place and caption, so
    // the page objects are compared too. The caption check above has already ensured that there
    // are five pages, which keeps indexes 0 to 4 valid.
    for (int i = 0; i < 5; ++i) QCOMPARE(Form1->PageControl1->Page(i), sheets[size_t(i)]);
  }

  void other_windows_exist_and_stay_hidden() {
    // Each window is verified to exist before its caption is read, so a missing window gives a
    // failed check and not a crash.
    QVERIFY(Form2 != nullptr);
    QCOMPARE(Form2->Caption(), QStringLiteral("Com"));
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form3 != nullptr);
    QCOMPARE(Form3->Caption(), QStringLiteral("Měření"));
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form4 != nullptr);
    QCOMPARE(Form4->Caption(), QStringLiteral("Hodnoty linearizačního souboru"));
    QVERIFY(!Form4->isVisible());
    // The cast gives both sides the type TForm*; what is compared is still the identity of the
    // main window.
    QCOMPARE(Form4->MainWindow(), static_cast<TForm*>(Form1));
  }

  void start_state_of_the_groups_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    // The parameter type converts each control to QWidget*. Qt Test checks the type streamed into
    // a column against the declared one, so streaming a derived pointer such as a label directly
    // would abort the test.
    auto row = [](const char* name, QWidget* w, bool visible, bool enabled) {
      QTest::newRow(name) << w << visible << enabled;
    };
    TForm1* f = Form1;
    row("heading Konfigurace", f->Konfigurace, true, true);
    row("logo", f->Logo, true, true);
    row("firmware number Label78", f->Label78, true, true);
    row("input kind Vstup", f->Vstup, true, true);
    // No input kind is chosen at the start, so the controls that belong to particular kinds are
    // both hidden and disabled. The tab order test shows some of them becoming reachable once a
    // kind is set, for example SnOdpor for "proud".
    row("wiring PripCidl", f->PripCidl, false, false);
    row("wiring caption Label3", f->Label3, false, false);
    // Linearisation and range are treated differently from the kind's own fields: they keep their
    // place on the tab and are merely greyed until a kind is chosen.
    row("linearisation Linearizace", f->Linearizace, true, false);
    row("linearisation caption Label15", f->Label15, true, false);
    row("range caption Label4", f->Label4, true, false);
    row("range start caption Label6", f->Label6, true, false);
    row("range end caption Label7", f->Label7, true, false);
    row("range start Pocatek", f->Pocatek, true, false);
    row("range end Konec", f->Konec, true, false);
    row("range start unit Label8", f->Label8, true, false);
    row("range end unit Label9", f->Label9, true, false);
    row("damping Tlumeni", f->Tlumeni, true, true);
    row("sense resistor SnOdpor", f->SnOdpor, false, false);
    row("sense resistor caption Label31", f->Label31, false, false);
    row("sense resistor unit Label32", f->Label32, false, false);
    row("cold junction VzdStKon", f->VzdStKon, false, false);
    row("cold junction caption OVzdStKon", f->OVzdStKon, false, false);
    row("divider DelPomer", f->DelPomer, false, false);
    row("divider caption Label10", f->Label10, false, false);
    row("divider unit Label11", f->Label11, false, false);
    row("free unit VolenaJednotka", f->VolenaJednotka, false, false);
    row("free unit caption Vol_Jednotka", f->Vol_Jednotka, false, false);
    row("potentiometer CelkovyOdpor", f->CelkovyOdpor, false, false);
    row("potentiometer caption Pcelkodpor", f->Pcelkodpor, false, false);
    row("potentiometer unit Jcelkodpor", f->Jcelkodpor, false, false);
    row("correction korekcePV", f->korekcePV, false, false);
    row("correction caption Label1", f->Label1, false, false);
    row("correction unit Label30", f->Label30, false, false);
    row("correction write Button8", f->Button8, false, false);
    row("correction read Button1", f->Button1, false, false);
    row("correction frame Bevel9", f->Bevel9, false, false);
    row("error current Chybproud", f->Chybproud, true, true);
    row("file read ctisoub", f->ctisoub, true, true);
    row("file write Ulosoub", f->Ulosoub, true, true);
    row("user note EditUzPozn", f->EditUzPozn, true, true);
    row("note read Prec_Pozn", f->Prec_Pozn, true, true);
    row("note write Uloz_Pozn", f->Uloz_Pozn, true, true);
    row("write all Poslat", f->Poslat, true, true);
    row("read all Precist", f->Precist, true, true);
    // Hidden but not disabled: the two states are independent, and the table holds them in
    // separate columns for this reason. LabelErrorCurrent below is another such case.
    row("attempt count ZPocPrij", f->ZPocPrij, false, true);
    // The reference group lives in the measurement window; the button that
    // opens it takes the group's place on the tab.
    row("measurement window Mereni", f->Mereni, true, true);
    row("reference caption Label18", f->Label18, true, true);
    row("reference low S_Dolmez", f->S_Dolmez, true, true);
    row("reference high S_Hormez", f->S_Hormez, true, true);
    row("progress Prenos", f->Prenos, true, true);
    row("byte progress PrenosByte", f->PrenosByte, true, true);
    row("output start Edit1", f->Edit1, true, true);
    row("output end Edit2", f->Edit2, true, true);
    row("output error current caption", f->LabelErrorCurrent, false, true);
    row("output write Button2", f->Button2, true, true);
    row("output read Button3", f->Button3, true, true);
    row("port choice RadioGroup1", f->RadioGroup1, true, true);
  }

  void start_state_of_the_groups() {
    QFETCH(QWidget*, control);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    // Visibility is compared first, so when both states are wrong the row reports just the
    // visibility.
    QCOMPARE(IsShown(control), visible);
    QCOMPARE(IsEnabled(control), enabled);
  }

  void comparator_and_contact_controls_are_shown_and_usable() {
    for (const auto& g : Form1->Comparators) {
      for (QWidget* w : std::initializer_list<QWidget*>{
               g.Frame, g.Heading, g.Enable, g.OnLimit, g.OffLimit, g.OnDelay, g.OffDelay, g.Mode,
               g.Read, g.Write, g.OnLimitUnit, g.OffLimitUnit}) {
        // The same line checks twelve controls in four comparators, so the heading is passed as
        // the message to tell which comparator failed.
        QVERIFY2(IsShown(w) && IsEnabled(w), qPrintable(TextOf(g.Heading)));
      }
      QVERIFY(!g.Enable->Checked());
    }
    for (TLabel* label : Form1->InfoLabels) {
      // The pointer is checked before use, so an entry of the array that was never filled is
      // reported as a failure.
      QVERIFY(label != nullptr);
      QVERIFY(IsShown(label));
      QVERIFY(!label->Caption().isEmpty());
    }
  }

  void start_texts_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<QString>("text");
    // The texts are passed as UTF-8 bytes and decoded explicitly, which keeps the Czech letters
    // intact. The QWidget* parameter does the same conversion as in the table of start states.
    auto row = [](const char* name, QWidget* w, const char* text) {
      QTest::newRow(name) << w << QString::fromUtf8(text);
    };
    TForm1* f = Form1;
    row("Konfigurace", f->Konfigurace, "Konfigurace");
    row("firmware caption", f->LabelFirmware, "č. firmware");
    row("firmware number", f->Label78, "0");
    // Empty although the list is filled, as choice_lists checks: the user has to choose a kind,
    // none is preset.
    row("Vstup empty", f->Vstup, "");
    row("PripCidl empty", f->PripCidl, "");
    row("Linearizace empty", f->Linearizace, "");
    row("Tlumeni", f->Tlumeni, "0.5");
    row("range caption", f->Label4, "Měřicí vstupní rozsah");
    row("range start unit empty", f->Label8, "");
    row("range end unit empty", f->Label9, "");
    // The divider and the cold junction carry their presets while they are still hidden, so they
    // hold a value as soon as a kind shows them.
    row("DelPomer", f->DelPomer, "1");
    row("VzdStKon", f->VzdStKon, "interní studený konec");
    row("Chybproud", f->Chybproud, "nadproud");
    row("SnOdpor empty", f->SnOdpor, "");
    row("korekcePV empty", f->korekcePV, "");
    row("EditUzPozn empty", f->EditUzPozn, "");
    row("ZPocPrij", f->ZPocPrij, "0");
    // The & marks the accelerator letter and is part of the stored text, so it has to appear in
    // the expectation although the user sees an underline at most.
    row("Poslat", f->Poslat, "&Uložit vše do převodníku");
    row("Precist", f->Precist, "&Přečíst z převodníku");
    row("Button8", f->Button8, "&Uložit korekci");
    row("Button1", f->Button1, "&Přečíst korekci");
    row("ctisoub", f->ctisoub, "Přečíst");
    row("Ulosoub", f->Ulosoub, "Uložit");
    row("Prec_Pozn", f->Prec_Pozn, "Přečíst");
    row("Uloz_Pozn", f->Uloz_Pozn, "Uložit");
    row("S_Dolmez", f->S_Dolmez, "Nastavení dolní meze");
    row("S_Hormez", f->S_Hormez, "Nastavení horní meze");
    row("Label18", f->Label18, "Nastavení s referencí");
    row("transfer caption", f->LabelPrenos, "Přenos");
    row("output range caption", f->LabelOutputRange, "Měřicí výstupní rozsah");
    row("Edit1 empty", f->Edit1, "");
    row("Edit2 empty", f->Edit2, "");
    row("output start unit empty", f->Label23, "");
    row("output end unit empty", f->Label26, "");
    row("output error current", f->LabelErrorCurrent, "Chybový proud");
    row("Button2", f->Button2, "&Uložit do převodníku");
    row("Button3", f->Button3, "&Přečíst z převodníku");
    row("RadioGroup1", f->RadioGroup1, "Nast COM");
    row("comparator 1 unit Label22", f->Label22, "");
    row("comparator 1 unit Label24", f->Label24, "");
    row("comparator 2 unit Label37", f->Label37, "");
    row("comparator 2 unit Label38", f->Label38, "");
  }

  void start_texts() {
    QFETCH(QWidget*, control);
    QFETCH(QString, text);
    QCOMPARE(TextOf(control), text);
  }

  void comparator_family_texts_and_names() {
    TForm1* f = Form1;
    // The tables spell out which named control belongs to which comparator. Comparators[] must
    // refer to the same objects, so code that goes through the array and code that uses the names
    // act on the same fields.
    const std::array<TCheckBox*, 4> enable = {f->PovolKompar1, f->PovolKompar2, f->PovolKompar3,
                                              f->PovolKompar4};
    const std::array<TEdit*, 4> onLimit = {f->EMezsep1, f->EMezsep2, f->EMezsep3, f->EMezsep4};
    const std::array<TEdit*, 4> offLimit = {f->EMezroz1, f->EMezroz2, f->EMezroz3, f->EMezroz4};
    // The names are not regular: comparator 2 has Ezposep2 and Ezporoz2 where the others have
    // EZpoSep and EZpoRoz. The lists are therefore written out and follow the comparator's index,
    // not a naming pattern.
    const std::array<TEdit*, 4> onDelay = {f->EZpoSep1, f->Ezposep2, f->EZpoSep3, f->EZpoSep4};
    const std::array<TEdit*, 4> offDelay = {f->EZpoRoz1, f->Ezporoz2, f->EZpoRoz3, f->EZpoRoz4};
    const std::array<TComboBox*, 4> mode = {f->RezimRele1, f->RezimRele2, f->RezimRele3,
                                            f->RezimRele4};
    const std::array<TButton*, 4> read = {f->Preckomp1, f->Preckomp2, f->Preckomp3, f->Preckomp4};
    const std::array<TButton*, 4> write = {f->Ulozkomp1, f->Ulozkomp2, f->Ulozkomp3, f->Ulozkomp4};
    const std::array<TLabel*, 8> units = {f->Label22, f->Label24, f->Label37, f->Label38,
                                          f->Label56, f->Label57, f->Label66, f->Label67};
    for (size_t i = 0; i < 4; ++i) {
      const auto& g = f->Comparators[i];
      const QString n = QString::number(i + 1);
      QCOMPARE(g.Enable, enable[i]);
      QCOMPARE(g.OnLimit, onLimit[i]);
      QCOMPARE(g.OffLimit, offLimit[i]);
      QCOMPARE(g.OnDelay, onDelay[i]);
      QCOMPARE(g.OffDelay, offDelay[i]);
      QCOMPARE(g.Mode, mode[i]);
      QCOMPARE(g.Read, read[i]);
      QCOMPARE(g.Write, write[i]);
      // The unit labels lie in pairs, on-limit first. For i = 2, the third comparator, the indexes
      // are 4 and 5, which are Label56 and Label57.
      QCOMPARE(g.OnLimitUnit, units[2 * i]);
      QCOMPARE(g.OffLimitUnit, units[2 * i + 1]);

      QCOMPARE(g.Heading->Caption(), QStringLiteral("Mezní komparátor ") + n);
      QCOMPARE(g.Enable->Caption(), QStringLiteral("Povolení mezního komparátoru ") + n);
      QCOMPARE(g.OnLimitCaption->Caption(), QStringLiteral("Mez sepnutí"));
      QCOMPARE(g.OffLimitCaption->Caption(), QStringLiteral("Mez rozepnutí"));
      QCOMPARE(g.DelayCaption->Caption(), QStringLiteral("Zpoždění"));
      QCOMPARE(g.OnDelayCaption->Caption(), QStringLiteral("sepnutí"));
      QCOMPARE(g.OffDelayCaption->Caption(), QStringLiteral("rozepnutí"));
      QCOMPARE(g.DelayUnit->Caption(), QStringLiteral("s"));
      QCOMPARE(g.ModeCaption->Caption(), QStringLiteral("Režim relé ") + n);
      QCOMPARE(g.Read->Caption(), QStringLiteral("Přečíst"));
      QCOMPARE(g.Write->Caption(), QStringLiteral("Uložit"));
      // The limits start empty while the delays start at "0", so an untouched limit can be told
      // from one that was set to zero.
      QCOMPARE(g.OnLimit->Text(), QString());
      QCOMPARE(g.OffLimit->Text(), QString());
      QCOMPARE(g.OnDelay->Text(), QStringLiteral("0"));
      QCOMPARE(g.OffDelay->Text(), QStringLiteral("0"));
      QCOMPARE(g.Mode->Text(), QStringLiteral("HYSTEREZE"));
      QCOMPARE(g.Mode->Items(), (QStringList{QStringLiteral("HYSTEREZE"), QStringLiteral("OKNO")}));
    }
  }

  void choice_lists_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<QStringList>("items");
    // The cast to QWidget* is needed in each row because the column is declared with that type.
    // The items must match in wording and in order; other tests select a kind by exactly these
    // texts.
    QTest::newRow("Vstup: the 21 kinds")
        << static_cast<QWidget*>(Form1->Vstup)
        << QStringList{"odporový teploměr Pt100", "odporový teploměr Pt1000",
                       "odporový teploměr Ni100", "odporový teploměr Ni1000", "reostat",
                       "potenciometr", "termočlánek B", "termočlánek E", "termočlánek J",
                       "termočlánek K", "termočlánek N", "termočlánek L", "termočlánek R",
                       "termočlánek S", "termočlánek T", "0...10 V-vstup U/I", "0...1 V-vstup U/I",
                       "0...20 mA-vstup U/I", "4...20 mA-vstup U/I", "napětí", "proud"};
    QTest::newRow("PripCidl") << static_cast<QWidget*>(Form1->PripCidl)
                              << QStringList{"dvouvodičově", "třívodičově", "čtyřvodičově"};
    QTest::newRow("Linearizace")
        << static_cast<QWidget*>(Form1->Linearizace)
        << QStringList{"linearizováno", "nelinearizováno", "ze souboru"};
    QTest::newRow("VolenaJednotka")
        << static_cast<QWidget*>(Form1->VolenaJednotka)
        << QStringList{"°C", "Ohm", "V", "mA", "%", "Bez jednotky"};
    QTest::newRow("VzdStKon") << static_cast<QWidget*>(Form1->VzdStKon)
                              << QStringList{"interní studený konec", "externí studený konec"};
    QTest::newRow("Chybproud") << static_cast<QWidget*>(Form1->Chybproud)
                               << QStringList{"nadproud", "podproud", "vyřazen"};
  }

  void choice_lists() {
    QFETCH(QWidget*, control);
    QFETCH(QStringList, items);
    // ItemsOf follows the pointer without a check, so each row of the table has to name a combo
    // box; for another widget the cast yields null.
    QCOMPARE(ItemsOf(qobject_cast<QComboBox*>(control)), items);
  }

  void port_choice_offers_COM1_to_COM8() {
    QCOMPARE(Form1->RadioGroup1->Items(),
             (QStringList{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
    // Index 0 is the first entry, so COM1 is preselected and the port choice is never empty at the
    // start.
    QCOMPARE(Form1->RadioGroup1->ItemIndex(), 0);
  }

  void user_note_takes_at_most_60_characters() {
    QCOMPARE(Form1->EditUzPozn->MaxLength(), 60);
  }

  void progress_bars_run_from_0_to_100_and_start_at_0() {
    // PrenosByte is also the bar that Form2 uses as ByteActivity, so this fixes the scale on which
    // the transport shows its progress.
    for (TProgressBar* bar : {Form1->Prenos, Form1->PrenosByte}) {
      QCOMPARE(bar->minimum(), 0);
      QCOMPARE(bar->maximum(), 100);
      QCOMPARE(bar->Position(), 0);
    }
  }

  void file_dialogs() {
    // The filter is a list of caption|mask pairs: "*.txt" shown for the mask *.txt, then "*.*"
    // shown for *.*. An odd number of parts would break the pairing.
    const QString filter = QStringLiteral("*.txt|*.txt|*.*|*.*");
    QCOMPARE(Form1->OpenDialog1->Title, QStringLiteral("Linearizační soubor"));
    QCOMPARE(Form1->OpenDialog1->Filter, filter);
    // The doubled backslashes are C++ escapes. The path has no drive letter, so on Windows it
    // starts at the root of the current drive. SaveDialog1 and OpenDialog2 share a folder, so what
    // one writes the other finds, while linearisation files have their own.
    QCOMPARE(Form1->OpenDialog1->InitialDir, QStringLiteral("\\zorvan_VKT\\linearizace"));
    QCOMPARE(Form1->SaveDialog1->DefaultExt, QStringLiteral("txt"));
    QCOMPARE(Form1->SaveDialog1->Filter, filter);
    QCOMPARE(Form1->SaveDialog1->InitialDir, QStringLiteral("\\zorvan_VKT\\konfigurace"));
    QCOMPARE(Form1->OpenDialog2->InitialDir, QStringLiteral("\\zorvan_VKT\\konfigurace"));
  }

  // Screen readers and the caption's accelerator lead from a caption to its
  // field: every field the user types into or chooses from has one.
  void every_field_has_a_caption_naming_it() {
    // A label's buddy is the field that its accelerator leads to. Collecting the buddies first
    // turns the later question into a lookup per field.
    QSet<const QWidget*> named;
    for (const QLabel* label : Form1->findChildren<QLabel*>())
      if (label->buddy() != nullptr) named.insert(label->buddy());
    QStringList unnamed;
    for (QWidget* field : Form1->findChildren<QWidget*>()) {
      const bool isField = dynamic_cast<TEdit*>(field) != nullptr ||
                           qobject_cast<QComboBox*>(field) != nullptr;
      if (!isField || field->parent() == nullptr) continue;
      // The line edit inside an editable combo box is the combo's part.
      if (qobject_cast<QComboBox*>(field->parentWidget()) != nullptr) continue;
      // Many fields are empty at the start and their text alone would not identify them, so the
      // position within the parent is added. All unnamed fields are gathered before the
      // comparison, and one run lists them together.
      if (!named.contains(field)) unnamed << TextOf(field) + QStringLiteral(" at ") +
                                                 QString::number(field->x()) + "," +
                                                 QString::number(field->y());
    }
    QCOMPARE(unnamed, QStringList());
  }

  // On every tab, each control lies inside the tab and no two controls share
  // any pixel, frames aside (they enclose their group). Hidden groups count:
  // the input kinds show them in many combinations.
  void controls_fit_their_tab_without_overlapping() {
    // The window has to be shown and exposed before the geometry is read, because layouts and
    // native sizes are settled only then.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QStringList problems;
    for (int page = 0; page < Form1->PageControl1->PageCount(); ++page) {
      Form1->PageControl1->SetActivePageIndex(page);
      QWidget* sheet = Form1->PageControl1->Page(page);
      const QRect area = sheet->rect();
      QList<QWidget*> controls;
      // Only direct children are taken, since geometry() is relative to the parent: the parts
      // inside a group box have other coordinates and lie within their group anyway.
      for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<TBevel*>(child) == nullptr) controls << child;
      for (int i = 0; i < controls.size(); ++i) {
        const QRect a = controls[i]->geometry();
        if (!area.contains(a))
          problems << QStringLiteral("'%1' leaves tab %2").arg(TextOf(controls[i])).arg(page + 1);
        // Starting at i + 1 visits each pair once and never compares a control with itself.
        // Neighbours that merely touch are allowed: one at x = 0 with width 10 covers pixels 0 to
        // 9 and does not intersect one at x = 10.
        for (int j = i + 1; j < controls.size(); ++j)
          if (a.intersects(controls[j]->geometry()))
            problems << QStringLiteral("'%1' overlaps '%2'")
                            .arg(TextOf(controls[i]), TextOf(controls[j]));
      }
    }
    // The first tab and the hidden window are restored before the comparison, because a failed
    // QCOMPARE returns at once and would leave the shared window changed for the slots that
    // follow.
    Form1->PageControl1->SetActivePageIndex(0);
    Form1->hide();
    QCOMPARE(problems, QStringList());
  }

  // The Tab key walks the input tab in the order it is filled in, and skips
  // what the input kind has not shown yet.
  void tab_key_order_on_the_input_tab() {
    TForm1* f = Form1;
    const QList<QWidget*> expected = {f->Vstup,   f->Tlumeni,    f->Chybproud, f->Poslat,
                                      f->Precist, f->ctisoub,    f->Ulosoub,   f->EditUzPozn,
                                      f->Prec_Pozn, f->Uloz_Pozn, f->Mereni};
    QList<QWidget*> visited;
    QWidget* w = f->Vstup;
    do {
      // isVisibleTo(f) asks whether the control would appear if the window were shown, as the
      // window is hidden here and isVisible() would be false. Pocatek, Konec and Linearizace are
      // passed over because they are disabled at the start.
      const bool reachable = w->parentWidget() == f->TabSheet1 && w->isVisibleTo(f) &&
                             w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
      if (reachable) visited << w;
      // The focus chain is a ring through the whole window, so the walk normally ends back at
      // Vstup. The size limit ends it early once there is one control too many: with 11 expected,
      // a twelfth stops the loop and already makes the lists differ.
      w = w->nextInFocusChain();
    } while (w != f->Vstup && visited.size() <= expected.size());
    QCOMPARE(visited, expected);
  }

  // Captions are not cut off: each label and button is at least as wide as
  // its text needs in the window's font.
  void captions_fit_their_controls() {
    QStringList clipped;
    for (QWidget* w : Form1->findChildren<QWidget*>()) {
      const bool isCaption = dynamic_cast<TLabel*>(w) != nullptr ||
                             dynamic_cast<TButton*>(w) != nullptr ||
                             dynamic_cast<TCheckBox*>(w) != nullptr;
      // sizeHint() is the width the control asks for with its current font and text, so the
      // outcome depends on the fonts of the machine that runs the test.
      if (isCaption && w->sizeHint().width() > w->width())
        clipped << QStringLiteral("'%1' needs %2 px, has %3")
                       .arg(TextOf(w))
                       .arg(w->sizeHint().width())
                       .arg(w->width());
    }
    // Joined into one string, the failure message shows every clipped caption; comparing the lists
    // would report just the first difference.
    QCOMPARE(clipped.join("; "), QString());
  }
};

// Supplies main() with a QApplication, which has to exist before the first widget is created.
QTEST_MAIN(StartupWindowTest)
#include "test_startup_window.moc"
