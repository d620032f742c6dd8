#pragma once
// The four limit comparators that drive the relays: the values edited on the
// tab "Relé" and what a comparator's bytes in the transmitter mean. The window
// moves them (ui/comparators.cpp); everything here works without it.

#include <QString>

#include <cstdint>
#include <optional>

#include "config/memory_map.h"
#include "platform/indexed_array.h"

// One comparator as the window holds it between the field handlers and the
// buttons. The limits are in the units of the primary value, the delays in
// seconds (fractions allowed; the transmitter keeps whole seconds).
struct ComparatorRecord {
  long double SwitchOnLimit = 0;
  long double SwitchOffLimit = 0;
  long double SwitchOnDelay = 0;
  long double SwitchOffDelay = 0;
  bool operator==(const ComparatorRecord&) const = default;
};

// ---- process-wide state: comparators 1..4, all zero at start
extern Array1<ComparatorRecord, Eeprom::kComparatorCount> ComparatorSettings;
// Back to the program's start.
void ResetComparatorState();

namespace Comparator {

// The two relay modes as the mode combo shows them.
inline const QString kHysteresisText = QStringLiteral("HYSTEREZE");
inline const QString kWindowText = QStringLiteral("OKNO");

// ---- delays: one byte of whole seconds each
inline constexpr long double kMaxDelay = 255;
// What the delay fields accept: 0..255 s, fractions included.
bool DelayInRange(long double seconds);
// The byte the transmitter keeps for a delay: the nearest whole second,
// halves to the even one. A delay the byte cannot hold has none, so that it
// never goes out wrapped around.
std::optional<std::uint8_t> DelayByte(long double seconds);

// ---- limits: one DeviceFloat each
// The single a limit is stored as; none for a limit no finite single holds
// (beyond about 3.4E38, or not a number at all).
std::optional<float> LimitSingle(long double limit);
// A limit read from the transmitter as its field shows it: at least 5
// decimals, as many as give the same single back, with "." whatever the
// locale, right-aligned in at least 3 characters.
QString LimitText(float limit);

// ---- the mode byte; its other bits belong to the transmitter
bool IsEnabled(std::uint8_t modeByte);
bool IsWindowMode(std::uint8_t modeByte);
// The mode combo's text as the mode it writes: only "HYSTEREZE" is hysteresis.
bool IsWindowModeText(const QString& modeText);
// The byte that switches the comparator on in the given mode.
std::uint8_t SwitchedOn(std::uint8_t modeByte, bool windowMode);
// The byte that switches it off; its mode stays.
std::uint8_t SwitchedOff(std::uint8_t modeByte);

}  // namespace Comparator
