#pragma once
// The library menu and the numbered library folders in the main menu, over the component
// index: where the symbol folder is, what seeds the index's stamp, and the menu nodes.
#include <functional>
#include <string>
#include <vector>

#include "app/menus/menu_builders.h"
#include "sheets/library_index.h"

class RunTimeMenus;

// What locating the library needs of the shell.
struct LibraryLocation {
  std::string base_folder;
  std::string alternative_data_folder;  // used when not empty
  std::string ini_path;                 // halvard.ini: SYM_DIR and EXEDIR
  std::string program_folder;           // the stamp's seed without base bin and EXEDIR
  long language = 1;
};

inline constexpr const char* kSymbolDirectoryKey = "SYM_DIR";
inline constexpr const char* kExecutableDirectoryKey = "EXEDIR";

// The symbol folder (root + "sym", or SYM_DIR when longer than one character), misc and the
// stamp's seed folders: base bin, EXEDIR's bin, the program's folder.
LibraryIndexSettings LibraryIndexSettingsFor(const LibraryLocation& location);

// The folder of the running program file; empty when the system does not say.
std::string RunningProgramFolder();

// Builds or reuses the index and adds its nodes below `parent`; `status` shows text 433 while
// it runs and -1 after.
LibraryIndexBuild BuildLibraryMenu(RunTimeMenus& menus, int parent, const LibraryLocation& location,
                                   const std::function<void(int)>& status);

// Library folders 3..99 of the base folder that exist, by their titles, else their paths.
std::vector<LibraryFolderMenuEntry> ListLibraryFolders(const std::string& base_folder,
                                                       int language);
