#pragma once
// The answers a session host gives in a test or fuzz target without the program's windows and
// knowledge base: frames add nothing, no picture names an object, no class is made. Doubles
// derive from it and answer only what they look at.
#include <string>

#include "app/session/session_host.h"

namespace session::testing {

class SessionHostDefaults : public SessionHost {
 public:
  void ChildFrameExtras(int* width, int* height) override {
    *width = 0;
    *height = 0;
  }
  std::string ComponentPictureObject(const std::string& picture) override {
    (void)picture;
    return std::string();
  }
  void EnsureKbObject(const std::string& old_name, const std::string& new_class) override {
    (void)old_name, (void)new_class;
  }
};

}  // namespace session::testing
