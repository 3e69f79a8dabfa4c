#include "dialogs/help_viewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/paths.h"

extern char** environ;

namespace {

std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

constexpr int kDefaultHelpLanguage = 1;
int g_language = kDefaultHelpLanguage;

bool OpenWithDesktop(const std::string& page) {
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(page.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The browser may live long after: its exit is collected aside.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool ReadableFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return std::ifstream(path, std::ios::binary).good();
}

std::string TopicPageName(long topic) {
  char name[48];
  std::snprintf(name, sizeof name, kHelpTopicPage, topic);
  return name;
}

std::string LanguageFolderName(int language) {
  char name[32];
  std::snprintf(name, sizeof name, kHelpLanguageFolder, language);
  return name;
}

// The folder of the pages: the language's, else the default language's, else the folder named
// as the help file (a manual of one language keeps its pages there).
std::filesystem::path PagesFolder(const char* help_file) {
  const std::filesystem::path file(help_file);
  std::filesystem::path pages = file.parent_path() / file.stem();
  // A help file named in other case ("pelvane.hlp") still finds its pages.
  if (const auto found = platform::ResolveCaseInsensitive(pages.string())) pages = *found;
  std::error_code error;
  for (int language : {g_language, kDefaultHelpLanguage}) {
    const std::filesystem::path folder = pages / LanguageFolderName(language);
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return pages;
}

}  // namespace

std::string HelpTopicPage(const char* help_file, long topic) {
  if (!help_file) return {};
  const std::filesystem::path file(help_file);
  const std::filesystem::path pages = PagesFolder(help_file);
  const bool compiled =
      platform::AsciiLowerCopy(file.extension().string()) == ".chm" && ReadableFile(help_file);
  if (compiled || topic != 0) return (pages / TopicPageName(topic)).string();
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
