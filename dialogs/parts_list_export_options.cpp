/*
 * Converts the export options between the record and one line of settings text, and picks the
 * separator character they stand for. Reading goes by fixed places, not by splitting at blanks, so
 * each number must stay a single digit for a written line to be read back.
 */
#include "dialogs/parts_list_export_options.h"

#include <cstdio>

namespace {

constexpr std::size_t kOptionPlaces = 6;
constexpr std::size_t kSeparatorPlace = 12;

// Stored "0 1" sets the semicolon from place 2; places 4 to 10 lie past the end and come from the
// default.
int Digit(std::string_view text, std::size_t place) {
  const char c = place < text.size() ? text[place] : '\0';
  if (c >= '0' && c <= '9') return c - '0';
  return kPartsListOptionsDefault[place] - '0';
}

}  // namespace

PartsListExportOptions ParsePartsListOptions(std::string_view stored) {
  int values[kOptionPlaces];
  for (std::size_t i = 0; i < kOptionPlaces; ++i) values[i] = Digit(stored, 2 * i);
  PartsListExportOptions options;
  options.tab = values[0];
  options.semicolon = values[1];
  options.other = values[2];
  options.comma = values[3];
  options.field_names = values[4];
  options.quotes = values[5];
  if (stored.size() > kSeparatorPlace) {
    const char c = stored[kSeparatorPlace];
    if (c != '\0') options.other_separator = std::string(1, c);
  }
  return options;
}

std::string FormatPartsListOptions(const PartsListExportOptions& o) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%d %d %d %d %d %d", o.tab, o.semicolon, o.other, o.comma,
                o.field_names, o.quotes);
  std::string text = buffer;
  // The character lands at place 12 when six single digits and their blanks precede it.
  if (!o.other_separator.empty() && o.other_separator[0] != '\0')
    text += std::string(" ") + o.other_separator[0];
  return text;
}

char PartsListSeparator(const PartsListExportOptions& o) {
  if (o.semicolon) return ';';
  if (o.comma) return ',';
  // A line break would split each row over several lines of the file: a blank stands in.
  if (o.other) {
    const char typed = o.other_separator.empty() ? ' ' : o.other_separator[0];
    return typed == '\n' || typed == '\r' ? ' ' : typed;
  }
  return '\t';
}
