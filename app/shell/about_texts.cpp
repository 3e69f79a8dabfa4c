/*
 * Fills the about lines and link texts so that each holds a valid string even when the language
 * has no message for it, since the callers' pointers may be null.
 */
#include "app/shell/about_texts.h"

#include <algorithm>
#include <string>

#include "core/checked_format.h"

namespace {

constexpr char kProgramVersion[] = "1.0";
// The publisher's web addresses the about box and the info note show.
constexpr const char* kLinkTexts[3] = {"www.kestrane.example", "www.kestrane.example/support", ""};

}  // namespace

void FillAboutTexts(AppSettings* settings, const char* description, const char* version,
                    const char* language_name) {
  for (int i = 0; i < 3; ++i) settings->aboutText[i].clear();
  std::string text = description != nullptr ? description : "";
  std::replace(text.begin(), text.end(), '|', '\n');
  settings->aboutText[3] = text;
  std::string version_line = kProgramVersion;
  if (language_name != nullptr && *language_name != '\0')
    version_line += std::string(" ") + language_name;
  // Version and language name reach the format as one argument, such as "1.0 English"; without a
  // format that argument is the whole line.
  settings->aboutText[4] = version != nullptr && *version != '\0'
                               ? FormatChecked(version, {version_line})
                               : version_line;
  for (int i = 0; i < 3; ++i) settings->linkText[i] = kLinkTexts[i];
}
