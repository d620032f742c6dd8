// Closing the main window: refused with a message while a device operation
// runs, so that the operation goes on to its end; closes at once otherwise.
// Through the real main window and serial layer: the cases against the fast
// transmitter, one against the fake transmitter on a pseudo-terminal.

#include <QTimer>
#include <QtTest>

#include <memory>

#include "config/transfer.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/program.h"

namespace {

constexpr int kNoteAddress = 512;
constexpr int kNoteLength = 60;
const QString kOperationRunning =
    QStringLiteral("Probíhá komunikace s převodníkem. Program lze ukončit až po jejím skončení.");
const QString kCommError = QStringLiteral("Chyba komunikace");
const QString kFileInUse =
    QStringLiteral("Probíhá práce s konfiguračním souborem. Program lze ukončit až po jejím skončení.");

// What a close asked for in the middle of the operation found.
struct CloseDuringOperation {
  bool asked = false;
  bool closed = true;
  bool visibleAfterwards = false;
};

// Asks the main window to close as soon as the program next processes
// messages: inside the wait of the first transfer.
void CloseAtTheFirstWait(CloseDuringOperation& seen) {
  QTimer::singleShot(0, Form1, [&seen] {
    seen.asked = true;
    seen.closed = Form1->close();
    seen.visibleAfterwards = Form1->isVisible();
  });
}

// Asks the main window to close while the program shows its first box, and
// records every box.
class CloseAtTheFirstBox : public DialogRecorder {
 public:
  void Information(const QString& text) override {
    DialogRecorder::Information(text);
    if (seen.asked) return;
    seen.asked = true;
    seen.closed = Form1->close();
    seen.visibleAfterwards = Form1->isVisible();
  }
  CloseDuringOperation seen;
};

}  // namespace

class TestClosing : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    CreateWindows();
    QVERIFY(Form1 && Form2);
    Form1->RadioGroup1->SetItemIndex(0);
  }

  void init() {
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
  }

  void cleanupTestCase() { DestroyWindows(); }

  void idleWindowClosesAtOnce() {
    DialogRecorder boxes;
    QVERIFY(Form1->close());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void closeDuringAnOperationIsRefusedAndTheOperationEnds_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("transmitterAnswers");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("while the note is written: all three blocks go")
        << true << true << 3 << QStringList{kOperationRunning};
    QTest::newRow("while the note is read: all four blocks come")
        << false << true << 4 << QStringList{kOperationRunning};
    QTest::newRow("without a transmitter: the three attempts run out")
        << true << false << 3 << QStringList{kOperationRunning, kCommError};
  }

  void closeDuringAnOperationIsRefusedAndTheOperationEnds() {
    QFETCH(bool, write);
    QFETCH(bool, transmitterAnswers);
    QFETCH(int, requests);
    QFETCH(QStringList, boxes);
    DialogRecorder recorder;
    FastTransmitter fake;
    fake.SetEepromBytes(kNoteAddress, QByteArray(kNoteLength, '#'));
    if (!transmitterAnswers) fake.InjectFault(TransmitterEmulation::NoReply, TransmitterEmulation::Always);
    Form1->EditUzPozn->SetText(write ? QStringLiteral("Kotelna 3") : QString());

    CloseDuringOperation seen;
    CloseAtTheFirstWait(seen);
    (write ? Form1->Uloz_Pozn : Form1->Prec_Pozn)->click();

    QVERIFY(seen.asked);
    QVERIFY(!seen.closed);
    QVERIFY(seen.visibleAfterwards);
    QCOMPARE(recorder.Texts(), boxes);
    QCOMPARE(fake.RequestCount(), requests);
    if (transmitterAnswers) {
      QCOMPARE(CommError, std::uint8_t{0});
      QCOMPARE(Form1->Prenos->Position(), 100);
      if (write) QCOMPARE(fake.EepromBytes(kNoteAddress, 9), QByteArray("Kotelna 3"));
      if (!write) QCOMPARE(Form1->EditUzPozn->Text(), QString(kNoteLength, '#'));
    }
    QVERIFY(!Device::Running());
    QVERIFY(Form1->Uloz_Pozn->Enabled() && Form1->Prec_Pozn->Enabled());

    // Once the operation has ended the window closes as usual.
    QVERIFY(Form1->close());
    QVERIFY(!Form1->isVisible());
  }

  // Between two transfers no transaction runs, but the operation does.
  void closeBetweenTwoTransfersIsRefusedToo() {
    DialogRecorder recorder;
    FastTransmitter fake;
    const auto showProgress = Device::ShowProgress;
    CloseDuringOperation seen;
    Device::ShowProgress = [&](int position) {
      if (!seen.asked) {
        seen.asked = true;
        seen.closed = Form1->close();
      }
      showProgress(position);
    };
    Form1->Uloz_Pozn->click();
    Device::ShowProgress = showProgress;

    QVERIFY(seen.asked);
    QVERIFY(!seen.closed);
    QCOMPARE(recorder.Texts(), QStringList{kOperationRunning});
    QCOMPARE(fake.RequestCount(), 3);
    QVERIFY(Form1->close());
  }

  // Saving and loading the configuration file hold the window open too; the
  // refusal speaks of the file, not of the transmitter.
  void closeDuringAConfigurationFileIsRefusedInWordsOfAFile_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("while the file is saved") << true;
    QTest::newRow("while the file is loaded") << false;
  }

  void closeDuringAConfigurationFileIsRefusedInWordsOfAFile() {
    QFETCH(bool, save);
    CloseAtTheFirstBox recorder;
    // The close comes at the handler's first box: the save's completeness
    // check (the window is empty), the load's report of a file that cannot
    // be opened.
    recorder.FileAnswers = {QStringLiteral("/nonexistent/vkt/konfigurace.txt")};
    (save ? Form1->Ulosoub : Form1->ctisoub)->click();

    QVERIFY(recorder.seen.asked);
    QVERIFY(!recorder.seen.closed);
    QVERIFY(recorder.seen.visibleAfterwards);
    const QStringList boxes = recorder.Texts();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1), kFileInUse);
    QVERIFY(!Device::Running());
    QVERIFY(!Form1->ConfigFileInUse);

    // Afterwards the window closes as usual.
    QVERIFY(Form1->close());
  }

  void closeDuringAWriteOverThePseudoTerminal() {
    DialogRecorder recorder;
    FakeTransmitter fake;
    fake.AttachToPorts(1, 1);
    fake.SetReplyDelayMs(100);
    Form1->EditUzPozn->SetText(QStringLiteral("Kotelna 3"));

    CloseDuringOperation seen;
    CloseAtTheFirstWait(seen);
    Form1->Uloz_Pozn->click();

    QVERIFY(seen.asked);
    QVERIFY(!seen.closed);
    QCOMPARE(recorder.Texts(), QStringList{kOperationRunning});
    QCOMPARE(fake.RequestCount(), 3);
    QCOMPARE(fake.EepromBytes(kNoteAddress, 9), QByteArray("Kotelna 3"));
    QVERIFY(Form1->close());
  }
};

QTEST_MAIN(TestClosing)
#include "test_closing.moc"
