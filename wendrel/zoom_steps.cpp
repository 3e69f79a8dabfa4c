/*
 * Steps the zoom by the square root of two, so two steps double or halve it, and rescales scroll
 * positions by the same factors.
 */
#include "wendrel/zoom_steps.h"

#include <algorithm>
#include <cmath>

namespace wendrel {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kInverseSqrt2 = 0.7071067811865475;

// Whole zooms stay whole: 1.414... squared is 2.0000000000000004.
double snapped(double zoom) {
  const double whole = std::round(zoom);
  // Zooms below 1 pass through unsnapped. Adding 0.1 before truncating lets 1.9999999 become 2
  // rather than 1.
  if (static_cast<int>(zoom) > 0 && std::fabs(zoom - whole) < 0.00001)
    return std::trunc(zoom + 0.1);
  return zoom;
}

}  // namespace

// The limit is tested before the step, so the last one may pass it: 8 still grows to about 11.31,
// which then stops.
bool canZoomIn(double zoom) { return !(zoom > kZoomInLimit); }
bool canZoomOut(double zoom) { return !(zoom < kZoomOutLimit); }
double zoomedIn(double zoom) { return canZoomIn(zoom) ? snapped(zoom * kSqrt2) : zoom; }
double zoomedOut(double zoom) { return canZoomOut(zoom) ? snapped(zoom / kSqrt2) : zoom; }
bool isUnitZoom(double zoom) { return std::fabs(zoom - 1) < 1e-10; }

int scrollAfterZoomIn(int position) { return static_cast<int>(std::lround(position * kSqrt2)); }
int scrollAfterZoomOut(int position) {
  return static_cast<int>(std::lround(position * kInverseSqrt2));
}
int scrollAfterUnitZoom(int position, double zoom) {
  return zoom > 0 ? static_cast<int>(std::lround(position / zoom)) : position;
}

int clampScroll(int position, int maximum, int page) {
  // A page larger than the range would make the upper bound negative, which std::clamp doesn't
  // allow.
  const int last = std::max(0, maximum - page);
  return std::clamp(position, 0, last);
}
int scrollLineStep(int page) { return page / 20; }
int scrollPageStep(int page) { return page / 10; }
int scrollMaximum(double extent, double zoom) {
  return static_cast<int>(std::lround(extent * zoom));
}

}  // namespace wendrel
