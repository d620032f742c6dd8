// A configuration written with "&Uložit vše do převodníku" and read back with
// "&Přečíst z převodníku" into a freshly started window shows what was
// entered, for each family of configurations.

#include <QtTest>

#include <memory>

#include "fake/fast_transmitter.h"
#include "link/transport.h"
#include "readall/readall_fixture.h"
#include "writeall/writeall_fixture.h"

// Lets the test table hold an Expected in a QVariant. It has to stand at global scope, ahead of
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Expected)

namespace {

const QString kLin = QStringLiteral("linearizováno");
const QString kNelin = QStringLiteral("nelinearizováno");
const QString kThree = QStringLiteral("třívodičově");

// Sets the four values that every row chooses; all other fields keep the defaults of WindowConfig.
// Range limits are text, as typed into the window.
WindowConfig Config(const QString& kind, const QString& linearisation, const QString& start, const QString& end) {
  WindowConfig c;
  c.Kind = kind;
  c.Linearisation = linearisation;
  c.Start = start;
  c.End = end;
  return c;
}

// What the window shows of a configuration entered with the fixture's
// defaults (over-current, damping 1 s) and the note "Kotelna 3".
Expected Shown(const QString& kind, const QString& start, const QString& end) {
  // Fields not set here keep the Pt100 values of Expected, wiring and correction included, so rows
  // for other sensors have to override or hide them.
  Expected shown;
  shown.Vstup = kind;
  shown.Chybproud = QStringLiteral("nadproud");
  shown.Tlumeni = QStringLiteral("1.0");
  shown.Pocatek = start;
  shown.Konec = end;
  return shown;
}

// Works on its own copy, so it can wrap Shown() directly. The rheostat row does not use it,
// because there the wiring stays visible and only the correction is hidden.
Expected WithoutWiringOrCorrection(Expected shown) {
  shown.PripCidl = kHidden;
  shown.KorekcePV = kHidden;
  return shown;
}

}  // namespace

// Each table row runs between its own init and cleanup, with a new window and a new transmitter.
// Within a row the window is closed and opened again while the transmitter stays, so its EEPROM is
// what carries the configuration from the write to the read.
class TestRoundTrip : public QObject {
  Q_OBJECT
  WriteAllFixture x;
  // Rebuilt for each row, so that nothing an earlier row wrote can make a later one pass.
  std::unique_ptr<FastTransmitter> fake_;

 private slots:
  void initTestCase() { QVERIFY(x.Dir.isValid()); }
  void init() {
    x.Open();
    fake_ = std::make_unique<FastTransmitter>();
  }
  void cleanup() {
    fake_.reset();
    x.Close();
  }

  void writtenConfigurationReadsBack_data();
  void writtenConfigurationReadsBack();
};

void TestRoundTrip::writtenConfigurationReadsBack_data() {
  // Names and types of the columns must match the QFETCH lines of the test, and each row must
  // supply its values in this order.
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<Expected>("shown");

  {
    WindowConfig c = Config(QStringLiteral("odporový teploměr Pt100"), kLin, "0", "100");
    c.Wiring = kThree;
    c.Correction = QStringLiteral("0.5");
    Expected shown = Shown(c.Kind, "0", "100");
    // The only row against firmware 12; the others rely on the default of Expected, 13.
    shown.Firmware = QStringLiteral("12");
    QTest::newRow("Pt100 three-wire, polynomial") << c << 12 << shown;

    // The row above holds its own copy of c, so c can be changed for the next one. Wiring and
    // correction carry over; shown is built anew, which also brings its firmware back to the
    // default.
    c.Start = QStringLiteral("100");
    c.End = QStringLiteral("0");
    c.ErrorCurrent = QStringLiteral("podproud");
    shown = Shown(c.Kind, "100", "0");
    shown.Chybproud = QStringLiteral("podproud");
    QTest::newRow("Pt100 descending range, under-current, segment table") << c << 13 << shown;
  }
  {
    WindowConfig c = Config(QStringLiteral("odporový teploměr Pt1000"), kNelin, "-50", "120.5");
    c.Wiring = QStringLiteral("čtyřvodičově");
    c.Correction = QStringLiteral("-0.3");
    c.Damping = QStringLiteral("12.5");
    Expected shown = Shown(c.Kind, "-50", "120.5");
    shown.PripCidl = c.Wiring;
    shown.Linearizace = kNelin;
    shown.KorekcePV = QStringLiteral("-0.3");
    // Replaces the "1.0" that Shown() sets for the default damping.
    shown.Tlumeni = QStringLiteral("12.5");
    QTest::newRow("Pt1000 four-wire unlinearised: the range in degrees, as entered") << c << 13 << shown;
  }
  for (const char* kind : {"termočlánek K", "termočlánek N", "termočlánek L"}) {
    WindowConfig c = Config(QString::fromUtf8(kind), kLin, "0", "800");
    // QString::fromUtf8 is needed above because kind is a variable, which QStringLiteral does not
    // accept, and its text is not plain ASCII.
    c.ColdJunction = QStringLiteral("interní studený konec");
    c.ErrorCurrent = QStringLiteral("vyřazen");
    Expected shown = WithoutWiringOrCorrection(Shown(c.Kind, "0", "800"));
    shown.VzdStKon = c.ColdJunction;
    shown.Chybproud = c.ErrorCurrent;
    QTest::addRow("%s, internal cold junction", kind) << c << 13 << shown;
  }
  {
    WindowConfig c = Config(QStringLiteral("termočlánek J"), kNelin, "-20.25", "600");
    c.ColdJunction = QStringLiteral("externí studený konec");
    Expected shown = WithoutWiringOrCorrection(Shown(c.Kind, "-20.25", "600"));
    shown.VzdStKon = c.ColdJunction;
    shown.Linearizace = kNelin;
    QTest::newRow("J unlinearised, external cold junction: the range in degrees, as entered") << c << 13 << shown;
  }
  {
    WindowConfig c = Config(QStringLiteral("napětí"), kNelin, "-1", "10");
    c.Divider = QStringLiteral("10");
    Expected shown = WithoutWiringOrCorrection(Shown(c.Kind, "-1", "10"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("V");
    shown.DelPomer = QStringLiteral("10");
    QTest::newRow("voltage through a divider of 10") << c << 13 << shown;
  }
  {
    WindowConfig c = Config(QStringLiteral("proud"), kNelin, "0.1", "0.4");
    c.SenseResistor = QStringLiteral("250");
    Expected shown = WithoutWiringOrCorrection(Shown(c.Kind, "0.1", "0.4"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("mA");
    // Entered as "250" but shown with five decimals after the read, so the expected text differs
    // from the entered one.
    shown.SnOdpor = QStringLiteral("250.00000");
    QTest::newRow("current with a 250 ohm sense resistor") << c << 13 << shown;
  }
  {
    WindowConfig c = Config(QStringLiteral("0...10 V-vstup U/I"), kNelin, "0", "5000");
    Expected shown = WithoutWiringOrCorrection(Shown(c.Kind, "0", "5000"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("V");
    // In this row the VolenaJednotka group is visible, unlike in the row for "napětí", where it
    // stays hidden.
    shown.VolenaJednotka = QStringLiteral("V");
    QTest::newRow("0...10 V U/I input") << c << 13 << shown;
  }
  {
    WindowConfig c = Config(QStringLiteral("reostat"), QStringLiteral("ze souboru"), "0", "100");
    c.Wiring = kThree;
    // The second column is half the first, and its last value, 100, equals the end of the range.
    c.PointFile = "0 0\n50 25\n100 50\n150 75\n200 100\n";
    c.Degree = QStringLiteral("2");
    Expected shown = Shown(c.Kind, "0", "100");
    shown.KorekcePV = kHidden;
    shown.Linearizace = QStringLiteral("ze souboru");
    shown.Unit = QString();
    shown.VolenaJednotka = QStringLiteral("Bez jednotky");
    QTest::newRow("rheostat from the point file") << c << 13 << shown;
  }
}

void TestRoundTrip::writtenConfigurationReadsBack() {
  QFETCH(WindowConfig, config);
  QFETCH(int, firmware);
  QFETCH(Expected, shown);
  WriteAllFixture::PrepareTransmitter(*fake_, firmware);
  x.Enter(config);
  // The note is stored with its own button, apart from the write of the whole configuration that
  // follows.
  x.w.F->EditUzPozn->SetText(QStringLiteral("Kotelna 3"));
  x.w.F->Uloz_Pozn->click();
  x.Click();
  // Checked before the read, so that a failed write is reported as such and not as a list of
  // differing fields.
  QCOMPARE(CommError, std::uint8_t{0});

  // The program started afresh, then the read.
  x.Close();
  // The new window knows nothing of the entered values, while fake_ is deliberately not rebuilt:
  // what appears after the read has to come from the transmitter.
  x.Open();
  x.w.F->Precist->click();
  // Both sides give one "name: value" line per field in the same order, so a mismatch names the
  // field. The check follows click() directly, which requires the read to be finished when click()
  // returns.
  QCOMPARE(Describe(x.w.F), shown.Lines());
  QCOMPARE(x.w.Boxes->Texts(), QStringList());
  QCOMPARE(x.w.F->Prenos->Position(), 100);
}

QTEST_MAIN(TestRoundTrip)
#include "test_roundtrip.moc"
