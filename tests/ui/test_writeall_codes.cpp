// "&Uložit vše do převodníku" up to the device codes, through the real main
// window against the fast transmitter: the click takes the fields again,
// derives the codes and refuses what cannot be written soundly, all before
// anything is sent.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "config/devicecodes.h"
#include "fake/fast_transmitter.h"
#include "window_fixture.h"
#include "lin/pointfile.h"

namespace {

const QString kLin = QStringLiteral("linearizováno");
const QString kNelin = QStringLiteral("nelinearizováno");
const QString kFile = QStringLiteral("ze souboru");
const QString kRoot = QStringLiteral("druhá odmocnina");
const QString k3 = QStringLiteral("třívodičově");
const QString kConfirm = QStringLiteral("Opravdu se má zapsat konfigurace ?");

// A configuration as the user fills it in.
struct Form {
  QString kind;
  QString linearisation;
  QString wiring;
  QString start;
  QString end;
  QString senseResistor = {};  // SnOdpor, empty: left as the kind leaves it
  QString divider = {};        // DelPomer
  QString maxValue = {};       // CelkovyOdpor
};

// A box shown while the click runs, and whether Poslat was enabled then.
class WatchingRecorder : public DialogRecorder {
 public:
  void Information(const QString& text) override {
    PoslatEnabledAtBox.push_back(Form1 != nullptr && Form1->Poslat->Enabled());
    DialogRecorder::Information(text);
  }
  std::vector<bool> PoslatEnabledAtBox;
};

constexpr int kEarlierRangeCode = 77;

}  // namespace

Q_DECLARE_METATYPE(Form)

class TestWriteAllCodes : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }
  void init();
  void cleanup();

  void completeConfigurationDerivesTheCodesAndSendsNothing();
  void refusedBeforeAnythingIsSent_data();
  void refusedBeforeAnythingIsSent();
  void dividerNoSingleCanHoldEndsBeforeTheConfirmation();
  void incompleteFormEndsWithItsMessage();
  void rangeTheHandlersCannotTakeEndsTheClick_data();
  void rangeTheHandlersCannotTakeEndsTheClick();
  void rangeAndSpanMessagesDoNotEndTheClick();
  void afterAReadOfAPointFileConfigurationTheFirstClickOnlyLoadsTheFile();
  void poslatIsDisabledWhileTheClickRuns();

 private:
  void Fill(const Form& form);
  void Click() { w.F->Poslat->click(); }
  QString PointFile(const QByteArray& content);
  WindowFixture w;
  QTemporaryDir dir_;
  std::unique_ptr<FastTransmitter> fake_;
  int files_ = 0;
};

void TestWriteAllCodes::init() {
  w.Open();
  RangeCode = kEarlierRangeCode;
  SelectedDegree = 0;
  fake_ = std::make_unique<FastTransmitter>();
  w.F->RadioGroup1->SetItemIndex(0);
}

void TestWriteAllCodes::cleanup() {
  fake_.reset();
  w.Close();
}

QString TestWriteAllCodes::PointFile(const QByteArray& content) {
  const QString path = dir_.filePath(QStringLiteral("points%1.txt").arg(++files_));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
  return path;
}

void TestWriteAllCodes::Fill(const Form& form) {
  w.SetKind(form.kind);
  if (!form.wiring.isEmpty()) w.F->PripCidl->SetText(form.wiring);
  w.F->Linearizace->SetText(form.linearisation);
  if (!form.senseResistor.isEmpty()) w.F->SnOdpor->SetText(form.senseResistor);
  if (!form.divider.isEmpty()) w.F->DelPomer->SetText(form.divider);
  if (!form.maxValue.isEmpty()) {
    w.F->CelkovyOdpor->SetText(form.maxValue);
    w.F->CelkovyOdporExit(w.F->CelkovyOdpor);
  }
  // The user leaves each range field after typing it.
  w.F->Pocatek->SetText(form.start);
  w.F->PocatekExit(w.F->Pocatek);
  w.F->Konec->SetText(form.end);
  w.F->KonecExit(w.F->Konec);
  w.F->Tlumeni->SetText(QStringLiteral("1.0"));
  w.F->Chybproud->SetText(QStringLiteral("nadproud"));
  w.Boxes->Clear();
}

void TestWriteAllCodes::completeConfigurationDerivesTheCodesAndSendsNothing() {
  Fill({QStringLiteral("odporový teploměr Pt100"), kLin, k3, QStringLiteral("0"), QStringLiteral("150")});
  Click();
  // The firmware read is the only transfer before the confirmation, which
  // the recorder declines.
  QCOMPARE(w.Boxes->Texts(), QStringList{kConfirm});
  QCOMPARE(int(RangeCode), 5);
  QCOMPARE(int(OutputCurveCode), 9);
  QCOMPARE(int(InputCurveCode), 9);
  QCOMPARE(int(SensorUnitCode), 32);
  QCOMPARE(LimitValues[5], 150.0f);
  QCOMPARE(fake_->RequestCount(), 1);
  QVERIFY(w.F->Poslat->Enabled());
}

void TestWriteAllCodes::refusedBeforeAnythingIsSent_data() {
  QTest::addColumn<Form>("form");
  QTest::addColumn<QString>("message");  // the last box of the click

  QTest::newRow("resistor difference has no hardware image")
      << Form{QStringLiteral("rozdíl dvou rezistorů"), kNelin, {}, "-100", "100", {}, {}, "150"}
      << QStringLiteral("Pro tento vstup a rozsah nemá program nastavení měřicího obvodu převodníku.");
  QTest::newRow("voltage typed as linearised")
      << Form{QStringLiteral("napětí"), kLin, {}, "0", "1"}
      << QStringLiteral("Zvolený způsob linearizace nelze pro tento vstup použít.");
  QTest::newRow("U/I input with the square root of a configuration read")
      << Form{QStringLiteral("0...10 V-vstup U/I"), kRoot, {}, "0", "10"}
      << QStringLiteral("Zvolený způsob linearizace nelze pro tento vstup použít.");
  QTest::newRow("voltage with a divider of 0")
      << Form{QStringLiteral("napětí"), kNelin, {}, "0", "1", {}, "0"}
      << QStringLiteral("Zadaná hodnota dělícího poměru nesmí být 0.");
  QTest::newRow("current with both range ends 0")
      << Form{QStringLiteral("proud"), kNelin, {}, "0", "0", "5"}
      << QStringLiteral("Rozsah proudového vstupu nesmí mít počátek i konec rovný 0.");
  QTest::newRow("linearised potentiometer without a point file")
      << Form{QStringLiteral("potenciometr"), kLin, k3, "0", "100"}
      << QStringLiteral("Není načten soubor pro linearizaci.");
  QTest::newRow("rheostat above its largest range")
      << Form{QStringLiteral("reostat"), kNelin, k3, "0", "5000"} << QStringLiteral("Přebuzen vstup");
}

void TestWriteAllCodes::refusedBeforeAnythingIsSent() {
  QFETCH(Form, form);
  QFETCH(QString, message);
  Fill(form);

  Click();
  const QStringList boxes = w.Boxes->Texts();
  QVERIFY(!boxes.isEmpty());
  QCOMPARE(boxes.last(), message);
  QCOMPARE(boxes.count(message), 1);
  QCOMPARE(fake_->RequestCount(), 0);
  QVERIFY(w.F->Poslat->Enabled());
}

// The codes take such a divider; the scale written for it cannot, so the
// click ends after the firmware read with the divider's own message.
void TestWriteAllCodes::dividerNoSingleCanHoldEndsBeforeTheConfirmation() {
  Fill({QStringLiteral("napětí"), kNelin, {}, "0", "1", {}, "1e39"});
  Click();
  // (the span message of the range handlers comes first and does not end it)
  QCOMPARE(w.Boxes->Texts().last(), QStringLiteral("Zadaná hodnota dělícího poměru je příliš velká."));
  QVERIFY(!w.Boxes->Texts().contains(kConfirm));
  QCOMPARE(fake_->RequestCount(), 1);
  QVERIFY(w.F->Poslat->Enabled());
}

void TestWriteAllCodes::incompleteFormEndsWithItsMessage() {
  Fill({QStringLiteral("odporový teploměr Pt100"), kLin, {}, QStringLiteral("0"), QStringLiteral("150")});
  Click();
  QCOMPARE(w.Boxes->Texts(), QStringList{QStringLiteral("Není zadán způsob připojení čidla")});
  QCOMPARE(int(RangeCode), kEarlierRangeCode);
  QVERIFY(w.F->Poslat->Enabled());
}

void TestWriteAllCodes::rangeTheHandlersCannotTakeEndsTheClick_data() {
  QTest::addColumn<Form>("form");
  QTest::addColumn<QStringList>("boxes");
  QTest::newRow("start that is no number")
      << Form{QStringLiteral("reostat"), kNelin, k3, "abc", "100"} << QStringList{"Špatně zadaná dolní mez."};
  // The end was never taken, so the start's span message comes first and
  // does not end the click; the end's conversion error does.
  QTest::newRow("end that is no number")
      << Form{QStringLiteral("reostat"), kNelin, k3, "0", "1x"}
      << QStringList{"Povolené minimální rozpětí je 20.000 Ohm", "Špatně zadaná horní mez"};
  QTest::newRow("current with a sense resistor of 0")
      << Form{QStringLiteral("proud"), kNelin, {}, "4", "20", "0"}
      << QStringList{"Není zadána hodnota snímacího odporu."};
}

void TestWriteAllCodes::rangeTheHandlersCannotTakeEndsTheClick() {
  QFETCH(Form, form);
  QFETCH(QStringList, boxes);
  Fill(form);
  Click();
  QCOMPARE(w.Boxes->Texts(), boxes);
  QCOMPARE(int(RangeCode), kEarlierRangeCode);
  QCOMPARE(fake_->RequestCount(), 0);
  QVERIFY(w.F->Poslat->Enabled());
}

void TestWriteAllCodes::rangeAndSpanMessagesDoNotEndTheClick() {
  Fill({QStringLiteral("odporový teploměr Pt100"), kLin, k3, QStringLiteral("0"), QStringLiteral("10")});
  Click();
  const QString span = QStringLiteral("Povolené minimální rozpětí je 25.000 °C");
  QCOMPARE(w.Boxes->Texts(), (QStringList{span, span, kConfirm}));
  QCOMPARE(int(RangeCode), 5);
}

void TestWriteAllCodes::afterAReadOfAPointFileConfigurationTheFirstClickOnlyLoadsTheFile() {
  // What a read of a "ze souboru" configuration leaves, with a file chosen
  // earlier in this run.
  Fill({QStringLiteral("reostat"), kFile, k3, QStringLiteral("0"), QStringLiteral("100")});
  w.F->VolenaJednotka->SetText(QStringLiteral("%"));
  w.F->OpenDialog1->FileName = PointFile("0 0\r\n100 50\r\n200 100\r\n");
  FileLinearisationPrepared = 0;
  w.F->Prenos->SetPosition(40);
  w.Boxes->FileAnswers.push_back(w.F->OpenDialog1->FileName);

  Click();
  QCOMPARE(w.Boxes->FileRequests.size(), std::size_t{1});
  QVERIFY(PointFileReady());
  QCOMPARE(int(FileLinearisationPrepared), 1);
  QCOMPARE(w.F->Prenos->Position(), 0);
  QCOMPARE(int(RangeCode), kEarlierRangeCode);
  QCOMPARE(w.F->Linearizace->Text(), kFile);
  QVERIFY(w.F->Poslat->Enabled());

  // The file sets the unit free; the user chooses one before the next click,
  // and a degree its three points can carry.
  w.F->VolenaJednotka->SetText(QStringLiteral("%"));
  SelectedDegree = 2;
  Click();
  QCOMPARE(w.Boxes->FileRequests.size(), std::size_t{1});
  QCOMPARE(int(RangeCode), 5);
  QCOMPARE(int(InputCurveCode), 14);
  QCOMPARE(RawInputLimits[1], 220.0f);
  QCOMPARE(RawInputLimits[2], -20.0f);
  QCOMPARE(int(SensorUnitCode), 57);
  QCOMPARE(fake_->RequestCount(), 1);  // the firmware read that follows the codes
  QVERIFY2(w.Boxes->Texts().endsWith(kConfirm), qPrintable(w.Boxes->Texts().join(" | ")));
}

void TestWriteAllCodes::poslatIsDisabledWhileTheClickRuns() {
  Fill({QStringLiteral("reostat"), kNelin, k3, QStringLiteral("0"), QStringLiteral("5000")});
  w.Boxes.reset();
  WatchingRecorder boxes;
  Click();
  QCOMPARE(boxes.Texts().last(), QStringLiteral("Přebuzen vstup"));
  QCOMPARE(boxes.PoslatEnabledAtBox, std::vector<bool>(boxes.Texts().size(), false));
  QVERIFY(w.F->Poslat->Enabled());
}

QTEST_MAIN(TestWriteAllCodes)
#include "test_writeall_codes.moc"
