#pragma once
// The transmitter's EEPROM as the tool sees it: every address and byte count
// that the tool reads or writes, in address order. No other code of the
// program spells an EEPROM address; it names a block from here.
//
// Encodings: DeviceFloat, the transmitter's 4-byte real (link/numformats.h);
// byte; bit set (a byte whose bits have separate meanings, changed only by
// read-modify-write); word (16 bits, high byte first); text (code page 1250,
// one byte per character, padded with blanks).
//
// Within one transfer the values lie back to back in address order: the
// DeviceFloat at Address + 4k goes as payload bytes 1 + 4k.. of the write and
// comes back as data bytes 4k.. of the read (Device::ReplySingle(4k)).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// A run of bytes in the EEPROM.
struct EepromBlock {
  std::uint16_t Address;
  std::uint16_t Count;  // one transfer moves at most kWriteCapacity / kReplyDataCapacity

  constexpr std::uint16_t First() const { return Address; }
  constexpr std::uint16_t Last() const { return static_cast<std::uint16_t>(Address + Count - 1); }
  // The address just past the block.
  constexpr std::uint16_t End() const { return static_cast<std::uint16_t>(Address + Count); }
  // The DeviceFloat k of the block (k = 0 the first).
  constexpr std::uint16_t RealAt(int k) const { return static_cast<std::uint16_t>(Address + 4 * k); }
  constexpr bool Contains(const EepromBlock& inner) const {
    return inner.First() >= First() && inner.Last() <= Last();
  }
  constexpr bool Overlaps(const EepromBlock& other) const {
    return First() <= other.Last() && other.First() <= Last();
  }
  constexpr bool operator==(const EepromBlock&) const = default;
};

// ---- transfer capacities
// One write carries at most the link's 28 payload bytes; one read returns at
// most 23 data bytes (a reply holds response code, status and the data in 25).
inline constexpr int kWriteCapacity = 28;
inline constexpr int kReplyDataCapacity = 23;
// What the tool actually moves in one transfer at most.
inline constexpr int kLargestWrite = 20;
inline constexpr int kLargestRead = 16;
static_assert(kLargestWrite <= kWriteCapacity && kLargestRead <= kReplyDataCapacity);

namespace Eeprom {

// ---- default image of the hardware set-up and the base block
inline constexpr EepromBlock SetupWords1to6{0, 12};  // 6 words; 100 ms pause after the next one
inline constexpr EepromBlock SetupWords7to12{12, 12};
inline constexpr EepromBlock SetupBytes24{24, 4};
inline constexpr EepromBlock ScaleFactor{28, 4};  // the input scale factor
inline constexpr EepromBlock ImagePvCorrection{32, 4};
// The base block writes the image's scale and correction in one transfer.
inline constexpr EepromBlock BaseScaleAndCorrection{28, 8};

// ---- output calibration (factory constants, read only)
inline constexpr EepromBlock OutputCalibrationBlock{36, 16};
inline constexpr EepromBlock DacValueI1{36, 4};  // D/A value giving CurrentI1
inline constexpr EepromBlock DacValueI2{40, 4};  // D/A value giving CurrentI2
inline constexpr EepromBlock CurrentI1{44, 4};   // mA, 1..6 expected
inline constexpr EepromBlock CurrentI2{48, 4};   // mA, 18..22 expected

// ---- output constants: value at 4 mA, gain, output range start and end
inline constexpr EepromBlock OutputConstantsBlock{52, 16};
inline constexpr EepromBlock OutputAt4mA{52, 4};
inline constexpr EepromBlock OutputGain{56, 4};
inline constexpr EepromBlock OutputRangeStart{60, 4};  // read on its own
inline constexpr EepromBlock OutputRangeEnd{64, 4};    // read on its own

inline constexpr EepromBlock DampingCoefficient{68, 4};

// ---- rest of the default image
inline constexpr EepromBlock SetupBytes96{96, 4};
inline constexpr EepromBlock SetupBytes100{100, 12};
// InputModeByte (112), ImageErrorCurrent (113), ImageSpareByte (114),
// DisplayDecimalsCode (115).
inline constexpr EepromBlock ImageModeBytes{112, 4};
inline constexpr EepromBlock ErrorCurrentMode{113, 1};     // written after the image
inline constexpr EepromBlock DisplayDecimalsCode{115, 1};  // of the U/I inputs, after the image

inline constexpr EepromBlock PvCorrection{120, 4};

// ---- polynomial linearisation: degree n, then coefficients j = 0..n, highest
// power first, one transfer each
inline constexpr int kPolynomialMaxDegree = 8;
inline constexpr EepromBlock PolynomialDegree{127, 1};
constexpr EepromBlock PolynomialCoefficient(int j) {
  if (j < 0 || j > kPolynomialMaxDegree) throw std::out_of_range("polynomial coefficient index");
  return {static_cast<std::uint16_t>(128 + 4 * j), 4};
}

// ---- cold-junction and thermocouple emf polynomials, highest power first
inline constexpr EepromBlock ColdJunctionDegree{171, 1};  // always 4
inline constexpr EepromBlock ColdJunctionCoefficients{172, 20};
inline constexpr EepromBlock ThermocoupleEmfDegree{207, 1};  // 4; 2 for type B
inline constexpr EepromBlock ThermocoupleEmfCoefficients{208, 20};
inline constexpr EepromBlock ThermocoupleEmfCoefficientsTypeB{208, 12};

// ---- identification
inline constexpr EepromBlock FirmwareNumber{262, 2};  // 262 is the number; 263 is not used
inline constexpr EepromBlock DeviceTypeId{268, 2};

// ---- sensor and range
// SensorUnitCode, then the minimum, maximum and span/5 of LimitValues.
inline constexpr EepromBlock SensorLimitsBlock{340, 13};
inline constexpr EepromBlock SensorUnitCodeAgain{354, 1};
inline constexpr EepromBlock RangeMarginBlock{355, 8};
inline constexpr EepromBlock DampingTime{363, 4};  // seconds

// InputTypeCode (400), ErrorCurrentChoice (401), RangeCode (402),
// WiringCode (403), SenseResistor (404).
inline constexpr EepromBlock InputConfigBlock{400, 8};
inline constexpr EepromBlock InputConfigBytes{400, 4};  // read on its own
inline constexpr EepromBlock SenseResistor{404, 4};     // read on its own
// PvUnitCode (408), OutputCurveCode (409), InputCurveCode (410),
// LinearisationMode (411).
inline constexpr EepromBlock FunctionCodeBlock{408, 4};
inline constexpr EepromBlock LimitMarginBlock{416, 8};
// Upper (448) and lower (452) raw-input limit.
inline constexpr EepromBlock RawLimitBlock{448, 8};

// ---- the user's note: 60 characters, written in three transfers of 20 bytes
// and read in four of 15
inline constexpr EepromBlock UserNote{512, 60};
inline constexpr std::array<EepromBlock, 3> UserNoteWrites{{{512, 20}, {532, 20}, {552, 20}}};
inline constexpr std::array<EepromBlock, 4> UserNoteReads{{{512, 15}, {527, 15}, {542, 15}, {557, 15}}};

// ---- linearisation kind and segment table
// 0 none, 1 polynomial, 2 segment table.
inline constexpr EepromBlock LinearisationKind{606, 1};
inline constexpr std::uint8_t kLinearisationNone = 0;
inline constexpr std::uint8_t kLinearisationPolynomial = 1;
inline constexpr std::uint8_t kLinearisationSegments = 2;
inline constexpr int kSegmentRecordCount = 20;
// Record i = 0..19: five DeviceFloat, one transfer each.
constexpr EepromBlock SegmentRecord(int i) {
  if (i < 0 || i >= kSegmentRecordCount) throw std::out_of_range("segment record index");
  return {static_cast<std::uint16_t>(608 + 20 * i), 20};
}
inline constexpr EepromBlock SegmentTableEnd{1008, 4};  // end of the last interval

// InverseLine slope and intercept, then two reals read and not used.
inline constexpr EepromBlock FileLineBlock{1024, 16};

// ---- limit comparators N = 1..4
inline constexpr int kComparatorCount = 4;
namespace detail {
constexpr int ComparatorIndex(int n) {
  if (n < 1 || n > kComparatorCount) throw std::out_of_range("comparator number");
  return n - 1;
}
}  // namespace detail
// SwitchOnLimit, SwitchOffLimit.
constexpr EepromBlock ComparatorLimitBlock(int n) {
  return {static_cast<std::uint16_t>(1040 + 8 * detail::ComparatorIndex(n)), 8};
}
constexpr EepromBlock ComparatorSwitchOnLimit(int n) { return {ComparatorLimitBlock(n).RealAt(0), 4}; }
constexpr EepromBlock ComparatorSwitchOffLimit(int n) { return {ComparatorLimitBlock(n).RealAt(1), 4}; }
// SwitchOnDelay, SwitchOffDelay in whole seconds.
constexpr EepromBlock ComparatorDelayBlock(int n) {
  return {static_cast<std::uint16_t>(1072 + 2 * detail::ComparatorIndex(n)), 2};
}
constexpr EepromBlock ComparatorModeByte(int n) {
  return {static_cast<std::uint16_t>(1080 + detail::ComparatorIndex(n)), 1};
}
inline constexpr std::uint8_t kComparatorEnabledBit = 0x01;
inline constexpr std::uint8_t kComparatorWindowModeBit = 0x02;  // "OKNO", else "HYSTEREZE"

// ---- option bytes, read together from 1120
inline constexpr EepromBlock OptionBytes{1120, 2};
inline constexpr EepromBlock OptionByte1{1120, 1};
inline constexpr EepromBlock OptionByte2{1121, 1};
inline constexpr std::uint8_t kOptionUiInputBits = 0x0C;  // bits 2 and 3 of the first byte

// Where the "fitted" bit of switching output N sits in OptionBytes: output 1
// is bit 7 of the first byte, outputs 2, 3 and 4 bits 0, 1 and 2 of the second.
struct PresenceBit {
  int ByteIndex;  // 0 the first byte (1120), 1 the second (1121)
  std::uint8_t Mask;
  constexpr bool operator==(const PresenceBit&) const = default;
};
constexpr PresenceBit SwitchingOutputPresence(int n) {
  const int index = detail::ComparatorIndex(n);
  if (index == 0) return {0, 0x80};
  return {1, static_cast<std::uint8_t>(1u << (index - 1))};
}
// Whether switching output N is fitted, from the two bytes read at 1120.
constexpr bool SwitchingOutputFitted(int n, std::uint8_t first, std::uint8_t second) {
  const PresenceBit bit = SwitchingOutputPresence(n);
  return ((bit.ByteIndex == 0 ? first : second) & bit.Mask) != 0;
}

// ---- range in the user's units: start, end, start, end - start
inline constexpr EepromBlock DeviceRangeBlock{1568, 16};
inline constexpr EepromBlock DeviceRangeRead{1568, 8};  // start and end
// The last two values of DeviceRangeBlock, written again for the U/I inputs.
inline constexpr EepromBlock UiScalingBlock{1576, 8};

// ---- the map as one table, for the checks below and for the tests
struct MapRow {
  std::string_view Name;
  EepromBlock Block;
  // Rows of the same non-zero group may share bytes: the base block and the
  // two values it covers, the image's mode bytes and the two rewritten after
  // them, the range block and the U/I scaling written again over its second
  // half. No other two rows share a byte.
  int SharedGroup;
};

inline constexpr EepromBlock PolynomialCoefficients{128, 4 * (kPolynomialMaxDegree + 1)};
inline constexpr EepromBlock SegmentRecords{608, 20 * kSegmentRecordCount};
inline constexpr EepromBlock ComparatorLimitBlocks{1040, 8 * kComparatorCount};
inline constexpr EepromBlock ComparatorDelayBlocks{1072, 2 * kComparatorCount};
inline constexpr EepromBlock ComparatorModeBytes{1080, kComparatorCount};

inline constexpr auto kMap = std::to_array<MapRow>({
    {"SetupWords1to6", SetupWords1to6, 0},
    {"SetupWords7to12", SetupWords7to12, 0},
    {"SetupBytes24", SetupBytes24, 0},
    {"BaseScaleAndCorrection", BaseScaleAndCorrection, 1},
    {"ScaleFactor", ScaleFactor, 1},
    {"ImagePvCorrection", ImagePvCorrection, 1},
    {"DacValueI1", DacValueI1, 0},
    {"DacValueI2", DacValueI2, 0},
    {"CurrentI1", CurrentI1, 0},
    {"CurrentI2", CurrentI2, 0},
    {"OutputConstantsBlock", OutputConstantsBlock, 0},
    {"DampingCoefficient", DampingCoefficient, 0},
    {"SetupBytes96", SetupBytes96, 0},
    {"SetupBytes100", SetupBytes100, 0},
    {"ImageModeBytes", ImageModeBytes, 2},
    {"ErrorCurrentMode", ErrorCurrentMode, 2},
    {"DisplayDecimalsCode", DisplayDecimalsCode, 2},
    {"PvCorrection", PvCorrection, 0},
    {"PolynomialDegree", PolynomialDegree, 0},
    {"PolynomialCoefficients", PolynomialCoefficients, 0},
    {"ColdJunctionDegree", ColdJunctionDegree, 0},
    {"ColdJunctionCoefficients", ColdJunctionCoefficients, 0},
    {"ThermocoupleEmfDegree", ThermocoupleEmfDegree, 0},
    {"ThermocoupleEmfCoefficients", ThermocoupleEmfCoefficients, 0},
    {"FirmwareNumber", FirmwareNumber, 0},
    {"DeviceTypeId", DeviceTypeId, 0},
    {"SensorLimitsBlock", SensorLimitsBlock, 0},
    {"SensorUnitCodeAgain", SensorUnitCodeAgain, 0},
    {"RangeMarginBlock", RangeMarginBlock, 0},
    {"DampingTime", DampingTime, 0},
    {"InputConfigBlock", InputConfigBlock, 0},
    {"FunctionCodeBlock", FunctionCodeBlock, 0},
    {"LimitMarginBlock", LimitMarginBlock, 0},
    {"RawLimitBlock", RawLimitBlock, 0},
    {"UserNote", UserNote, 0},
    {"LinearisationKind", LinearisationKind, 0},
    {"SegmentRecords", SegmentRecords, 0},
    {"SegmentTableEnd", SegmentTableEnd, 0},
    {"FileLineBlock", FileLineBlock, 0},
    {"ComparatorLimitBlocks", ComparatorLimitBlocks, 0},
    {"ComparatorDelayBlocks", ComparatorDelayBlocks, 0},
    {"ComparatorModeBytes", ComparatorModeBytes, 0},
    {"OptionByte1", OptionByte1, 0},
    {"OptionByte2", OptionByte2, 0},
    {"DeviceRangeBlock", DeviceRangeBlock, 3},
    {"UiScalingBlock", UiScalingBlock, 3},
});

// Every transfer the tool makes, one entry per distinct block: what a write
// sends as its payload and what a read takes from the reply. The indexed rows are
// listed with their largest index.
struct Transfer {
  std::string_view Name;
  EepromBlock Block;
  bool IsWrite;
};

inline constexpr auto kTransfers = std::to_array<Transfer>({
    {"SetupWords1to6", SetupWords1to6, true},
    {"SetupWords7to12", SetupWords7to12, true},
    {"SetupBytes24", SetupBytes24, true},
    {"BaseScaleAndCorrection", BaseScaleAndCorrection, true},
    {"ScaleFactor", ScaleFactor, true},
    {"ScaleFactor", ScaleFactor, false},
    {"ImagePvCorrection", ImagePvCorrection, true},
    {"OutputCalibrationBlock", OutputCalibrationBlock, false},
    {"OutputConstantsBlock", OutputConstantsBlock, true},
    {"OutputRangeStart", OutputRangeStart, false},
    {"OutputRangeEnd", OutputRangeEnd, false},
    {"DampingCoefficient", DampingCoefficient, true},
    {"SetupBytes96", SetupBytes96, true},
    {"SetupBytes100", SetupBytes100, true},
    {"ImageModeBytes", ImageModeBytes, true},
    {"ErrorCurrentMode", ErrorCurrentMode, true},
    {"DisplayDecimalsCode", DisplayDecimalsCode, true},
    {"PvCorrection", PvCorrection, true},
    {"PvCorrection", PvCorrection, false},
    {"PolynomialDegree", PolynomialDegree, true},
    {"PolynomialCoefficient", PolynomialCoefficient(kPolynomialMaxDegree), true},
    {"ColdJunctionDegree", ColdJunctionDegree, true},
    {"ColdJunctionCoefficients", ColdJunctionCoefficients, true},
    {"ThermocoupleEmfDegree", ThermocoupleEmfDegree, true},
    {"ThermocoupleEmfCoefficients", ThermocoupleEmfCoefficients, true},
    {"ThermocoupleEmfCoefficientsTypeB", ThermocoupleEmfCoefficientsTypeB, true},
    {"FirmwareNumber", FirmwareNumber, false},
    {"DeviceTypeId", DeviceTypeId, false},
    {"SensorLimitsBlock", SensorLimitsBlock, true},
    {"SensorUnitCodeAgain", SensorUnitCodeAgain, true},
    {"RangeMarginBlock", RangeMarginBlock, true},
    {"DampingTime", DampingTime, true},
    {"DampingTime", DampingTime, false},
    {"InputConfigBlock", InputConfigBlock, true},
    {"InputConfigBytes", InputConfigBytes, false},
    {"SenseResistor", SenseResistor, false},
    {"FunctionCodeBlock", FunctionCodeBlock, true},
    {"FunctionCodeBlock", FunctionCodeBlock, false},
    {"LimitMarginBlock", LimitMarginBlock, true},
    {"RawLimitBlock", RawLimitBlock, true},
    {"UserNoteWrite", UserNoteWrites[0], true},
    {"UserNoteRead", UserNoteReads[0], false},
    {"LinearisationKind", LinearisationKind, true},
    {"SegmentRecord", SegmentRecord(kSegmentRecordCount - 1), true},
    {"SegmentTableEnd", SegmentTableEnd, true},
    {"FileLineBlock", FileLineBlock, false},
    {"ComparatorLimitBlock", ComparatorLimitBlock(kComparatorCount), true},
    {"ComparatorSwitchOnLimit", ComparatorSwitchOnLimit(kComparatorCount), false},
    {"ComparatorSwitchOffLimit", ComparatorSwitchOffLimit(kComparatorCount), false},
    {"ComparatorDelayBlock", ComparatorDelayBlock(kComparatorCount), true},
    {"ComparatorDelayBlock", ComparatorDelayBlock(kComparatorCount), false},
    {"ComparatorModeByte", ComparatorModeByte(kComparatorCount), true},
    {"ComparatorModeByte", ComparatorModeByte(kComparatorCount), false},
    {"OptionByte1", OptionByte1, true},
    {"OptionBytes", OptionBytes, false},
    {"DeviceRangeBlock", DeviceRangeBlock, true},
    {"DeviceRangeRead", DeviceRangeRead, false},
});

// ---- what the compiler can check
namespace detail {

constexpr bool RowsShareOnlyWhereAllowed() {
  for (std::size_t a = 0; a < kMap.size(); ++a)
    for (std::size_t b = a + 1; b < kMap.size(); ++b)
      if (kMap[a].Block.Overlaps(kMap[b].Block) &&
          (kMap[a].SharedGroup == 0 || kMap[a].SharedGroup != kMap[b].SharedGroup))
        return false;
  return true;
}

constexpr bool RowsInAddressOrder() {
  for (std::size_t a = 1; a < kMap.size(); ++a)
    if (kMap[a].Block.Address < kMap[a - 1].Block.Address) return false;
  return true;
}

constexpr bool TransfersFitOneFrame() {
  for (const Transfer& t : kTransfers) {
    const int limit = t.IsWrite ? kLargestWrite : kLargestRead;
    if (t.Block.Count < 1 || t.Block.Count > limit) return false;
  }
  return true;
}

// Every byte a transfer moves belongs to a row of the map.
constexpr bool TransfersLieInTheMap() {
  for (const Transfer& t : kTransfers) {
    for (int address = t.Block.First(); address <= t.Block.Last(); ++address) {
      bool mapped = false;
      for (const MapRow& row : kMap)
        mapped = mapped || row.Block.Contains(EepromBlock{static_cast<std::uint16_t>(address), 1});
      if (!mapped) return false;
    }
  }
  return true;
}

// The blocks follow each other without a gap and cover exactly `whole`.
template <std::size_t N>
constexpr bool Tiles(const std::array<EepromBlock, N>& blocks, EepromBlock whole) {
  std::uint16_t next = whole.First();
  for (const EepromBlock& b : blocks) {
    if (b.First() != next) return false;
    next = b.End();
  }
  return next == whole.End();
}

template <int N, class F>
constexpr bool IndexedTile(F block, int first, EepromBlock whole) {
  std::uint16_t next = whole.First();
  for (int i = first; i < first + N; ++i) {
    if (block(i).First() != next) return false;
    next = block(i).End();
  }
  return next == whole.End();
}

}  // namespace detail

static_assert(detail::RowsInAddressOrder());
static_assert(detail::RowsShareOnlyWhereAllowed(), "two blocks of the map share bytes");
static_assert(detail::TransfersFitOneFrame(), "a transfer is larger than the tool ever moves");
static_assert(detail::TransfersLieInTheMap());
static_assert(kMap.back().Block.End() <= 2048, "the EEPROM holds 2 KiB");

// The shared bytes are exactly the ones meant to be shared.
static_assert(BaseScaleAndCorrection.First() == ScaleFactor.First() &&
              BaseScaleAndCorrection.Last() == ImagePvCorrection.Last());
static_assert(ImageModeBytes.Contains(ErrorCurrentMode) && ImageModeBytes.Contains(DisplayDecimalsCode));
static_assert(UiScalingBlock.First() == DeviceRangeBlock.RealAt(2) &&
              UiScalingBlock.Last() == DeviceRangeBlock.Last());

// Blocks made of other rows.
static_assert(OutputCalibrationBlock.First() == DacValueI1.First() &&
              OutputCalibrationBlock.Last() == CurrentI2.Last());
static_assert(detail::Tiles(std::array{DacValueI1, DacValueI2, CurrentI1, CurrentI2}, OutputCalibrationBlock));
static_assert(detail::Tiles(std::array{OutputAt4mA, OutputGain, OutputRangeStart, OutputRangeEnd},
                            OutputConstantsBlock));
static_assert(detail::Tiles(std::array{InputConfigBytes, SenseResistor}, InputConfigBlock));
static_assert(detail::Tiles(std::array{OptionByte1, OptionByte2}, OptionBytes));
static_assert(DeviceRangeBlock.Contains(DeviceRangeRead) && DeviceRangeRead.First() == DeviceRangeBlock.First());
static_assert(ThermocoupleEmfCoefficients.Contains(ThermocoupleEmfCoefficientsTypeB));

// The note's transfers cover 512..571 exactly, writes and reads alike.
static_assert(UserNote.First() == 512 && UserNote.Last() == 571);
static_assert(detail::Tiles(UserNoteWrites, UserNote));
static_assert(detail::Tiles(UserNoteReads, UserNote));

// The indexed rows.
static_assert(detail::IndexedTile<kPolynomialMaxDegree + 1>(PolynomialCoefficient, 0, PolynomialCoefficients));
static_assert(PolynomialDegree.End() == PolynomialCoefficient(0).First());
static_assert(PolynomialCoefficient(8).Last() == 163 && PolynomialCoefficient(4).Last() == 147);
static_assert(detail::IndexedTile<kSegmentRecordCount>(SegmentRecord, 0, SegmentRecords));
static_assert(SegmentRecord(kSegmentRecordCount - 1).Last() == 1007);
static_assert(SegmentTableEnd.First() == 1008 && SegmentTableEnd.Last() == 1011);
static_assert(detail::IndexedTile<kComparatorCount>(ComparatorLimitBlock, 1, ComparatorLimitBlocks));
static_assert(detail::IndexedTile<kComparatorCount>(ComparatorDelayBlock, 1, ComparatorDelayBlocks));
static_assert(detail::IndexedTile<kComparatorCount>(ComparatorModeByte, 1, ComparatorModeBytes));
static_assert(ComparatorLimitBlock(4) == EepromBlock{1064, 8} && ComparatorSwitchOffLimit(4) == EepromBlock{1068, 4});
static_assert(ComparatorLimitBlock(2) == EepromBlock{1048, 8});

// The presence bits.
static_assert(SwitchingOutputPresence(1) == PresenceBit{0, 0x80});
static_assert(SwitchingOutputPresence(2) == PresenceBit{1, 0x01});
static_assert(SwitchingOutputPresence(4) == PresenceBit{1, 0x04});

}  // namespace Eeprom
