#pragma once
// The answers an object launcher gives in a test that has no shell: no recent-file list.
// Doubles derive from it and answer only what they look at.
#include <string>

#include "sheets/object_launcher.h"

namespace sheets::testing {

class ObjectLauncherDefaults : public ObjectLauncher {
 public:
  void AddRecentFile(const std::string& path) override { (void)path; }
};

}  // namespace sheets::testing
