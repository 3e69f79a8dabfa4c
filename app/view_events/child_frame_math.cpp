/*
 * Works out zoom, scroll and placement values for a sheet window's frame as plain functions that
 * keep no state and touch no window. ComputeFrameZoom bounds the stored zoom, multiplies, snaps
 * and applies the document's limits, and only then derives size, scroll and units per pixel, so
 * these follow from the final zoom. The zoom guards come before the divisions, and the saturating
 * helpers keep results within int. The other functions record a move, prepare the return to the
 * previous view and place new windows.
 */
#include "app/view_events/child_frame_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The tolerance is an absolute distance and exclusive: 15.5 snaps to 16, 15.0 does not.
struct SnapTarget {
  double target;
  double tolerance;
};
// No target at 4: a zoom near 4 stays as computed.
constexpr SnapTarget kSnapTable[] = {{0.125, 0.0001}, {0.25, 0.001}, {0.5, 0.01}, {1.0, 0.01},
                                     {2.0, 0.1},      {8.0, 0.1},    {16.0, 1.0}};

// The comparisons are negated so that NaN, which fails both, returns the lowest int instead of
// reaching the cast.
int SaturateToInt(double value) {
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The model coordinate under a cursor offset, truncated, from a scroll position (both units).
std::int64_t ModelPointUnder(int scroll, int cursor, double zoom) {
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(scroll) + cursor / zoom));
}

// Moves the scroll by the difference between the model points the cursor offset hits at the two
// zooms. Scroll 1,000 and cursor 102,400, from zoom 1 to 2: 1,000 + 103,400 - 52,200 = 52,200, and
// 52,200 + 51,200 is 103,400 again. A negative extent counts as 0, since std::clamp needs its
// lower bound not above the upper.
int KeepPoint(int scroll, int cursor, double old_zoom, double new_zoom, int extent) {
  const std::int64_t moved = std::int64_t{scroll} + ModelPointUnder(scroll, cursor, old_zoom) -
                             ModelPointUnder(scroll, cursor, new_zoom);
  return static_cast<int>(std::clamp<std::int64_t>(moved, 0, std::max(0, extent)));
}

}  // namespace

double UsableZoomValue(double value) { return std::isfinite(value) && value > 0 ? value : 1.0; }

double BoundedZoom(double zoom) {
  return std::clamp(UsableZoomValue(zoom), kMinFrameZoom, kMaxFrameZoom);
}

// Truncation makes this coarser than the zoom: zoom 3 gives 341, not 341.33. The zoom bounds keep
// the result within 1..65,536.
int FrameUnitsPerPixel(double zoom) {
  return std::max(1, static_cast<int>(kFrameUnit / BoundedZoom(zoom)));
}

double SnapZoom(double zoom) {
  for (const SnapTarget& s : kSnapTable) {
    if (std::fabs(zoom - s.target) < s.tolerance) zoom = s.target;
  }
  return zoom;
}

double ClampZoomToLimits(double zoom, double min_zoom, double max_zoom) {
  zoom = BoundedZoom(zoom);
  const bool has_min = std::isfinite(min_zoom) && min_zoom > 0;
  const bool has_max = std::isfinite(max_zoom) && max_zoom > 0;
  // The minimum goes first, and a maximum below it is ignored: limits 4 and 2 turn zoom 1 into 4.
  if (has_min) zoom = std::max(zoom, std::clamp(min_zoom, kMinFrameZoom, kMaxFrameZoom));
  if (has_max && (!has_min || max_zoom >= min_zoom)) {
    zoom = std::min(zoom, std::clamp(max_zoom, kMinFrameZoom, kMaxFrameZoom));
  }
  return zoom;
}

int SaturatedProduct(std::int64_t a, std::int64_t b) {
  // Operands here are ints and units per pixel (at most 65,536): the product fits 64 bits.
  const std::int64_t p = a * b;
  return static_cast<int>(std::clamp<std::int64_t>(p, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

FrameZoomOutcome ComputeFrameZoom(const ChildFramePlacement& placement,
                                  const FrameZoomRequest& request) {
  const double zoom = BoundedZoom(placement.zoom);
  FrameZoomOutcome out;
  out.zoom = zoom;
  out.units_per_pixel = FrameUnitsPerPixel(zoom);
  out.scroll_x = placement.scroll_x;
  out.scroll_y = placement.scroll_y;
  out.window_width = placement.window_width;
  out.window_height = placement.window_height;
  double z = SnapZoom(UsableZoomValue(request.factor) * zoom);
  z = ClampZoomToLimits(z, request.min_zoom, request.max_zoom);
  // Snapping can undo a small factor: 1.005 at zoom 1 snaps back to 1, and the outcome keeps the
  // values filled in above.
  if (std::fabs(z - zoom) < kZoomTolerance) return out;
  out.changed = true;
  out.window_width = SaturateToInt(static_cast<double>(request.frame_pixel_width) * kFrameUnit / z);
  out.window_height =
      SaturateToInt(static_cast<double>(request.frame_pixel_height) * kFrameUnit / z);
  if (request.keep_cursor_point) {
    out.scroll_x = KeepPoint(placement.scroll_x, request.cursor_x, zoom, z, placement.sheet_width);
    out.scroll_y = KeepPoint(placement.scroll_y, request.cursor_y, zoom, z, placement.sheet_height);
  }
  out.zoom = z;
  out.units_per_pixel = FrameUnitsPerPixel(z);
  return out;
}

void RecordFrameMove(ChildFramePlacement& placement, FrameShowState state, int left_px, int top_px,
                     int width_px, int height_px, int units_per_pixel) {
  placement.x = SaturatedProduct(left_px, kFrameUnit);
  placement.y = SaturatedProduct(top_px, kFrameUnit);
  switch (state) {
    case FrameShowState::kMaximised:
      // The window size is not written here, so the last one recorded stays.
      placement.x = placement.y = kMaximisedFramePosition;
      placement.shown = 1;
      break;
    case FrameShowState::kMinimised:
      placement.shown = 0;
      placement.window_width = placement.window_height = 0;
      placement.x = 0;
      break;
    case FrameShowState::kNormal:
      placement.shown = 1;
      placement.window_width = SaturatedProduct(width_px, units_per_pixel);
      placement.window_height = SaturatedProduct(height_px, units_per_pixel);
      break;
  }
}

bool TakePreviousView(const ChildFramePlacement& placement, PreviousView* view) {
  const double previous = placement.previous_zoom;
  if (!std::isfinite(previous) || previous <= 0) return false;
  // Previous zoom 2 seen from zoom 0.5 gives the factor 4.
  view->ratio = BoundedZoom(previous) / BoundedZoom(placement.zoom);
  view->scroll_x = placement.previous_scroll_x;
  view->scroll_y = placement.previous_scroll_y;
  return true;
}

CascadeSlot CascadePlacement(int area_width, int area_height, int width, int height,
                             int windows_before, int step) {
  CascadeSlot slot;
  slot.width = std::max(1, width);
  slot.height = std::max(1, height);
  // An area not laid out yet has no size to keep to.
  if (area_width <= 0 || area_height <= 0) return slot;
  slot.width = std::min(slot.width, area_width);
  slot.height = std::min(slot.height, area_height);
  step = std::max(1, step);
  // The tighter direction sets the count; the added one is the corner itself. Area 1,000 x 800,
  // window 600 x 500, step 30: min(13, 10) + 1 = 11 slots, so with 12 windows before it the new
  // one takes slot 1, at 30, 30.
  const int positions =
      std::min((area_width - slot.width) / step, (area_height - slot.height) / step) + 1;
  const int k = std::max(0, windows_before) % positions;
  slot.x = slot.y = k * step;
  return slot;
}
