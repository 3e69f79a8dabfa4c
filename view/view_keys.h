#pragma once
// The keyboard of a sheet view: Windows virtual keys turned into the program's key codes, the
// modifier flags, and what a key press does (scroll, a shortcut's command, Home, a key event
// for the sheet, the end of a drag).
#include <functional>

// Key codes of the program's own vocabulary.
inline constexpr int kKeyF1 = 256;
inline constexpr int kKeyInsert = 268;
inline constexpr int kKeyDelete = 269;
inline constexpr int kKeyHome = 270;
inline constexpr int kKeyEnd = 271;
inline constexpr int kKeyPageUp = 272;
inline constexpr int kKeyPageDown = 273;
inline constexpr int kKeyUp = 274;
inline constexpr int kKeyDown = 275;
inline constexpr int kKeyLeft = 276;
inline constexpr int kKeyRight = 277;
inline constexpr int kKeyEscape = 278;
inline constexpr int kKeyTab = 279;
inline constexpr int kKeyBackspace = 280;
inline constexpr int kKeyHelp = 281;

// Modifier flags: 1 none, else the sum of these.
inline constexpr int kModifierNone = 1;
inline constexpr int kModifierAlt = 2;
inline constexpr int kModifierCtrl = 4;
inline constexpr int kModifierShift = 8;

int MapVirtualKeyCode(int virtual_key);
int ModifierFlags(bool ctrl, bool shift, bool alt);

// Scroll-bar requests a key posts to the child frame.
enum class ScrollBar { kNone, kHorizontal, kVertical };
enum class ScrollRequest { kLineUp, kLineDown, kPageUp, kPageDown, kEndScroll };

// What the view itself must do after OnKeyDown's decisions (the hub has had its events).
struct KeyDownOutcome {
  ScrollBar bar = ScrollBar::kNone;  // a scroll to post, followed by its end
  ScrollRequest request = ScrollRequest::kLineUp;
  bool release_capture = false;  // Esc ended this view's drag
  bool recompute_drag_cursor = false;
  bool default_handling = true;
};

struct KeyDownContext {
  int sheet = -1;
  // Home: remembers the view and shows the sheet's origin (the view's own scroll).
  std::function<void()> scroll_to_origin;
  bool has_document = false;
  bool mouse_captured = false;  // by any window
  bool this_view_captures = false;
};

// OnKeyDown's steps for a virtual key with the modifier flags `m`: sends the shortcut's command,
// Home's events and the key event to the installed view host; the rest comes back.
KeyDownOutcome HandleViewKeyDown(int virtual_key, int m, const KeyDownContext& context);
// A key that reaches the main window with no sheet window to take it: only the menus'
// shortcuts answer it (the sheet keys need a sheet). True when the key is a shortcut.
bool HandleFrameKeyDown(int virtual_key, int m, int active_sheet);
// OnSysKeyDown: a usable shortcut's command as a kind-1 event; never the default handling.
void HandleViewSysKeyDown(int virtual_key, int m, int active_sheet);
