/*
 * Keeps the export settings in one object shared by the whole library, and does the geometry that
 * brings symbol points onto the DXF sheet. ReloadDxfSettings overwrites that object from the ini
 * file, and LineTypeName hands out pointers into its strings, so such a pointer should not be kept
 * across a reload. PlacePoint takes its rotation from AngleCosSin and does not touch the settings.
 */
#include "dorvex/dxf_settings.h"

#include <cmath>
#include <cstdlib>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace dorvex {
namespace {

constexpr char kSection[] = "KESTROLM";
constexpr std::size_t kLineTypeNameLimit = 60;

std::string ReadName(const std::string& ini, const char* key, const char* fallback) {
  std::string name = platform::GetProfileString(kSection, key, fallback, ini);
  // An empty name would make an unnamed line type; a long one is cut as the program always did.
  if (name.empty()) name = fallback;
  if (name.size() > kLineTypeNameLimit) name.resize(kLineTypeNameLimit);
  return name;
}

}  // namespace

// Built with the defaults on first use, so the settings can be read before any reload has run.
DxfSettings& CurrentDxfSettings() {
  static DxfSettings settings;
  return settings;
}

std::string ProgramIniPath() { return platform::SettingsFilePath(); }

void ReloadDxfSettings() {
  // The fallbacks come from a fresh object and not from the current settings, so a key removed
  // from the ini file returns to its default instead of keeping the last value.
  const DxfSettings defaults;
  const std::string ini = ProgramIniPath();
  DxfSettings& settings = CurrentDxfSettings();
  settings.solid_name = ReadName(ini, "SOLID", defaults.solid_name.c_str());
  settings.dashed_name = ReadName(ini, "DASHED", defaults.dashed_name.c_str());
  settings.dash_dot_name = ReadName(ini, "DASHDOT", defaults.dash_dot_name.c_str());
  settings.text_factor_percent =
      platform::GetProfileInt(kSection, "DXFTEXT", defaults.text_factor_percent, ini);
}

const char* LineTypeName(int line_type) {
  const DxfSettings& settings = CurrentDxfSettings();
  if (line_type == 3 || line_type == 4) return settings.dashed_name.c_str();
  if (line_type == 5) return settings.dash_dot_name.c_str();
  return nullptr;
}

void AngleCosSin(int angle, double* cos_out, double* sin_out) {
  // The remainder of a negative angle is negative in C++, hence the added turn: -90 becomes 270,
  // and 450 becomes 90.
  switch (((angle % 360) + 360) % 360) {
    // The quarter turns are set by hand because the computed cosine of 90 degrees is a tiny
    // non-zero number, which would show up in the written coordinates.
    case 0:
      *cos_out = 1;
      *sin_out = 0;
      return;
    case 90:
      *cos_out = 0;
      *sin_out = 1;
      return;
    case 180:
      *cos_out = -1;
      *sin_out = 0;
      return;
    case 270:
      *cos_out = 0;
      *sin_out = -1;
      return;
    default: {
      const double radians = angle * 0.017453292519943295;
      *cos_out = std::cos(radians);
      *sin_out = std::sin(radians);
    }
  }
}

// Only the symbol-relative part has its y turned over; x and y of the position keep their
// direction. With x and y 0, px 4096 and py 0, angle 0 gives (-0.25, 1.25) and angle 90 gives
// (-1.25, 2.25).
DxfPoint PlacePoint(int angle, int x, int y, int px, int py) {
  double c = 0;
  double s = 0;
  AngleCosSin(angle, &c, &s);
  // In doubles throughout: sheet coordinates near the int limits must not overflow.
  const double rx = px * c + py * s;
  const double ry = py * c - px * s;
  return {(static_cast<double>(x) - kPlacementOffset + rx) / kDxfUnit,
          (static_cast<double>(y) + kPlacementOffset - ry) / kDxfUnit};
}

const char* LayerOrDefault(const char* layer) {
  return layer != nullptr && layer[0] != '\0' ? layer : "0";
}

}  // namespace dorvex
