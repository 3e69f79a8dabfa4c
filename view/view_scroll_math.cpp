/*
 * Turns zooms, grid steps, wheel deltas and rectangles into scroll sizes, scroll steps and paint
 * areas from numbers alone. An unusable zoom is replaced before it is divided by, and products
 * that could outgrow an int are formed in double or 64 bits. Only WheelAccumulator keeps state
 * between calls; its notches have the sign that ComputeWheelScroll expects.
 */
#include "view/view_scroll_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kUnit = 1024;
constexpr int kNotch = 120;

// Casting a double beyond int's range is undefined, so such values stop at the limits; NaN and
// infinity give 0.
int TruncToInt(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool UsableZoom(double zoom) { return std::isfinite(zoom) && zoom > 0.0; }

}  // namespace

double SanitizeZoom(double zoom, double min_zoom, double max_zoom) {
  if (!UsableZoom(zoom)) zoom = 1.0;
  if (UsableZoom(max_zoom) && zoom > max_zoom) zoom = max_zoom;
  // The minimum comes last, so it wins when the limits cross: zoom 3 with maximum 2 and minimum 4
  // gives 4.
  if (UsableZoom(min_zoom) && zoom < min_zoom) zoom = min_zoom;
  return zoom;
}

int UnitsPerPixelForZoom(double zoom) {
  if (!UsableZoom(zoom)) return kUnit;
  // Zoom 3 gives 341. Above zoom 1024 the quotient truncates to 0, which callers could not divide
  // by, hence the floor of 1.
  return std::max(1, TruncToInt(kUnit / zoom));
}

ScrollSizes ComputeScrollSizes(double zoom, int sheet_width, int sheet_height, int grid_x,
                               int grid_y) {
  if (!UsableZoom(zoom)) zoom = 1.0;
  ScrollSizes s;
  s.total_x = std::max(0, TruncToInt(zoom * sheet_width));
  s.total_y = std::max(0, TruncToInt(zoom * sheet_height));
  // Eight grid steps are multiplied before dividing, so fractions count: at zoom 1 a grid of 1536
  // gives a page of 12 but a line of 1.
  s.page_x = std::max(0, TruncToInt(zoom * (8LL * grid_x / kUnit)));
  s.page_y = std::max(0, TruncToInt(zoom * (8LL * grid_y / kUnit)));
  s.line_x = std::max(0, TruncToInt(zoom * (grid_x / kUnit)));
  s.line_y = std::max(0, TruncToInt(zoom * (grid_y / kUnit)));
  return s;
}

WheelScroll ComputeWheelScroll(int keys, int notches, int grid_x, int grid_y,
                               const ScrollRange& range) {
  WheelScroll out;
  const bool sideways = keys == kMouseKeyShift;
  const long long step = static_cast<long long>((sideways ? grid_x : grid_y) / kUnit) *
                         std::llabs(static_cast<long long>(notches));
  const int position = sideways ? range.position_x : range.position_y;
  const int furthest = sideways ? range.max_x : range.max_y;
  long long d = 0;
  if (notches < 1) {
    // Down or right: as far as the scroll range lets it go.
    d = position < furthest ? std::min<long long>(step, static_cast<long long>(furthest) - position)
                            : 0;
  } else {
    // Stops at the start of the range: position 30 with a step of 48 moves by -30.
    d = position >= 1 ? -std::min<long long>(position, step) : 0;
  }
  (sideways ? out.dx : out.dy) = static_cast<int>(d);
  return out;
}

int WheelAccumulator::Add(int delta) {
  long long sum = static_cast<long long>(rest_) + delta;
  const long long notches = sum / kNotch;
  // Division truncates towards zero, so the rest keeps its sign: -50 and then -100 give 0 and -1
  // notches and leave -30.
  rest_ = static_cast<int>(sum - notches * kNotch);
  return static_cast<int>(notches);
}

ZoomToRectResult ComputeZoomToRect(int x1, int y1, int x2, int y2, int client_w, int client_h,
                                   double zoom, double min_zoom, double max_zoom, int scroll_x,
                                   int scroll_y) {
  ZoomToRectResult r;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  const long long w = std::llabs(static_cast<long long>(x2) - x1);
  const long long h = std::llabs(static_cast<long long>(y2) - y1);
  if (w <= 0 || h <= 0) return r;
  zoom = SanitizeZoom(zoom, 0.0, 0.0);
  const double fx = std::max(1.0, static_cast<double>(client_w) / static_cast<double>(w));
  const double fy = std::max(1.0, static_cast<double>(client_h) / static_cast<double>(h));
  // The smaller factor lets both sides fit: a 200 by 100 rectangle in an 800 by 600 window gives 4
  // and 6, so 4 is used.
  const double factor = fy <= fx ? fy : fx;
  r.applies = true;
  r.zoom = SanitizeZoom(factor * zoom, min_zoom, max_zoom);
  // The corner is in pixels at the old zoom, so that zoom, not r.zoom, converts it to drawing
  // units.
  r.scroll_x = TruncToInt(scroll_x + (x1 * 1024.0) / zoom);
  r.scroll_y = TruncToInt(scroll_y + (y1 * 1024.0) / zoom);
  return r;
}

PaintArea ComputePaintArea(int left, int top, int right, int bottom, int units_per_pixel,
                           int scroll_x, int scroll_y, int client_w, int client_h) {
  const int u = std::max(1, units_per_pixel);
  PaintArea client{scroll_x, scroll_y, std::max(0, client_w), std::max(0, client_h)};
  if (right < 0 || right <= left || bottom <= top) return client;
  const long long x = left / u;
  const long long y = top / u;
  // Both divisions drop a remainder, together less than 2 pixels. With 1024 units per pixel, 1000
  // to 3000 gives 0 + 1 + 2 = 3, which covers the edge at 2.93.
  const long long r = x + (static_cast<long long>(right) - left) / u + 2;
  const long long b = y + (static_cast<long long>(bottom) - top) / u + 2;
  // Clipped to the client area: a stray huge rectangle repaints the window, no more.
  const long long cx = std::max<long long>(x, client.x);
  const long long cy = std::max<long long>(y, client.y);
  const long long cr = std::min<long long>(r, static_cast<long long>(client.x) + client.w);
  const long long cb = std::min<long long>(b, static_cast<long long>(client.y) + client.h);
  PaintArea a;
  if (cr <= cx || cb <= cy) return a;
  a.x = static_cast<int>(cx);
  a.y = static_cast<int>(cy);
  a.w = static_cast<int>(cr - cx);
  a.h = static_cast<int>(cb - cy);
  return a;
}

BackBufferCopy BackBufferCopyFor(int units_per_pixel) {
  if (units_per_pixel == 1024) return BackBufferCopy::kOneToOne;
  return units_per_pixel <= 512 ? BackBufferCopy::kNearest : BackBufferCopy::kSmooth;
}
