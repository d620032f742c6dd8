#include "link/numformats.h"

#include <bit>

namespace {

constexpr std::uint8_t ByteOf(std::uint32_t bits, int index) {
  return static_cast<std::uint8_t>(bits >> (8 * index));
}

// The singles stored for the clamped primary value: the nearest to -1e30 and
// 1e30 (bits F1 49 F2 CA and 71 49 F2 CA).
constexpr float kHartLowest = static_cast<float>(-1e30L);
constexpr float kHartHighest = static_cast<float>(1e30L);

}  // namespace

std::array<std::uint8_t, 4> DeviceFloatBytes(float x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint8_t x0 = ByteOf(bits, 0);
  const std::uint8_t x1 = ByteOf(bits, 1);
  const std::uint8_t x2 = ByteOf(bits, 2);
  const std::uint8_t x3 = ByteOf(bits, 3);

  std::array<std::uint8_t, 4> bytes{};
  // The mantissa bytes, lowest last.
  bytes[3] = x0;
  bytes[2] = x1;
  // The biased exponent.
  const unsigned e = ((unsigned{x3} << 1) & 0xFFu) | (unsigned{x2} >> 7);
  // Shifted by two, except at the ends, which are copied as they are.
  bytes[0] = static_cast<std::uint8_t>(e >= 1 && e <= 252 ? e + 2 : e);
  // The sign takes the place of the exponent's lowest bit.
  bytes[1] = static_cast<std::uint8_t>((x2 & 0x7Fu) | (x3 & 0x80u));
  return bytes;
}

float DeviceFloatToSingle(std::uint32_t v) {
  const std::uint8_t b0 = ByteOf(v, 0);
  const std::uint8_t b1 = ByteOf(v, 1);
  const std::uint8_t b2 = ByteOf(v, 2);
  const std::uint8_t b3 = ByteOf(v, 3);

  const std::uint32_t sign = b1 & 0x80u;
  const std::uint32_t exponent = b0 > 2 ? b0 - 2u : b0;
  const std::uint32_t bits = (sign << 24) | (exponent << 23) | (std::uint32_t{b1 & 0x7Fu} << 16) |
                             (std::uint32_t{b2} << 8) | b3;
  return std::bit_cast<float>(bits);
}

float HartFloatToSingle(const std::array<std::uint8_t, 4>& msbFirst) {
  std::uint32_t bits = (std::uint32_t{msbFirst[0]} << 24) | (std::uint32_t{msbFirst[1]} << 16) |
                       (std::uint32_t{msbFirst[2]} << 8) | msbFirst[3];
  // Sign and the seven high exponent bits all ones: infinities, NaN and the
  // magnitudes from 2^127 up, which become plus or minus 2^127.
  if (msbFirst[0] == 0x7F || msbFirst[0] == 0xFF) bits &= 0xFF000000u;
  float x = std::bit_cast<float>(bits);

  const long double value = x;
  if (value < -1e30L) x = kHartLowest;
  if (!(value <= 1e30L)) x = kHartHighest;
  return x;
}
