// A configuration written with "&Uložit vše do převodníku" and read back with
// "&Přečíst z převodníku" into a freshly started window shows what was
// entered, for each family of configurations; and written again from what the
// window shows, it leaves the transmitter's EEPROM as the first write left it.

#include <QtTest>

#include <initializer_list>
#include <memory>
#include <utility>

#include "fake/fast_transmitter.h"
#include "link/transport.h"
#include "readall_fixture.h"
#include "writeall_fixture.h"

// Drives the real main window through the fixture against an emulated transmitter, using tables of
// configurations and three checks. One test writes, reopens the window, reads, and compares the
// displayed fields with an Expected. Another takes a copy of the EEPROM after a write, reads into
// a reopened window, writes again and compares the two copies. The last follows one typed
// correction to the two addresses that hold it. The fixture object serves the whole run, while
// window and transmitter are made anew for each data row. The metatype declaration lets Expected
// travel through a QTest table column.
Q_DECLARE_METATYPE(Expected)

namespace {

const QString kLin = QStringLiteral("linearizováno");
// Used both as the text entered and as the text expected back, so it must match the window's own
// wording exactly.
const QString kNelin = QStringLiteral("nelinearizováno");
const QString kThree = QStringLiteral("třívodičově");

// What the window shows of a configuration entered with the fixture's
// defaults (over-current, damping 1 s) and the note "Kotelna 3".
Expected Shown(const QString& kind, const QString& start, const QString& end) {
  // Members not assigned here keep Expected's own defaults. A row whose kind shows something else,
  // such as an unlinearised input, has to override them after this call.
  Expected shown;
  shown.Vstup = kind;
  shown.Chybproud = QStringLiteral("nadproud");
  shown.Tlumeni = QStringLiteral("1.0");
  shown.Pocatek = start;
  shown.Konec = end;
  return shown;
}

// A configuration entered field by field; the others keep the fixture's defaults.
using W = WindowConfig;
using Field = std::pair<QString W::*, QString>;
// Applies the pairs in list order through pointers to members: {&W::Start, "0"} becomes c.Start =
// "0", and a member named twice keeps the later text. Just QString members fit the pair type, so
// the point file is added by a separate helper.
WindowConfig Entered(std::initializer_list<Field> fields) {
  WindowConfig c;
  for (const auto& [member, text] : fields) c.*member = text;
  return c;
}

// Takes the configuration by value, so it can wrap the temporary from Entered and keep a table row
// a single expression.
WindowConfig WithPointFile(WindowConfig c, const QByteArray& points) {
  c.PointFile = points;
  return c;
}

// For kinds where the window offers neither sensor wiring nor a resistance correction:
// thermocouples, voltage, current and U/I inputs. The rheostat row does not use it, because that
// kind still has its wiring.
Expected WithoutWiringOrCorrection(Expected shown) {
  shown.PripCidl = kHidden;
  shown.KorekcePV = kHidden;
  return shown;
}

}  // namespace

class TestRoundTrip : public QObject {
  Q_OBJECT
  WriteAllFixture x;
  // Held by pointer so that a row begins with a new transmitter and cannot pass on bytes written
  // by the row before it.
  std::unique_ptr<FastTransmitter> fake_;

 private slots:
  // The point file of the "ze souboru" rows lies in this directory. When a check fails here,
  // QtTest runs none of the test functions.
  void initTestCase() { QVERIFY(x.Dir.isValid()); }
  void init() {
    x.Open();
    fake_ = std::make_unique<FastTransmitter>();
  }
  // QtTest calls this after a failed row too. A QCOMPARE that returns early from a test therefore
  // still leaves no window or transmitter behind for the next row.
  void cleanup() {
    fake_.reset();
    x.Close();
  }

  void writtenConfigurationReadsBack_data();
  void writtenConfigurationReadsBack();
  void readThenWriteChangesNothing_data();
  void readThenWriteChangesNothing();
  void correctionAt32And120IsOneValue_data();
  void correctionAt32And120IsOneValue();
};

// Blocks fill in the expected display first and often reuse its strings as the entered texts.
// Where the two differ, the row says something about how the window formats a value.
void TestRoundTrip::writtenConfigurationReadsBack_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<Expected>("shown");
  const QString pt100 = QStringLiteral("odporový teploměr Pt100");
  const QString internal = QStringLiteral("interní studený konec");

  {
    Expected shown = Shown(pt100, "0", "100");
    // Set just for the row that runs on firmware 12; the rows on 13 rely on the default in
    // Expected.
    shown.Firmware = QStringLiteral("12");
    QTest::newRow("Pt100 three-wire, polynomial") << Entered({{&W::Kind, pt100},
                                                              {&W::Wiring, kThree},
                                                              {&W::Linearisation, kLin},
                                                              {&W::Start, QStringLiteral("0")},
                                                              {&W::End, QStringLiteral("100")},
                                                              {&W::Correction, QStringLiteral("0.5")}})
                                                  << 12 << shown;
  }
  {
    // A start above the end is a valid descending range. It has to come back as 100 to 0, not
    // sorted into ascending order.
    Expected shown = Shown(pt100, "100", "0");
    shown.Chybproud = QStringLiteral("podproud");
    QTest::newRow("Pt100 descending range, under-current, segment table")
        << Entered({{&W::Kind, pt100},
                    {&W::Wiring, kThree},
                    {&W::Linearisation, kLin},
                    {&W::Start, QStringLiteral("100")},
                    {&W::End, QStringLiteral("0")},
                    {&W::ErrorCurrent, QStringLiteral("podproud")},
                    {&W::Correction, QStringLiteral("0.5")}})
        << 13 << shown;
  }
  {
    Expected shown = Shown(QStringLiteral("odporový teploměr Pt1000"), "-50", "120.5");
    shown.PripCidl = QStringLiteral("čtyřvodičově");
    shown.Linearizace = kNelin;
    // -0.3 has no exact binary form, unlike 120.5 and 12.5 in the same row, yet the same short
    // text is expected after the trip through the transmitter.
    shown.KorekcePV = QStringLiteral("-0.3");
    shown.Tlumeni = QStringLiteral("12.5");
    QTest::newRow("Pt1000 four-wire unlinearised: the range in degrees, as entered")
        << Entered({{&W::Kind, shown.Vstup},
                    {&W::Wiring, shown.PripCidl},
                    {&W::Linearisation, kNelin},
                    {&W::Start, QStringLiteral("-50")},
                    {&W::End, QStringLiteral("120.5")},
                    {&W::Damping, QStringLiteral("12.5")},
                    {&W::Correction, QStringLiteral("-0.3")}})
        << 13 << shown;
  }
  // The names stay plain C strings because addRow formats its row name printf-style; fromUtf8 then
  // makes the text for the window.
  for (const char* kind : {"termočlánek K", "termočlánek N", "termočlánek L"}) {
    Expected shown = WithoutWiringOrCorrection(Shown(QString::fromUtf8(kind), "0", "800"));
    shown.VzdStKon = internal;
    shown.Chybproud = QStringLiteral("vyřazen");
    QTest::addRow("%s, internal cold junction", kind) << Entered({{&W::Kind, shown.Vstup},
                                                                  {&W::ColdJunction, internal},
                                                                  {&W::Linearisation, kLin},
                                                                  {&W::Start, QStringLiteral("0")},
                                                                  {&W::End, QStringLiteral("800")},
                                                                  {&W::ErrorCurrent, shown.Chybproud}})
                                                      << 13 << shown;
  }
  {
    // Two decimals and a negative start check that the range is shown with the precision entered,
    // not rounded to -20.3 or -20.
    Expected shown = WithoutWiringOrCorrection(Shown(QStringLiteral("termočlánek J"), "-20.25", "600"));
    shown.VzdStKon = QStringLiteral("externí studený konec");
    shown.Linearizace = kNelin;
    QTest::newRow("J unlinearised, external cold junction: the range in degrees, as entered")
        << Entered({{&W::Kind, shown.Vstup},
                    {&W::ColdJunction, shown.VzdStKon},
                    {&W::Linearisation, kNelin},
                    {&W::Start, QStringLiteral("-20.25")},
                    {&W::End, QStringLiteral("600")}})
        << 13 << shown;
  }
  {
    Expected shown = WithoutWiringOrCorrection(Shown(QStringLiteral("napětí"), "-1", "10"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("V");
    shown.DelPomer = QStringLiteral("10");
    QTest::newRow("voltage through a divider of 10") << Entered({{&W::Kind, shown.Vstup},
                                                                 {&W::Linearisation, kNelin},
                                                                 {&W::Start, QStringLiteral("-1")},
                                                                 {&W::End, QStringLiteral("10")},
                                                                 {&W::Divider, QStringLiteral("10")}})
                                                     << 13 << shown;
    // Reusing the variable is harmless: streaming it into the row above has already stored a copy
    // there.
    shown = WithoutWiringOrCorrection(Shown(QStringLiteral("proud"), "0.1", "0.4"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("mA");
    // The one field in this row that comes back in another form than it was typed: "250" is
    // entered and shown with five decimals, whereas the divider "10" above returns unchanged.
    shown.SnOdpor = QStringLiteral("250.00000");
    QTest::newRow("current with a 250 ohm sense resistor") << Entered({{&W::Kind, shown.Vstup},
                                                                       {&W::Linearisation, kNelin},
                                                                       {&W::Start, QStringLiteral("0.1")},
                                                                       {&W::End, QStringLiteral("0.4")},
                                                                       {&W::SenseResistor, QStringLiteral("250")}})
                                                           << 13 << shown;
    shown = WithoutWiringOrCorrection(Shown(QStringLiteral("0...10 V-vstup U/I"), "0", "5000"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("V");
    shown.VolenaJednotka = QStringLiteral("V");
    QTest::newRow("0...10 V U/I input") << Entered({{&W::Kind, shown.Vstup},
                                                    {&W::Linearisation, kNelin},
                                                    {&W::Start, QStringLiteral("0")},
                                                    {&W::End, QStringLiteral("5000")}})
                                        << 13 << shown;
  }
  {
    Expected shown = Shown(QStringLiteral("reostat"), "0", "100");
    // Just the correction is hidden, since a rheostat is wired like a resistance sensor and its
    // wiring is expected back.
    shown.KorekcePV = kHidden;
    shown.Linearizace = QStringLiteral("ze souboru");
    shown.Unit = QString();
    shown.VolenaJednotka = QStringLiteral("Bez jednotky");
    // Each line of the file is a pair of numbers, and the second column spans the range entered: 0
    // for the first point and 100 for the last, matching Start and End.
    QTest::newRow("rheostat from the point file") << WithPointFile(Entered({{&W::Kind, shown.Vstup},
                                                                            {&W::Wiring, kThree},
                                                                            {&W::Linearisation, shown.Linearizace},
                                                                            {&W::Start, QStringLiteral("0")},
                                                                            {&W::End, QStringLiteral("100")},
                                                                            {&W::Degree, QStringLiteral("2")}}),
                                                                   "0 0\n50 25\n100 50\n150 75\n200 100\n")
                                                  << 13 << shown;
  }
}

void TestRoundTrip::writtenConfigurationReadsBack() {
  QFETCH(WindowConfig, config);
  QFETCH(int, firmware);
  QFETCH(Expected, shown);
  // Has to come before the first click, which already talks to the transmitter.
  WriteAllFixture::PrepareTransmitter(*fake_, firmware);
  x.Enter(config);
  // The note has its own save button and is not sent by the write-all, so it is stored separately
  // before the main write.
  x.w.F->EditUzPozn->SetText(QStringLiteral("Kotelna 3"));
  x.w.F->Uloz_Pozn->click();
  x.Click();
  // Checked before the window is reopened, so that a failed write is reported as such and not as a
  // wrong display after the read.
  QCOMPARE(CommError, std::uint8_t{0});

  // The program started afresh, then the read.
  x.Close();
  // The transmitter object is kept while the window is replaced, so its EEPROM still holds what
  // was written.
  x.Open();
  x.w.F->Precist->click();
  QCOMPARE(Describe(x.w.F), shown.Lines());
  // The write-all's confirmation was recorded before the reopening; an empty list here means that
  // the read itself raised no message.
  QCOMPARE(x.w.Boxes->Texts(), QStringList());
  QCOMPARE(x.w.F->Prenos->Position(), 100);
}

void TestRoundTrip::readThenWriteChangesNothing_data() {
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  // A byte handed to PrepareTransmitter, kept as int for the table and narrowed in the test. The
  // two values used, 0x8D and 0x85, differ in bit 3 alone.
  QTest::addColumn<int>("option");

  const QString k = QStringLiteral("termočlánek K");
  const QString internal = QStringLiteral("interní studený konec");
  const QString external = QStringLiteral("externí studený konec");
  // The configurations of the write-all's tables.
  QTest::newRow("Pt100 polynomial on firmware 12") << Pt100() << 12 << 0x8D;
  QTest::newRow("Pt100 segment table on firmware 13") << Pt100() << 13 << 0x85;
  QTest::newRow("K, internal cold junction") << Thermocouple(k, internal, kLin) << 13 << 0x85;
  QTest::newRow("K, external cold junction") << Thermocouple(k, external, kLin) << 13 << 0x85;
  QTest::newRow("B from 600 to 1600")
      << Thermocouple(QStringLiteral("termočlánek B"), internal, kLin, "600", "1600") << 13 << 0x85;
  WindowConfig napeti = Plain(QStringLiteral("napětí"), "-1", "10");
  napeti.Divider = QStringLiteral("10");
  QTest::newRow("napětí through a divider of 10") << napeti << 13 << 0x8D;
  WindowConfig proud = Plain(QStringLiteral("proud"), "0", "0.4");
  proud.SenseResistor = QStringLiteral("250");
  QTest::newRow("proud through 250 ohm") << proud << 13 << 0x85;
  QTest::newRow("0...10 V from 0 to 5000") << Plain(QStringLiteral("0...10 V-vstup U/I"), "0", "5000") << 13 << 0x85;
  // A U/I input is written only with a unit the user chose.
  WindowConfig ui20 = Plain(QStringLiteral("0...20 mA-vstup U/I"), "0", "20");
  ui20.Unit = QStringLiteral("mA");
  QTest::newRow("0...20 mA U/I") << ui20 << 13 << 0x85;
  QTest::newRow("ze souboru, polynomial")
      << FromFile("0 0\n50 25\n100 50\n150 75\n200 100\n", "0", "100", 0) << 13 << 0x85;
  // The points run downwards and do not lie on one line: the second column rises by 10 per unit
  // between 1 and 2, but by 5 per unit between 2 and 4.
  QTest::newRow("ze souboru, straight segments") << FromFile("4 30\n2 20\n1 10\n", "10", "30", 1) << 13 << 0x85;
  QTest::newRow("K unlinearised") << Thermocouple(k, internal, kNelin) << 13 << 0x85;
  WindowConfig descending = Pt100("100", "0");
  descending.ErrorCurrent = QStringLiteral("podproud");
  QTest::newRow("Pt100 descending, podproud, firmware 12") << descending << 12 << 0x85;
  // Not here: N from -270 to 1300 of the deviation table. Its start lies
  // below N's allowed range; the write-all writes it after its range message,
  // and the read names it and leaves the start empty rather than take it.
  QTest::newRow("K polynomial from -200 to 1370") << Thermocouple(k, internal, kLin, "-200", "1370") << 12 << 0x85;
  QTest::newRow("Pt100 spline from -200 to 850") << Pt100("-200", "850") << 13 << 0x85;
  QTest::newRow("Pt100 polynomial from 0 to 150") << Pt100("0", "150") << 12 << 0x85;

  // Values with more digits than the fields showed before.
  WindowConfig digits = Pt100("0", "123.456");
  // If the read showed fewer digits than were written, say 0.4 for 0.35, the second write would
  // send the shortened number and the EEPROM comparison would name the changed bytes.
  digits.Damping = QStringLiteral("0.35");
  digits.Correction = QStringLiteral("0.25");
  QTest::newRow("damping 0.35, correction 0.25, range end 123.456") << digits << 13 << 0x85;
  digits = Pt100("-12.345", "123.456");
  digits.Damping = QStringLiteral("12.34");
  digits.Correction = QStringLiteral("-1.125");
  QTest::newRow("Pt100 polynomial with fine values") << digits << 12 << 0x85;
  WindowConfig fineVoltage = Plain(QStringLiteral("napětí"), "-0.123456", "9.87654");
  fineVoltage.Divider = QStringLiteral("10.5");
  fineVoltage.Damping = QStringLiteral("0.35");
  QTest::newRow("napětí with fine values") << fineVoltage << 13 << 0x85;
}

// Write-all, read-all into a window started afresh (with the output tab's
// read, which fills the output range the write-all needs), write-all again:
// the EEPROM is the same byte for byte. No byte differs for these
// configurations; the note is not part of either write.
void TestRoundTrip::readThenWriteChangesNothing() {
  QFETCH(WindowConfig, config);
  QFETCH(int, firmware);
  QFETCH(int, option);
  WriteAllFixture::PrepareTransmitter(*fake_, firmware, static_cast<std::uint8_t>(option));
  x.Enter(config);
  // The entry empties the correction of a kind without one; a user's window
  // holds the 0.0 the kind set up there, as the window after the read does,
  // and the write-all sends it to 120.
  if (config.Correction.isEmpty()) x.w.F->korekcePV->SetText(QStringLiteral("0.0"));
  x.Click();
  QCOMPARE(CommError, std::uint8_t{0});
  // A write-all stopped by a message sends nothing, and the joined message texts then explain the
  // failure. The check also protects the next statement, which calls back() on the list of
  // requests.
  QVERIFY2(!fake_->Requests().empty(), qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(WriteAllFixture::HeardRequests(*fake_).back().Command, kContinue);
  // A copy, not a view: the second write changes the transmitter's memory but leaves this state
  // intact for the comparison.
  const TransmitterEmulation::Eeprom written = fake_->GetEeprom();

  x.Close();
  x.Open();
  x.w.F->Precist->click();
  x.w.F->Button3->click();
  QCOMPARE(CommError, std::uint8_t{0});
  if (config.Linearisation == QStringLiteral("ze souboru")) {
    // The point file is not in the transmitter: the technician chooses it
    // again, and the first click after the read loads it once more.
    const QString path = x.Dir.filePath(QStringLiteral("body.txt"));
    // The file dialog takes one queued answer per opening. Two are needed, for the linearisation
    // change and for the click on Poslat below.
    x.w.Boxes->FileAnswers.push_back(path);
    x.w.Boxes->FileAnswers.push_back(path);
    // The handler is called directly because the read has already put "ze souboru" into the box,
    // so there is no new selection to trigger it.
    x.w.F->LinearizaceChange(x.w.F->Linearizace);
    x.w.F->Poslat->click();
    // Method and degree are chosen in the linearisation window again before the second write. An
    // empty degree leaves that window's own value in place.
    Form4->Zpus_lin->SetItemIndex(config.Method);
    if (!config.Degree.isEmpty()) {
      Form4->stup_p->SetText(config.Degree);
      Form4->stup_pChange(Form4->stup_p);
    }
  }
  // Both records are emptied so that the checks below speak of the second write alone. Otherwise
  // the first write's requests would satisfy them, and a second write that sent nothing would pass
  // with an unchanged EEPROM.
  x.w.Boxes->Clear();
  fake_->ClearRequests();
  x.Click();
  QCOMPARE(CommError, std::uint8_t{0});
  QVERIFY2(!fake_->Requests().empty(), qPrintable(x.w.Boxes->Texts().join(" | ")));
  QCOMPARE(WriteAllFixture::HeardRequests(*fake_).back().Command, kContinue);

  const TransmitterEmulation::Eeprom again = fake_->GetEeprom();
  // Collects every differing byte instead of stopping at the first, so a failure shows the whole
  // pattern. Address 33 changing from 5 to 16 reads "33: 05 -> 10", address in decimal and bytes
  // in hex.
  QStringList differing;
  for (int address = 0; address < TransmitterEmulation::kEepromSize; ++address)
    if (again[static_cast<std::size_t>(address)] != written[static_cast<std::size_t>(address)])
      differing << QStringLiteral("%1: %2 -> %3")
                       .arg(address)
                       .arg(written[static_cast<std::size_t>(address)], 2, 16, QChar('0'))
                       .arg(again[static_cast<std::size_t>(address)], 2, 16, QChar('0'));
  QVERIFY2(differing.isEmpty(), qPrintable(differing.join(", ")));
}

void TestRoundTrip::correctionAt32And120IsOneValue_data() {
  QTest::addColumn<QString>("typed");
  // The rejected rows carry 0.0 merely to fill the column; the test returns before comparing it.
  QTest::addColumn<float>("written");
  QTest::addColumn<QStringList>("boxes");
  const QString confirm = QStringLiteral("Opravdu se má zapsat konfigurace ?");
  QTest::newRow("a text typed and not left goes to both") << QStringLiteral("0.25") << 0.25f << QStringList{confirm};
  QTest::newRow("a decimal comma is normalised first") << QStringLiteral("-1,5") << -1.5f << QStringList{confirm};
  QTest::newRow("no number: its message, nothing sent")
      << QStringLiteral("abc") << 0.0f
      << QStringList{QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu.")};
  QTest::newRow("empty: the correction's message, nothing sent")
      << QString() << 0.0f << QStringList{QStringLiteral("Je nutno vyplnit hodnotu korekce PV.")};
}

// The record at 32 and the correction's own write at 120 take the field once:
// the two copies in the transmitter never differ.
void TestRoundTrip::correctionAt32And120IsOneValue() {
  QFETCH(QString, typed);
  QFETCH(float, written);
  QFETCH(QStringList, boxes);
  WriteAllFixture::PrepareTransmitter(*fake_, 13);
  x.Enter(Pt100());  // the correction 0.5 taken when the field was left
  // Changes the text without leaving the field, so the value taken earlier is still 0.5 when the
  // write starts. A write using that value at one address and the text at the other would be
  // caught below.
  x.w.F->korekcePV->SetText(typed);
  fake_->ClearRequests();
  x.Click();
  QCOMPARE(x.w.Boxes->Texts(), boxes);
  // A single message other than the confirmation marks a rejected text. In that case no request at
  // all may have gone out, so neither copy was touched.
  if (boxes.size() == 1 && boxes.front() != QStringLiteral("Opravdu se má zapsat konfigurace ?")) {
    QCOMPARE(fake_->RequestCount(), 0);
    return;
  }
  // Both addresses are compared with the same four bytes, which proves them equal to each other as
  // well as to the typed number.
  QCOMPARE(fake_->EepromBytes(32, 4), Df(written));
  QCOMPARE(fake_->EepromBytes(120, 4), Df(written));
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestRoundTrip)
#include "test_roundtrip.moc"
