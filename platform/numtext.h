#pragma once
// Number texts. Converting a text reads a decimal number with the decimal
// separator of the user's locale; fixed-point texts always use "."; general
// texts use the locale's separator.

#include <QChar>
#include <QString>

// The user's decimal separator: the system locale's at start (InitNumberTexts),
// settable for tests.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);
void InitNumberTexts();

// Optional blanks, an optional sign, digits with an optional decimal separator
// (digits may be missing on one side of it), an optional exponent "E"/"e" with an
// optional sign and at least one digit, optional blanks. Throws EConvertError
// "'<text>' is not a valid floating point value" otherwise.
long double StrToFloat(const QString& text);
bool TryStrToFloat(const QString& text, long double& value);
// The same grammar with a given separator (the point file uses ".").
bool TryStrToFloatWith(const QString& text, QChar separator, long double& value);

// A decimal integer with an optional sign (blanks around it allowed), in the
// 32-bit range; EConvertError "'<text>' is not a valid integer value" otherwise.
int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);
QString IntToStr(long long value);

// Exactly `decimals` decimals and "." as the point, whatever the locale.
QString FloatToStrFixed(long double value, int decimals);
// The shortest form with up to 15 significant digits and the locale's
// separator; scientific ("1.5E-6", "1E20") below 0.00001 or from 1E15 up.
QString FloatToStr(long double value);
// The same with at most `significantDigits` (1..18) significant digits;
// scientific below 0.00001 or with more integer digits than that.
QString FloatToStrGeneral(long double value, int significantDigits);

// Rounds to the nearest integer, halves to the even neighbour.
long double RoundHalfEven(long double value);
