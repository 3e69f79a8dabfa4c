/*
 * Maps language numbers to font faces and reads such a number from file names or from a setting's
 * text. Both readers test the limit of 999 after each digit, so a long run of digits cannot
 * overflow the sum. They differ on a number out of range: FindInstalledLanguage gives nullopt,
 * while ParseLanguageSetting hands back the caller's current number.
 */
#include "app/services/language.h"

#include <dirent.h>

#include <cstdlib>

#include "platform/ascii_case.h"

namespace {
constexpr int kMaxLanguage = 999;
constexpr std::string_view kLanguagePrefix = "lang";
constexpr std::string_view kLanguageSuffix = ".bin";
}  // namespace

const char* GetFontFaceForLanguage(int language) {
  switch (language) {
    case 7:
      return "Arial Cyr";
    case 40:
    case 48:
    case 420:
    case 421:
      return "Arial Ce";
    default:
      return "Arial";
  }
}

std::optional<int> FindInstalledLanguage(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> lowest;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string lower = platform::AsciiLowerCopy(name);
    // A name must be longer than prefix and suffix together, 8 characters, so "lang.bin" is passed
    // over.
    if (lower.size() <= kLanguagePrefix.size() + kLanguageSuffix.size() ||
        !lower.starts_with(kLanguagePrefix) || !lower.ends_with(kLanguageSuffix))
      continue;
    // Names compare as text in their own spelling: "lang10.bin" comes before "lang7.bin" and gives
    // 10.
    if (!lowest || name < *lowest) lowest = name;
  }
  ::closedir(dir);
  if (!lowest) return std::nullopt;
  // The number starts at the fifth character and runs over the digits there.
  int number = 0;
  std::size_t i = kLanguagePrefix.size();
  for (; i < lowest->size() && (*lowest)[i] >= '0' && (*lowest)[i] <= '9'; ++i) {
    number = number * 10 + ((*lowest)[i] - '0');
    if (number > kMaxLanguage) return std::nullopt;
  }
  // No digit after the prefix leaves 0, so "langx.bin" ends here, and no other file is tried.
  if (number < 1) return std::nullopt;
  return number;
}

LanguageSetting ParseLanguageSetting(std::optional<std::string_view> text, int current) {
  LanguageSetting kept{current, false, false};
  if (!text) return kept;
  std::size_t i = 0;
  while (i < text->size() && ((*text)[i] == ' ' || (*text)[i] == '\t')) ++i;
  bool negative = false;
  if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+')) negative = (*text)[i++] == '-';
  long long value = 0;
  for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i) {
    value = value * 10 + ((*text)[i] - '0');
    if (value > kMaxLanguage) return kept;  // no wrap-around: far outside stays outside
  }
  LanguageSetting setting;
  setting.number = static_cast<int>(value);
  // "-7" gives number 7 with fixed set; "-0" is not fixed and takes the default below.
  setting.fixed = negative && value != 0;
  if (value == 0) {
    setting.number = kDefaultLanguage;
    setting.default_language = true;
  }
  return setting;
}
