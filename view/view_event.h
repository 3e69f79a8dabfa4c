#pragma once
// The records a sheet view hands to the shell's sheet-window event hub: keys, commands, command
// hints, dropped files, hovering, mouse presses and releases, window changes and the
// group-member selection after a band.
#include <string>
#include <vector>

struct SheetWindowInfo;

enum class ViewEventKind : int {
  kKey = 0,
  kCommand = 1,
  kCommandHint = 2,
  kDroppedFiles = 3,
  kHover = 6,
  kMouse = 7,
  kWindowChange = 8,
  kSelectGroupMembers = 9,
};

// Change codes of kWindowChange.
inline constexpr int kChangeResized = 2;
inline constexpr int kChangeScrolled = 3;
inline constexpr int kChangeZoomed = 4;
inline constexpr int kChangeActivated = 5;
inline constexpr int kChangeModeEntered = 7;
inline constexpr int kChangeModeLeft = 8;
inline constexpr int kChangeBeforeScroll = 9;  // the view is stored before it changes
// Change codes 0 and 1 are moves as well.
inline constexpr int kChangeMoved = 0;
inline constexpr int kChangeMovedToo = 1;

// Modes of kChangeModeEntered that show a status text.
inline constexpr int kModeRubberBandText = 1;
inline constexpr int kModeZoomRectText = 2;

// Mouse buttons of kMouse.
inline constexpr int kMouseButtonLeft = 1;
inline constexpr int kMouseButtonContext = 4;

struct ViewEvent {
  ViewEventKind kind = ViewEventKind::kKey;
  // kKey: the key code; kCommand: the command id; kWindowChange: the change code.
  int code = 0;
  // kKey, kMouse release: the modifier flags; kWindowChange 7: the mode entered.
  int value = 0;
  int x = 0, y = 0;  // kMouse press and context click: drawing units
  int press = 0;     // kMouse: 1 press, 0 release; kHover: -1 or 0 ask for the hover action
  int button = 0;    // kMouse: kMouseButtonLeft or kMouseButtonContext
  const SheetWindowInfo* info = nullptr;
  std::vector<std::string> files;  // kDroppedFiles: the names, in order
  bool operator==(const ViewEvent&) const = default;
};
