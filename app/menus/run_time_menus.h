#pragma once
// The main frame's run-time menus: the main tree, the context tree and the toolbar's command
// entries, with the calls that build them and set states and texts by command id. Plain data;
// a MenuSurface shows it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/menus/menu_node.h"
#include "app/menus/menu_surface.h"

inline constexpr int kMainMenuTree = 1;
inline constexpr int kContextMenuTree = 3;
inline constexpr int kSeparatorCommand = 119;  // AddMenuCommand's id for a separator
inline constexpr int kSetStateParent = 101;    // AddMenuCommand's parent: set state, top level
inline constexpr int kWindowListId = 41468;    // window ids of the window menu's own entries
inline constexpr int kFirstNumberedWindowId = 41469;
inline constexpr int kLastNumberedWindowId = 41488;       // the entry after it is the last listed
inline constexpr int kLastNumberedWindowMessage = 41667;  // the numbered windows' id range ends
inline constexpr int kWindowListText = 523;

class RunTimeMenus {
 public:
  explicit RunTimeMenus(MenuSurface* surface = nullptr);
  ~RunTimeMenus();
  void SetSurface(MenuSurface* surface) { surface_ = surface ? surface : &no_surface_; }
  MenuSurface& Surface() { return *surface_; }

  // Type 1 main, 3 context: frees the old tree of that type and starts an empty one, which the
  // following adds fill. True when the new root exists.
  bool CreateMenuTree(int type);
  int TreeType() const { return tree_type_; }
  const MenuNode* MainTree() const { return main_.get(); }
  const MenuNode* ContextTree() const { return context_.get(); }
  void FreeMainTree();

  // Appends a top-level entry to the current tree.
  void AddTopLevelMenu(const std::string& text, int command_id);
  // 1, or 0 when the parent is not in the current tree. Id 119 adds a separator; parent 101
  // sets the command's state in the main tree first and appends at the top level.
  int AddMenuCommand(int parent_id, const std::string& text, int command_id, int flags,
                     int modifiers, int key, int ignored, const std::string& status_text);
  // 0 without a main tree, else 1 (also when the id is not in it). Flags without bits 0 and 1
  // keep enabled/greyed, without bits 2 and 3 keep the check.
  int SetCommandState(int command_id, const char* new_text, int flags);
  int ShowMenuTree(int type);
  // Greys every enabled entry of both trees (and its button) whose command `is_greyed` names,
  // whatever state it was given.
  void GreyCommands(bool (*is_greyed)(int command));

  // The node the menu search finds first, through an index kept over the main tree.
  MenuNode* FindMainNode(int command_id);
  MenuNode* FindContextNode(int command_id);
  MenuNode* FindMenuNodeByShortcut(int modifiers, int key);

  // Toolbar entries.
  void ResetToolbarEntries();
  // 1, or 0 when the command has no main-menu node or the image is not a button.
  int AddToolbarEntry(int image, int command_id);
  void SetToolbarButtonImage(int image, int command_id);
  // The state of the command's toolbar entry alone; false when the toolbar has none.
  bool SetToolbarEntryState(int command_id, int flags);
  // The first entry whose button index or command id equals `id`.
  CommandEntry* FindCommandEntry(int id);
  // The entries in the order added (the empty head is not counted).
  std::vector<const CommandEntry*> ToolbarEntries() const;

  // The window menu's numbered entries from the surface's sheet windows.
  void RebuildNumberedMenu();
  // A button's tooltip from its menu node: "status: text", the shortcut in brackets, at most
  // 80 characters.
  static std::string ToolTipText(const MenuNode& node);
  static std::vector<NumberedWindowEntry> NumberedWindowEntries(
      const std::vector<std::string>& titles, const std::string& window_list_text);
  bool ActivateNumberedWindow(int message_id);
  void SetWindowListText(std::string text) { window_list_text_ = std::move(text); }

  // The surface pop-up's context point is the frame's; kept here for the surface.
  int context_x = 0, context_y = 0;

 private:
  MenuNode* CurrentRoot() { return tree_type_ == kContextMenuTree ? context_.get() : main_.get(); }
  void EnsureIndex();
  void ApplyToButton(const CommandEntry& entry);

  MenuSurface no_surface_;
  MenuSurface* surface_;
  int tree_type_ = kMainMenuTree;
  std::unique_ptr<MenuNode> main_, context_;
  std::unordered_map<int, MenuNode*> main_index_;
  bool index_dirty_ = true;
  std::vector<std::unique_ptr<CommandEntry>> entries_;  // entries_[0] is the head
  std::string window_list_text_;
};
