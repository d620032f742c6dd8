#include "config/read_all.h"

#include <QString>

#include <optional>

#include "config/devicecodes.h"
#include "config/memory_map.h"
#include "config/rounding.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/pointfile.h"
#include "platform/dialogs.h"

namespace {

const QString kRangeTooLargeMessage = QStringLiteral("Rozsah přečtený z převodníku nelze zobrazit.");

}  // namespace

bool ReadMeasuringRange(int decimals) {
  // 1. Start and end.
  if (!Device::Read(Eeprom::DeviceRangeRead)) return false;
  const long double start = Device::ReplySingle(0);
  const long double end = Device::ReplySingle(4);

  // 2. Rounding; both or neither.
  const std::optional<long double> roundedStart = RoundRangeValue(start, decimals);
  const std::optional<long double> roundedEnd = RoundRangeValue(end, decimals);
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
