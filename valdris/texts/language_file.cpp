// Reading language files into the numbered text tables.
#include "valdris/texts/language_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "valdris/texts/text_tables.h"
#include "valdris/valdris.h"

namespace valdris_texts {
namespace {

constexpr std::size_t kNumberStart = 1;
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kTextStart = kNumberStart + kNumberWidth;

// The number field: leading blanks and a sign allowed, digits up to the first other
// character, no digits read as 0. Only the four characters of the field are looked at, so a
// text that begins with digits never lengthens the number.
int ReadNumberField(std::string_view field) {
  std::size_t k = 0;
  while (k < field.size() && (field[k] == ' ' || field[k] == '\t')) ++k;
  bool negative = false;
  if (k < field.size() && (field[k] == '+' || field[k] == '-')) negative = field[k++] == '-';
  int value = 0;
  for (; k < field.size() && field[k] >= '0' && field[k] <= '9'; ++k)
    value = value * 10 + (field[k] - '0');
  return negative ? -value : value;
}

}  // namespace

LanguageLineResult ApplyPlainLanguageLine(std::string_view line) {
  // The text ends at a NUL, as a C string read from the file would.
  line = line.substr(0, line.find('\0'));
  if (line.empty()) return LanguageLineResult::kIgnored;
  const char kind = line[0];
  if (kind != 'c' && kind != 'r') return LanguageLineResult::kIgnored;
  if (line.size() < kTextStart) return LanguageLineResult::kRefused;

  const int number = ReadNumberField(line.substr(kNumberStart, kNumberWidth));
  std::string text(line.substr(kTextStart));
  TextTable table = TextTable::kMessage;
  if (kind == 'r') {
    table = TextTable::kResource;
    std::replace(text.begin(), text.end(), '|', '\n');
  }
  return StoreText(table, number, text) ? LanguageLineResult::kStored
                                        : LanguageLineResult::kRefused;
}

LanguageLineResult ApplyStoredLanguageLine(std::string_view stored_line) {
  std::string buffer(stored_line);
  buffer.push_back('\n');
  DLLDecryptStr3(buffer.data());
  const std::size_t end = buffer.find('\n');
  return ApplyPlainLanguageLine(std::string_view(buffer).substr(0, end));
}

LanguageLoadCounts ApplyLanguageStream(std::istream& in) {
  LanguageLoadCounts counts;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    switch (ApplyStoredLanguageLine(line)) {
      case LanguageLineResult::kStored:
        ++counts.stored;
        break;
      case LanguageLineResult::kIgnored:
        ++counts.ignored;
        break;
      case LanguageLineResult::kRefused:
        ++counts.refused;
        break;
    }
  }
  return counts;
}

std::string LanguageFileName(int language) {
  char name[32];
  std::snprintf(name, sizeof name, "lang%03d.bin", language);
  return name;
}

std::optional<std::string> FindLanguageFile(int language) {
  const std::string name = LanguageFileName(language);
  for (const std::string& candidate : {platform::JoinPath("../bin", name), name}) {
    // A folder of that name, or a file that cannot be opened, does not end the search.
    auto found = platform::ResolveCaseInsensitive(candidate);
    std::error_code error;
    if (found && std::filesystem::is_regular_file(*found, error) && std::ifstream(*found))
      return found;
  }
  return std::nullopt;
}

}  // namespace valdris_texts

extern "C" int DLLInitLang(int language) {
  try {
    if (auto path = valdris_texts::FindLanguageFile(language)) {
      std::ifstream in(*path, std::ios::binary);
      valdris_texts::ApplyLanguageStream(in);
    }
  } catch (...) {
    // A file that cannot be read to its end keeps what was applied before; loading a
    // language never fails the caller.
  }
  return 1;
}
