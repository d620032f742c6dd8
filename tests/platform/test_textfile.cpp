// Text files: the error codes, the line ends and the number tokens that the
// point file and the configuration file rely on.
#include <QtTest>

#include <QTemporaryDir>

#include <functional>

#include "platform/exceptions.h"
#include "platform/textfile.h"

namespace {

// Runs TextFile against real files and compares error codes, lines, numbers and the bytes on disk.
// ErrorCodeOf turns a thrown EInOutError into its code, with 0 for no error, and lets other
// exceptions through. A typical test puts exact bytes into the temporary folder, assigns the path,
// and calls Reset to read or Rewrite to write. Assign alone opens nothing, so reading before Reset
// is itself one of the error cases.
int ErrorCodeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const EInOutError& e) {
    return e.ErrorCode;
  }
  return 0;
}

}  // namespace

class TextFileTest : public QObject {
  Q_OBJECT

 private:
  // One folder for the whole run, deleted with its contents when the test object goes. Files stay
  // between tests, so a reused name is overwritten.
  QTemporaryDir dir_;

  QString writeBytes(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    // The QVERIFY macros return without a value and cannot be used in a function that returns a
    // path, hence qFatal, which ends the program.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the test file");
    // Opened without the Text flag, so line ends reach the disk exactly as given. The file is
    // flushed and closed when it goes out of scope, before the caller opens the path.
    file.write(bytes);
    return path;
  }

  static QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

 private slots:
  // A failure in initTestCase keeps Qt Test from running the other tests, which would have nowhere
  // to write.
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // The situation is a key that errorCodes compares with its branches, so a new row needs a branch
  // with the same text.
  void errorCodes_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::newRow("reset of a missing file") << "missing" << 2;
    QTest::newRow("reset in a missing folder") << "missing folder" << 3;
    QTest::newRow("rewrite in a missing folder") << "rewrite missing folder" << 3;
    QTest::newRow("reset of a folder") << "folder" << 5;
    QTest::newRow("close of a file not open") << "close closed" << 103;
    QTest::newRow("read of a file not open") << "read closed" << 103;
    QTest::newRow("read of a file open for output") << "read output" << 104;
    QTest::newRow("write to a file open for input") << "write input" << 105;
    QTest::newRow("eof of a file open for output") << "eof output" << 104;
  }
  void errorCodes() {
    QFETCH(QString, situation);
    QFETCH(int, code);
    TextFile f;
    const QString existing = writeBytes(QStringLiteral("existing.txt"), "x\r\n");
    // Only the step under test goes in here; Assign and the opening before it run outside
    // ErrorCodeOf, so an error in the preparation cannot pass for the expected code. Without a
    // matching branch it stays empty, and calling it throws std::bad_function_call.
    std::function<void()> operation;
    if (situation == QLatin1String("missing")) {
      f.Assign(dir_.filePath(QStringLiteral("nothing.txt")));
      operation = [&] { f.Reset(); };
    } else if (situation == QLatin1String("missing folder")) {
      f.Assign(dir_.filePath(QStringLiteral("no/such/folder/a.txt")));
      operation = [&] { f.Reset(); };
    } else if (situation == QLatin1String("rewrite missing folder")) {
      f.Assign(dir_.filePath(QStringLiteral("no/such/folder/a.txt")));
      operation = [&] { f.Rewrite(); };
    } else if (situation == QLatin1String("folder")) {
      f.Assign(dir_.path());
      operation = [&] { f.Reset(); };
    } else if (situation == QLatin1String("close closed")) {
      operation = [&] { f.Close(); };
    } else if (situation == QLatin1String("read closed")) {
      f.Assign(existing);
      operation = [&] { f.ReadLn(); };
    } else if (situation == QLatin1String("read output")) {
      f.Assign(dir_.filePath(QStringLiteral("out.txt")));
      f.Rewrite();
      operation = [&] { f.ReadReal(); };
    } else if (situation == QLatin1String("write input")) {
      f.Assign(existing);
      f.Reset();
      operation = [&] { f.WriteLn(QStringLiteral("x")); };
    } else if (situation == QLatin1String("eof output")) {
      f.Assign(dir_.filePath(QStringLiteral("out.txt")));
      f.Rewrite();
      operation = [&] { f.Eof(); };
    }
    QCOMPARE(ErrorCodeOf(operation), code);
  }

  void rewriteOfReadOnlyFileIsAccessDenied() {
    const QString path = writeBytes(QStringLiteral("readonly.txt"), "keep\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    if (QFileInfo(path).isWritable()) QSKIP("running with rights that ignore file permissions");
    TextFile f;
    f.Assign(path);
    QCOMPARE(ErrorCodeOf([&] { f.Rewrite(); }), 5);
    // A refused Rewrite must fail before it empties the file.
    QCOMPARE(readBytes(path), QByteArray("keep\r\n"));
  }

  void fullDiskIsWriteFailure() {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full here");
    TextFile f;
    f.Assign(QStringLiteral("/dev/full"));
    f.Rewrite();
    const int code = ErrorCodeOf([&] {
      // Each line is 12 bytes with its line end, 120000 in all. Whether the failure shows in a
      // WriteLn or only when Close sends out the rest, the code must be 101.
      for (int i = 0; i < 10000; ++i) f.WriteLn(QStringLiteral("0123456789"));
      f.Close();
    });
    QCOMPARE(code, 101);
    ErrorCodeOf([&] { f.Close(); });  // closes even when the last bytes cannot go out
    QVERIFY(!f.IsOpen());
  }

  void secondCloseIsNotOpen() {
    TextFile f;
    f.Assign(writeBytes(QStringLiteral("twice.txt"), "x"));
    f.Reset();
    f.Close();
    QCOMPARE(ErrorCodeOf([&] { f.Close(); }), 103);
  }

  void errorMessageCarriesTheCode() {
    TextFile f;
    f.Assign(dir_.filePath(QStringLiteral("nothing.txt")));
    try {
      f.Reset();
      QFAIL("a missing file opened");
    } catch (const EInOutError& e) {
      QCOMPARE(e.ErrorCode, 2);
      QVERIFY(e.Message.contains(QLatin1Char('2')));
    }
  }

  // In the first row the last line is empty, so Eof is still false in front of its line end. Both
  // reads then run into the end of the data and give 0, which adds the point 0 0.
  void pointsUntilEof_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("points");
    QTest::newRow("trailing empty line gives a (0,0) point")
        << QByteArray("0 100\n50 150\n100 200\n\n") << "0 100;50 150;100 200;0 0";
    QTest::newRow("last line ended") << QByteArray("0 100\n50 150\n100 200\n") << "0 100;50 150;100 200";
    QTest::newRow("last line not ended") << QByteArray("0 100\r\n50 150\r\n100 200") << "0 100;50 150;100 200";
    QTest::newRow("tabs and comments") << QByteArray("1.5\t-2.25 first\r\n3 4e1 x\r\n") << "1.5 -2.25;3 40";
    // Reading a number passes over line ends: y is the 2 of the second line, and SkipLine then
    // drops only the " x" after it.
    QTest::newRow("pair split over lines skips the second line") << QByteArray("1\n2 x\n3 4\n") << "1 2;3 4";
    QTest::newRow("empty file") << QByteArray() << "";
    // The 1 with 69 zeros is 70 characters long. The first 64 read as 1e63, the other six zeros
    // become y = 0, and SkipLine drops the 2.
    QTest::newRow("a number ends after 64 characters")
        << (QByteArray("1") + QByteArray(69, '0') + " 2\n") << "1e+63 0";
    // The literal is in two parts because the 3 would otherwise be read as another hexadecimal
    // digit of \x1A.
    QTest::newRow("Ctrl-Z ends the data") << QByteArray("1 2\n\x1A" "3 4\n") << "1 2";
  }
  void pointsUntilEof() {
    QFETCH(QByteArray, content);
    QFETCH(QString, points);
    TextFile f;
    f.Assign(writeBytes(QStringLiteral("points.txt"), content));
    f.Reset();
    QStringList read;
    // Eof is asked once per pair, so a pair begun near the end is completed with zeros and raises
    // no error.
    while (!f.Eof()) {
      const long double x = f.ReadReal();
      const long double y = f.ReadReal();
      f.SkipLine();
      // Gives up to six significant digits with a point whatever the locale, hence "1e+63" in the
      // table.
      read.append(QStringLiteral("%1 %2").arg(double(x)).arg(double(y)));
    }
    f.Close();
    QCOMPARE(read.join(QLatin1Char(';')), points);
  }

  // A token reaches to the next blank or line end and must be a number as a whole: "12x" is an
  // error, not 12 followed by text.
  void malformedNumberToken_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("comma as point") << QByteArray("1,5 2\n");
    QTest::newRow("word") << QByteArray("abc\n");
    QTest::newRow("number glued to text") << QByteArray("12x 3\n");
    QTest::newRow("two points") << QByteArray("1.2.3\n");
  }
  void malformedNumberToken() {
    QFETCH(QByteArray, content);
    TextFile f;
    f.Assign(writeBytes(QStringLiteral("bad.txt"), content));
    f.Reset();
    QCOMPARE(ErrorCodeOf([&] { f.ReadReal(); }), 106);
  }

  void linesWithEveryEnding() {
    TextFile f;
    // CR LF, LF and CR alone each end a line, and CR LF counts once. The empty line is kept, and
    // the last line needs no end.
    f.Assign(writeBytes(QStringLiteral("lines.txt"), "first\r\nsecond\nthird\rfourth\r\n\r\nlast"));
    f.Reset();
    QStringList lines;
    while (!f.Eof()) lines.append(f.ReadLn());
    QCOMPARE(lines, QStringList({"first", "second", "third", "fourth", "", "last"}));
    QCOMPARE(f.ReadLn(), QString());  // at the end: empty, no error
  }

  void textLinesAsReadLnReadsThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // A line end closes a line and does not open another: one CR LF is one empty line, while no
    // bytes at all give no line.
    QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("every ending") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty lines kept") << QByteArray("a\n\n\r\n") << QStringList{"a", "", ""};
    // The characters in front of Ctrl-Z still form a line, "b"; the line end and the "c" after it
    // are not read.
    QTest::newRow("Ctrl-Z ends the text") << QByteArray("a\r\nb\x1a\r\nc") << QStringList{"a", "b"};
    QTest::newRow("code page 1250") << QByteArray("\xb0" "C\r\n") << QStringList{QStringLiteral("°C")};
  }
  void textLinesAsReadLnReadsThem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // The same bytes are split in three ways, by TextLines, by ReadLn up to Eof and by ReadLines,
    // and all must agree.
    QCOMPARE(TextLines(bytes), lines);
    TextFile file;
    file.Assign(writeBytes(QStringLiteral("lines-table.txt"), bytes));
    file.Reset();
    QStringList read;
    while (!file.Eof()) read.append(file.ReadLn());
    QCOMPARE(read, lines);
    // Reset on a file that is already open goes back to its start, so ReadLines sees the whole
    // text again.
    file.Reset();
    QCOMPARE(file.ReadLines(), lines);
    QVERIFY(file.Eof());
    file.Close();
  }

  void numberTokensOfALine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("blank") << " \t " << QStringList{};
    QTest::newRow("two and a comment") << "1.5\t-2 konec" << QStringList{"1.5", "-2", "konec"};
    // The same limit of 64 characters as in reading numbers: 70 nines fall into tokens of 64 and
    // 6.
    QTest::newRow("cut after 64") << QString(70, '9') << QStringList{QString(64, '9'), QString(6, '9')};
  }
  void numberTokensOfALine() {
    QFETCH(QString, line);
    QFETCH(QStringList, tokens);
    QCOMPARE(NumberTokens(line), tokens);
  }

  void readCountStopsBeforeLineEnd() {
    TextFile f;
    f.Assign(writeBytes(QStringLiteral("keys.txt"), "doln\xED mez: 12.5\r\nab\r\n"));
    f.Reset();
    // The count is in characters, and "dolní mez: " has exactly 11, so the number follows
    // directly. The byte ED is the í of code page 1250.
    QCOMPARE(f.Read(11), QStringLiteral("dolní mez: "));
    QCOMPARE(double(f.ReadReal()), 12.5);
    f.SkipLine();
    // Only two characters stand before the line end, so Read gives fewer than asked and stays
    // there. The ReadLn after it returns the empty rest and moves past the line end.
    QCOMPARE(f.Read(11), QStringLiteral("ab"));
    QCOMPARE(f.ReadLn(), QString());
    QVERIFY(f.Eof());
  }

  void writeLnBytes() {
    const QString path = dir_.filePath(QStringLiteral("written.txt"));
    TextFile f;
    f.Assign(path);
    f.Rewrite();
    f.WriteLn(QStringLiteral("teploměr"));
    f.Write(QStringLiteral("a"));
    f.WriteLn(QStringLiteral("ř€"));
    f.WriteLn(QString());
    f.Close();
    // Each letter is a single byte in code page 1250: EC for ě, F8 for ř, 80 for €. Write adds no
    // line end, so "a" and "ř€" share a line; WriteLn ends its lines with CR LF on every platform.
    QCOMPARE(readBytes(path), QByteArray("teplom\xEC" "r\r\na\xF8\x80\r\n\r\n"));

    // The assigned path outlives Close, so the same object can read back what it wrote.
    f.Reset();
    QCOMPARE(f.ReadLn(), QStringLiteral("teploměr"));
    QCOMPARE(f.ReadLn(), QStringLiteral("ař€"));
    QCOMPARE(f.ReadLn(), QString());
    QVERIFY(f.Eof());
    f.Close();
  }

  void rewriteEmptiesTheFile() {
    const QString path = writeBytes(QStringLiteral("old.txt"), "old content\r\n");
    TextFile f;
    f.Assign(path);
    // Opening for output is enough to empty the file; nothing needs to be written.
    f.Rewrite();
    f.Close();
    QCOMPARE(readBytes(path), QByteArray());
  }

  void eofOnEmptyFile() {
    TextFile f;
    f.Assign(writeBytes(QStringLiteral("empty.txt"), QByteArray()));
    f.Reset();
    QVERIFY(f.Eof());
    // A number read at the end of the data is 0 and no error, the rule behind the extra 0 0 point
    // in pointsUntilEof.
    QCOMPARE(double(f.ReadReal()), 0.0);
    f.Close();
    QVERIFY(!f.IsOpen());
  }
};

// Text files need no windows, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TextFileTest)
#include "test_textfile.moc"
