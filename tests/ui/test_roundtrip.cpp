// A configuration written with "&Uložit vše do převodníku" and read back with
// "&Přečíst z převodníku" into a freshly started window shows what was
// entered, for each family of configurations.

#include <QtTest>

#include <initializer_list>
#include <memory>
#include <utility>

#include "fake/fast_transmitter.h"
#include "link/transport.h"
#include "readall_fixture.h"
#include "writeall_fixture.h"

Q_DECLARE_METATYPE(Expected)

namespace {

const QString kLin = QStringLiteral("linearizováno");
const QString kNelin = QStringLiteral("nelinearizováno");
const QString kThree = QStringLiteral("třívodičově");

// What the window shows of a configuration entered with the fixture's
// defaults (over-current, damping 1 s) and the note "Kotelna 3".
Expected Shown(const QString& kind, const QString& start, const QString& end) {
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
WindowConfig Entered(std::initializer_list<Field> fields) {
  WindowConfig c;
  for (const auto& [member, text] : fields) c.*member = text;
  return c;
}

WindowConfig WithPointFile(WindowConfig c, const QByteArray& points) {
  c.PointFile = points;
  return c;
}

Expected WithoutWiringOrCorrection(Expected shown) {
  shown.PripCidl = kHidden;
  shown.KorekcePV = kHidden;
  return shown;
}

}  // namespace

class TestRoundTrip : public QObject {
  Q_OBJECT
  WriteAllFixture x;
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
  QTest::addColumn<WindowConfig>("config");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<Expected>("shown");
  const QString pt100 = QStringLiteral("odporový teploměr Pt100");
  const QString internal = QStringLiteral("interní studený konec");

  {
    Expected shown = Shown(pt100, "0", "100");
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
    shown = WithoutWiringOrCorrection(Shown(QStringLiteral("proud"), "0.1", "0.4"));
    shown.Linearizace = kNelin;
    shown.Unit = QStringLiteral("mA");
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
    shown.KorekcePV = kHidden;
    shown.Linearizace = QStringLiteral("ze souboru");
    shown.Unit = QString();
    shown.VolenaJednotka = QStringLiteral("Bez jednotky");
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
  WriteAllFixture::PrepareTransmitter(*fake_, firmware);
  x.Enter(config);
  x.w.F->EditUzPozn->SetText(QStringLiteral("Kotelna 3"));
  x.w.F->Uloz_Pozn->click();
  x.Click();
  QCOMPARE(CommError, std::uint8_t{0});

  // The program started afresh, then the read.
  x.Close();
  x.Open();
  x.w.F->Precist->click();
  QCOMPARE(Describe(x.w.F), shown.Lines());
  QCOMPARE(x.w.Boxes->Texts(), QStringList());
  QCOMPARE(x.w.F->Prenos->Position(), 100);
}

QTEST_MAIN(TestRoundTrip)
#include "test_roundtrip.moc"
