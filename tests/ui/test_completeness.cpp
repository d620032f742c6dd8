// The completeness check before a write or a save: the first empty field the
// kind needs, in the check's order, with its message and the focus.

#include <QtTest>

#include "window_fixture.h"

namespace {

// Setup decides how a row's kind reaches the window. ByHandler goes through w.SetKind(), while
// TextOnly writes the text of Vstup directly, so a kind that arrives merely as text can still be
// put before the check. The TextOnly rows below all expect the focus to stay put.
enum class Setup {
  ByHandler,     // the kind set as the window sets it up
  TextOnly,      // a kind a misspelt configuration file leaves in Vstup
};

}  // namespace

// QTest::addColumn and QFETCH carry the enum through Qt's meta type system. The macro has to stand
// at global scope, hence after the unnamed namespace, and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(Setup)

class CompletenessTest : public QObject {
  Q_OBJECT
  WindowFixture w;

  // The position of a name in the first list picks the widget at the same position in the second,
  // so both lists must keep one order: "Konec" is index 5 in each. An unknown name gives index -1
  // and so a null pointer.
  QWidget* Field(const QString& name) {
    static const QStringList names{"PripCidl", "SnOdpor", "VzdStKon", "Linearizace", "Pocatek", "Konec",
                                   "Tlumeni", "Chybproud", "VolenaJednotka", "CelkovyOdpor"};
    // Unlike the names, the widgets are looked up on each call. init() opens the window anew for
    // every row, so pointers kept from an earlier call could be stale.
    const std::vector<QWidget*> fields{w.F->PripCidl, w.F->SnOdpor, w.F->VzdStKon, w.F->Linearizace,
                                       w.F->Pocatek,  w.F->Konec,   w.F->Tlumeni,  w.F->Chybproud,
                                       w.F->VolenaJednotka, w.F->CelkovyOdpor};
    const int index = static_cast<int>(names.indexOf(name));
    return index < 0 ? nullptr : fields[static_cast<std::size_t>(index)];
  }
  // Writes either sort of field through one name. A name that Field() does not know matches
  // neither cast and changes nothing, so the names in a row's emptied list must be spelt exactly
  // as in Field().
  void SetFieldText(const QString& name, const QString& text) {
    // The point file is a file name held by the dialog, not a widget, so it is handled before
    // Field() is asked.
    if (name == "PointFile") {
      w.F->OpenDialog1->FileName = text;
      return;
    }
    QWidget* field = Field(name);
    if (auto* edit = dynamic_cast<TEdit*>(field)) edit->SetText(text);
    if (auto* box = dynamic_cast<TComboBox*>(field)) box->SetText(text);
  }
  // Every field the check can look at, filled.
  void FillEverything(const QString& linearisation) {
    // Fields are filled whether or not the kind needs them. The gaps are then exactly those the
    // row empties, and a row can show that the check passes over a field.
    SetFieldText("PripCidl", QStringLiteral("třívodičově"));
    SetFieldText("SnOdpor", QStringLiteral("5"));
    SetFieldText("VzdStKon", QStringLiteral("interní studený konec"));
    SetFieldText("Linearizace", linearisation);
    SetFieldText("Pocatek", QStringLiteral("0"));
    SetFieldText("Konec", QStringLiteral("100"));
    SetFieldText("Tlumeni", QStringLiteral("1"));
    SetFieldText("Chybproud", QStringLiteral("nadproud"));
    SetFieldText("VolenaJednotka", QStringLiteral("V"));
    SetFieldText("CelkovyOdpor", QStringLiteral("1000"));
    SetFieldText("PointFile", QStringLiteral("body.txt"));
  }

 private slots:
  // Qt Test runs init() and cleanup() around each data row, so no row sees the fields another one
  // filled.
  void init() { w.Open(); }
  void cleanup() { w.Close(); }

  void reportsTheFirstGapOnly_data();
  void reportsTheFirstGapOnly();
  void noGapIsAFilledForm();
  void disabledLinearisationAtStartKeepsTheFocus();
};

// Values must be streamed in the order of the columns and with their types. A plain string literal
// is accepted for a QString column because QTestData converts it.
void CompletenessTest::reportsTheFirstGapOnly_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<QString>("linearisation");
  QTest::addColumn<QStringList>("emptied");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");  // empty: the focus stays where it was

  const QString pt = QStringLiteral("odporový teploměr Pt100");
  const QString lin = QStringLiteral("linearizováno");
  const QString nelin = QStringLiteral("nelinearizováno");
  const QString file = QStringLiteral("ze souboru");
  // The reference return type is needed: without it the lambda would return QTestData by value,
  // and that class cannot be copied.
  const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

  row("Pt100 without wiring") << pt << Setup::ByHandler << lin << QStringList{"PripCidl"}
                              << "Není zadán způsob připojení čidla" << "PripCidl";
  // Rows with two gaps fix the order of the check. Here wiring comes before the range start, and
  // the single expected message also shows that the check stops at the first gap.
  row("Pt100 without wiring and start: wiring only") << pt << Setup::ByHandler << lin
                                                      << QStringList{"PripCidl", "Pocatek"}
                                                      << "Není zadán způsob připojení čidla" << "PripCidl";
  row("reostat without wiring") << "reostat" << Setup::ByHandler << nelin << QStringList{"PripCidl"}
                                << "Není zadán způsob připojení čidla" << "PripCidl";
  row("proud without sense resistor") << "proud" << Setup::ByHandler << nelin << QStringList{"SnOdpor", "Konec"}
                                      << "Není zadána hodnota měřicího odporu" << "SnOdpor";
  row("K without cold junction") << "termočlánek K" << Setup::ByHandler << lin << QStringList{"VzdStKon"}
                                 << "Není zadán způsob vyhodnocení komp. st. konce" << "VzdStKon";
  // Both fields are empty, yet the message is about damping: for this kind the empty wiring is
  // passed over.
  row("napětí needs no wiring") << "napětí" << Setup::ByHandler << nelin << QStringList{"PripCidl", "Tlumeni"}
                                << "Není zadána časová konstanta tlumení" << "Tlumeni";
  row("linearisation empty") << pt << Setup::ByHandler << lin << QStringList{"Linearizace", "Chybproud"}
                             << "Není zadán způsob linearizace" << "Linearizace";
  row("start empty") << pt << Setup::ByHandler << lin << QStringList{"Pocatek", "Konec"}
                     << "Není zadána dolní mez rozsahu" << "Pocatek";
  row("end empty") << pt << Setup::ByHandler << lin << QStringList{"Konec", "Tlumeni"}
                   << "Není zadána horní mez rozsahu" << "Konec";
  row("damping empty") << pt << Setup::ByHandler << lin << QStringList{"Tlumeni"}
                       << "Není zadána časová konstanta tlumení" << "Tlumeni";
  row("error current empty") << pt << Setup::ByHandler << lin << QStringList{"Chybproud"}
                             << "Není zadána volba chybového proudu" << "Chybproud";
  // The missing file is reported before the missing unit. No window field belongs to the file, so
  // the focus is expected to stay.
  row("ze souboru without a point file") << pt << Setup::ByHandler << file << QStringList{"PointFile", "VolenaJednotka"}
                                         << "Není vybrán soubor pro linearizaci." << "";
  // The point file stays filled in this row, which lets the check get past it to the unit.
  row("ze souboru without unit") << "0...10 V-vstup U/I" << Setup::ByHandler << file << QStringList{"VolenaJednotka"}
                                 << "Není zadaná jednotka." << "VolenaJednotka";
  // A U/I input has no unit of its own, whatever its linearisation.
  for (const char* ui : {"0...10 V-vstup U/I", "0...20 mA-vstup U/I", "4...20 mA-vstup U/I"})
    row(qPrintable(QStringLiteral("%1 nelinearizováno without unit").arg(ui)))
        << ui << Setup::ByHandler << nelin << QStringList{"VolenaJednotka"} << "Není zadaná jednotka."
        << "VolenaJednotka";
  row("U/I without unit and error current: error current first")
      << "4...20 mA-vstup U/I" << Setup::ByHandler << lin << QStringList{"VolenaJednotka", "Chybproud"}
      << "Není zadána volba chybového proudu" << "Chybproud";
  row("resistor difference without maximum: the hidden field keeps no focus")
      << "rozdíl dvou rezistorů" << Setup::ByHandler << nelin << QStringList{"CelkovyOdpor"}
      << "Není zadána hodnota maximálního odporu součtu měřených rezistorů." << "";
  // With no kind, the empty wiring goes unreported and the range end is the first gap. The focus
  // stays, unlike in the row "end empty", where a kind has been set.
  row("empty Vstup skips the kind's tests") << "" << Setup::ByHandler << lin << QStringList{"PripCidl", "Konec"}
                                           << "Není zadána horní mez rozsahu" << "";
  row("relative potentiometer without wiring") << "potenciometr relativní" << Setup::TextOnly << nelin
                                               << QStringList{"PripCidl"} << "Není zadán způsob připojení čidla"
                                               << "";
  row("relative potentiometer without total resistance") << "potenciometr relativní" << Setup::TextOnly << nelin
                                                         << QStringList{"CelkovyOdpor"}
                                                         << "Není zadán celkový odpor potenciometru." << "";
  row("voltage difference without maximum") << "rozdíl dvou napětí" << Setup::TextOnly << nelin
                                            << QStringList{"CelkovyOdpor"}
                                            << "Není zadána maximální hodnota měřených napětí." << "";
  // Sense resistor and maximum are both empty and the resistor is named first. The next row fills
  // the resistor, and the maximum is reported instead.
  row("current difference without sense resistor") << "rozdíl dvou proudů" << Setup::TextOnly << nelin
                                                   << QStringList{"SnOdpor", "CelkovyOdpor"}
                                                   << "Není zadána hodnota měřicího odporu" << "";
  row("current difference without maximum") << "rozdíl dvou proudů" << Setup::TextOnly << nelin
                                            << QStringList{"CelkovyOdpor"}
                                            << "Není zadána maximální hodnota měřených proudů." << "";
}

void CompletenessTest::reportsTheFirstGapOnly() {
  QFETCH(QString, kind);
  QFETCH(Setup, setup);
  QFETCH(QString, linearisation);
  QFETCH(QStringList, emptied);
  QFETCH(QString, message);
  QFETCH(QString, focus);

  if (setup == Setup::ByHandler)
    w.SetKind(kind);
  else
    w.F->Vstup->SetText(kind);
  // The order matters: the kind is set first so that its handlers cannot disturb the filled
  // values, and emptying comes last because filling afterwards would close the gaps again.
  FillEverything(linearisation);
  for (const QString& name : emptied) SetFieldText(name, QString());
  // Messages raised while the window was being set up must not count, and the focus needs a known
  // place before the check, or a move could not be told from no move.
  w.Boxes->Clear();
  w.FocusElsewhere();

  const bool filled = w.F->Testvyplneni();

  // The text is compared before the result because a failed QCOMPARE leaves the function, and the
  // wrong message tells more than a wrong bool.
  QCOMPARE(w.Boxes->Texts(), QStringList{message});
  QVERIFY(!filled);
  // An empty column stands for Poslat, the button that holds the focus when the check does not
  // move it.
  QWidget* expectedFocus = focus.isEmpty() ? static_cast<QWidget*>(w.F->Poslat) : Field(focus);
  QVERIFY(w.HasFocus(expectedFocus));
}

// Blanks count as filled.
void CompletenessTest::noGapIsAFilledForm() {
  w.SetKind(QStringLiteral("odporový teploměr Pt100"));
  FillEverything(QStringLiteral("linearizováno"));
  SetFieldText("Pocatek", QStringLiteral(" "));
  SetFieldText("Konec", QStringLiteral(" "));
  w.Boxes->Clear();
  QVERIFY(w.F->Testvyplneni());
  QVERIFY(w.Boxes->Texts().isEmpty());
}

// At start the linearisation is disabled until a kind is chosen.
void CompletenessTest::disabledLinearisationAtStartKeepsTheFocus() {
  // Guards the premise of the test. A disabled Qt widget takes no keyboard focus, so the message
  // appears while Poslat keeps the focus.
  QVERIFY(!w.F->Linearizace->isEnabled());
  w.FocusElsewhere();
  QVERIFY(!w.F->Testvyplneni());
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Není zadán způsob linearizace")});
  QVERIFY(w.HasFocus(w.F->Poslat));
}

// The generated .moc file has to be included below because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(CompletenessTest)
#include "test_completeness.moc"
