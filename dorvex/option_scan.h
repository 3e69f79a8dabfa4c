#pragma once
// Reading "KEY value" lines the way a formatted scan with the line's format reads them: the key
// must match from the first character, the blank behind it matches any amount of white space
// (none included), and whatever follows the value is ignored. Without the locale.
#include <optional>
#include <string_view>

namespace dorvex {

// The text behind the key and the white space after it, or nullopt when the key does not match.
std::optional<std::string_view> AfterKey(std::string_view line, std::string_view key);

// A leading "%ld" value that fits an int (leading white space skipped); nullopt otherwise.
std::optional<int> ScanInt(std::string_view& text);
// A leading "%lf" value (leading white space skipped); nullopt otherwise.
std::optional<double> ScanReal(std::string_view& text);
// The first blank-free word (leading white space skipped); nullopt when there is none.
std::optional<std::string_view> ScanWord(std::string_view text);

// The white space of a formatted scan in the C locale.
inline bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace dorvex
