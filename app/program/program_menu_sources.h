#pragma once
// What the program's main menu shows besides its fixed entries: the parts-list update before
// the build, the recent files by their titles, the numbered library folders, the component
// library and the open project's members.
#include "app/menus/menus_part.h"

class ProgramMenuSources final : public MainMenuSources {
 public:
  std::string MessageText(int number) override { return GetMenusPart().MessageText(number); }
  bool PartsListUpdateOption() override;
  void TouchCircuitSheets() override;
  std::vector<std::string> RecentFileTitles() override;
  void SetLanguage(int language) { language_ = language; }
  void AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu) override;
  std::vector<LibraryFolderMenuEntry> LibraryFolders() override;
  void BuildLibraryMenu(RunTimeMenus& menus, int parent) override;

 private:
  int language_ = 1;
};
