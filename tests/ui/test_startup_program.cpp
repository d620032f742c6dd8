// The program as a whole: it runs until the main window is closed.

#include <QAccessible>
#include <QtTest>

#include <initializer_list>
#include <new>
#include <stdexcept>

#include "lin/methoddialog.h"
#include "platform/indexed_array.h"
#include "platform/numtext.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/form3.h"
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

  // A screen reader announces each of the program's windows as a window,
  // by its caption.
  void every_window_reaches_assistive_technology_as_a_window() {
    CreateWindows();
    for (TForm* window : std::initializer_list<TForm*>{Form1, Form3, Form4}) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->role(), QAccessible::Window);
      QCOMPARE(accessible->text(QAccessible::Name), window->Caption());
    }
  }

  // An error that escapes a handler is none the user can act on; it is
  // reported in the program's words, and the program carries on.
  void error_escaping_a_handler_is_shown_in_the_programs_words_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("index out of range") << 0 << QStringLiteral("Chyba programu: index mimo rozsah pole.");
    QTest::newRow("out of memory") << 1 << QStringLiteral("Nedostatek paměti.");
    QTest::newRow("other library error") << 2 << QStringLiteral("Neočekávaná chyba programu.");
    QTest::newRow("error of no known type") << 3 << QStringLiteral("Neočekávaná chyba programu.");
    // The program's own failures keep their texts.
    QTest::newRow("conversion error") << 4 << QStringLiteral("'x' is not a valid integer value");
  }
  void error_escaping_a_handler_is_shown_in_the_programs_words() {
    QFETCH(int, error);
    QFETCH(QString, text);
    DialogRecorder boxes;
    CreateWindows();
    Form1->Poslat->OnClick = [error](TObject*) {
      switch (error) {
        case 0: {
          Array1<int, 3> table;
          table[4] = 1;
          break;
        }
        case 1:
          throw std::bad_alloc();
        case 2:
          throw std::runtime_error("something failed");
        case 3:
          throw 42;
        default:
          StrToInt(QStringLiteral("x"));
      }
    };
    Form1->Poslat->click();
    QCOMPARE(boxes.Texts(), QStringList{text});
    QCOMPARE(boxes.Entries.front().kind, DialogRecorder::Kind::Error);
  }
};

QTEST_MAIN(StartupProgramTest)
#include "test_startup_program.moc"
