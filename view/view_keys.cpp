/*
 * Turns Windows key presses into scroll requests, menu commands and key events for the shell's
 * event hub. A virtual key is first mapped to the program's own key code, then looked up as a
 * shortcut in the active window's menu tree, and in a view it becomes a plain key event only when
 * no shortcut matches. The view handler scrolls and releases nothing itself: it returns an outcome
 * that its caller must carry out.
 */
#include "view/view_keys.h"

#include "sheets/sheet_window.h"
#include "view/view_host.h"
#include "commands/command_ids.h"

namespace {

// Windows virtual keys the view tells apart.
constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkEscape = 0x1B;
constexpr int kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24;
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr int kVkInsert = 0x2D, kVkDelete = 0x2E, kVkHelp = 0x2F;
constexpr int kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkDivide = 0x6F;
constexpr int kVkF1 = 0x70, kVkF12 = 0x7B;
constexpr int kVkOemPlus = 0xBB, kVkOemMinus = 0xBD, kVkOem102 = 0xE2;

// Commands that also run in the main frame after their kind-1 event.
bool AlsoRunsInFrame(int command) {
  return command == names::kCmdZoomIn || command == names::kCmdZoomOut || command == 136 ||
         command == 137;
}

// Commands that run in the main frame only. The frame's handler of 124 sends its own kind-1
// event, so an event from here as well would run it twice.
bool RunsInFrameOnly(int command) {
  return command == names::kCmdFindAndInsertSymbol || command == names::kCmdPrint;
}

ViewEvent CommandEvent(int command, int sheet) {
  ViewEvent e;
  e.kind = ViewEventKind::kCommand;
  e.code = command;
  e.info = GetViewHost().GetSheetWindowInfo(sheet);
  return e;
}

}  // namespace

int MapVirtualKeyCode(int vk) {
  // Relies on the function keys being consecutive on both sides: F5 (0x74) gives kKeyF1 + 4.
  if (vk >= kVkF1 && vk <= kVkF12) return kKeyF1 + (vk - kVkF1);
  switch (vk) {
    case kVkInsert:
      return kKeyInsert;
    case kVkDelete:
      return kKeyDelete;
    case kVkHome:
      return kKeyHome;
    case kVkEnd:
      return kKeyEnd;
    case kVkPrior:
      return kKeyPageUp;
    case kVkNext:
      return kKeyPageDown;
    case kVkUp:
      return kKeyUp;
    case kVkDown:
      return kKeyDown;
    case kVkLeft:
      return kKeyLeft;
    case kVkRight:
      return kKeyRight;
    case kVkEscape:
      return kKeyEscape;
    case kVkTab:
      return kKeyTab;
    case kVkBack:
      return kKeyBackspace;
    case kVkHelp:
      return kKeyHelp;
    case kVkMultiply:
      return '*';
    case kVkAdd:
    case kVkOemPlus:
      return '+';
    case kVkSubtract:
    case kVkOemMinus:
      return '-';
    case kVkDivide:
      return '/';
    case kVkOem102:
      return '<';
    default:
      // Letters and digits pass unchanged, since their virtual keys equal the ASCII codes of 'A'
      // to 'Z' and '0' to '9'.
      return vk;
  }
}

int ModifierFlags(bool ctrl, bool shift, bool alt) {
  const int m =
      (ctrl ? kModifierCtrl : 0) + (shift ? kModifierShift : 0) + (alt ? kModifierAlt : 0);
  // No modifier is passed on as kModifierNone, never as 0; code that clears a flag must restore
  // this, as ShiftedAngleBracket does.
  return m == 0 ? kModifierNone : m;
}

namespace {

// Shift with '<' is the key '>' without Shift, as the menus spell it.
void ShiftedAngleBracket(int& k, int& m) {
  // Other modifiers survive: Ctrl+Shift+'<' is looked up as Ctrl+'>'.
  if (k == '<' && (m & kModifierShift) != 0) {
    k = '>';
    m &= ~kModifierShift;
    if (m == 0) m = kModifierNone;
  }
}

// A menu shortcut's command for the key `k` (program key code); true when the key is one,
// whether or not its command is usable now.
bool RunShortcut(int k, int m, int sheet) {
  ViewHost& host = GetViewHost();
  MenuShortcut node;
  // A greyed or disabled shortcut still returns true, so its key is used up and does not reach the
  // sheet as typed input.
  if (!host.FindMenuNodeByShortcut(m, k, &node)) return false;
  if (node.Usable()) {
    if (RunsInFrameOnly(node.command)) {
      host.OnMenuCommand(names::kMenuMessageBase + node.command);
    } else {
      host.HandleViewEvent(CommandEvent(node.command, sheet));
      if (AlsoRunsInFrame(node.command)) host.OnMenuCommand(names::kMenuMessageBase + node.command);
    }
  }
  return true;
}

}  // namespace

bool HandleFrameKeyDown(int virtual_key, int m, int active_sheet) {
  int k = MapVirtualKeyCode(virtual_key);
  ShiftedAngleBracket(k, m);
  return RunShortcut(k, m, active_sheet);
}

KeyDownOutcome HandleViewKeyDown(int virtual_key, int m, const KeyDownContext& context) {
  KeyDownOutcome out;
  int k = MapVirtualKeyCode(virtual_key);
  ViewHost& host = GetViewHost();

  // Scroll keys go to the child frame and take no further part.
  if (k == kKeyPageUp || k == kKeyPageDown) {
    // The page keys scroll whatever the modifiers, but arrows need exactly Ctrl: Ctrl+Shift+Up
    // goes on to the shortcut lookup.
    out.bar = ScrollBar::kVertical;
    out.request = k == kKeyPageUp ? ScrollRequest::kPageUp : ScrollRequest::kPageDown;
  } else if (m == kModifierCtrl && (k == kKeyUp || k == kKeyDown)) {
    out.bar = ScrollBar::kVertical;
    out.request = k == kKeyUp ? ScrollRequest::kLineUp : ScrollRequest::kLineDown;
  } else if (m == kModifierCtrl && (k == kKeyLeft || k == kKeyRight)) {
    out.bar = ScrollBar::kHorizontal;
    out.request = k == kKeyLeft ? ScrollRequest::kLineUp : ScrollRequest::kLineDown;
  }
  const bool posted = out.bar != ScrollBar::kNone;

  ShiftedAngleBracket(k, m);

  // A scroll key or a captured mouse skips shortcuts and key events, yet still reaches the capture
  // step at the end.
  if (!posted && !context.mouse_captured) {
    if (RunShortcut(k, m, context.sheet)) {
      out.default_handling = false;
      return out;
    }
    if (k == kKeyHome && context.has_document) {
      ViewEvent e;
      e.kind = ViewEventKind::kWindowChange;
      e.code = kChangeBeforeScroll;
      // Must come before the scroll, so that the view stored is the one being left.
      host.HandleViewEvent(e);
      if (context.scroll_to_origin) context.scroll_to_origin();
    }
    if (!(k == kKeyEscape && context.this_view_captures) && k >= 32) {
      ViewEvent e;
      e.kind = ViewEventKind::kKey;
      e.value = m;
      // Letters arrive as capitals, so without Shift 'A' (65) is sent as 'a' (97); Ctrl alone also
      // gives the small letter, with Ctrl kept in the value.
      e.code = (k >= 'A' && k <= 'Z' && (m & kModifierShift) == 0) ? k + ('a' - 'A') : k;
      e.info = host.GetSheetWindowInfo(context.sheet);
      host.HandleViewEvent(e);
    }
  }
  if (context.this_view_captures) {
    if (k == kKeyEscape)
      out.release_capture = true;
    else
      out.recompute_drag_cursor = true;
  }
  return out;
}

void HandleViewSysKeyDown(int virtual_key, int m, int active_sheet) {
  const int k = MapVirtualKeyCode(virtual_key);
  MenuShortcut node;
  ViewHost& host = GetViewHost();
  // An unusable shortcut is silently dropped, and the caller is not told whether the key matched.
  if (host.FindMenuNodeByShortcut(m, k, &node) && node.Usable()) {
    host.HandleViewEvent(CommandEvent(node.command, active_sheet));
  }
}
