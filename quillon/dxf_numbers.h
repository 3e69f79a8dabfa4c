#pragma once
// Number reading and narrowing for DXF and option-file text. Parsing never depends on the
// process locale (the windowing toolkit sets it from the environment), and every narrowing to
// an int is checked, because a damaged drawing must give an error, never a wrapped value.
#include <cmath>
#include <climits>
#include <string_view>

namespace quillon {

// The leading decimal integer of a text (optional sign, digits), 0 when there is none;
// saturates at the limits of long.
long LeadingInteger(std::string_view text);

// LeadingInteger narrowed to int, saturating.
int LeadingInt(std::string_view text);

// The leading decimal floating-point number of a text, 0.0 when there is none. Only decimal
// notation is read (no hexadecimal, infinity or NaN); a value beyond the range of double
// comes back as +-1e300, one below it as 0.0, so the result is always finite.
double LeadingDouble(std::string_view text);

// The leading number of a coordinate, radius, height or scale. Infinity and NaN spelled out,
// and magnitudes beyond `limit`, come back as `limit` with the text's sign: no record can hold
// that, so the conversion refuses them as it refuses any other coordinate too large for it.
double LeadingCoordinate(std::string_view text, double limit);

// True when a value truncated toward zero fits an int; false for NaN and infinities.
inline bool FitsInt(double value) {
  return value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0;
}

// Truncation toward zero; callers check FitsInt first.
inline int TruncateToInt(double value) { return static_cast<int>(value); }

}  // namespace quillon
