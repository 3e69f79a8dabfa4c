#pragma once
// Helpers of the menu tests: message texts that name their number, and a tree flattened into
// one line per node ("depth id text flags"), so an expected tree reads as the menu looks.
#include <string>
#include <vector>

#include "app/menus/menu_builders.h"
#include "app/menus/menu_node.h"

namespace menus_test {

// Message N reads "tN", a few with the shortcuts the language files give them.
inline std::string FakeText(int number) {
  switch (number) {
    case 167:
      return "t167|Ctrl+N";
    case 177:
      return "&t177|Ctrl+Z";
    case 176:
      return "t176|Del";
    default:
      return "t" + std::to_string(number);
  }
}

inline void Flatten(const MenuNode& node, int depth, std::vector<std::string>& out) {
  for (const auto& child : node.children) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    if (child->commandId == 0 && child->children.empty()) {
      line += "-";
    } else {
      line += std::to_string(child->commandId) + " " + child->text + " " +
              std::to_string(child->flags);
      if (!child->statusText.empty()) line += " [" + child->statusText + "]";
    }
    out.push_back(line);
    Flatten(*child, depth + 1, out);
  }
}

inline std::vector<std::string> Flatten(const MenuNode* root) {
  std::vector<std::string> out;
  if (root != nullptr) Flatten(*root, 0, out);
  return out;
}

class FakeMenuSources : public MainMenuSources {
 public:
  std::string MessageText(int number) override { return FakeText(number); }
  std::vector<std::string> RecentFileTitles() override { return recent_files; }
  std::vector<LibraryFolderMenuEntry> LibraryFolders() override { return folders; }
  std::vector<ProjectMenuMember> ProjectMembers() override { return members; }
  void BuildLibraryMenu(RunTimeMenus& menus, int parent) override {
    if (!with_library) return;
    // A library sub-folder (its own popup) with one item, as the library index adds them.
    menus.AddMenuCommand(parent, "Valves", 7000, 1, 1, 1, 0, "");
    menus.AddMenuCommand(7000, "3/2-way valve", 5001, 1, 1, 1, 0, "");
  }
  bool HasSheetTable() override { return sheet_table; }

  std::vector<std::string> recent_files;
  std::vector<LibraryFolderMenuEntry> folders;
  std::vector<ProjectMenuMember> members;
  bool with_library = false;  // a library sub-folder with one item
  bool sheet_table = true;
};

}  // namespace menus_test
