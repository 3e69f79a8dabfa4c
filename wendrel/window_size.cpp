/*
 * Chooses the window size from the desktop and an optional stored entry, and formats the entry
 * that a later call can read back.
 */
#include "wendrel/window_size.h"

#include <algorithm>
#include <cstdio>

namespace wendrel {

WindowSize windowSizeFor(int desktop_width, int desktop_height,
                         const std::optional<std::string>& stored) {
  WindowSize size{std::min(desktop_width, kMinWindowWidth),
                  std::min(desktop_height, kMinWindowHeight)};
  if (!stored) return size;
  // The entry is read as a fixed-size field.
  const std::string entry = stored->substr(0, 100);
  int x = 0, y = 0, width = 0, height = 0;
  // All four numbers must parse; "0 0 800" yields three and falls back to the default size.
  if (std::sscanf(entry.c_str(), "%d %d %d %d", &x, &y, &width, &height) != 4) return size;
  const int fitted_width = std::min(width, desktop_width);
  size.width = fitted_width < kMinWindowWidth ? kMinWindowWidth : fitted_width;
  // On a 1024 x 768 desktop, a stored 2000 x 300 becomes 1024 x 520.
  size.height = std::max(std::min(height, desktop_height), kMinWindowHeight);
  return size;
}

std::string formatWindowSize(int width, int height) {
  char text[64];
  std::snprintf(text, sizeof text, "0 0 %d %d", width, height);
  return text;
}

}  // namespace wendrel
