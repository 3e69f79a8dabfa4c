#pragma once
// The plain sources of the numbered texts (data/lang/lang049.txt, ...): UTF-8, one text a
// line as kind, number and text:
//
//   # a comment; blank lines are skipped
//   c 371 Die Wissensbasis konnte nicht angelegt werden.
//   r 12 Zeile eins|Zeile zwei
//
// Kind c is a message text (0..657), r a resource text (0..390), l a built-in message for the
// outside computing process (0..25). One blank separates the number from the text, which runs
// to the end of the line as it is written (it may be empty).

#include <string>
#include <string_view>
#include <vector>

namespace langc {

struct TextEntry {
  char kind = 'c';
  int number = 0;
  std::string text;  // UTF-8, as written
  int source_line = 0;
};

struct ParsedSource {
  std::vector<TextEntry> entries;
  std::vector<std::string> errors;  // "line N: what", empty when the source is sound
};

// The highest number of each kind; -1 for a kind letter that has no table.
int HighestNumber(char kind);

// Parses SOURCE. Refused: unknown kinds, numbers outside their table, a number given twice
// for one kind, control characters in a text.
ParsedSource ParseTextSource(std::string_view source);

}  // namespace langc
