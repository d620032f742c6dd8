// The registry stand-in: string values in an INI file under XDG_CONFIG_HOME.
#include <QtTest>

#include <QStandardPaths>

#include "platform/exceptions.h"
#include "platform/registry.h"

namespace {
// Exercises TRegistry against the INI file that stands behind it. The tests open kKey, then read,
// write or probe one value, while plain QFile calls check or prepare the same file on disk. What
// one object writes is read back through a second one, so the value has to pass through the file.
// Hand-made content goes in through writeIni before the key is opened, and refusals are expected
// as ERegistryException. Because the tests share one path, init removes the file before each test
// function and data row.
const QString kKey = QStringLiteral("\\SOFTWARE\\QZ\\VKT");
}

class RegistryTest : public QObject {
  Q_OBJECT

 private:
  QString iniPath() const { return TRegistry::StorageLocation(kKey); }

  void writeIni(const QByteArray& content) {
    // QFile creates a file but not its folders, so the parent folder has to exist before the open.
    QDir().mkpath(QFileInfo(iniPath()).absolutePath());
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes reach the disk when file goes out of scope, before the caller opens the registry.
    file.write(content);
  }

 private slots:
  // When no file exists yet, remove just returns false, so the first test needs no special case.
  void init() { QFile::remove(iniPath()); }

  void keyIsAFileInTheConfigurationFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QCOMPARE(iniPath(), base + QStringLiteral("/QZ/VKT.ini"));
    // The first part of the key matches in either case: both spellings must lead to one file.
    QCOMPARE(TRegistry::StorageLocation(QStringLiteral("\\software\\QZ\\VKT")), iniPath());
    // A key with a parent step gets no location, so it cannot lead outside the configuration
    // folder.
    QVERIFY(TRegistry::StorageLocation(QStringLiteral("\\SOFTWARE\\..\\x")).isEmpty());
  }

  void missingKeyWithoutCreateIsNotOpened() {
    TRegistry registry;
    QVERIFY(!registry.OpenKey(kKey, false));
    QVERIFY(!QFile::exists(iniPath()));
    // Reading without an open key gives an empty string, whereas writing without one throws, as
    // writeWithoutOpenKeyFails shows.
    QCOMPARE(registry.ReadString(QStringLiteral("ComPort")), QString());
  }

  void keyExistsAfterOpenWithCreate() {
    {
      // The inner scope destroys this object before the file is looked for, so content saved as
      // late as the destructor still counts.
      TRegistry registry;
      QVERIFY(registry.OpenKey(kKey, true));
      QCOMPARE(registry.ReadString(QStringLiteral("ComPort")), QString());
      // An absent value and an empty one read alike; ValueExists is what tells them apart.
      QVERIFY(!registry.ValueExists(QStringLiteral("ComPort")));
    }
    QVERIFY(QFile::exists(iniPath()));
    TRegistry again;
    QVERIFY(again.OpenKey(kKey, false));
  }

  // The rows hold characters with a meaning in INI syntax (comma, equals sign, semicolon) and a
  // letter outside ASCII. The empty row must still exist as a value after the write.
  void writtenValueReadsBack_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("port") << QStringLiteral("Com5");
    QTest::newRow("empty") << QString();
    QTest::newRow("comma") << QStringLiteral("a,b");
    QTest::newRow("Czech") << QStringLiteral("Přenos");
    QTest::newRow("equals and semicolon") << QStringLiteral("x=1;y");
  }
  void writtenValueReadsBack() {
    QFETCH(QString, value);
    {
      TRegistry registry;
      QVERIFY(registry.OpenKey(kKey, true));
      registry.WriteString(QStringLiteral("ComPort"), value);
    }
    TRegistry registry;
    QVERIFY(registry.OpenKey(kKey, false));
    QVERIFY(registry.ValueExists(QStringLiteral("ComPort")));
    QCOMPARE(registry.ReadString(QStringLiteral("ComPort")), value);
  }

  void valueThatIsNoText_data() {
    QTest::addColumn<QByteArray>("content");
    // QSettings splits an unquoted value at the comma into a list, so ReadString must refuse it,
    // while the written "a,b" above comes back as text.
    QTest::newRow("list") << QByteArray("[General]\nComPort=Com1, Com2\n");
    // The doubled backslashes put the escape text itself into the file; @Variant is the QSettings
    // notation for a value of another type.
    QTest::newRow("variant") << QByteArray("[General]\nComPort=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
  }
  void valueThatIsNoText() {
    QFETCH(QByteArray, content);
    writeIni(content);
    TRegistry registry;
    QVERIFY(registry.OpenKey(kKey, false));
    try {
      registry.ReadString(QStringLiteral("ComPort"));
      // Reached when ReadString returns normally, so silence counts as a failure.
      QFAIL("a value that is no text was read as text");
    } catch (const ERegistryException& e) {
      QCOMPARE(e.Message, QStringLiteral("Invalid data type for 'ComPort'"));
    }
  }

  void valueWrittenByHand_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("in the general section") << QByteArray("[General]\nComPort=Com3\n");
    QTest::newRow("before any section") << QByteArray("ComPort=Com3\r\n");
    QTest::newRow("quoted") << QByteArray("[General]\nComPort=\"Com3\"\n");
  }
  void valueWrittenByHand() {
    QFETCH(QByteArray, content);
    writeIni(content);
    TRegistry registry;
    QVERIFY(registry.OpenKey(kKey, false));
    QCOMPARE(registry.ReadString(QStringLiteral("ComPort")), QStringLiteral("Com3"));
  }

  void unwritableFileFailsToSet() {
    writeIni("[General]\nComPort=Com3\n");
    QFile::setPermissions(iniPath(), QFileDevice::ReadOwner);
    // A superuser can write in spite of the permission bits, and the refusal could not be
    // provoked.
    if (QFileInfo(iniPath()).isWritable()) QSKIP("running with rights that ignore file permissions");
    TRegistry registry;
    QVERIFY(registry.OpenKey(kKey, false));
    try {
      registry.WriteString(QStringLiteral("ComPort"), QStringLiteral("Com4"));
      QFAIL("a write to a read-only file was reported as done");
    } catch (const ERegistryException& e) {
      QCOMPARE(e.Message, QStringLiteral("Failed to set data for 'ComPort'"));
    }
    // Gives the owner the write right back, so the file is left in its usual state.
    QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  void writeWithoutOpenKeyFails() {
    TRegistry registry;
    QVERIFY_THROWS_EXCEPTION(ERegistryException,
                             registry.WriteString(QStringLiteral("ComPort"), QStringLiteral("Com1")));
  }
};

QTEST_GUILESS_MAIN(RegistryTest)
#include "test_registry.moc"
