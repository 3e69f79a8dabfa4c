#pragma once
// Numbers as every value on a sheet shows them: a label, then the value in fixed point without
// trailing zeros, or the label and a plain zero when the value is too small for the precision.
// No locale is consulted: the decimal point is always '.'.

#include <cstddef>
#include <string>
#include <string_view>

namespace view {

// Precision is clamped to 0..7. Writes at most `buffer_size` - 1 characters and a terminating
// NUL (nothing for a size of 0) and returns `buffer`.
char* FormatNumberTrimmed(std::string_view text, double value, int precision, char* buffer,
                          std::size_t buffer_size);
std::string FormatNumberTrimmed(std::string_view text, double value, int precision);

// x for x >= -0.5; below it, (e^(x + 0.5) - 1) / 3 - 0.5, which never falls below -5/6.
// Displayed pressures pass through it.
double SoftLimitBelow(double x);

}  // namespace view
