// The configuration text file: "Uložit" writes the input configuration of the
// window, "Přečíst" loads it back through the fields' handlers.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "lin/pointfile.h"
#include "window_fixture.h"

namespace {

// First line of the box for a refused file; Refused() adds the second line. It must be defined
// above kNotAConfigurationFile, which is built from it at start-up, since globals of one file are
// initialised in the order they are written.
const QString kDataError = QStringLiteral("Chyba v datech souboru.");

// Lines joined with CR LF, the last one ended too.
QByteArray Lines(const QStringList& lines) {
  // Builds bytes rather than text, so a test can append raw bytes such as "doln\xed m" to the
  // result and form a broken last line.
  QByteArray bytes;
  for (const QString& line : lines) {
    for (QChar c : line) {
      // Code page 1250 for the few letters the files hold.
      static const QHash<QChar, char> cp1250{{u'á', '\xe1'}, {u'č', '\xe8'}, {u'ě', '\xec'}, {u'í', '\xed'},
                                            {u'ř', '\xf8'}, {u'ů', '\xf9'}, {u'ý', '\xfd'}, {u'°', '\xb0'},
                                            {u'ž', '\x9e'}, {u'é', '\xe9'}, {u'ň', '\xf2'}, {u'š', '\x9a'}};
      // Characters below 128 pass through unchanged, including a NUL, which the damaged-file rows
      // rely on. Others go through the table, for example "č" becomes E8. A letter the table lacks
      // turns into "?", so new test texts with other letters need an entry there first.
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

// Eleven lines: the nine common ones, then wiring and correction. kPt100Expected describes the
// same lines one for one, so a line added here needs an entry there as well.
const QStringList kPt100File =
    Common(QStringLiteral("odporový teploměr Pt100"), "0", "100", QStringLiteral("°C"),
           QStringLiteral("linearizováno"), "2s", "nadproud") +
    QStringList{QStringLiteral("připojení čidla: třívodičově"), QStringLiteral("Parazitní odpor: 0.250")};

}  // namespace

// Each test drives the real buttons. Load() and Save() queue an answer for the file dialog and
// click, then the test looks at the message boxes, the fields, the global values and the bytes on
// disk.
class ConfigFileTest : public QObject {
  Q_OBJECT
  WindowFixture w;
  // One folder serves the whole run, and names such as "saved.txt" are used again by later rows.
  // Tests that prove a file was not written therefore use a name of their own, such as
  // "never.txt".
  QTemporaryDir dir;

  QString WriteFile(const QString& name, const QByteArray& content) { return WriteTestFile(dir, name, content); }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields a marker instead of an empty array, so it cannot be
    // mistaken for an empty file and the failed comparison says what happened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  void Load(const QString& path) {
    // The answer has to be queued before the click, because the dialog opens and is answered while
    // click() is still running.
    w.Boxes->FileAnswers.push_back(path);
    w.F->ctisoub->click();
  }
  void Save(const QString& path) {
    w.Boxes->FileAnswers.push_back(path);
    w.F->Ulosoub->click();
  }
  // A Pt100 "ze souboru" in `unit` loaded from a configuration file, its
  // point file chosen as the load asks for it.
  void LoadPt100FromPointFile(const QString& unit) {
    // Three pairs of numbers for the point file. The name differs from the one used in
    // pointFileLinearisationKeepsTheSavedUnit, though both go to the same folder.
    const QString points = WriteFile("points2.txt", "0 0\n50 40\n100 100\n");
    const QString config = WriteFile(
        "zesouboru.txt",
        Lines(Common(QStringLiteral("odporový teploměr Pt100"), "0", "100", unit, QStringLiteral("ze souboru"), "2s",
                     "nadproud") +
              QStringList{QStringLiteral("připojení čidla: třívodičově"), QStringLiteral("Parazitní odpor: 0.000")}));
    // Two answers for one click, in the order of the dialogs: first the configuration, then the
    // point file that its "ze souboru" line asks for.
    w.Boxes->FileAnswers.push_back(config);
    w.Boxes->FileAnswers.push_back(points);
    w.F->ctisoub->click();
  }

  // What a load leaves in the window, field by field.
  QStringList Snapshot() const {
    // Field texts and the global values behind them are taken together, so a load that restored
    // the texts but left a changed number would still be noticed. The numbers are cast to double
    // because QString::number has no long double form; it prints them with six significant digits
    // and a point, whatever the user's separator.
    TForm1* f = w.F;
    return {f->Vstup->Text(),     f->Pocatek->Text(),  f->Konec->Text(),        f->Label8->Caption(),
            f->Linearizace->Text(), f->Tlumeni->Text(), f->Chybproud->Text(),   f->PripCidl->Text(),
            f->korekcePV->Text(), f->CelkovyOdpor->Text(), f->VzdStKon->Text(), f->DelPomer->Text(),
            f->SnOdpor->Text(),   f->VolenaJednotka->Text(), QString::number(double(RangeStart)),
            QString::number(double(RangeEnd)), QString::number(double(PvCorrection)),
            QString::number(double(DividerRatio)), QString::number(double(SenseResistor)),
            QString::number(double(DampingTime)), QString::number(PvUnitCode), InputKindCopy,
            f->Label4->Caption(), f->Label23->Caption()};
  }

 private slots:
  // Without the folder each later test would fail for a misleading reason, so the run stops here.
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init() { w.Open(); }
  void cleanup() { w.Close(); }

  void savedFileLoadsBackUnchanged_data();
  void savedFileLoadsBackUnchanged();
  void pt100FileHasExactlyTheseBytes();
  void damagedFileGetsOneBoxAndChangesNothing_data();
  void damagedFileGetsOneBoxAndChangesNothing();
  void malformedFilesNeverCrash_data();
  void malformedFilesNeverCrash();
  void severalConfigurationsApplyOneAfterAnother();
  void lowerLimitReadsWithPointOrComma_data();
  void lowerLimitReadsWithPointOrComma();
  void numbersReadWithEitherSeparator_data();
  void numbersReadWithEitherSeparator();
  void uiInputWithoutUnitIsNotSaved();
  void noUnitSurvivesSaveAndLoad_data();
  void noUnitSurvivesSaveAndLoad();
  void dampingLosesItsLastCharacter();
  void emptyFileAppliesNothing();
  void pointFileLinearisationKeepsTheSavedUnit();
  void leavingThePointFileSavesAFileThatLoads();
  void leavingThePointFileGivesTheKindItsUnitBack_data();
  void leavingThePointFileGivesTheKindItsUnitBack();
  void rangeIsSavedWithAPointUnderACommaLocale();
  void incompleteConfigurationIsNotSaved();
  void existingFileIsReplacedWithoutAQuestion();
  void unwritableFileReportsItsErrorCode();
  void missingFileReportsItsErrorCodeAndAppliesNothing();
};

// A file of each family loads, saves back byte for byte and loads again into
// the same window, without a message.
void ConfigFileTest::savedFileLoadsBackUnchanged_data() {
  // The saved file must equal the input byte for byte, so the rows have to use the program's own
  // number format. Correction and resistor sum carry three decimals, as in "0.250" and "200.000",
  // while range limits, divider and sense resistor have no padding, as in "100" and "1".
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
  // U/I inputs add nothing after the nine common lines, so the file ends with the error current.
  QTest::newRow("U/I input without a unit shown")
      << Common("4...20 mA-vstup U/I", "4", "20", "Bez jednotky", "nelinearizováno", "1s", "nadproud");
  // Values of several decimals, each kind and each linearisation the file can name.
  QTest::newRow("Pt1000, square root, three decimals")
      << Common(QStringLiteral("odporový teploměr Pt1000"), "-50.125", "150.375", QStringLiteral("°C"),
                QStringLiteral("druhá odmocnina"), "2.5s", "podproud") +
             QStringList{QStringLiteral("připojení čidla: čtyřvodičově"), QStringLiteral("Parazitní odpor: 0.125")};
  QTest::newRow("Ni100, unlinearised")
      << Common(QStringLiteral("odporový teploměr Ni100"), "-20.5", "120.75", QStringLiteral("°C"),
                QStringLiteral("nelinearizováno"), "0.5s", "vyřazen") +
             QStringList{QStringLiteral("připojení čidla: dvouvodičově"), QStringLiteral("Parazitní odpor: -0.375")};
  QTest::newRow("Ni1000") << Common(QStringLiteral("odporový teploměr Ni1000"), "10.001", "99.999",
                                    QStringLiteral("°C"), "linearizováno", "4s", "nadproud") +
                                 QStringList{QStringLiteral("připojení čidla: třívodičově"),
                                             QStringLiteral("Parazitní odpor: 1.500")};
  // One row per letter, each with limits that have decimals. K is missing because the row
  // "thermocouple" covers it.
  const struct {
    const char* Letter;
    const char* Start;
    const char* End;
  } thermocouples[] = {{"B", "600.125", "1200.5"}, {"E", "400.125", "800.5"}, {"J", "400.125", "800.5"},
                       {"N", "400.125", "800.5"},  {"L", "400.125", "800.5"}, {"R", "100.125", "700.5"},
                       {"S", "100.125", "700.5"},  {"T", "-150.25", "350.5"}};
  // B is the one letter saved as "nelinearizováno". The letter is turned into a QString for that
  // test, since comparing two char pointers would compare addresses and not text.
  for (const auto& tc : thermocouples)
    QTest::newRow(qPrintable(QStringLiteral("termočlánek %1").arg(tc.Letter)))
        << Common(QStringLiteral("termočlánek %1").arg(tc.Letter), tc.Start, tc.End, QStringLiteral("°C"),
                  QString::fromLatin1(tc.Letter) == "B" ? QStringLiteral("nelinearizováno")
                                                        : QStringLiteral("linearizováno"),
                  "1.25s", "podproud") +
               QStringList{QStringLiteral("vzdálenost st. konce: externí studený konec")};
  QTest::newRow("thermocouple, square root")
      << Common(QStringLiteral("termočlánek J"), "0.5", "300.25", QStringLiteral("°C"), QStringLiteral("druhá odmocnina"),
                "1s", "nadproud") +
             QStringList{QStringLiteral("vzdálenost st. konce: interní studený konec")};
  QTest::newRow("rheostat, decimals") << Common("reostat", "10.25", "390.125", "Ohm", "nelinearizováno", "1.5s",
                                                "nadproud") +
                                             QStringList{QStringLiteral("připojení čidla: čtyřvodičově")};
  QTest::newRow("voltage, divider of decimals")
      << Common(QStringLiteral("napětí"), "0.012345", "0.123456", "V", "nelinearizováno", "1s", "nadproud") +
             QStringList{QStringLiteral("zeslabení děličem: 0.25")};
  QTest::newRow("current, sense resistor of decimals")
      << Common("proud", "0.125", "1.875", "mA", "nelinearizováno", "1s", "podproud") +
             QStringList{QStringLiteral("snímací odpor: 49.9")};
  // The next two rows give U/I inputs a unit other than "Bez jednotky": the file has to keep the
  // chosen one, even Ohm on a voltage input.
  QTest::newRow("0...20 mA in mA") << Common("0...20 mA-vstup U/I", "0.5", "19.5", "mA", "nelinearizováno", "1s",
                                             "vyřazen");
  QTest::newRow("0...10 V in Ohm") << Common("0...10 V-vstup U/I", "0.25", "9.75", "Ohm", "nelinearizováno", "1s",
                                             "nadproud");
  // The unit a user chose for a U/I input is what the file keeps of it.
  QTest::newRow("U/I input in %") << Common("4...20 mA-vstup U/I", "0", "100", "%", "linearizováno", "1s", "nadproud");
  QTest::newRow("U/I voltage input in °C")
      << Common("0...10 V-vstup U/I", "0", "150", QStringLiteral("°C"), "linearizováno", "1s", "nadproud");
}

void ConfigFileTest::savedFileLoadsBackUnchanged() {
  QFETCH(QStringList, lines);
  const QByteArray original = Lines(lines);
  Load(WriteFile("original.txt", original));
  // Joined into one string, so a failure prints the text of the unexpected boxes and not just a
  // differing list size.
  QCOMPARE(w.Boxes->Texts().join('|'), QString());
  QCOMPARE(ConfigFileOperationOk, 1);
  const QStringList loaded = Snapshot();
  // Two loads that both applied nothing would have equal snapshots. This line rules that out.
  QVERIFY(!w.F->Vstup->Text().isEmpty());

  const QString saved = dir.filePath("saved.txt");
  Save(saved);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  // Latin-1 maps each byte to one character, so the comparison is still exact per byte and a
  // failure prints readable lines.
  QCOMPARE(QString::fromLatin1(ReadFile(saved)), QString::fromLatin1(original));

  // The window is reopened so that the fields seen next come from the saved file and are not left
  // over from the first load.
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
  // The load before has already used this flag. Clearing it makes sure that the 1 checked below
  // was set by the save.
  ConfigFileOperationOk = 0;
  Save(saved);
  QCOMPARE(ConfigFileOperationOk, 1);
  // Compared as hex, so that a failure shows the exact byte, line ends included. In the unit line
  // the literal is split between \xb0 and C because C is a hex digit and would otherwise be read
  // as part of the escape.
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

// What the box of a refused file says: the data message, the line and why.
QString Refused(int line, const QString& reason) {
  // Refused(4, "x") gives the data message, a line feed, then "Řádek 4: x". Lines count from 1, as
  // in the box.
  return kDataError + QStringLiteral("\nŘádek %1: ").arg(line) + reason;
}
// For a line that is there but wrong. The full stop is added here, so the texts passed in carry
// none.
QString Expected(int line, const QString& what) { return Refused(line, "očekává se " + what + "."); }
QString EndsAt(int line, const QString& what) { return Refused(line, "soubor končí, očekává se " + what + "."); }

// What each line of kPt100File is, as the box names it.
const QStringList kPt100Expected{
    QString(),
    QStringLiteral("prázdný řádek"),
    QStringLiteral("„vstup:“ s jedním ze vstupů, které okno nabízí"),
    QStringLiteral("„dolní mez:“ s číslem"),
    QStringLiteral("„horní mez:“ s číslem"),
    QStringLiteral("„jednotka:“"),
    QStringLiteral("„linearizace:“"),
    QStringLiteral("„tlumení:“ s číslem a písmenem s"),
    QStringLiteral("„chybový proud:“"),
    QStringLiteral("„připojení čidla:“"),
    QStringLiteral("„Parazitní odpor:“ s číslem"),
};
// A wrong first line has this wording of its own, which is why entry 0 of kPt100Expected is empty.
const QString kNotAConfigurationFile =
    Refused(1, QStringLiteral("soubor není konfigurační soubor, očekává se „Konfigurační data pro KORDA-VIMT:“."));

QStringList Replaced(QStringList lines, int line, const QString& text) {
  lines[line - 1] = text;
  return lines;
}

// A damaged file is refused whole, with one box that names its line; nothing
// of it reaches the window, and no handler speaks. The window before holds a
// Pt100 range too narrow for its span, so that every run of the range
// handlers would show its message.
void ConfigFileTest::damagedFileGetsOneBoxAndChangesNothing_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");  // empty: no box
  // The flag expected after the load. It is 0 in the rows where a number cannot be read or is too
  // large, and 1 in the others, even though those files are refused too.
  QTest::addColumn<int>("fileOperationOk");

  QTest::newRow("empty file: no box") << QByteArray() << QString() << 1;
  // Five hundred wrong lines still give one box: reading stops at the first of them.
  QTest::newRow("wrong header, 500 lines") << Lines(QStringList(500, QStringLiteral("dolní mez: 5")))
                                           << kNotAConfigurationFile << 1;
  QTest::newRow("wrong first line") << Lines(Replaced(kPt100File, 1, "Konfigurace:")) << kNotAConfigurationFile << 1;
  // Unlike the empty file above, a file of bare line ends has a first line, and that line is not
  // the header.
  QTest::newRow("only line ends") << QByteArray("\n\n\r\n\r") << kNotAConfigurationFile << 1;
  for (int kept = 1; kept < kPt100File.size(); ++kept)
    QTest::newRow(qPrintable(QStringLiteral("truncated after line %1").arg(kept)))
        << Lines(kPt100File.mid(0, kept)) << EndsAt(kept + 1, kPt100Expected[kept]) << 1;
  QTest::newRow("truncated in the middle of a key")
      << Lines(kPt100File.mid(0, 3)) + "doln\xed m" << Expected(4, kPt100Expected[3]) << 1;
  QTest::newRow("line 2 not empty") << Lines(Replaced(kPt100File, 2, " ")) << Expected(2, kPt100Expected[1]) << 1;

  // A garbage number on each number line.
  QTest::newRow("start no number") << Lines(Replaced(kPt100File, 4, "dolní mez: 0x")) << Expected(4, kPt100Expected[3])
                                   << 0;
  QTest::newRow("start with a comment") << Lines(Replaced(kPt100File, 4, "dolní mez: 0 °C"))
                                        << Expected(4, kPt100Expected[3]) << 0;
  // The digits after the 1 are capital letters O, so the text only looks like 100.
  QTest::newRow("end no number") << Lines(Replaced(kPt100File, 5, "horní mez: 1OO")) << Expected(5, kPt100Expected[4])
                                 << 0;
  QTest::newRow("end empty") << Lines(Replaced(kPt100File, 5, "horní mez: ")) << Expected(5, kPt100Expected[4]) << 0;
  // Two separators in one number. The closing "s" is in place, so the refusal comes from the
  // number alone.
  QTest::newRow("damping no number") << Lines(Replaced(kPt100File, 8, "tlumení: 2,5,s"))
                                     << Expected(8, kPt100Expected[7]) << 0;
  QTest::newRow("correction no number") << Lines(Replaced(kPt100File, 11, "Parazitní odpor: 0.2.5"))
                                        << Expected(11, kPt100Expected[10]) << 0;
  QTest::newRow("divider no number")
      << Lines(Common(QStringLiteral("napětí"), "0", "1", "V", "nelinearizováno", "1s", "nadproud") +
               QStringList{QStringLiteral("zeslabení děličem: 1/2")})
      << Expected(10, QStringLiteral("„zeslabení děličem:“ s číslem")) << 0;
  // A unit after the value is refused here, whereas the damping is written with its "s".
  QTest::newRow("sense resistor with its unit")
      << Lines(Common(QStringLiteral("proud"), "0", "1", "mA", "nelinearizováno", "1s", "nadproud") +
               QStringList{QStringLiteral("snímací odpor: 50 Ohm")})
      << Expected(10, QStringLiteral("„snímací odpor:“ s číslem")) << 0;
  QTest::newRow("exponent of twenty digits")
      << Lines(Replaced(kPt100File, 4, "dolní mez: 10e9999999999999999999")) << Expected(4, kPt100Expected[3]) << 0;
  QTest::newRow("range value too large for the rounding")
      << Lines(Common(QStringLiteral("napětí"), "1e300", "2", "V", "nelinearizováno", "1s", "nadproud"))
      << Refused(4, QStringLiteral("číslo je pro mez rozsahu příliš velké.")) << 0;
  // The edge lies in the rounding: at six decimals 1e14 becomes 1e20, and a signed 64-bit integer
  // ends near 9.2e18.
  QTest::newRow("range value too large for a 64-bit integer at six decimals")
      << Lines(Common(QStringLiteral("napětí"), "1e14", "2", "V", "nelinearizováno", "1s", "nadproud"))
      << Refused(4, QStringLiteral("číslo je pro mez rozsahu příliš velké.")) << 0;

  // Keys and kinds.
  QTest::newRow("misspelt kind key") << Lines(Replaced(kPt100File, 3, "Vstup: odporový teploměr Pt100"))
                                     << Expected(3, kPt100Expected[2]) << 1;
  // The kind is checked on its own line, so the missing lines after the ninth play no part.
  QTest::newRow("a kind the program does not know")
      << Lines(Common(QStringLiteral("termočlánek X"), "0", "1", "V", "nelinearizováno", "1s", "nadproud"))
      << Expected(3, kPt100Expected[2]) << 1;
  QTest::newRow("a kind the window refuses")
      << Lines(Common(QStringLiteral("rozdíl dvou napětí"), "0", "1", "V", "nelinearizováno", "1s", "nadproud") +
               QStringList{QStringLiteral("max. hodnota napětí: 1.000"), QStringLiteral("zeslabení děličem: 1")})
      << Expected(3, kPt100Expected[2]) << 1;
  QTest::newRow("misspelt wiring key") << Lines(Replaced(kPt100File, 10, "připojení: třívodičově"))
                                       << Expected(10, kPt100Expected[9]) << 1;

  // Units.
  QTest::newRow("unit that the kind does not offer") << Lines(Replaced(kPt100File, 6, "jednotka: mA"))
                                                     << Expected(6, QStringLiteral(
                                                            "„jednotka:“ s jednotkou, kterou vstup „odporový "
                                                            "teploměr Pt100“ nabízí (°C)"))
                                                     << 1;
  // "Bez jednotky" is a valid unit for U/I inputs but not for this kind. The box lists in brackets
  // what the named kind offers, here just V.
  QTest::newRow("no unit on a voltage input")
      << Lines(Common(QStringLiteral("napětí"), "0", "1", "Bez jednotky", "nelinearizováno", "1s", "nadproud") +
               QStringList{QStringLiteral("zeslabení děličem: 1")})
      << Expected(6, QStringLiteral("„jednotka:“ s jednotkou, kterou vstup „napětí“ nabízí (V)")) << 1;
  // For a U/I input the list holds six entries, "Bez jednotky" among them, in the order the box
  // must print them.
  QTest::newRow("U/I input: a unit no one offers")
      << Lines(Common(QStringLiteral("0...10 V-vstup U/I"), "0", "10", "kg", "nelinearizováno", "1s", "nadproud"))
      << Expected(6, QStringLiteral("„jednotka:“ s jednotkou, kterou vstup „0...10 V-vstup U/I“ nabízí "
                                    "(°C, Ohm, V, mA, %, Bez jednotky)"))
      << 1;

  // Bytes that are no such file.
  QByteArray nulInHeader = Lines(kPt100File);
  // Overwrites one letter of the header and keeps the length, so the NUL is the sole difference
  // from a good file.
  nulInHeader[5] = '\0';
  QTest::newRow("NUL in the header") << nulInHeader << kNotAConfigurationFile << 1;
  // The NUL is added as a QChar and Lines() writes it as a zero byte. A reader that stopped at it
  // would accept the number 1; the whole line has to be refused.
  QTest::newRow("NUL inside a number") << Lines(Replaced(kPt100File, 4, QStringLiteral("dolní mez: 1") + QChar(0) + "2"))
                                       << Expected(4, kPt100Expected[3]) << 0;
  QTest::newRow("NUL in the damping") << Lines(Replaced(kPt100File, 8, QStringLiteral("tlumení: 2") + QChar(0) + "s"))
                                      << Expected(8, kPt100Expected[7]) << 0;
  QTest::newRow("UTF-8 in place of code page 1250") << kPt100File.join("\r\n").toUtf8() + "\r\n"
                                                    << kNotAConfigurationFile << 1;
  // 1 << 20 is 1048576 bytes without a line end, placed where the kind should be.
  QTest::newRow("a line of a megabyte") << Lines(kPt100File.mid(0, 2)) + QByteArray(1 << 20, 'x') + "\r\n"
                                        << Expected(3, kPt100Expected[2]) << 1;
  // A hundred thousand nines go far beyond the range of a long double. The box must say that a
  // number is expected, not that the limit is too large.
  QTest::newRow("a number of a hundred thousand digits")
      << Lines(kPt100File.mid(0, 3)) + "doln\xed mez: " + QByteArray(100000, '9') + "\r\n" << Expected(4, kPt100Expected[3])
      << 0;

  // What follows a whole configuration.
  QTest::newRow("one more empty line at the end")
      << Lines(kPt100File) + "\r\n"
      << Expected(12, QStringLiteral("konec souboru nebo další konfigurace, která začíná „Konfigurační data pro "
                                     "KORDA-VIMT:“"))
      << 1;
  QTest::newRow("a second configuration cut short") << Lines(kPt100File + kPt100File.mid(0, 5))
                                                    << EndsAt(17, kPt100Expected[5]) << 1;
}

void ConfigFileTest::damagedFileGetsOneBoxAndChangesNothing() {
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  QFETCH(int, fileOperationOk);
  // The range from 0 to 10 is narrower than the 25 °C the kind needs. The two boxes checked below
  // prove that this window does speak when its range handlers run.
  Load(WriteFile("narrow.txt", Lines(Replaced(kPt100File, 5, "horní mez: 10"))));
  const QString span = QStringLiteral("Povolené minimální rozpětí je 25.000 °C");
  QCOMPARE(w.Boxes->Texts(), (QStringList{span, span}));
  w.Boxes->Clear();
  const QStringList before = Snapshot();
  // Neither 0 nor 1, so the value compared at the end must have been set by the load of the
  // damaged file.
  ConfigFileOperationOk = -1;

  Load(WriteFile("damaged.txt", content));

  QCOMPARE(w.Boxes->Texts(), message.isEmpty() ? QStringList() : QStringList{message});
  // Taken from the narrow Pt100 window, so the test would notice even a partly applied file.
  QCOMPARE(Snapshot(), before);
  QCOMPARE(ConfigFileOperationOk, fileOperationOk);
  QVERIFY(w.F->ctisoub->Enabled());
}
void ConfigFileTest::malformedFilesNeverCrash_data() {
  QTest::addColumn<QByteArray>("content");
  QByteArray binary;
  // 37 is odd, so i * 37 runs through all 256 byte values before it repeats, sixteen times in 4096
  // bytes. It starts 0, 37, 74 and gives the same file on each run.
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
  // Exactly one box, however many lines are broken. Just its beginning is compared, so these rows
  // do not depend on the line number or the reason.
  QCOMPARE(w.Boxes->Texts().size(), 1);
  QVERIFY(w.Boxes->Texts().front().startsWith(kDataError + QStringLiteral("\nŘádek ")));
  // The window is freshly opened, so an empty kind shows that nothing of the file was applied.
  QVERIFY(w.F->Vstup->Text().isEmpty());
}

// The file may hold several configurations one after another; each is
// applied over the one before, the last one stays.
void ConfigFileTest::severalConfigurationsApplyOneAfterAnother() {
  // A kind with other data lines than the Pt100 before it, and with a different error current, so
  // each value checked below can come only from the second configuration.
  const QStringList thermocouple =
      Common(QStringLiteral("termočlánek K"), "0", "500", QStringLiteral("°C"), "linearizováno", "3s", "podproud") +
      QStringList{QStringLiteral("vzdálenost st. konce: externí studený konec")};
  Load(WriteFile("two.txt", Lines(kPt100File + thermocouple)));
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(w.F->Vstup->Text(), QStringLiteral("termočlánek K"));
  QCOMPARE(w.F->Konec->Text(), QStringLiteral("500"));
  QCOMPARE(w.F->VzdStKon->Text(), QStringLiteral("externí studený konec"));
  QCOMPARE(w.F->Chybproud->Text(), QStringLiteral("podproud"));
  const QString saved = dir.filePath("second.txt");
  Save(saved);
  // The save writes the state of the window, so it holds the last configuration alone and no
  // wiring or correction line from the first.
  QCOMPARE(ReadFile(saved), Lines(thermocouple));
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
  // 0.5 has an exact binary form, so the long double can be compared without a tolerance.
  QCOMPARE(RangeStart, 0.5L);
  QCOMPARE(w.F->Pocatek->Text(), QStringLiteral("0.5"));
  QCOMPARE(w.Boxes->Texts(), QStringList());
}

// Every number of the file reads with "." or ",", whichever separator the
// user has; the field shows it with the user's, the save writes ".".
void ConfigFileTest::numbersReadWithEitherSeparator_data() {
  QTest::addColumn<QString>("userSeparator");
  QTest::addColumn<QString>("which");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("field");  // its text after the load
  QTest::addColumn<double>("value");   // what its handler took
  QTest::addColumn<QStringList>("saved");
  const QStringList voltage =
      Common(QStringLiteral("napětí"), "0", "0.2", "V", "nelinearizováno", "1s", "nadproud");
  const QStringList current = Common(QStringLiteral("proud"), "0", "1", "mA", "nelinearizováno", "1s", "nadproud");
  // Each separator of the user meets the other one in the file, for three fields. Under "," the
  // divider line "0.5" must show as "0,5", be taken as 0.5 and be saved as "0.5" again.
  for (const char* separator : {".", ","}) {
    const QString other = QString::fromLatin1(separator) == "." ? "," : ".";
    const QString user = QString::fromLatin1(separator);
    QTest::newRow(qPrintable("divider " + other + " under " + user))
        << user << "divider" << voltage + QStringList{"zeslabení děličem: 0" + other + "5"} << "0" + user + "5" << 0.5
        << voltage + QStringList{QStringLiteral("zeslabení děličem: 0.5")};
    QTest::newRow(qPrintable("sense resistor " + other + " under " + user))
        << user << "sense resistor" << current + QStringList{"snímací odpor: 49" + other + "9"} << "49" + user + "9" << 49.9
        << current + QStringList{QStringLiteral("snímací odpor: 49.9")};
    QTest::newRow(qPrintable("damping " + other + " under " + user))
        << user << "damping" << Replaced(voltage, 8, "tlumení: 2" + other + "5s") + QStringList{"zeslabení děličem: 1"}
        << "2" + user + "5" << 2.5
        << Replaced(voltage, 8, QStringLiteral("tlumení: 2.5s")) + QStringList{"zeslabení děličem: 1"};
  }
}

void ConfigFileTest::numbersReadWithEitherSeparator() {
  QFETCH(QString, userSeparator);
  QFETCH(QString, which);
  QFETCH(QStringList, lines);
  QFETCH(QString, field);
  QFETCH(double, value);
  QFETCH(QStringList, saved);
  // Set before the load, since the fields are filled with the user's separator while the file is
  // being read.
  SetDecimalSeparator(userSeparator.at(0));
  Load(WriteFile("separator.txt", Lines(lines)));
  QVERIFY2(w.Boxes->Texts().isEmpty(), qPrintable(w.Boxes->Texts().join(" | ")));
  if (which == "damping") {
    QCOMPARE(w.F->Tlumeni->Text(), field);
    QCOMPARE(double(DampingTime), value);
  } else if (which == "divider") {
    QCOMPARE(w.F->DelPomer->Text(), field);
    QCOMPARE(double(DividerRatio), value);
  } else {
    QCOMPARE(w.F->SnOdpor->Text(), field);
    // 49.9 has no exact binary form; QCOMPARE allows doubles a tiny relative difference.
    QCOMPARE(double(SenseResistor), value);
  }
  const QString path = dir.filePath("separator-saved.txt");
  Save(path);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(QString::fromLatin1(ReadFile(path)), QString::fromLatin1(Lines(saved)));
}

// A U/I input has no unit of its own: a file that names none loads, and the
// save then asks for the unit.
void ConfigFileTest::uiInputWithoutUnitIsNotSaved() {
  w.SetKind(QStringLiteral("odporový teploměr Pt100"));  // leaves °C behind
  Load(WriteFile("nounit.txt",
                 Lines(Common("4...20 mA-vstup U/I", "4", "20", "", "nelinearizováno", "1s", "nadproud"))));
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QVERIFY(w.F->VolenaJednotka->Text().isEmpty());
  const QString target = dir.filePath("never-ui.txt");
  // The target is queued, but the check for completeness comes before the save dialog, so nobody
  // asks for it.
  Save(target);
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Není zadaná jednotka.")});
  QVERIFY(w.Boxes->FileRequests.size() == 1);  // the open dialog only
  QVERIFY(!QFile::exists(target));
}

// "Bez jednotky" is written as it is chosen, so that it comes back; a file
// that names no unit still loads.
void ConfigFileTest::noUnitSurvivesSaveAndLoad_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::newRow("0...10 V") << "0...10 V-vstup U/I" << "0" << "10";
  QTest::newRow("0...20 mA") << "0...20 mA-vstup U/I" << "0" << "20";
  QTest::newRow("4...20 mA") << "4...20 mA-vstup U/I" << "4" << "20";
}

void ConfigFileTest::noUnitSurvivesSaveAndLoad() {
  QFETCH(QString, kind);
  QFETCH(QString, start);
  QFETCH(QString, end);
  w.SetKind(kind);
  w.F->Pocatek->SetText(start);
  w.F->Konec->SetText(end);
  w.F->Linearizace->SetText(QStringLiteral("nelinearizováno"));
  // The tests set a text and then call the change handler themselves, as a choice by the user
  // would. The unit below is set in the same way, after the linearisation.
  w.F->LinearizaceChange(w.F->Linearizace);
  w.F->VolenaJednotka->SetText(QStringLiteral("Bez jednotky"));
  w.F->VolenaJednotkaChange(w.F->VolenaJednotka);
  w.F->Tlumeni->SetText(QStringLiteral("1"));
  const QString path = dir.filePath("bez.txt");
  Save(path);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  const QByteArray bytes = ReadFile(path);
  // The line ends on both sides make sure that this is the whole line, with nothing before or
  // after the text.
  QVERIFY2(bytes.contains("\r\njednotka: Bez jednotky\r\n"), bytes.constData());

  w.Close();
  w.Open();
  // Leaves the window with a kind in °C, so that the load has to replace an existing unit and not
  // merely fill an empty field.
  w.SetKind(QStringLiteral("odporový teploměr Pt100"));
  Load(path);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(w.F->VolenaJednotka->Text(), QStringLiteral("Bez jednotky"));
  QCOMPARE(int(PvUnitCode), 251);
  // The label next to the range shows the unit, so without one it has to be empty and must not
  // repeat the words "Bez jednotky".
  QCOMPARE(w.F->Label8->Caption(), QString());
  const QString again = dir.filePath("bez-again.txt");
  Save(again);
  QCOMPARE(ReadFile(again), bytes);
}

void ConfigFileTest::dampingLosesItsLastCharacter() {
  QStringList lines = kPt100File;
  lines[7] = QStringLiteral("tlumení: 0.5s");
  Load(WriteFile("damping.txt", Lines(lines)));
  QCOMPARE(w.F->Tlumeni->Text(), QStringLiteral("0.5"));
  // The last character goes whatever it is: "0.5s" gives 0.5, while "15" without its letter gives
  // 1.
  lines[7] = QStringLiteral("tlumení: 15");
  Load(WriteFile("damping.txt", Lines(lines)));
  QCOMPARE(w.F->Tlumeni->Text(), QStringLiteral("1"));
}

void ConfigFileTest::emptyFileAppliesNothing() {
  // Starts from 0, so the 1 below shows that loading an empty file counts as done, although it
  // changes nothing.
  ConfigFileOperationOk = 0;
  Load(WriteFile("empty.txt", QByteArray()));
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(ConfigFileOperationOk, 1);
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
  // Both answers are queued before the click, as the second dialog opens while the first file is
  // still being applied.
  w.Boxes->FileAnswers.push_back(config);
  w.Boxes->FileAnswers.push_back(points);
  w.F->ctisoub->click();
  // One request for the configuration and one for the point file, so the chooser opened exactly
  // once.
  QCOMPARE(w.Boxes->FileRequests.size(), std::size_t{2});
  QVERIFY(PointFileReady());
  QCOMPARE(w.F->Linearizace->Text(), QStringLiteral("ze souboru"));
  QCOMPARE(w.F->VolenaJednotka->Text(), QStringLiteral("°C"));
  QCOMPARE(w.F->Label8->Caption(), QStringLiteral("°C"));
  QCOMPARE(w.Boxes->Texts(), QStringList());

  const QString saved = dir.filePath("zesouboru-saved.txt");
  Save(saved);
  // The saved text names the linearisation but not the point file, which is why loading it asks
  // for that file again.
  QCOMPARE(ReadFile(saved), ReadFile(config));
}

// "ze souboru" frees the unit; once the user goes back to the kind's own
// linearisation, the save writes no unit the kind does not offer.
void ConfigFileTest::leavingThePointFileSavesAFileThatLoads() {
  // A Pt100 offers only °C by itself. "Bez jednotky" is accepted here because the linearisation is
  // "ze souboru".
  LoadPt100FromPointFile(QStringLiteral("Bez jednotky"));
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(w.F->VolenaJednotka->Text(), QStringLiteral("Bez jednotky"));
  w.F->Linearizace->SetText(QStringLiteral("linearizováno"));
  w.F->LinearizaceChange(w.F->Linearizace);
  const QString saved = dir.filePath("back-to-linearised.txt");
  Save(saved);
  QCOMPARE(w.Boxes->Texts(), QStringList());

  w.Close();
  w.Open();
  // This load is the real test: had the save kept "Bez jednotky" for a linearised Pt100, the file
  // would be refused at its unit line.
  Load(saved);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(w.F->Vstup->Text(), QStringLiteral("odporový teploměr Pt100"));
  QCOMPARE(w.F->Linearizace->Text(), QStringLiteral("linearizováno"));
}

// "ze souboru" in "%", then a linearisation that keeps the input's unit: the
// save writes the kind's own unit, which the load takes.
void ConfigFileTest::leavingThePointFileGivesTheKindItsUnitBack_data() {
  QTest::addColumn<QString>("linearisation");
  QTest::newRow("linearizováno") << QStringLiteral("linearizováno");
  QTest::newRow("druhá odmocnina") << QStringLiteral("druhá odmocnina");
  QTest::newRow("nelinearizováno") << QStringLiteral("nelinearizováno");
}

void ConfigFileTest::leavingThePointFileGivesTheKindItsUnitBack() {
  QFETCH(QString, linearisation);
  LoadPt100FromPointFile(QStringLiteral("%"));
  QCOMPARE(w.Boxes->Texts(), QStringList());
  // Confirms the starting point. The unit code has to go from 57 to 32 by the change of
  // linearisation alone, as the test never touches the unit.
  QCOMPARE(int(PvUnitCode), 57);
  w.F->Linearizace->SetText(linearisation);
  w.F->LinearizaceChange(w.F->Linearizace);
  // isHidden() is true only for a widget hidden explicitly, so the result does not depend on
  // whether the window itself is on screen.
  QVERIFY(w.F->VolenaJednotka->isHidden());
  QCOMPARE(int(PvUnitCode), 32);
  const QString saved = dir.filePath("back-to-own-unit.txt");
  Save(saved);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  // Lines() supplies the code page byte for "°" and the line end, so the search matches the bytes
  // of the file.
  QVERIFY(ReadFile(saved).contains(Lines({QStringLiteral("jednotka: °C")})));

  w.Close();
  w.Open();
  Load(saved);
  QCOMPARE(w.Boxes->Texts(), QStringList());
  QCOMPARE(w.F->Linearizace->Text(), linearisation);
  QCOMPARE(w.F->Label8->Caption(), QStringLiteral("°C"));
  QCOMPARE(int(PvUnitCode), 32);
}

void ConfigFileTest::rangeIsSavedWithAPointUnderACommaLocale() {
  SetDecimalSeparator(QChar(','));
  QStringList lines = kPt100File;
  lines[3] = QStringLiteral("dolní mez: 0.5");
  lines[4] = QStringLiteral("horní mez: 99.25");
  Load(WriteFile("comma.txt", Lines(lines)));
  // The file has a point and the field a comma. The comparison below then shows that the save
  // turns it back into a point in both limits.
  QCOMPARE(w.F->Pocatek->Text(), QStringLiteral("0,5"));
  const QString saved = dir.filePath("comma-saved.txt");
  Save(saved);
  QCOMPARE(ReadFile(saved), Lines(lines));
}

void ConfigFileTest::incompleteConfigurationIsNotSaved() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  w.F->Linearizace->SetText(QString());
  // Clears what the load and the change have reported so far, leaving the one message that the
  // save must give.
  w.Boxes->Clear();
  const QString target = dir.filePath("never.txt");
  Save(target);
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Není zadán způsob linearizace")});
  // The request of the load was cleared along with the messages, so an empty list means that the
  // click stopped before asking for a name.
  QVERIFY(w.Boxes->FileRequests.empty());  // no save dialog
  QVERIFY(!QFile::exists(target));
  QVERIFY(w.F->Ulosoub->Enabled());
}

void ConfigFileTest::existingFileIsReplacedWithoutAQuestion() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  // 5000 bytes are far more than the configuration needs, so any of the old content left behind
  // the new text would fail the comparison.
  const QString target = WriteFile("existing.txt", QByteArray(5000, 'z'));
  Save(target);
  QCOMPARE(ReadFile(target), Lines(kPt100File));
  // The last request is the one of the save; the load before it made one too.
  const FileDialogRequest& request = w.Boxes->FileRequests.back();
  QVERIFY(!request.ConfirmOverwrite);
  QCOMPARE(request.DefaultExt, QStringLiteral("txt"));
  QCOMPARE(request.Filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
}

void ConfigFileTest::unwritableFileReportsItsErrorCode() {
  Load(WriteFile("in.txt", Lines(kPt100File)));
  // The folder does not exist, so opening the file for writing fails. Just the beginning of the
  // message is compared and the code is left open, while the missing file below is checked with
  // its number.
  Save(dir.filePath("no-such-folder/out.txt"));
  QCOMPARE(w.Boxes->Texts().size(), 1);
  QVERIFY2(w.Boxes->Texts().first().startsWith(QStringLiteral("Chyba c. ")), qPrintable(w.Boxes->Texts().first()));
  QVERIFY(w.F->Ulosoub->Enabled());
}

void ConfigFileTest::missingFileReportsItsErrorCodeAndAppliesNothing() {
  Load(dir.filePath("missing.txt"));
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Chyba c. 2")});
  QVERIFY(w.F->Vstup->Text().isEmpty());
  // After a failure both buttons have to be usable again, so the user can try another file.
  QVERIFY(w.F->ctisoub->Enabled() && w.F->Ulosoub->Enabled());
}

QTEST_MAIN(ConfigFileTest)
#include "test_configfile.moc"
