/*
 * Turns a help file and topic into the path of an HTML page and hands it to an installed opener,
 * or to xdg-open when there is none. The language and the opener are program-wide state, read at
 * each call, so a change affects the next page opened.
 */
#include "dialogs/help_viewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/help_pages.h"
#include "platform/paths.h"

extern char** environ;

namespace {

std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

int g_language = platform::kDefaultHelpLanguage;

bool OpenWithDesktop(const std::string& page) {
  // The argument array must end with a null pointer, and `page` must outlive the spawn call.
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(page.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The browser may live long after: its exit is collected aside.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  // True means only that the process was started; its exit status is not looked at.
  return true;
}

bool ReadableFile(const std::string& path) {
  std::error_code error;
  // The error_code form reports a missing or unreachable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return std::ifstream(path, std::ios::binary).good();
}

std::filesystem::path PagesFolder(const char* help_file) {
  return platform::HelpPagesFolder(help_file, g_language);
}

}  // namespace

std::string HelpTopicPage(const char* help_file, long topic) {
  if (!help_file) return {};
  const std::filesystem::path file(help_file);
  const std::filesystem::path pages = PagesFolder(help_file);
  const bool compiled =
      platform::AsciiLowerCopy(file.extension().string()) == ".chm" && ReadableFile(help_file);
  // Only topic 0 of a file that is not a readable .chm falls through to the contents page. Topic
  // 121 gets its own page for either kind, and ".CHM" counts as ".chm".
  if (compiled || topic != 0) return platform::HelpTopicPagePath(help_file, topic, g_language);
  return (pages / kHelpContentsPage).string();
}

std::string HelpPage(const char* help_file, const std::string& page) {
  if (!help_file) return {};
  return (PagesFolder(help_file) / page).string();
}

void SetHelpLanguage(int language) { g_language = language; }

bool OpenHelpPage(const std::string& page) {
  return Opener() ? Opener()(page) : OpenWithDesktop(page);
}

int ShowHelpTopic(const char* help_file, long topic) {
  if (!help_file) return 0;
  return OpenHelpPage(HelpTopicPage(help_file, topic)) ? 1 : 0;
}

void SetHelpPageOpener(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}
