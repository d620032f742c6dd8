#include "singletext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "numtext.h"

namespace {

// The value rounded to `precision` significant digits: the digits without a
// point and the decimal exponent of the first one.
struct Digits {
  bool Negative = false;
  std::string Significant;
  int Exponent = 0;
};

Digits ToDigits(float value, int precision) {
  char buffer[64];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, precision - 1);
  *written.ptr = '\0';
  Digits d;
  const char* p = buffer;
  if (*p == '-') {
    d.Negative = true;
    ++p;
  }
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p != '.') d.Significant += *p;
  if (*p == 'e') d.Exponent = std::atoi(p + 1);
  while (d.Significant.size() > 1 && d.Significant.back() == '0') d.Significant.pop_back();
  return d;
}

std::string Layout(const Digits& d, int minDecimals) {
  const int count = static_cast<int>(d.Significant.size());
  std::string out = d.Negative ? "-" : "";
  if (d.Exponent < -5 || d.Exponent >= 15) {
    out += d.Significant[0];
    if (count > 1) out += '.' + d.Significant.substr(1);
    return out + 'E' + std::to_string(d.Exponent);
  }
  std::string integer;
  std::string fraction;
  if (d.Exponent < 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-d.Exponent - 1), '0') + d.Significant;
  } else {
    const std::size_t integerDigits = static_cast<std::size_t>(d.Exponent) + 1;
    integer = d.Significant.substr(0, integerDigits);
    integer.append(integerDigits - integer.size(), '0');
    if (d.Significant.size() > integerDigits) fraction = d.Significant.substr(integerDigits);
  }
  const std::size_t decimals = static_cast<std::size_t>(std::max(minDecimals, 0));
  if (fraction.size() < decimals) fraction.resize(decimals, '0');
  out += integer;
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

bool GivesBack(const std::string& text, float value) {
  long double read = 0;
  if (!TryStrToFloatWith(QString::fromLatin1(text), QLatin1Char('.'), read)) return false;
  const float single = static_cast<float>(read);
  return single == value && std::signbit(single) == std::signbit(value);
}

}  // namespace

QString SingleToStrFixed(float value, int minDecimals) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  // Nine significant digits always give a single back; the read of the text
  // goes through an extended real, so more are tried before giving up.
  std::string text;
  for (int precision = 1; precision <= 17; ++precision) {
    text = Layout(ToDigits(value, precision), minDecimals);
    if (GivesBack(text, value)) break;
  }
  return QString::fromLatin1(text);
}

QString SingleToStr(float value) {
  QString text = SingleToStrFixed(value, 0);
  if (DecimalSeparator() != QLatin1Char('.')) text.replace(QLatin1Char('.'), DecimalSeparator());
  return text;
}
