#pragma once
// The arithmetic of a sheet view's scrolling and zooming, apart from the window: scroll sizes
// from zoom and grid steps, the wheel's step, the zoom to a dragged rectangle, the area a paint
// covers and how a back-buffer picture is stretched. Zooms may come from files, so every
// division by a zoom or a scale goes through the guards here.
#include <cstdint>

// A zoom that is not finite or not above 0 counts as 1.0; then it is held within the limits
// (limits that are themselves unusable are ignored).
double SanitizeZoom(double zoom, double min_zoom, double max_zoom);
// Drawing units per pixel for a zoom: 1024 / zoom, at least 1.
int UnitsPerPixelForZoom(double zoom);

struct ScrollSizes {
  int total_x = 0, total_y = 0;  // pixels
  int page_x = 0, page_y = 0;
  int line_x = 0, line_y = 0;
};
// Sheet size in grid units, grid steps in drawing units.
ScrollSizes ComputeScrollSizes(double zoom, int sheet_width, int sheet_height, int grid_x,
                               int grid_y);

// Where a view stands and how far it may scroll, in pixels.
struct ScrollRange {
  int position_x = 0, position_y = 0;
  int max_x = 0, max_y = 0;  // the furthest position (total less the client size, at least 0)
};

struct WheelScroll {
  int dx = 0, dy = 0;  // pixels
  bool Moves() const { return dx != 0 || dy != 0; }
};
// Mouse-key bits of the wheel message.
inline constexpr int kMouseKeyShift = 0x4;
inline constexpr int kMouseKeyControl = 0x8;
// The step of `notches` (signed; positive = up or left) of the wheel: Shift alone scrolls
// sideways by the grid step x, anything else vertically by the grid step y, each limited so the
// view stays within its scroll range.
WheelScroll ComputeWheelScroll(int keys, int notches, int grid_x, int grid_y,
                               const ScrollRange& range);

// Gathers wheel deltas into whole notches of 120, keeping the rest for the next event.
class WheelAccumulator {
 public:
  // The whole notches now due (positive = away from the user).
  int Add(int delta);
  void Reset() { rest_ = 0; }

 private:
  int rest_ = 0;
};

struct ZoomToRectResult {
  bool applies = false;
  double zoom = 1.0;
  int scroll_x = 0, scroll_y = 0;  // drawing units
};
// The zoom and scroll position that show the client rectangle (x1, y1)-(x2, y2) of a view of
// client_w × client_h pixels filling it, from `zoom` and the scroll position in drawing units.
ZoomToRectResult ComputeZoomToRect(int x1, int y1, int x2, int y2, int client_w, int client_h,
                                   double zoom, double min_zoom, double max_zoom, int scroll_x,
                                   int scroll_y);

struct PaintArea {
  int x = 0, y = 0, w = 0, h = 0;  // pixels in the scrolled client space
  bool Empty() const { return w <= 0 || h <= 0; }
};
// The area one paint covers: the repaint rectangle (drawing units; empty or a negative right
// edge means the whole client area) widened by 2 pixels, never beyond the client area at the
// scroll position.
PaintArea ComputePaintArea(int left, int top, int right, int bottom, int units_per_pixel,
                           int scroll_x, int scroll_y, int client_w, int client_h);

// How a back-buffer picture reaches the view at a scale.
enum class BackBufferCopy { kOneToOne, kNearest, kSmooth };
BackBufferCopy BackBufferCopyFor(int units_per_pixel);
