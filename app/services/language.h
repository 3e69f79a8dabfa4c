#pragma once
// The user-interface language: its number (an international telephone country code), the
// installed language file that gives it, and the font face that goes with it.

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kDefaultLanguage = 1;

// 7 -> "Arial Cyr"; 40, 48, 420, 421 -> "Arial Ce"; any other -> "Arial".
const char* GetFontFaceForLanguage(int language);

// The number of the installed language file in `folder`: of the files named
// "lang<number>.bin" (case ignored), the one lowest in byte order, so the answer does not depend
// on the order the folder lists them. nullopt when there is none or its number lies outside
// 1..999.
std::optional<int> FindInstalledLanguage(const std::string& folder);

// The language setting of the ini file, read as the ini reader reads integers (leading blanks,
// a sign, the digits that follow; no digits is 0). A negative number is replaced by its value
// and fixes the language; 0 becomes 1 and marks the default language. A number outside 1..999
// after that, or a missing key, keeps `current` with neither flag.
struct LanguageSetting {
  int number = kDefaultLanguage;
  bool fixed = false;
  bool default_language = false;
};
LanguageSetting ParseLanguageSetting(std::optional<std::string_view> text, int current);
