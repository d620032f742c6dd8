#include "config/read_all.h"

#include <QString>

#include <cmath>

#include "config/devicecodes.h"
#include "config/memory_map.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/pointfile.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

namespace {

// The signed 64-bit integers: -2^63 <= n < 2^63, exactly representable.
constexpr long double kInt64Lowest = -9223372036854775808.0L;
constexpr long double kInt64End = 9223372036854775808.0L;

const QString kRangeTooLargeMessage = QStringLiteral("Rozsah přečtený z převodníku nelze zobrazit.");

}  // namespace

std::optional<long double> RoundedToDecimals(long double value, int decimals) {
  const long double scale = std::pow(10.0L, decimals);
  const long double scaled = RoundHalfEven(value * scale);
  if (!(scaled >= kInt64Lowest && scaled < kInt64End)) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(scaled);
  return static_cast<long double>(whole) / scale;
}

bool ReadMeasuringRange(int decimals) {
  // 1. Start and end.
  if (!Device::Read(Eeprom::DeviceRangeRead)) return false;
  const long double start = Device::ReplySingle(0);
  const long double end = Device::ReplySingle(4);

  // 2. Rounding; both or neither.
  const std::optional<long double> roundedStart = RoundedToDecimals(start, decimals);
  const std::optional<long double> roundedEnd = RoundedToDecimals(end, decimals);
  if (!roundedStart || !roundedEnd) {
    ShowInfo(kRangeTooLargeMessage);
    return false;
  }
  RangeStart = *roundedStart;
  RangeEnd = *roundedEnd;

  // 3. The point file's line, which the transmitter keeps for "ze souboru";
  //    the two reals after it are not used.
  if (LinearisationMode == LinearisationModeCode::FromFile) {
    if (!Device::Read(Eeprom::FileLineBlock)) return false;
    InverseLine.Slope = Device::ReplySingle(0);
    InverseLine.Intercept = Device::ReplySingle(4);
  }
  return true;
}
