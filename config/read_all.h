#pragma once
// What "&Přečíst z převodníku" does that needs no window: the measuring range
// read back and cleaned of the single's tail. The handlers of the main window
// put the results into their fields.

#include <cstdint>
#include <optional>

// Decimals to which a range value read back is rounded: 6 for the electrical
// inputs (volts, milliamperes), 3 for every other kind.
inline constexpr int kElectricalRangeDecimals = 6;
inline constexpr int kRangeDecimals = 3;

// value rounded to `decimals` decimals: value * 10^decimals to the nearest
// integer, ties to even, held as a signed 64-bit integer, divided by
// 10^decimals, in extended precision; so a stored 0.1 (0.100000001490116 as a
// single) is 0.1 again. Nothing when the product is no number or does not fit
// the integer (above about 9.2e12 with 6 decimals, 9.2e15 with 3).
std::optional<long double> RoundedToDecimals(long double value, int decimals);

// Reads the range start and end at 1568 into RangeStart and RangeEnd, rounded
// to `decimals`; with LinearisationMode 4 also the point file's line at 1024
// into InverseLine. The block holds the range in the user's units, as the
// output write stores it from the range fields, so the values are shown as
// they are, whatever the curve codes. False when there is nothing to show: a
// failed transfer (CommError 1, the transport has told the user), or a range
// that cannot be rounded (a message; CommError 0, nothing changed, the
// line at 1024 not read).
bool ReadMeasuringRange(int decimals);

