// The transmitter's memory map: the addresses and counts against the
// transmitter's table, the bytes that blocks share, the indexed rows and the
// switching-output presence bits.

#include <QtTest>

#include <set>
#include <stdexcept>
#include <utility>

#include "config/memory_map.h"

using namespace Eeprom;

// Lets QVariant carry an EepromBlock, which addColumn and QFETCH need. It has to stand at global
// scope and before the first use.
Q_DECLARE_METATYPE(EepromBlock)

namespace {
// Compares blocks as text such as "36..39", so a failure prints both ranges. Last is the address
// of the final byte, not one past it.
QString Describe(const EepromBlock& b) {
  return QString("%1..%2").arg(b.First()).arg(b.Last());
}
}  // namespace

class TestMemoryMap : public QObject {
  Q_OBJECT

 private slots:
  void blocksSitWhereTheTransmitterKeepsThem_data();
  void blocksSitWhereTheTransmitterKeepsThem();
  void onlyTheIntendedBlocksShareBytes();
  void indexedRowsFollowTheirFormulas_data();
  void indexedRowsFollowTheirFormulas();
  void indexOutsideTheRowsIsRefused();
  void noteTransfersCoverTheNoteExactly();
  void noTransferExceedsTheFrames();
  void switchingOutputPresence_data();
  void switchingOutputPresence();
};

void TestMemoryMap::blocksSitWhereTheTransmitterKeepsThem_data() {
  // The addresses are written out as numbers and not derived from the header, so that a slip in
  // the map cannot also change the expectation.
  QTest::addColumn<EepromBlock>("block");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  auto row = [](const char* name, EepromBlock b, int first, int last) {
    QTest::newRow(name) << b << first << last;
  };
  // Six words of two bytes fill 0 to 11, and the next six continue at 12.
  row("setup words 1..6", SetupWords1to6, 0, 11);
  row("setup words 7..12", SetupWords7to12, 12, 23);
  row("setup bytes 24", SetupBytes24, 24, 27);
  row("scale factor", ScaleFactor, 28, 31);
  // This one transfer covers two neighbours: the scale factor at 28..31 and the image correction
  // at 32..35.
  row("base block scale and correction", BaseScaleAndCorrection, 28, 35);
  row("image correction", ImagePvCorrection, 32, 35);
  // 16 bytes made up of the four 4-byte values in the rows below.
  row("output calibration", OutputCalibrationBlock, 36, 51);
  row("DacValueI1", DacValueI1, 36, 39);
  row("DacValueI2", DacValueI2, 40, 43);
  row("CurrentI1", CurrentI1, 44, 47);
  row("CurrentI2", CurrentI2, 48, 51);
  row("output constants", OutputConstantsBlock, 52, 67);
  row("output range start", OutputRangeStart, 60, 63);
  row("output range end", OutputRangeEnd, 64, 67);
  row("damping coefficient", DampingCoefficient, 68, 71);
  row("setup bytes 96", SetupBytes96, 96, 99);
  row("setup bytes 100", SetupBytes100, 100, 111);
  row("image mode bytes", ImageModeBytes, 112, 115);
  // A single byte inside the image mode bytes at 112..115, as is the display decimals code at 115.
  // Writing the whole block therefore overwrites both.
  row("error current mode", ErrorCurrentMode, 113, 113);
  row("display decimals", DisplayDecimalsCode, 115, 115);
  row("PV correction", PvCorrection, 120, 123);
  row("polynomial degree", PolynomialDegree, 127, 127);
  row("cold junction degree", ColdJunctionDegree, 171, 171);
  row("cold junction coefficients", ColdJunctionCoefficients, 172, 191);
  row("thermocouple emf degree", ThermocoupleEmfDegree, 207, 207);
  row("thermocouple emf coefficients", ThermocoupleEmfCoefficients, 208, 227);
  // Starts at the same address as the general block but spans only the first 12 of its 20 bytes.
  row("thermocouple emf coefficients type B", ThermocoupleEmfCoefficientsTypeB, 208, 219);
  row("firmware number", FirmwareNumber, 262, 263);
  row("device type", DeviceTypeId, 268, 269);
  row("sensor limits", SensorLimitsBlock, 340, 352);
  row("sensor unit again", SensorUnitCodeAgain, 354, 354);
  row("range margins", RangeMarginBlock, 355, 362);
  row("damping time", DampingTime, 363, 366);
  row("input configuration", InputConfigBlock, 400, 407);
  row("input configuration bytes", InputConfigBytes, 400, 403);
  row("sense resistor", SenseResistor, 404, 407);
  row("function codes", FunctionCodeBlock, 408, 411);
  row("limit margins", LimitMarginBlock, 416, 423);
  row("raw limits", RawLimitBlock, 448, 455);
  // 60 bytes, more than one frame can carry, so the note is moved in several transfers.
  row("user note", UserNote, 512, 571);
  row("linearisation kind", LinearisationKind, 606, 606);
  row("segment table end", SegmentTableEnd, 1008, 1011);
  row("file line", FileLineBlock, 1024, 1039);
  row("option bytes", OptionBytes, 1120, 1121);
  row("option byte 1", OptionByte1, 1120, 1120);
  row("option byte 2", OptionByte2, 1121, 1121);
  row("device range", DeviceRangeBlock, 1568, 1583);
  // The first 8 of the 16 bytes in the device range block. The U/I scaling takes the other 8.
  row("device range read", DeviceRangeRead, 1568, 1575);
  row("U/I scaling", UiScalingBlock, 1576, 1583);
}

void TestMemoryMap::blocksSitWhereTheTransmitterKeepsThem() {
  QFETCH(EepromBlock, block);
  QFETCH(int, first);
  QFETCH(int, last);
  QCOMPARE(Describe(block), QString("%1..%2").arg(first).arg(last));
}

// Only blocks listed in kMap are compared. The table above also has parts such as DacValueI1
// inside OutputCalibrationBlock, so listing both in kMap would need a new entry in the expected
// set.
void TestMemoryMap::onlyTheIntendedBlocksShareBytes() {
  std::set<std::pair<std::string_view, std::string_view>> shared;
  // Starting b at a + 1 visits each pair once and keeps the names in kMap order. Expected pairs
  // must be written in that same order, or they count as unexpected.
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
  // Collects the offending names first, so that a failure says which blocks collide and not just
  // that the sets differ.
  QStringList unexpected;
  for (const auto& [a, b] : shared)
    if (!expected.count({a, b})) unexpected << QString::fromLatin1(a.data(), a.size()) + "/" + QString::fromLatin1(b.data(), b.size());
  QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
  // With nothing unexpected left, equal sizes mean that every expected overlap is really there
  // too.
  QCOMPARE(shared.size(), expected.size());
}

void TestMemoryMap::indexedRowsFollowTheirFormulas_data() {
  QTest::addColumn<EepromBlock>("block");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  // Coefficients count from 0 and take four bytes each: 128 + 4 * 4 = 144 for number 4, 128 + 4 *
  // 8 = 160 for number 8.
  QTest::newRow("coefficient 0") << PolynomialCoefficient(0) << 128 << 131;
  QTest::newRow("coefficient 4 ends a degree-4 polynomial at 147") << PolynomialCoefficient(4) << 144 << 147;
  QTest::newRow("coefficient 8 ends a degree-8 polynomial at 163") << PolynomialCoefficient(8) << 160 << 163;
  QTest::newRow("segment record 0") << SegmentRecord(0) << 608 << 627;
  // Records take 20 bytes: 608 + 19 * 20 = 988. The last one ends right before the segment table
  // end at 1008.
  QTest::newRow("segment record 19 ends at 1007") << SegmentRecord(19) << 988 << 1007;
  QTest::newRow("comparator 1 limits") << ComparatorLimitBlock(1) << 1040 << 1047;
  QTest::newRow("comparator 2 limits") << ComparatorLimitBlock(2) << 1048 << 1055;
  // Comparators count from 1, so the offset uses n - 1: 1040 + 3 * 8 = 1064. The first four bytes
  // are the switch-on limit, the other four the switch-off limit.
  QTest::newRow("comparator 4 limits") << ComparatorLimitBlock(4) << 1064 << 1071;
  QTest::newRow("comparator 4 switch-on limit") << ComparatorSwitchOnLimit(4) << 1064 << 1067;
  QTest::newRow("comparator 4 switch-off limit") << ComparatorSwitchOffLimit(4) << 1068 << 1071;
  QTest::newRow("comparator 1 delays") << ComparatorDelayBlock(1) << 1072 << 1073;
  // Two bytes each: 1072 + 3 * 2 = 1078. The mode bytes follow directly from 1080.
  QTest::newRow("comparator 4 delays") << ComparatorDelayBlock(4) << 1078 << 1079;
  QTest::newRow("comparator 1 mode") << ComparatorModeByte(1) << 1080 << 1080;
  QTest::newRow("comparator 4 mode") << ComparatorModeByte(4) << 1083 << 1083;
}

void TestMemoryMap::indexedRowsFollowTheirFormulas() {
  QFETCH(EepromBlock, block);
  QFETCH(int, first);
  QFETCH(int, last);
  QCOMPARE(Describe(block), QString("%1..%2").arg(first).arg(last));
}

void TestMemoryMap::indexOutsideTheRowsIsRefused() {
  // The values tried lie just outside each range: coefficients run from 0 to 8 and segment records
  // from 0 to 19, while comparators and outputs start at 1. Without the exception a bad index
  // would address bytes of a neighbouring block.
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, PolynomialCoefficient(9));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, PolynomialCoefficient(-1));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, SegmentRecord(20));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, ComparatorLimitBlock(0));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, ComparatorDelayBlock(5));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, ComparatorModeByte(5));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, SwitchingOutputPresence(0));
}

void TestMemoryMap::noteTransfersCoverTheNoteExactly() {
  // Both lists are copied into vectors because the loop needs one common type for them.
  for (const auto& transfers : {std::vector<EepromBlock>(UserNoteWrites.begin(), UserNoteWrites.end()),
                                std::vector<EepromBlock>(UserNoteReads.begin(), UserNoteReads.end())}) {
    // Counts how often each address is touched. Exactly 1 inside 512..571 rules out gaps and
    // double transfers, and 0 elsewhere rules out touching other data.
    std::vector<int> hits(2048, 0);
    for (const EepromBlock& b : transfers)
      for (int a = b.First(); a <= b.Last(); ++a) ++hits[a];
    for (int a = 0; a < 2048; ++a) QCOMPARE(hits[a], a >= 512 && a <= 571 ? 1 : 0);
  }
  // Writes advance by 20 bytes, 512 + 20 = 532, and reads by 15, 512 + 15 = 527. The two lists
  // thus split the same 60 bytes differently.
  QCOMPARE(UserNoteWrites[1].Address, std::uint16_t{532});
  QCOMPARE(UserNoteWrites[2].Address, std::uint16_t{552});
  QCOMPARE(UserNoteReads[1].Address, std::uint16_t{527});
  QCOMPARE(UserNoteReads[3].Address, std::uint16_t{557});
}

void TestMemoryMap::noTransferExceedsTheFrames() {
  int largestWrite = 0;
  int largestRead = 0;
  for (const Transfer& t : kTransfers) {
    // A reference to the maximum for this direction, so one loop serves both.
    int& largest = t.IsWrite ? largestWrite : largestRead;
    largest = std::max(largest, int{t.Block.Count});
  }
  // Exact values, so that a larger transfer added later has to be checked against the two
  // capacities below before this test is changed.
  QCOMPARE(largestWrite, 20);
  QCOMPARE(largestRead, 16);
  QCOMPARE(kSendBufCapacity, 28);
  // Of the 25 bytes in RecvBuf, response code and status take two, which leaves 23 for data.
  QCOMPARE(kReplyDataCapacity, 23);
}

void TestMemoryMap::switchingOutputPresence_data() {
  QTest::addColumn<int>("output");
  // Here first and second are the option bytes read from 1120 and 1121, not addresses as in the
  // tables above.
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<bool>("fitted");
  QTest::newRow("output 1 from bit 7 of 1120") << 1 << 0x80 << 0x00 << true;
  // 0x7F has every bit but bit 7 set, and the second byte is all ones, so a wrong mask or a wrong
  // byte would report the output as fitted.
  QTest::newRow("output 1 ignores the other bits") << 1 << 0x7F << 0xFF << false;
  QTest::newRow("output 2 from bit 0 of 1121") << 2 << 0x00 << 0x01 << true;
  QTest::newRow("output 2 not from 1120") << 2 << 0xFF << 0xFE << false;
  QTest::newRow("output 3 from bit 1 of 1121") << 3 << 0x00 << 0x02 << true;
  // 0xFD clears only bit 1, and 0xFB below clears only bit 2, while all their neighbours stay set.
  QTest::newRow("output 3 absent") << 3 << 0x80 << 0xFD << false;
  QTest::newRow("output 4 from bit 2 of 1121") << 4 << 0x00 << 0x04 << true;
  QTest::newRow("output 4 absent") << 4 << 0xFF << 0xFB << false;
}

void TestMemoryMap::switchingOutputPresence() {
  QFETCH(int, output);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(bool, fitted);
  QCOMPARE(SwitchingOutputFitted(output, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)),
           fitted);
}

// No application object is created, because these tests use neither events nor widgets.
QTEST_APPLESS_MAIN(TestMemoryMap)
#include "test_memmap.moc"
