#include "dialogs/help_viewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/ascii_case.h"

extern char** environ;

namespace {

std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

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

}  // namespace

std::string HelpTopicPage(const char* help_file, long topic) {
  if (!help_file) return {};
  const std::filesystem::path file(help_file);
  const std::filesystem::path pages = file.parent_path() / file.stem();
  const bool compiled =
      platform::AsciiLowerCopy(file.extension().string()) == ".chm" && ReadableFile(help_file);
  if (compiled || topic != 0) return (pages / TopicPageName(topic)).string();
  return (pages / kHelpContentsPage).string();
}

int ShowHelpTopic(const char* help_file, long topic) {
  if (!help_file) return 0;
  const std::string page = HelpTopicPage(help_file, topic);
  return (Opener() ? Opener()(page) : OpenWithDesktop(page)) ? 1 : 0;
}

void SetHelpPageOpener(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}
