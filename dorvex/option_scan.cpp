/*
 * Takes an options line apart: AfterKey strips the key, and a scan function then reads the value
 * from what is left. ScanInt and ScanReal move the caller's view past the number on success and
 * leave it untouched on failure, so several numbers can be read by repeated calls on one view. The
 * returned views point into the caller's line and hold only while that buffer is unchanged.
 */
#include "dorvex/option_scan.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace dorvex {
namespace {

std::string_view SkipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsScanSpace(text[i])) ++i;
  return text.substr(i);
}

}  // namespace

// A key matches even with no blank behind it: "ANI_SPEED5" gives "5".
std::optional<std::string_view> AfterKey(std::string_view line, std::string_view key) {
  if (line.substr(0, key.size()) != key) return std::nullopt;
  return SkipSpace(line.substr(key.size()));
}

std::optional<int> ScanInt(std::string_view& text) {
  std::string_view rest = SkipSpace(text);
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // The check after each digit keeps this far from its own limit. It lets 2147483648 through
  // because that is valid behind a minus; without one, the range test after the loop refuses it.
  long long value = 0;
  std::size_t i = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    value = value * 10 + (rest[i] - '0');
    // Values beyond an int are not ours: refused rather than wrapped.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  // No digit at all, as in "+" or "abc", is no number.
  if (i == 0) return std::nullopt;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  text = rest.substr(i);
  return static_cast<int>(value);
}

std::optional<double> ScanReal(std::string_view& text) {
  std::string_view rest = SkipSpace(text);
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // Another sign after the sign is not a number.
  if (rest.empty() || rest[0] == '+' || rest[0] == '-') return std::nullopt;
  double value = 0;
  // from_chars accepts no plus sign, which is why the sign is taken off beforehand.
  const auto result =
      std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return std::nullopt;
  // Out of range: a formatted scan gives the largest value (or zero) with the sign.
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves value unchanged here, so the exponent's sign decides: "1e-999" becomes
    // zero and "1e999" HUGE_VAL.
    std::string_view digits(rest.data(), static_cast<std::size_t>(result.ptr - rest.data()));
    value = digits.find_first_of("eE") != std::string_view::npos &&
                    digits.find('-', digits.find_first_of("eE")) != std::string_view::npos
                ? 0.0
                : HUGE_VAL;
  }
  text = rest.substr(static_cast<std::size_t>(result.ptr - rest.data()));
  return negative ? -value : value;
}

// The view is taken by value, so the caller's does not advance.
std::optional<std::string_view> ScanWord(std::string_view text) {
  std::string_view rest = SkipSpace(text);
  std::size_t i = 0;
  while (i < rest.size() && !IsScanSpace(rest[i])) ++i;
  if (i == 0) return std::nullopt;
  return rest.substr(0, i);
}

}  // namespace dorvex
