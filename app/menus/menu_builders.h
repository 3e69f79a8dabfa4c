#pragma once
// Building the run-time menus from the command tables: the main menu with its recent files,
// library folders, component library and project members, and a sheet window's context menu.
#include <functional>
#include <string>
#include <vector>

class RunTimeMenus;

inline constexpr int kMaxRecentFiles = 8;
inline constexpr int kMaxRecentComponents = 8;
inline constexpr int kMaxProjectMenuMembers = 390;  // ids 9510-9899
inline constexpr int kRecentFilesText = 500;

struct LibraryFolderMenuEntry {
  int number = 0;  // the entry's id is 10000 + number
  std::string text;
};

struct ProjectMenuMember {
  bool folder = false;  // folders go under 9502, files under 9501
  std::string text;
};

// What the main menu shows besides its fixed entries; the program fills it from its settings,
// library and project, a test from its own fixture.
class MainMenuSources {
 public:
  virtual ~MainMenuSources() = default;
  virtual bool HasSheetTable() { return true; }
  virtual std::string MessageText(int number) = 0;
  // With the parts-list update option on, every circuit is brought up to date and redrawn first.
  virtual bool PartsListUpdateOption() { return false; }
  virtual void TouchCircuitSheets() {}
  virtual std::vector<std::string> RecentFileTitles() { return {}; }
  virtual std::vector<LibraryFolderMenuEntry> LibraryFolders() { return {}; }
  // Adds the component library's nodes below `parent` (the menu is built there).
  virtual void BuildLibraryMenu(RunTimeMenus& menus, int parent) { (void)menus, (void)parent; }
  virtual std::vector<ProjectMenuMember> ProjectMembers() { return {}; }
  // The project's members below the two headings (ids from 9510); by default those of
  // ProjectMembers().
  virtual void AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu);
};

// The result of showing the tree; 0 without a sheet table.
int BuildMainMenu(RunTimeMenus& menus, MainMenuSources& sources);

// What decides a sheet window's context menu.
struct ContextMenuFacts {
  int sheet_type = 0;       // 9: a library window
  int library_mode = 0;     // the library window's mode value
  bool library_entry_selected = false;
  bool one_parts_list_selected = false;  // exactly one object selected, a PART_LIST
  int run_state = 0;
  std::vector<std::string> recent_components;  // display names, most recent first
};


// Builds the context tree (type 3); each entry added with parent 101, so a given state is set
// in the main tree too. Does not show it.
void BuildContextMenuTree(RunTimeMenus& menus, const ContextMenuFacts& facts,
                          const std::function<std::string(int)>& message_text);
