/*
 * Turns the shell's folders and ini settings into the inputs of the component index, and the
 * index's nodes into run-time menu commands. BuildLibraryMenu derives the settings, gets the index
 * for them and then adds its nodes. ListLibraryFolders stands apart from that path and probes the
 * disk for numbered folders. Nothing is cached here, so each call reads the ini file or the disk
 * again.
 */
#include "app/library/library_menu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "app/library/library_folder_name.h"
#include "app/menus/run_time_menus.h"
#include "app/services/settings_file.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "sheets/library_positions.h"

namespace {

constexpr char kSymbolFolderName[] = "sym";
constexpr char kMiscFolderName[] = "misc";
constexpr char kBinFolderName[] = "bin";

// A setting counts only when it is longer than one character.
std::string LongSetting(const std::string& ini_path, const char* key) {
  const std::string value = platform::GetProfileString(kProgramSection, key, "", ini_path);
  // A missing key and a one-character value such as "0" both come back empty, so callers need only
  // test for empty.
  return value.size() > 1 ? value : std::string();
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts; a path that cannot be read does
  // not.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

LibraryIndexSettings LibraryIndexSettingsFor(const LibraryLocation& location) {
  LibraryIndexSettings settings;
  // Only the symbol folder moves with the alternative data folder; misc and the first stamp folder
  // stay under the base folder.
  const std::string root = location.alternative_data_folder.empty()
                               ? location.base_folder
                               : location.alternative_data_folder;
  settings.symbol_folder = platform::JoinPath(root, kSymbolFolderName);
  const std::string symbol_override = LongSetting(location.ini_path, kSymbolDirectoryKey);
  // The setting replaces the whole path, so "sym" is not appended to it.
  if (!symbol_override.empty())
    settings.symbol_folder = platform::NormalizeSeparators(symbol_override);
  settings.base_folder = location.base_folder;
  settings.misc_folder = platform::JoinPath(location.base_folder, kMiscFolderName);
  settings.stamp_folders.push_back(platform::JoinPath(location.base_folder, kBinFolderName));
  const std::string program = LongSetting(location.ini_path, kExecutableDirectoryKey);
  if (!program.empty())
    settings.stamp_folders.push_back(
        platform::JoinPath(platform::NormalizeSeparators(program), kBinFolderName));
  if (!location.program_folder.empty()) settings.stamp_folders.push_back(location.program_folder);
  settings.language = location.language;
  return settings;
}

std::string RunningProgramFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string must be built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return platform::DirectoryName(std::string(path, static_cast<std::size_t>(length)));
}

LibraryIndexBuild BuildLibraryMenu(RunTimeMenus& menus, int parent, const LibraryLocation& location,
                                   const std::function<void(int)>& status) {
  if (status) status(kStatusBuildingLibraryMenu);
  LibraryIndexBuild build = BuildLibraryIndex(LibraryIndexSettingsFor(location), parent);
  for (const LibraryMenuNode& node : build.nodes)
    menus.AddMenuCommand(node.parent, node.text, node.id, 1, 1, 1, node.kind, "");
  if (status) status(-1);
  return build;
}

std::vector<LibraryFolderMenuEntry> ListLibraryFolders(const std::string& base_folder,
                                                       int language) {
  std::vector<LibraryFolderMenuEntry> folders;
  // A gap does not end the scan: with only lib3 and lib7 present, the entries carry 3 and 7.
  for (int n = kFirstNumberedLibraryFolder; n <= kLastNumberedLibraryFolder; ++n) {
    const std::string folder = platform::JoinPath(base_folder, NumberedLibraryFolderName(n));
    if (!IsFolder(folder)) continue;
    const auto title = ReadLibraryTitle(folder, language);
    folders.push_back({n, title ? *title : folder});
  }
  return folders;
}
