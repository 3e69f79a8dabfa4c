#pragma once
// The run-time menu trees and the toolbar's command entries: plain data that the windows show.
// A command's state is a bit set: 1 enabled, 2 greyed, 4 unchecked, 8 checked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "commands/command_ids.h"

inline constexpr int kFirstToolbarButtonId = 46864;
inline constexpr int kToolbarButtonCount = 37;  // the button strip's images 0..36

// Node flag bits.
inline constexpr int kMenuEnabled = 1;
inline constexpr int kMenuGreyed = 2;
inline constexpr int kMenuToggle = 4;  // as a state: unchecked
inline constexpr int kMenuChecked = 8;

// A menu text without its '&' marks, cut at the shortcut column ('|' or a tab): what a context
// entry shows.
inline std::string StripMenuText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|' || c == '\t') break;
    if (c != '&') out.push_back(c);
  }
  return out;
}

struct CommandEntry {
  int commandId = 0;
  int buttonIndex = 0;  // the button id is kFirstToolbarButtonId + index
  int imageIndex = 0;   // the image the button shows now
  uint16_t flags = 1;   // bit 0 enabled, bit 3 checked

  // Stores the flags; the button is enabled with bit 0 and checked with bits 3 and 0.
  void SetState(int new_flags) { flags = static_cast<uint16_t>(new_flags); }
  bool ButtonEnabled() const { return (flags & kMenuEnabled) != 0; }
  bool ButtonChecked() const { return (flags & (kMenuEnabled | kMenuChecked)) == 9; }
};

struct MenuNode {
  std::string text;        // code-page text; '|' of the given text is a tab here
  std::string statusText;  // shown before the text in tooltips; mostly empty
  int commandId = 0;       // 0: a separator or the empty root
  int messageId = 0;       // commandId + names::kMenuMessageBase
  int shortcutModifiers = 1;
  int shortcutKey = 1;
  std::vector<std::unique_ptr<MenuNode>> children;  // a node owns its children
  CommandEntry* toolbarEntry = nullptr;
  uint16_t flags = 0;  // bit 0 enabled, bit 1 greyed, bit 2 toggle, bit 3 checked

  bool IsSeparator() const { return commandId == 0 && children.empty(); }
};

// The search the menu layer makes: along the sibling chain, first a node's children
// (recursively), then the node itself. `nodes` are the siblings from the first.
MenuNode* FindMenuNode(const std::vector<std::unique_ptr<MenuNode>>& nodes, int command_id);
// The same order; modifiers equal, keys equal as upper-case characters.
MenuNode* FindMenuNodeByShortcut(const std::vector<std::unique_ptr<MenuNode>>& nodes, int modifiers,
                                 int key);
