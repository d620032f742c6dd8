#include "numtext.h"

#include <QLocale>

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "exceptions.h"

namespace {

QChar g_separator = QLatin1Char('.');

// The conversions between text and number are std::from_chars and
// std::to_chars, which read and write "." whatever the process's locale is;
// the user's separator is taken out before and put in afterwards.

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Checks the grammar and gives the text with "." as the point, blanks removed.
bool Normalise(const QString& text, QChar separator, std::string& out) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text.at(i) == QLatin1Char(' ')) ++i;
  qsizetype end = n;
  while (end > i && text.at(end - 1) == QLatin1Char(' ')) --end;
  out.clear();
  if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
    out += static_cast<char>(text.at(i++).unicode());
  int mantissaDigits = 0;
  while (i < end && IsDigit(text.at(i))) {
    out += static_cast<char>(text.at(i++).unicode());
    ++mantissaDigits;
  }
  // Only the given separator is accepted: with "," the text "1,5" becomes "1.5", while "1.5" stops
  // at the dot and fails the final check.
  if (i < end && text.at(i) == separator) {
    out += '.';
    ++i;
    while (i < end && IsDigit(text.at(i))) {
      out += static_cast<char>(text.at(i++).unicode());
      ++mantissaDigits;
    }
  }
  // Digits on one side of the point are enough, so "5" with a bare separator after it passes, but
  // a separator alone does not.
  if (mantissaDigits == 0) return false;
  if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
    out += 'e';
    ++i;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
      out += static_cast<char>(text.at(i++).unicode());
    int exponentDigits = 0;
    while (i < end && IsDigit(text.at(i))) {
      out += static_cast<char>(text.at(i++).unicode());
      ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
  }
  // Leftover characters refuse the text. This also keeps out "inf", "nan" and hexadecimal forms,
  // which strtold would accept.
  return i == end;
}

// The value's significant digits (15 unless asked otherwise) and its decimal
// exponent: value = d.dddddddddddddd * 10^exponent, with digits the characters
// of d.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(long double value, int significantDigits = 15) {
  char buffer[64];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                                     std::chars_format::scientific, significantDigits - 1);
  *written.ptr = '\0';
  Decimal d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p != '.') d.digits += *p;
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

// The exponent digits of a normalised text ("-123"), held within +-10^15: far
// beyond any real's range and any text's length, so that the sum with a digit
// position below cannot overflow, and the sign of that sum is still the true one.
long long SaturatedExponent(const char* text) {
  constexpr long long kBound = 1'000'000'000'000'000LL;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    if (magnitude > kBound) magnitude = kBound;
  }
  return negative ? -magnitude : magnitude;
}

// Whether a normalised text whose value is out of an extended real's range is
// too small for one (rather than too large): its first significant digit
// stands after the decimal point once the exponent is applied.
bool BelowOne(const std::string& normalised) {
  const std::size_t e = normalised.find('e');
  const std::string mantissa = normalised.substr(0, e);
  const long long exponent = e == std::string::npos ? 0 : SaturatedExponent(normalised.c_str() + e + 1);
  const std::size_t point = mantissa.find('.');
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return true;
  const std::size_t integerEnd = point == std::string::npos ? mantissa.size() : point;
  // Position of the first significant digit: 0 for the units, negative after the point.
  const long long position = first < integerEnd ? static_cast<long long>(integerEnd - first - 1)
                                                : -static_cast<long long>(first - integerEnd);
  return position + exponent < 0;
}

QString NonFinite(long double value) {
  // NaN is tested first because it compares false with 0 and would otherwise come out as "INF".
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

QChar DecimalSeparator() { return g_separator; }
void SetDecimalSeparator(QChar separator) { g_separator = separator; }

void InitNumberTexts() {
  const QString point = QLocale::system().decimalPoint();
  SetDecimalSeparator(point.isEmpty() ? QLatin1Char('.') : point.at(0));
}

bool TryStrToFloatWith(const QString& text, QChar separator, long double& value) {
  std::string normalised;
  if (!Normalise(text, separator, normalised)) return false;
  // from_chars takes no "+" sign.
  const bool negative = !normalised.empty() && normalised.front() == '-';
  const char* first = normalised.data() + (!normalised.empty() && normalised.front() == '+' ? 1 : 0);
  const char* last = normalised.data() + normalised.size();
  long double result = 0;
  const std::from_chars_result read = std::from_chars(first, last, result, std::chars_format::general);
  if (read.ptr != last) return false;
  if (read.ec == std::errc::result_out_of_range) {
    // Too large for an extended real; a result too small for one is 0.
    if (!BelowOne(normalised)) return false;
    result = negative ? -0.0L : 0.0L;
  } else if (read.ec != std::errc()) {
    return false;
  }
  if (std::isinf(result)) return false;
  value = result;
  return true;
}

bool TryStrToFloat(const QString& text, long double& value) {
  return TryStrToFloatWith(text, DecimalSeparator(), value);
}

long double StrToFloat(const QString& text) {
  long double value = 0;
  if (!TryStrToFloat(text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return value;
}

bool TryStrToInt(const QString& text, int& value) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
    negative = t.at(i) == QLatin1Char('-');
    ++i;
  }
  if (i == t.size()) return false;
  long long magnitude = 0;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t.at(i))) return false;
    magnitude = magnitude * 10 + (t.at(i).unicode() - '0');
    // Checking at each digit keeps the sum far from overflow however long the text is. 2147483648
    // is let through because it is valid with a minus sign; without one the range check below
    // refuses it.
    if (magnitude > 2147483648LL) return false;
  }
  const long long result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) return false;
  value = static_cast<int>(result);
  return true;
}

int StrToInt(const QString& text) {
  int value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

QString IntToStr(long long value) { return QString::number(value); }

QString FloatToStr(long double value) { return FloatToStrGeneral(value, 15); }

QString FloatToStrGeneral(long double value, int significantDigits) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return QStringLiteral("0");
  significantDigits = std::clamp(significantDigits, 1, 18);
  Decimal d = ToDecimal(value, significantDigits);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int count = static_cast<int>(d.digits.size());
  std::string out = d.negative ? "-" : "";
  const char separator = '.';
  if (d.exponent < -5 || d.exponent >= significantDigits) {
    out += d.digits[0];
    if (count > 1) {
      out += separator;
      out += d.digits.substr(1);
    }
    out += 'E';
    out += std::to_string(d.exponent);
  } else if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else {
    const int integerDigits = d.exponent + 1;
    if (count <= integerDigits) {
      out += d.digits;
      out.append(static_cast<size_t>(integerDigits - count), '0');
    } else {
      out += d.digits.substr(0, static_cast<size_t>(integerDigits));
      out += separator;
      out += d.digits.substr(static_cast<size_t>(integerDigits));
    }
  }
  QString text = QString::fromLatin1(out);
  if (DecimalSeparator() != QLatin1Char('.')) text.replace(QLatin1Char('.'), DecimalSeparator());
  return text;
}

QString FloatToStrFixed(long double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  const Decimal d = ToDecimal(value);
  // Digit string of the 15 significant digits placed on a fixed grid:
  // integer part and `decimals` places, rounded half away from zero on the
  // decimal digits (so 2.675 shows as 2.68, as a user reads it).
  std::string integerPart;
  std::string fraction;
  if (value == 0) {
    integerPart = "0";
  } else if (d.exponent >= 0) {
    const size_t integerDigits = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits) {
      integerPart = d.digits + std::string(integerDigits - d.digits.size(), '0');
    } else {
      integerPart = d.digits.substr(0, integerDigits);
      fraction = d.digits.substr(integerDigits);
    }
  } else {
    integerPart = "0";
    fraction = std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  }
  // The first dropped digit alone decides: 2.675 with two decimals has the fraction "675" plus
  // zeros, the 5 rounds up, and "267" becomes "268".
  const bool roundUp = fraction.size() > static_cast<size_t>(decimals) &&
                       fraction[static_cast<size_t>(decimals)] >= '5';
  // Cuts a longer fraction and pads a shorter one with zeros. It must follow the test above, which
  // reads a digit removed here.
  fraction.resize(static_cast<size_t>(decimals), '0');
  std::string all = integerPart + fraction;
  if (roundUp) {
    // The carry runs left over nines: 9.996 with two decimals starts as "999", turns to "000" and
    // gets a leading 1, giving "10.00".
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
    if (i >= 0)
      ++all[static_cast<size_t>(i)];
    else
      all.insert(all.begin(), '1');
  }
  // Counted afresh because the carry may have lengthened the integer part.
  const size_t integerDigits = all.size() - static_cast<size_t>(decimals);
  std::string out = all.substr(0, integerDigits);
  if (decimals > 0) out += '.' + all.substr(integerDigits);
  // A value that rounds to zero has no sign.
  const bool allZero = all.find_first_not_of('0') == std::string::npos;
  if (d.negative && !allZero) out.insert(out.begin(), '-');
  return QString::fromLatin1(out);
}

long double RoundHalfEven(long double value) {
  // nearbyint follows the thread's rounding mode, so the mode is set for the call and then
  // restored. Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double result = std::nearbyint(value);
  std::fesetround(mode);
  return result;
}
