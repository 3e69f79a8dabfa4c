// Reads arbitrary bytes as halvard.ini's window settings: whatever the file holds, the
// placement stays within what the 1/1024-pixel fields can carry and the bar switches stay 0/1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/services/settings_file.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_settings_file: %s\n", what);
    std::abort();
  }
}

bool InRange(std::int32_t units) {
  return units == kMaximisedPosition ||
         (units >= -kLargestPlacementPixels * 1024 && units <= kLargestPlacementPixels * 1024);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AppSettings settings;
  settings.statusBarShown = 1;
  ParseWindowSettings(std::string_view(reinterpret_cast<const char*>(data), size), &settings);
  for (std::int32_t v : {settings.x, settings.y, settings.width, settings.height})
    Check(InRange(v), "placement out of range");
  Check(settings.toolbarShown == 0 || settings.toolbarShown == 1, "toolbar switch");
  Check(settings.statusBarShown == 0 || settings.statusBarShown == 1, "status bar switch");
  return 0;
}
