#include "sheets/object_launcher.h"

namespace {

// Until the shell installs its launcher: no recent-file list to add to.
class DefaultObjectLauncher final : public ObjectLauncher {
 public:
  void AddRecentFile(const std::string&) override {}
};

DefaultObjectLauncher g_default_launcher;
ObjectLauncher* g_launcher = nullptr;
}  // namespace

ObjectLauncher& GetObjectLauncher() { return g_launcher ? *g_launcher : g_default_launcher; }

ObjectLauncher* SetObjectLauncher(ObjectLauncher* launcher) {
  ObjectLauncher* previous = g_launcher;
  g_launcher = launcher;
  return previous;
}
