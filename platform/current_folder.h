#pragma once
// The process's current folder changed for a scope and restored, whole, on every way out.

#include <filesystem>
#include <string>

namespace platform {

class ScopedCurrentFolder {
 public:
  // Makes `folder` current; when it cannot be entered the current folder stays as it is.
  explicit ScopedCurrentFolder(const std::string& folder);
  ~ScopedCurrentFolder();
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

  bool entered() const { return entered_; }

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

}  // namespace platform
