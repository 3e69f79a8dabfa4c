/*
 * Keeps the main and context menu trees and the toolbar's entries, and passes their changes on to
 * the MenuSurface. CreateMenuTree starts a tree, AddMenuCommand fills it and ShowMenuTree hands it
 * to the surface. Main nodes are found through an index of plain pointers that is rebuilt after
 * the tree changes, and nodes point to toolbar entries without owning them. The main menu has to
 * exist before the toolbar, as AddToolbarEntry refuses a command without a main node.
 */
#include "app/menus/run_time_menus.h"

#include <cstdio>
#include "commands/command_ids.h"

namespace {

std::string MenuText(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '|') c = '\t';
  return out;
}

// Post-order, as the menu search goes: children before their node.
void IndexTree(const std::vector<std::unique_ptr<MenuNode>>& nodes,
               std::unordered_map<int, MenuNode*>& index) {
  for (const auto& node : nodes) {
    IndexTree(node->children, index);
    // emplace keeps the first node of an id, so a lookup gives the same node as FindMenuNode: a
    // child with its parent's id wins.
    index.emplace(node->commandId, node.get());
  }
}

// Must run before the entries are freed, or the nodes would keep dangling pointers.
void UnlinkEntries(MenuNode& node) {
  node.toolbarEntry = nullptr;
  for (auto& child : node.children) UnlinkEntries(*child);
}

}  // namespace

RunTimeMenus::RunTimeMenus(MenuSurface* surface) : surface_(surface ? surface : &no_surface_) {
  // Slot 0 always exists; with command 0 it is free, and the first AddToolbarEntry fills it.
  entries_.push_back(std::make_unique<CommandEntry>());
  entries_[0]->SetState(1);
}

RunTimeMenus::~RunTimeMenus() = default;

bool RunTimeMenus::CreateMenuTree(int type) {
  if (type == kContextMenuTree) {
    // The main tree and its index stay, so the context entries can read their states from it.
    tree_type_ = kContextMenuTree;
    context_ = std::make_unique<MenuNode>();
    return true;
  }
  tree_type_ = kMainMenuTree;
  // The surface was handed the old root, so it drops the bar before the nodes are freed.
  if (main_) surface_->ClearMainMenu();
  main_ = std::make_unique<MenuNode>();
  // The index still holds pointers to the freed nodes until it is rebuilt.
  index_dirty_ = true;
  return true;
}

void RunTimeMenus::FreeMainTree() {
  if (main_) surface_->ClearMainMenu();
  main_.reset();
  index_dirty_ = true;
}

void RunTimeMenus::AddTopLevelMenu(const std::string& text, int command_id) {
  AddMenuCommand(0, text, command_id, kMenuEnabled, 1, 1, 0, std::string());
}

int RunTimeMenus::AddMenuCommand(int parent_id, const std::string& text, int command_id, int flags,
                                 int modifiers, int key, int ignored,
                                 const std::string& status_text) {
  (void)ignored;
  MenuNode* root = CurrentRoot();
  if (root == nullptr) return 0;
  if (command_id == kSeparatorCommand) command_id = 0;
  MenuNode* parent = root;
  if (parent_id == kSetStateParent) {
    // The main node takes the flags first, then the context node copies the result below: flags 1
    // on a main state of 9 leave 9, so the context entry shows checked as well.
    if (flags != 0) SetCommandState(command_id, nullptr, flags);
  } else if (parent_id != 0) {
    parent = FindMenuNode(root->children, parent_id);
    if (parent == nullptr) return 0;
  }
  auto node = std::make_unique<MenuNode>();
  node->text = MenuText(text);
  node->statusText = status_text;
  node->commandId = command_id;
  node->messageId = command_id + names::kMenuMessageBase;
  node->shortcutModifiers = modifiers;
  node->shortcutKey = key;
  node->flags = static_cast<uint16_t>(flags);
  // A context entry of a main-menu command shows the main menu's state, as the frame's
  // update of the items would show it; flags 0 on another entry mean enabled.
  if (tree_type_ == kContextMenuTree && command_id != 0 &&
      (parent_id == kSetStateParent || flags == 0)) {
    if (MenuNode* main_node = FindMainNode(command_id))
      node->flags = main_node->flags;
    else if (flags == 0)
      node->flags = kMenuEnabled;
  }
  // A menu rebuilt after the toolbar picks up its buttons again here. Command 0 is passed over, or
  // separators would link to the free slot 0.
  if (command_id != 0)
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->commandId == command_id) {
        node->toolbarEntry = entries_[i].get();
        break;
      }
  parent->children.push_back(std::move(node));
  if (root == main_.get()) index_dirty_ = true;
  return 1;
}

void RunTimeMenus::EnsureIndex() {
  // Adding a run of entries only marks the index, and the next lookup rebuilds it once.
  if (!index_dirty_) return;
  main_index_.clear();
  if (main_) IndexTree(main_->children, main_index_);
  index_dirty_ = false;
}

MenuNode* RunTimeMenus::FindMainNode(int command_id) {
  if (!main_) return nullptr;
  EnsureIndex();
  auto it = main_index_.find(command_id);
  return it == main_index_.end() ? nullptr : it->second;
}

MenuNode* RunTimeMenus::FindContextNode(int command_id) {
  return context_ ? FindMenuNode(context_->children, command_id) : nullptr;
}

MenuNode* RunTimeMenus::FindMenuNodeByShortcut(int modifiers, int key) {
  return main_ ? ::FindMenuNodeByShortcut(main_->children, modifiers, key) : nullptr;
}

int RunTimeMenus::SetCommandState(int command_id, const char* new_text, int flags) {
  if (!main_) return 0;
  MenuNode* node = FindMainNode(command_id);
  // A command missing from the menu still counts as done; 0 means there is no main tree.
  if (node == nullptr) return 1;
  // The bits form two pairs, and a pair changes only when flags names one of its bits. State 9
  // with flags 2 gives 10, greyed but still marked checked; with flags 5 it gives 5.
  int state = node->flags;
  if ((flags & (kMenuEnabled | kMenuGreyed)) != 0)
    state = (state & ~(kMenuEnabled | kMenuGreyed)) | (flags & (kMenuEnabled | kMenuGreyed));
  if ((flags & (kMenuToggle | kMenuChecked)) != 0)
    state = (state & ~(kMenuToggle | kMenuChecked)) | (flags & (kMenuToggle | kMenuChecked));
  node->flags = static_cast<uint16_t>(state);
  if (node->toolbarEntry != nullptr) {
    node->toolbarEntry->SetState(state);
    ApplyToButton(*node->toolbarEntry);
  }
  surface_->SetItemState(node->messageId, state);
  // Compared after the bar became a tab, as the node stores it; a raw text with a shortcut would
  // differ each time.
  if (new_text != nullptr && node->text != MenuText(new_text)) {
    node->text = MenuText(new_text);
    surface_->SetItemText(node->messageId, node->text);
    // The button's tip names the entry as it reads now (Stop while a run stops), never the
    // text it had when the bar was built.
    if (node->toolbarEntry != nullptr)
      surface_->SetButtonToolTip(node->toolbarEntry->buttonIndex, ToolTipText(*node));
  }
  return 1;
}

namespace {

void GreyNodes(MenuNode& node, bool (*is_greyed)(int), std::vector<int>& main_commands,
               bool main_tree) {
  for (auto& child : node.children) {
    if (child->commandId != 0 && (child->flags & kMenuEnabled) != 0 &&
        is_greyed(child->commandId)) {
      if (main_tree) {
        // Only collected here: SetCommandState changes them later and also updates the button and
        // the shown item.
        main_commands.push_back(child->commandId);
      } else {
        child->flags = static_cast<uint16_t>((child->flags & ~kMenuEnabled) | kMenuGreyed);
      }
    }
    GreyNodes(*child, is_greyed, main_commands, main_tree);
  }
}

}  // namespace

void RunTimeMenus::GreyCommands(bool (*is_greyed)(int command)) {
  std::vector<int> main_commands;
  if (main_) GreyNodes(*main_, is_greyed, main_commands, true);
  if (context_) GreyNodes(*context_, is_greyed, main_commands, false);
  for (int command : main_commands) SetCommandState(command, nullptr, kMenuGreyed);
}

int RunTimeMenus::ShowMenuTree(int type) {
  if (type == kContextMenuTree) {
    if (!context_) return 0;
    surface_->ShowContextMenu(*context_);
    return 1;
  }
  if (!main_) return 0;
  surface_->ShowMainMenu(*main_);
  RebuildNumberedMenu();
  return 1;
}

void RunTimeMenus::ResetToolbarEntries() {
  if (main_) UnlinkEntries(*main_);
  if (context_) UnlinkEntries(*context_);
  entries_.clear();
  entries_.push_back(std::make_unique<CommandEntry>());
  surface_->HideAllButtons();
}

int RunTimeMenus::AddToolbarEntry(int image, int command_id) {
  MenuNode* node = FindMainNode(command_id);
  if (node == nullptr || image < 0 || image >= kToolbarButtonCount) return 0;
  CommandEntry* entry = entries_[0].get();
  if (entry->commandId != 0) {
    // Entries are held by unique_ptr, so the nodes' pointers to them survive when the vector
    // grows.
    entries_.push_back(std::make_unique<CommandEntry>());
    entry = entries_.back().get();
  }
  entry->commandId = command_id;
  entry->buttonIndex = image;
  entry->imageIndex = image;
  node->toolbarEntry = entry;
  surface_->ShowButton(image);
  surface_->SetButtonToolTip(image, ToolTipText(*node));
  ApplyToButton(*entry);
  return 1;
}

void RunTimeMenus::SetToolbarButtonImage(int image, int command_id) {
  if (image < 0 || image >= kToolbarButtonCount) return;
  for (auto& entry : entries_) {
    if (entry->commandId != command_id) continue;
    if (entry->imageIndex != image) {
      entry->imageIndex = image;
      surface_->SetButtonImage(entry->buttonIndex, image);
      ApplyToButton(*entry);
    }
    return;
  }
}

// Touches the button only; the menu node keeps its flags, and a later SetCommandState on a node
// linked to this entry overwrites the state.
bool RunTimeMenus::SetToolbarEntryState(int command_id, int flags) {
  for (auto& entry : entries_) {
    if (entry->commandId != command_id || command_id == 0) continue;
    entry->SetState(flags);
    ApplyToButton(*entry);
    return true;
  }
  return false;
}

CommandEntry* RunTimeMenus::FindCommandEntry(int id) {
  // An id from 0 to 36 can match a button index, and the first entry that fits either way is
  // returned; a free slot 0 is passed over.
  for (auto& entry : entries_)
    if (entry->commandId != 0 && (entry->buttonIndex == id || entry->commandId == id))
      return entry.get();
  return nullptr;
}

std::vector<const CommandEntry*> RunTimeMenus::ToolbarEntries() const {
  std::vector<const CommandEntry*> out;
  for (const auto& entry : entries_)
    if (entry->commandId != 0) out.push_back(entry.get());
  return out;
}

void RunTimeMenus::ApplyToButton(const CommandEntry& entry) {
  surface_->SetButtonState(entry.buttonIndex, entry.ButtonEnabled(), entry.ButtonChecked());
}

std::string RunTimeMenus::ToolTipText(const MenuNode& node) {
  // With status "&File" and text "&New", a tab and "Ctrl+N", the result is "File: New (Ctrl+N)".
  std::string text = node.statusText.empty() ? node.text : node.statusText + ": " + node.text;
  std::string out;
  bool bracket = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t') {
      out += " (";
      bracket = true;
    } else if (c == '&' && i + 1 < text.size() && text[i + 1] != '&') {
      continue;  // a mnemonic mark, not shown in a tooltip
    } else {
      // Of a doubled mark the first is kept here and the second, followed by a letter, is skipped:
      // "A&&B" shows "A&B".
      out += c;
    }
  }
  if (bracket) out += ')';
  constexpr std::size_t kMaxToolTip = 80;
  if (out.size() > kMaxToolTip) out.resize(kMaxToolTip);
  return out;
}

std::vector<NumberedWindowEntry> RunTimeMenus::NumberedWindowEntries(
    const std::vector<std::string>& titles, const std::string& window_list_text) {
  std::vector<NumberedWindowEntry> out;
  if (titles.empty()) return out;
  out.push_back({0, std::string()});
  int id = kFirstNumberedWindowId;
  for (std::size_t i = 0; i < titles.size(); ++i, ++id) {
    // Entries 1 to 9 get "&1 " to "&9 ", the tenth "1&0 " with its zero as mnemonic, later ones no
    // number.
    char prefix[16] = "";
    if (i < 9)
      std::snprintf(prefix, sizeof prefix, "&%d ", static_cast<int>(i + 1));
    else if (i == 9)
      std::snprintf(prefix, sizeof prefix, "1&0 ");
    out.push_back({id, prefix + titles[i]});
    if (id > kLastNumberedWindowId) break;
  }
  out.push_back({0, std::string()});
  out.push_back({kWindowListId, window_list_text});
  return out;
}

void RunTimeMenus::RebuildNumberedMenu() {
  surface_->SetNumberedWindowEntries(
      NumberedWindowEntries(surface_->SheetWindowTitles(), window_list_text_));
}

bool RunTimeMenus::ActivateNumberedWindow(int message_id) {
  if (message_id < kFirstNumberedWindowId) return false;
  // The offset is the position in SheetWindowTitles(), 0 for the top window; it fits as long as
  // the stacking order is that of the last rebuild.
  return surface_->ActivateSheetWindowAt(message_id - kFirstNumberedWindowId);
}
