// The program as a whole: it runs until the main window is closed.

#include <QtTest>

#include "lin/methoddialog.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/program.h"

class StartupProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { DestroyWindows(); }

  // The linearisation-method window may still be open when the user closes
  // the main window; the program ends all the same.
  void closing_the_main_window_ends_the_program_while_another_window_is_open() {
    DialogRecorder boxes;
    bool ended = true;
    QTimer::singleShot(0, [] {
      Form4->Show();
      QVERIFY(Form1->isVisible() && Form4->isVisible());
      Form1->Close();
    });
    // Only a program that keeps running gets this far; it is ended here so
    // that the test can report it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&ended] {
      ended = false;
      QCoreApplication::quit();
    });
    guard.start(10000);
    ProgramBlock();
    QVERIFY2(ended, "the program went on after its main window was closed");
    QCOMPARE(boxes.Texts(), QStringList());
  }
};

QTEST_MAIN(StartupProgramTest)
#include "test_startup_program.moc"
