#include "config/rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

std::optional<long double> RoundRangeValue(long double value, int decimals) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) return std::nullopt;
  long double scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const long double scaled = static_cast<long double>(single) * scale;
  // The largest magnitude that still rounds into a signed 64-bit integer.
  constexpr long double kLimit = 9223372036854775807.0L;
  if (!(std::fabs(scaled) < kLimit)) return std::nullopt;
  const std::int64_t whole = std::llrint(scaled);  // the default rounding: ties to even
  return static_cast<long double>(whole) / scale;
}

int RangeDecimals(bool voltageOrCurrent) { return voltageOrCurrent ? 6 : 3; }
