/*
 * Changes the current folder for an object's lifetime; with an empty name, or no readable previous
 * folder to return to, it changes nothing.
 */
#include "platform/current_folder.h"

namespace platform {

ScopedCurrentFolder::ScopedCurrentFolder(const std::string& folder) {
  std::error_code error;
  previous_ = std::filesystem::current_path(error);
  if (error || folder.empty()) return;
  std::filesystem::current_path(folder, error);
  entered_ = !error;
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
  if (!entered_) return;
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace platform
