// The bytes of a limit comparator: the delay byte, the limit's single and the
// read-modify-write of the mode byte.

#include <QtTest>

#include <cmath>
#include <limits>

#include "config/comparators.h"


// Checks the conversions between a limit comparator's settings and the bytes that hold them, with
// plain values in and out. Each slot ending in _data fills a table, and QtTest then runs the slot
// of the same name without that ending once per row. Rows that expect a refusal carry a dummy
// result column that is not compared. The last test is the exception: it works on the shared
// ComparatorSettings array, so it fills the array itself before resetting it.
class TestComparatorBytes : public QObject {
  Q_OBJECT

 private slots:
  void delayIsWrittenAsWholeSecondsOrNotAtAll_data();
  void delayIsWrittenAsWholeSecondsOrNotAtAll();
  void limitBeyondTheSingleHasNoSingle_data();
  void limitBeyondTheSingleHasNoSingle();
  void modeByteKeepsTheTransmittersBits_data();
  void modeByteKeepsTheTransmittersBits();
  void onlyTheHysteresisTextIsHysteresis_data();
  void onlyTheHysteresisTextIsHysteresis();
  void resetClearsEveryComparator();
};

void TestComparatorBytes::delayIsWrittenAsWholeSecondsOrNotAtAll_data() {
  QTest::addColumn<double>("seconds");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<int>("byte");

  // Ties go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and 0.5 gives 0. Rounding half up
  // would give 13, 14 and 1, so these three rows tell the two rules apart.
  QTest::newRow("12.5 is written as 12") << 12.5 << true << 12;
  QTest::newRow("13.5 is written as 14") << 13.5 << true << 14;
  QTest::newRow("0.5 is written as 0") << 0.5 << true << 0;
  QTest::newRow("12.6 is written as 13") << 12.6 << true << 13;
  QTest::newRow("0 is the shortest") << 0.0 << true << 0;
  QTest::newRow("255 is the longest") << 255.0 << true << 255;
  // The range is tested on the value before rounding. 255.2 would round to 255 and -0.2 to 0, both
  // valid bytes, yet both are refused.
  QTest::newRow("255.2 is over the limit") << 255.2 << false << 0;
  QTest::newRow("256 would wrap to 0") << 256.0 << false << 0;
  QTest::newRow("-0.2 is below the limit") << -0.2 << false << 0;
  QTest::newRow("-1 would wrap to 255") << -1.0 << false << 0;
  // NaN compares false with every number, so a check phrased as "below 0 or above 255" would let
  // it through to the integer conversion.
  QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0;
  QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << 0;
}

void TestComparatorBytes::delayIsWrittenAsWholeSecondsOrNotAtAll() {
  QFETCH(double, seconds);
  QFETCH(bool, accepted);
  QFETCH(int, byte);

  QCOMPARE(Comparator::DelayInRange(seconds), accepted);
  const std::optional<std::uint8_t> written = Comparator::DelayByte(seconds);
  QCOMPARE(written.has_value(), accepted);
  // An empty optional must not be dereferenced, hence the condition. The widening to int gives
  // both sides one type and prints a failure as a number.
  if (accepted) QCOMPARE(int{*written}, byte);
}

void TestComparatorBytes::limitBeyondTheSingleHasNoSingle_data() {
  QTest::addColumn<double>("limit");
  QTest::addColumn<bool>("fits");
  QTest::addColumn<float>("single");

  QTest::newRow("ordinary") << 12.5 << true << 12.5f;
  // Losing precision is no reason for refusal; 0.1 has no exact single, and only a value outside
  // the range of a single counts as not fitting.
  QTest::newRow("rounded to the nearest single") << 0.1 << true << 0.1f;
  QTest::newRow("largest single") << double(std::numeric_limits<float>::max()) << true
                                  << std::numeric_limits<float>::max();
  QTest::newRow("1E39 is beyond") << 1e39 << false << 0.0f;
  QTest::newRow("-1E39 is beyond") << -1e39 << false << 0.0f;
  QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0.0f;
}

void TestComparatorBytes::limitBeyondTheSingleHasNoSingle() {
  QFETCH(double, limit);
  QFETCH(bool, fits);
  QFETCH(float, single);

  const std::optional<float> stored = Comparator::LimitSingle(limit);
  QCOMPARE(stored.has_value(), fits);
  // QCOMPARE on floats is a relative comparison, so this does not prove the last bit of the
  // single.
  if (fits) QCOMPARE(*stored, single);
}

void TestComparatorBytes::modeByteKeepsTheTransmittersBits_data() {
  QTest::addColumn<int>("read");
  QTest::addColumn<int>("hysteresisOn");
  QTest::addColumn<int>("windowOn");
  QTest::addColumn<int>("off");

  // Switching on sets bit 0 and makes bit 1 tell the window mode (1) from hysteresis (0).
  // Switching off clears bit 0 alone, so 0xF3 becomes 0xF2 with bit 1 kept. The upper six bits
  // pass through in each column.
  QTest::newRow("0xF2") << 0xF2 << 0xF1 << 0xF3 << 0xF2;
  QTest::newRow("0xF3") << 0xF3 << 0xF1 << 0xF3 << 0xF2;
  QTest::newRow("0x00") << 0x00 << 0x01 << 0x03 << 0x00;
  QTest::newRow("0xFF") << 0xFF << 0xFD << 0xFF << 0xFE;
  QTest::newRow("0x5C") << 0x5C << 0x5D << 0x5F << 0x5C;
}

void TestComparatorBytes::modeByteKeepsTheTransmittersBits() {
  QFETCH(int, read);
  QFETCH(int, hysteresisOn);
  QFETCH(int, windowOn);
  QFETCH(int, off);

  const auto byte = static_cast<std::uint8_t>(read);
  QCOMPARE(int{Comparator::SwitchedOn(byte, false)}, hysteresisOn);
  QCOMPARE(int{Comparator::SwitchedOn(byte, true)}, windowOn);
  QCOMPARE(int{Comparator::SwitchedOff(byte)}, off);
  QCOMPARE(Comparator::IsEnabled(Comparator::SwitchedOn(byte, true)), true);
  QCOMPARE(Comparator::IsEnabled(Comparator::SwitchedOff(byte)), false);
  QCOMPARE(Comparator::IsWindowMode(Comparator::SwitchedOn(byte, true)), true);
  QCOMPARE(Comparator::IsWindowMode(Comparator::SwitchedOn(byte, false)), false);
}

void TestComparatorBytes::onlyTheHysteresisTextIsHysteresis_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("window");

  QTest::newRow("HYSTEREZE") << "HYSTEREZE" << false;
  QTest::newRow("OKNO") << "OKNO" << true;
  // The match is case-sensitive, and whatever is not exactly the hysteresis text falls to the
  // window mode, the empty text included.
  QTest::newRow("any other text writes the window mode") << "hystereze" << true;
  QTest::newRow("empty") << QString() << true;
}

void TestComparatorBytes::onlyTheHysteresisTextIsHysteresis() {
  QFETCH(QString, text);
  QFETCH(bool, window);
  QCOMPARE(Comparator::IsWindowModeText(text), window);
}

void TestComparatorBytes::resetClearsEveryComparator() {
  // Comparators are numbered from 1 to kComparatorCount inclusive. They are filled first so that
  // one skipped by the reset would still hold 1, 2, 3, 4.
  for (int n = 1; n <= Eeprom::kComparatorCount; ++n) ComparatorSettings[n] = {1, 2, 3, 4};
  ResetComparatorState();
  for (int n = 1; n <= Eeprom::kComparatorCount; ++n) QCOMPARE(ComparatorSettings[n], ComparatorRecord{});
}

QTEST_APPLESS_MAIN(TestComparatorBytes)
#include "test_comparator_bytes.moc"
