#pragma once
// What the program's main menu shows besides its fixed entries: the parts-list update before
// the build and the open project's members. (Recent files and the library folders come with
// the file commands and the component library.)
#include "app/menus/menus_part.h"

class ProgramMenuSources final : public MainMenuSources {
 public:
  std::string MessageText(int number) override { return GetMenusPart().MessageText(number); }
  bool PartsListUpdateOption() override;
  void TouchCircuitSheets() override;
  void AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu) override;
};
