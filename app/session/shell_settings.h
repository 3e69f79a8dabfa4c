#pragma once
// The user's state kept between sessions: the main window's placement and bar switches, the
// workspace switch, the recent files, the last inserted library entries, the option values of
// the options file and the view file's switch. One object for the program; tests reset it.
#include <cstdint>
#include <string>
#include <vector>

#include "dorvex/dorvex.h"

inline constexpr int kKeptRecentFiles = 8;
inline constexpr int kMaxLastInserted = 8;
// Whatever the options file says: at most this many windows, exactly this many objects.
inline constexpr int kMaxWindowNumber = 190;
inline constexpr int kForcedMaxObjectNumber = 16000;
inline constexpr int kForcedPriority = 4;
// The two texts the options reader fills hold this many bytes.
inline constexpr int kOptionTextSize = 255;

struct LastInsertedEntry {
  std::string name;  // the entry's name (one word)
  std::string rest;  // the rest of its line
  bool operator==(const LastInsertedEntry&) const = default;
};

struct ShellSettings {
  // Main window: 1/1024 pixel; x = y = kMaximisedPosition for a maximised window.
  std::int32_t x = 40 * 1024, y = 40 * 1024, width = 1024 * 1024, height = 700 * 1024;
  std::int32_t show_state = 1;
  std::int32_t workspace_switch = 0;
  std::int32_t toolbar_shown = 0;
  std::int32_t status_bar_shown = 1;
  std::string kept_text;                         // empty: none
  std::vector<std::string> recent_files;         // newest first, at most kKeptRecentFiles
  std::vector<LastInsertedEntry> last_inserted;  // at most kMaxLastInserted

  // The options file's values, and what reading it forces beside them.
  OptionValues options{};
  std::string command_text, start_text;  // the outside process's command and start texts
  int animation_switch = 0;              // not SHOW_AUTO
  int accuracy_absolute = 0, accuracy_relative = 0;
  double accuracy = 0.0;
  char dde_service[DORVEX_DDE_TEXT_SIZE] = {};
  char dde_topic[DORVEX_DDE_TEXT_SIZE] = {};

  // The misc folder's view file.
  int view_switch = 0;
  std::string view_text;  // empty: none
};

// The program's settings; defaults until a file is read.
ShellSettings& GetShellSettings();
// Back to the defaults (tests, and a second start-up in one process).
void ResetShellSettings();
// The option values a fresh installation starts with.
OptionValues DefaultOptionValues();

// Where the session files live: the base folder (misc and tmp lie below it), and the folder
// the options file may name as the alternative data folder (empty: none).
void SetSessionFolders(const std::string& base_folder, const std::string& alternative_data_folder);
const std::string& SessionBaseFolder();
const std::string& AlternativeDataFolder();
// The folder the library and the circuit folder lie below: the alternative data folder while
// the data-folder option is on and that folder exists, else the base folder.
std::string DataRootFolder();
// The open project's base name, else <base folder>/misc/Pelvane.
std::string SessionBaseName();
// <base folder>/<folder>/<leaf>.
std::string SessionPath(const char* folder, const std::string& leaf);
