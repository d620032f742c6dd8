// The event behaviour of the controls that the window's handlers rely on.
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

#include <memory>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"

namespace {

// A window with the controls under test, shown and active.
struct Window {
  // The form is held by value and is the parent given to the controls, directly or through a tab
  // sheet, so the raw pointers below stay usable for as long as this struct lives.
  TForm form;
  TEdit* edit;
  TEdit* other;
  TComboBox* combo;
  TButton* button;
  TCheckBox* check;
  TRadioGroup* radio;
  TPageControl* pages;
  TEdit* onSecondPage;
  TLabel* label;
  // Handlers append here in the order they run. Tests compare the whole list, so a missing, extra
  // or misplaced event fails them; many clear it after their setup steps so that only the step
  // under test is left.
  QStringList events;

  // Handlers are attached last, after items, captions and pages are set, so building the window
  // logs nothing. The lambdas capture this, so a Window has to stay where it was built; a copy
  // would keep logging into the first one.
  Window() {
    form.SetClientSize(500, 400);
    edit = new TEdit(&form);
    edit->SetBounds(10, 10, 100, 24);
    other = new TEdit(&form);
    other->SetBounds(10, 40, 100, 24);
    // Tests use these positions as numbers: "napětí" is 0, "proud" is 1 and "odpor" is 2.
    // Reordering the items changes the expected indices and arrow key results.
    combo = new TComboBox(&form, {QStringLiteral("napětí"), QStringLiteral("proud"), QStringLiteral("odpor")});
    combo->SetBounds(10, 70, 150, 24);
    button = new TButton(&form, QStringLiteral("&Uložit"));
    button->SetBounds(10, 100, 100, 28);
    check = new TCheckBox(&form, QStringLiteral("check"));
    check->SetBounds(10, 130, 100, 24);
    radio = new TRadioGroup(&form, QStringLiteral("Port"), {"COM1", "COM2", "COM3"});
    radio->SetBounds(200, 10, 120, 120);
    pages = new TPageControl(&form);
    pages->SetBounds(200, 150, 250, 150);
    pages->AddPage(QStringLiteral("První"));
    // The first page stays the active one after this, so a field on the second page cannot take
    // the focus until a test switches to page index 1.
    TTabSheet* second = pages->AddPage(QStringLiteral("Druhá"));
    onSecondPage = new TEdit(second);
    label = new TLabel(&form, QStringLiteral("Informace"));
    label->SetBounds(10, 170, 100, 20);

    // The text is read when the event runs, so each entry also shows that the control already
    // holds its new text by the time its handler is called.
    edit->OnChange = [this](TObject*) { events << "edit change " + edit->Text(); };
    edit->OnExit = [this](TObject*) { events << "edit exit"; };
    other->OnExit = [this](TObject*) { events << "other exit"; };
    combo->OnChange = [this](TObject*) { events << "combo change " + combo->Text(); };
    combo->OnExit = [this](TObject*) { events << "combo exit"; };
    button->OnClick = [this](TObject*) { events << "button click"; };
    check->OnClick = [this](TObject*) { events << QStringLiteral("check %1").arg(check->Checked()); };
    radio->OnClick = [this](TObject*) { events << QStringLiteral("radio %1").arg(radio->ItemIndex()); };
    label->OnClick = [this](TObject*) { events << "label click"; };
  }

  // Keyboard focus is given only inside an active window, so tests that move the focus or type
  // call this first and check its result. Tests that merely set values or send events directly
  // leave the window hidden.
  bool showActive() {
    form.Show();
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form);
  }
};

}  // namespace

// Qt Test runs each private slot as a test of its own, once per row where a slot of the same name
// ending in _data exists. Tests build their own objects, so no event or focus carries over between
// them.
class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Three calls give two events: the second "12" equals the current text and is silent, while
  // emptying the field counts as a change. A change made by code is reported here, unlike in the
  // combo box.
  void editChangeOnEveryChangeOfText() {
    Window w;
    w.edit->SetText(QStringLiteral("12"));
    w.edit->SetText(QStringLiteral("12"));  // the same text: nothing
    w.edit->SetText(QString());
    QCOMPARE(w.events, QStringList({"edit change 12", "edit change "}));
  }

  void editChangeOnTyping() {
    Window w;
    QVERIFY(w.showActive());
    w.edit->SetFocus();
    QTest::keyClicks(w.edit, QStringLiteral("4,5"));
    QCOMPARE(w.events, QStringList({"edit change 4", "edit change 4,", "edit change 4,5"}));
  }

  // "pr" is the beginning of the item "proud", so a built-in completer would show up either in the
  // final text or in the logged entries.
  void comboChangeOnTypingOnly() {
    Window w;
    QVERIFY(w.showActive());
    w.combo->SetFocus();
    w.events.clear();
    QTest::keyClicks(w.combo, QStringLiteral("pr"));
    QCOMPARE(w.events, QStringList({"combo change p", "combo change pr"}));
    QCOMPARE(w.combo->Text(), QStringLiteral("pr"));  // no completion of its own
  }

  void comboHandlerCompletesTheText() {
    // A choice control that completes from the first letter sets its own
    // text inside its change handler; that raises nothing further.
    Window w;
    QVERIFY(w.showActive());
    // Replaces the logging handler set by Window. Typing "p" logs "p" and then sets "proud"; since
    // setting a combo's text from code is silent, the handler is not entered a second time and the
    // list keeps one entry.
    w.combo->OnChange = [&](TObject*) {
      w.events << "combo change " + w.combo->Text();
      if (w.combo->Text().startsWith(QLatin1Char('p'))) w.combo->SetText(QStringLiteral("proud"));
    };
    w.combo->SetFocus();
    w.events.clear();
    QTest::keyClick(w.combo, Qt::Key_P);
    QCOMPARE(w.combo->Text(), QStringLiteral("proud"));
    QCOMPARE(w.combo->ItemIndex(), 1);
    QCOMPARE(w.events, QStringList({"combo change p"}));
  }

  void editHandlerRewritesItsText() {
    // A numeric field writes its normalised text back from its change
    // handler: one more change event, then the text is stable.
    Window w;
    QVERIFY(w.showActive());
    // Typing the comma logs "1,", then SetText("1.") enters this handler again from within itself
    // and logs "1.". That inner call sets the text it already finds, which raises nothing, so the
    // recursion ends there.
    w.edit->OnChange = [&](TObject*) {
      // Logged before the rewrite, because SetText below runs the handler again at once; logging
      // afterwards would put "1." ahead of "1,".
      w.events << "edit change " + w.edit->Text();
      QString text = w.edit->Text();
      w.edit->SetText(text.replace(QLatin1Char(','), QLatin1Char('.')));
    };
    w.edit->SetFocus();
    w.events.clear();
    QTest::keyClicks(w.edit, QStringLiteral("1,5"));
    QCOMPARE(w.edit->Text(), QStringLiteral("1.5"));
    QCOMPARE(w.events, QStringList({"edit change 1", "edit change 1,", "edit change 1.", "edit change 1.5"}));
  }

  // The operation number picks a case of the switch in the test. The other two columns give the
  // text and item index expected once that case has run.
  void comboSilentForCode_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("itemIndex");
    QTest::newRow("SetText to an item") << 0 << "proud" << 1;
    QTest::newRow("SetText to another text") << 1 << "xyz" << -1;
    QTest::newRow("SetItemIndex") << 2 << "odpor" << 2;
    QTest::newRow("SetItemIndex -1 empties") << 3 << "" << -1;
    QTest::newRow("ClearItems empties") << 4 << "" << -1;
    QTest::newRow("SetItems keeps the text") << 5 << "proud" << 0;
    QTest::newRow("AddItem keeps the text") << 6 << "proud" << 1;
  }
  void comboSilentForCode() {
    QFETCH(int, operation);
    QFETCH(QString, text);
    QFETCH(int, itemIndex);
    Window w;
    QVERIFY(w.showActive());
    switch (operation) {
      case 0: w.combo->SetText(QStringLiteral("proud")); break;
      case 1: w.combo->SetText(QStringLiteral("xyz")); break;
      case 2: w.combo->SetItemIndex(2); break;
      // Item 1 is chosen first so that there is a text to empty; going straight to -1 on a fresh
      // combo would prove nothing.
      case 3: w.combo->SetItemIndex(1); w.combo->SetItemIndex(-1); break;
      case 4: w.combo->SetText(QStringLiteral("proud")); w.combo->ClearItems(); break;
      // The text "proud" moves from index 1 to index 0 in the new list. The expected index 0 shows
      // that the index follows the text and not the old position.
      case 5:
        w.combo->SetText(QStringLiteral("proud"));
        w.combo->SetItems({QStringLiteral("proud"), QStringLiteral("napětí")});
        break;
      // With the list cleared, "proud" is a text without an item. Adding "x" takes index 0, and
      // adding "proud" at index 1 makes the text match an item again, hence the expected index 1.
      case 6:
        w.combo->ClearItems();
        w.combo->SetText(QStringLiteral("proud"));
        w.combo->AddItem(QStringLiteral("x"));
        w.combo->AddItem(QStringLiteral("proud"));
        break;
    }
    QCOMPARE(w.combo->Text(), text);
    QCOMPARE(w.combo->ItemIndex(), itemIndex);
    QVERIFY(w.events.isEmpty());
  }

  void comboChangeOnListChoice() {
    Window w;
    QVERIFY(w.showActive());
    // Starts on an item other than the one chosen later, so that choosing "odpor" is a real
    // change.
    w.combo->SetText(QStringLiteral("napětí"));
    w.combo->SetFocus();
    w.events.clear();
    w.combo->showPopup();
    QAbstractItemView* view = w.combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // This moves the highlight in the open list to row 2; the Return key below is what makes it
    // the choice.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // The list may close only after further events are handled, so the check is retried instead of
    // made once.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(w.combo->Text(), QStringLiteral("odpor"));
    QCOMPARE(w.events.join("|"), QString("combo change odpor"));  // opening the list is no exit
  }

  void comboChangeOnArrowKey() {
    Window w;
    QVERIFY(w.showActive());
    w.combo->SetItemIndex(0);
    w.combo->SetFocus();
    w.events.clear();
    QTest::keyClick(w.combo, Qt::Key_Down);
    QCOMPARE(w.combo->Text(), QStringLiteral("proud"));
    QCOMPARE(w.events, QStringList({"combo change proud"}));
  }

  // The five typed letters log five changes, which are cleared before the focus moves. What
  // remains must be the exit alone, although the typed text matches item 2.
  void comboTypedItemThenLeftIsOneChangePerKey() {
    Window w;
    QVERIFY(w.showActive());
    w.combo->SetFocus();
    QTest::keyClicks(w.combo, QStringLiteral("odpor"));
    w.events.clear();
    w.other->SetFocus();  // leaving turns the typed item into no extra choice
    QCOMPARE(w.events, QStringList({"combo exit"}));
  }

  // The focus moves when the mouse button goes down and the click is raised when it comes up, so a
  // field's exit handler has finished before the button's handler uses its value.
  void exitRunsBeforeClick() {
    Window w;
    QVERIFY(w.showActive());
    w.edit->SetFocus();
    QVERIFY(w.edit->Focused());
    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(w.events, QStringList({"edit exit", "button click"}));
  }

  // An empty text has no item, so Down goes to index 0. Code then sets "proud", index 1, and the
  // next Down gives index 2; continuing from the last arrow choice, index 0, would have given
  // "proud" instead.
  void arrowKeyStartsFromTheTextsItem() {
    Window w;
    QVERIFY(w.showActive());
    w.combo->SetText(QString());  // no item: the first one comes next
    w.combo->SetFocus();
    w.events.clear();
    QTest::keyClick(w.combo, Qt::Key_Down);
    QCOMPARE(w.combo->Text(), QStringLiteral("napětí"));
    w.combo->SetText(QStringLiteral("proud"));
    QTest::keyClick(w.combo, Qt::Key_Down);
    QCOMPARE(w.events, QStringList({"combo change napětí", "combo change odpor"}));
  }

  void exitWhenTabOfFieldIsLeft_data() {
    QTest::addColumn<bool>("byClick");
    QTest::newRow("program changes the tab") << false;
    QTest::newRow("user clicks the tab") << true;
  }
  void exitWhenTabOfFieldIsLeft() {
    QFETCH(bool, byClick);
    Window w;
    QVERIFY(w.showActive());
    // The page has to be shown before its field can take the focus.
    w.pages->SetActivePageIndex(1);
    w.onSecondPage->OnExit = [&](TObject*) { w.events << "page field exit"; };
    w.onSecondPage->SetFocus();
    QVERIFY(w.onSecondPage->Focused());
    w.events.clear();
    if (byClick)
      QTest::mouseClick(w.pages->tabBar(), Qt::LeftButton, {}, w.pages->tabBar()->tabRect(0).center());
    else
      w.pages->SetActivePageIndex(0);
    QCOMPARE(w.pages->ActivePageIndex(), 0);
    QCOMPARE(w.events, QStringList({"page field exit"}));  // no other field visited on the way
    // Whichever way the page is changed, the focus ends on the tab bar. The edits and the combo
    // log their exits, so a stop at one of them on the way would have added an entry above.
    QVERIFY(w.pages->tabBar()->hasFocus());
  }

  void noExitWhenProgramDisablesOrHidesTheField_data() {
    QTest::addColumn<bool>("hide");
    QTest::newRow("disabled") << false;
    QTest::newRow("hidden") << true;
  }
  // Qt takes the focus from a widget that is hidden or disabled, so the field does lose it here.
  // The empty list shows that this loss is not reported as an exit.
  void noExitWhenProgramDisablesOrHidesTheField() {
    QFETCH(bool, hide);
    Window w;
    QVERIFY(w.showActive());
    w.edit->SetFocus();
    w.events.clear();
    if (hide)
      w.edit->SetVisible(false);
    else
      w.edit->SetEnabled(false);
    QVERIFY(!w.edit->Focused());
    QCOMPARE(w.events, QStringList());
  }

  void exitHandlerTakesTheFocusBack() {
    // A field whose value is out of limits shows its message and takes the
    // focus back; the click still follows, and the field keeps the focus.
    DialogRecorder recorder;
    Window w;
    QVERIFY(w.showActive());
    // Taking the focus back inside the handler must neither run the handler again nor swallow the
    // click: one mouse click gives exactly one exit, one message and one button event.
    w.edit->OnExit = [&](TObject*) {
      w.events << "edit exit";
      ShowInfo(QStringLiteral("Hodnota mimo rozsah"));
      w.edit->SetFocus();
    };
    w.edit->SetFocus();
    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(w.events, QStringList({"edit exit", "button click"}));
    QVERIFY(w.edit->Focused());
    QCOMPARE(recorder.Texts(), QStringList({"Hodnota mimo rozsah"}));
    // The second exit shows that a handler which has taken the focus back still runs the next time
    // the field is left.
    QTest::keyClick(w.edit, Qt::Key_Tab);  // leaving again runs the handler again
    QCOMPARE(w.events.count(QStringLiteral("edit exit")), 2);
  }

  void exitOnTab() {
    Window w;
    QVERIFY(w.showActive());
    w.edit->SetFocus();
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QCOMPARE(w.events, QStringList({"edit exit"}));
  }

  void noExitWhenWindowLosesActivation_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("exit");
    QTest::newRow("message box opens") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup opens") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << false;
    QTest::newRow("mouse on another field") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("tab key") << int(Qt::TabFocusReason) << true;
    QTest::newRow("program moves focus") << int(Qt::OtherFocusReason) << true;
  }
  // Focus-out events are sent straight to the controls of a window that is not shown, so the
  // reason is the only thing that varies. The check box has no exit handler in Window, so an exit
  // reason gives two entries, not three.
  void noExitWhenWindowLosesActivation() {
    QFETCH(int, reason);
    QFETCH(bool, exit);
    Window w;
    QFocusEvent out(QEvent::FocusOut, static_cast<Qt::FocusReason>(reason));
    QApplication::sendEvent(w.edit, &out);
    QApplication::sendEvent(w.combo, &out);
    QApplication::sendEvent(w.check, &out);
    QCOMPARE(w.events.size(), exit ? 2 : 0);
    // The predicate has to agree with what the controls did for the same reason.
    QCOMPARE(IsExitReason(static_cast<Qt::FocusReason>(reason)), exit);
  }

  // Each list is applied to a group of three items with nothing chosen. With {7} the index is
  // limited to the last one, 2; with {2, 2} the second call changes nothing and logs nothing; -1
  // clears the choice and counts as a change.
  void radioGroupClick_data() {
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("code change to another item") << QList<int>{1} << QStringList{"radio 1"};
    QTest::newRow("same item again") << QList<int>{2, 2} << QStringList{"radio 2"};
    QTest::newRow("two changes") << QList<int>{0, 2} << QStringList{"radio 0", "radio 2"};
    QTest::newRow("out of range is clamped") << QList<int>{7} << QStringList{"radio 2"};
    QTest::newRow("back to none") << QList<int>{1, -1} << QStringList{"radio 1", "radio -1"};
  }
  void radioGroupClick() {
    QFETCH(QList<int>, indices);
    QFETCH(QStringList, events);
    Window w;
    for (const int index : indices) w.radio->SetItemIndex(index);
    QCOMPARE(w.events, events);
    // Button states have to match the index: one button is checked, or none when the index is -1.
    for (int i = 0; i < w.radio->Count(); ++i) QCOMPARE(w.radio->Button(i)->isChecked(), i == w.radio->ItemIndex());
  }

  // The second click on the chosen button logs nothing, so a user's click follows the same rule as
  // setting the index from code: an event needs a change.
  void radioGroupUserClick() {
    Window w;
    QVERIFY(w.showActive());
    w.radio->SetItemIndex(0);
    w.radio->Button(0)->setFocus();
    w.events.clear();
    QTest::mouseClick(w.radio->Button(2), Qt::LeftButton);
    QCOMPARE(w.radio->ItemIndex(), 2);
    QTest::mouseClick(w.radio->Button(2), Qt::LeftButton);  // already chosen
    QCOMPARE(w.events, QStringList({"radio 2"}));
  }

  // Setting the state from code runs OnClick, but only when it differs: true, true, false gives
  // two events. The flag is logged as 1 or 0.
  void checkBoxClickOnEveryChange() {
    Window w;
    w.check->SetChecked(true);
    w.check->SetChecked(true);
    w.check->SetChecked(false);
    QCOMPARE(w.events, QStringList({"check 1", "check 0"}));
  }

  void labelClick() {
    Window w;
    QVERIFY(w.showActive());
    QTest::mouseClick(w.label, Qt::LeftButton);
    QTest::mouseClick(w.label, Qt::RightButton);
    QCOMPARE(w.events, QStringList({"label click"}));
  }

  void ownFlagsIndependentOfParents() {
    TForm form;
    // The panel and the edit are locals declared after their parents, so they are destroyed first.
    // In the reverse order the parent's destructor would delete objects living on the stack.
    TControlOf<QFrame> panel(&form);
    TEdit edit(&panel);
    panel.SetEnabled(false);
    panel.SetVisible(false);
    // Enabled and Visible report the control's own flag, while CanFocus also takes the parents
    // into account. Qt's isEnabled would already answer false here because of the disabled panel.
    QVERIFY(edit.Enabled());
    QVERIFY(edit.Visible());
    QVERIFY(!edit.CanFocus());
    // Switched off while the panel is off too, so that enabling the panel again shows whether the
    // edit's own setting survives.
    edit.SetEnabled(false);
    panel.SetEnabled(true);
    panel.SetVisible(true);
    QVERIFY(!edit.Enabled());
    QVERIFY(!edit.isEnabled());
    edit.SetEnabled(true);
    QVERIFY(edit.Enabled());
    // The form has not been shown at this point, so CanFocus does not depend on the window being
    // on screen.
    QVERIFY(edit.CanFocus());
  }

  void focusRequestIgnored_data() {
    QTest::addColumn<int>("situation");
    QTest::addColumn<bool>("honoured");
    QTest::newRow("visible and enabled") << 0 << true;
    QTest::newRow("hidden") << 1 << false;
    QTest::newRow("disabled") << 2 << false;
    QTest::newRow("on a tab not shown") << 3 << false;
    QTest::newRow("on the tab shown") << 4 << true;
  }
  void focusRequestIgnored() {
    QFETCH(int, situation);
    QFETCH(bool, honoured);
    Window w;
    QVERIFY(w.showActive());
    // Gives the focus a known holder: a refused request must leave it there without an exit, and a
    // granted one must log exactly one "other exit".
    w.other->SetFocus();
    w.events.clear();
    TEdit* target = w.edit;
    if (situation == 1) w.edit->SetVisible(false);
    if (situation == 2) w.edit->SetEnabled(false);
    // Situations 3 and 4 use the same field on the second page; only 4 goes on to show that page,
    // which makes the difference between refused and granted.
    if (situation >= 3) target = w.onSecondPage;
    if (situation == 4) w.pages->SetActivePageIndex(1);
    QCOMPARE(target->CanFocus(), honoured);
    target->SetFocus();
    QCOMPARE(target->Focused(), honoured);
    QCOMPARE(w.other->Focused(), !honoured);
    QCOMPARE(w.events, honoured ? QStringList{"other exit"} : QStringList{});
  }

  void handlerErrorReachesErrorBox() {
    DialogRecorder recorder;
    Window w;
    // The exception must not come out of SetText. It ends up as a message in the recorder, and the
    // second SetText runs the handler again, so its text is expected twice.
    w.edit->OnChange = [](TObject*) { throw EConvertError(QStringLiteral("'x' is not a valid floating point value")); };
    w.edit->SetText(QStringLiteral("x"));
    w.edit->SetText(QStringLiteral("y"));  // the next event still runs
    QCOMPARE(recorder.Texts(), QStringList({"'x' is not a valid floating point value",
                                            "'x' is not a valid floating point value"}));
  }

  void closeQueryDecidesWhetherTheWindowCloses_data() {
    QTest::addColumn<bool>("canClose");
    QTest::addColumn<bool>("closed");
    QTest::newRow("handler lets it close") << true << true;
    QTest::newRow("handler keeps it open") << false << false;
  }

  void closeQueryDecidesWhetherTheWindowCloses() {
    QFETCH(bool, canClose);
    QFETCH(bool, closed);
    Window w;
    QVERIFY(w.showActive());
    int asked = 0;
    // The answer is returned through the reference. It has to decide the result of close() and the
    // window's visibility alike, and the handler is to be asked once per attempt.
    w.form.OnCloseQuery = [&](TObject* sender, bool& CanClose) {
      QCOMPARE(sender, static_cast<TObject*>(&w.form));
      ++asked;
      CanClose = canClose;
    };
    QCOMPARE(w.form.close(), closed);
    QCOMPARE(asked, 1);
    QCOMPARE(w.form.isVisible(), !closed);
  }

  void closeQueryErrorKeepsTheWindowOpenWhenItSaidSo() {
    DialogRecorder recorder;
    Window w;
    QVERIFY(w.showActive());
    w.form.OnCloseQuery = [](TObject*, bool& CanClose) {
      // Set before the throw, so the refusal is already in place when the handler fails. The
      // window has to honour it and also report the error text.
      CanClose = false;
      throw Exception(QStringLiteral("broken"));
    };
    QVERIFY(!w.form.close());
    QVERIFY(w.form.isVisible());
    QCOMPARE(recorder.Texts(), QStringList{"broken"});
  }

  void stringGrid() {
    // Two columns and four rows; cells are addressed column first, then row. Writing to column 5,
    // row 9 is dropped, and reading it gives an empty string.
    TStringGrid grid(nullptr, 2, 4);
    grid.SetCell(0, 0, QStringLiteral("Vstup"));
    grid.SetCell(1, 2, QStringLiteral("12.5"));
    grid.SetCell(5, 9, QStringLiteral("outside"));  // ignored
    QCOMPARE(grid.Cell(0, 0), QStringLiteral("Vstup"));
    QCOMPARE(grid.Cell(1, 2), QStringLiteral("12.5"));
    QCOMPARE(grid.Cell(1, 1), QString());
    QCOMPARE(grid.Cell(5, 9), QString());
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.focusPolicy(), Qt::NoFocus);
  }

  // Row 0 is the fixed header: it is not scrolled away and never selected;
  // the other rows keep their numbers.
  void stringGridFixedRowIsTheHeader() {
    // One header row and data rows 1 to 50. Row numbers count the header, so the last row is 50
    // although 50 rows scroll.
    TStringGrid grid(nullptr, 2, 51);
    grid.resize(200, 150);
    grid.SetCell(1, 0, QStringLiteral("Konec"));
    for (int row = 1; row <= 50; ++row) grid.SetCell(0, row, QString::number(row));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Konec"));

    // Selecting in the header is refused, which leaves Row() at -1, meaning no row.
    grid.SelectCell(1, 0);
    QCOMPARE(grid.Row(), -1);
    grid.SelectCell(1, 40);
    QCOMPARE(grid.Row(), 40);
    QCOMPARE(grid.Col(), 1);

    // At a height of 150 the grid cannot show all rows, so scrolling to the last one pushes row 1
    // out of view and its rectangle becomes empty. The header's rectangle must remain.
    grid.SetTopRow(50);
    QVERIFY(!grid.CellRect(0, 50).isEmpty());
    QVERIFY(grid.CellRect(0, 1).isEmpty());
    QVERIFY(!grid.CellRect(1, 0).isEmpty());
    grid.SetTopRow(1);
    QCOMPARE(grid.TopRow(), 1);
    QVERIFY(!grid.CellRect(0, 1).isEmpty());

    grid.SetRowHeight(0, 30);
    QCOMPARE(grid.RowHeight(0), 30);
    QCOMPARE(grid.CellRect(0, 0).height(), 30);
  }

  void stringGridWithoutFixedRow() {
    // The last argument is the number of fixed rows. With 0 the header is hidden, and row 0
    // becomes an ordinary table row that holds items and can be selected.
    TStringGrid grid(nullptr, 2, 3, 0);
    grid.SetCell(0, 0, QStringLiteral("první"));
    QCOMPARE(grid.RowCount(), 3);
    QVERIFY(grid.horizontalHeader()->isHidden());
    QCOMPARE(grid.item(0, 0)->text(), QStringLiteral("první"));
    grid.SelectCell(0, 0);
    QCOMPARE(grid.Row(), 0);
  }

  // With the columns sharing the grid's width there is never a sideways
  // scroll bar, whether or not the vertical one shows.
  void stringGridColumnsShareTheViewport_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("few rows, no vertical scroll bar") << 3;
    QTest::newRow("many rows, vertical scroll bar") << 80;
  }
  void stringGridColumnsShareTheViewport() {
    QFETCH(int, rows);
    TStringGrid grid(nullptr, 2, rows);
    grid.resize(300, 200);
    grid.ShareWidthAmongColumns();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The viewport gets narrower when the vertical scroll bar appears, so with 80 rows the two
    // widths must add up to less than with 3. The check is retried because the layout may settle
    // after the window is shown.
    QTRY_COMPARE(grid.ColWidth(0) + grid.ColWidth(1), grid.viewport()->width());
    QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);
  }

  // A wrapping caption is broken into lines when one line does not fit, and
  // the item or button keeps its text as it was given.
  void wrappedTextsKeepTheirText() {
    TForm form;
    TRadioGroup group(&form, QStringLiteral("Způsob"), {QStringLiteral("krátký"),
                                                       QStringLiteral("dlouhý text položky, který se na jeden řádek nevejde")});
    group.SetWordWrap(true);
    // Lowers the group's minimum size so that the width of 160 below takes effect; a wider minimum
    // could leave the long text enough room for one line.
    group.setMinimumSize(1, 1);
    group.setGeometry(0, 0, 160, 120);
    TButton button(&form, QStringLiteral("Jiný linearizační soubor"));
    button.SetWordWrap(true);
    button.setGeometry(0, 130, 80, 46);
    form.resize(200, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    TRadioItem* longItem = group.Button(1);
    QCOMPARE(longItem->text(), QStringLiteral("dlouhý text položky, který se na jeden řádek nevejde"));
    // With practically unlimited width the text needs no wrapping, so this is the height of a
    // single line to compare the wrapped height against.
    const int oneLine = longItem->TextHeight(QWIDGETSIZE_MAX);
    QVERIFY(longItem->TextHeight(longItem->TextSpace().width()) > oneLine);
    QVERIFY(longItem->height() >= longItem->TextHeight(longItem->TextSpace().width()));
    for (int i = 0; i < group.Count(); ++i) QVERIFY(group.contentsRect().contains(group.Button(i)->geometry()));
    QCOMPARE(button.Caption(), QStringLiteral("Jiný linearizační soubor"));
    QVERIFY(button.CaptionSpace().width() < button.width());
  }

  void pagesInOrder() {
    TPageControl pages(nullptr);
    TTabSheet* a = pages.AddPage(QStringLiteral("Vstup"));
    TTabSheet* b = pages.AddPage(QStringLiteral("Relé"));
    QCOMPARE(pages.PageCount(), 2);
    QCOMPARE(pages.Page(0), a);
    QCOMPARE(pages.Page(1), b);
    QCOMPARE(pages.PageCaption(1), QStringLiteral("Relé"));
  }

  // A reply time-out that fired early would cut a late reply short.
  void timerNeverFiresBeforeItsInterval() {
    TTimer timer(nullptr, 200);
    QElapsedTimer clock;
    std::vector<qint64> intervals;
    // Each tick starts the interval afresh, as the reply timer is started
    // once per attempt.
    timer.OnTimer = [&](TObject*) {
      // restart() returns the milliseconds since the previous tick and begins the next measurement
      // in the same call.
      intervals.push_back(clock.restart());
      // Enables the timer again after each of the first nine ticks and stops it at the tenth,
      // which is the count awaited below.
      timer.SetEnabled(intervals.size() < 10);
    };
    clock.start();
    timer.SetEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(intervals.size(), std::size_t{10}, 10000);
    // Only the lower bound is checked: a tick may come late on a busy machine, but none may come
    // before 200 ms.
    for (qint64 interval : intervals) QVERIFY2(interval >= 200, qPrintable(QString::number(interval)));
  }

  void timerFiresThroughFire() {
    DialogRecorder recorder;
    TTimer timer(nullptr, 5);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
      // The timer is stopped before the throw, so the second tick is the last. The first tick
      // throws as well, and the timer has to keep running after it.
      if (++ticks == 2) timer.SetEnabled(false);
      throw std::runtime_error("tick");
    };
    QVERIFY(!timer.Enabled());
    timer.SetEnabled(true);
    QTRY_COMPARE(ticks, 2);
    // Several 5 ms intervals pass here, so a timer that was still running would raise the count
    // above 2.
    QTest::qWait(30);
    QCOMPARE(ticks, 2);  // stopped
    QCOMPARE(recorder.Texts(), QStringList({"tick", "tick"}));
  }

  void waitForMessagesHandlesPostedEvents() {
    bool called = false;
    QTimer::singleShot(0, [&] { called = true; });
    // The zero timer can fire only while events are being handled. The loop ends once it has, and
    // the limit of 100 rounds turns a failure into a failed check instead of a hang.
    for (int i = 0; i < 100 && !called; ++i) Application::WaitForMessages(10);
    QVERIFY(called);
  }
};

QTEST_MAIN(ControlsTest)
#include "test_controls.moc"
