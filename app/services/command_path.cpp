#include "app/services/command_path.h"

#include "app/services/inert_command_path.h"

namespace {

// Before the program or a test installs a path.
CommandPath& DoNothingPath() {
  static InertCommandPath path;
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
