// The user note: the main window's two note buttons, through the real serial
// layer, against the fast transmitter; the write and read back and the
// disabled buttons also against the fake transmitter on a pseudo-terminal.

#include <QTimer>
#include <QtTest>

#include <memory>

#include "config/state.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/program.h"

namespace {

constexpr int kNoteAddress = 512;
constexpr int kNoteLength = 60;
const QString kCommError = QStringLiteral("Chyba komunikace");

QByteArray Blanks(int n) { return QByteArray(n, ' '); }

// The 60 bytes the transmitter should hold for a note.
QByteArray Padded(const QByteArray& bytes) { return bytes + Blanks(kNoteLength - bytes.size()); }

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

QString Visible(const QString& text) {
  QString out;
  for (QChar c : text) out += c.unicode() < 32 ? QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0')) : QString(c);
  return '"' + out + '"';
}

}  // namespace

class TestNote : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void writtenNoteReadsBack_data();
  void writtenNoteReadsBack();
  void noteFromTheTransmitterIsShown_data();
  void noteFromTheTransmitterIsShown();
  void writeGoesAsThreeBlocksOfTwenty();
  void readGoesAsFourBlocksOfFifteen();
  void failureAtTheSecondWriteStopsThere();
  void failureAtAnyWriteNeverEndsAt100_data();
  void failureAtAnyWriteNeverEndsAt100();
  void failureAtTheThirdReadLeavesTheEditBox();
  void theRunningButtonIsDisabledTheOtherHeldWithTheWindow();
  void readWithoutProgressLeavesPrenosAlone();
  void writeAndReadOverThePseudoTerminal();

 private:
  void Save(const QString& text);
  void Read();

  std::unique_ptr<TransmitterEmulation> fake_;
};

void TestNote::initTestCase() {
  CreateWindows();
  QVERIFY(Form1 && Form2);
  Form1->RadioGroup1->SetItemIndex(0);
  QCOMPARE(Form1->EditUzPozn->MaxLength(), kNoteLength);
}

void TestNote::init() {
  fake_ = std::make_unique<FastTransmitter>();
  fake_->SetEepromBytes(kNoteAddress, QByteArray(kNoteLength, '#'));
  Form1->EditUzPozn->SetText(QString());
}

void TestNote::cleanup() { fake_.reset(); }

void TestNote::cleanupTestCase() { DestroyWindows(); }


void TestNote::Save(const QString& text) {
  Form1->EditUzPozn->SetText(text);
  Form1->Uloz_Pozn->click();
}

void TestNote::Read() { Form1->Prec_Pozn->click(); }

void TestNote::writtenNoteReadsBack_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("readBack");

  QTest::newRow("empty note is 60 blanks") << QString() << Blanks(60) << QString();
  QTest::newRow("abc") << "abc" << Padded("abc") << "abc";
  QTest::newRow("Czech letters as code page 1250 bytes")
      << QString::fromUtf8("řšč ěůž ŘŠČĚŮŽ") << Padded(Hex("f89ae820ecf99e20d88ac8ccd98e"))
      << QString::fromUtf8("řšč ěůž ŘŠČĚŮŽ");
  QTest::newRow("leading and inner blanks stay, trailing ones go")
      << "  a  b   " << Padded("  a  b   ") << "  a  b";
  QTest::newRow("all 60 characters")
      << QString(59, 'x') + "y" << QByteArray(59, 'x') + "y" << QString(59, 'x') + "y";
  QTest::newRow("a character the code page lacks goes as the replacement byte")
      << QString::fromUtf8("a→b") << Padded("a?b") << "a?b";
  QTest::newRow("a character outside the basic plane is one replacement byte")
      << QString::fromUtf8("a😀b") << Padded("a?b") << "a?b";
}

void TestNote::writtenNoteReadsBack() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, stored);
  QFETCH(QString, readBack);
  DialogRecorder boxes;

  Save(typed);
  QCOMPARE(fake_->EepromBytes(kNoteAddress, kNoteLength).toHex(' '), stored.toHex(' '));
  QCOMPARE(Form1->Prenos->Position(), 100);

  Form1->EditUzPozn->SetText("something else");
  Read();
  QCOMPARE(Visible(Form1->EditUzPozn->Text()), Visible(readBack));
  QCOMPARE(Form1->Prenos->Position(), 100);
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestNote::noteFromTheTransmitterIsShown_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("shown");

  QTest::newRow("all 0xFF is 60 dots above") << QByteArray(60, '\xff') << QString(60, QChar(0x02D9));
  QTest::newRow("all zero bytes is empty") << QByteArray(60, '\0') << QString();
  QTest::newRow("a zero byte in the middle ends the text")
      << Padded(QByteArray("ab\0cd", 5)) << "ab";
  QTest::newRow("trailing control codes go")
      << QByteArray("x y") + Hex("011f0920") + QByteArray(53, '\0') << "x y";
  QTest::newRow("a control code inside stays")
      << Padded(QByteArray("a\x01z")) << QString::fromLatin1("a\x01z");
  QTest::newRow("code page 1250 bytes are letters") << Padded(Hex("f89ae8ecf99e")) << QString::fromUtf8("řščěůž");
  QTest::newRow("text in every block")
      << QByteArray("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX")
      << "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
}

void TestNote::noteFromTheTransmitterIsShown() {
  QFETCH(QByteArray, stored);
  QFETCH(QString, shown);
  QCOMPARE(stored.size(), kNoteLength);
  DialogRecorder boxes;
  fake_->SetEepromBytes(kNoteAddress, stored);

  Read();
  QCOMPARE(Visible(Form1->EditUzPozn->Text()), Visible(shown));
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestNote::writeGoesAsThreeBlocksOfTwenty() {
  DialogRecorder boxes;
  fake_->SetEepromBytes(kNoteAddress - 1, "<");
  fake_->SetEepromBytes(kNoteAddress + kNoteLength, ">");
  Save("abc");

  const std::vector<QByteArray> requests = fake_->Requests();
  QCOMPARE(requests.size(), std::size_t{3});
  const int addresses[] = {512, 532, 552};
  for (int k = 0; k < 3; ++k) {
    // After the preamble, delimiter and the five address bytes: command 0x72,
    // byte count 3 + 20, then address high, low, count and the 20 bytes.
    const QByteArray body = requests[k].mid(12);
    QCOMPARE(static_cast<std::uint8_t>(body[0]), std::uint8_t{0x72});
    QCOMPARE(static_cast<std::uint8_t>(body[1]), std::uint8_t{23});
    QCOMPARE((static_cast<std::uint8_t>(body[2]) << 8) | static_cast<std::uint8_t>(body[3]), addresses[k]);
    QCOMPARE(static_cast<std::uint8_t>(body[4]), std::uint8_t{20});
  }
  // The bytes either side of the note stay as they were.
  QCOMPARE(fake_->EepromBytes(kNoteAddress - 1, 1), QByteArray("<"));
  QCOMPARE(fake_->EepromBytes(kNoteAddress + kNoteLength, 1), QByteArray(">"));
}

void TestNote::readGoesAsFourBlocksOfFifteen() {
  DialogRecorder boxes;
  Read();
  const std::vector<QByteArray> requests = fake_->Requests();
  QCOMPARE(requests.size(), std::size_t{4});
  const int addresses[] = {512, 527, 542, 557};
  for (int k = 0; k < 4; ++k) {
    const QByteArray body = requests[k].mid(12);
    QCOMPARE(static_cast<std::uint8_t>(body[0]), std::uint8_t{0x71});
    QCOMPARE((static_cast<std::uint8_t>(body[2]) << 8) | static_cast<std::uint8_t>(body[3]), addresses[k]);
    QCOMPARE(static_cast<std::uint8_t>(body[4]), std::uint8_t{15});
  }
}

void TestNote::failureAtTheSecondWriteStopsThere() {
  DialogRecorder boxes;
  fake_->SetEepromBytes(kNoteAddress, QByteArray(kNoteLength, '#'));
  fake_->InjectFault(0, 1);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  Save(QString(60, 'n'));
  const QByteArray eeprom = fake_->EepromBytes(kNoteAddress, kNoteLength);
  QCOMPARE(eeprom.left(20), QByteArray(20, 'n'));
  QCOMPARE(eeprom.mid(40, 20), QByteArray(20, '#'));
  QCOMPARE(fake_->RequestCount(), 2);
  QCOMPARE(Form1->Prenos->Position(), 33);
  QCOMPARE(CommError, std::uint8_t{1});
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
  QVERIFY(Form1->Uloz_Pozn->Enabled());
}

void TestNote::failureAtAnyWriteNeverEndsAt100_data() {
  QTest::addColumn<int>("failingWrite");
  QTest::addColumn<int>("progress");
  QTest::newRow("first block") << 0 << 0;
  QTest::newRow("second block") << 1 << 33;
  QTest::newRow("third block") << 2 << 67;
}

void TestNote::failureAtAnyWriteNeverEndsAt100() {
  QFETCH(int, failingWrite);
  QFETCH(int, progress);
  DialogRecorder boxes;
  if (failingWrite > 0) fake_->InjectFault(0, failingWrite);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);

  Save(QString(60, 'n'));
  QCOMPARE(fake_->RequestCount(), failingWrite + 1);
  QCOMPARE(Form1->Prenos->Position(), progress);
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
  QVERIFY(Form1->Uloz_Pozn->Enabled());
}

void TestNote::failureAtTheThirdReadLeavesTheEditBox() {
  DialogRecorder boxes;
  fake_->SetEepromBytes(kNoteAddress, Padded("from the transmitter"));
  fake_->InjectFault(0, 2);
  fake_->InjectFault(TransmitterEmulation::WrongChecksum, 1);
  Form1->EditUzPozn->SetText("typed by the user");

  Read();
  QCOMPARE(Form1->EditUzPozn->Text(), QString("typed by the user"));
  QCOMPARE(fake_->RequestCount(), 3);
  QCOMPARE(Form1->Prenos->Position(), 50);
  QCOMPARE(boxes.Texts(), QStringList{kCommError});
  QVERIFY(Form1->Prec_Pozn->Enabled());
}

// The running button is disabled itself; the other keeps its own state and is
// out of reach only with the window held still around it.
void TestNote::theRunningButtonIsDisabledTheOtherHeldWithTheWindow() {
  MoveToPseudoTerminal(fake_);
  DialogRecorder boxes;
  fake_->SetReplyDelayMs(150);

  struct Seen {
    bool checked = false;
    bool saveEnabled = true;
    bool readEnabled = false;
    bool otherUsable = true;
  };
  auto watch = [](TButton* running, Seen& seen) {
    // Fires while the first transfer waits for its reply.
    QTimer::singleShot(60, running, [&seen] {
      seen.checked = true;
      seen.saveEnabled = Form1->Uloz_Pozn->Enabled();
      seen.readEnabled = Form1->Prec_Pozn->Enabled();
      seen.otherUsable = Form1->Uloz_Pozn->isEnabled() || Form1->Prec_Pozn->isEnabled();
    });
  };

  Seen whileSaving;
  watch(Form1->Uloz_Pozn, whileSaving);
  Save("abc");
  QVERIFY(whileSaving.checked);
  QVERIFY(!whileSaving.saveEnabled);
  QVERIFY(whileSaving.readEnabled);
  QVERIFY(!whileSaving.otherUsable);

  Seen whileReading;
  watch(Form1->Prec_Pozn, whileReading);
  Read();
  QVERIFY(whileReading.checked);
  QVERIFY(whileReading.saveEnabled);
  QVERIFY(!whileReading.readEnabled);
  QVERIFY(!whileReading.otherUsable);

  QVERIFY(Form1->Uloz_Pozn->Enabled() && Form1->Prec_Pozn->Enabled());
  QCOMPARE(boxes.Texts(), QStringList());
}

void TestNote::readWithoutProgressLeavesPrenosAlone() {
  // The read-all sequence reads the note with the progress switched off and
  // moves Prenos itself.
  DialogRecorder boxes;
  fake_->SetEepromBytes(kNoteAddress, Padded("quiet"));
  Form1->Prenos->SetPosition(7);
  Form1->cteni_uz_pozn(NoteProgress::Hidden);
  QCOMPARE(Form1->EditUzPozn->Text(), QString("quiet"));
  QCOMPARE(Form1->Prenos->Position(), 7);
  QCOMPARE(CommError, std::uint8_t{0});
}

void TestNote::writeAndReadOverThePseudoTerminal() {
  MoveToPseudoTerminal(fake_);
  DialogRecorder boxes;
  const QString note = QString::fromUtf8("Kotelna 3, čidlo ř");
  Save(note);
  QCOMPARE(fake_->EepromBytes(kNoteAddress, 18), QByteArray("Kotelna 3, \xe8idlo \xf8"));
  Form1->EditUzPozn->SetText(QString());
  Read();
  QCOMPARE(Form1->EditUzPozn->Text(), note);
  QCOMPARE(fake_->RequestCount(), 7);
  QCOMPARE(boxes.Texts(), QStringList());
}

QTEST_MAIN(TestNote)
#include "test_note.moc"
