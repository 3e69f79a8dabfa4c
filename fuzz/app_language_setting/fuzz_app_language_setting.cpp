// Reads arbitrary bytes as the ini file the program starts with and takes its language value,
// as start-up does, and the bytes themselves as such a value: the language is always 1..999
// (or the current one kept), and it is the number the ini reader reads from the value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/services/language.h"
#include "app/services/settings_file.h"
#include "platform/ini_file.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_app_language_setting: %s\n", what);
    std::abort();
  }
}

// The current language: one of the installed ones, 1..999.
constexpr int kCurrent = 49;

void CheckSetting(std::optional<std::string_view> value, bool from_ini) {
  const LanguageSetting setting = ParseLanguageSetting(value, kCurrent);
  Check(setting.number >= 1 && setting.number <= 999, "a language outside 1..999");
  Check(!(setting.fixed && setting.default_language), "fixed and the default at once");
  if (setting.default_language) Check(setting.number == kDefaultLanguage, "the default's number");
  if (!value) {
    Check(setting.number == kCurrent && !setting.fixed && !setting.default_language,
          "a missing key changed the language");
    return;
  }
  // An ini value has its blanks trimmed: then the ini reader's integer is the language.
  if (!from_ini) return;
  const std::optional<long> read = platform::ParseLeadingInt(*value);
  const long number = read.value_or(0);
  if (number == 0) {
    Check(setting.default_language, "no number is the default language");
  } else if (number >= -999 && number <= 999) {
    Check(setting.number == (number < 0 ? -number : number), "not the number the ini reads");
    Check(setting.fixed == (number < 0), "a negative number fixes the language");
  } else {
    Check(setting.number == kCurrent && !setting.fixed && !setting.default_language,
          "a number far outside changed the language");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckSetting(bytes, false);
  const std::optional<std::string> value =
      platform::IniDocument::Parse(bytes).Get(kProgramSection, kLanguageKey);
  CheckSetting(value ? std::optional<std::string_view>(*value) : std::nullopt, true);
  return 0;
}
