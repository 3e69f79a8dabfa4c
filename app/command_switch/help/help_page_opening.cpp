#include "app/command_switch/help/help_page_opening.h"

#include <filesystem>
#include <string>

#include "core/error_report.h"
#include "dialogs/help_viewer.h"
#include "kb/help_topics.h"
#include "platform/paths.h"

namespace {

// A missing page is a file error; a page that is there but that no program could show (no
// browser, no desktop opener) is said to be so, by its path, so the user can open it himself.
int OpenExistingPage(const std::string& page) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(page, error)) {
    ReportFileError(page);
    return 0;
  }
  if (!OpenHelpPage(page)) {
    ReportPageNotShown(page);
    return 0;
  }
  return 1;
}

// The help file, or a message naming where it was looked for.
const char* HelpFileOrReport() {
  const char* file = FindHelpFile();
  if (file == nullptr) ReportFileError(platform::JoinPath(kHelpFolder, kHelpFileName));
  return file;
}

}  // namespace

int OpenHelpTopicPage(int topic) {
  const char* file = HelpFileOrReport();
  return file != nullptr ? OpenExistingPage(HelpTopicPage(file, topic)) : 0;
}

int OpenHelpOnHelpPage() {
  const char* file = HelpFileOrReport();
  return file != nullptr ? OpenExistingPage(HelpPage(file, kHelpOnHelpPage)) : 0;
}
