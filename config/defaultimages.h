#pragma once
// The default images: the fixed set-up of the transmitter's measuring
// hardware for each range code that has one. The tool does not interpret the
// set-up bytes; the write-all loads the image of its RangeCode into
// DefaultImage (LoadDefaultImage) and later sends it verbatim as the base
// block (WriteBaseBlock).

#include <array>
#include <cstdint>

// One image, its fields in the order in which they go to the transmitter.
struct DefaultImageRecord {
  std::array<std::uint16_t, 12> SetupWords{};    // EEPROM 0..23, each word high byte first
  std::array<std::uint8_t, 4> SetupBytes24{};    // 24..27
  float ImageScale = 0;                          // 28..31, DeviceFloat
  float ImageCorrection = 0;                     // 32..35, DeviceFloat
  std::array<std::uint8_t, 4> SetupBytes96{};    // 96..99
  std::array<std::uint8_t, 12> SetupBytes100{};  // 100..111
  std::uint8_t InputModeByte = 0;                // 112
  std::uint8_t ImageErrorCurrent = 0;            // 113
  std::uint8_t ImageSpareByte = 0;               // 114
  std::uint8_t DisplayDecimalsCode = 0;          // 115
  float ImageLimitHigh = 0;                      // 448..451, upper raw-input limit
  float ImageLimitLow = 0;                       // 452..455, lower raw-input limit
  constexpr bool operator==(const DefaultImageRecord&) const = default;
};

// ---- process-wide state
// The image the next base block sends: all zero until LoadDefaultImage has
// found an image, then the last image found.
extern DefaultImageRecord DefaultImage;
// The pause of the base block after its second transfer; Sleep in the program.
extern void (*BaseBlockPause)(unsigned milliseconds);
inline constexpr unsigned kBaseBlockPauseMs = 100;
// DefaultImage back to zeros, BaseBlockPause back to Sleep.
void ResetDefaultImage();

// ---- the images
struct DefaultImageRow {
  std::uint8_t RangeCode;
  DefaultImageRecord Image;
};
inline constexpr int kDefaultImageCount = 33;
extern const std::array<DefaultImageRow, kDefaultImageCount> DefaultImages;

// The image of a range code; nullptr for a code without one (0, 9..16,
// 21..24, 41..48, above 53).
const DefaultImageRecord* FindDefaultImage(std::uint8_t rangeCode);
bool HasDefaultImage(std::uint8_t rangeCode);

// Copies the image of the code into DefaultImage; a code without an image
// leaves DefaultImage exactly as it was. No transfer, no message.
void LoadDefaultImage(std::uint8_t rangeCode);

// Sends DefaultImage in eight "WriteEEPROM" transfers (0, 12 and a pause of
// 100 ms, 24, 28, 96, 100, 112, 448). A failed transfer ends the block at once
// (a failed second transfer still has its pause); true when all eight
// succeeded, false after a failed transfer otherwise.
bool WriteBaseBlock();
