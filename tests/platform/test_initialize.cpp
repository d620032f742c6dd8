// Start-up takes the user's locale: the decimal separator and the language of
// Qt's standard buttons. The system locale is read once per process, so each
// case runs this program again under its own LANG.
#include <QtTest>

#include <QApplication>
#include <QProcess>

#include <cstdio>

#include "platform/application.h"
#include "platform/numtext.h"

namespace {

// The child: reports what Initialize made of its locale.
int ReportLocale(int argc, char** argv) {
  QApplication application(argc, argv);
  Application::Initialize();
  const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
  std::printf("%s|%s\n", qUtf8Printable(QString(DecimalSeparator())), qUtf8Printable(yes));
  return 0;
}

}  // namespace

class InitializeTest : public QObject {
  Q_OBJECT

 private slots:
  void takesTheUsersLocale_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("report");
    QTest::newRow("Czech") << "cs_CZ.UTF-8" << ",|&Ano";
    QTest::newRow("English") << "en_US.UTF-8" << ".|&Yes";
    QTest::newRow("German") << "de_DE.UTF-8" << ",|&Ja";
  }
  void takesTheUsersLocale() {
    QFETCH(QString, lang);
    QFETCH(QString, report);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_NUMERIC"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("VKT_REPORT_LOCALE"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), report);
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("VKT_REPORT_LOCALE")) return ReportLocale(argc, argv);
  QApplication application(argc, argv);
  InitializeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_initialize.moc"
