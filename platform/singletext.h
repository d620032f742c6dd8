#pragma once
// Texts of a single (a 4-byte real as a device stores it) that convert back to
// the same single, so that a value read and written again stays what it was.

#include <QString>

// The shortest decimal text that StrToFloat, rounded to a single, turns back
// into `value`, with at least `minDecimals` decimals and "." as the point:
// 1 with one decimal is "1.0", 0.35f is "0.35" (not "0.3" nor
// "0.349999994039536"). Scientific ("1.5E-6", "1.7014117E38") below 0.00001
// and from 1E15 up, without padding; "NAN", "INF" and "-INF" for the values
// that are no number.
QString SingleToStrFixed(float value, int minDecimals);

// The same without a least number of decimals and with the locale's decimal
// separator (DecimalSeparator), as FloatToStr writes it: 0.1f is "0.1".
QString SingleToStr(float value);
