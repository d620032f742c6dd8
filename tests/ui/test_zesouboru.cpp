// "ze souboru": the linearisation from the user's point file. Choosing it runs
// the file chooser; a file that gives no points sets the kind up afresh; the
// range fields are checked against the first and the last desired value.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "lin/methoddialog.h"
#include "lin/pointfile.h"
#include "window_fixture.h"

namespace {
const QString kPt100 = QStringLiteral("odporový teploměr Pt100");
const QString kZeSouboru = QStringLiteral("ze souboru");
const QStringList kAllLinearisations{QStringLiteral("linearizováno"), QStringLiteral("nelinearizováno"),
                                     QStringLiteral("ze souboru")};
}  // namespace

class ZeSouboruTest : public QObject {
  Q_OBJECT
  WindowFixture w;
  QTemporaryDir dir;

  QString WriteFile(const QString& name, const QByteArray& content) { return WriteTestFile(dir, name, content); }

  // A thermometer with its fields filled, then "ze souboru" typed by the user.
  void ChooseFromFile(const std::optional<QString>& answer) {
    w.SetKind(kPt100);
    w.F->PripCidl->SetText(QStringLiteral("třívodičově"));
    w.F->Pocatek->SetText(QStringLiteral("0"));
    w.F->Konec->SetText(QStringLiteral("100"));
    w.Boxes->FileAnswers.push_back(answer);
    TypeText(w.F->Linearizace, QStringLiteral("z"));
  }

  // What a failed choice leaves: the kind set up again from scratch.
  void VerifyKindSetUpAfresh() {
    QCOMPARE(w.F->Vstup->Text(), kPt100);
    QVERIFY(w.F->Linearizace->Text().isEmpty());
    QCOMPARE(w.F->Linearizace->Items(), kAllLinearisations);
    QVERIFY(w.F->PripCidl->Text().isEmpty());
    QVERIFY(w.F->Pocatek->Text().isEmpty());
    QVERIFY(w.F->Konec->Text().isEmpty());
    QVERIFY(w.F->VolenaJednotka->isHidden());
    QCOMPARE(int(PvUnitCode), 32);
    QCOMPARE(int(FileLinearisationPrepared), 1);
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init() { w.Open(); }
  void cleanup() { w.Close(); }

  void rangeBeforeAnyPointFileIsNotTested();
  void cancelledFileDialogSetsTheKindUpAfresh();
  void fileWithoutPointsSetsTheKindUpAfresh();
  void readFileSwitchesToTheFreeUnit();
  void fileOfMoreThanHundredPointsSetsTheKindUpAfresh();
  void laterChangeOfKindKeepsThePoints();
  void rangeAgainstTheEndsOfTheTable_data();
  void rangeAgainstTheEndsOfTheTable();
  void programStateResetForgetsTheFileRead();
};

// After the read-all sequence put "ze souboru" there, before any file was read.
void ZeSouboruTest::rangeBeforeAnyPointFileIsNotTested() {
  QVERIFY(!PointFileReady());
  w.SetKind(kPt100);
  w.F->Linearizace->SetText(kZeSouboru);
  w.F->Pocatek->SetText(QStringLiteral("-99999"));
  w.F->PocatekExit(w.F->Pocatek);
  w.F->Konec->SetText(QStringLiteral("-99998"));
  w.F->KonecExit(w.F->Konec);
  QVERIFY(w.Boxes->Texts().isEmpty());
  QCOMPARE(int(StartOutOfRangeFlag), 0);
  QCOMPARE(int(EndOutOfRangeFlag), 0);
  QCOMPARE(RangeStart, -99999.0L);
}

void ZeSouboruTest::cancelledFileDialogSetsTheKindUpAfresh() {
  ChooseFromFile(std::nullopt);
  QCOMPARE(w.Boxes->FileRequests.size(), std::size_t{1});
  VerifyKindSetUpAfresh();
}

void ZeSouboruTest::fileWithoutPointsSetsTheKindUpAfresh() {
  ChooseFromFile(WriteFile(QStringLiteral("nonumbers.txt"), "abc def\n"));
  QVERIFY(!w.Boxes->Texts().isEmpty());  // the file chooser says why
  VerifyKindSetUpAfresh();
}

void ZeSouboruTest::readFileSwitchesToTheFreeUnit() {
  ChooseFromFile(WriteFile(QStringLiteral("falling.txt"), "0 100\n5 50\n10 0\n"));
  QVERIFY(w.Boxes->Texts().isEmpty());
  QCOMPARE(w.F->Linearizace->Text(), kZeSouboru);
  QCOMPARE(w.F->Label4->Caption(), QStringLiteral("Měřicí rozsah po linearizaci"));
  QVERIFY(!w.F->VolenaJednotka->isHidden() && w.F->VolenaJednotka->isEnabled());
  QCOMPARE(w.F->VolenaJednotka->Text(), QStringLiteral("Bez jednotky"));
  // The code follows the unit only once its own handler runs (the write-all does).
  QCOMPARE(int(PvUnitCode), 32);
  QVERIFY(RangeUnitText.isEmpty());
  for (TLabel* label : {w.F->Label8, w.F->Label9, w.F->Label22, w.F->Label24, w.F->Label37, w.F->Label38,
                        w.F->Label56, w.F->Label57, w.F->Label66, w.F->Label67})
    QVERIFY(label->Caption().isEmpty());
  QCOMPARE(w.F->Label23->Caption(), QStringLiteral("°C"));
  QCOMPARE(w.F->Label26->Caption(), QStringLiteral("°C"));
  QCOMPARE(int(FileLinearisationPrepared), 1);
  // The range fields were not emptied by a successful choice.
  QCOMPARE(w.F->Pocatek->Text(), QStringLiteral("0"));
}

// The first hundred points are not the file the user chose: the method
// dialog closes as for an unreadable file, and the kind starts afresh.
void ZeSouboruTest::fileOfMoreThanHundredPointsSetsTheKindUpAfresh() {
  ChooseFromFile(WriteFile(QStringLiteral("good.txt"), "0 100\n5 50\n10 0\n"));
  QCOMPARE(w.Boxes->Take(), QStringList{});
  QVERIFY(Form4->isVisible());

  QByteArray many;
  for (int i = 1; i <= 101; ++i) many += QByteArray::number(i) + ' ' + QByteArray::number(10 * i) + '\n';
  ChooseFromFile(WriteFile(QStringLiteral("many.txt"), many));

  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Maximální počet bodů pro linearizaci je 100.")});
  QVERIFY(!Form4->isVisible());
  QVERIFY(!PointFileReady());
  VerifyKindSetUpAfresh();
}

void ZeSouboruTest::laterChangeOfKindKeepsThePoints() {
  ChooseFromFile(WriteFile(QStringLiteral("three.txt"), "1 10\n2 20\n3 30\n"));
  QVERIFY(PointFileReady());
  w.SetKind(QStringLiteral("reostat"));
  QVERIFY(w.F->Linearizace->Text().isEmpty());
  QVERIFY(PointFileReady());
  QCOMPARE(int(LinPointCount), 3);
  QCOMPARE(LinPointsDesired[3], 30.0L);
  QCOMPARE(int(FileLinearisationPrepared), 1);
}

void ZeSouboruTest::rangeAgainstTheEndsOfTheTable_data() {
  QTest::addColumn<QByteArray>("points");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::addColumn<QStringList>("messages");

  const QByteArray falling = "0 100\n5 50\n10 0\n";
  const QByteArray rising = "0 -10\n4 0\n10 20\n";
  const QString lower = QStringLiteral("Dolní hodnota rozsahu musí být v intervalu ");
  const QString upper = QStringLiteral("Horní hodnota rozsahu musí být v intervalu ");
  QTest::newRow("falling table: values between pass") << falling << "50" << "60" << QStringList{};
  QTest::newRow("falling table: the ends themselves pass") << falling << "100" << "0" << QStringList{};
  QTest::newRow("falling table: start above the first value")
      << falling << "150" << "" << QStringList{lower + "100.000 až 0.000 "};
  QTest::newRow("falling table: end below the last value")
      << falling << "50" << "-1" << QStringList{upper + "100.000 až 0.000 "};
  QTest::newRow("no span test: 10 to 10.5 passes") << falling << "10" << "10.5" << QStringList{};
  QTest::newRow("rising table: start below the first value")
      << rising << "-20" << "" << QStringList{lower + "-10.000 až 20.000 "};
}

void ZeSouboruTest::rangeAgainstTheEndsOfTheTable() {
  QFETCH(QByteArray, points);
  QFETCH(QString, start);
  QFETCH(QString, end);
  QFETCH(QStringList, messages);

  ChooseFromFile(WriteFile(QStringLiteral("points.txt"), points));
  QCOMPARE(w.F->Linearizace->Text(), kZeSouboru);
  w.F->Pocatek->SetText(QString());
  w.F->Konec->SetText(QString());
  w.Boxes->Clear();

  w.F->Pocatek->SetText(start);
  w.F->PocatekExit(w.F->Pocatek);
  if (!end.isEmpty()) {
    w.F->Konec->SetText(end);
    w.F->KonecExit(w.F->Konec);
  }
  QCOMPARE(w.Boxes->Texts(), messages);
  QCOMPARE(int(SpanErrorFlag), 0);
}

// What every case starts from: no point file read, whatever ran before.
void ZeSouboruTest::programStateResetForgetsTheFileRead() {
  ChooseFromFile(WriteFile(QStringLiteral("three.txt"), "1 10\n2 20\n3 30\n"));
  QVERIFY(PointFileReady());
  ResetProgramState();
  QVERIFY(!PointFileReady());
  QCOMPARE(int(LinPointCount), 0);
  QCOMPARE(LinPointsDesired[3], 0.0L);
  QCOMPARE(int(FileOperationOk), 0);
  QCOMPARE(int(PvUnitCode), 0);
  QVERIFY(InputKindCopy.isEmpty());
}

QTEST_MAIN(ZeSouboruTest)
#include "test_zesouboru.moc"
