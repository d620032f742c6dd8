// The configuration text file read whole into configurations, without the
// window: what each line becomes, and that the lines written read back.

#include <QtTest>

#include "config/configfile.h"

namespace {

QStringList Common(const QString& kind, const QString& start, const QString& end, const QString& unit,
                   const QString& linearisation, const QString& damping) {
  return {QStringLiteral("Konfigurační data pro KORDA-VIMT:"), QString(), "vstup: " + kind, "dolní mez: " + start,
          "horní mez: " + end, "jednotka: " + unit, "linearizace: " + linearisation, "tlumení: " + damping,
          QStringLiteral("chybový proud: nadproud")};
}

}  // namespace

// Works on lists of lines in memory, so no file is opened. Reading, writing and refusing are
// checked separately, and the round trip ties the first two together.
class ConfigFileFormatTest : public QObject {
  Q_OBJECT

 private slots:
  void numbersHaveAPointWhicheverSeparatorTheFileUsed() {
    const QStringList lines = Common(QStringLiteral("napětí"), " 0,0012345 ", "1.5e-1", "V",
                                     QStringLiteral("nelinearizováno"), "2,5s") +
                              QStringList{QStringLiteral("zeslabení děličem: 0,25")};
    const ConfigFileContent content = ReadConfigurationFile(lines);
    QVERIFY(!content.Refusal);
    QCOMPARE(content.Configurations.size(), std::size_t{1});
    const FileConfiguration& c = content.Configurations.front();
    QCOMPARE(c.Kind, QStringLiteral("napětí"));
    // The text field keeps all the digits entered, with the spaces trimmed and the comma turned
    // into a point; only the numeric value beside it is rounded.
    QCOMPARE(c.RangeStart, QStringLiteral("0.0012345"));
    // To a single first (0.0012344999...), then to six decimals.
    QCOMPARE(double(c.RangeStartValue), 0.001234);
    QCOMPARE(double(c.RangeEndValue), 0.15);
    // The "s" after the number belongs to the file format and is stripped on reading; writing adds
    // it again, as the next test shows with "2" and "2s".
    QCOMPARE(c.Damping, QStringLiteral("2.5"));
    QCOMPARE(c.KindValues.size(), std::size_t{1});
    QCOMPARE(c.KindValues.front().Value, KindValue::Divider);
    QCOMPARE(c.KindValues.front().Text, QStringLiteral("0.25"));
  }

  void linesWrittenReadBackTheSame() {
    FileConfiguration c;
    c.Kind = QStringLiteral("odporový teploměr Pt100");
    c.RangeStart = QStringLiteral("-50.125");
    c.RangeEnd = QStringLiteral("150");
    c.Unit = QStringLiteral("°C");
    c.Linearisation = QStringLiteral("linearizováno");
    c.Damping = QStringLiteral("2");
    c.ErrorCurrent = QStringLiteral("podproud");
    // Walks the values the kind asks for, in their own order, because that order decides the order
    // of the lines written after the common ones.
    for (KindValue value : KindValuesOf(InputKindId::Pt100))
      c.KindValues.push_back({value, value == KindValue::Wiring ? QStringLiteral("třívodičově") : QStringLiteral("0.250")});
    const QStringList lines = ConfigurationFileLines(c);
    // Common always ends with "nadproud", so the error current is swapped afterwards; no other
    // line contains that word.
    const QStringList expected =
        Common(c.Kind, "-50.125", "150", QStringLiteral("°C"), QStringLiteral("linearizováno"), "2s")
            .replaceInStrings(QStringLiteral("nadproud"), QStringLiteral("podproud")) +
        QStringList{QStringLiteral("připojení čidla: třívodičově"), QStringLiteral("Parazitní odpor: 0.250")};
    QCOMPARE(lines, expected);
    // Two copies back to back, with nothing between them, show that the reader finds where the
    // second configuration starts. Comparing the last one proves it was not cut or shifted.
    const ConfigFileContent content = ReadConfigurationFile(lines + lines);
    QVERIFY(!content.Refusal);
    QCOMPARE(content.Configurations.size(), std::size_t{2});
    QCOMPARE(ConfigurationFileLines(content.Configurations.back()), lines);
  }

  void refusalNamesTheLineAndTellsAnUnreadableNumber_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("unreadableNumber");
    // The U/I kind has no lines of its own, so these nine lines are a complete configuration.
    const QStringList ui = Common("0...20 mA-vstup U/I", "0", "20", "", QStringLiteral("nelinearizováno"), "1s");
    QTest::newRow("a U/I file is whole") << ui << 0 << false;
    QTest::newRow("header") << QStringList{"x"} + ui.mid(1) << 1 << false;
    // The exponent itself has twenty digits and does not fit a 64-bit integer, so it must be
    // refused and not wrap to some smaller exponent.
    QTest::newRow("range exponent of twenty digits")
        << QStringList(ui).replaceInStrings("dolní mez: 0", "dolní mez: 1e99999999999999999999") << 4 << true;
    // 1e17 is far inside the range of a single; it is the six decimals kept with a range end that
    // make it too large.
    QTest::newRow("range too large for its decimals")
        << QStringList(ui).replaceInStrings("dolní mez: 0", "dolní mez: 1e17") << 4 << true;
    QTest::newRow("damping without a number") << QStringList(ui).replaceInStrings("tlumení: 1s", "tlumení: s") << 8
                                              << true;
    QTest::newRow("second configuration, its unit") << ui + QStringList(ui).replaceInStrings("jednotka: ", "jednotka: kg")
                                                    << 15 << false;
    // Three lines are present, so the refusal names the line that is absent, the fourth.
    QTest::newRow("ends after the kind") << ui.mid(0, 3) << 4 << false;
  }
  void refusalNamesTheLineAndTellsAnUnreadableNumber() {
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(bool, unreadableNumber);
    const ConfigFileContent content = ReadConfigurationFile(lines);
    if (line == 0) {
      QVERIFY(!content.Refusal);
      return;
    }
    QVERIFY(content.Refusal);
    // A refusal yields no configurations at all, even when an earlier one in the same file was
    // sound, as in the row with the second unit.
    QVERIFY(content.Configurations.empty());
    QCOMPARE(content.Refusal->Line, line);
    QCOMPARE(content.Refusal->UnreadableNumber, unreadableNumber);
    QVERIFY(ConfigFileRefusalMessage(*content.Refusal)
                .startsWith(QStringLiteral("Chyba v datech souboru.\nŘádek %1: ").arg(line)));
  }
};

QTEST_GUILESS_MAIN(ConfigFileFormatTest)
#include "test_configfile.moc"
