#pragma once
// What the program's main menu shows besides its fixed entries: the parts-list update before
// the build, the recent files and the open project's members. (The library folders come with
// the component library.)
#include "app/menus/menus_part.h"

class ProgramMenuSources final : public MainMenuSources {
 public:
  std::string MessageText(int number) override { return GetMenusPart().MessageText(number); }
  bool PartsListUpdateOption() override;
  void TouchCircuitSheets() override;
  void AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu) override;
  // Entry i names recent file i: its title, in the language's words when the symbol texts
  // have them, else its path. The list ends at its first empty slot.
  std::vector<std::string> RecentFileTitles() override;
  void SetLanguage(int language) { language_ = language; }

 private:
  int language_ = 1;
};
