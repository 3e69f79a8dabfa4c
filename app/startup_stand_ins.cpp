// Plain versions of the start-up helpers, used until the real ones are wired in.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/startup_services.h"

namespace {

namespace fs = std::filesystem;

// An unset variable and one set to nothing both come back as an empty string, so the callers need
// just one test.
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// With XDG_DATA_HOME=/data the result is /data/kestrane; with it unset or empty and HOME=/home/u,
// the fallback ".local/share" gives /home/u/.local/share/kestrane.
std::string XdgFolder(const char* variable, const char* fallback_under_home) {
  std::string folder = FromEnvironment(variable);
  if (folder.empty()) folder = FromEnvironment("HOME") + "/" + fallback_under_home;
  return folder + "/kestrane";
}

// Holds no state: the folder methods read the environment afresh at each call, and messages go to
// stderr instead of into a window.
class StandInStartupServices final : public StartupServices {
 public:
  std::string BaseFolder() override {
    std::string home = FromEnvironment("KESTRANE_HOME");
    // KESTRANE_HOME wins over the XDG folder and is taken as it stands, with no "/kestrane" added.
    return home.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : home;
  }
  std::string ConfigFolder() override { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

  // Copies only what is missing, so a user's edited files stay as they are.
  int CopyBaseFiles(const std::string& from, const std::string& base) override {
    // Drops to 0 at the first file that cannot be copied, while the walk tries to go on with the
    // others.
    int ok = 1;
    for (const char* sub : {"misc", "aq", "ct"}) {
      const fs::path source = fs::path(from) / sub;
      std::error_code error;
      // A subfolder the source does not have is no failure: the result stays as it was.
      if (!fs::is_directory(source, error)) continue;
      for (fs::recursive_directory_iterator it(source, error), end; !error && it != end;
           it.increment(error)) {
        const fs::path target = fs::path(base) / sub / fs::relative(it->path(), source, error);
        if (it->is_directory(error)) {
          fs::create_directories(target, error);
        } else if (!fs::exists(target, error)) {
          fs::create_directories(target.parent_path(), error);
          // copy_file also gives false when it skips a target that is there, so without the exists
          // test above every file the user already has would be reported as a failure.
          if (!fs::copy_file(it->path(), target, fs::copy_options::skip_existing, error)) {
            std::fprintf(stderr, "kestrane: cannot copy %s\n", it->path().c_str());
            ok = 0;
          }
        }
      }
    }
    return ok;
  }

  int ShowMessageById(int number, int flags) override {
    std::fprintf(stderr, "kestrane: message %d (flags %d)\n", number, flags);
    return 1;
  }
  void ReportFailure(int number) override {
    std::fprintf(stderr, "kestrane: failure, text %d\n", number);
  }
  bool HandOverToRunningCopy(const std::vector<std::string>&) override { return false; }
};

}  // namespace

std::unique_ptr<StartupServices> MakeStandInStartupServices() {
  return std::make_unique<StandInStartupServices>();
}
