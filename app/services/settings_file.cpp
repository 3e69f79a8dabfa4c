/*
 * Carries the window placement and bar switches between an ini text and AppSettings. Reading
 * parses the file's bytes into an IniDocument, checks the placement in pixels and scales it to
 * units of 1/1024 pixel. Writing reads the file again first, sets its three keys in that document
 * and replaces the file with the result.
 */
#include "app/services/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/ini_file.h"

namespace {

constexpr int kUnit = 1024;

// Reads the whole file; false when it exists but cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text) {
  std::error_code error;
  // A missing file answers true and leaves `text` untouched, so callers go on with an empty
  // document; only a failed check gives false here.
  if (!std::filesystem::exists(path, error)) return !error;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  // An empty file sets failbit on `bytes`, not on `in`, so it still counts as read.
  bytes << in.rdbuf();
  *text = bytes.str();
  return !in.bad();
}

bool ParsePlacement(const std::string& text, long values[4]) {
  const char* p = text.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    // strtol skips leading blanks, so each round can start where the last number ended; `end == p`
    // means no number was left. At the limit the later product still fits 32 bits: 2000000 * 1024
    // = 2048000000.
    if (end == p || errno == ERANGE || v < -kLargestPlacementPixels || v > kLargestPlacementPixels)
      return false;
    values[i] = v;
    p = end;
  }
  return true;
}

// The division drops the fraction toward zero: 1535 units give 1 pixel.
long ToPixels(std::int32_t units) { return units == kMaximisedPosition ? -10000 : units / kUnit; }

}  // namespace

std::optional<std::string> ReadProgramSetting(const std::string& ini_path, const char* key) {
  std::string text;
  if (!ReadWholeFile(ini_path, &text)) return std::nullopt;
  return platform::IniDocument::Parse(text).Get(kProgramSection, key);
}

void ReadWindowSettings(const std::string& ini_path, AppSettings* settings) {
  std::string text;
  if (ReadWholeFile(ini_path, &text)) ParseWindowSettings(text, settings);
}

void ParseWindowSettings(std::string_view ini_text, AppSettings* settings) {
  const platform::IniDocument ini = platform::IniDocument::Parse(ini_text);
  if (const auto window = ini.Get(kProgramSection, kWindowKey)) {
    long values[4];
    if (ParsePlacement(*window, values)) {
      // -10000 for x and y is the maximised marker in pixels.
      settings->x =
          values[0] == -10000 ? kMaximisedPosition : static_cast<std::int32_t>(values[0] * kUnit);
      settings->y =
          values[1] == -10000 ? kMaximisedPosition : static_cast<std::int32_t>(values[1] * kUnit);
      // A stored -1 becomes -1024, still negative, and WriteSettingsFile turns it back into -1.
      settings->width = static_cast<std::int32_t>(values[2] * kUnit);
      settings->height = static_cast<std::int32_t>(values[3] * kUnit);
    }
  }
  // A non-zero number is stored as 1; a value that gives no number leaves the field alone.
  auto flag = [&](const char* key, std::int32_t* field) {
    if (const auto value = ini.Get(kProgramSection, key)) {
      if (const auto number = platform::ParseLeadingInt(*value)) *field = *number != 0 ? 1 : 0;
    }
  };
  flag(kToolbarKey, &settings->toolbarShown);
  flag(kStatusBarKey, &settings->statusBarShown);
}

int WriteSettingsFile(const std::string& ini_path, const AppSettings& settings) {
  std::string text;
  // A missing file passes with empty text and is created below; an unreadable one stops here,
  // since a write would drop its other lines.
  if (!ReadWholeFile(ini_path, &text)) return 0;
  platform::IniDocument ini = platform::IniDocument::Parse(text);
  // A maximised window keeps -1 for its size, which reads back as "frame chooses".
  const long w = settings.width < 0 ? -1 : settings.width / kUnit;
  const long h = settings.height < 0 ? -1 : settings.height / kUnit;
  const std::string window = std::to_string(ToPixels(settings.x)) + " " +
                             std::to_string(ToPixels(settings.y)) + " " + std::to_string(w) + " " +
                             std::to_string(h);
  if (!ini.Set(kProgramSection, kWindowKey, window) ||
      !ini.Set(kProgramSection, kToolbarKey, settings.toolbarShown ? "1" : "0") ||
      !ini.Set(kProgramSection, kStatusBarKey, settings.statusBarShown ? "1" : "0"))
    return 0;
  MakeSettingsFolder(ini_path);
  return platform::WriteFileAtomically(ini_path, ini.Serialize()) ? 1 : 0;
}

void MakeSettingsFolder(const std::string& ini_path) {
  std::error_code error;  // a folder that cannot be made shows as the write's failure
  std::filesystem::create_directories(std::filesystem::path(ini_path).parent_path(), error);
}
