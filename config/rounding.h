#pragma once
// The rounding of range values shown in the window: to a single first (what
// the transmitter keeps), then to a number of decimals, ties to even.

#include <optional>

// The value rounded to a single and then to `decimals` decimals (the value
// times 10^decimals rounded half to even as a signed 64-bit integer, divided
// back, in extended precision). Nothing when the value is beyond the single
// range or too large for the integer.
std::optional<long double> RoundRangeValue(long double value, int decimals);

// The decimals of the range fields for an input kind: 6 for "napětí" and
// "proud", 3 for every other kind.
int RangeDecimals(bool voltageOrCurrent);
