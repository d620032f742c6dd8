// The measurement window: one measurement, the continuous measurement and its
// end; the range taken from the live value by the two buttons beside it.

#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <bit>
#include <memory>

#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "fake/heard.h"
#include "config/transfer.h"
#include "link/numformats.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/program.h"

namespace {

const QString kCommError = QStringLiteral("Chyba komunikace");
constexpr std::uint8_t kReadPV = 0x01;
constexpr std::uint8_t kNastFS = 0x24;
constexpr std::uint8_t kNastOfs = 0x25;
constexpr int kRangeAddress = 1568;

using Bytes = std::array<std::uint8_t, 4>;


}  // namespace

class MeasurementTest : public QObject {
  Q_OBJECT
  std::unique_ptr<TransmitterEmulation> fake_;
  std::unique_ptr<DialogRecorder> boxes_;

  // Clicks Stop (or runs `end`) after `ms` of the continuous measurement.
  void AfterMs(int ms, std::function<void()> end) { QTimer::singleShot(ms, Form3, std::move(end)); }

 private slots:
  void init() {
    ResetMeasurementState();
    fake_ = std::make_unique<FastTransmitter>();
    boxes_ = std::make_unique<DialogRecorder>();
    CreateWindows();
    Form1->RadioGroup1->SetItemIndex(0);
    Form1->Show();  // the measurement runs while the main window is open
  }
  void cleanup() {
    DestroyWindows();
    boxes_.reset();
    fake_.reset();
  }

  void mainWindowOpensTheMeasurementWindow() {
    QVERIFY(!Form3->isVisible());
    QTest::mouseClick(Form1->Mereni, Qt::LeftButton);
    QVERIFY(Form3->isVisible());
    QCOMPARE(Form3->Caption(), QStringLiteral("Měření"));
    // The range group sits beside the live value, ready to use.
    for (QWidget* control : std::initializer_list<QWidget*>{Form1->Label18, Form1->S_Dolmez, Form1->S_Hormez}) {
      QCOMPARE(control->window(), static_cast<QWidget*>(Form3));
      QVERIFY(control->isVisible() && control->isEnabled());
    }
    QCOMPARE(Form1->Label18->buddy(), static_cast<QWidget*>(Form1->S_Dolmez));
  }

  void nothingIsCutOff() {
    Form3->Show();
    for (QWidget* child : Form3->findChildren<QWidget*>()) {
      if (!child->isVisible()) continue;
      QVERIFY2(child->sizeHint().width() <= child->width() || qobject_cast<QLineEdit*>(child),
               qPrintable(child->objectName() + " " + child->property("text").toString()));
      QVERIFY(Form3->rect().contains(child->geometry()));
    }
  }

  void oneMeasurementShowsValueAndUnit_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<Bytes>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("unitText");
    // Fifteen significant digits, as every fixed-point text of the program.
    const QString big = QStringLiteral("1000000015047470000000000000000.000000");
    QTest::newRow("21.5 °C") << 32 << Bytes{0x41, 0xAC, 0x00, 0x00} << "21.500000" << QStringLiteral("°C");
    QTest::newRow("volts") << 58 << Bytes{0x3F, 0x80, 0x00, 0x00} << "1.000000" << "V";
    QTest::newRow("milliamperes, negative") << 39 << Bytes{0xC0, 0x80, 0x00, 0x00} << "-4.000000" << "mA";
    QTest::newRow("ohms") << 37 << Bytes{0x42, 0xC8, 0x00, 0x00} << "100.000000" << "Ohm";
    QTest::newRow("percent, zero") << 57 << Bytes{0, 0, 0, 0} << "0.000000" << "%";
    QTest::newRow("unit 251 empties the label") << 251 << Bytes{0x41, 0xAC, 0, 0} << "21.500000" << "";
    QTest::newRow("an unknown unit keeps the label") << 99 << Bytes{0x41, 0xAC, 0, 0} << "21.500000" << "was";
    QTest::newRow("+infinity as 1e30") << 32 << Bytes{0x7F, 0x80, 0, 0} << big << QStringLiteral("°C");
    QTest::newRow("-infinity as -1e30") << 32 << Bytes{0xFF, 0x80, 0, 0} << "-" + big << QStringLiteral("°C");
    QTest::newRow("NaN as 1e30") << 32 << Bytes{0x7F, 0xC0, 0, 0} << big << QStringLiteral("°C");
  }
  void oneMeasurementShowsValueAndUnit() {
    QFETCH(int, unit);
    QFETCH(Bytes, value);
    QFETCH(QString, shown);
    QFETCH(QString, unitText);
    Form3->Z_jedn->SetCaption("was");
    fake_->SetPrimaryValue(static_cast<std::uint8_t>(unit), value);
    Form3->Button1->click();
    QCOMPARE(Form3->ZoZmHodn->Text(), shown);
    QCOMPARE(Form3->Z_jedn->Caption(), unitText);
    QCOMPARE(boxes_->Texts(), QStringList());
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(HeardRequests(*fake_).front().Command, kReadPV);
  }

  void failedMeasurementLeavesTheValue() {
    Form3->ZoZmHodn->SetText("1.000000");
    Form3->Z_jedn->SetCaption("V");
    fake_->InjectFault(TransmitterEmulation::NoReply, TransmitterEmulation::Always);
    Form3->Button1->click();
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
    QCOMPARE(Form3->ZoZmHodn->Text(), QStringLiteral("1.000000"));
    QCOMPARE(Form3->Z_jedn->Caption(), QStringLiteral("V"));
    QVERIFY(Form3->Button1->Enabled());
  }

  // The widest values a measurement can show are shown whole: the field is
  // wide enough for them in its font, shows the start of its text, and the
  // unit stands beside it.
  void wholeValueIsShown_data() {
    QTest::addColumn<Bytes>("value");
    QTest::addColumn<QString>("shown");
    const QString big = QStringLiteral("1000000015047470000000000000000.000000");
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(1e29f);
    QTest::newRow("NaN") << Bytes{0x7F, 0xC0, 0, 0} << big;
    QTest::newRow("+infinity") << Bytes{0x7F, 0x80, 0, 0} << big;
    QTest::newRow("-infinity") << Bytes{0xFF, 0x80, 0, 0} << "-" + big;
    QTest::newRow("1e29") << Bytes{static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                                   static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)}
                          << QStringLiteral("100000001504747000000000000000.000000");
  }
  void wholeValueIsShown() {
    QFETCH(Bytes, value);
    QFETCH(QString, shown);
    Form3->Show();
    fake_->SetPrimaryValue(32, value);
    Form3->Button1->click();
    TEdit* field = Form3->ZoZmHodn;
    QCOMPARE(field->Text(), shown);
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const int textRoom = field->width() - 2 * frame - 4;
    QVERIFY2(field->fontMetrics().horizontalAdvance(shown) <= textRoom,
             qPrintable(QStringLiteral("%1 > %2").arg(field->fontMetrics().horizontalAdvance(shown)).arg(textRoom)));
    QCOMPARE(field->cursorPosition(), 0);
    QVERIFY(Form3->Z_jedn->geometry().left() >= field->geometry().right());
    QVERIFY(Form3->rect().contains(Form3->Z_jedn->geometry()));
    QCOMPARE(Form3->Z_jedn->Caption(), QStringLiteral("°C"));
  }

  // A reply that does not carry unit and value (five data bytes) is a failed
  // measurement: the transport's message, no second attempt, the value and
  // the unit as they were.
  void replyWithoutTheValueIsAFailedMeasurement_data() {
    QTest::addColumn<QByteArray>("reply");
    // Preamble, delimiter, address, command 1, byte count, data, checksum.
    auto reply = [](const QByteArray& data) {
      QByteArray frame = QByteArray(5, '\xff') + QByteArray::fromHex("868000000000") + '\x01' +
                         static_cast<char>(data.size()) + data;
      char checksum = 0;
      for (qsizetype k = 5; k < frame.size(); ++k) checksum ^= frame[k];
      return frame + checksum;
    };
    QTest::newRow("byte count 2: response code and status only")
        << QByteArray::fromHex("FFFFFFFFFF868000000000010240" "0045");
    QTest::newRow("byte count 2, built") << reply(QByteArray::fromHex("4000"));
    QTest::newRow("byte count 6: the value's last byte missing") << reply(QByteArray::fromHex("0000" "20" "41AC00"));
  }
  void replyWithoutTheValueIsAFailedMeasurement() {
    QFETCH(QByteArray, reply);
    Form3->ZoZmHodn->SetText("1.000000");
    Form3->Z_jedn->SetCaption("V");
    fake_->ScriptReply(reply);
    Form3->Button1->click();
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
    QCOMPARE(CommError, std::uint8_t{1});
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(Form3->ZoZmHodn->Text(), QStringLiteral("1.000000"));
    QCOMPARE(Form3->Z_jedn->Caption(), QStringLiteral("V"));
    QVERIFY(Form3->Button1->Enabled());
  }

  // Measures at once, then at each tick of the timer, until Stop; the unit
  // label is left to the single measurement.
  void continuousMeasurementUntilStop() {
    Form3->Show();
    Form3->Z_jedn->SetCaption("was");
    fake_->SetPrimaryValue(32, {0x41, 0xAC, 0x00, 0x00});
    int seenWhileRunning = -1;
    AfterMs(200, [&] {
      seenWhileRunning = fake_->RequestCount();
      QVERIFY(Form3->Timer3->Enabled());
      QVERIFY(!Form3->Start_Mer->Enabled());
      QTest::mouseClick(Form3->Stop_mer, Qt::LeftButton);
    });
    QTest::mouseClick(Form3->Start_Mer, Qt::LeftButton);
    QVERIFY(seenWhileRunning >= 2);  // the first at once, more at the (scaled) ticks
    QCOMPARE(fake_->RequestCount(), seenWhileRunning);
    QCOMPARE(Form3->ZoZmHodn->Text(), QStringLiteral("21.500000"));
    QCOMPARE(Form3->Z_jedn->Caption(), QStringLiteral("was"));
    QVERIFY(!Form3->Timer3->Enabled());
    QVERIFY(Form3->Start_Mer->Enabled());
    QCOMPARE(boxes_->Texts(), QStringList());
  }

  void continuousMeasurementEndsWithItsWindow_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Zavřít") << 0;
    QTest::newRow("the title bar") << 1;
    QTest::newRow("the main window closing") << 2;
  }
  void continuousMeasurementEndsWithItsWindow() {
    QFETCH(int, how);
    Form3->Show();
    AfterMs(100, [how] {
      if (how == 0) QTest::mouseClick(Form3->ZAVRIT, Qt::LeftButton);
      if (how == 1) Form3->close();
      if (how == 2) Form1->close();
    });
    QTest::mouseClick(Form3->Start_Mer, Qt::LeftButton);
    QVERIFY(!Form3->Timer3->Enabled());
    QCOMPARE(int(MeasureStop), 1);
    QVERIFY(fake_->RequestCount() >= 1);
    QVERIFY(!Form3->isVisible() || how == 2);
    // Closing the main window ends the measurement first, then the window.
    if (how == 2) QTRY_VERIFY(!Form1->isVisible());
    QCOMPARE(boxes_->Texts(), QStringList());
  }

  void failedTransferEndsTheContinuousMeasurement() {
    Form3->Show();
    fake_->InjectFault(TransmitterEmulation::NoReply, TransmitterEmulation::Always);
    QTest::mouseClick(Form3->Start_Mer, Qt::LeftButton);
    QCOMPARE(boxes_->Texts(), QStringList{kCommError});
    QCOMPARE(fake_->RequestCount(), kAttempts);
    QVERIFY(!Form3->Timer3->Enabled());
  }

  // A tick of the measurement timer counts only while no device operation
  // waits for its reply; one that falls during a wait is dropped.
  void tickDuringAnotherOperationIsSkipped() {
    Form3->Show();
    MeasureTick = 0;
    bool busyAtTick = false;
    QTimer::singleShot(0, Form3, [&] {
      busyAtTick = Device::Busy();
      Form3->Timer3->OnTimer(Form3->Timer3);
    });
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QVERIFY(busyAtTick);
    QCOMPARE(int(MeasureTick), 0);
    Form3->Timer3->OnTimer(Form3->Timer3);  // and the next, with the link free, counts
    QCOMPARE(int(MeasureTick), 1);
    QCOMPARE(boxes_->Texts(), QStringList());
  }

  void rangeFromTheLiveValue_data() {
    QTest::addColumn<bool>("end");  // S_Hormez, else S_Dolmez
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("responseCode");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("prenos");
    QTest::addColumn<bool>("readBack");
    const QString question = QStringLiteral("Opravdu se má nastavit dolní mez převodníku?");
    const QString questionEnd = QStringLiteral("Opravdu se má nastavit horní mez převodníku?");
    QTest::newRow("start taken, range read back") << false << true << 0 << QStringList{question} << 100 << true;
    QTest::newRow("end taken, range read back") << true << true << 0 << QStringList{questionEnd} << 100 << true;
    QTest::newRow("any other code reads back too") << true << true << 3 << QStringList{questionEnd} << 100 << true;
    QTest::newRow("No sends nothing") << false << false << 0 << QStringList{question} << 0 << false;
    QTest::newRow("6: outside the allowed range")
        << false << true << 6 << QStringList{question, QStringLiteral("Procesní hodnota je mimo povolený rozsah.")} << 50
        << false;
    QTest::newRow("9: too large")
        << true << true << 9 << QStringList{questionEnd, QStringLiteral("Procesní hodnota je příliž velká.")} << 50
        << false;
    QTest::newRow("10: too small")
        << false << true << 10 << QStringList{question, QStringLiteral("Procesní hodnota je příliž malá.")} << 50
        << false;
    QTest::newRow("14: span too small")
        << false << true << 14 << QStringList{question, QStringLiteral("Příliž malé rozpětí vst. signálu.")} << 50
        << false;
  }
  void rangeFromTheLiveValue() {
    QFETCH(bool, end);
    QFETCH(bool, yes);
    QFETCH(int, responseCode);
    QFETCH(QStringList, messages);
    QFETCH(int, prenos);
    QFETCH(bool, readBack);
    const std::uint8_t command = end ? kNastFS : kNastOfs;
    fake_->SetResponseCode(command, static_cast<std::uint8_t>(responseCode));
    fake_->SetEepromBytes(kRangeAddress, Df(-12.5f) + Df(250.25f));
    Form1->Prenos->SetPosition(33);
    boxes_->ConfirmAnswers.push_back(yes);
    TButton* button = end ? Form1->S_Hormez : Form1->S_Dolmez;
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(boxes_->Texts(), messages);
    QCOMPARE(Form1->Prenos->Position(), prenos);
    QVERIFY(button->Enabled());
    const QList<HeardRequest> requests = HeardRequests(*fake_);
    QCOMPARE(int(requests.size()), !yes ? 0 : readBack ? 2 : 1);
    if (!yes) return;
    QCOMPARE(requests[0].Command, command);
    QCOMPARE(Form1->Pocatek->Text(), readBack ? QStringLiteral("-12.5") : QString());
    QCOMPARE(Form1->Konec->Text(), readBack ? QStringLiteral("250.25") : QString());
    if (readBack) QCOMPARE(requests[1].Command, kReadEeprom);
  }

  void rangeEndWithoutAnAnswer() {
    fake_->InjectFault(TransmitterEmulation::NoReply, TransmitterEmulation::Always);
    boxes_->ConfirmAnswers.push_back(true);
    QTest::mouseClick(Form1->S_Hormez, Qt::LeftButton);
    QCOMPARE(boxes_->Texts(),
             (QStringList{QStringLiteral("Opravdu se má nastavit horní mez převodníku?"), kCommError}));
    QCOMPARE(fake_->RequestCount(), kAttempts);
    QCOMPARE(Form1->Prenos->Position(), 0);
    QVERIFY(Form1->S_Hormez->Enabled());
    QVERIFY(Form1->Konec->Text().isEmpty());
  }

  // Over the real serial port: Stop while a reply is on its way lets that
  // measurement complete before the loop ends.
  void stopDuringAMeasurementOverThePseudoTerminal() {
    MoveToPseudoTerminal(fake_);
    fake_->SetPrimaryValue(32, {0x41, 0xAC, 0x00, 0x00});
    fake_->SetReplyDelayMs(250);
    Form3->Show();
    AfterMs(150, [] {
      QVERIFY(Device::Busy());
      QTest::mouseClick(Form3->Stop_mer, Qt::LeftButton);
    });
    QTest::mouseClick(Form3->Start_Mer, Qt::LeftButton);
    QCOMPARE(fake_->RequestCount(), 1);
    QCOMPARE(Form3->ZoZmHodn->Text(), QStringLiteral("21.500000"));
    QVERIFY(!Form3->Timer3->Enabled());
    QCOMPARE(boxes_->Texts(), QStringList());
  }
};

QTEST_MAIN(MeasurementTest)
#include "test_measurement.moc"
