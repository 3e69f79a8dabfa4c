/*
 * Settles on a language number by trying two sources in order: the ini setting, then the file
 * names in a folder. Each source returns an empty optional when it has nothing usable, so the next
 * is tried and language 1 is the last resort.
 */
#include "wendrel/editor_language.h"

#include <dirent.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/ini_file.h"

namespace wendrel {
namespace {

constexpr int kFirstLanguage = 1;
constexpr int kLastLanguage = 999;

std::optional<int> settingOf(const std::string& section, const std::string& ini_path) {
  const std::string text = platform::GetProfileString(section.c_str(), "LANGUAGE", "", ini_path);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // A blank value counts as no setting, while text without digits, such as "abc", parses as 0 and
  // becomes language 1.
  if (i == text.size()) return std::nullopt;
  // A negative number fixes the language in the program; either way its value is the number.
  long number = std::labs(std::strtol(text.c_str() + i, nullptr, 10));
  if (number == 0) number = kFirstLanguage;
  if (number > kLastLanguage) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<int> lowestInstalled(const std::string& dir) {
  DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
  if (folder == nullptr) return std::nullopt;
  std::optional<std::string> lowest;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // More than 8 characters leaves at least one between "lang" and ".bin"; letter case is ignored
    // here.
    if (lower.size() <= 8 || lower.compare(0, 4, "lang") != 0 ||
        lower.compare(lower.size() - 4, 4, ".bin") != 0)
      continue;
    // Names compare as spelled, so "lang10.bin" comes before "lang2.bin".
    if (!lowest || name < *lowest) lowest = name;
  }
  ::closedir(folder);
  if (!lowest) return std::nullopt;
  int number = 0;
  for (std::size_t i = 4;
       i < lowest->size() && std::isdigit(static_cast<unsigned char>((*lowest)[i])); ++i) {
    number = number * 10 + ((*lowest)[i] - '0');
    // Leaving the loop at once also keeps a long run of digits from overflowing the int.
    if (number > kLastLanguage) return std::nullopt;
  }
  if (number < kFirstLanguage) return std::nullopt;
  return number;
}

}  // namespace

int editorLanguage(const std::string& section, const std::string& ini_path,
                   const std::string& dir) {
  if (const std::optional<int> set = settingOf(section, ini_path)) return *set;
  return lowestInstalled(dir).value_or(kFirstLanguage);
}

}  // namespace wendrel
