#pragma once
// Where a library the program loads for one call lies (the diagram editor, the parts
// catalogue): beside the program or in the given bin folders, else in the bin folder below
// the folder the settings' "EXEDIR" names.

#include <string>
#include <vector>

struct PluginSearch {
  std::vector<std::string> bin_folders;  // searched after the program's own folder
  std::string exedir;                    // "EXEDIR", read whole; used when longer than 1
};

// The settings' key naming the folder whose bin/ holds the libraries.
inline constexpr const char* kExeDirKey = "EXEDIR";

// The search the program makes: its own folder, then "EXEDIR" of `ini_section` in `ini_path`.
PluginSearch ReadPluginSearch(const std::string& ini_path, const std::string& ini_section);

// The path of `file_name` where the search finds it. When it is nowhere, the path it would
// have below "EXEDIR" (or beside the program, without one), so that a report names a path.
std::string FindPluginLibrary(const std::string& file_name, const PluginSearch& search);
