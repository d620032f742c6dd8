/*
 * Each write checks its whole range through Fits first, so a refused one leaves the payload
 * untouched.
 */
#include "link/payload.h"

#include <array>

#include "link/numformats.h"

namespace {

bool Fits(int pos, std::size_t size) {
  // Position 29, one past the end, admits only an empty write; beyond it the difference below
  // would be negative before the cast.
  if (pos < Payload::first || pos > Payload::last + 1) return false;
  return static_cast<std::size_t>(Payload::last + 1 - pos) >= size;
}

}  // namespace

bool PutPayloadBytes(Payload& payload, int pos, std::span<const std::uint8_t> bytes) {
  if (!Fits(pos, bytes.size())) return false;
  for (std::size_t k = 0; k < bytes.size(); ++k) payload[pos + static_cast<int>(k)] = bytes[k];
  return true;
}

bool PutDeviceFloat(Payload& payload, int pos, float x) {
  const std::array<std::uint8_t, 4> bytes = DeviceFloatBytes(x);
  return PutPayloadBytes(payload, pos, bytes);
}

bool PutBytesThenReals(Payload& payload, std::span<const std::uint8_t> bytes, std::span<const float> reals) {
  const int firstReal = Payload::first + static_cast<int>(bytes.size());
  // Checked as one total: 4 bytes and 6 reals fill all 28 positions, a seventh real is refused.
  if (!Fits(Payload::first, bytes.size() + 4 * reals.size())) return false;
  PutPayloadBytes(payload, Payload::first, bytes);
  int pos = firstReal;
  for (float x : reals) {
    PutDeviceFloat(payload, pos, x);
    pos += 4;
  }
  return true;
}
