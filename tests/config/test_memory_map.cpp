// Properties of the transmitter's memory map that its own compile-time checks
// do not spell out: which blocks share bytes, that the note's transfers cover
// the note once each, the refusal of an index outside the indexed rows, and the
// switching-output presence bits. The addresses themselves are the header's.

#include <QtTest>

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "config/memory_map.h"

using namespace Eeprom;

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs before the test
// of the same name and fills its table, and the test then runs once per row.
class TestMemoryMap : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheIntendedBlocksShareBytes();
  void indexOutsideTheRowsIsRefused();
  void noteTransfersCoverTheNoteExactly();
  void switchingOutputPresence_data();
  void switchingOutputPresence();
};

void TestMemoryMap::onlyTheIntendedBlocksShareBytes() {
  // Only pairs with a before b are tried, so a pair is stored once, with its names in the order of
  // kMap. The expected pairs have to be written in that same order to match.
  std::set<std::pair<std::string_view, std::string_view>> shared;
  for (std::size_t a = 0; a < kMap.size(); ++a)
    for (std::size_t b = a + 1; b < kMap.size(); ++b)
      if (kMap[a].Block.Overlaps(kMap[b].Block)) shared.insert({kMap[a].Name, kMap[b].Name});

  const std::set<std::pair<std::string_view, std::string_view>> expected{
      {"BaseScaleAndCorrection", "ScaleFactor"},
      {"BaseScaleAndCorrection", "ImagePvCorrection"},
      {"ImageModeBytes", "ErrorCurrentMode"},
      {"ImageModeBytes", "DisplayDecimalsCode"},
      {"DeviceRangeBlock", "UiScalingBlock"},
  };
  QStringList unexpected;
  for (const auto& [a, b] : shared)
    if (!expected.count({a, b})) unexpected << QString::fromLatin1(a.data(), a.size()) + "/" + QString::fromLatin1(b.data(), b.size());
  QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
  // By now every shared pair is known to be expected, so equal sizes mean equal sets. A smaller
  // count means that an intended overlap has gone.
  QCOMPARE(shared.size(), expected.size());
}

// Only std::out_of_range passes; a call that returns, or throws another type, fails. The
// comparators and switching outputs count from 1, hence the refusal of 0.
void TestMemoryMap::indexOutsideTheRowsIsRefused() {
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, PolynomialCoefficient(9));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, PolynomialCoefficient(-1));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, SegmentRecord(20));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, ComparatorLimitBlock(0));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, ComparatorDelayBlock(5));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, ComparatorModeByte(5));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, SwitchingOutputPresence(0));
}

void TestMemoryMap::noteTransfersCoverTheNoteExactly() {
  for (const auto& transfers : {std::vector<EepromBlock>(UserNoteWrites.begin(), UserNoteWrites.end()),
                                std::vector<EepromBlock>(UserNoteReads.begin(), UserNoteReads.end())}) {
    // One counter per address. Blocks must lie within 0 to 2047, as the increment below does not
    // check its index.
    std::vector<int> hits(2048, 0);
    for (const EepromBlock& b : transfers)
      for (int a = b.First(); a <= b.Last(); ++a) ++hits[a];
    // A gap in the note leaves 0 and two transfers over the same byte leave 2, so both fail. Bytes
    // 512 to 571 make 60 that must count exactly 1.
    for (int a = 0; a < 2048; ++a) QCOMPARE(hits[a], a >= 512 && a <= 571 ? 1 : 0);
  }
}

void TestMemoryMap::switchingOutputPresence_data() {
  QTest::addColumn<int>("output");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<bool>("fitted");
  QTest::newRow("output 1 from bit 7 of 1120") << 1 << 0x80 << 0x00 << true;
  // The absent rows set every bit except the one that matters: 0x7F lacks only bit 7, so a test of
  // a wrong bit or byte would report the output as fitted.
  QTest::newRow("output 1 ignores the other bits") << 1 << 0x7F << 0xFF << false;
  QTest::newRow("output 2 from bit 0 of 1121") << 2 << 0x00 << 0x01 << true;
  QTest::newRow("output 2 not from 1120") << 2 << 0xFF << 0xFE << false;
  QTest::newRow("output 3 from bit 1 of 1121") << 3 << 0x00 << 0x02 << true;
  QTest::newRow("output 3 absent") << 3 << 0x80 << 0xFD << false;
  QTest::newRow("output 4 from bit 2 of 1121") << 4 << 0x00 << 0x04 << true;
  QTest::newRow("output 4 absent") << 4 << 0xFF << 0xFB << false;
}

// QFETCH needs the exact type given to addColumn, so the bytes travel as int and are narrowed only
// at the call.
void TestMemoryMap::switchingOutputPresence() {
  QFETCH(int, output);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(bool, fitted);
  QCOMPARE(SwitchingOutputFitted(output, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)),
           fitted);
}

QTEST_APPLESS_MAIN(TestMemoryMap)
#include "test_memory_map.moc"
