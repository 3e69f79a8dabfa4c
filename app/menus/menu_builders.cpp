/*
 * Walks the command table's rows in order and adds each as a heading, entry, separator or run-time
 * list to a RunTimeMenus tree. The main menu takes the rows of its own tree and fills the lists
 * from MainMenuSources; the context menu also filters its rows by the facts of the window. Parents
 * are found by command id while adding, so a parent's row must come before those of its children.
 * BuildMainMenu shows the tree itself; BuildContextMenuTree leaves that to its caller.
 */
#include "app/menus/menu_builders.h"

#include "app/menus/menu_accelerators.h"
#include "app/menus/menu_node.h"
#include "app/menus/run_time_menus.h"
#include "commands/command_tables.h"

namespace {

using commands::MenuCondition;
using commands::MenuInsert;
using commands::MenuRow;
using commands::MenuTree;

constexpr int kLibraryWindow = 9;
// The bits 0x400, 0x10 and 0x2 count: a run state of 0x10 is blocked, one of 0x1 is not.
constexpr int kRunStateOpenBlocked = 0x412;  // opening is refused while any of these is set
constexpr int kProjectFileMenu = 9501;
constexpr int kProjectFolderMenu = 9502;
// The run-time ids must not overlap, as a lookup by id returns the first match: 8600-8607
// components, 9000-9007 recent files, 9510-9899 project members, 10000-10099 library folders.
constexpr int kFirstProjectMember = 9510;
constexpr int kFirstRecentFile = 9000;
constexpr int kFirstLibraryFolder = 10000;
constexpr int kFirstRecentComponent = 8600;

int AddText(RunTimeMenus& menus, int parent, const std::string& text, int id, int flags,
            const std::string& status = std::string()) {
  return menus.AddMenuCommand(parent, text, id, flags, GetAcceleratorModifiers(text),
                              GetAcceleratorKey(text), 0, status);
}

void AddSeparator(RunTimeMenus& menus, int parent) {
  menus.AddMenuCommand(parent, std::string(), kSeparatorCommand, 0, 1, 1, 0, std::string());
}

void AddInsert(RunTimeMenus& menus, MainMenuSources& sources, const MenuRow& row) {
  switch (row.insert) {
    case MenuInsert::kRecentFiles: {
      const auto titles = sources.RecentFileTitles();
      if (titles.empty()) return;
      AddText(menus, row.parent, sources.MessageText(kRecentFilesText), names::kCmdRecentFilesMenu,
              kMenuEnabled);
      // Titles are added directly and not with AddText, so nothing in them is read as a shortcut.
      // The heading above must exist first, because it is their parent.
      for (std::size_t i = 0; i < titles.size() && i < kMaxRecentFiles; ++i)
        menus.AddMenuCommand(names::kCmdRecentFilesMenu, titles[i],
                             kFirstRecentFile + static_cast<int>(i), kMenuEnabled, 1, 1, 0, "");
      AddSeparator(menus, row.parent);
      return;
    }
    case MenuInsert::kLibraryFolders: {
      const auto folders = sources.LibraryFolders();
      for (const auto& folder : folders)
        if (folder.number >= 0 && folder.number < 100)
          menus.AddMenuCommand(row.parent, folder.text, kFirstLibraryFolder + folder.number,
                               kMenuEnabled, 1, 1, 0, "");
      if (!folders.empty()) AddSeparator(menus, row.parent);
      return;
    }
    case MenuInsert::kLibraryMenu:
      sources.BuildLibraryMenu(menus, row.parent);
      return;
    case MenuInsert::kProjectMembers:
      // Both headings must be in the tree by now; without them AddMenuCommand finds no parent and
      // adds nothing.
      sources.AddProjectMenuItems(menus, kProjectFileMenu, kProjectFolderMenu);
      // The two headings are greyed while they list nothing. One that lists members must
      // open, as a list heading takes the state of its entries: greyed, it kept every member
      // out of the user's reach.
      for (const int heading : {kProjectFileMenu, kProjectFolderMenu})
        if (const MenuNode* node = menus.FindMainNode(heading); node && !node->children.empty())
          menus.SetCommandState(heading, nullptr, kMenuEnabled);
      return;
    default:
      return;
  }
}

bool ContextConditionHolds(MenuCondition condition, const ContextMenuFacts& f) {
  const bool library = f.sheet_type == kLibraryWindow;
  switch (condition) {
    case MenuCondition::kAlways:
      return true;
    case MenuCondition::kLibraryNewCircuit:
      // Modes 1 to 3 meet neither this condition nor the next, so a row with either one is left
      // out for them.
      return library && f.library_mode <= 0;
    case MenuCondition::kLibraryNewCircuitInFolder:
      return library && f.library_mode > 3;
    case MenuCondition::kLibraryWindow:
      return library;
    case MenuCondition::kNotLibraryWindow:
      return !library;
    case MenuCondition::kLibraryWithSelection:
      return library && f.library_entry_selected;
    case MenuCondition::kLibraryWithoutSelection:
      return library && !f.library_entry_selected;
    case MenuCondition::kOnePartsListSelected:
      return f.one_parts_list_selected;
    case MenuCondition::kNotOnePartsListSelected:
      return !f.one_parts_list_selected;
    case MenuCondition::kRunning:
      return (f.run_state & kRunStateOpenBlocked) != 0;
    case MenuCondition::kNotRunning:
      return (f.run_state & kRunStateOpenBlocked) == 0;
    case MenuCondition::kRecentComponents:
      return !f.recent_components.empty();
  }
  return false;
}

}  // namespace

void MainMenuSources::AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu) {
  const auto members = ProjectMembers();
  // One index runs over files and folders together, so id - 9510 is the member's position in
  // ProjectMembers(): a file then a folder get 9510 and 9511, each under its own heading.
  for (std::size_t i = 0; i < members.size() && i < kMaxProjectMenuMembers; ++i)
    menus.AddMenuCommand(members[i].folder ? folder_menu : file_menu, members[i].text,
                         kFirstProjectMember + static_cast<int>(i), kMenuEnabled, 1, 1, 0, "");
}

int BuildMainMenu(RunTimeMenus& menus, MainMenuSources& sources) {
  // Returns before the old tree is touched, so the menu shown so far stays.
  if (!sources.HasSheetTable()) return 0;
  if (sources.PartsListUpdateOption()) sources.TouchCircuitSheets();
  // Set before ShowMenuTree, which uses this text for the window list entry.
  menus.SetWindowListText(sources.MessageText(kWindowListText));
  menus.CreateMenuTree(kMainMenuTree);
  for (const MenuRow& row : commands::MenuRows()) {
    if (row.tree != MenuTree::kMain) continue;
    if (row.insert != MenuInsert::kNone) {
      AddInsert(menus, sources, row);
    } else if (row.command == 0) {
      AddSeparator(menus, row.parent);
    } else {
      // The status text is the parent heading's own text, found by its command in the main rows; a
      // tooltip then reads "parent: entry".
      const std::string status = row.status_from_parent ? sources.MessageText([&] {
        for (const MenuRow& p : commands::MenuRows())
          if (p.tree == MenuTree::kMain && p.command == row.parent) return p.text;
        return 0;
      }())
                                                        : std::string();
      AddText(menus, row.parent, sources.MessageText(row.text), row.command, row.flags, status);
    }
  }
  return menus.ShowMenuTree(kMainMenuTree);
}

void BuildContextMenuTree(RunTimeMenus& menus, const ContextMenuFacts& facts,
                          const std::function<std::string(int)>& message_text) {
  menus.CreateMenuTree(kContextMenuTree);
  for (const MenuRow& row : commands::MenuRows()) {
    if (row.tree != MenuTree::kContext || !ContextConditionHolds(row.condition, facts)) continue;
    if (row.insert == MenuInsert::kRecentComponents) {
      for (std::size_t i = 0; i < facts.recent_components.size() && i < kMaxRecentComponents; ++i)
        menus.AddMenuCommand(kSetStateParent, facts.recent_components[i],
                             kFirstRecentComponent + static_cast<int>(i), kMenuEnabled, 1, 1, 0,
                             "");
      continue;
    }
    // Parent 101 puts the entry at the top level and also sets its state in the main tree; a row
    // with its own parent goes below that entry in the context tree.
    const int parent = row.parent == 0 ? kSetStateParent : row.parent;
    if (row.command == 0) {
      menus.AddMenuCommand(parent, std::string(), kSeparatorCommand, 0, 1, 1, 0, "");
      continue;
    }
    // "&Open|Ctrl+O" becomes "Open"; the shortcut goes with it, hence modifiers and key 1.
    const std::string text = StripMenuText(message_text(row.text));
    menus.AddMenuCommand(parent, text, row.command, row.flags, 1, 1, 0, "");
  }
}
