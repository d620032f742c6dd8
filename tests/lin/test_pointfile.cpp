// The point-file chooser and the method dialog: files written to a temporary
// folder, chosen through the recorded file dialog.

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

#include "lin/methoddialog.h"
#include "lin/pointfile.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

namespace {
// Long double rather than double because one test file holds 1E4930, far above the largest double
// of about 1.8E308. The comparisons below convert to double, which is enough for the small values
// expected there.
struct Point {
  long double x;
  long double y;
};
using Points = std::vector<Point>;

// Lines "x y" for the points i = 1..count: x = i, y = 10 i.
QByteArray numberedPoints(int count) {
  // Lines end in CR LF here, while severalDigitPoints ends them in LF alone, so the reader meets
  // both kinds. Three points give "1 10", "2 20", "3 30"; the inverse line through such a file has
  // slope 0.1 and intercept 0.
  QByteArray text;
  for (int i = 1; i <= count; ++i) text += QByteArray::number(i) + ' ' + QByteArray::number(10 * i) + "\r\n";
  return text;
}

// Points with measured values of several digits, so that a cut first digit
// would show: x = 80 + 1.25 i, y = 10 i.
QByteArray severalDigitPoints(int count) {
  // For i = 1 the line is "81.25 10", for i = 100 it is "205 1000". QByteArray::number writes up
  // to six significant digits, so no value of these files is rounded.
  QByteArray text;
  for (int i = 1; i <= count; ++i)
    text += QByteArray::number(80 + 1.25 * i) + ' ' + QByteArray::number(10 * i) + '\n';
  return text;
}

// Whether `text` fits into `space`, broken into lines at word boundaries
// where `wrap` allows, else on one line.
bool Fits(const QFontMetrics& metrics, const QString& text, const QRect& space, bool wrap) {
  // TextShowMnemonic keeps a mnemonic "&" out of the measured width, because it is drawn as an
  // underline and not as a character.
  const int flags = Qt::TextShowMnemonic | (wrap ? Qt::TextWordWrap : 0);
  // The height offered is practically unlimited, so wrapped text can grow downwards and its real
  // height is compared below. A single word wider than the space still makes the result too wide,
  // as wrapping breaks at word boundaries only.
  const QRect needed = metrics.boundingRect(QRect(0, 0, space.width(), QWIDGETSIZE_MAX), flags, text);
  return needed.width() <= space.width() && needed.height() <= space.height();
}

// Builds one entry of the list of misfits in textsFitAtTheCreationSize: the text and the room it
// had, in pixels.
QString Describe(const QString& text, const QRect& space) {
  return QStringLiteral("'%1' in %2 x %3").arg(text).arg(space.width()).arg(space.height());
}

// The tests compare whole message texts, so a changed word or full stop in the program makes them
// fail. For a file with a bad value this is the first line of the box; a second line naming the
// place follows it.
const QString kUnreadable = QStringLiteral("Špatně zadaná hodnota k linearizaci.");
const QString kTooMany = QStringLiteral("Maximální počet bodů pro linearizaci je 100.");
const QString kTooFewPoints = QStringLiteral("Linearizační soubor musí obsahovat alespoň 2 body.");
const QString kEqualEnds = QStringLiteral(
    "První a poslední požadovaná hodnota linearizačního souboru se nesmějí rovnat.");
const QString kOutOfRange = QStringLiteral("Hodnoty linearizačního souboru jsou mimo rozsah.");
const QString kMinThree = QStringLiteral("Minimální počet bodů pro linearizaci je 3.");
const QString kMaxTwentyOne = QStringLiteral(
    "Maximální počet bodů pro linearizaci metodou proložení lineárními přímkami v zadaných bodech je 21.");
const QString kDegreeRange = QStringLiteral("Stupeň polynomu musí být 2 až 8.");
const QString kBadDegree = QStringLiteral("Špatně zadaný stupeň polynomu.");
// The placeholder takes the line number in the file, counted from 1, which can differ from the
// number of the point.
const QString kEmptyLine = QStringLiteral("Řádek %1 je prázdný; prázdné řádky smějí být jen na konci souboru.");
const QString kDegreeTooHigh =
    QStringLiteral("Stupeň linearizačního polynomu nesmí být větší než počet bodů.");
}  // namespace

// Lets a list of points be a column of a test table, as addColumn and QFETCH pass values through
// QVariant. The macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Points)

class PointFileTest : public QObject {
  Q_OBJECT

 private:
  // Removes the folder with all files in it when the test object is destroyed.
  QTemporaryDir dir_;
  TForm* main_ = nullptr;
  // One dialog object serves all cases and outlives every Form4 bound to it.
  TOpenDialog dialog_;
  int fileCounter_ = 0;

  // Each call makes a new name, points1.txt, points2.txt and so on, so a test can load several
  // files without overwriting an earlier one. The QFile closes on return, which flushes the
  // content before the chooser opens the path. Without the file no test makes sense, so a failure
  // to open it ends the whole run.
  QString writeFile(const QByteArray& content) {
    const QString path = dir_.filePath(QStringLiteral("points%1.txt").arg(++fileCounter_));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture file");
    file.write(content);
    return path;
  }

  // Chooses `path` in the file dialog and returns the texts of the boxes shown.
  QStringList choose(DialogRecorder& recorder, const QString& path) {
    // The answer must be queued before the chooser runs, since the recorder gives it in place of
    // the user. Take() also empties the record, so each call sees just the boxes shown since the
    // last one.
    recorder.FileAnswers.push_back(path);
    ChoosePointFile(dialog_, *main_);
    return recorder.Take();
  }

  // A well-formed file of `count` points, read so that the state is known.
  void loadGoodFile(DialogRecorder& recorder, int count) {
    // Calls the chooser and needs it to show no box. The check macros return from this helper and
    // not from the calling test, which then goes on although it is marked as failed.
    const QStringList boxes = choose(recorder, writeFile(numberedPoints(count)));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(" | ")));
    QCOMPARE(FileOperationOk, 1);
    // The point count of the grid is set by a file that was accepted as a whole. Tests of refused
    // files rely on this number staying at that of the file loaded here.
    QCOMPARE(GridPointCount, count);
    QVERIFY(PointFileReady());
  }

  // Reads a file of `count` points with measured values of several digits;
  // the dialog opens on screen.
  void openOnScreen(DialogRecorder& recorder, int count) {
    QCOMPARE(choose(recorder, writeFile(severalDigitPoints(count))), QStringList{});
    QCOMPARE(GridPointCount, count);
    // Column widths, scroll bars and visible rows are settled when the window is really shown, so
    // the geometry checks must wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
  }

  // Checks the common outcome of refused content: one box, status 0, no usable file, the method
  // dialog closed and the main window back. The caller passes the result of choose(), so the
  // chooser has already run when the state is looked at here.
  void expectRefused(const QStringList& boxes, const QString& message) {
    QCOMPARE(boxes, QStringList{message});
    QCOMPARE(FileOperationOk, 0);
    QVERIFY(!PointFileReady());
    QVERIFY(!Form4->isVisible());
    QVERIFY(main_->isVisible());
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The separator is global and affects how numbers are shown in the grid. Setting it here makes
    // the expected cell texts independent of the regional settings of the machine.
    SetDecimalSeparator(QLatin1Char('.'));
    // Created here and kept for all cases. Each Form4 holds on to it through BindMainWindow, so it
    // must live until the last of them is deleted.
    main_ = new TForm();
    main_->SetCaption(QStringLiteral("main"));
  }

  // Runs after the last cleanup(), when no Form4 is left that refers to the main window.
  void cleanupTestCase() { delete main_; }

  // Every case starts as the program does: no file read, the method dialog
  // just created.
  void init() {
    // The results of reading are globals that survive a test, so they are reset before each case
    // and each data row. The order matters in the next lines too: the dialog must exist and be
    // bound to the main window before the chooser is called.
    ResetPointFileState();
    Form4 = new TForm4();
    Form4->BindMainWindow(main_, &dialog_);
    main_->Hide();  // so that a test sees whether the chooser showed it again
  }

  void cleanup() {
    // Runs after a failed case as well, so a dialog left open by it cannot disturb the next one.
    delete Form4;
    Form4 = nullptr;
  }

  void noPointFileBeforeAnyIsRead() {
    QVERIFY(!PointFileReady());
    QCOMPARE(LinPointCount, 0);
  }

  // A screen reader names the table, which has no caption of its own.
  void pointTableHasAnAccessibleName() {
    // Asks for the name the way assistive software does, through the accessibility interface of
    // the widget, and not through a property of the grid.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Form4->StringGrid1);
    QVERIFY(table != nullptr);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Body linearizačního souboru"));
  }

  void createdDialogState() {
    QCOMPARE(Form4->Caption(), QStringLiteral("Hodnoty linearizačního souboru"));
    QCOMPARE(Form4->Width(), 716);
    QCOMPARE(Form4->Height(), 559);
    QCOMPARE(Form4->StringGrid1->ColCount(), 2);
    // One header row and 100 rows for points, the largest number a file may have. Row i therefore
    // shows point i, without an offset.
    QCOMPARE(Form4->StringGrid1->RowCount(), 101);
    QCOMPARE(Form4->StringGrid1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Form4->Zpus_lin->Caption(), QStringLiteral("Způsob linearizace"));
    QCOMPARE(Form4->Zpus_lin->Items(),
             (QStringList{QStringLiteral("Polynom metodou nejmenších čtverců"),
                          QStringLiteral("Proložení lineárními přímkami v zadaných bodech")}));
    QCOMPARE(Form4->Zpus_lin->ItemIndex(), 0);
    QCOMPARE(Form4->pstup->Caption(), QStringLiteral("Stupeň polynomu"));
    // The degree and its label stay hidden until a file is read with the polynomial method
    // selected.
    QVERIFY(!Form4->pstup->Visible());
    QVERIFY(!Form4->pstup->Enabled());
    QCOMPARE(Form4->stup_p->Items(), (QStringList{"2", "3", "4", "5", "6", "7", "8"}));
    QCOMPARE(Form4->stup_p->Text(), QStringLiteral("6"));
    QVERIFY(!Form4->stup_p->Visible());
    QVERIFY(!Form4->stup_p->Enabled());
    QCOMPARE(Form4->OK->Caption(), QStringLiteral("OK"));
    QCOMPARE(Form4->Jiny->Caption(), QStringLiteral("Jiný linearizační soubor"));
  }

  void cancelledDialogChangesNothing_data() {
    QTest::addColumn<bool>("afterGoodFile");
    QTest::newRow("before any file") << false;
    QTest::newRow("after a good file") << true;
  }
  void cancelledDialogChangesNothing() {
    QFETCH(bool, afterGoodFile);
    DialogRecorder recorder;
    if (afterGoodFile) {
      loadGoodFile(recorder, 3);
      // Reading a good file opens the dialog. It is closed here so that the last check can tell
      // whether the cancelled choice opened it again.
      Form4->Close();
    }
    const bool readyBefore = PointFileReady();
    const std::uint8_t countBefore = LinPointCount;
    const std::int32_t gridBefore = GridPointCount;
    const auto measuredBefore = LinPointsMeasured;
    // A status left by another file operation stays, whatever it was.
    for (int status : {0, 1}) {
      // Both values are tried, because a chooser that always wrote 0 or always wrote 1 would pass
      // with one of them.
      FileOperationOk = status;
      // An empty answer stands for the user pressing Cancel.
      recorder.FileAnswers.push_back(std::nullopt);
      ChoosePointFile(dialog_, *main_);
      QCOMPARE(recorder.Take(), QStringList{});
      QCOMPARE(FileOperationOk, status);
    }
    // The loop leaves the status at 1. In the row without any file this also shows that the status
    // alone does not make a point file ready.
    QCOMPARE(PointFileReady(), readyBefore);
    QCOMPARE(LinPointCount, countBefore);
    QCOMPARE(GridPointCount, gridBefore);
    QVERIFY(LinPointsMeasured == measuredBefore);
    QVERIFY(!Form4->isVisible());
  }

  void fileDialogIsSetUpForPointFiles() {
    DialogRecorder recorder;
    // Cancelling is enough here, since the request is recorded before the answer matters, and no
    // file has to be read.
    recorder.FileAnswers.push_back(std::nullopt);
    ChoosePointFile(dialog_, *main_);
    QCOMPARE(recorder.FileRequests.size(), size_t{1});
    const FileDialogRequest& request = recorder.FileRequests.front();
    QCOMPARE(request.Title, QStringLiteral("Linearizační soubor"));
    QCOMPARE(request.Filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
    // The dialog object keeps the folder as the program writes it, while the request carries the
    // path that LocalInitialDir makes of it. The next line checks the first, this one the second.
    QCOMPARE(request.InitialDir, LocalInitialDir(QStringLiteral("\\zorvan_VKT\\linearizace")));
    QCOMPARE(dialog_.InitialDir, QStringLiteral("\\zorvan_VKT\\linearizace"));
  }

  void readsWellFormedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    // The line runs through the first and last point and gives the measured value from the desired
    // one. Slope = (100 - 0) / (200 - 100) = 1, intercept = 0 - 1 * 100 = -100. The middle point
    // has no part in it.
    const Points three{{0, 100}, {50, 150}, {100, 200}};
    QTest::newRow("three pairs") << QByteArray("0 100\n50 150\n100 200") << three << 1.0 << -100.0;
    QTest::newRow("three pairs, last line ended")
        << QByteArray("0 100\r\n50 150\r\n100 200\r\n") << three << 1.0 << -100.0;
    // Text after the second number of a line is skipped, even where it holds something like "1,5",
    // which would be refused in the place of a value. The accented letters are written in code
    // page 1250, so bytes above 127 occur too.
    QTest::newRow("comment behind each pair")
        << ToCp1250(QStringLiteral("0 100 počátek\n50 150 střed, 1,5 mA\n100 200 konec\n"))
        << three << 1.0 << -100.0;
    // A point need not stand on one line: the reader goes on to the next line for a value still
    // missing.
    QTest::newRow("one number per line") << QByteArray("0\n100\n50\n150\n100\n200\n") << three << 1.0
                                         << -100.0;
    // The tokens read as 0 and 100, 50 and 150, 100 and 200, so the result must equal that of the
    // plain file. Blanks before, between and after the numbers do not count.
    QTest::newRow("tabs, signs, exponents, missing digits")
        << QByteArray("  +0\t1E2\n.5e2 \t 150.\n1.0e+2\t2000e-1\n") << three << 1.0 << -100.0;
    // What editors leave at the end of a file is no point.
    QTest::newRow("one empty line at the end") << QByteArray("0 100\n50 150\n100 200\n\n") << three << 1.0
                                               << -100.0;
    QTest::newRow("two empty lines at the end")
        << QByteArray("0 100\r\n50 150\r\n100 200\r\n\r\n\r\n") << three << 1.0 << -100.0;
    QTest::newRow("three empty lines at the end, the last unended")
        << QByteArray("0 100\n50 150\n100 200\n\n\n") << three << 1.0 << -100.0;
    QTest::newRow("blanks and tabs at the end") << QByteArray("0 100\n50 150\n100 200\n  \n\t\n  ") << three
                                                << 1.0 << -100.0;
    // The last point becomes (100, 0), and this 0 shapes the line: slope = (100 - 0) / (0 - 100) =
    // -1, intercept = 0 + 1 * 100 = 100.
    QTest::newRow("last measured value without its desired value reads it as 0")
        << QByteArray("0 100\n50 150\n100\n\n") << Points{{0, 100}, {50, 150}, {100, 0}} << -1.0 << 100.0;
    // Two points are the fewest a file may have. Slope = (-40 + 20) / (-6 - 4) = 2, intercept =
    // -20 - 2 * 4 = -28, so falling values and negative signs work as well.
    QTest::newRow("two points, descending")
        << QByteArray("-20 4\n-40 -6\n") << Points{{-20, 4}, {-40, -6}} << 2.0 << -28.0;
  }
  void readsWellFormedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(Points, points);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    DialogRecorder recorder;
    // Set to the opposite of the expected status, so that the 1 checked below must come from the
    // chooser.
    FileOperationOk = 0;
    const QString path = writeFile(content);

    QCOMPARE(choose(recorder, path), QStringList{});

    const int n = static_cast<int>(points.size());
    QCOMPARE(FileOperationOk, 1);
    QCOMPARE(int(LinPointCount), n);
    QCOMPARE(GridPointCount, n);
    // The tables of points count from 1 and the expected list from 0. Grid row 0 is the header, so
    // the same i serves the tables and the grid.
    for (int i = 1; i <= n; ++i) {
      QCOMPARE(double(LinPointsMeasured[i]), double(points[i - 1].x));
      QCOMPARE(double(LinPointsDesired[i]), double(points[i - 1].y));
      QCOMPARE(Form4->StringGrid1->Cell(0, i), FloatToStr(points[i - 1].x));
      QCOMPARE(Form4->StringGrid1->Cell(1, i), FloatToStr(points[i - 1].y));
    }
    // The row after the last point must be empty. An empty line at the end of the file that was
    // taken for a point would show here.
    QCOMPARE(Form4->StringGrid1->Cell(0, n + 1), QString());
    QCOMPARE(Form4->StringGrid1->Cell(1, n + 1), QString());
    QCOMPARE(double(InverseLine.Slope), slope);
    QCOMPARE(double(InverseLine.Intercept), intercept);
    QVERIFY(PointFileReady());
    QVERIFY(Form4->isVisible());
    QCOMPARE(PointFile.FileName(), path);
    QVERIFY(!PointFile.IsOpen());
  }

  void gridHeaderAndSelection() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 3);
    QCOMPARE(Form4->StringGrid1->Cell(0, 0), QStringLiteral("Naměřená vstupní hodnota"));
    QCOMPARE(Form4->StringGrid1->Cell(1, 0), QStringLiteral("Požadovaná hodnota po linearizaci"));
    QCOMPARE(Form4->StringGrid1->Col(), 1);
    // The selected cell is fixed and does not depend on the number of points, here 3. With so few
    // points it lies far below the filled rows.
    QCOMPARE(Form4->StringGrid1->Row(), 99);
  }

  void newFileEmptiesRowsOfTheLastOne() {
    DialogRecorder recorder;
    // The longer file must come first, as its rows 4 to 10 are what the shorter one has to clear.
    loadGoodFile(recorder, 10);
    loadGoodFile(recorder, 3);
    for (int row = 4; row <= 10; ++row) {
      QCOMPARE(Form4->StringGrid1->Cell(0, row), QString());
      QCOMPARE(Form4->StringGrid1->Cell(1, row), QString());
    }
  }

  void gridShowsTheUsersDecimalSeparator() {
    DialogRecorder recorder;
    SetDecimalSeparator(QLatin1Char(','));
    // The file uses decimal points although the separator is a comma: the setting changes how a
    // value is shown, not how it is read.
    QCOMPARE(choose(recorder, writeFile("0.5 100\n2.25 200\n")), QStringList{});
    // Put back before the cells are checked, because a failing QCOMPARE leaves the test at once
    // and the comma would stay for later cases.
    SetDecimalSeparator(QLatin1Char('.'));
    QCOMPARE(Form4->StringGrid1->Cell(0, 1), QStringLiteral("0,5"));
    QCOMPARE(Form4->StringGrid1->Cell(0, 2), QStringLiteral("2,25"));
    QCOMPARE(double(LinPointsMeasured[2]), 2.25);
  }

  void refusesUnreadableValue_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("failedPoint");
    QTest::addColumn<QString>("where");  // the second line of the box
    QTest::newRow("decimal comma") << QByteArray("0 100\n50,5 150\n100 200\n") << 2
                                   << QStringLiteral("Řádek 2: „50,5“ není číslo.");
    QTest::newRow("a word instead of a number") << QByteArray("x 100\n50 150\n") << 1
                                                << QStringLiteral("Řádek 1: „x“ není číslo.");
    QTest::newRow("desired value missing, word on the next line")
        << QByteArray("0 100\n50\nkonec\n") << 2 << QStringLiteral("Řádek 3: „konec“ není číslo.");
    QTest::newRow("two decimal points") << QByteArray("0 100\n1.2.3 5\n") << 2
                                        << QStringLiteral("Řádek 2: „1.2.3“ není číslo.");
    QTest::newRow("exponent without digits") << QByteArray("0 100\n5E 5\n") << 2
                                             << QStringLiteral("Řádek 2: „5E“ není číslo.");
    QTest::newRow("exponent of twenty digits")
        << QByteArray("0 100\r\n10e9999999999999999999 150\r\n100 200\r\n") << 2
        << QStringLiteral("Řádek 2: „10e9999999999999999999“ není číslo.");
    QTest::newRow("empty line between two points") << QByteArray("0 100\n\n50 150\n100 200\n") << 1
                                                   << kEmptyLine.arg(2);
    QTest::newRow("blank line between two points") << QByteArray("0 100\r\n50 150\r\n \t\r\n100 200\r\n") << 2
                                                   << kEmptyLine.arg(3);
    QTest::newRow("empty line between the two values of a point") << QByteArray("0 100\n50\n\n150\n100 200\n")
                                                                  << 2 << kEmptyLine.arg(3);
  }
  void refusesUnreadableValue() {
    QFETCH(QByteArray, content);
    QFETCH(int, failedPoint);
    QFETCH(QString, where);
    DialogRecorder recorder;
    // This file has x = i for each point i, so entries left over from it can be recognised by
    // their index in the check near the end.
    loadGoodFile(recorder, 5);
    const InverseLineT lineBefore = InverseLine;

    expectRefused(choose(recorder, writeFile(content)), kUnreadable + '\n' + where);

    // A refused file moves the count of the tables to the point where reading stopped, while the
    // grid and the line still belong to the file before. The tables are then a mixture of two
    // files, which is why PointFileReady() must be false.
    QCOMPARE(int(LinPointCount), failedPoint);
    QCOMPARE(GridPointCount, 5);
    QCOMPARE(double(InverseLine.Slope), double(lineBefore.Slope));
    QCOMPARE(double(InverseLine.Intercept), double(lineBefore.Intercept));
    // A point that failed on its number keeps the entry of the file before.
    if (where.endsWith(QStringLiteral("není číslo."))) QCOMPARE(double(LinPointsMeasured[failedPoint]), double(failedPoint));
    QVERIFY(!PointFile.IsOpen());
  }

  void refusesFileWithoutUsableLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << QByteArray() << kTooFewPoints;
    QTest::newRow("one point") << QByteArray("5 20\n") << kTooFewPoints;
    // The missing desired value is read as 0, which makes one point, and one is too few.
    QTest::newRow("a single number") << QByteArray("5") << kTooFewPoints;
    QTest::newRow("only an empty line") << QByteArray("\n") << kTooFewPoints;
    QTest::newRow("one point and empty lines") << QByteArray("5 20\n\n\n") << kTooFewPoints;
    // Equal desired values at both ends would make the divisor of the slope 100 - 100 = 0. The
    // points between them do not matter.
    QTest::newRow("first and last desired values equal")
        << QByteArray("0 100\n50 150\n100 100\n") << kEqualEnds;
    QTest::newRow("equal ends before empty lines at the end")
        << QByteArray("0 100\n50 150\n100 100\n\n\n") << kEqualEnds;
    // Each value fits an 80-bit long double, and so do both differences. The slope does not:
    // 2E4930 / 2E-4930 is 1E9860, beyond the range of about 1E4932. The result has to be tested,
    // not just the values read.
    QTest::newRow("difference too large for the line")
        << QByteArray("-1E4930 -1E-4930\n1E4930 1E-4930\n") << kOutOfRange;
  }
  void refusesFileWithoutUsableLine() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    DialogRecorder recorder;
    loadGoodFile(recorder, 4);
    const InverseLineT lineBefore = InverseLine;

    expectRefused(choose(recorder, writeFile(content)), message);

    QCOMPARE(GridPointCount, 4);
    QCOMPARE(double(InverseLine.Slope), double(lineBefore.Slope));
    QCOMPARE(double(InverseLine.Intercept), double(lineBefore.Intercept));
    // An infinite slope must not reach the global even for a refused file, since later code could
    // use the line of the file before.
    QVERIFY(std::isfinite(InverseLine.Slope));
    QVERIFY(!PointFile.IsOpen());
  }

  void valuesBeyondTheRealRangeAreRefused() {
    // Whether the reader takes such a token as unreadable or as an infinite
    // value, the file must not reach the fits.
    DialogRecorder recorder;
    // Leaves a usable file behind, so PointFileReady() has to turn from true to false through the
    // refusal.
    loadGoodFile(recorder, 3);
    const QStringList boxes = choose(recorder, writeFile("0 100\n1E99999 150\n100 200\n"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front(), kUnreadable + QStringLiteral("\nŘádek 2: „1E99999“ není číslo."));
    QCOMPARE(FileOperationOk, 0);
    QVERIFY(!PointFileReady());
    QVERIFY(!Form4->isVisible());
  }

  void hundredPointsAccepted() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 100);
    QCOMPARE(int(LinPointCount), 100);
    // The last index of the tables is 100, so this entry would be the first to suffer from a limit
    // that is one too low.
    QCOMPARE(double(LinPointsDesired[100]), 1000.0);
    QCOMPARE(Form4->StringGrid1->Cell(1, 100), QStringLiteral("1000"));
  }

  void hundredPointsAndEmptyLinesAreAccepted() {
    DialogRecorder recorder;
    // The limit applies to points and not to lines: empty lines after the hundredth point must not
    // be counted as a further one.
    QCOMPARE(choose(recorder, writeFile(numberedPoints(100) + "\r\n\r\n")), QStringList{});
    QCOMPARE(FileOperationOk, 1);
    QCOMPARE(GridPointCount, 100);
    QCOMPARE(double(LinPointsDesired[100]), 1000.0);
  }

  // The first hundred points without the rest are not the file the user
  // chose: it is refused like an unreadable one, and the dialog closes.
  void moreThanHundredPointsAreRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("101 points") << numberedPoints(101);
    // A lone measured value already begins point 101, so the file is refused although that point
    // has no desired value.
    QTest::newRow("100 points and a measured value") << numberedPoints(100) + "5\r\n";
  }
  void moreThanHundredPointsAreRefused() {
    QFETCH(QByteArray, content);
    DialogRecorder recorder;
    // Gives the slope 1 and the intercept -100. Files from numberedPoints have slope 0.1 and
    // intercept 0, so the checks below can tell whose line is kept.
    QCOMPARE(choose(recorder, writeFile("0 100\n50 150\n100 200\n")), QStringList{});

    expectRefused(choose(recorder, writeFile(content)), kTooMany);

    // The first hundred points have replaced the tables by the time the next one is found, but the
    // grid count stays at 3.
    QCOMPARE(int(LinPointCount), 100);
    QCOMPARE(double(LinPointsMeasured[100]), 100.0);
    QCOMPARE(double(LinPointsDesired[100]), 1000.0);
    QCOMPARE(GridPointCount, 3);
    QCOMPARE(double(InverseLine.Slope), 1.0);
    QCOMPARE(double(InverseLine.Intercept), -100.0);
    QVERIFY(!PointFile.IsOpen());
  }

  void missingFileShowsErrorCode() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 3);
    Form4->Close();
    const auto desiredBefore = LinPointsDesired;
    // Unlike bad content, which sets the status to 0, a file that cannot be opened leaves the
    // status as it was. Both values are tried to show that neither is written.
    for (int status : {0, 1}) {
      FileOperationOk = status;
      const QString missing = dir_.filePath(QStringLiteral("missing.txt"));
      QCOMPARE(choose(recorder, missing), QStringList{QStringLiteral("Chyba c. 2")});
      QCOMPARE(FileOperationOk, status);
      // The file object takes the new name before opening fails, so its name no longer tells which
      // file the tables hold.
      QCOMPARE(PointFile.FileName(), missing);
    }
    QVERIFY(!Form4->isVisible());
    QCOMPARE(int(LinPointCount), 3);
    QCOMPARE(GridPointCount, 3);
    QVERIFY(LinPointsDesired == desiredBefore);
    // The tables still hold the whole file read before.
    QVERIFY(PointFileReady());
  }

  void layoutFollowsWindowSize_data() {
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QRect>("grid");
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<QRect>("ok");
    QTest::addColumn<QRect>("jiny");
    QTest::addColumn<QPoint>("pstup");
    QTest::addColumn<QPoint>("stup_p");
    QTest::addColumn<QPoint>("methodPos");
    QTest::addColumn<int>("methodHeight");
    // Positions and sizes are whole pixels, so shares of the window are rounded: a button is a
    // fifth of the width, 716 / 5 = 143.2, given as 143.
    QTest::newRow("716 x 559, the size at creation")
        << QSize(716, 559) << QRect(119, 0, 476, 372) << 24 << 18 << QRect(179, 475, 143, 46)
        << QRect(394, 475, 143, 46) << QPoint(447, 400) << QPoint(501, 428) << QPoint(125, 394) << 69;
    // A size at which the shares of the grid and buttons come out even. The grid starts at 600 / 6
    // = 100 and takes two thirds each way, 400 x 320; a button is 600 / 5 = 120 wide and 480 / 12
    // = 40 high.
    QTest::newRow("600 x 480")
        << QSize(600, 480) << QRect(100, 0, 400, 320) << 21 << 16 << QRect(150, 408, 120, 40)
        << QRect(330, 408, 120, 40) << QPoint(375, 344) << QPoint(420, 368) << QPoint(105, 338) << 60;
  }
  void layoutFollowsWindowSize() {
    QFETCH(QSize, windowSize);
    QFETCH(QRect, grid);
    QFETCH(int, headerHeight);
    QFETCH(int, rowHeight);
    QFETCH(QRect, ok);
    QFETCH(QRect, jiny);
    QFETCH(QPoint, pstup);
    QFETCH(QPoint, stup_p);
    QFETCH(QPoint, methodPos);
    QFETCH(int, methodHeight);
    DialogRecorder recorder;
    Form4->resize(windowSize);
    // Noted before the file is read, because these values must not follow the window size: the top
    // of the grid, the sizes of the label and the degree box, and the width of the method box.
    const int gridTop = Form4->StringGrid1->Top();
    const QSize labelSize = Form4->pstup->size();
    const QSize degreeSize = Form4->stup_p->size();
    const int methodWidth = Form4->Zpus_lin->Width();

    loadGoodFile(recorder, 3);

    TStringGrid* g = Form4->StringGrid1;
    // The top is replaced by 0, as in the table, since it is compared with its earlier value on
    // the next line.
    QCOMPARE(QRect(g->Left(), 0, g->Width(), g->Height()), grid);
    QCOMPARE(g->Top(), gridTop);
    // The columns share the room beside the vertical scroll bar.
    QTRY_COMPARE(g->ColWidth(0) + g->ColWidth(1), g->viewport()->width());
    // An odd width cannot be halved: 457 pixels, for example, give columns of 228 and 229.
    QVERIFY(std::abs(g->ColWidth(0) - g->ColWidth(1)) <= 1);
    QCOMPARE(g->RowHeight(0), headerHeight);
    for (int row : {1, 50, 100}) QCOMPARE(g->RowHeight(row), rowHeight);
    QCOMPARE(Form4->OK->geometry(), ok);
    QCOMPARE(Form4->Jiny->geometry(), jiny);
    QCOMPARE(Form4->pstup->pos(), pstup);
    QCOMPARE(Form4->pstup->size(), labelSize);
    QCOMPARE(Form4->stup_p->pos(), stup_p);
    QCOMPARE(Form4->stup_p->size(), degreeSize);
    QCOMPARE(Form4->Zpus_lin->pos(), methodPos);
    QCOMPARE(Form4->Zpus_lin->Height(), methodHeight);
    QCOMPARE(Form4->Zpus_lin->Width(), methodWidth);
    Form4->resize(716, 559);  // back to the creation size for the other tests
  }

  void okChecksPointCountOfMethod_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");  // empty: accepted
    // The rows stand on both sides of each limit. The polynomial needs at least 3 points and the
    // segments take at most 21; the bounds of 2 and 100 are already kept by the file reader.
    QTest::newRow("polynomial, 2 points") << 0 << 2 << kMinThree;
    QTest::newRow("polynomial, 3 points") << 0 << 3 << QString();
    QTest::newRow("polynomial, 100 points") << 0 << 100 << QString();
    QTest::newRow("segments, 22 points") << 1 << 22 << kMaxTwentyOne;
    QTest::newRow("segments, 21 points") << 1 << 21 << QString();
    QTest::newRow("segments, 2 points") << 1 << 2 << QString();
  }
  void okChecksPointCountOfMethod() {
    QFETCH(int, method);
    QFETCH(int, points);
    QFETCH(QString, message);
    DialogRecorder recorder;
    // The method is chosen before the file is read, as a user would leave it from an earlier file,
    // and reading must not change it.
    Form4->Zpus_lin->SetItemIndex(method);
    loadGoodFile(recorder, points);

    Fire(Form4->OK->OnClick, Form4->OK);

    if (message.isEmpty()) {
      QCOMPARE(recorder.Take(), QStringList{});
      QVERIFY(!Form4->isVisible());
      QVERIFY(main_->isVisible());
    } else {
      QCOMPARE(recorder.Take(), QStringList{message});
      // After a refusal the dialog stays open, so that another method or file can be chosen.
      QVERIFY(Form4->isVisible());
    }
  }

  void okTakesTheDegree_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("degree");
    // An empty text in this table means that nothing is typed and the degree offered by the dialog
    // is used.
    QTest::newRow("6 offered for 10 points") << 10 << QString() << 6;
    // The offer is the smaller of 6 and the number of points, so a degree equal to the number of
    // points is allowed.
    QTest::newRow("6 lowered to 4 for 4 points") << 4 << QString() << 4;
    QTest::newRow("3 typed") << 10 << QStringLiteral("3") << 3;
    // The list offers 2 to 8, but a typed number is not held to it. With 20 points, 12 also stays
    // below the point count, so no correction interferes.
    QTest::newRow("12 typed is taken as it is") << 20 << QStringLiteral("12") << 12;
    QTest::newRow("0 typed is taken as it is") << 20 << QStringLiteral("0") << 0;
  }
  void okTakesTheDegree() {
    QFETCH(int, points);
    QFETCH(QString, typed);
    QFETCH(int, degree);
    DialogRecorder recorder;
    // A value no row expects, so the degree found later must have been set by the dialog.
    SelectedDegree = -1;
    loadGoodFile(recorder, points);
    if (!typed.isEmpty()) Form4->stup_p->SetText(typed);
    Fire(Form4->OK->OnClick, Form4->OK);
    QCOMPARE(recorder.Take(), QStringList{});
    QCOMPARE(SelectedDegree, degree);
    QVERIFY(!Form4->isVisible());
  }

  void degreeAboveThePointCountIsCorrectedAtOk() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 3);
    Form4->stup_p->SetText(QStringLiteral("5"));
    Fire(Form4->stup_p->OnChange, Form4->stup_p);  // as the user's typing
    QCOMPARE(recorder.Take(), QStringList{kDegreeTooHigh});
    QCOMPARE(Form4->stup_p->Text(), QStringLiteral("3"));
    // The change handler stores the typed 5 first and then corrects the text to 3. The two differ
    // until OK reads the text again, so the selected degree is not settled before OK.
    QCOMPARE(SelectedDegree, 5);

    Fire(Form4->OK->OnClick, Form4->OK);
    QCOMPARE(recorder.Take(), QStringList{});
    QCOMPARE(SelectedDegree, 3);
    QVERIFY(!Form4->isVisible());
  }

  void letterInDegreeKeepsTheDegree() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 10);
    SelectedDegree = 4;
    // Setting the text in code does not run the change handler, so it is fired by hand. If both
    // did, the box would appear twice.
    Form4->stup_p->SetText(QStringLiteral("a"));
    Fire(Form4->stup_p->OnChange, Form4->stup_p);
    QCOMPARE(recorder.Take(), QStringList{kBadDegree});
    QCOMPARE(SelectedDegree, 4);
    QCOMPARE(Form4->stup_p->Text(), QStringLiteral("a"));
  }

  void emptyDegreeIsChangedNothingButRefusedAtOk_data() {
    QTest::addColumn<int>("method");
    // Run for both methods, because OK checks the degree text even where the segments method hides
    // it.
    QTest::newRow("polynomial") << 0;
    QTest::newRow("segments") << 1;
  }
  void emptyDegreeIsChangedNothingButRefusedAtOk() {
    QFETCH(int, method);
    DialogRecorder recorder;
    Form4->Zpus_lin->SetItemIndex(method);
    loadGoodFile(recorder, 10);
    SelectedDegree = 7;
    Form4->stup_p->SetText(QString());
    Fire(Form4->stup_p->OnChange, Form4->stup_p);
    // An empty box is a normal state while the user replaces the number, so it brings no message
    // until OK is pressed.
    QCOMPARE(recorder.Take(), QStringList{});
    Fire(Form4->OK->OnClick, Form4->OK);
    QCOMPARE(recorder.Take(), QStringList{kDegreeRange});
    QVERIFY(Form4->isVisible());
    QCOMPARE(SelectedDegree, 7);
  }

  void newFileSetsDegreeTextButNotSelectedDegree() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 10);
    Form4->stup_p->SetText(QStringLiteral("3"));
    // Stands for a degree confirmed earlier. Reading a file offers 6 again in the text, but the
    // degree in use changes only through typing or OK.
    SelectedDegree = 3;
    loadGoodFile(recorder, 10);
    QCOMPARE(Form4->stup_p->Text(), QStringLiteral("6"));
    QCOMPARE(SelectedDegree, 3);
    QVERIFY(Form4->pstup->Visible() && Form4->pstup->Enabled());
    QVERIFY(Form4->stup_p->Visible() && Form4->stup_p->Enabled());
  }

  void methodClickShowsOrHidesTheDegree() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 10);
    Form4->stup_p->SetText(QStringLiteral("4"));
    // Setting the index acts like a click on the item: it also shows or hides the degree. The
    // typed 4 must survive being hidden, so that going back to the polynomial restores it.
    Form4->Zpus_lin->SetItemIndex(1);
    QVERIFY(!Form4->pstup->Visible() && !Form4->pstup->Enabled());
    QVERIFY(!Form4->stup_p->Visible() && !Form4->stup_p->Enabled());
    QCOMPARE(Form4->stup_p->Text(), QStringLiteral("4"));
    Form4->Zpus_lin->SetItemIndex(0);
    QVERIFY(Form4->pstup->Visible() && Form4->pstup->Enabled());
    QVERIFY(Form4->stup_p->Visible() && Form4->stup_p->Enabled());
    QCOMPARE(Form4->stup_p->Text(), QStringLiteral("4"));
    QCOMPARE(recorder.Take(), QStringList{});
  }

  void segmentsMethodKeepsDegreeHiddenOnNewFile_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("boxes");
    // With the segments method a new file does not put 6 into the box. It only lowers what is
    // there: 8 becomes 5 for 5 points, 4 stays.
    QTest::newRow("degree above the point count is lowered") << "8" << 5 << "5" << QStringList{};
    QTest::newRow("degree within the point count stays") << "4" << 5 << "4" << QStringList{};
    // Lowering the degree needs the text as a number, so a text that is none brings the conversion
    // error and is left in the box.
    QTest::newRow("a letter left in the hidden box: conversion error")
        << "x" << 5 << "x" << QStringList{QStringLiteral("'x' is not a valid integer value")};
    QTest::newRow("an empty hidden box: conversion error")
        << "" << 5 << "" << QStringList{QStringLiteral("'' is not a valid integer value")};
  }
  void segmentsMethodKeepsDegreeHiddenOnNewFile() {
    QFETCH(QString, left);
    QFETCH(int, points);
    QFETCH(QString, shown);
    QFETCH(QStringList, boxes);
    DialogRecorder recorder;
    // Loaded with the polynomial method, which writes its own degree into the box. The text under
    // test must therefore be set after this and before the method is switched.
    loadGoodFile(recorder, 10);
    Form4->stup_p->SetText(left);
    Form4->Zpus_lin->SetItemIndex(1);
    QCOMPARE(choose(recorder, writeFile(numberedPoints(points))), boxes);
    // The file counts as read all the same.
    QCOMPARE(FileOperationOk, 1);
    QCOMPARE(GridPointCount, points);
    QVERIFY(PointFileReady());
    QCOMPARE(Form4->stup_p->Text(), shown);
    QVERIFY(!Form4->pstup->Visible());
    QVERIFY(!Form4->stup_p->Visible() && !Form4->stup_p->Enabled());
  }

  void otherFileButtonChoosesAgain() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 3);
    // The button calls the chooser itself, so its answer must be waiting before the click.
    recorder.FileAnswers.push_back(writeFile("1 10\n2 30\n"));
    Fire(Form4->Jiny->OnClick, Form4->Jiny);
    // Must come before Take(), which clears the requests too: loadGoodFile made one already, and
    // just the one from the button is counted here.
    QCOMPARE(recorder.FileRequests.size(), size_t{1});
    QCOMPARE(recorder.Take(), QStringList{});
    QCOMPARE(GridPointCount, 2);
    // From the points (1, 10) and (2, 30): (2 - 1) / (30 - 10) = 0.05.
    QCOMPARE(double(InverseLine.Slope), 0.05);
    QVERIFY(Form4->isVisible());
    QVERIFY(main_->isVisible());
  }

  void otherFileButtonCancelledClosesTheDialog() {
    DialogRecorder recorder;
    loadGoodFile(recorder, 3);
    recorder.FileAnswers.push_back(std::nullopt);
    Fire(Form4->Jiny->OnClick, Form4->Jiny);
    QCOMPARE(recorder.Take(), QStringList{});
    // The button closes the dialog before asking, and a cancelled choice does not open it again.
    // The file read before stays usable, so the user can go on with it.
    QVERIFY(!Form4->isVisible());
    QVERIFY(main_->isVisible());
    QCOMPARE(GridPointCount, 3);
    QCOMPARE(FileOperationOk, 1);
    QVERIFY(PointFileReady());
  }
  // ---- the dialog as the user sees it at its creation size: every text fits
  // the space its control gives it, the points just read are in view, and the
  // header stays in view however far the rows scroll.

  void textsFitAtTheCreationSize_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("3 points") << 3;
    QTest::newRow("100 points") << 100;
  }
  void textsFitAtTheCreationSize() {
    QFETCH(int, count);
    DialogRecorder recorder;
    openOnScreen(recorder, count);
    QCOMPARE(Form4->size(), QSize(716, 559));
    // Gathers every misfit instead of stopping at the first, so one run lists all texts and
    // controls that need room.
    QStringList cut;

    // The grid: no sideways scrolling, and each text within its cell.
    TStringGrid* grid = Form4->StringGrid1;
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // A hidden scroll bar alone proves little, as the view could still be moved sideways. A
    // maximum of 0 means there is nowhere to scroll to.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(grid->columnViewportPosition(0), 0);
    QCOMPARE(grid->ColWidth(0) + grid->ColWidth(1), grid->viewport()->width());
    const int headerMargin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    // The usual side margin Qt leaves around the text of an item: the focus frame margin and one
    // pixel more.
    const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int col = 0; col < 2; ++col) {
      const QRect header = grid->CellRect(col, 0).adjusted(headerMargin, 0, -headerMargin, 0);
      const QString caption = grid->Cell(col, 0);
      if (!Fits(grid->horizontalHeader()->fontMetrics(), caption, header, true)) cut << Describe(caption, header);
      for (int row = 1; row <= count; ++row) {
        // Built from the column width and row height, because CellRect() is empty for a row
        // scrolled out of view, as most of the 100 rows are.
        const QRect cell(0, 0, grid->ColWidth(col) - 2 * cellMargin, grid->RowHeight(row));
        const QString text = grid->Cell(col, row);
        // An empty text would fit any cell, so a missing value must be caught before the fit is
        // measured.
        QVERIFY(!text.isEmpty());
        if (!Fits(grid->fontMetrics(), text, cell, false)) cut << Describe(text, cell);
      }
    }

    // The method box: its caption, and each item whole inside the frame.
    TRadioGroup* method = Form4->Zpus_lin;
    if (!Fits(method->fontMetrics(), method->Caption(), method->rect(), false))
      cut << Describe(method->Caption(), method->rect());
    for (int i = 0; i < method->Count(); ++i) {
      TRadioItem* item = method->Button(i);
      // The first check is about the place of the whole item in the frame, the second about the
      // room for its text. An item can pass one and fail the other.
      if (!method->contentsRect().contains(item->geometry()))
        cut << QStringLiteral("item %1 leaves the frame").arg(i);
      if (!Fits(item->fontMetrics(), item->text(), item->TextSpace(), item->WordWrap()))
        cut << Describe(item->text(), item->TextSpace());
    }

    // The degree and the buttons.
    if (!Fits(Form4->pstup->fontMetrics(), Form4->pstup->Caption(), Form4->pstup->rect(), false))
      cut << Describe(Form4->pstup->Caption(), Form4->pstup->rect());
    for (TButton* button : {Form4->OK, Form4->Jiny}) {
      if (!Fits(button->fontMetrics(), button->Caption(), button->CaptionSpace(), button->WordWrap()))
        cut << Describe(button->Caption(), button->CaptionSpace());
    }

    // Nothing leaves the window or covers another control.
    const QList<QWidget*> controls = {grid, method, Form4->pstup, Form4->stup_p, Form4->OK, Form4->Jiny};
    for (int i = 0; i < controls.size(); ++i) {
      if (!Form4->rect().contains(controls[i]->geometry())) cut << QStringLiteral("control %1 leaves the window").arg(i);
      // Starting at i + 1 compares each pair once and no control with itself.
      for (int j = i + 1; j < controls.size(); ++j)
        if (controls[i]->geometry().intersects(controls[j]->geometry()))
          cut << QStringLiteral("controls %1 and %2 overlap").arg(i).arg(j);
    }
    QCOMPARE(cut, QStringList{});
  }

  void pointsJustReadAreInViewWhenTheDialogOpens() {
    DialogRecorder recorder;
    openOnScreen(recorder, 3);
    TStringGrid* grid = Form4->StringGrid1;
    QCOMPARE(grid->TopRow(), 1);
    // The first point directly below the header, and the others as whole.
    QCOMPARE(grid->CellRect(0, 1).top(), grid->CellRect(0, 0).bottom() + 1);
    const int height = grid->CellRect(0, 1).height();
    // Without this check, rows that are all out of view would have equal heights of 0 and pass the
    // comparison below.
    QVERIFY(height > 0);
    for (int row = 2; row <= 3; ++row) QCOMPARE(grid->CellRect(0, row).height(), height);
    // The selected cell stays where it is, out of view below.
    QCOMPARE(grid->Row(), 99);
    // An empty rectangle means that the cell is not in view. Selecting row 99 must not have
    // scrolled the first points away.
    QVERIFY(grid->CellRect(1, 99).isEmpty());
  }

  void headerStaysInViewAtTheLastRow() {
    DialogRecorder recorder;
    openOnScreen(recorder, 100);
    TStringGrid* grid = Form4->StringGrid1;
    // The last row need not reach the top of the view, so the checks ask only that row 100 is
    // visible and row 1 is not.
    grid->SetTopRow(100);
    QVERIFY(!grid->CellRect(1, 100).isEmpty());
    QVERIFY(grid->CellRect(0, 1).isEmpty());
    for (int col = 0; col < 2; ++col) {
      const QRect header = grid->CellRect(col, 0);
      QCOMPARE(header.height(), grid->RowHeight(0));
      // The header lies directly inside the frame of the grid, whatever row is scrolled to.
      QCOMPARE(header.top(), grid->frameWidth());
    }
    QCOMPARE(grid->Cell(1, 0), QStringLiteral("Požadovaná hodnota po linearizaci"));
  }
};

// Creates the QApplication before the test object, which the widgets need. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PointFileTest)
#include "test_pointfile.moc"
