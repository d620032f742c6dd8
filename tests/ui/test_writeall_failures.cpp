// "&Uložit vše do převodníku" failing at each of its transfers in turn, for a
// configuration of each family: the first failed transfer ends the click,
// nothing after it is sent, and a failure after "Stop" says that the
// transmitter holds part of the configuration and stays stopped.

#include <QtTest>

#include <map>
#include <vector>

#include "fake/fast_transmitter.h"
#include "writeall_fixture.h"

namespace {

const QString kCommError = QStringLiteral("Chyba komunikace");

// Boxes that also remember how many requests the transmitter had heard when
// each was shown.
class CountingRecorder : public DialogRecorder {
 public:
  explicit CountingRecorder(const TransmitterEmulation& t) : t_(t) {}
  void Information(const QString& text) override {
    HeardBefore.push_back(t_.RequestCount());
    DialogRecorder::Information(text);
  }
  bool Confirmation(const QString& text) override {
    HeardBefore.push_back(t_.RequestCount());
    return DialogRecorder::Confirmation(text);
  }
  std::vector<int> HeardBefore;

 private:
  const TransmitterEmulation& t_;
};

// A complete run: its requests, its boxes with the requests heard before
// each, the progress bar with the requests heard when it moved, and the
// EEPROM it started from.
struct Reference {
  std::vector<QByteArray> Requests;
  QStringList Boxes;
  std::vector<int> BoxHeardBefore;
  std::vector<std::pair<int, int>> Progress;  // requests heard, position
  TransmitterEmulation::Eeprom Start{};
  TransmitterEmulation::Eeprom End{};
};

struct Family {
  const char* Name;
  WindowConfig Config;
  int Firmware;
};

std::vector<Family> Families() {
  return {
      {"Pt100 with a segment table", Pt100(), 13},
      {"K with a polynomial and the cold junction",
       Thermocouple(QStringLiteral("termočlánek K"), QStringLiteral("interní studený konec"),
                    QStringLiteral("linearizováno"), "0", "1000"),
       12},
      {"4...20 mA U/I", Plain(QStringLiteral("4...20 mA-vstup U/I"), "0", "500"), 13},
      {"ze souboru with straight segments", FromFile("1 10\n2 20\n4 30\n", "10", "30", 1), 13},
  };
}

// The EEPROM after the write requests among `requests` (the data of a write
// follow its address and count).
TransmitterEmulation::Eeprom Applied(TransmitterEmulation::Eeprom eeprom, const std::vector<QByteArray>& requests) {
  for (const QByteArray& frame : requests) {
    const HeardRequest r = Heard(frame);
    if (r.Command != kWriteEeprom) continue;
    const int data = static_cast<int>(frame.indexOf('\x82')) + 11;
    for (int i = 0; i < r.Count; ++i)
      eeprom[static_cast<std::size_t>(r.Address + i)] = static_cast<std::uint8_t>(frame[data + i]);
  }
  return eeprom;
}

int IndexOf(const std::vector<QByteArray>& requests, int command) {
  for (std::size_t i = 0; i < requests.size(); ++i)
    if (Heard(requests[i]).Command == command) return static_cast<int>(i);
  return -1;
}

// One click of a family on a fresh fixture; failAt < 0 lets every transfer
// succeed.
Reference RunClick(WriteAllFixture& x, const Family& family, int failAt) {
  Reference run;
  FastTransmitter fake;
  WriteAllFixture::PrepareTransmitter(fake, family.Firmware);
  run.Start = fake.GetEeprom();
  x.Enter(family.Config);
  fake.ClearRequests();
  QObject::connect(x.w.F->Prenos, &QProgressBar::valueChanged, x.w.F->Prenos,
                   [&](int position) { run.Progress.emplace_back(fake.RequestCount(), position); });
  if (failAt >= 0) {
    if (failAt > 0) fake.InjectFault(0, failAt);
    fake.InjectFault(TransmitterEmulation::WrongChecksum, 1);
  }
  {
    CountingRecorder boxes(fake);
    boxes.ConfirmAnswers.push_back(true);
    x.w.F->Poslat->click();
    run.Boxes = boxes.Texts();
    run.BoxHeardBefore = boxes.HeardBefore;
  }
  run.Requests = fake.Requests();
  run.End = fake.GetEeprom();
  QObject::disconnect(x.w.F->Prenos, &QProgressBar::valueChanged, x.w.F->Prenos, nullptr);
  return run;
}

// The complete runs, one per family, made once for the table.
std::map<QString, Reference>& References() {
  static std::map<QString, Reference> references;
  return references;
}

}  // namespace

class TestWriteAllFailures : public QObject {
  Q_OBJECT
  WriteAllFixture x;

 private slots:
  void initTestCase() { QVERIFY(x.Dir.isValid()); }
  void init() { x.Open(); }
  void cleanup() { x.Close(); }

  void firstFailedTransferEndsTheWriteAll_data();
  void firstFailedTransferEndsTheWriteAll();
};

void TestWriteAllFailures::firstFailedTransferEndsTheWriteAll_data() {
  QTest::addColumn<int>("family");
  QTest::addColumn<int>("failAt");
  const std::vector<Family> families = Families();
  for (std::size_t f = 0; f < families.size(); ++f) {
    WriteAllFixture reference;
    reference.Open();
    const Reference run = RunClick(reference, families[f], -1);
    reference.Close();
    References()[QString::fromUtf8(families[f].Name)] = run;
    QVERIFY2(IndexOf(run.Requests, kContinue) + 1 == static_cast<int>(run.Requests.size()), families[f].Name);
    for (std::size_t k = 0; k < run.Requests.size(); ++k) {
      const HeardRequest r = Heard(run.Requests[k]);
      const QString what = r.Command == kWriteEeprom  ? QStringLiteral("write %1").arg(r.Address)
                           : r.Command == kReadEeprom ? QStringLiteral("read %1").arg(r.Address)
                                                      : QStringLiteral("command %1").arg(r.Command);
      QTest::addRow("%s, transfer %d (%s)", families[f].Name, int(k), qPrintable(what)) << int(f) << int(k);
    }
  }
}

void TestWriteAllFailures::firstFailedTransferEndsTheWriteAll() {
  QFETCH(int, family);
  QFETCH(int, failAt);
  const Family fam = Families()[static_cast<std::size_t>(family)];
  const Reference& complete = References().at(QString::fromUtf8(fam.Name));
  const Reference failed = RunClick(x, fam, failAt);

  // Exactly the transfers up to the failed one, byte for byte.
  // The transmitter holds what it was sent up to there (the failed write
  // itself included: only its reply was lost), nothing more.
  const std::vector<QByteArray> sent(complete.Requests.begin(), complete.Requests.begin() + failAt + 1);
  QCOMPARE(failed.Requests, sent);
  QVERIFY(failed.End == Applied(complete.Start, sent));

  // The boxes of the complete run shown before the failed transfer, the
  // transport's, and past "Stop" the sequence's own.
  QStringList boxes;
  for (std::size_t b = 0; b < complete.BoxHeardBefore.size(); ++b)
    if (complete.BoxHeardBefore[b] <= failAt) boxes << complete.Boxes[static_cast<qsizetype>(b)];
  boxes << kCommError;
  const int stop = IndexOf(complete.Requests, kStop);
  const int resume = IndexOf(complete.Requests, kContinue);
  if (failAt == resume) boxes << WriteAllNotResumedMessage;
  else if (failAt > stop) boxes << WriteAllCutOffMessage;
  QCOMPARE(failed.Boxes, boxes);

  // Prenos where the sequence ended: never 100.
  int position = 0;
  for (const auto& [heard, value] : complete.Progress)
    if (heard <= failAt) position = value;
  QCOMPARE(x.w.F->Prenos->Position(), position);
  QVERIFY(x.w.F->Prenos->Position() < 100);
  QVERIFY(x.w.F->Poslat->Enabled());
}

QTEST_MAIN(TestWriteAllFailures)
#include "test_writeall_failures.moc"
