#pragma once
// The arithmetic of a sheet window's child frame, apart from the window: the zoom it snaps to
// and the bounds it keeps, the scroll position that keeps the point under the cursor when it
// zooms, the remembered previous view and the placement it records when moved or sized.
// Zooms and factors come from files and records: every one passes the guards here before
// anything divides by it, and pixel products are taken in 64 bits.
#include <cstdint>

// Zooms stay within these: above 1,024 a pixel would be less than one unit.
inline constexpr double kMinFrameZoom = 1.0 / 64;
inline constexpr double kMaxFrameZoom = 1024.0;
// Two zooms closer than this are the same zoom.
inline constexpr double kZoomTolerance = 0.000001;
inline constexpr int kFrameUnit = 1024;  // drawing units per grid unit
inline constexpr int kMaximisedFramePosition = -10240000;

// What the frame keeps of its window, drawing units unless said otherwise.
struct ChildFramePlacement {
  int x = 0,
      y = 0;  // top-left in the parent, 1/1,024 pixel; kMaximisedFramePosition when maximised
  int sheet_width = 0, sheet_height = 0;
  int scroll_x = 0, scroll_y = 0;  // never negative
  int previous_scroll_x = 0, previous_scroll_y = 0;
  int window_width = 0, window_height = 0;  // pixels × units per pixel; 0 when minimised
  double zoom = 0.0;                        // 1.0: one grid unit per pixel
  double previous_zoom = 0.0;               // 0: nothing remembered
  int shown = 0;                            // 1 normal or maximised, 0 minimised
  int spare = 0;
};

// A zoom or factor that is not finite or not above 0 counts as 1.0.
double UsableZoomValue(double value);
// A zoom held within 1/64..1,024 (an unusable one counts as 1.0).
double BoundedZoom(double zoom);
// Drawing units per pixel: 1,024 / zoom truncated, at least 1.
int FrameUnitsPerPixel(double zoom);
// The snapping table's answer for a computed zoom.
double SnapZoom(double zoom);
// `zoom` held within the document's limits; unusable limits are left out, and the limits
// themselves are held within 1/64..1,024.
double ClampZoomToLimits(double zoom, double min_zoom, double max_zoom);
// Pixels × units per pixel (or units / units per pixel), saturated to int.
int SaturatedProduct(std::int64_t a, std::int64_t b);

struct FrameZoomRequest {
  double factor = 1.0;
  double min_zoom = kMinFrameZoom, max_zoom = kMaxFrameZoom;  // the document's limits
  int frame_pixel_width = 0, frame_pixel_height = 0;
  // Keep the point under the cursor: the view's last mouse position, client pixels × 1,024.
  bool keep_cursor_point = false;
  int cursor_x = 0, cursor_y = 0;
};

struct FrameZoomOutcome {
  bool changed = false;
  double zoom = 1.0;
  int units_per_pixel = kFrameUnit;
  int scroll_x = 0, scroll_y = 0;
  int window_width = 0, window_height = 0;
};

// The frame's zoom by `factor`: snapped, held within the limits, the scroll position moved so
// that the model point under the cursor stays (clamped to 0 .. sheet size). Unchanged within
// the tolerance.
FrameZoomOutcome ComputeFrameZoom(const ChildFramePlacement& placement,
                                  const FrameZoomRequest& request);

// The placement after a move or size: the position (pixels) and size (pixels) of the window.
enum class FrameShowState { kNormal, kMaximised, kMinimised };
void RecordFrameMove(ChildFramePlacement& placement, FrameShowState state, int left_px, int top_px,
                     int width_px, int height_px, int units_per_pixel);

// The previous view as the frame would restore it; false when none was remembered (then
// nothing changes).
struct PreviousView {
  double ratio = 1.0;  // previous zoom / zoom, the factor that returns to it
  int scroll_x = 0, scroll_y = 0;
};
bool TakePreviousView(const ChildFramePlacement& placement, PreviousView* view);

// Where a new sheet window goes in the main window's work area (pixels): the next step of the
// cascade from the area's top-left, one step on for each window already there; one that would
// reach beyond the area starts the cascade again, and one larger than the area is made as
// large as it, so that a new window always lies wholly inside the area.
struct CascadeSlot {
  int x = 0, y = 0, width = 0, height = 0;
};
CascadeSlot CascadePlacement(int area_width, int area_height, int width, int height,
                             int windows_before, int step);
