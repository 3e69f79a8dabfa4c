#include "app/command_switch/help/help_page_opening.h"

#include <filesystem>
#include <string>

#include "core/error_report.h"
#include "dialogs/help_viewer.h"
#include "kb/help_topics.h"
#include "platform/paths.h"

namespace {

int OpenExistingPage(const std::string& page) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(page, error) || !OpenHelpPage(page)) {
    ReportFileError(page);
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
