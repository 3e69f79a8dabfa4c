#include "app/services/command_path.h"

namespace {

CommandPath& DoNothingPath() {
  static CommandPath path;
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
