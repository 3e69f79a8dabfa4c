#pragma once
// Where the build laid out the help pages, and the pages of one language.
#include <cstdio>
#include <string>

namespace help_pages_test {

inline const std::string kHelpFolder = std::string(KESTRANE_BUILD_ROOT) + "/bin/Pelvane";
inline const std::string kHelpFile = std::string(KESTRANE_BUILD_ROOT) + "/bin/Pelvane.hlp";
inline constexpr const char* kLanguages[] = {"lang001", "lang049"};

// The page of `topic` in `language`'s folder: the contents for 0.
inline std::string TopicPage(const std::string& language, int topic) {
  if (topic == 0) return kHelpFolder + "/" + language + "/index.htm";
  char name[40];
  std::snprintf(name, sizeof name, "pelvane_%d.htm", topic);
  return kHelpFolder + "/" + language + "/" + name;
}

}  // namespace help_pages_test
