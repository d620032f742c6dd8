// "&Přečíst z převodníku" through the real main window: transmitter images
// on the fast transmitter and the window state each leaves, the order of the
// reads and the progress, the failures, the texts of the reals, the type check
// and the values the window cannot take; one read end to end against the fake
// transmitter behind a pseudo-terminal.

#include <QTimer>
#include <QtTest>

#include <limits>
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
#include "platform/numtext.h"
#include "readall_fixture.h"

// Each test puts a memory image into an emulated transmitter, clicks the read button of the real
// window, and compares field texts, message boxes, progress and the application's globals with
// what it expects. An image travels as a TransmitterImage and the wanted window as the lines of an
// Expected, which Describe produces from the live window for comparison. The _data slots supply
// the rows, and this declaration lets an image be a column of them. Globals such as RangeStart or
// DividerRatio belong to the application, not to the test object, so tests that rely on their
// starting value set it first.
Q_DECLARE_METATYPE(TransmitterImage)

namespace {

// These texts are compared whole with what the boxes showed, so a change of wording in the
// application has to be made here too.
const QString kCommError = QStringLiteral("Chyba komunikace");
const QString kForeignType = QStringLiteral("Typ převodníku není VKT.");
const QString kNoConfiguration = QStringLiteral("Převodník neobsahuje žádnou konfiguraci.");

// The box that names the values the window did not take.
QString UnusableBox(const QStringList& lines) {
  // One heading, then one line for each value. The tests compare the joined text, so the lines
  // must stand in the order in which the read reports them.
  return QStringLiteral("Tyto hodnoty přečtené z převodníku nejsou platné a nebyly převzaty:\n") +
         lines.join(QStringLiteral("\n"));
}

// A thermocouple K, range 0 to 1000 °C, internal cold junction.
TransmitterImage ThermocoupleK() {
  // Members not named here keep the defaults of TransmitterImage, the same ones the Pt100 rows
  // use. That is why the start of the range and the note do not appear.
  return {.TypeCode = 11, .ErrorCurrent = 3, .RangeCode = 31, .Wiring = 0, .OutputCurve = 1, .InputCurve = 1,
          .RangeEnd = 1000};
}

// What the window must show after reading ThermocoupleK(); the two have to be changed together.
// kHidden stands for a field this kind does not display, which differs from a displayed field with
// empty text.
Expected ThermocoupleKShown() {
  return {.Vstup = "termočlánek K", .Chybproud = "vyřazen", .PripCidl = kHidden, .VzdStKon = "interní studený konec",
          .Konec = "1000", .KorekcePV = kHidden};
}

// "napětí", -1 to 10 V through a divider of 10.
TransmitterImage Voltage() {
  // Several tests use this as a base and change single members, so a new value here reaches the
  // tests of progress, range texts and dividers as well. Unit code 58 is the one shown as "V", and
  // Scale 10 is shown as the divider.
  return {.TypeCode = 17, .RangeCode = 53, .Wiring = 0, .PvUnit = 58, .OutputCurve = 16, .InputCurve = 16,
          .LinearisationMode = 0, .RangeStart = -1, .RangeEnd = 10, .Scale = 10};
}

Expected VoltageShown() {
  return {.Vstup = "napětí", .PripCidl = kHidden, .Linearizace = "nelinearizováno", .Unit = "V", .Pocatek = "-1",
          .Konec = "10", .DelPomer = "10", .KorekcePV = kHidden};
}

// "proud" from 0.1 to 0.4 mA through 250 ohm.
TransmitterImage Current() {
  // The scale agrees with the resistor: 250 ohm / 1000 = 0.25 V for each mA. Neither 0.1 nor 0.4
  // is exact as a single, so the rows using this image also check that the window shows the short
  // text.
  return {.TypeCode = 18, .RangeCode = 28, .Wiring = 0, .SenseResistor = 250, .PvUnit = 39, .OutputCurve = 16,
          .InputCurve = 16, .LinearisationMode = 0, .RangeStart = 0.1f, .RangeEnd = 0.4f, .Scale = 0.25f};
}

}  // namespace

class TestReadAll : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init and cleanup around every test function and around every data row, so each row
  // gets its own window and transmitter.
  void init();
  void cleanup();

  void imageIsShownInTheWindow_data();
  void imageIsShownInTheWindow();
  void readsAndProgressFollowTheKind_data();
  void readsAndProgressFollowTheKind();
  void codesOutsideTheirTablesEmptyTheFields();
  void foreignTypeLeavesTheWindowAsItWas_data();
  void foreignTypeLeavesTheWindowAsItWas();
  void unusableValuesAreNamedAndLeftEmpty_data();
  void unusableValuesAreNamedAndLeftEmpty();
  void garbageScaleIsNoDividerOfAResistanceThermometer();
  void fileModeReadsTheLineAndAsksForTheFileAgain();
  void failureStopsTheSequenceThere_data();
  void failureStopsTheSequenceThere();
  void failureAtTheRangeLeavesTheRangeFieldsEmpty();
  void rangeShowsTheShortestTextOfItsSingle_data();
  void rangeShowsTheShortestTextOfItsSingle();
  void rangeThatCannotBeShownIsNamed_data();
  void rangeThatCannotBeShownIsNamed();
  void decimalCommaLocaleShowsCommas();
  void rangeReadOnItsOwnShowsTheRange();
  void rangeReadOnItsOwnThatCannotBeShownSaysSo();
  void readOverThePseudoTerminal();

 private:
  // The checks follow this call directly, so they rely on the click returning only when the whole
  // sequence has ended or stopped.
  void Read() { window_.F->Precist->click(); }

  WindowFixture window_;
  // Held through the base class so that one test can exchange the fast transmitter for the one
  // behind a pseudo-terminal, while the helpers and checks stay the same.
  std::unique_ptr<TransmitterEmulation> fake_;
};

// The new transmitter starts without the requests and queued faults of the previous row. Tests
// that need a certain image load it themselves after this.
void TestReadAll::init() {
  window_.Open();
  window_.F->RadioGroup1->SetItemIndex(0);
  fake_ = std::make_unique<FastTransmitter>();
}

// Takes down in the reverse order of init: the transmitter goes first, while the window is still
// open.
void TestReadAll::cleanup() {
  fake_.reset();
  window_.Close();
}

// Most rows write down only what differs from the default image and the default Expected, which
// together describe the Pt100 of the first row. Changing either default therefore changes the
// meaning of many rows.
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
  // Linearizace is not named here, so mode 1 is expected to give the same text as the default
  // image, "linearizováno".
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
  // Each over a range its kind allows.
  const struct {
    // The texts are UTF-8 literals and go through QString::fromUtf8 in the loop below.
    const char* Name;
    std::uint8_t TypeCode;
    // The window takes the cold junction from this code: in these rows 29 gives the internal one,
    // 33 and 36 the near one and 40 the external one, as 31 gives the internal one for
    // ThermocoupleK().
    std::uint8_t RangeCode;
    const char* Kind;
    const char* ColdJunction;
    // A limit outside the range of the kind would add a line to a message box, and the test
    // expects no box at all.
    float Start;
    float End;
  } thermocouples[] = {
      {"range code 33 shows the near cold junction", 8, 33, "termočlánek B", "blízký studený konec", 600, 1600},
      {"range code 40 shows the external cold junction", 16, 40, "termočlánek T", "externí studený konec", 0, 400},
      {"code 12 is thermocouple L", 12, 29, "termočlánek L", "interní studený konec", 0, 900},
      {"code 13 is thermocouple N", 13, 36, "termočlánek N", "blízký studený konec", 0, 1000},
  };
  for (const auto& row : thermocouples) {
    // Both the image and the expected window start from the thermocouple K, so a row differs from
    // it only in kind, cold junction and range.
    TransmitterImage image = ThermocoupleK();
    image.TypeCode = row.TypeCode;
    image.RangeCode = row.RangeCode;
    image.RangeStart = row.Start;
    image.RangeEnd = row.End;
    Expected shown = ThermocoupleKShown();
    shown.Vstup = QString::fromUtf8(row.Kind);
    shown.VzdStKon = QString::fromUtf8(row.ColdJunction);
    // QString::number gives six significant digits and would turn to an exponent beyond them.
    // Whole limits such as 1600 come out as plain digits; a new row with a longer number needs its
    // text written out.
    shown.Pocatek = QString::number(row.Start);
    shown.Konec = QString::number(row.End);
    QTest::newRow(row.Name) << QString() << image << shown.Lines();
  }
  QTest::newRow("voltage through a divider of 10") << QString() << Voltage() << VoltageShown().Lines();
  {
    // The window for a current input differs from the voltage one only in the fields set below,
    // hence the copy.
    Expected shown = VoltageShown();
    shown.Vstup = QStringLiteral("proud");
    // The sense resistor is shown with five fixed decimals, unlike the limits of the range, which
    // get their shortest text.
    shown.SnOdpor = QStringLiteral("250.00000");
    shown.Unit = QStringLiteral("mA");
    shown.Pocatek = QStringLiteral("0.1");
    shown.Konec = QStringLiteral("0.4");
    // The image does hold a scale of 0.25, yet the divider field is not displayed for a current
    // input.
    shown.DelPomer = kHidden;
    QTest::newRow("current with a 250 ohm sense resistor") << QString() << Current() << shown.Lines();
  }
  {
    const TransmitterImage image{.TypeCode = 22, .RangeCode = 49, .Wiring = 0, .PvUnit = 57, .OutputCurve = 16,
                                 .InputCurve = 16, .LinearisationMode = 0, .RangeEnd = 100};
    Expected shown = VoltageShown();
    shown.Vstup = QStringLiteral("0...10 V-vstup U/I");
    // For this input the unit appears twice, as the chosen unit and as the label beside the range,
    // both from unit code 57.
    shown.VolenaJednotka = QStringLiteral("%");
    shown.Unit = QStringLiteral("%");
    shown.Pocatek = QStringLiteral("0");
    shown.Konec = QStringLiteral("100");
    shown.DelPomer = kHidden;
    QTest::newRow("0...10 V U/I input in per cent") << QString() << image << shown.Lines();
  }
  // Unit code 251 is a valid choice with no text of its own: the selection says "Bez jednotky"
  // while the label beside the range stays empty. An empty unit here is no refusal, so no box is
  // expected.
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
  // Both extreme bytes, 0 and 255, are shown as 12. Another number is shown as it is;
  // codesOutsideTheirTablesEmptyTheFields checks that with 14.
  for (std::uint8_t firmware : {0, 255})
    QTest::addRow("firmware byte %d shows 12", firmware)
        << QString() << TransmitterImage{.Firmware = firmware} << Expected{.Firmware = "12"}.Lines();
}

void TestReadAll::imageIsShownInTheWindow() {
  QFETCH(QString, kindBefore);
  QFETCH(TransmitterImage, image);
  QFETCH(QStringList, shown);
  // An earlier kind has to be set before the read, since the read is what must replace it. An
  // empty string means the window is left as init opened it.
  if (!kindBefore.isEmpty()) window_.SetKind(kindBefore);
  Load(*fake_, image);

  Read();
  QCOMPARE(Describe(window_.F), shown);
  // No box at all may appear: a value the window refused would be named in one even where the
  // field texts happened to match.
  QCOMPARE(window_.Boxes->Texts(), QStringList());
  QVERIFY(window_.F->Precist->Enabled());
  QCOMPARE(window_.F->Prenos->Position(), 100);
  // The codes are kept in globals as well as shown as texts. The casts give both sides of QCOMPARE
  // one type and make a failure print numbers instead of characters.
  QCOMPARE(int(RangeCode), int(image.RangeCode));
  QCOMPARE(int(OutputCurveCode), int(image.OutputCurve));
  QCOMPARE(int(InputCurveCode), int(image.InputCurve));
  QCOMPARE(int(PvUnitCode), int(image.PvUnit));
}

void TestReadAll::readsAndProgressFollowTheKind_data() {
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<QList<int>>("addresses");
  QTest::addColumn<QList<int>>("progress");

  // The note is read in four blocks of 15 bytes: 512, 527, 542 and 557, which covers the 60 bytes
  // from 512 to 571.
  const QList<int> note{512, 527, 542, 557};
  // The position moves once a step has succeeded: 11 follows the read at 400, 44 the one at 363,
  // 67 the one at 408, 78 the range at 1568 and 89 the scale at 28. Reading the correction at 120
  // then reports 33, below the 89 before it, and the end of the note reports 100.
  QTest::newRow("resistance thermometer reads the correction: 89, 33, 100")
      << TransmitterImage{} << QList<int>{268, 262, 400, 363, 408, 1568, 28, 120} + note
      << QList<int>{11, 44, 67, 78, 89, 33, 100};
  // Without the read at 120 its position 33 is missing too, so the bar goes from 89 straight to
  // 100.
  QTest::newRow("thermocouple has no correction") << ThermocoupleK()
                                                  << QList<int>{268, 262, 400, 363, 408, 1568, 28} + note
                                                  << QList<int>{11, 44, 67, 78, 89, 100};
  // The extra read at 404 comes right after the input configuration at 400, because only then is
  // the kind known to have a sense resistor. It adds position 22 between 11 and 44.
  QTest::newRow("current reads its sense resistor at 22")
      << Current() << QList<int>{268, 262, 400, 404, 363, 408, 1568, 28} + note
      << QList<int>{11, 22, 44, 67, 78, 89, 100};
  // Built from the voltage image with another kind, range code and unit; the expected addresses
  // are those of the thermocouple.
  TransmitterImage difference = Voltage();
  difference.TypeCode = 19;
  difference.RangeCode = 41;
  difference.PvUnit = 37;
  QTest::newRow("resistor difference reads no maximum value from the function codes")
      << difference << QList<int>{268, 262, 400, 363, 408, 1568, 28} + note << QList<int>{11, 44, 67, 78, 89, 100};
}

void TestReadAll::readsAndProgressFollowTheKind() {
  QFETCH(TransmitterImage, image);
  QFETCH(QList<int>, addresses);
  QFETCH(QList<int>, progress);
  Load(*fake_, image);
  QList<int> positions;
  // The original callback is kept and still called from the recorder, so the window's bar moves as
  // usual while the positions are collected.
  const auto shown = Device::ShowProgress;
  Device::ShowProgress = [&](int position) {
    positions << position;
    shown(position);
  };

  Read();
  // Put back before the first QCOMPARE, because a failing QCOMPARE returns from the function at
  // once. The recorder refers to local variables and would otherwise stay installed after they are
  // gone.
  Device::ShowProgress = shown;
  QCOMPARE(RequestAddresses(*fake_), addresses);
  QCOMPARE(positions, progress);
  // No row may fill this field, the resistor difference included.
  QCOMPARE(window_.F->CelkovyOdpor->Text(), QString());
}

// A code outside its table empties the field it would set, whatever the
// field held; the range code and the firmware number are kept as read.
void TestReadAll::codesOutsideTheirTablesEmptyTheFields() {
  TransmitterImage image = ThermocoupleK();
  image.ErrorCurrent = 0;
  image.RangeCode = 12;
  image.Firmware = 14;
  // Both fields start with valid texts, so an empty field afterwards proves that the read cleared
  // it and did not merely skip it.
  window_.F->Chybproud->SetText(QStringLiteral("nadproud"));
  window_.F->VzdStKon->SetText(QStringLiteral("externí studený konec"));
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.F->Vstup->Text(), QStringLiteral("termočlánek K"));
  QCOMPARE(window_.F->Chybproud->Text(), QString());
  QCOMPARE(window_.F->VzdStKon->Text(), QString());
  // Code 12 names no cold junction, yet the global keeps it; only the field derived from it is
  // emptied.
  QCOMPARE(int(RangeCode), 12);
  QCOMPARE(window_.F->Label78->Caption(), QStringLiteral("14"));
  // Both refusals go into one box, the error current before the cold junction.
  QCOMPARE(window_.Boxes->Texts(),
           QStringList{UnusableBox({QStringLiteral("volba chybového proudu: kód 0"),
                                    QStringLiteral("vyhodnocení studeného konce: kód rozsahu 12")})});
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
  // Set beforehand so that the 0 checked below can only come from the read: a transmitter in file
  // mode does not count as a prepared file.
  FileLinearisationPrepared = 1;

  Read();
  // The first five requests, 268, 262, 400, 363 and 408, are skipped. The line at 1024 must be
  // read after the range and before the scale.
  QCOMPARE(RequestAddresses(*fake_).mid(5, 3), (QList<int>{1568, 1024, 28}));
  QCOMPARE(int(LinearisationMode), 4);
  QCOMPARE(int(FileLinearisationPrepared), 0);
  // Slope 2 and intercept -3 differ from each other and in sign, so exchanged or misread halves of
  // the line would show.
  QCOMPARE(double(InverseLine.Slope), 2.0);
  QCOMPARE(double(InverseLine.Intercept), -3.0);
  QVERIFY(Shown(window_.F->Vol_Jednotka));
}

// failingRequest counts from 0, so it is also the number of requests answered properly before the
// failure. progress is the last position reported by then.
void TestReadAll::failureStopsTheSequenceThere_data() {
  QTest::addColumn<int>("failingRequest");
  QTest::addColumn<int>("progress");
  // The Pt100 image: 268, 262, 400, 363, 408, 1568, 28, 120, then the note.
  QTest::newRow("type") << 0 << 0;
  // The first three requests share progress 0, because nothing is reported until the input
  // configuration has been read.
  QTest::newRow("firmware") << 1 << 0;
  QTest::newRow("input configuration") << 2 << 0;
  QTest::newRow("damping") << 3 << 11;
  QTest::newRow("function codes") << 4 << 44;
  QTest::newRow("range") << 5 << 67;
  QTest::newRow("scale") << 6 << 78;
  QTest::newRow("correction") << 7 << 89;
  // The correction has been read by now, so the bar stands at its 33 and not at 89. The same holds
  // for the last block, request 8 + 3 = 11.
  QTest::newRow("first block of the note") << 8 << 33;
  QTest::newRow("last block of the note") << 11 << 33;
}

void TestReadAll::failureStopsTheSequenceThere() {
  QFETCH(int, failingRequest);
  QFETCH(int, progress);
  Load(*fake_, TransmitterImage{});
  // Faults are used up in the order they are queued: first failingRequest replies with no fault,
  // then one with a wrong checksum. For request 5, five good replies come first. For request 0
  // there is nothing to put in front.
  if (failingRequest > 0) fake_->InjectFault(0, failingRequest);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  Read();
  // Exactly one request more than the good ones: the bad reply is neither asked for again nor
  // followed by the next read.
  QCOMPARE(fake_->RequestCount(), failingRequest + 1);
  // A failed read leaves the bar where it stopped, neither cleared nor moved to 100.
  QCOMPARE(window_.F->Prenos->Position(), progress);
  QCOMPARE(CommError, std::uint8_t{1});
  QCOMPARE(window_.Boxes->Texts(), QStringList{kCommError});
  QVERIFY(window_.F->Precist->Enabled());
}

void TestReadAll::failureAtTheRangeLeavesTheRangeFieldsEmpty() {
  // A kind and limits the image does not hold, so each check below can tell a replaced, an emptied
  // and an untouched field apart.
  window_.SetKind(QStringLiteral("reostat"));
  window_.F->Pocatek->SetText("5");
  window_.F->Konec->SetText("50");
  Load(*fake_, TransmitterImage{});
  // Five good replies take the sequence through 408; the sixth request, the range at 1568, gets
  // the bad checksum. Fields filled before that point keep what was read.
  fake_->InjectFault(0, 5);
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

// Column stored goes into the start of the range and shown is the text expected for it. The wanted
// text is the shortest that still names the same single: 0.1f widened to a double is about
// 0.10000000149, but "0.1" reads back to the same single.
void TestReadAll::rangeShowsTheShortestTextOfItsSingle_data() {
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<float>("stored");
  QTest::addColumn<QString>("shown");

  const TransmitterImage ui{.TypeCode = 22, .RangeCode = 49, .Wiring = 0, .PvUnit = 57, .OutputCurve = 16,
                            .InputCurve = 16, .LinearisationMode = 0, .RangeEnd = 100};
  QTest::newRow("thermocouple 0.1 stored as a single shows 0.1") << ThermocoupleK() << 0.1f << "0.1";
  QTest::newRow("voltage 0.1 shows 0.1") << Voltage() << 0.1f << "0.1";
  // The nearest single to 1234.5678 is 1234.5677490234375. Eight digits are enough to identify it,
  // so the text ends in 77 and not in 78.
  QTest::newRow("thermocouple: more decimals than three where the single has them")
      << ThermocoupleK() << 1234.5678f << "1234.5677";
  QTest::newRow("voltage: seven decimals") << Voltage() << 1.2345678f << "1.2345678";
  QTest::newRow("current: nine decimals") << Current() << 0.0123456789f << "0.012345679";
  QTest::newRow("a sixteenth is not rounded to thousandths") << ThermocoupleK() << 0.0625f << "0.0625";
  QTest::newRow("three sixteenths") << ThermocoupleK() << 0.1875f << "0.1875";
  QTest::newRow("negative sixteenth") << ThermocoupleK() << -0.0625f << "-0.0625";
  QTest::newRow("a range end of 123.456") << ThermocoupleK() << 123.456f << "123.456";
  // The single nearest to 1e13 is 9999999827968, and the fewest digits that give it back are a one
  // and zeros, written without an exponent. It lies above the end of 100, and still no box is
  // expected.
  QTest::newRow("U/I input 1e13: the fewest digits") << ui << 1e13f << "10000000000000";
}

// The text shown gives the stored single back, and the range value is the text's.
void TestReadAll::rangeShowsTheShortestTextOfItsSingle() {
  QFETCH(TransmitterImage, image);
  QFETCH(float, stored);
  QFETCH(QString, shown);
  image.RangeStart = stored;
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.F->Pocatek->Text(), shown);
  // The round trip: text to number to single must hit the stored bits, which a text cut to too few
  // decimals would not do.
  QCOMPARE(static_cast<float>(StrToFloat(shown)), stored);
  // The global takes the number parsed from the text and not the widened single, so it is 0.1 and
  // not 0.10000000149.
  QCOMPARE(RangeStart, StrToFloat(shown));
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

// startKept and endKept are true where that end cannot be shown: its field is then expected empty
// and its global unchanged. False means the end is shown normally.
void TestReadAll::rangeThatCannotBeShownIsNamed_data() {
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<QByteArray>("range");
  QTest::addColumn<QStringList>("named");
  QTest::addColumn<bool>("startKept");
  QTest::addColumn<bool>("endKept");

  QTest::newRow("erased cells FF FF FF FF")
      << ThermocoupleK() << QByteArray(8, '\xff')
      << QStringList{"dolní mez rozsahu: -1.7014117E38", "horní mez rozsahu: -1.7014117E38"} << true << true;
  // Whether a number fits depends on the kind: the voltage range has 6 decimals and refuses 1e13,
  // while the U/I row of the previous test shows the same value.
  QTest::newRow("voltage end 1e13 does not fit 6 decimals")
      << Voltage() << Df(0) + Df(1e13f) << QStringList{"horní mez rozsahu: 10000000000000"} << false << true;
  QTest::newRow("thermocouple start -1e16 does not fit 3 decimals")
      << ThermocoupleK() << Df(-1e16f) + Df(100) << QStringList{"dolní mez rozsahu: -1E16"} << true << false;
}

// The box, the end that cannot be shown left empty with its value as it was,
// the other end shown, and the rest of the sequence read.
void TestReadAll::rangeThatCannotBeShownIsNamed() {
  QFETCH(TransmitterImage, image);
  QFETCH(QByteArray, range);
  QFETCH(QStringList, named);
  QFETCH(bool, startKept);
  QFETCH(bool, endKept);
  Load(*fake_, image);
  // Written after Load so that it replaces the range of the image: four bytes for the start at
  // 1568, then four for the end at 1572.
  fake_->SetEepromBytes(1568, range);
  // Values that occur in none of the rows, so finding 7 or 8 afterwards proves that the global was
  // not written.
  RangeStart = 7;
  RangeEnd = 8;

  Read();
  QCOMPARE(window_.Boxes->Texts(), QStringList{UnusableBox(named)});
  QCOMPARE(window_.F->Pocatek->Text().isEmpty(), startKept);
  QCOMPARE(window_.F->Konec->Text().isEmpty(), endKept);
  if (startKept) QCOMPARE(double(RangeStart), 7.0);
  if (endKept) QCOMPARE(double(RangeEnd), 8.0);
  // The note is read last, so its text shows that a range which cannot be shown does not stop the
  // sequence.
  QCOMPARE(window_.F->EditUzPozn->Text(), QStringLiteral("Kotelna 3"));
  QCOMPARE(window_.F->Prenos->Position(), 100);
  QVERIFY(window_.F->Precist->Enabled());
}

void TestReadAll::foreignTypeLeavesTheWindowAsItWas_data() {
  QTest::addColumn<int>("differingByte");
  QTest::newRow("first byte differs") << 0;
  QTest::newRow("second byte differs") << 1;
}

// The type is read first: the message, nothing else read, nothing of the
// window changed (the progress bar included).
void TestReadAll::foreignTypeLeavesTheWindowAsItWas() {
  // The kind, the damping and a position of 55 are set first because the read would change each of
  // them. 55 is not a position the read reports, so any movement of the bar would be noticed.
  QFETCH(int, differingByte);
  window_.SetKind(QStringLiteral("termočlánek J"));
  window_.F->Tlumeni->SetText(QStringLiteral("4.5"));
  window_.F->Prenos->SetPosition(55);
  const QStringList before = Describe(window_.F);
  TransmitterImage image = ThermocoupleK();
  // Flipping one bit makes just one byte of the identification wrong, so both rows together show
  // that each byte is compared.
  image.TypeId[static_cast<std::size_t>(differingByte)] ^= 0x01;
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.Boxes->Texts(), QStringList{kForeignType});
  QCOMPARE(RequestAddresses(*fake_), QList<int>{268});
  QCOMPARE(Describe(window_.F), before);
  QCOMPARE(window_.F->Prenos->Position(), 55);
  QVERIFY(window_.F->Precist->Enabled());
}

void TestReadAll::unusableValuesAreNamedAndLeftEmpty_data() {
  QTest::addColumn<QString>("kindBefore");
  QTest::addColumn<QByteArray>("eeprom");  // the whole EEPROM, or empty for the image
  QTest::addColumn<TransmitterImage>("image");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<QString>("refusal");  // the write-all's first box after the read, or none tried

  // Fills the whole memory with one byte but keeps the two identification bytes at 268. Without
  // them the read would stop at the message about a foreign type and never reach the values.
  auto whole = [](char byte) {
    QByteArray eeprom(TransmitterEmulation::kEepromSize, byte);
    eeprom.replace(268, 2, Bytes({DeviceTypeId[0], DeviceTypeId[1]}));
    return eeprom;
  };

  {
    // Memory that holds nothing but FF gets a single message about a missing configuration instead
    // of a long list of refused values. The firmware byte is FF too and shows 12.
    Expected shown{.Vstup = "", .Chybproud = "", .PripCidl = kHidden, .Tlumeni = "", .Linearizace = "", .Unit = "",
                   .Pocatek = "", .Konec = "", .KorekcePV = kHidden, .Note = "", .Firmware = "12"};
    QTest::newRow("erased configuration: one box") << QString() << whole('\xff') << TransmitterImage{}
                                                   << shown.Lines() << QStringList{kNoConfiguration}
                                                   << QStringLiteral("Není zadán způsob linearizace");
  }
  {
    // Zero is not refused everywhere: linearisation code 0 means "nelinearizováno" and a range
    // from 0 to 0 is shown. Only the kind, the error current, the damping, the unit and the scale
    // are named.
    Expected shown{.Vstup = "", .Chybproud = "", .PripCidl = kHidden, .Tlumeni = "", .Linearizace = "nelinearizováno",
                   .Unit = "", .Pocatek = "0", .Konec = "0", .KorekcePV = kHidden, .Note = "", .Firmware = "12"};
    QTest::newRow("all zero") << QString() << whole('\0') << TransmitterImage{} << shown.Lines()
                              << QStringList{UnusableBox({"typ vstupu: kód 0", "volba chybového proudu: kód 0",
                                                          "časová konstanta tlumení: 0", "jednotka: kód 0",
                                                          "měřítko vstupu: 0"})}
                              << QStringLiteral("Není zadána časová konstanta tlumení");
  }

  // Each real the read decodes: the image it sits in, what the window then
  // shows with that real's field empty, its name in the box and the
  // write-all's refusal.
  Expected currentShown = VoltageShown();
  currentShown.Vstup = QStringLiteral("proud");
  currentShown.SnOdpor = QString();
  currentShown.Unit = QStringLiteral("mA");
  currentShown.Pocatek = QStringLiteral("0.1");
  currentShown.Konec = QStringLiteral("0.4");
  currentShown.DelPomer = kHidden;
  struct RealField {
    const char* Name;
    TransmitterImage Image;
    // The two member pointers, Real and Field, tie a number in the image to the text it fills. One
    // helper can then spoil the former and empty the latter for any field.
    float TransmitterImage::*Real;
    Expected Shown;
    QString Expected::*Field;
    const char* Line;
    // The first box of a write-all tried after the read. It follows from the emptied field, so it
    // is the same whichever bad value caused it.
    const char* Refusal;
  };
  // These three have names of their own because they are used twice: in the table of all reals and
  // again for values just outside their own limits.
  const RealField damping{"damping", {}, &TransmitterImage::Damping, {}, &Expected::Tlumeni,
                          "časová konstanta tlumení", "Není zadána časová konstanta tlumení"};
  const RealField correction{"correction", {}, &TransmitterImage::Correction, {}, &Expected::KorekcePV,
                             "korekce PV", "Je nutno vyplnit hodnotu korekce PV."};
  const RealField divider{"divider", Voltage(), &TransmitterImage::Scale, VoltageShown(), &Expected::DelPomer,
                          "dělící poměr", "Zadaná hodnota dělícího poměru nesmí být 0."};
  const RealField fields[] = {
      damping,
      correction,
      {"range start", {}, &TransmitterImage::RangeStart, {}, &Expected::Pocatek, "dolní mez rozsahu",
       "Není zadána dolní mez rozsahu"},
      {"range end", {}, &TransmitterImage::RangeEnd, {}, &Expected::Konec, "horní mez rozsahu",
       "Není zadána horní mez rozsahu"},
      divider,
      {"sense resistor", Current(), &TransmitterImage::SenseResistor, currentShown, &Expected::SnOdpor,
       "hodnota snímacího odporu", "Není zadána hodnota měřicího odporu"},
  };
  // Works on copies, so one field can serve many rows. Only the chosen real is changed and only
  // its text emptied; any further effect on the window makes the row fail.
  auto realRow = [](const RealField& field, const char* name, float value, const char* text) {
    TransmitterImage image = field.Image;
    image.*field.Real = value;
    Expected shown = field.Shown;
    shown.*field.Field = QString();
    QTest::addRow("%s %s", field.Name, name)
        << QString() << QByteArray() << image << shown.Lines()
        << QStringList{UnusableBox({QString::fromUtf8(field.Line) + QStringLiteral(": ") + QString::fromUtf8(text)})}
        << QString::fromUtf8(field.Refusal);
  };

  // Every real as the largest cells a transmitter can hold (no number and no
  // infinity: its format has no exponent for them), as the erased cells
  // FF FF FF FF, and as 1e38 of either sign.
  for (const RealField& field : fields) {
    // This is what four FF bytes decode to. The number is finite, so a test for infinity or for no
    // number would let it through; only its size gives it away.
    realRow(field, "erased cells", -1.7014117e38f, "-1.7014117E38");
    realRow(field, "largest", 1.7014117e38f, "1.7014117E38");
    realRow(field, "1e38", 1e38f, "1E38");
    realRow(field, "-1e38", -1e38f, "-1E38");
  }
  // Reals outside their fields' limits.
  realRow(damping, "below 0.3 s", 0.25f, "0.25");
  realRow(damping, "above 30 s", 35, "35");
  realRow(correction, "beyond 4000 ohm", 5000, "5000");
  // Zero is refused although it lies far from the huge values above, since a divider of 0 cannot
  // be used.
  realRow(divider, "0", 0, "0");
  {
    // Both limits are outside at once: the read names both in one box, while the write-all stops
    // at the first empty field, the start.
    TransmitterImage image;
    image.RangeStart = -250;
    image.RangeEnd = 900;
    Expected shown;
    shown.Pocatek = QString();
    shown.Konec = QString();
    QTest::newRow("Pt100 range beyond -200 to 850")
        << QString() << QByteArray() << image << shown.Lines()
        << QStringList{UnusableBox({"dolní mez rozsahu: -250", "horní mez rozsahu: 900"})}
        << QStringLiteral("Není zadána dolní mez rozsahu");
  }

  // Codes outside their tables, and kinds the window does not take. Without a
  // kind the write-all finds no range code for the configuration.
  const QString kNoRangeCode = QStringLiteral("Přebuzen vstup");
  // These codes have names, so the box gives the name and the code, as in "rozdíl dvou napětí (kód
  // 20)". For 0 and 25 in the next loop there is only the code to show.
  for (std::uint8_t code : {7, 20, 21}) {
    const QString text = QString::fromUtf16(code == 7    ? u"potenciometr relativní"
                                            : code == 20 ? u"rozdíl dvou napětí"
                                                         : u"rozdíl dvou proudů");
    QTest::addRow("kind code %d is not taken, the rest is still read", code)
        << QString() << QByteArray() << TransmitterImage{.TypeCode = code}
        << Expected{.Vstup = "", .PripCidl = kHidden, .KorekcePV = kHidden}.Lines()
        << QStringList{UnusableBox({QStringLiteral("typ vstupu: %1 (kód %2)").arg(text).arg(code)})}
        << kNoRangeCode;
  }
  // The kind shown before the read must go, otherwise the window would pair thermocouple J with
  // the values of another configuration.
  for (std::uint8_t code : {0, 25}) {
    TransmitterImage image = ThermocoupleK();
    image.TypeCode = code;
    QTest::addRow("kind code %d empties the kind shown before", code)
        << QStringLiteral("termočlánek J") << QByteArray() << image
        << Expected{.Vstup = "", .Chybproud = "vyřazen", .PripCidl = kHidden, .Konec = "1000", .KorekcePV = kHidden}
               .Lines()
        << QStringList{UnusableBox({QStringLiteral("typ vstupu: kód %1").arg(code)})} << kNoRangeCode;
  }
  {
    TransmitterImage image;
    image.ErrorCurrent = 4;
    Expected shown;
    shown.Chybproud = QString();
    QTest::newRow("error current 4") << QString() << QByteArray() << image << shown.Lines()
                                     << QStringList{UnusableBox({"volba chybového proudu: kód 4"})}
                                     << QStringLiteral("Není zadána volba chybového proudu");
    // The image and the expected window are reset before each case, so that a row holds one bad
    // code and its box one line.
    image = TransmitterImage{};
    image.Wiring = 7;
    shown = Expected{};
    shown.PripCidl = QString();
    QTest::newRow("wiring 7") << QString() << QByteArray() << image << shown.Lines()
                              << QStringList{UnusableBox({"způsob připojení čidla: kód 7"})}
                              << QStringLiteral("Není zadán způsob připojení čidla");
    image = TransmitterImage{};
    image.LinearisationMode = 9;
    shown = Expected{};
    shown.Linearizace = QString();
    QTest::newRow("linearisation 9") << QString() << QByteArray() << image << shown.Lines()
                                     << QStringList{UnusableBox({"způsob linearizace: kód 9"})}
                                     << QStringLiteral("Není zadán způsob linearizace");
    image = TransmitterImage{};
    image.PvUnit = 99;
    shown = Expected{};
    shown.Unit = QString();
    // The empty refusal at the end means that no write-all is tried for this row; the same goes
    // for the erased note below.
    QTest::newRow("unit 99") << QString() << QByteArray() << image << shown.Lines()
                             << QStringList{UnusableBox({"jednotka: kód 99"})} << QString();
    image = ThermocoupleK();
    // Code 41 serves the resistor difference in another test. It is refused here because it names
    // no cold junction for a thermocouple.
    image.RangeCode = 41;
    shown = ThermocoupleKShown();
    shown.VzdStKon = QString();
    QTest::newRow("thermocouple with range code 41")
        << QString() << QByteArray() << image << shown.Lines()
        << QStringList{UnusableBox({"vyhodnocení studeného konce: kód rozsahu 41"})}
        << QStringLiteral("Není zadán způsob vyhodnocení komp. st. konce");
    image = TransmitterImage{};
    // All 60 bytes are FF, so each of the four blocks comes back erased.
    image.Note = QByteArray(60, '\xff');
    shown = Expected{};
    shown.Note = QString();
    QTest::newRow("note of erased cells")
        << QString() << QByteArray() << image << shown.Lines()
        << QStringList{UnusableBox({"uživatelská poznámka: nezapsaná (samé bajty FF)"})} << QString();
  }
}

// The box after the reads, the fields it names left empty, the others shown
// as read; a write-all then refuses before it sends anything.
void TestReadAll::unusableValuesAreNamedAndLeftEmpty() {
  QFETCH(QString, kindBefore);
  QFETCH(QByteArray, eeprom);
  QFETCH(TransmitterImage, image);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, boxes);
  QFETCH(QString, refusal);
  if (!kindBefore.isEmpty()) window_.SetKind(kindBefore);
  // An empty byte array selects the image of the row; otherwise the prepared memory replaces
  // everything from address 0.
  if (eeprom.isEmpty())
    Load(*fake_, image);
  else
    fake_->SetEepromBytes(0, eeprom);

  Read();
  QCOMPARE(Describe(window_.F), shown);
  QCOMPARE(window_.Boxes->Texts(), boxes);
  QVERIFY(window_.F->Precist->Enabled());
  // Refused values do not count as a failed transfer, so the bar still reaches the end.
  QCOMPARE(window_.F->Prenos->Position(), 100);
  if (refusal.isEmpty()) return;

  window_.Boxes->Clear();
  // The requests of the read are dropped, so the count of 0 at the end speaks for the write-all
  // alone.
  fake_->ClearRequests();
  // The answer is ready in case the write-all gets as far as asking. It would then go on and send
  // something, and the last check would fail instead of the test waiting at a question.
  window_.Boxes->ConfirmAnswers.push_back(true);
  window_.F->Poslat->click();
  // Checked before front(), which must not be called on an empty list.
  QVERIFY2(!window_.Boxes->Texts().isEmpty(), "the write-all said nothing");
  QCOMPARE(window_.Boxes->Texts().front(), refusal);
  QCOMPARE(fake_->RequestCount(), 0);
}

// The scale at 28 of a resistance thermometer is no divider: a value no
// divider can have is named and not taken, and the write-all writes the
// image's own scale there.
void TestReadAll::garbageScaleIsNoDividerOfAResistanceThermometer() {
  TransmitterImage image;
  image.Scale = -4.25e37f;
  Load(*fake_, image);
  // Four singles in a row, at 36, 40, 44 and 48.
  fake_->SetEepromBytes(36, Df(1000) + Df(5000) + Df(4) + Df(20));

  Read();
  QCOMPARE(window_.Boxes->Texts(), QStringList{UnusableBox({"měřítko vstupu: -4.25E37"})});
  // The divider stays at the neutral 1 and does not take -4.25e37, which the later write would
  // otherwise carry along.
  QCOMPARE(double(DividerRatio), 1.0);

  window_.Boxes->Clear();
  window_.F->Edit1->SetText(QStringLiteral("0"));
  window_.F->Edit2->SetText(QStringLiteral("150"));
  window_.Boxes->ConfirmAnswers.push_back(true);
  window_.F->Poslat->click();
  // The first box is the question whether to write, so no refusal came before it, unlike after the
  // reads in the previous test.
  QCOMPARE(window_.Boxes->Texts().front(), QStringLiteral("Opravdu se má zapsat konfigurace ?"));
  // The bad scale has been replaced in the memory by 1.
  QCOMPARE(fake_->EepromBytes(28, 4), Df(1));
  QCOMPARE(window_.F->Prenos->Position(), 100);
}

void TestReadAll::decimalCommaLocaleShowsCommas() {
  // Set before the read, because the texts are made while reading.
  SetDecimalSeparator(QChar(','));
  TransmitterImage image = Current();
  image.RangeStart = 0.1f;
  image.Damping = 1.5f;
  Load(*fake_, image);

  Read();
  QCOMPARE(window_.F->Tlumeni->Text(), QStringLiteral("1,5"));
  QCOMPARE(window_.F->SnOdpor->Text(), QStringLiteral("250,00000"));
  // The number must survive as well as the text: 250 and 0.25 are compared as values, so a comma
  // text parsed with a point would be noticed.
  QCOMPARE(double(SenseResistor), 250.0);
  QCOMPARE(window_.F->Pocatek->Text(), QStringLiteral("0,1"));
  // The divider field is hidden for a current input, but its text is still filled, so it can be
  // checked here.
  QCOMPARE(window_.F->DelPomer->Text(), QStringLiteral("0,25"));
  QCOMPARE(double(DividerRatio), 0.25);
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

// The measurement window's range buttons read the range back on their own.
void TestReadAll::rangeReadOnItsOwnShowsTheRange() {
  // The kind is set by hand because this path reads only address 1568 and never learns the type
  // from the transmitter.
  window_.SetKind(QStringLiteral("napětí"));
  TransmitterImage image = Voltage();
  // 0.25 and 0.75 are exact as singles, so texts and values can be compared directly.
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

// Without the read-all around it, the range read says in a box of its own
// that it cannot show what it read.
void TestReadAll::rangeReadOnItsOwnThatCannotBeShownSaysSo() {
  window_.SetKind(QStringLiteral("napětí"));
  window_.F->Pocatek->SetText(QStringLiteral("1"));
  Load(*fake_, Voltage());
  // Only the start is erased. The valid end must still be shown, which tells a refusal of one
  // limit from a refusal of the whole range.
  fake_->SetEepromBytes(1568, QByteArray(4, '\xff') + Df(0.75f));

  window_.F->cteni_mezi();
  QCOMPARE(window_.Boxes->Texts(), QStringList{QStringLiteral("Rozsah přečtený z převodníku nelze zobrazit.")});
  // The "1" set above is gone: the old text must not pass for a value that was read.
  QCOMPARE(window_.F->Pocatek->Text(), QString());
  QCOMPARE(window_.F->Konec->Text(), QStringLiteral("0.75"));
}

void TestReadAll::readOverThePseudoTerminal() {
  // The fast transmitter is destroyed before its replacement is attached to the ports, so the two
  // never exist side by side.
  fake_.reset();
  auto pty = std::make_unique<FakeTransmitter>();
  pty->AttachToPorts(1, 1);
  Load(*pty, ThermocoupleK());
  // Each reply waits 100 ms and the timer below fires after 60, so the look at the button falls
  // before the first reply has come.
  pty->SetReplyDelayMs(100);
  fake_ = std::move(pty);
  bool checked = false;
  bool enabledWhileReading = true;
  // The timer can fire only if events are processed while the read is waiting. checked proves that
  // it did; without it the next check would say nothing about the button.
  QTimer::singleShot(60, window_.F, [&] {
    checked = true;
    enabledWhileReading = window_.F->Precist->Enabled();
  });

  Read();
  QVERIFY(checked);
  QVERIFY(!enabledWhileReading);
  QVERIFY(window_.F->Precist->Enabled());
  QCOMPARE(Describe(window_.F), ThermocoupleKShown().Lines());
  // Seven reads from 268 to 28 and four blocks of the note: 7 + 4 = 11, with no correction for a
  // thermocouple and no repeated request.
  QCOMPARE(fake_->RequestCount(), 11);
  QCOMPARE(window_.Boxes->Texts(), QStringList());
}

// Supplies main with the application object that the window needs. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestReadAll)
#include "test_readall.moc"
