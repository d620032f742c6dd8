#pragma once
// What "&Přečíst z převodníku" does that needs no window: the measuring range
// read back and cleaned of the single's tail. The handlers of the main window
// put the results into their fields.

// Reads the range start and end at 1568 into RangeStart and RangeEnd, rounded
// to `decimals` (RoundRangeValue, config/rounding.h), which removes the
// single's tail: a stored 0.1 (0.100000001490116) is 0.1 again. With
// LinearisationMode 4 also the point file's line at 1024 into InverseLine. The block holds the range in the user's units, as the
// output write stores it from the range fields, so the values are shown as
// they are, whatever the curve codes. False when there is nothing to show: a
// failed transfer (CommError 1, the transport has told the user), or a range
// that cannot be rounded (a message; CommError 0, nothing changed, the
// line at 1024 not read).
bool ReadMeasuringRange(int decimals);

