/*
 * Turns a plug-in's file name into a path by trying the program's own places, then the settings
 * folder's bin, and otherwise builds a path where no file was found.
 */
#include "app/plugin_calls/plugin_library_path.h"

#include "platform/dynamic_library.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

std::string ExeDirBin(const PluginSearch& search) {
  // A one-character folder such as "/" counts as not set and gives an empty text.
  return search.exedir.size() > 1 ? platform::JoinPath(search.exedir, "bin") : std::string();
}

}  // namespace

PluginSearch ReadPluginSearch(const std::string& ini_path, const std::string& ini_section) {
  PluginSearch search;
  search.exedir = platform::NormalizeSeparators(
      platform::GetProfileString(ini_section, kExeDirKey, "", ini_path));
  return search;
}

std::string FindPluginLibrary(const std::string& file_name, const PluginSearch& search) {
  if (auto found = platform::FindLibraryBesideProgram(file_name, search.bin_folders)) {
    return *found;
  }
  const std::string exedir_bin = ExeDirBin(search);
  if (!exedir_bin.empty()) {
    if (auto found = platform::FindLibraryBesideProgram(file_name, {exedir_bin})) return *found;
    // Returned although the search failed, so loading it fails under a path the user can be shown.
    return platform::JoinPath(exedir_bin, file_name);
  }
  return platform::JoinPath(platform::ProgramDirectory(), file_name);
}
