/*
 * Splits a numbered-text source into entries and collects a message for each line it refuses, so
 * one run can report several faults. Sound lines are kept even when others fail, so callers must
 * look at the errors before using the entries.
 */
#include "tools/langc/text_source.h"

#include <set>
#include <utility>

namespace langc {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts the first line off `rest`. A final newline leaves `rest` empty, so no extra empty line is
// counted after it.
std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

int HighestNumber(char kind) {
  switch (kind) {
    case 'c':
      return 657;
    case 'r':
      return 390;
    case 'l':
      return 25;
    default:
      return -1;
  }
}

ParsedSource ParseTextSource(std::string_view source) {
  ParsedSource parsed;
  std::set<std::pair<char, int>> seen;
  int line_number = 0;
  while (!source.empty()) {
    std::string_view line = NextLine(source);
    ++line_number;
    auto fail = [&](const std::string& what) {
      parsed.errors.push_back("line " + std::to_string(line_number) + ": " + what);
    };

    std::size_t k = 0;
    while (k < line.size() && IsBlank(line[k])) ++k;
    if (k == line.size() || line[k] == '#') continue;

    TextEntry entry;
    entry.source_line = line_number;
    entry.kind = line[k++];
    if (HighestNumber(entry.kind) < 0 || k == line.size() || !IsBlank(line[k])) {
      fail("expected a kind letter c, r or l followed by a blank");
      continue;
    }
    while (k < line.size() && IsBlank(line[k])) ++k;
    const std::size_t digits_start = k;
    long number = 0;
    // Stopping after six digits keeps the value within 999999; a seventh digit then fails the
    // blank test below.
    while (k < line.size() && line[k] >= '0' && line[k] <= '9' && k - digits_start < 6)
      number = number * 10 + (line[k++] - '0');
    if (k == digits_start || (k < line.size() && line[k] != ' ')) {
      fail("expected a number followed by one blank and the text");
      continue;
    }
    if (number > HighestNumber(entry.kind)) {
      fail("number " + std::to_string(number) + " is outside the table of kind " + entry.kind);
      continue;
    }
    entry.number = static_cast<int>(number);
    // Skips exactly one blank, so any further blanks belong to the text.
    entry.text = std::string(k < line.size() ? line.substr(k + 1) : std::string_view());

    bool control = false;
    // As unsigned values, UTF-8 bytes from 0x80 up do not fall below 0x20.
    for (unsigned char c : entry.text) control = control || c < 0x20 || c == 0x7F;
    if (control) {
      fail("the text holds a control character");
      continue;
    }
    // Recorded after the other checks, so a refused line does not claim its number.
    if (!seen.insert({entry.kind, entry.number}).second) {
      fail(std::string("number ") + std::to_string(entry.number) + " of kind " + entry.kind +
           " is given twice");
      continue;
    }
    parsed.entries.push_back(std::move(entry));
  }
  return parsed;
}

}  // namespace langc
