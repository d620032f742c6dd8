// "&Přečíst z převodníku" through the real main window: transmitter images
// on the fast transmitter and the window state each leaves, the order of the
// reads and the progress, the failures, the rounding of the range; one read
// end to end against the fake transmitter behind a pseudo-terminal.

#include <QTimer>
#include <QtTest>

#include <memory>

#include "config/devicecodes.h"
#include "config/inverse.h"
#include "config/linearisation.h"
#include "config/transfer.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "window_fixture.h"
#include "lin/pointfile.h"
#include "link/transport.h"
#include "readall_fixture.h"

Q_DECLARE_METATYPE(TransmitterImage)

namespace {

const QString kCommError = QStringLiteral("Chyba komunikace");
const QString kRangeTooLarge = QStringLiteral("Rozsah přečtený z převodníku nelze zobrazit.");

// A thermocouple K, range 0 to 1000 °C, internal cold junction.
TransmitterImage ThermocoupleK() {
  return {.TypeCode = 11, .ErrorCurrent = 3, .RangeCode = 31, .Wiring = 0, .OutputCurve = 1, .InputCurve = 1,
          .RangeEnd = 1000};
}

Expected ThermocoupleKShown() {
  return {.Vstup = "termočlánek K", .Chybproud = "vyřazen", .PripCidl = kHidden, .VzdStKon = "interní studený konec",
          .Konec = "1000", .KorekcePV = kHidden};
}

// "napětí", -1 to 10 V through a divider of 10.
TransmitterImage Voltage() {
  return {.TypeCode = 17, .RangeCode = 53, .Wiring = 0, .PvUnit = 58, .OutputCurve = 16, .InputCurve = 16,
          .LinearisationMode = 0, .RangeStart = -1, .RangeEnd = 10, .Scale = 10};
}

Expected VoltageShown() {
  return {.Vstup = "napětí", .PripCidl = kHidden, .Linearizace = "nelinearizováno", .Unit = "V", .Pocatek = "-1",
          .Konec = "10", .DelPomer = "10", .KorekcePV = kHidden};
}

TransmitterImage Current() {
  return {.TypeCode = 18, .RangeCode = 28, .Wiring = 0, .SenseResistor = 250, .PvUnit = 39, .OutputCurve = 16,
          .InputCurve = 16, .LinearisationMode = 0, .RangeStart = 4, .RangeEnd = 20, .Scale = 0.25f};
}

}  // namespace

class TestReadAll : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void imageIsShownInTheWindow_data();
  void imageIsShownInTheWindow();
  void readsAndProgressFollowTheKind_data();
  void readsAndProgressFollowTheKind();
  void codesOutsideTheirTablesLeaveTheFields();
  void fileModeReadsTheLineAndAsksForTheFileAgain();
  void failureStopsTheSequenceThere_data();
  void failureStopsTheSequenceThere();
  void failureAtTheRangeLeavesTheRangeFieldsEmpty();
  void rangeIsRoundedToTheKindsDecimals_data();
  void rangeIsRoundedToTheKindsDecimals();
  void rangeTooLargeToRoundIsRefused_data();
  void rangeTooLargeToRoundIsRefused();
  void decimalCommaLocaleShowsCommas();
  void rangeReadOnItsOwnShowsTheRange();
  void readOverThePseudoTerminal();

 private:
  void Read() { window_.F->Precist->click(); }

  WindowFixture window_;
  std::unique_ptr<TransmitterEmulation> fake_;
};

void TestReadAll::init() {
  window_.Open();
  window_.F->RadioGroup1->SetItemIndex(0);
  fake_ = std::make_unique<FastTransmitter>();
}

void TestReadAll::cleanup() {
  fake_.reset();
  window_.Close();
}

void TestReadAll::imageIsShownInTheWindow_data() {
  QTest::addColumn<QString>("kindBefore");
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<QStringList>("shown");

  QTest::newRow("Pt100 three-wire, under-current, segment table") << QString() << TransmitterImage{}
                                                                   << Expected{}.Lines();
  QTest::newRow("Pt1000 unlinearised shows the range as stored, not inverted")
      << QString()
      << TransmitterImage{.TypeCode = 2, .RangeCode = 3, .Wiring = 4, .OutputCurve = 16, .InputCurve = 10,
                          .LinearisationMode = 0, .RangeEnd = 100}
      << Expected{.Vstup = "odporový teploměr Pt1000", .PripCidl = "čtyřvodičově", .Linearizace = "nelinearizováno",
                  .Konec = "100"}
             .Lines();
  QTest::newRow("Ni1000 two-wire, over-current, polynomial")
      << QString()
      << TransmitterImage{.Firmware = 12, .TypeCode = 4, .ErrorCurrent = 1, .Wiring = 2, .OutputCurve = 12,
                          .InputCurve = 12, .LinearisationMode = 1}
      << Expected{.Vstup = "odporový teploměr Ni1000", .Chybproud = "nadproud", .PripCidl = "dvouvodičově",
                  .Firmware = "12"}
             .Lines();
  QTest::newRow("thermocouple K, internal cold junction") << QString() << ThermocoupleK()
                                                          << ThermocoupleKShown().Lines();
  // Thermocouple kinds and cold junctions; 12 and 13 as the write-all stores them.
  const struct {
    const char* Name;
    std::uint8_t TypeCode;
    std::uint8_t RangeCode;
    const char* Kind;
    const char* ColdJunction;
  } thermocouples[] = {
      {"range code 33 shows the near cold junction", 8, 33, "termočlánek B", "blízký studený konec"},
      {"range code 40 shows the external cold junction", 16, 40, "termočlánek T", "externí studený konec"},
      {"code 12 is thermocouple L", 12, 29, "termočlánek L", "interní studený konec"},
      {"code 13 is thermocouple N", 13, 36, "termočlánek N", "blízký studený konec"},
  };
  for (const auto& row : thermocouples) {
    TransmitterImage image = ThermocoupleK();
    image.TypeCode = row.TypeCode;
    image.RangeCode = row.RangeCode;
    Expected shown = ThermocoupleKShown();
    shown.Vstup = QString::fromUtf8(row.Kind);
    shown.VzdStKon = QString::fromUtf8(row.ColdJunction);
    QTest::newRow(row.Name) << QString() << image << shown.Lines();
  }
  QTest::newRow("voltage through a divider of 10") << QString() << Voltage() << VoltageShown().Lines();
  {
    Expected shown = VoltageShown();
    shown.Vstup = QStringLiteral("proud");
    shown.SnOdpor = QStringLiteral("250.00000");
    shown.Unit = QStringLiteral("mA");
    shown.Pocatek = QStringLiteral("4");
    shown.Konec = QStringLiteral("20");
    shown.DelPomer = kHidden;
    QTest::newRow("current with a 250 ohm sense resistor") << QString() << Current() << shown.Lines();
  }
  {
    const TransmitterImage image{.TypeCode = 22, .RangeCode = 49, .Wiring = 0, .PvUnit = 57, .OutputCurve = 16,
                                 .InputCurve = 16, .LinearisationMode = 0, .RangeEnd = 100};
    Expected shown = VoltageShown();
    shown.Vstup = QStringLiteral("0...10 V-vstup U/I");
    shown.VolenaJednotka = QStringLiteral("%");
    shown.Unit = QStringLiteral("%");
    shown.Pocatek = QStringLiteral("0");
    shown.Konec = QStringLiteral("100");
    shown.DelPomer = kHidden;
    QTest::newRow("0...10 V U/I input in per cent") << QString() << image << shown.Lines();
  }
  QTest::newRow("rheostat from the point file, no unit")
      << QString()
      << TransmitterImage{.TypeCode = 5, .Wiring = 2, .PvUnit = 251, .OutputCurve = 16, .InputCurve = 14,
                          .LinearisationMode = 4, .RangeEnd = 100}
      << Expected{.Vstup = "reostat", .PripCidl = "dvouvodičově", .Linearizace = "ze souboru",
                  .VolenaJednotka = "Bez jednotky", .Unit = "", .Konec = "100", .KorekcePV = kHidden}
             .Lines();
  {
    TransmitterImage image = Voltage();
    image.InputCurve = 15;
    image.LinearisationMode = 3;
    Expected shown = VoltageShown();
    shown.Linearizace = QStringLiteral("druhá odmocnina");
    QTest::newRow("voltage under the square root") << QString() << image << shown.Lines();
  }
  QTest::newRow("unknown linearisation and unit bytes leave the fields empty")
      << QString() << TransmitterImage{.PvUnit = 99, .LinearisationMode = 9}
      << Expected{.Linearizace = "", .Unit = ""}.Lines();
  for (std::uint8_t code : {7, 20, 21})
    QTest::addRow("kind code %d is not set up, the rest is still read", code)
        << QString() << TransmitterImage{.TypeCode = code}
        << Expected{.Vstup = "", .PripCidl = kHidden, .KorekcePV = kHidden}.Lines();
  for (int code : {0, 25}) {
    TransmitterImage image = ThermocoupleK();
    image.TypeCode = static_cast<std::uint8_t>(code);
    image.RangeCode = 30;
    Expected shown = ThermocoupleKShown();
    shown.Vstup = QStringLiteral("termočlánek J");
    QTest::addRow("kind code %d keeps the kind shown before", code)
        << QStringLiteral("termočlánek J") << image << shown.Lines();
  }
  for (std::uint8_t firmware : {0, 255})
    QTest::addRow("firmware byte %d shows 12", firmware)
        << QString() << TransmitterImage{.Firmware = firmware} << Expected{.Firmware = "12"}.Lines();
}

void TestReadAll::imageIsShownInTheWindow() {
  QFETCH(QString, kindBefore);
  QFETCH(TransmitterImage, image);
  QFETCH(QStringList, shown);
  if (!kindBefore.isEmpty()) window_.SetKind(kindBefore);
  Load(*fake_, image);

  Read();
  QCOMPARE(Describe(window_.F), shown);
  QCOMPARE(window_.Boxes->Texts(), QStringList());
  QVERIFY(window_.F->Precist->Enabled());
  QCOMPARE(window_.F->Prenos->Position(), 100);
  QCOMPARE(int(RangeCode), int(image.RangeCode));
  QCOMPARE(int(OutputCurveCode), int(image.OutputCurve));
  QCOMPARE(int(InputCurveCode), int(image.InputCurve));
  QCOMPARE(int(PvUnitCode), int(image.PvUnit));
}

void TestReadAll::readsAndProgressFollowTheKind_data() {
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<QList<int>>("addresses");
  QTest::addColumn<QList<int>>("progress");

  const QList<int> note{512, 527, 542, 557};
  QTest::newRow("resistance thermometer reads the correction: 89, 33, 100")
      << TransmitterImage{} << QList<int>{262, 400, 363, 408, 1568, 28, 120} + note
      << QList<int>{11, 44, 67, 78, 89, 33, 100};
  QTest::newRow("thermocouple has no correction") << ThermocoupleK() << QList<int>{262, 400, 363, 408, 1568, 28} + note
                                                  << QList<int>{11, 44, 67, 78, 89, 100};
  QTest::newRow("current reads its sense resistor at 22")
      << Current() << QList<int>{262, 400, 404, 363, 408, 1568, 28} + note
      << QList<int>{11, 22, 44, 67, 78, 89, 100};
  TransmitterImage difference = Voltage();
  difference.TypeCode = 19;
  difference.RangeCode = 41;
  difference.PvUnit = 37;
  QTest::newRow("resistor difference reads no maximum value from the function codes")
      << difference << QList<int>{262, 400, 363, 408, 1568, 28} + note << QList<int>{11, 44, 67, 78, 89, 100};
}

void TestReadAll::readsAndProgressFollowTheKind() {
  QFETCH(TransmitterImage, image);
  QFETCH(QList<int>, addresses);
  QFETCH(QList<int>, progress);
  Load(*fake_, image);
  QList<int> positions;
  const auto shown = Device::ShowProgress;
  Device::ShowProgress = [&](int position) {
    positions << position;
    shown(position);
  };

  Read();
  Device::ShowProgress = shown;
  QCOMPARE(RequestAddresses(*fake_), addresses);
  QCOMPARE(positions, progress);
  QCOMPARE(window_.F->CelkovyOdpor->Text(), QString());
}

void TestReadAll::codesOutsideTheirTablesLeaveTheFields() {
  TransmitterImage image = ThermocoupleK();
  image.ErrorCurrent = 0;
  image.RangeCode = 12;
  image.Firmware = 14;
  window_.F->Chybproud->SetText(QStringLiteral("nadproud"));
  window_.F->VzdStKon->SetText(QStringLiteral("externí studený konec"));
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.F->Vstup->Text(), QStringLiteral("termočlánek K"));
  QCOMPARE(window_.F->Chybproud->Text(), QStringLiteral("nadproud"));
  QCOMPARE(window_.F->VzdStKon->Text(), QStringLiteral("externí studený konec"));
  QCOMPARE(int(RangeCode), 12);
  QCOMPARE(window_.F->Label78->Caption(), QStringLiteral("14"));
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

void TestReadAll::fileModeReadsTheLineAndAsksForTheFileAgain() {
  TransmitterImage image;
  image.TypeCode = 5;
  image.InputCurve = 14;
  image.OutputCurve = 16;
  image.LinearisationMode = 4;
  image.LineSlope = 2;
  image.LineIntercept = -3;
  Load(*fake_, image);
  FileLinearisationPrepared = 1;

  Read();
  QCOMPARE(RequestAddresses(*fake_).mid(4, 3), (QList<int>{1568, 1024, 28}));
  QCOMPARE(int(LinearisationMode), 4);
  QCOMPARE(int(FileLinearisationPrepared), 0);
  QCOMPARE(double(InverseLine.Slope), 2.0);
  QCOMPARE(double(InverseLine.Intercept), -3.0);
  QVERIFY(Shown(window_.F->Vol_Jednotka));
}

void TestReadAll::failureStopsTheSequenceThere_data() {
  QTest::addColumn<int>("failingRequest");
  QTest::addColumn<int>("progress");
  // The Pt100 image: 262, 400, 363, 408, 1568, 28, 120, then the note.
  QTest::newRow("firmware") << 0 << 0;
  QTest::newRow("input configuration") << 1 << 0;
  QTest::newRow("damping") << 2 << 11;
  QTest::newRow("function codes") << 3 << 44;
  QTest::newRow("range") << 4 << 67;
  QTest::newRow("scale") << 5 << 78;
  QTest::newRow("correction") << 6 << 89;
  QTest::newRow("first block of the note") << 7 << 33;
  QTest::newRow("last block of the note") << 10 << 33;
}

void TestReadAll::failureStopsTheSequenceThere() {
  QFETCH(int, failingRequest);
  QFETCH(int, progress);
  Load(*fake_, TransmitterImage{});
  if (failingRequest > 0) fake_->InjectFault(0, failingRequest);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  Read();
  QCOMPARE(fake_->RequestCount(), failingRequest + 1);
  QCOMPARE(window_.F->Prenos->Position(), progress);
  QCOMPARE(CommError, std::uint8_t{1});
  QCOMPARE(window_.Boxes->Texts(), QStringList{kCommError});
  QVERIFY(window_.F->Precist->Enabled());
}

void TestReadAll::failureAtTheRangeLeavesTheRangeFieldsEmpty() {
  window_.SetKind(QStringLiteral("reostat"));
  window_.F->Pocatek->SetText("5");
  window_.F->Konec->SetText("50");
  Load(*fake_, TransmitterImage{});
  fake_->InjectFault(0, 4);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  Read();
  QCOMPARE(window_.F->Pocatek->Text(), QString());
  QCOMPARE(window_.F->Konec->Text(), QString());
  QCOMPARE(window_.F->Linearizace->Text(), QStringLiteral("linearizováno"));
  QCOMPARE(window_.F->Vstup->Text(), QStringLiteral("odporový teploměr Pt100"));
  // Not reached: the correction and the note keep what they held.
  QCOMPARE(window_.F->korekcePV->Text(), QStringLiteral("0.0"));
  QCOMPARE(window_.F->EditUzPozn->Text(), QString());
}

void TestReadAll::rangeIsRoundedToTheKindsDecimals_data() {
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<float>("stored");
  QTest::addColumn<QString>("shown");

  QTest::newRow("thermocouple 0.1 stored as a single shows 0.1") << ThermocoupleK() << 0.1f << "0.1";
  QTest::newRow("voltage 0.1 to 6 decimals shows 0.1") << Voltage() << 0.1f << "0.1";
  QTest::newRow("thermocouple to 3 decimals") << ThermocoupleK() << 1234.5678f << "1234.568";
  QTest::newRow("voltage to 6 decimals") << Voltage() << 1.2345678f << "1.234568";
  QTest::newRow("current to 6 decimals") << Current() << 0.0123456789f << "0.012346";
  QTest::newRow("a half goes to the even thousandth below") << ThermocoupleK() << 0.0625f << "0.062";
  QTest::newRow("a half goes to the even thousandth above") << ThermocoupleK() << 0.1875f << "0.188";
  QTest::newRow("negative half to even") << ThermocoupleK() << -0.0625f << "-0.062";
  QTest::newRow("thermocouple 1e13 still fits 3 decimals") << ThermocoupleK() << 1e13f << "9999999827968";
}

void TestReadAll::rangeIsRoundedToTheKindsDecimals() {
  QFETCH(TransmitterImage, image);
  QFETCH(float, stored);
  QFETCH(QString, shown);
  image.RangeStart = stored;
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.F->Pocatek->Text(), shown);
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

void TestReadAll::rangeTooLargeToRoundIsRefused_data() {
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<QByteArray>("range");

  QTest::newRow("erased cells FF FF FF FF") << ThermocoupleK() << QByteArray(8, '\xff');
  QTest::newRow("voltage end 1e13 does not fit 6 decimals")
      << Voltage() << Df(0) + Df(1e13f);
  QTest::newRow("thermocouple start -1e16 does not fit 3 decimals")
      << ThermocoupleK() << Df(-1e16f) + Df(100);
}

// The message, nothing of the range changed, and the rest of the sequence read.
void TestReadAll::rangeTooLargeToRoundIsRefused() {
  QFETCH(TransmitterImage, image);
  QFETCH(QByteArray, range);
  Load(*fake_, image);
  fake_->SetEepromBytes(1568, range);
  RangeStart = 7;
  RangeEnd = 8;

  Read();
  QCOMPARE(window_.Boxes->Texts(), QStringList{kRangeTooLarge});
  QCOMPARE(window_.F->Pocatek->Text(), QString());
  QCOMPARE(window_.F->Konec->Text(), QString());
  QCOMPARE(double(RangeStart), 7.0);
  QCOMPARE(double(RangeEnd), 8.0);
  QCOMPARE(window_.F->EditUzPozn->Text(), QStringLiteral("Kotelna 3"));
  QCOMPARE(window_.F->Prenos->Position(), 100);
  QVERIFY(window_.F->Precist->Enabled());
}

void TestReadAll::decimalCommaLocaleShowsCommas() {
  SetDecimalSeparator(QChar(','));
  TransmitterImage image = Current();
  image.RangeStart = 0.1f;
  image.Damping = 1.5f;
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.F->Tlumeni->Text(), QStringLiteral("1,5"));
  QCOMPARE(window_.F->SnOdpor->Text(), QStringLiteral("250,00000"));
  QCOMPARE(double(SenseResistor), 250.0);
  QCOMPARE(window_.F->Pocatek->Text(), QStringLiteral("0,1"));
  QCOMPARE(window_.F->DelPomer->Text(), QStringLiteral("0,25"));
  QCOMPARE(double(DividerRatio), 0.25);
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

// The measurement window's range buttons read the range back on their own.
void TestReadAll::rangeReadOnItsOwnShowsTheRange() {
  window_.SetKind(QStringLiteral("napětí"));
  TransmitterImage image = Voltage();
  image.RangeStart = 0.25f;
  image.RangeEnd = 0.75f;
  Load(*fake_, image);

  window_.F->cteni_mezi();
  QCOMPARE(CommError, std::uint8_t{0});
  QCOMPARE(RequestAddresses(*fake_), QList<int>{1568});
  QCOMPARE(window_.F->Pocatek->Text(), QStringLiteral("0.25"));
  QCOMPARE(window_.F->Konec->Text(), QStringLiteral("0.75"));
  QCOMPARE(double(RangeEnd), 0.75);
}

void TestReadAll::readOverThePseudoTerminal() {
  fake_.reset();
  auto pty = std::make_unique<FakeTransmitter>();
  pty->AttachToPorts(1, 1);
  Load(*pty, ThermocoupleK());
  pty->SetReplyDelayMs(100);
  fake_ = std::move(pty);
  bool checked = false;
  bool enabledWhileReading = true;
  QTimer::singleShot(60, window_.F, [&] {
    checked = true;
    enabledWhileReading = window_.F->Precist->Enabled();
  });

  Read();
  QVERIFY(checked);
  QVERIFY(!enabledWhileReading);
  QVERIFY(window_.F->Precist->Enabled());
  QCOMPARE(Describe(window_.F), ThermocoupleKShown().Lines());
  QCOMPARE(fake_->RequestCount(), 10);
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

QTEST_MAIN(TestReadAll)
#include "test_readall.moc"
