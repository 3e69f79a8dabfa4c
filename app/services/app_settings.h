#pragma once
// The placement and start-up values shared by the application object, the main frame and the
// settings writer, and what start-up learns about the screen.
#include <cstdint>
#include <string>
#include <vector>

// Both x and y at this value mean the window was maximised.
inline constexpr std::int32_t kMaximisedPosition = -10240000;

struct AppSettings {
  std::int32_t x = 0, y = 0;           // 1/1024 pixel
  std::int32_t width = 0, height = 0;  // 1/1024 pixel; -1 maximised; both 0 minimised
  std::int32_t clientWidth = 0, clientHeight = 0;
  std::string title;  // the caption, "Kestrolm"
  std::int32_t normalState = 0;
  std::int32_t toolbarShown = 0, statusBarShown = 0;
  std::vector<std::string> commandLine;  // the arguments, program name excluded
  std::string programPath;
  std::string aboutText[5];
  std::string linkText[3];
  std::vector<const char*> buttonTexts;  // 16 slots, null where no text is set
  std::int32_t limitA = 0, limitB = 0, limitC = 0, flagD = 0;
};

struct ScreenInfo {
  std::int32_t reserved[4] = {0, 0, 0, 0};
  std::int32_t unit = 0;
  std::int32_t screenWidth = 0, screenHeight = 0;  // pixels x 1024
  std::int32_t colourDepth = 0;
  std::int32_t reserved2 = 0;
};
