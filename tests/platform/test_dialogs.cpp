// The dialog recorder and the file dialogs' own logic (extension, folder,
// cancel), and errors escaping a handler.
#include <QtTest>

#include <QTemporaryDir>

#include <stdexcept>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"

// Scripts the answers to message boxes and file dialogs, runs the calls and compares what was
// recorded. A DialogRecorder becomes the current backend when it is built and gives way to the
// previous one when destroyed, so it has to exist before the first call. Confirmations and file
// dialogs take their answers from separate queues in order, and an empty queue counts as no or
// cancel. Filter conversion and the choice of the start folder are checked directly as well, and
// Fire is checked for turning exceptions into error boxes.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void textsInOrder() {
    DialogRecorder recorder;
    // Only the confirmations take an answer: true goes to the second message and false to the
    // fourth, and the info and error boxes between them use up none.
    recorder.ConfirmAnswers = {true, false};
    ShowInfo(QStringLiteral("první"));
    QVERIFY(Confirm(QStringLiteral("druhá?")));
    ShowErrorBox(QStringLiteral("třetí"));
    QVERIFY(!Confirm(QStringLiteral("čtvrtá?")));
    QCOMPARE(recorder.Texts(), QStringList({"první", "druhá?", "třetí", "čtvrtá?"}));
    QCOMPARE(recorder.Entries.at(1).kind, DialogRecorder::Kind::Confirmation);
    QCOMPARE(recorder.Entries.at(2).kind, DialogRecorder::Kind::Error);
    QCOMPARE(recorder.Unanswered, 0);
    // Take hands over the texts and empties the recorder, so a longer test can check one stage at
    // a time.
    QCOMPARE(recorder.Take(), QStringList({"první", "druhá?", "třetí", "čtvrtá?"}));
    QVERIFY(recorder.Texts().isEmpty());
  }

  void emptyQueueAnswersNo() {
    DialogRecorder recorder;
    QVERIFY(!Confirm(QStringLiteral("Opravdu?")));
    TOpenDialog open;
    QVERIFY(!open.Execute());
    // The confirmation and the file dialog each found an empty queue. The count lets a test tell a
    // scripted no from a forgotten answer.
    QCOMPARE(recorder.Unanswered, 2);
  }

  void fileAnswersAndCancel() {
    DialogRecorder recorder;
    // std::nullopt is a scripted cancel; it uses up an answer, so Unanswered stays at 0.
    recorder.FileAnswers = {QStringLiteral("/tmp/a.txt"), std::nullopt};
    TOpenDialog open;
    open.Title = QStringLiteral("Linearizační soubor");
    open.Filter = QStringLiteral("*.txt|*.txt|*.*|*.*");
    open.DefaultExt = QStringLiteral("txt");
    QVERIFY(open.Execute());
    QCOMPARE(open.FileName, QStringLiteral("/tmp/a.txt"));
    QVERIFY(!open.Execute());  // scripted cancel
    // Cancelling leaves the name from the previous run in place, so the return value has to be
    // checked before FileName is used.
    QCOMPARE(open.FileName, QStringLiteral("/tmp/a.txt"));
    QCOMPARE(recorder.Unanswered, 0);
    // QCOMPARE wants both sides of the same type, hence the size_t.
    QCOMPARE(recorder.FileRequests.size(), size_t(2));
    QCOMPARE(recorder.FileRequests.at(0).Title, QStringLiteral("Linearizační soubor"));
    QCOMPARE(recorder.FileRequests.at(0).Filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
    QCOMPARE(recorder.FileRequests.at(1).FileName, QStringLiteral("/tmp/a.txt"));  // proposed again
    QCOMPARE(recorder.Entries.at(0).kind, DialogRecorder::Kind::OpenFile);
    QVERIFY(recorder.Texts().isEmpty());  // file dialogs are no boxes
  }

  // The default extension is added when the file name has none; .cfg is kept and does not become
  // .cfg.txt. A dot in a folder does not count, so /tmp/a.b/konfig still gets .txt.
  void saveAppendsDefaultExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no extension") << "/tmp/konfig" << "/tmp/konfig.txt";
    QTest::newRow("own extension") << "/tmp/konfig.cfg" << "/tmp/konfig.cfg";
    QTest::newRow("default extension") << "/tmp/konfig.txt" << "/tmp/konfig.txt";
    QTest::newRow("dot in folder") << "/tmp/a.b/konfig" << "/tmp/a.b/konfig.txt";
  }
  void saveAppendsDefaultExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, fileName);
    DialogRecorder recorder;
    recorder.FileAnswers = {chosen};
    TSaveDialog save;
    save.DefaultExt = QStringLiteral("txt");
    QVERIFY(save.Execute());
    QCOMPARE(save.FileName, fileName);
    QCOMPARE(recorder.Entries.at(0).kind, DialogRecorder::Kind::SaveFile);
  }

  void initialFolderUnderHome() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // On Unix, QDir::homePath reads HOME, so the temporary folder stands in for the user's home.
    // The variable belongs to the whole process and is put back at the end.
    qputenv("HOME", home.path().toLocal8Bit());
    const QString windowsPath = QStringLiteral("\\zorvan_VKT\\linearizace");
    // A folder that does not exist falls back to the home folder itself. Once it exists, the
    // leading backslash is dropped and the others separate folders below home.
    QCOMPARE(LocalInitialDir(windowsPath), QDir::homePath());  // not there yet
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("zorvan_VKT/linearizace")));
    QCOMPARE(LocalInitialDir(windowsPath), home.filePath(QStringLiteral("zorvan_VKT/linearizace")));

    DialogRecorder recorder;
    TOpenDialog open;
    open.InitialDir = windowsPath;
    // The queue is empty, so this is cancelled; what counts is the folder the request carried,
    // already converted from the path in InitialDir.
    open.Execute();
    QCOMPARE(recorder.FileRequests.at(0).InitialDir, home.filePath(QStringLiteral("zorvan_VKT/linearizace")));
    qputenv("HOME", oldHome);
  }

  // The input alternates descriptions and patterns, separated by bars. Qt wants the patterns in
  // brackets with blanks between them and ;; between the entries, so *.txt;*.dat becomes (*.txt
  // *.dat). The pattern *.* becomes *, because in Qt *.* would miss names without a dot. A
  // description that already ends in its pattern does not get it twice.
  void qtFileFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("text and all files") << "*.txt|*.txt|*.*|*.*" << "*.txt (*.txt);;*.* (*)";
    QTest::newRow("description named") << "Texty|*.txt" << "Texty (*.txt)";
    QTest::newRow("description with its pattern") << "Texty (*.txt)|*.txt" << "Texty (*.txt)";
    QTest::newRow("several patterns") << "Data|*.txt;*.dat" << "Data (*.txt *.dat)";
    QTest::newRow("no filter") << "" << "";
    QTest::newRow("description without pattern dropped") << "Texty|*.txt|Zbytek" << "Texty (*.txt)";
  }
  void qtFileFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtFileFilter(filter), qt);
  }

  void recorderPutsBackThePreviousBackend() {
    DialogRecorder outer;
    {
      // Recorders nest like scopes: the inner one takes the messages until its block ends and
      // passes none of them on to the outer one.
      DialogRecorder inner;
      ShowInfo(QStringLiteral("inner"));
      // The cast gives both sides of QCOMPARE the same pointer type.
      QCOMPARE(&CurrentDialogBackend(), static_cast<DialogBackend*>(&inner));
    }
    ShowInfo(QStringLiteral("outer"));
    QCOMPARE(outer.Texts(), QStringList({"outer"}));
  }

  void boxCaptionIsProgramName() { QCOMPARE(BoxCaption(), QStringLiteral("platform_dialogs")); }

  void errorEscapingHandlerIsShown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("program's exception") << 0 << "Chyba c. 2";
    QTest::newRow("standard exception") << 1 << "array index out of bounds";
    QTest::newRow("anything else") << 2 << "Unknown error";
  }
  void errorEscapingHandlerIsShown() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    DialogRecorder recorder;
    TObject sender;
    const TNotifyEvent handler = [&](TObject*) {
      if (kind == 0) throw EConvertError(QStringLiteral("Chyba c. 2"));
      if (kind == 1) throw std::out_of_range("array index out of bounds");
      // An int carries no message, so the box can only show a general text.
      throw 42;
    };
    Fire(handler, &sender);  // returns: the program goes on
    QCOMPARE(recorder.Texts(), QStringList({text}));
    QCOMPARE(recorder.Entries.at(0).kind, DialogRecorder::Kind::Error);
  }
};

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
