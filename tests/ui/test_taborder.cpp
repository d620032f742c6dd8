// The Tab key on the input tab, pressed as the user presses it: after the
// kind come the fields that the kind has shown, then the linearisation, the
// range and the rest, so that nothing is checked before what it depends on
// has had its turn.

#include <QApplication>
#include <QtTest>

#include <utility>
#include <vector>

#include "window_fixture.h"

namespace {
// The control of the window that holds the focus; an editable combo box
// holds it in its line edit.
QWidget* FocusedControl() {
  QWidget* focused = QApplication::focusWidget();
  if (focused != nullptr && qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr)
    return focused->parentWidget();
  return focused;
}
}  // namespace

class TabOrderTest : public QObject {
  Q_OBJECT
  WindowFixture w;

 private slots:
  void init() {
    w.Open();
    w.F->show();
    w.F->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.F));
  }
  void cleanup() { w.Close(); }

  void tabFollowsTheOrderOfFillingIn_data();
  void tabFollowsTheOrderOfFillingIn();
};

void TabOrderTest::tabFollowsTheOrderOfFillingIn_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("expected");
  const QStringList buttons = {"Poslat", "Precist", "ctisoub", "Ulosoub", "EditUzPozn", "Prec_Pozn", "Uloz_Pozn",
                               "Mereni"};
  const QStringList tail = QStringList{"Linearizace", "Pocatek", "Konec", "Tlumeni", "Chybproud"} + buttons;
  QTest::newRow("proud: the sense resistor right after the kind")
      << QStringLiteral("proud") << QStringList{"Vstup", "SnOdpor"} + tail;
  QTest::newRow("termočlánek K: the cold junction right after the kind")
      << QStringLiteral("termočlánek K") << QStringList{"Vstup", "VzdStKon"} + tail;
  QTest::newRow("odporový teploměr Pt100: wiring, then the correction after the error current")
      << QStringLiteral("odporový teploměr Pt100")
      << QStringList{"Vstup", "PripCidl", "Linearizace", "Pocatek", "Konec", "Tlumeni", "Chybproud",
                     "korekcePV", "Button8", "Button1"} +
             buttons;
  QTest::newRow("napětí: the divider right after the kind")
      << QStringLiteral("napětí") << QStringList{"Vstup", "DelPomer"} + tail;
  QTest::newRow("4...20 mA-vstup U/I: the unit right after the kind")
      << QStringLiteral("4...20 mA-vstup U/I") << QStringList{"Vstup", "VolenaJednotka"} + tail;
}

void TabOrderTest::tabFollowsTheOrderOfFillingIn() {
  QFETCH(QString, kind);
  QFETCH(QStringList, expected);
  const std::vector<std::pair<QString, QWidget*>> names = {
      {"Vstup", w.F->Vstup},         {"PripCidl", w.F->PripCidl},   {"VzdStKon", w.F->VzdStKon},
      {"SnOdpor", w.F->SnOdpor},     {"DelPomer", w.F->DelPomer},   {"VolenaJednotka", w.F->VolenaJednotka},
      {"CelkovyOdpor", w.F->CelkovyOdpor}, {"Linearizace", w.F->Linearizace}, {"Pocatek", w.F->Pocatek},
      {"Konec", w.F->Konec},         {"Tlumeni", w.F->Tlumeni},     {"Chybproud", w.F->Chybproud},
      {"korekcePV", w.F->korekcePV}, {"Button8", w.F->Button8},     {"Button1", w.F->Button1},
      {"Poslat", w.F->Poslat},       {"Precist", w.F->Precist},     {"ctisoub", w.F->ctisoub},
      {"Ulosoub", w.F->Ulosoub},     {"EditUzPozn", w.F->EditUzPozn}, {"Prec_Pozn", w.F->Prec_Pozn},
      {"Uloz_Pozn", w.F->Uloz_Pozn}, {"Mereni", w.F->Mereni},
  };
  auto nameOf = [&](QWidget* control) {
    for (const auto& [name, widget] : names)
      if (widget == control) return name;
    return control != nullptr ? QStringLiteral("<%1>").arg(control->metaObject()->className())
                              : QStringLiteral("<none>");
  };

  w.SetKind(kind);
  w.F->Vstup->setFocus(Qt::OtherFocusReason);
  QStringList visited{nameOf(FocusedControl())};
  while (visited.size() < expected.size()) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << nameOf(FocusedControl());
  }
  QCOMPARE(visited, expected);
  // Leaving the empty fields in this order asks nothing of the user.
  QCOMPARE(w.Boxes->Texts(), QStringList{});
}

QTEST_MAIN(TabOrderTest)
#include "test_taborder.moc"
