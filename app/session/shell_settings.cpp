/*
 * Holds the session's one ShellSettings object and its two folders, and derives base names and
 * paths from them. GetShellSettings hands the object out by reference, so its users share each
 * change. The folders are kept apart from it and are set through SetSessionFolders.
 */
#include "app/session/shell_settings.h"

#include <filesystem>

#include "names/string_table.h"
#include "platform/paths.h"
#include "sheets/project_files.h"

namespace {

// Built on first use, so a caller running during static initialisation still gets an object with
// its defaults.
ShellSettings& Settings() {
  static ShellSettings settings = [] {
    ShellSettings s;
    s.options = DefaultOptionValues();
    return s;
  }();
  return settings;
}

std::string g_base_folder = ".";
std::string g_alternative_folder;

}  // namespace

ShellSettings& GetShellSettings() { return Settings(); }

// Assigns into the same object, so references handed out earlier stay valid. The folders are not
// reset.
void ResetShellSettings() {
  Settings() = ShellSettings();
  Settings().options = DefaultOptionValues();
}

// The braces zero the fields first, so an option not named below starts at 0 or null.
OptionValues DefaultOptionValues() {
  OptionValues v{};
  v.make_preview = 1;
  v.preview = 1;
  v.backup_copies = 0;
  v.raster[0] = 6;
  v.raster[1] = 6;
  v.raster[2] = 1;
  v.raster[3] = 0;
  v.values_mask = 0;
  // A grid shown before the user picked its spacing and look is a medium grid of dots.
  v.grid_medium = 1;
  v.grid_dots = 1;
  // Sounds stay off until the user turns them on, as the circuit model's defaults have them.
  v.sound_switch = 0;
  v.sound_relay = 0;
  v.sound_valve = 0;
  v.sound_horn = 0;
  v.interval = 100;
  v.time_factor = 1.0;
  v.priority = kForcedPriority;
  v.ani_speed = 5;
  v.show_auto = 1;
  v.max_undo_level = 128;
  v.max_object_number = kForcedMaxObjectNumber;
  v.max_job_cache_size = 64;
  v.max_window_number = kMaxWindowNumber;
  v.part_list_update = 1;
  v.sim_color_p1 = 0xFF0000;
  v.sim_color_p2 = 0x0000FF;
  v.sim_color_h1 = 0xFF0000;
  v.sim_color_h2 = 0x0000FF;
  v.sim_color_e = 0x0000FF;
  return v;
}

void SetSessionFolders(const std::string& base_folder, const std::string& alternative_data_folder) {
  g_base_folder = base_folder.empty() ? std::string(".") : base_folder;
  g_alternative_folder = alternative_data_folder;
}

const std::string& SessionBaseFolder() { return g_base_folder; }
const std::string& AlternativeDataFolder() { return g_alternative_folder; }

// The alternative folder is used when its switch is on, it is named and it exists as a directory.
// A failed check does not throw but falls back to the base folder.
std::string DataRootFolder() {
  std::error_code error;
  if (GetShellSettings().options.file_server_dir != 0 && !g_alternative_folder.empty() &&
      std::filesystem::is_directory(g_alternative_folder, error))
    return g_alternative_folder;
  return g_base_folder;
}

std::string SessionBaseName() {
  if (const ProjectRecord* project = GetProjectRecord())
    if (!project->base_name.empty()) return project->base_name;
  return SessionPath("misc", names::StringTableText(names::kStrSessionBaseWord));
}

std::string SessionPath(const char* folder, const std::string& leaf) {
  return platform::JoinPath(platform::JoinPath(g_base_folder, folder), leaf);
}
