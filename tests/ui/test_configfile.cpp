// The configuration text file: "Uložit" writes the input configuration of the
// window, "Přečíst" loads it back through the fields' handlers.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "lin/pointfile.h"
#include "window_fixture.h"

namespace {

const QString kDataError = QStringLiteral("Chyba v datech souboru.");

// Lines joined with CR LF, the last one ended too.
QByteArray Lines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    for (QChar c : line) {
      // Code page 1250 for the few letters the files hold.
      static const QHash<QChar, char> cp1250{{u'á', '\xe1'}, {u'č', '\xe8'}, {u'ě', '\xec'}, {u'í', '\xed'},
                                            {u'ř', '\xf8'}, {u'ů', '\xf9'}, {u'ý', '\xfd'}, {u'°', '\xb0'},
                                            {u'ž', '\x9e'}, {u'é', '\xe9'}, {u'ň', '\xf2'}, {u'š', '\x9a'}};
      bytes.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : cp1250.value(c, '?'));
    }
    bytes.append("\r\n");
  }
  return bytes;
}

QStringList Common(const QString& kind, const QString& start, const QString& end, const QString& unit,
                   const QString& linearisation, const QString& damping, const QString& errorCurrent) {
  return {QStringLiteral("Konfigurační data pro KORDA-VIMT:"),
          QString(),
          "vstup: " + kind,
          "dolní mez: " + start,
          "horní mez: " + end,
          "jednotka: " + unit,
          "linearizace: " + linearisation,
          "tlumení: " + damping,
          "chybový proud: " + errorCurrent};
}

const QStringList kPt100File =
    Common(QStringLiteral("odporový teploměr Pt100"), "0", "100", QStringLiteral("°C"),
           QStringLiteral("linearizováno"), "2s", "nadproud") +
    QStringList{QStringLiteral("připojení čidla: třívodičově"), QStringLiteral("Parazitní odpor: 0.250")};

}  // namespace

class ConfigFileTest : public QObject {
  Q_OBJECT
  WindowFixture w;
  QTemporaryDir dir;

  QString WriteFile(const QString& name, const QByteArray& content) { return WriteTestFile(dir, name, content); }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  void Load(const QString& path) {
    w.Boxes->FileAnswers.push_back(path);
    w.F->ctisoub->click();
  }
  void Save(const QString& path) {
    w.Boxes->FileAnswers.push_back(path);
    w.F->Ulosoub->click();
  }

  // What a load leaves in the window, field by field.
  QStringList Snapshot() const {
    TForm1* f = w.F;
    return {f->Vstup->Text(),     f->Pocatek->Text(),  f->Konec->Text(),        f->Label8->Caption(),
            f->Linearizace->Text(), f->Tlumeni->Text(), f->Chybproud->Text(),   f->PripCidl->Text(),
            f->korekcePV->Text(), f->CelkovyOdpor->Text(), f->VzdStKon->Text(), f->DelPomer->Text(),
            f->SnOdpor->Text(),   f->VolenaJednotka->Text(), QString::number(double(RangeStart)),
            QString::number(double(RangeEnd)), QString::number(double(PvCorrection))};
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init() { w.Open(); }
  void cleanup() { w.Close(); }

  void savedFileLoadsBackUnchanged_data();
  void savedFileLoadsBackUnchanged();
  void pt100FileHasExactlyTheseBytes();
  void defectiveFilesEndWithTheDataMessage_data();
  void defectiveFilesEndWithTheDataMessage();
  void malformedFilesNeverCrash_data();
  void malformedFilesNeverCrash();
  void misspeltKindKeyTakesTheKindWithoutItsHandler();
  void lowerLimitReadsWithPointOrComma_data();
  void lowerLimitReadsWithPointOrComma();
  void dampingLosesItsLastCharacter();
  void emptyFileAppliesNothing();
  void pointFileLinearisationKeepsTheSavedUnit();
  void rangeIsSavedWithAPointUnderACommaLocale();
  void incompleteConfigurationIsNotSaved();
  void existingFileIsReplacedWithoutAQuestion();
  void unwritableFileReportsItsErrorCode();
  void missingFileReportsItsErrorCodeAndAppliesNothing();
};

// A file of each family loads, saves back byte for byte and loads again into
// the same window, without a message.
void ConfigFileTest::savedFileLoadsBackUnchanged_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("resistance thermometer") << kPt100File;
  QTest::newRow("rheostat") << Common("reostat", "0", "400", "Ohm", "nelinearizováno", "1s", "podproud") +
                                   QStringList{QStringLiteral("připojení čidla: dvouvodičově")};
  QTest::newRow("resistor difference")
      << Common(QStringLiteral("rozdíl dvou rezistorů"), "0", "100", "Ohm", "nelinearizováno", "1s", "vyřazen") +
             QStringList{QStringLiteral("max. hodnota součtu obou rezistorů: 200.000")};
  QTest::newRow("potentiometer") << Common("potenciometr", "0", "100", "Ohm", "nelinearizováno", "1s", "nadproud") +
                                        QStringList{QStringLiteral("připojení čidla: třívodičově")};
  QTest::newRow("thermocouple")
      << Common(QStringLiteral("termočlánek K"), "0", "500", QStringLiteral("°C"), "linearizováno", "3s",
                "nadproud") +
             QStringList{QStringLiteral("vzdálenost st. konce: interní studený konec")};
  QTest::newRow("voltage, six decimals")
      << Common(QStringLiteral("napětí"), "0.001", "0.05", "V", "nelinearizováno", "1s", "nadproud") +
             QStringList{QStringLiteral("zeslabení děličem: 1")};
  QTest::newRow("current") << Common("proud", "0.5", "1.5", "mA", "nelinearizováno", "1s", "podproud") +
                                  QStringList{QStringLiteral("snímací odpor: 50")};
  QTest::newRow("U/I input") << Common("4...20 mA-vstup U/I", "4", "20", "", "nelinearizováno", "1s", "nadproud");
  // The unit a user chose for a U/I input is what the file keeps of it.
  QTest::newRow("U/I input in %") << Common("4...20 mA-vstup U/I", "0", "100", "%", "linearizováno", "1s", "nadproud");
  QTest::newRow("U/I voltage input in °C")
      << Common("0...10 V-vstup U/I", "0", "150", QStringLiteral("°C"), "linearizováno", "1s", "nadproud");
}

void ConfigFileTest::savedFileLoadsBackUnchanged() {
  QFETCH(QStringList, lines);
  const QByteArray original = Lines(lines);
  Load(WriteFile("original.txt", original));
  QCOMPARE(w.Boxes->Texts().join('|'), QString());
  QCOMPARE(FileOperationOk, 1);
  const QStringList loaded = Snapshot();
  QVERIFY(!w.F->Vstup->Text().isEmpty());

  const QString saved = dir.filePath("saved.txt");
  Save(saved);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(QString::fromLatin1(ReadFile(saved)), QString::fromLatin1(original));

  w.Close();
  w.Open();
  Load(saved);
  QCOMPARE(Snapshot(), loaded);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QVERIFY(w.F->ctisoub->Enabled() && w.F->Ulosoub->Enabled());
}

void ConfigFileTest::pt100FileHasExactlyTheseBytes() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  const QString saved = dir.filePath("exact.txt");
  FileOperationOk = 0;
  Save(saved);
  QCOMPARE(FileOperationOk, 1);
  QCOMPARE(ReadFile(saved).toHex(' '),
           QByteArray("Konfigura\xe8n\xed data pro KORDA-VIMT:\r\n"
                      "\r\n"
                      "vstup: odporov\xfd teplom\xecr Pt100\r\n"
                      "doln\xed mez: 0\r\n"
                      "horn\xed mez: 100\r\n"
                      "jednotka: \xb0" "C\r\n"
                      "linearizace: linearizov\xe1no\r\n"
                      "tlumen\xed: 2s\r\n"
                      "chybov\xfd proud: nadproud\r\n"
                      "p\xf8ipojen\xed \xe8idla: t\xf8\xedvodi\xe8ov\xec\r\n"
                      "Parazitn\xed odpor: 0.250\r\n")
               .toHex(' '));
}

void ConfigFileTest::defectiveFilesEndWithTheDataMessage_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("kind");  // Vstup afterwards
  QTest::addColumn<int>("fileOperationOk");
  QTest::newRow("one more empty line at the end: all taken, then the message")
      << Lines(kPt100File) + "\r\n" << QStringLiteral("odporový teploměr Pt100") << 1;
  QTest::newRow("wrong first line: nothing taken")
      << Lines(QStringList{"Konfigurace:"} + kPt100File.mid(1)) << QString() << 1;
  QTest::newRow("range value too large for the rounding")
      << Lines(Common(QStringLiteral("napětí"), "1e300", "2", "V", "nelinearizováno", "1s", "nadproud"))
      << QStringLiteral("napětí") << 0;
  QTest::newRow("range value too large for a 64-bit integer at six decimals")
      << Lines(Common(QStringLiteral("napětí"), "1e14", "2", "V", "nelinearizováno", "1s", "nadproud"))
      << QStringLiteral("napětí") << 0;
  QTest::newRow("range value that is no number")
      << Lines(Common(QStringLiteral("napětí"), "abc", "2", "V", "nelinearizováno", "1s", "nadproud"))
      << QStringLiteral("napětí") << 0;
  QTest::newRow("a kind the program does not know")
      << Lines(Common(QStringLiteral("termočlánek X"), "0", "1", "V", "nelinearizováno", "1s", "nadproud"))
      << QString() << 1;
}

void ConfigFileTest::defectiveFilesEndWithTheDataMessage() {
  QFETCH(QByteArray, content);
  QFETCH(QString, kind);
  QFETCH(int, fileOperationOk);
  FileOperationOk = -1;
  Load(WriteFile("defective.txt", content));
  QCOMPARE(w.Boxes->Texts().value(w.Boxes->Texts().size() - 1), kDataError);
  QCOMPARE(w.F->Vstup->Text(), kind);
  QCOMPARE(FileOperationOk, fileOperationOk);
  QVERIFY(w.F->ctisoub->Enabled());
}

void ConfigFileTest::malformedFilesNeverCrash_data() {
  QTest::addColumn<QByteArray>("content");
  QByteArray binary;
  for (int i = 0; i < 4096; ++i) binary.append(static_cast<char>((i * 37) & 0xFF));
  QTest::newRow("truncated in the middle of a key") << Lines(kPt100File).left(120);
  QTest::newRow("truncated after the kind") << Lines(kPt100File.mid(0, 3));
  QTest::newRow("binary") << binary;
  QTest::newRow("a very long line") << QByteArray(1 << 20, 'x');
  QTest::newRow("a very long value")
      << Lines(kPt100File.mid(0, 3)) + "doln\xed mez: " + QByteArray(100000, '9') + "\r\n";
  QTest::newRow("only line ends") << QByteArray("\n\n\r\n\r");
}

void ConfigFileTest::malformedFilesNeverCrash() {
  QFETCH(QByteArray, content);
  Load(WriteFile("malformed.txt", content));
  QVERIFY(w.F->ctisoub->Enabled());
  QVERIFY(!w.Boxes->Texts().isEmpty());
}

void ConfigFileTest::misspeltKindKeyTakesTheKindWithoutItsHandler() {
  QStringList lines = kPt100File;
  lines[2] = QStringLiteral("Vstup: odporový teploměr Pt100");
  Load(WriteFile("misspelt.txt", Lines(lines)));
  QCOMPARE(w.F->Vstup->Text(), QStringLiteral("odporový teploměr Pt100"));
  QVERIFY(InputKindCopy.isEmpty());  // VstupChange did not run
  QVERIFY(w.F->Pocatek->Text().isEmpty());
  QCOMPARE(w.Boxes->Texts().last(), kDataError);
}

void ConfigFileTest::lowerLimitReadsWithPointOrComma_data() {
  QTest::addColumn<QString>("value");
  QTest::newRow("point") << "0.5";
  QTest::newRow("comma, from a file saved under a comma locale") << "0,5";
}

void ConfigFileTest::lowerLimitReadsWithPointOrComma() {
  QFETCH(QString, value);
  QStringList lines = kPt100File;
  lines[3] = "dolní mez: " + value;
  Load(WriteFile("half.txt", Lines(lines)));
  QCOMPARE(RangeStart, 0.5L);
  QCOMPARE(w.F->Pocatek->Text(), QStringLiteral("0.5"));
  QCOMPARE(w.Boxes->Texts(), QStringList());
}

void ConfigFileTest::dampingLosesItsLastCharacter() {
  QStringList lines = kPt100File;
  lines[7] = QStringLiteral("tlumení: 0.5s");
  Load(WriteFile("damping.txt", Lines(lines)));
  QCOMPARE(w.F->Tlumeni->Text(), QStringLiteral("0.5"));
  lines[7] = QStringLiteral("tlumení: 15");
  Load(WriteFile("damping.txt", Lines(lines)));
  QCOMPARE(w.F->Tlumeni->Text(), QStringLiteral("1"));
}

void ConfigFileTest::emptyFileAppliesNothing() {
  FileOperationOk = 0;
  Load(WriteFile("empty.txt", QByteArray()));
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(FileOperationOk, 1);
  QVERIFY(w.F->Vstup->Text().isEmpty());
}

// The point-file chooser opens in the middle of the load; the unit the file
// names is applied after it, so a saved "ze souboru" configuration comes back
// with its unit.
void ConfigFileTest::pointFileLinearisationKeepsTheSavedUnit() {
  const QString points = WriteFile("points.txt", "0 0\n50 40\n100 100\n");
  const QString config = WriteFile(
      "zesouboru.txt", Lines(Common(QStringLiteral("odporový teploměr Pt100"), "0", "100", QStringLiteral("°C"),
                                    QStringLiteral("ze souboru"), "2s", "nadproud") +
                             QStringList{QStringLiteral("připojení čidla: třívodičově"),
                                         QStringLiteral("Parazitní odpor: 0.000")}));
  w.Boxes->FileAnswers.push_back(config);
  w.Boxes->FileAnswers.push_back(points);
  w.F->ctisoub->click();
  QCOMPARE(w.Boxes->FileRequests.size(), std::size_t{2});
  QVERIFY(PointFileReady());
  QCOMPARE(w.F->Linearizace->Text(), QStringLiteral("ze souboru"));
  QCOMPARE(w.F->VolenaJednotka->Text(), QStringLiteral("°C"));
  QCOMPARE(w.F->Label8->Caption(), QStringLiteral("°C"));
  QCOMPARE(w.Boxes->Texts(), QStringList());

  const QString saved = dir.filePath("zesouboru-saved.txt");
  Save(saved);
  QCOMPARE(ReadFile(saved), ReadFile(config));
}

void ConfigFileTest::rangeIsSavedWithAPointUnderACommaLocale() {
  SetDecimalSeparator(QChar(','));
  QStringList lines = kPt100File;
  lines[3] = QStringLiteral("dolní mez: 0.5");
  lines[4] = QStringLiteral("horní mez: 99.25");
  Load(WriteFile("comma.txt", Lines(lines)));
  QCOMPARE(w.F->Pocatek->Text(), QStringLiteral("0,5"));
  const QString saved = dir.filePath("comma-saved.txt");
  Save(saved);
  QCOMPARE(ReadFile(saved), Lines(lines));
}

void ConfigFileTest::incompleteConfigurationIsNotSaved() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  w.F->Linearizace->SetText(QString());
  w.Boxes->Clear();
  const QString target = dir.filePath("never.txt");
  Save(target);
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Není zadán způsob linearizace")});
  QVERIFY(w.Boxes->FileRequests.empty());  // no save dialog
  QVERIFY(!QFile::exists(target));
  QVERIFY(w.F->Ulosoub->Enabled());
}

void ConfigFileTest::existingFileIsReplacedWithoutAQuestion() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  const QString target = WriteFile("existing.txt", QByteArray(5000, 'z'));
  Save(target);
  QCOMPARE(ReadFile(target), Lines(kPt100File));
  const FileDialogRequest& request = w.Boxes->FileRequests.back();
  QVERIFY(!request.ConfirmOverwrite);
  QCOMPARE(request.DefaultExt, QStringLiteral("txt"));
  QCOMPARE(request.Filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
}

void ConfigFileTest::unwritableFileReportsItsErrorCode() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  Save(dir.filePath("no-such-folder/out.txt"));
  QCOMPARE(w.Boxes->Texts().size(), 1);
  QVERIFY2(w.Boxes->Texts().first().startsWith(QStringLiteral("Chyba c. ")), qPrintable(w.Boxes->Texts().first()));
  QVERIFY(w.F->Ulosoub->Enabled());
}

void ConfigFileTest::missingFileReportsItsErrorCodeAndAppliesNothing() {
  Load(dir.filePath("missing.txt"));
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Chyba c. 2")});
  QVERIFY(w.F->Vstup->Text().isEmpty());
  QVERIFY(w.F->ctisoub->Enabled() && w.F->Ulosoub->Enabled());
}

QTEST_MAIN(ConfigFileTest)
#include "test_configfile.moc"
