#pragma once
// The export's settings from halvard.ini (section "KESTROLM"), read at the start of every
// export by the header writer and used by the other writers, and the symbol placement.
#include <string>

namespace dorvex {

inline constexpr double kDxfUnit = 4096.0;          // sheet units per DXF unit
inline constexpr double kPlacementOffset = 5120.0;  // sheet units
inline constexpr int kLayerColour = 7;

struct DxfSettings {
  std::string solid_name = "AUSGEZOGEN";
  std::string dashed_name = "GESTRICHELT";
  std::string dash_dot_name = "STRICHPUNKTIERT";
  long text_factor_percent = 100;
};

DxfSettings& CurrentDxfSettings();
// Reads the settings anew from the program's ini file.
void ReloadDxfSettings();
// $XDG_CONFIG_HOME/kestrane/halvard.ini, else ~/.config/kestrane/halvard.ini.
std::string ProgramIniPath();

// The line-type name a line-type code selects, or null for the layer's continuous type.
const char* LineTypeName(int line_type);

// A symbol-relative point rotated by the symbol's angle, moved to its position and converted
// to DXF units with y upward.
struct DxfPoint {
  double x;
  double y;
};
DxfPoint PlacePoint(int angle, int x, int y, int px, int py);
// The exact cosine and sine for multiples of 90 degrees, the computed ones otherwise.
void AngleCosSin(int angle, double* cos_out, double* sin_out);

// The layer to write: "0" for a null or empty name.
const char* LayerOrDefault(const char* layer);

}  // namespace dorvex
