#pragma once
// The editor window's size: at least 650 x 520, at most the desktop, taken from the stored
// "DSD_WIN_POS" entry ("x y width height"; x and y are ignored) when it holds four numbers.

#include <optional>
#include <string>

namespace wendrel {

inline constexpr int kMinWindowWidth = 650;
inline constexpr int kMinWindowHeight = 520;
inline constexpr const char* kWindowSizeKey = "DSD_WIN_POS";

struct WindowSize {
  int width = kMinWindowWidth;
  int height = kMinWindowHeight;
  bool operator==(const WindowSize&) const = default;
};

WindowSize windowSizeFor(int desktop_width, int desktop_height,
                         const std::optional<std::string>& stored);
// The entry written when the dialog closes.
std::string formatWindowSize(int width, int height);

}  // namespace wendrel
