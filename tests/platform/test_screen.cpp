// The on-screen boxes (run offscreen and answered by a timer) and the
// window's own geometry.
#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <functional>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

// Once the modal box is up, looks at it and answers it.
void WhenBoxOpens(const std::function<void(QMessageBox*)>& answer) {
  // An open box holds up the test that opened it, so the answer has to come from a timer running
  // in the box's own event loop. Call this before the call that opens the box. The lambda keeps a
  // copy of answer because it runs after this function has returned.
  QTimer::singleShot(10, qApp, [answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      // No box yet, or the active modal widget is no QMessageBox: try again in another 10 ms.
      WhenBoxOpens(answer);
      return;
    }
    answer(box);
  });
}

// What a box showed, copied while it was open, so that a test can compare it after the call that
// opened the box has returned.
struct BoxSeen {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

BoxSeen Look(QMessageBox* box) {
  BoxSeen seen{box->windowTitle(), box->text(), box->icon(), {}, {}};
  for (QAbstractButton* button : box->buttons()) seen.buttons.append(box->standardButton(button));
  // A box without a default button leaves the field at the zero set above, which is NoButton.
  if (box->defaultButton() != nullptr) seen.defaultButton = box->standardButton(box->defaultButton());
  return seen;
}

}  // namespace

// The box tests share one order: arm WhenBoxOpens, make the call that opens the box, then check
// what was recorded. Captured locals stay valid because the call returns only after the box has
// been answered.
class ScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void informationBox() {
    BoxSeen seen;
    WhenBoxOpens([&](QMessageBox* box) {
      seen = Look(box);
      box->button(QMessageBox::Ok)->click();
    });
    ShowInfo(QStringLiteral("Zápis proběhl"));
    // With no title set, the box shows the program's file name, so this holds only while the
    // executable is called platform_screen.
    QCOMPARE(seen.title, QStringLiteral("platform_screen"));
    QCOMPARE(seen.text, QStringLiteral("Zápis proběhl"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
  }

  // Once the program has a title, every box carries it instead of the file's name.
  void boxTitleIsTheProgramsTitle() {
    BoxSeen seen;
    WhenBoxOpens([&](QMessageBox* box) {
      seen = Look(box);
      box->button(QMessageBox::Ok)->click();
    });
    Application::SetTitle(QStringLiteral("Ovládací program"));
    ShowInfo(QStringLiteral("Zápis proběhl"));
    // The title belongs to the whole process. It is cleared before the comparisons, as a failing
    // one would return and leave it to later tests; the last comparison then shows that an empty
    // title brings the file name back.
    Application::SetTitle(QString());
    QCOMPARE(seen.title, QStringLiteral("Ovládací program"));
    QCOMPARE(BoxCaption(), QStringLiteral("platform_screen"));
  }

  void confirmationEnterMeansNo() {
    BoxSeen seen;
    WhenBoxOpens([&](QMessageBox* box) {
      seen = Look(box);
      // Return presses the default button, so the answer depends on No being the default and not
      // on the order of the buttons.
      QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!Confirm(QStringLiteral("Opravdu?")));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains(QMessageBox::Yes));
    QVERIFY(seen.buttons.contains(QMessageBox::No));
    QCOMPARE(seen.defaultButton, QMessageBox::No);
  }

  void confirmationYes() {
    WhenBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    QVERIFY(Confirm(QStringLiteral("Opravdu?")));
  }

  // Leaving the box without choosing must count as a refusal.
  void confirmationEscapeMeansNo() {
    WhenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QVERIFY(!Confirm(QStringLiteral("Opravdu?")));
  }

  void errorBox() {
    BoxSeen seen;
    WhenBoxOpens([&](QMessageBox* box) {
      seen = Look(box);
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(QStringLiteral("I/O error 2"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
  }

  void buttonHeldWhenBoxOpenedIsLetGo() {
    // The box took the mouse release: the button that was pressed must not
    // stay drawn down, and it is no click.
    TForm form;
    TButton button(&form, QStringLiteral("&Uložit"));
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Puts the button into the pressed state without a mouse event, like a press whose release
    // never reaches it.
    button.setDown(true);
    WhenBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    ShowInfo(QStringLiteral("Hodnota mimo rozsah"));
    // Polls with the event loop running, so the button may be let go a little after the box has
    // closed.
    QTRY_VERIFY(!button.isDown());
    QCOMPARE(clicks, 0);
  }

  void formCentredOnScreen() {
    TForm form;
    form.SetCaption(QStringLiteral("Konfigurace"));
    form.SetClientSize(734, 561);
    form.CenterOnScreen();
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Caption(), QStringLiteral("Konfigurace"));
    // Width and height of a widget leave out the window frame, so they must equal the client size
    // exactly.
    QCOMPARE(form.width(), 734);
    QCOMPARE(form.height(), 561);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred before it was shown, when the frame's width is not known yet.
    QVERIFY(qAbs(form.frameGeometry().center().x() - available.center().x()) <= 3);
    QVERIFY(qAbs(form.frameGeometry().center().y() - available.center().y()) <= 3);
    form.Hide();
    QVERIFY(!form.Visible());
  }

  void radioGroupFocusGoesToChosenItem() {
    TForm form;
    TRadioGroup group(&form, QStringLiteral("Port"), {"COM1", "COM2", "COM3"});
    TEdit edit(&form);
    edit.SetTop(150);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    group.SetItemIndex(2);
    // Takes the focus away from the group first, so that the next call really has to bring it
    // back, and to the third button, not the first.
    edit.SetFocus();
    group.SetFocus();
    QVERIFY(group.Focused());
    QVERIFY(group.Button(2)->hasFocus());
  }

  void progressBarClampsPosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside") << 40 << 40;
    QTest::newRow("above") << 130 << 100;
    QTest::newRow("below") << -5 << 0;
  }
  void progressBarClampsPosition() {
    QFETCH(int, position);
    QFETCH(int, shown);
    TProgressBar bar(nullptr);
    // Starting from 50 tells clamping from ignoring: QProgressBar's own setValue ignores a value
    // out of range, which would leave 50 where 130 must show 100 and -5 must show 0.
    bar.SetPosition(50);
    bar.SetPosition(position);
    QCOMPARE(bar.Position(), shown);
  }
};

QTEST_MAIN(ScreenTest)
#include "test_screen.moc"
