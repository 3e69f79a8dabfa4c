#include "view/view_drag_math.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// One axis: raised to the origin limit, rounded to the pitch, and, when rounding went past
// the limit, one pitch back inside it.
int Axis(int pointer, int start, bool limit, int extent, int live, bool pitch) {
  std::int64_t d = std::int64_t{pointer} - start;
  // A drawing that already reaches beyond the limit may not go further, but is not pushed
  // back either (that moved it along an axis the pointer never moved on).
  const std::int64_t lowest =
      std::min<std::int64_t>(std::int64_t{kDragOriginLimit} - extent + live, 0);
  if (limit && d < lowest) d = lowest;
  if (pitch) {
    d = RoundToPortPitch(Saturate(d));
    if (limit) {
      while (d < lowest) d += kPortPitch;
    }
  }
  return Saturate(d);
}

}  // namespace

int RoundToPortPitch(int d) {
  const std::int64_t magnitude = d < 0 ? -std::int64_t{d} : std::int64_t{d};
  const std::int64_t rounded = (magnitude + kPortPitch / 2) / kPortPitch * kPortPitch;
  return Saturate(d < 0 ? -rounded : rounded);
}

DragDisplacement ComputeDragDisplacement(const DragInput& in) {
  return {
      Axis(in.pointer_x, in.start_x, in.limit_to_origin, in.extent_left, in.live_x, in.has_ports),
      Axis(in.pointer_y, in.start_y, in.limit_to_origin, in.extent_top, in.live_y, in.has_ports)};
}
