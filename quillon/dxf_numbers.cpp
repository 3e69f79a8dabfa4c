#include "quillon/dxf_numbers.h"

#include <charconv>
#include <system_error>

namespace quillon {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading blanks and an optional sign; true when the sign is '-'.
bool SkipBlanksAndSign(std::string_view text, size_t* i) {
  while (*i < text.size() && (text[*i] == ' ' || text[*i] == '\t')) ++*i;
  if (*i < text.size() && (text[*i] == '+' || text[*i] == '-')) return text[(*i)++] == '-';
  return false;
}

}  // namespace

long LeadingInteger(std::string_view text) {
  size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, &i);
  long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const int digit = text[i] - '0';
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

int LeadingInt(std::string_view text) {
  const long value = LeadingInteger(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double LeadingDouble(std::string_view text) {
  size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, &i);
  const size_t start = i;
  // Decimal notation only: a digit, or a point followed by a digit, must come first.
  if (start >= text.size()) return 0.0;
  if (!IsDigit(text[start]) &&
      !(text[start] == '.' && start + 1 < text.size() && IsDigit(text[start + 1]))) {
    return 0.0;
  }
  double value = 0.0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: tell the two apart by the exponent's sign, or,
    // without an exponent, by whether the whole part has a non-zero digit.
    bool tiny = false;
    const char* p = first;
    bool nonzero_whole = false;
    while (p < result.ptr && *p != 'e' && *p != 'E' && *p != '.') {
      if (*p != '0') nonzero_whole = true;
      ++p;
    }
    while (p < result.ptr && *p != 'e' && *p != 'E') ++p;
    if (p < result.ptr) {
      tiny = (p + 1 < result.ptr && p[1] == '-');
    } else {
      tiny = !nonzero_whole;
    }
    value = tiny ? 0.0 : 1e300;
  } else if (result.ec != std::errc()) {
    return 0.0;
  }
  return negative ? -value : value;
}

double LeadingCoordinate(std::string_view text, double limit) {
  size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, &i);
  const auto spells = [&](std::string_view word) {
    if (text.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
      if ((text[i + k] | 0x20) != word[k]) return false;
    }
    return true;
  };
  if (spells("inf") || spells("nan")) return negative ? -limit : limit;
  const double value = LeadingDouble(text);
  if (value > limit) return limit;
  if (value < -limit) return -limit;
  return value;
}

}  // namespace quillon
