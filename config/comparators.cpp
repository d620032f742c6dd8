/*
 * Turns edited delays and limits into the values the transmitter stores, and reads or changes
 * single bits of a mode byte. Only the reset touches the shared array; the other functions work on
 * their arguments alone, so the caller must store what they return.
 */
#include "config/comparators.h"

#include <cmath>

#include "platform/numtext.h"
#include "platform/singletext.h"

Array1<ComparatorRecord, Eeprom::kComparatorCount> ComparatorSettings;

void ResetComparatorState() { ComparatorSettings.fill(ComparatorRecord{}); }

namespace Comparator {

bool DelayInRange(long double seconds) { return seconds >= 0 && seconds <= kMaxDelay; }

std::optional<std::uint8_t> DelayByte(long double seconds) {
  // Written so that a value that is no number is out of range too.
  if (!DelayInRange(seconds)) return std::nullopt;
  // The range check comes first so that the rounded value fits the byte: 254.5 gives 254.
  return static_cast<std::uint8_t>(RoundHalfEven(seconds));
}

std::optional<float> LimitSingle(long double limit) {
  const float single = static_cast<float>(limit);
  // Tested after the narrowing, since a limit finite as long double, such as 1E39, can overflow a
  // single.
  if (!std::isfinite(single)) return std::nullopt;
  return single;
}

QString LimitText(float limit) { return SingleToStrFixed(limit, 5).rightJustified(3, QChar(' ')); }

bool IsEnabled(std::uint8_t modeByte) { return (modeByte & Eeprom::kComparatorEnabledBit) != 0; }

bool IsWindowMode(std::uint8_t modeByte) { return (modeByte & Eeprom::kComparatorWindowModeBit) != 0; }

bool IsWindowModeText(const QString& modeText) { return modeText != kHysteresisText; }

std::uint8_t SwitchedOn(std::uint8_t modeByte, bool windowMode) {
  std::uint8_t byte = modeByte | Eeprom::kComparatorEnabledBit;
  if (windowMode) {
    byte |= Eeprom::kComparatorWindowModeBit;
  } else {
    // Clears just this bit, leaving the transmitter's other bits as they were.
    byte &= static_cast<std::uint8_t>(~Eeprom::kComparatorWindowModeBit);
  }
  return byte;
}

std::uint8_t SwitchedOff(std::uint8_t modeByte) {
  return modeByte & static_cast<std::uint8_t>(~Eeprom::kComparatorEnabledBit);
}

}  // namespace Comparator
