#pragma once
// Mouse editing in sheet views: hit tests at the pointer, selecting and operating objects,
// rubber bands, zoom rectangles and resizing by tracker, moving and copying the selection
// (live or with focus rectangles, within a sheet or into another view), dropping it on an
// object to connect it, and the cursor of what a click would do. One drag at a time.
//
// The views reach it through their handlers; it reaches a view through ViewSurface and the
// circuit model through PointerActions.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas.h"

struct SheetWindowInfo;
struct DrawPrimitive;

// Cursor shapes of the client area.
enum class ViewCursorShape { kArrow, kResource, kSizeWE, kSizeNS, kSizeNESW, kSizeNWSE };
inline constexpr int kCursorResourceRefused = 20;  // a press or drop would be refused

// One sheet view as mouse editing sees it.
class ViewSurface {
 public:
  virtual ~ViewSurface() = default;
  int last_x = 0, last_y = 0;  // the last pointer position, client pixels
  virtual int Sheet() = 0;
  virtual int UnitsPerPixel() = 0;
  virtual int ScrollX() = 0;  // pixels
  virtual int ScrollY() = 0;
  virtual int ClientWidth() = 0;
  virtual int ClientHeight() = 0;
  virtual int MaxScrollX() = 0;
  virtual int MaxScrollY() = 0;
  virtual int LineStepX() = 0;
  virtual int LineStepY() = 0;
  virtual int DocumentFlags() = 0;
  virtual int CursorId(int index) = 0;
  virtual int Mode() = 0;
  virtual int SetMode(int mode) = 0;
  virtual void SetCapture() = 0;
  // Releases the capture; a view that held it runs OnCaptureChanged.
  virtual void ReleaseCapture() = 0;
  virtual bool HasCapture() = 0;
  virtual void SetCursorShape(ViewCursorShape shape, int resource) = 0;
  // Draws into what the window shows (client pixels); ShowClient shows it.
  virtual platform::Canvas* ClientCanvas() = 0;
  virtual void ShowClient() = 0;
  // The view under a client point of this one (null when none) and the point in its client.
  virtual ViewSurface* SurfaceAt(int x, int y, int* target_x, int* target_y) = 0;
  virtual void ZoomToRect(int x1, int y1, int x2, int y2) = 0;
  // Scrolls the window by pixels (the screen moves with it), keeping the scroll position.
  virtual void ScrollWindowBy(int dx, int dy) = 0;
  // The placement's scroll position in drawing units.
  virtual void SetPlacementScroll(int x, int y) = 0;
  virtual void RememberView() = 0;
  virtual void UpdateNow() = 0;
};

// Mouse-key bits of mouse messages.
inline constexpr int kMouseKeyLeft = 0x1;

class ViewTracker;

// The drag state, program-wide.
struct DragState {
  int origin_x = 0, origin_y = 0;
  int move_x = 0, move_y = 0;
  int live_x = 0, live_y = 0;
  int band_x = -1, band_y = -1;
  int click_x = 0, click_y = 0;
  std::vector<platform::Rect> focus;  // client pixels, one per selected object
  ViewSurface* focus_surface = nullptr;
  bool button_down = false;
  bool moved = false;
  bool dragging = false;  // the view drag flag the circuit model reads
  bool live_allowed = true;
  std::int64_t synthesized_press_clock = 0;
  ViewTracker* pending_tracker = nullptr;
  int sheet = 0;  // the sheet the drag began on
  // The drawing's extent as it was at the press (the origin limit counts from there).
  bool has_extent = false;
  int extent_left = 0, extent_top = 0;
};

DragState& GetDragState();
// A view goes: nothing of the drag refers to it any more.
void ForgetViewSurface(ViewSurface* view);
// Forgets any drag (tests, a new sheet table).
void ResetDragState();
// The view drag flag.
bool IsViewDragging();

// The view's handlers. Points are client pixels; `m` the modifier flags (1 none, 2 Alt, 4 Ctrl,
// 8 Shift); `keys` the MK_ bits of the message.
void OnViewLButtonDown(ViewSurface& view, int m, int x, int y);
void OnViewMouseMove(ViewSurface& view, int keys, int m, int x, int y);
void OnViewLButtonUp(ViewSurface& view, int m, int x, int y);
void OnViewLButtonDblClk(ViewSurface& view, int m, int x, int y);
void OnViewContextMenu(ViewSurface& view, int x, int y);
// The capture went (released, lost to another window, a modal dialog).
void OnViewCaptureChanged(ViewSurface& view);
// Esc during a drag: the tracker is cancelled, or the capture released.
void OnViewDragEscape(ViewSurface& view);
// A key during a drag: the cursor of the drop at the last pointer position.
void RecomputeDragCursor(ViewSurface& view, int m);
// Idle: the cursor of what a click at the last pointer position would do.
void UpdateViewCursor(ViewSurface& view, int m);
// The timer's tick while a band waits outside its window: moves its corner one pixel outwards
// so the band scrolls a line. False when no tracker waits.
bool RepostDragMouseMove();
bool HasPendingAutoScroll();

// Sets the cursor for an action from the document's cursor ids.
void SetActionCursor(ViewSurface& view, int action);

// Drops the selection of `source_sheet` on object `index` to connect it (action 4).
void ConnectSelectionToObject(int source_sheet, int index, int offset_x, int offset_y, int m);
