// "&Uložit vše do převodníku" end to end: the real window and serial port
// against the transmitter behind a pseudo-terminal, for a Pt100 with a segment
// table; Poslat stays disabled while the sequence waits for the line.

#include <QTimer>
#include <QtTest>

#include "fake/fake_transmitter.h"
#include "writeall_fixture.h"

// Runs one complete write-all and one cut short by a communication fault, each started by a click
// on Poslat in a newly opened window. Both cases prepare the fake's EEPROM, enter a configuration
// and then click. Click returns only when the sequence has ended, so the checks after it can read
// the EEPROM, the boxes and the heard requests directly.
class TestWriteAllPty : public QObject {
  Q_OBJECT
  WriteAllFixture x;

 private slots:
  void init() { x.Open(); }
  void cleanup() { x.Close(); }
  void completeWriteAllOverThePseudoTerminal();
  void failureAfterStopOverThePseudoTerminal();
};

void TestWriteAllPty::completeWriteAllOverThePseudoTerminal() {
  FakeTransmitter fake;
  fake.AttachToPorts(1, 1);
  WriteAllFixture::PrepareTransmitter(fake, 13, 0x8D);
  WindowConfig c = Pt100("0", "150");
  c.Wiring = QStringLiteral("čtyřvodičově");
  c.ErrorCurrent = QStringLiteral("podproud");
  c.Correction = QStringLiteral("-0.5");
  x.Enter(c);

  bool checked = false;
  bool enabledWhileRunning = true;
  // Armed before the click because Click blocks; it fires from the event loop that turns while the
  // sequence waits, and checked proves that it did.
  QTimer::singleShot(300, x.w.F, [&] {
    checked = true;
    enabledWhileRunning = x.w.F->Poslat->Enabled();
  });
  x.Click();

  QCOMPARE(x.w.Boxes->Texts(), QStringList{QStringLiteral("Opravdu se má zapsat konfigurace ?")});
  QVERIFY(checked);
  QVERIFY(!enabledWhileRunning);
  QVERIFY(x.w.F->Poslat->Enabled());
  QCOMPARE(x.w.F->Prenos->Position(), 100);
  QCOMPARE(x.w.F->Label78->Caption(), QStringLiteral("13"));

  // The option byte goes from 0x8D to 0x81: bits 2 and 3 are cleared, the others kept.
  QCOMPARE(fake.EepromBytes(1120, 1), Hex("81"));
  QCOMPARE(fake.EepromBytes(0, 12), Hex("210391012004910100000000"));
  QCOMPARE(fake.EepromBytes(28, 8), Df(1) + Df(-0.5f));
  QCOMPARE(fake.EepromBytes(112, 4), Hex("04080001"));
  QCOMPARE(fake.EepromBytes(120, 4), Df(-0.5f));
  QCOMPARE(fake.EepromBytes(400, 8), Hex("01020104") + Df(0));
  QCOMPARE(fake.EepromBytes(408, 4), Hex("20090902"));
  QCOMPARE(fake.EepromBytes(606, 1), Hex("02"));
  // The first segment begins at signal 100, the ohms of a Pt100 at 0 °C, where the range starts.
  QCOMPARE(fake.EepromBytes(608, 4), Df(100));
  const std::vector<HeardRequest> heard = WriteAllFixture::HeardRequests(fake);
  QCOMPARE(heard.front().Address, 262);
  QCOMPARE(heard[2].Command, kStop);
  QCOMPARE(heard[heard.size() - 2].Command, kReset);
  QCOMPARE(heard.back().Command, kContinue);
}

// The damping coefficient's write fails: nothing after it goes, and the
// technician is told that the transmitter stays stopped.
void TestWriteAllPty::failureAfterStopOverThePseudoTerminal() {
  FakeTransmitter fake;
  fake.AttachToPorts(1, 1);
  WriteAllFixture::PrepareTransmitter(fake, 13);
  x.Enter(Pt100());
  fake.ClearRequests();
  // Counted from ClearRequests: twelve requests are answered normally and the thirteenth gets the
  // wrong checksum, so thirteen are heard.
  constexpr int kDampingCoefficientWrite = 12;
  fake.InjectFault(0, kDampingCoefficientWrite);
  fake.InjectFault(TransmitterEmulation::WrongChecksum, 1);
  x.Click();

  const std::vector<HeardRequest> heard = WriteAllFixture::HeardRequests(fake);
  QCOMPARE(heard.size(), std::size_t{kDampingCoefficientWrite + 1});
  QCOMPARE(heard.back(), (HeardRequest{kWriteEeprom, 68, 4}));
  QCOMPARE(x.w.Boxes->Texts(), (QStringList{QStringLiteral("Opravdu se má zapsat konfigurace ?"),
                                            QStringLiteral("Chyba komunikace"), WriteAllCutOffMessage}));
  QCOMPARE(x.w.F->Prenos->Position(), 8);
  QVERIFY(x.w.F->Poslat->Enabled());
  // Still the filler bytes, as this block's turn comes only after address 68.
  QCOMPARE(fake.EepromBytes(0, 12), QByteArray(12, static_cast<char>(kUntouched)));
}

QTEST_MAIN(TestWriteAllPty)
#include "test_writeall_pty.moc"
