#include "app/services/command_path.h"

namespace {

// Before the program or a test installs a path: no menus, no states, no switch, no hub.
class DoNothingCommandPath final : public CommandPath {
 public:
  int BuildMainMenu() override { return 1; }
  int BuildToolbar(int) override { return 1; }
  bool CreateMenuTree(int) override { return true; }
  int AddMenuCommand(int, const std::string&, int, int, int, int, int,
                     const std::string&) override {
    return 1;
  }
  int SetCommandState(int, const char*, int) override { return 1; }
  int ShowMenuTree(int) override { return 1; }
  void UpdateCommandStates(int) override {}
  void UpdateZoomCommandStates() override {}
  int ExecuteCommand(int, int, int, int) override { return 0; }
  int HandleViewEvent(const ViewEvent&) override { return 1; }
  int GetActiveSheet() override { return 0; }
};

CommandPath& DoNothingPath() {
  static DoNothingCommandPath path;
  return path;
}

CommandPath* installed_path = nullptr;

}  // namespace

CommandPath& CurrentCommandPath() { return installed_path ? *installed_path : DoNothingPath(); }

CommandPath* SetCommandPath(CommandPath* path) {
  CommandPath* previous = installed_path;
  installed_path = path;
  return previous;
}
