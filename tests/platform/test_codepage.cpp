// Code page 1250: the program's Czech texts and every byte survive a round trip.
#include <QtTest>

#include "platform/codepage.h"

// Checks the conversion between QString and code page 1250 in both directions, for whole texts and
// for single bytes. Fixed letter and byte pairs pin the mapping itself, which round trips alone
// cannot do, since two matching errors would cancel out. Characters without a byte must become one
// replacement each.
class CodePageTest : public QObject {
  Q_OBJECT

 private slots:
  void czechRoundTrip() {
    const QString text = QStringLiteral(
        "Ovládací program, teploměr, termočlánek, čtyřvodičově, Přenos, "
        "Žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉŮÚŤĎŇ °˙");
    const QByteArray bytes = ToCp1250(text);
    QCOMPARE(bytes.size(), text.size());
    // The text contains no question mark, so one found here would stand for a letter that was
    // lost.
    QVERIFY(!bytes.contains(kCp1250Replacement));
    QCOMPARE(FromCp1250(bytes), text);
  }

  void letters_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("byte");
    QTest::newRow("r caron") << QStringLiteral("ř") << 0xF8;
    QTest::newRow("s caron") << QStringLiteral("š") << 0x9A;
    QTest::newRow("c caron") << QStringLiteral("č") << 0xE8;
    QTest::newRow("dot above") << QStringLiteral("˙") << 0xFF;
    QTest::newRow("e caron") << QStringLiteral("ě") << 0xEC;
    QTest::newRow("u ring") << QStringLiteral("ů") << 0xF9;
    QTest::newRow("Z caron") << QStringLiteral("Ž") << 0x8E;
    QTest::newRow("degree") << QStringLiteral("°") << 0xB0;
    QTest::newRow("euro") << QStringLiteral("€") << 0x80;
    QTest::newRow("ascii") << QStringLiteral("A") << 0x41;
  }
  void letters() {
    QFETCH(QString, letter);
    QFETCH(int, byte);
    QCOMPARE(ToCp1250(letter), QByteArray(1, static_cast<char>(byte)));
    QCOMPARE(FromCp1250(QByteArray(1, static_cast<char>(byte))), letter);
  }

  void unencodable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Greek") << QStringLiteral("αβ") << QByteArray("??");
    QTest::newRow("German sharp s is held") << QStringLiteral("ß") << QByteArray("\xDF");
    // There is no fallback to a plain e; byte 0xE8 belongs to č in this code page.
    QTest::newRow("French e grave") << QStringLiteral("è") << QByteArray("?");
    QTest::newRow("outside the BMP is one byte") << QString::fromUcs4(U"a\U0001F600b") << QByteArray("a?b");
  }
  void unencodable() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToCp1250(text), bytes);
  }

  void everyByteRoundTrips() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = FromCp1250(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(ToCp1250(text), all);
    // The single-byte functions have to invert each other as well, zero byte included.
    for (int b = 0; b < 256; ++b) QCOMPARE(int(ToCp1250Byte(FromCp1250Byte(static_cast<unsigned char>(b)))), b);
  }

  // Code page 1250 assigns no character to these five bytes. Mapping each to the code point of
  // equal value keeps them distinct, which everyByteRoundTrips needs.
  void undefinedBytesAreControlCharacters() {
    for (const int b : {0x81, 0x83, 0x88, 0x90, 0x98})
      QCOMPARE(int(FromCp1250Byte(static_cast<unsigned char>(b)).unicode()), b);
  }
};

QTEST_GUILESS_MAIN(CodePageTest)
#include "test_codepage.moc"
