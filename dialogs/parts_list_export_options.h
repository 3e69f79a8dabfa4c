#pragma once
// The export's options: which separator, whether a header line and quotes are written, and
// how they are kept in the settings file ("PARTS_LIST_OPTS").

#include <string>
#include <string_view>

struct PartsListExportOptions {
  // Radio states, one of them set.
  int tab = 0, semicolon = 0, other = 0, comma = 1;
  int field_names = 1;          // write the header row
  int quotes = 1;               // every field in double quotes
  std::string other_separator;  // at most one character
};

inline constexpr char kPartsListOptionsKey[] = "PARTS_LIST_OPTS";
inline constexpr char kPartsListOptionsDefault[] = "0 0 0 1 1 1";

// One digit at places 0, 2, ..., 10; a place past the end or not a digit takes the default's.
// The other separator is the text from place 12.
PartsListExportOptions ParsePartsListOptions(std::string_view stored);
// "%d %d %d %d %d %d %c"; without another separator the last field is left off, so no NUL
// reaches the settings file.
std::string FormatPartsListOptions(const PartsListExportOptions& options);
// Semicolon before comma before the other separator (a blank when none) before tab.
char PartsListSeparator(const PartsListExportOptions& options);
