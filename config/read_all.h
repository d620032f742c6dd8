#pragma once
// What "&Přečíst z převodníku" does that needs no window: the measuring range
// read back. The handlers of the main window put the results into their
// fields.

#include <QString>
#include <QStringView>
#include <QStringList>

#include <optional>

// The range as the transmitter keeps it at 1568, and whether its cells were
// erased (all eight bytes 0xFF).
struct MeasuringRange {
  float Start = 0;
  float End = 0;
  bool Erased = false;
};

// Reads the range start and end at 1568 and, with LinearisationMode 4, the
// point file's line at 1024 into InverseLine. The block holds the range in the
// user's units, as the output write stores it from the range fields, so the
// values are shown as they are, whatever the curve codes. Nothing after a
// failed transfer (the transport has told the user).
std::optional<MeasuringRange> ReadMeasuringRange();

// A correction of the primary value that the transmitter can hold: a finite
// number within the largest resistance the input measures. Anything else
// (erased cells, say) is no correction, and the window does not take it.
inline constexpr long double kCorrectionLimit = 4000.0L;  // Ohm
inline constexpr QStringView kCorrectionName = u"korekce PV";  // as the box names it
bool CorrectionUsable(float correction);

// The one box that lists the values read that the window did not take, one
// line each ("korekce PV: 1E38").
QString UnusableValuesMessage(const QStringList& lines);
