// The port choice kept in the registry: what a start selects from each stored
// text, and what choosing a port stores.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <optional>

#include "config/state.h"
#include "link/frames.h"
#include "link/ringbuffer.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/program.h"

namespace {

const QString kKey = QStringLiteral("\\SOFTWARE\\QZ\\VKT");

QString StoreFile() { return TRegistry::StorageLocation(kKey); }

// Marks the key's file with a time that no write of this run can leave on it.
// Each mark is another time: the settings layer caches a file and rereads it
// only when its time or size changes.
QDateTime gUntouched;

void MarkUntouched() {
  static int marks = 0;
  gUntouched = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC).addSecs(++marks);
  QFile file(StoreFile());
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(gUntouched, QFileDevice::FileModificationTime));
}

bool StillUntouched() {
  return QFileInfo(StoreFile()).fileTime(QFileDevice::FileModificationTime) == gUntouched;
}

// The key as the INI file holds it; nothing means no key at all.
void SetStoredKey(const std::optional<QByteArray>& content) {
  const QString path = StoreFile();
  QFileInfo info(path);
  if (info.isDir()) QDir(path).removeRecursively();
  QFile::remove(path);
  if (!content) return;
  QVERIFY(QDir().mkpath(info.absolutePath()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(*content), content->size());
  file.close();
  MarkUntouched();
}

QByteArray StoredBytes() {
  QFile file(StoreFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString StoredPort() {
  TRegistry registry;
  if (!registry.OpenKey(kKey, false)) return QStringLiteral("<no key>");
  if (!registry.ValueExists(QStringLiteral("ComPort"))) return QStringLiteral("<no value>");
  return registry.ReadString(QStringLiteral("ComPort"));
}

bool KeyExists() {
  TRegistry registry;
  return registry.OpenKey(kKey, false);
}

QByteArray IniWithPort(const QByteArray& text) { return "[General]\nComPort=" + text + "\n"; }

// The user clicks the radio button of a port.
void ChoosePort(int index) { Form1->RadioGroup1->Button(index)->click(); }

}  // namespace

class StartupRegistryTest : public QObject {
  Q_OBJECT

 private:
  // A fresh start of the program: every module at its start values (the
  // process-wide port choice among them), the windows anew.
  void Start() {
    DestroyWindows();
    ResetProgramState();
    CreateWindows();
  }

 private slots:
  void cleanup() { DestroyWindows(); }

  void start_selects_the_stored_port_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("Com3 selects COM3") << QByteArray("Com3") << 2;
    QTest::newRow("Com1 selects COM1") << QByteArray("Com1") << 0;
    QTest::newRow("Com8 selects COM8") << QByteArray("Com8") << 7;
    QTest::newRow("COM3 in capitals selects COM1") << QByteArray("COM3") << 0;
    QTest::newRow("com3 in small letters selects COM1") << QByteArray("com3") << 0;
    QTest::newRow("Com9 beyond the ports selects COM1") << QByteArray("Com9") << 0;
    QTest::newRow("Com0 selects COM1") << QByteArray("Com0") << 0;
    QTest::newRow("Com33 selects COM1") << QByteArray("Com33") << 0;
    QTest::newRow("empty text selects COM1") << QByteArray("") << 0;
  }

  void start_selects_the_stored_port() {
    QFETCH(QByteArray, stored);
    QFETCH(int, expectedIndex);
    SetStoredKey(IniWithPort(stored));
    const QByteArray before = StoredBytes();
    DialogRecorder boxes;

    Start();

    QCOMPARE(Form1->RadioGroup1->ItemIndex(), expectedIndex);
    QCOMPARE(int(ComPortIndex), expectedIndex);
    QVERIFY2(StillUntouched(), "the start wrote into the registry");
    QCOMPARE(StoredBytes(), before);
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void start_without_key_selects_COM1_and_creates_the_key() {
    SetStoredKey(std::nullopt);
    QVERIFY(!KeyExists());
    DialogRecorder boxes;

    Start();

    QCOMPARE(Form1->RadioGroup1->ItemIndex(), 0);
    QCOMPARE(int(ComPortIndex), 0);
    QVERIFY(KeyExists());
    QCOMPARE(StoredPort(), QStringLiteral("<no value>"));
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void start_sets_the_divider_ratio_to_one() {
    SetStoredKey(IniWithPort("Com3"));
    Start();
    QCOMPARE(DividerRatio, 1.0L);
  }

  void start_clears_the_receive_buffer_and_restarts_the_parser() {
    SetStoredKey(std::nullopt);
    Start();
    RxBuffer->PutChar(0x06);
    RxParser.Pos = 5;
    Start();
    QVERIFY(RxBuffer->IsEmpty());
    QCOMPARE(int(RxParser.Pos), 0);
  }

  void value_of_another_type_is_reported_and_the_window_still_starts() {
    // Two texts separated by a comma: the INI file's way of storing a list.
    SetStoredKey(IniWithPort("Com3, Com4"));
    DialogRecorder boxes;

    Start();

    QVERIFY(Form1 != nullptr);
    QVERIFY(Form3 != nullptr);
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Invalid data type for 'ComPort'")});
    QCOMPARE(Form1->RadioGroup1->ItemIndex(), 0);
    QCOMPARE(int(ComPortIndex), 0);
    QCOMPARE(DividerRatio, 1.0L);
  }

  void choosing_a_port_stores_it_once() {
    SetStoredKey(std::nullopt);
    DialogRecorder boxes;
    Start();

    ChoosePort(4);
    QCOMPARE(StoredPort(), QStringLiteral("Com5"));
    QCOMPARE(int(ComPortIndex), 4);

    MarkUntouched();
    ChoosePort(4);
    QVERIFY2(StillUntouched(), "choosing the selected port again wrote into the registry");
    QCOMPARE(StoredPort(), QStringLiteral("Com5"));

    ChoosePort(0);
    QCOMPARE(StoredPort(), QStringLiteral("Com1"));
    QCOMPARE(int(ComPortIndex), 0);
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void port_chosen_in_code_is_stored_too() {
    SetStoredKey(IniWithPort("Com2"));
    Start();
    Form1->RadioGroup1->SetItemIndex(6);
    QCOMPARE(StoredPort(), QStringLiteral("Com7"));
  }

  void port_stored_at_the_last_run_is_the_next_start() {
    SetStoredKey(std::nullopt);
    Start();
    ChoosePort(5);
    Start();
    QCOMPARE(Form1->RadioGroup1->ItemIndex(), 5);
    QCOMPARE(int(ComPortIndex), 5);
  }

  void choosing_the_port_read_at_start_writes_nothing() {
    SetStoredKey(IniWithPort("Com3"));
    Start();
    MarkUntouched();
    ChoosePort(2);
    QVERIFY(StillUntouched());
    ChoosePort(0);
    QCOMPARE(StoredPort(), QStringLiteral("Com1"));
  }

  void failed_write_is_reported_and_the_choice_stays() {
    // A folder where the key's file should be: it can be neither read nor
    // written.
    SetStoredKey(std::nullopt);
    QVERIFY(QDir().mkpath(StoreFile()));
    DialogRecorder boxes;
    Start();
    QCOMPARE(Form1->RadioGroup1->ItemIndex(), 0);

    ChoosePort(4);

    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Failed to set data for 'ComPort'")});
    QCOMPARE(Form1->RadioGroup1->ItemIndex(), 4);
    QCOMPARE(int(ComPortIndex), 4);
    QDir(StoreFile()).removeRecursively();
  }
};

QTEST_MAIN(StartupRegistryTest)
#include "test_startup_registry.moc"
