#pragma once
// Numbers as dialog edits and settings show and read them, always with '.' as the decimal
// point whatever the process locale says (the window toolkit sets it from the environment).
// Formatting follows printf's "%g", "%f" and "%e"; reading follows atof, except that texts
// whose number is infinite, not a number or out of range read as unreadable.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// "%<flags><width>.<precision>g" of one double; flags '-', '+', ' ', '0'.
struct NumberStyle {
  int precision = 6;
  int width = 0;
  bool zero_pad = false;
  bool left_align = false;
  char sign = 0;          // 0, '+' or ' '
  char conversion = 'g';  // g G f F e E
};
std::string FormatNumber(double value, const NumberStyle& style);

// "%0.8lg": how every number in a dialog edit is shown.
std::string FormatEditNumber(double value);

// A printf-style template whose conversions all take doubles ("bar  (%0.8lg..%0.8lg)").
// "%%" is a percent sign; a conversion that is not a floating one, or has no value left, is
// copied as written, so a damaged template shows itself instead of reading what is not there.
std::string FormatNumbers(std::string_view format, std::initializer_list<double> values);

// The leading number of `text` as atof reads it, with ',' taken as the decimal point; nullopt
// when there is none or it is infinite, not a number or beyond the range of double.
std::optional<double> TryReadNumber(std::string_view text);
// TryReadNumber, 0 for unreadable.
double ReadNumber(std::string_view text);

// The leading integer as atol reads it, beyond the range of long saturating; 0 when none.
long ReadLong(std::string_view text);
// A double cut to a whole number, saturating at the ends of long; NaN gives 0.
long TruncateToLong(double value);
// A double cut to int the same way.
int TruncateToInt(double value);

// "%05lg" and back: the six significant digits that a dialog keeps of a number.
double RoundToSixDigits(double value);
