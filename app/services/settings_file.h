#pragma once
// The main window's placement and bar switches in the program's section of halvard.ini. Read
// at start-up, written once at shut-down; every other line of the file is kept as it was.
#include <optional>
#include <string>
#include <string_view>

#include "app/services/app_settings.h"

inline constexpr char kProgramSection[] = "KESTROLM";
inline constexpr char kLanguageKey[] = "LANGUAGE";
inline constexpr char kWindowKey[] = "WINDOW";
inline constexpr char kToolbarKey[] = "TOOLBAR";
inline constexpr char kStatusBarKey[] = "STATUSBAR";

// Pixel values beyond this would overflow the 1/1024-pixel fields once multiplied.
inline constexpr long kLargestPlacementPixels = 2'000'000;

// The value of `key` in the program's section; nullopt when the file or the key is missing.
std::optional<std::string> ReadProgramSetting(const std::string& ini_path, const char* key);

// Takes x, y, width and height ("x y width height", pixels) and the two bar switches from
// `ini_path` into `settings`. A placement with a value that is not a number or lies beyond
// kLargestPlacementPixels is ignored whole; a missing key keeps what `settings` holds.
void ReadWindowSettings(const std::string& ini_path, AppSettings* settings);
// The same from the file's bytes.
void ParseWindowSettings(std::string_view ini_text, AppSettings* settings);

// Writes the placement and the bar switches of `settings` into `ini_path` in one atomic
// replacement. A file that exists but cannot be read is left alone. 1 when written, else 0.
int WriteSettingsFile(const std::string& ini_path, const AppSettings& settings);

// Makes the folder that holds `ini_path`: a new user has none until the settings are first
// written, and a dialog that keeps its choice there writes before that.
void MakeSettingsFolder(const std::string& ini_path);
