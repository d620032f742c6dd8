#pragma once
// The transmitter's number formats. The transmitter keeps its reals as
// DeviceFloat: four bytes, exponent byte first (the IEEE single's biased
// exponent + 2, 0 for zero), then sign and mantissa bits 22..16, mantissa bits
// 15..8 and 7..0 -- the single-precision Microsoft Binary Format. The measured
// primary value arrives as a HART float: an IEEE single, most significant byte
// first.
//
// The conversions are deliberately not a complete implementation of that
// format: exponent bytes 0 to 2 and 253 to 255 are copied as they are, so that
// zero and the subnormals survive a round trip, while singles from 2^127 up
// (infinities and NaN included) come back a quarter of their value. Every bit
// pattern converts; nothing fails or reports.

#include <array>
#include <cstdint>

// The DeviceFloat of x, exponent byte first.
std::array<std::uint8_t, 4> DeviceFloatBytes(float x);

// The single of a received DeviceFloat; v holds its four bytes with byte 0 as
// the lowest byte (callers pack the reply's bytes p..p+3 in that order, see
// PackDeviceFloat).
float DeviceFloatToSingle(std::uint32_t v);

// Packs four received bytes, byte 0 first, into the argument of
// DeviceFloatToSingle.
constexpr std::uint32_t PackDeviceFloat(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                        std::uint8_t b3) {
  return std::uint32_t{b0} | (std::uint32_t{b1} << 8) | (std::uint32_t{b2} << 16) |
         (std::uint32_t{b3} << 24);
}

// The single of a HART float given most significant byte first. Infinities,
// NaN and every magnitude from 2^127 up become plus or minus 2^127; then the
// value is clamped to -1e30..1e30 (compared in extended precision).
float HartFloatToSingle(const std::array<std::uint8_t, 4>& msbFirst);
