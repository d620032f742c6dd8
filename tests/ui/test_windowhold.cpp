// Nothing the user does while a device operation runs can change what it
// writes: from its first transfer to its end the windows are held still (the
// fields, choices, file and device buttons disabled), every control gets
// back its own state however the operation ends, and the measurement
// window's Stop and Zavřít stay usable.

#include <QtTest>

#include <functional>
#include <map>
#include <stdexcept>

#include "fake/fast_transmitter.h"
#include "ui/form3.h"
#include "writeall_fixture.h"

namespace {

// The effective enabled state of every control of both windows, by its place
// among them.
std::map<QString, bool> EnabledStates() {
  std::map<QString, bool> states;
  int n = 0;
  for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form3})
    for (QWidget* control : window->findChildren<QWidget*>())
      states[QStringLiteral("%1 %2").arg(n++).arg(control->metaObject()->className())] = control->isEnabled();
  return states;
}

// Runs `action` once, at the first progress the write-all shows after the
// confirmation (the type read, the first transfer, has been made).
void AtTheFirstProgress(std::function<void()> action) {
  auto shown = Device::ShowProgress;
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  Device::ShowProgress = [shown, pending](int position) {
    if (*pending) std::exchange(*pending, nullptr)();
    if (shown) shown(position);
  };
}

// Runs `action` once while a transaction waits for its reply.
void WhileATransactionWaits(std::function<void()> action, int triesLeft = 10000) {
  QTimer::singleShot(0, Form1, [action = std::move(action), triesLeft]() mutable {
    if (Device::Busy() || triesLeft == 0) return action();
    WhileATransactionWaits(std::move(action), triesLeft - 1);
  });
}

// The controls whose state differs, for the failure message.
QString Differences(const std::map<QString, bool>& before, const std::map<QString, bool>& after) {
  QStringList differ;
  for (const auto& [name, enabled] : after) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != enabled) differ << name + (enabled ? " on" : " off");
  }
  if (before.size() != after.size())
    differ << QStringLiteral("%1 controls, were %2").arg(after.size()).arg(before.size());
  return differ.join(QStringLiteral(" | "));
}

}  // namespace

class TestWindowHold : public QObject {
  Q_OBJECT
  WriteAllFixture x;
  std::unique_ptr<FastTransmitter> fake_;

  void Prepare() {
    WriteAllFixture::PrepareTransmitter(*fake_, 13);
    x.Enter(Pt100());
    fake_->ClearRequests();
  }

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

  void editsDuringAWriteAllChangeNothingWritten();
  void escapingErrorGivesEveryControlItsStateBack();
  void deviceButtonsAreDisabledDuringAMeasurement();
  void checksBeforeTheFirstTransferKeepTheWindow();
};

void TestWindowHold::editsDuringAWriteAllChangeNothingWritten() {
  TForm1* f = x.w.F;
  Prepare();
  x.Click();
  QCOMPARE(f->Prenos->Position(), 100);
  const TransmitterEmulation::Eeprom unedited = fake_->GetEeprom();

  x.w.Boxes->Clear();
  Prepare();
  const std::map<QString, bool> before = EnabledStates();
  const QString end = f->Konec->Text();
  bool held = false;
  bool waiting = false;
  // From the confirmation on, at the next wait for a reply.
  AtTheFirstProgress([&] {
    WhileATransactionWaits([&] {
      waiting = Device::Busy();
      held = !f->Vstup->isEnabled() && !f->Konec->isEnabled() && !f->ctisoub->isEnabled() &&
             !f->Prec_Pozn->isEnabled() && !f->Ulozkomp1->isEnabled() && !f->Button2->isEnabled() &&
             !f->InfoLabels[0]->isEnabled() && !Form3->Button1->isEnabled() && !f->S_Dolmez->isEnabled() &&
             Form3->Stop_mer->isEnabled() && Form3->ZAVRIT->isEnabled() && !f->RadioGroup1->isEnabled() &&
             f->PageControl1->isEnabled() && f->PageControl1->isTabEnabled(0);
      // A kind typed into Vstup (its handler would reset the correction), a
      // range end typed on, a configuration file chosen.
      QTest::keyClicks(f->Vstup->lineEdit(), QStringLiteral("x"));
      QTest::keyClicks(f->Konec, QStringLiteral("5"));
      QTest::mouseClick(f->ctisoub, Qt::LeftButton);
    });
  });
  x.Click();

  QVERIFY(waiting);
  QVERIFY(held);
  QCOMPARE(f->Prenos->Position(), 100);
  QCOMPARE(f->Konec->Text(), end);
  QCOMPARE(f->Vstup->Text(), QStringLiteral("odporový teploměr Pt100"));
  QVERIFY(x.w.Boxes->FileRequests.empty());
  QVERIFY(fake_->GetEeprom() == unedited);
  QVERIFY2(EnabledStates() == before, qPrintable(Differences(before, EnabledStates())));
}

void TestWindowHold::escapingErrorGivesEveryControlItsStateBack() {
  TForm1* f = x.w.F;
  Prepare();
  const std::map<QString, bool> before = EnabledStates();
  AtTheFirstProgress([] { throw std::runtime_error("fault in the middle of the write-all"); });
  x.Click();
  QCOMPARE(x.w.Boxes->Texts().last(), QStringLiteral("Neočekávaná chyba programu."));
  QVERIFY(f->Konec->isEnabled());
  QVERIFY(f->Poslat->isEnabled());
  QVERIFY2(EnabledStates() == before, qPrintable(Differences(before, EnabledStates())));
  QCOMPARE(Device::OperationsUnderWay, 0);
}

// Pressing a device button while a measurement waits for its reading does
// nothing unseen: the button is visibly disabled, and Stop ends the
// measurement.
void TestWindowHold::deviceButtonsAreDisabledDuringAMeasurement() {
  TForm1* f = x.w.F;
  f->Show();
  Form3->Show();
  const std::map<QString, bool> before = EnabledStates();
  bool disabled = false;
  bool stopUsable = false;
  int heardBeforeClicks = 0;
  WhileATransactionWaits([&] {
    disabled = !f->Prec_Pozn->isEnabled() && !f->Ulozkomp2->isEnabled() && !f->Poslat->isEnabled() &&
               !f->S_Hormez->isEnabled() && !Form3->Button1->isEnabled() && !f->Konec->isEnabled();
    stopUsable = Form3->Stop_mer->isEnabled() && Form3->ZAVRIT->isEnabled();
    heardBeforeClicks = fake_->RequestCount();
    QTest::mouseClick(f->Prec_Pozn, Qt::LeftButton);
    QTest::mouseClick(f->S_Hormez, Qt::LeftButton);
    QTest::mouseClick(Form3->Stop_mer, Qt::LeftButton);
  });
  QTest::mouseClick(Form3->Start_Mer, Qt::LeftButton);

  QVERIFY(disabled);
  QVERIFY(stopUsable);
  QCOMPARE(heardBeforeClicks, 1);
  // Only the reading in progress: no note read, no range setting.
  const std::vector<HeardRequest> heard = WriteAllFixture::HeardRequests(*fake_);
  QCOMPARE(heard.size(), std::size_t{1});
  QCOMPARE(heard.front().Command, 1);
  QVERIFY(x.w.Boxes->Texts().isEmpty());
  QVERIFY(!Form3->Measuring());
  QVERIFY2(EnabledStates() == before, qPrintable(Differences(before, EnabledStates())));
}

// The click's own checks come before any transfer: their focus moves work as
// without the hold, and nothing is held when they end the click.
void TestWindowHold::checksBeforeTheFirstTransferKeepTheWindow() {
  TForm1* f = x.w.F;
  f->Show();
  Prepare();
  f->Konec->SetText(QString());
  const std::map<QString, bool> before = EnabledStates();
  x.Click();
  QCOMPARE(fake_->RequestCount(), 0);
  QVERIFY(!Device::WindowHeld);
  QVERIFY2(EnabledStates() == before, qPrintable(Differences(before, EnabledStates())));
  QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Konec));
}

QTEST_MAIN(TestWindowHold)
#include "test_windowhold.moc"
