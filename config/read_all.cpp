/*
 * Fetches the stored measuring range from the transmitter and judges whether a correction read
 * back can be used. Each successful read is decoded through the Device reply functions before the
 * next read is started.
 */
#include "config/read_all.h"

#include "config/devicecodes.h"
#include "config/memory_map.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/pointfile.h"

#include <cmath>

std::optional<MeasuringRange> ReadMeasuringRange() {
  // Start and end.
  if (!Device::Read(Eeprom::DeviceRangeRead)) return std::nullopt;
  MeasuringRange range;
  range.Start = Device::ReplySingle(0);
  range.End = Device::ReplySingle(4);
  range.Erased = true;
  // One byte other than 0xFF is enough to clear the mark.
  for (int k = 0; k < Eeprom::DeviceRangeRead.Count; ++k)
    if (Device::ReplyByte(k) != 0xFF) range.Erased = false;

  // The point file's line, which the transmitter keeps for "ze souboru";
  // the two reals after it are not used.
  if (LinearisationMode == LinearisationModeCode::FromFile) {
    // A failure here gives up the range already decoded too, and InverseLine keeps its former
    // line.
    if (!Device::Read(Eeprom::FileLineBlock)) return std::nullopt;
    InverseLine.Slope = Device::ReplySingle(0);
    InverseLine.Intercept = Device::ReplySingle(4);
  }
  return range;
}

bool CorrectionUsable(float correction) {
  // The limit is inclusive and holds for both signs: -4000 passes, 4000.5 does not.
  return std::isfinite(correction) && std::fabs(correction) <= kCorrectionLimit;
}

QString UnusableValuesMessage(const QStringList& lines) {
  return QStringLiteral("Tyto hodnoty přečtené z převodníku nejsou platné a nebyly převzaty:\n") +
         lines.join(QStringLiteral("\n"));
}
