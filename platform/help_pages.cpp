/*
 * Builds the path of a help page from the help file's name, a language number and a topic number,
 * trying the asked language before the default one.
 */
#include "platform/help_pages.h"

#include <cstdio>
#include <filesystem>

#include "platform/paths.h"

namespace platform {

std::string HelpPagesFolder(const std::string& help_file, int language) {
  const std::filesystem::path file(help_file);
  std::filesystem::path pages = file.parent_path() / file.stem();
  // Without a match the path stays as spelled, so a path is returned even when no folder exists.
  if (const auto found = ResolveCaseInsensitive(pages.string())) pages = *found;
  std::error_code error;
  for (const int each : {language, kDefaultHelpLanguage}) {
    char name[32];
    // Pads to three digits: 49 gives "lang049".
    std::snprintf(name, sizeof name, "lang%03d", each);
    if (std::filesystem::is_directory(pages / name, error)) return (pages / name).string();
  }
  return pages.string();
}

std::string HelpTopicPagePath(const std::string& help_file, long topic, int language) {
  char name[48];
  std::snprintf(name, sizeof name, "pelvane_%ld.htm", topic);
  return (std::filesystem::path(HelpPagesFolder(help_file, language)) / name).string();
}

}  // namespace platform
