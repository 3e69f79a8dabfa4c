#include "sheets/library_entry_position.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "names/string_table.h"
#include "sheets/circuit_file.h"

namespace {

constexpr int kPositionLineLimit = 250;
constexpr double kOldFormShiftX = 32.0;
constexpr double kOldFormShiftY = 48.0;

bool FitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }
bool FitsInt(double value) { return value >= INT_MIN && value <= INT_MAX; }

}  // namespace

bool ReadLibraryEntryPosition(std::FILE* stream, LibraryEntryPosition* position) {
  *position = LibraryEntryPosition{};
  if (!stream) return false;
  int stamp[6];
  if (!ReadCircuitFileHeader(stream, stamp, names::StringTableText(names::kStrOldCircuitTypeWord),
                             0)) {
    std::rewind(stream);
    if (!ReadCircuitFileHeader(stream, stamp, names::StringTableText(names::kStrCircuitTypeWord),
                               0))
      return false;
  }
  char line[kPositionLineLimit + 1];
  if (!std::fgets(line, sizeof line, stream)) return true;
  // "POS %ld %ld %lf %ld", parsed in 64 bits: a number that does not fit an int is no position.
  long long x = 0, y = 0, fourth = 0;
  double scale = 1.0;
  const int count = std::sscanf(line, "POS %lld %lld %lf %lld", &x, &y, &scale, &fourth);
  if (count < 3 || !FitsInt(x) || !FitsInt(y)) return true;
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  long long sx = x, sy = y;
  // The older line without the fourth number was written before the frame's offset. A tiny
  // scale makes that shift huge: checked as a double, before it becomes an integer.
  if (count == 3) {
    const double shift_x = kOldFormShiftX / scale, shift_y = kOldFormShiftY / scale;
    if (!FitsInt(shift_x) || !FitsInt(shift_y)) return true;
    sx += static_cast<long long>(shift_x);
    sy += static_cast<long long>(shift_y);
  }
  if (!FitsInt(sx) || !FitsInt(sy)) return true;
  position->has_position = true;
  position->scroll_x = static_cast<int>(sx);
  position->scroll_y = static_cast<int>(sy);
  position->scale = scale;
  return true;
}
