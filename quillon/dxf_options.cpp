/*
 * Reads the three option files of the converter and answers lookups in the tables they fill. Each
 * reader splits a line into two words, translates them through the built-in name tables or as
 * numbers, and stores the result in DxfOptions; lines that do not fit are skipped without an
 * error. ColourByIndex and LineTypeByName then query what was stored, with a default where nothing
 * matches. Only a file that cannot be opened makes the reading fail.
 */
#include "quillon/dxf_options.h"

#include "platform/ascii_case.h"
#include "quillon/dxf_numbers.h"

namespace quillon {

namespace {

// Names are compared without regard to ASCII case, so "Red" finds "red".
struct NamedColour {
  const char* name;
  int value;
};

// Red in the low byte. Orange shares darkyellow's value and darkorange darkred's, as the
// option files written for this converter expect.
constexpr NamedColour kColourNames[] = {
    {"black", 0x000000},      {"green", 0x00FF00},      {"blue", 0xFF0000},
    {"red", 0x0000FF},        {"yellow", 0x00FFFF},     {"orange", 0x008080},
    {"violet", 0xA000A0},     {"white", 0xFFFFFF},      {"gray", 0xC0C0C0},
    {"darkgreen", 0x008000},  {"darkblue", 0x800000},   {"darkred", 0x000080},
    {"darkyellow", 0x008080}, {"darkorange", 0x000080}, {"darkviolet", 0x800080},
    {"darkgray", 0x808080},   {"smaragd", 0xFFFF00},    {"pink", 0xFF00FF},
    {"lightblue", 0x808000},
};

struct NamedStyle {
  const char* name;
  int code;
};

// A name that is not listed here counts as SOLID, code 2.
constexpr NamedStyle kStyleNames[] = {
    {"SOLID", 2}, {"DOT", 4}, {"DASHED", 3}, {"DASHDOT", 5}, {"HIDDEN", 1},
};

// The whitespace-separated words of a line, each cut to the word limit.
std::vector<std::string_view> Words(std::string_view line, size_t wanted) {
  // The results are views into `line`, so they hold only until the caller reads the next line into
  // the same string. Words past `wanted` are ignored.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size() && words.size() < wanted) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' ||
                               line[i] == '\v' || line[i] == '\f' || line[i] == '\n')) {
      ++i;
    }
    const size_t start = i;
    while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == '\r' ||
                                line[i] == '\v' || line[i] == '\f' || line[i] == '\n')) {
      ++i;
    }
    // Only the stored part is cut; the scan has already passed the whole word, so its tail does
    // not become the next word. The test drops the empty word that trailing blanks would leave.
    if (i > start) words.push_back(line.substr(start, std::min(i - start, kOptionWordChars)));
  }
  return words;
}

// A word's number: its leading integer, or the code of its first character when that is 0.
long CharacterNumber(std::string_view word) {
  // "65" and "A" both give 65, while "0" gives 48, the code of the digit. The word must not be
  // empty, which Words ensures.
  const long value = LeadingInteger(word);
  return value != 0 ? value : static_cast<unsigned char>(word[0]);
}

// Tells a real 0 from no number at all: LeadingInteger returns 0 for both, and a line starting
// with plain text would otherwise overwrite colour 0.
bool StartsWithInteger(std::string_view word) {
  size_t i = (word[0] == '+' || word[0] == '-') ? 1 : 0;
  return i < word.size() && word[i] >= '0' && word[i] <= '9';
}

}  // namespace

void DxfOptions::ResetCharacters() {
  // Every character first stands for itself, so the file needs to list only the exceptions.
  for (int c = 0; c < 256; ++c) characters[c] = static_cast<unsigned char>(c);
}

int ColourByName(std::string_view name) {
  for (const NamedColour& colour : kColourNames) {
    if (platform::EqualsIgnoringAsciiCase(name, colour.name)) return colour.value;
  }
  // An unknown name gives 0, the same value as "black".
  return 0;
}

int ColourByIndex(const DxfOptions& options, int index) {
  if (index < 0 || index >= kDxfColourCount) return 0;
  return options.colours[index];
}

int LineStyleByName(std::string_view name) {
  for (const NamedStyle& style : kStyleNames) {
    if (platform::EqualsIgnoringAsciiCase(name, style.name)) return style.code;
  }
  return 2;
}

int LineTypeByName(const DxfOptions& options, std::string_view name) {
  // The first match wins, so a name listed twice keeps its earlier style. Names absent from the
  // file fall back to the built-in ones: "dashed" gives 3.
  for (const auto& [type_name, code] : options.line_types) {
    if (platform::EqualsIgnoringAsciiCase(name, type_name)) return code;
  }
  return LineStyleByName(name);
}

void ReadCharacterLines(DxfOptions& options, LineSource& lines) {
  options.ResetCharacters();
  std::string line;
  while (lines.NextLine(line)) {
    const auto words = Words(line, 2);
    if (words.size() < 2) continue;
    const long from = CharacterNumber(words[0]);
    const long to = CharacterNumber(words[1]);
    // Code 0 can be neither replaced nor produced, so a mapping cannot put a string terminator
    // into a text. A later line for the same character overrides an earlier one.
    if (from >= 1 && from <= 255 && to >= 1 && to <= 255) {
      options.characters[from] = static_cast<unsigned char>(to);
    }
  }
}

void ReadColourLines(DxfOptions& options, LineSource& lines) {
  std::string line;
  while (lines.NextLine(line)) {
    const auto words = Words(line, 2);
    if (words.size() < 2 || !StartsWithInteger(words[0])) continue;
    const long index = LeadingInteger(words[0]);
    if (index >= 0 && index < kDxfColourCount) options.colours[index] = ColourByName(words[1]);
  }
}

void ReadLineTypeLines(DxfOptions& options, LineSource& lines) {
  std::string line;
  while (lines.NextLine(line)) {
    // Once the table is full, the remaining lines are read and dropped, which is not an error.
    if (options.line_types.size() >= kMaxDxfLineTypes) continue;
    const auto words = Words(line, 2);
    if (words.size() < 2) continue;
    options.line_types.emplace_back(std::string(words[0]), LineStyleByName(words[1]));
  }
}

// Stops at the first file that does not open. Tables filled before that point stay changed, so
// after false the options may be a mixture of old and new.
bool ReadDxfOptionFiles(DxfOptions& options, const std::string& colour_path,
                        const std::string& line_type_path, const std::string& character_path) {
  {
    OpenedFile file(character_path.c_str());
    if (!file.get()) return false;
    FileLineSource lines(file.get(), kOptionLineChars);
    ReadCharacterLines(options, lines);
  }
  {
    OpenedFile file(colour_path.c_str());
    if (!file.get()) return false;
    FileLineSource lines(file.get(), kOptionLineChars);
    ReadColourLines(options, lines);
  }
  {
    OpenedFile file(line_type_path.c_str());
    if (!file.get()) return false;
    FileLineSource lines(file.get(), kOptionLineChars);
    ReadLineTypeLines(options, lines);
  }
  return true;
}

}  // namespace quillon
