/*
 * Formats doubles as text and reads them back without consulting the process locale, which
 * std::to_chars and std::from_chars ignore. Formatting runs in layers: FormatNumbers parses a
 * template into one NumberStyle per conversion, FormatNumber adds sign and padding, and Unpadded
 * produces the digits. Reading goes through TryReadNumber for doubles and ReadLong for integers.
 * RoundToSixDigits chains both directions, so a change to either can alter what it returns.
 */
#include "units/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

// Widths and precisions beyond this come only from damaged templates; they would ask for
// megabytes of blanks.
constexpr int kMostDigits = 100;

std::string Unpadded(double value, const NumberStyle& style) {
  if (std::isnan(value)) return std::isupper(style.conversion) ? "NAN" : "nan";
  if (std::isinf(value)) {
    std::string s = std::isupper(style.conversion) ? "INF" : "inf";
    return value < 0 ? "-" + s : s;
  }
  // The clamp also keeps fixed notation within the buffer: a sign, 309 digits, the point and 100
  // decimals make 411 characters.
  const int precision = std::clamp(style.precision, 0, kMostDigits);
  std::chars_format format = std::chars_format::general;
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(style.conversion)));
  if (lower == 'f') format = std::chars_format::fixed;
  if (lower == 'e') format = std::chars_format::scientific;
  // Fixed notation of 1e308 needs 309 digits before the point.
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (result.ec != std::errc()) return "0";
  std::string s(buffer, result.ptr);
  if (std::isupper(static_cast<unsigned char>(style.conversion)))
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c == 'e' ? 'E' : c; });
  return s;
}

}  // namespace

std::string FormatNumber(double value, const NumberStyle& style) {
  std::string s = Unpadded(value, style);
  // The sign goes in before the width is measured, so it counts toward the field as in printf.
  if (style.sign && s[0] != '-') s.insert(s.begin(), style.sign);
  const size_t width = static_cast<size_t>(std::clamp(style.width, 0, kMostDigits));
  if (s.size() >= width) return s;
  const size_t fill = width - s.size();
  if (style.left_align) return s + std::string(fill, ' ');
  // Left alignment has already won over zero padding here. Infinity and NaN fall through to
  // blanks.
  if (style.zero_pad && std::isfinite(value)) {
    // Zeros go between sign and digits: -1.5 at width 8 has four characters, so four zeros give
    // "-00001.5".
    const size_t after_sign = (s[0] == '-' || s[0] == '+' || s[0] == ' ') ? 1 : 0;
    s.insert(after_sign, fill, '0');
    return s;
  }
  return std::string(fill, ' ') + s;
}

// The 8 initializes the first member of NumberStyle, precision, so reordering its members would
// change this call.
std::string FormatEditNumber(double value) { return FormatNumber(value, NumberStyle{8}); }

std::string FormatNumbers(std::string_view format, std::initializer_list<double> values) {
  std::string out;
  const double* next = values.begin();
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    const size_t start = i++;
    NumberStyle style;
    for (; i < format.size(); ++i) {
      const char c = format[i];
      if (c == '-')
        style.left_align = true;
      else if (c == '0')
        style.zero_pad = true;
      else if (c == '+')
        style.sign = '+';
      else if (c == ' ')
        style.sign = style.sign ? style.sign : ' ';
      else if (c != '#')
        break;
    }
    auto number = [&](int& target) {
      int n = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // The cap stops a long run of digits from overflowing int.
        n = std::min(n * 10 + (format[i] - '0'), 100000);
        ++i;
      }
      target = n;
    };
    number(style.width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      // Without digits after the point this stores 0, so "%.f" asks for no decimals instead of the
      // default six.
      number(style.precision);
    }
    while (i < format.size() && (format[i] == 'l' || format[i] == 'L')) ++i;
    const bool floating =
        i < format.size() && std::string_view("gGfFeE").find(format[i]) != std::string_view::npos;
    // No value is consumed here. Only the '%' is copied, and the rest passes through as ordinary
    // text, so "%5d" comes out as "%5d".
    if (!floating || next == values.end()) {
      // Copy what was read as it stands and go on after the '%'.
      out += format[start];
      i = start + 1;
      continue;
    }
    style.conversion = format[i++];
    out += FormatNumber(*next++, style);
  }
  return out;
}

std::optional<double> TryReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // atof stops at the first character that cannot continue the number; a comma counts as the
  // decimal point, so it is turned into one before reading.
  std::string digits(text.substr(i, std::min<size_t>(text.size() - i, 400)));
  // "1,5" reads as 1.5, while "1.234,5" becomes "1.234.5" and stops at the second point, giving
  // 1.234.
  std::replace(digits.begin(), digits.end(), ',', '.');
  // std::from_chars accepts a minus of its own, so without this test "+-5" would read as -5.
  if (digits.empty() || digits[0] == '-' || digits[0] == '+') return std::nullopt;
  double value = 0;
  auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

double ReadNumber(std::string_view text) { return TryReadNumber(text).value_or(0.0); }

long ReadLong(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const long digit = text[i] - '0';
    long next = 0;
    // Negative numbers are built by subtraction from the start, so LONG_MIN is reached without
    // overflow: "-12" goes 0, -1, -12.
    if (__builtin_mul_overflow(value, 10L, &next) ||
        (negative ? __builtin_sub_overflow(next, digit, &next)
                  : __builtin_add_overflow(next, digit, &next)))
      return negative ? LONG_MIN : LONG_MAX;
    value = next;
  }
  return value;
}

long TruncateToLong(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact in double; everything at or beyond it does not fit.
  if (value >= 9223372036854775808.0) return LONG_MAX;
  if (value <= -9223372036854775808.0) return LONG_MIN;
  return static_cast<long>(value);
}

int TruncateToInt(double value) {
  return static_cast<int>(std::clamp<long>(TruncateToLong(value), INT_MIN, INT_MAX));
}

// With the default precision of six, 1234567 formats as "1.23457e+06" and reads back as 1234570.
// The zero padding does not alter the value, and infinity or NaN comes back as 0.
double RoundToSixDigits(double value) {
  NumberStyle style;
  style.width = 5;
  style.zero_pad = true;
  return ReadNumber(FormatNumber(value, style));
}
