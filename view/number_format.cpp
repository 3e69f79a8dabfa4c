/*
 * Formats numbers without trailing zeros and eases low values towards a floor.
 */
#include "view/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace view {
namespace {

// Below these magnitudes a value shows as zero, by precision.
constexpr double kThresholds[8] = {0.0, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001, 0.0000001};

}  // namespace

std::string FormatNumberTrimmed(std::string_view text, double value, int precision) {
  precision = std::clamp(precision, 0, 7);
  std::string out(text);
  // The negated comparison makes NaN show as 0 too. At precision 2, 0.007 gives 0 rather than
  // rounding to 0.01.
  if (!(std::fabs(value) > kThresholds[precision])) return out + "0";
  char number[400];
  const auto result =
      std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, precision);
  std::string digits(number, result.ec == std::errc() ? result.ptr : number);
  // Only digits after a point are trimmed: 2.50 becomes 2.5 and 3.00 becomes 3, but 100 keeps its
  // zeros.
  if (precision > 0 && digits.find('.') != std::string::npos) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
  }
  return out + digits;
}

char* FormatNumberTrimmed(std::string_view text, double value, int precision, char* buffer,
                          std::size_t buffer_size) {
  if (buffer == nullptr || buffer_size == 0) return buffer;
  // The whole string is built before copying, so `text` may lie in `buffer`.
  const std::string formatted = FormatNumberTrimmed(text, value, precision);
  const std::size_t length = std::min(formatted.size(), buffer_size - 1);
  std::memcpy(buffer, formatted.data(), length);
  buffer[length] = '\0';
  return buffer;
}

double SoftLimitBelow(double x) {
  // Both branches give -0.5 at -0.5; below it the result flattens towards -0.5 - 1/3, about
  // -0.833.
  if (x >= -0.5) return x;
  return (std::exp(x + 0.5) - 1.0) / 3.0 - 0.5;
}

}  // namespace view
