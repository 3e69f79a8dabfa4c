/*
 * Turns button, pointer and capture messages into selection, move, copy, resize and connect
 * operations, sharing one drag state and at most one tracker among the views. A press finds the
 * object, settles the selection and then starts a tracker or a selection drag under mouse capture.
 * Pointer moves ask PointerActions what a drop would do and show it by live steps or by focus
 * rectangles. The release takes live steps back before it makes the real move, so that move starts
 * from where the press found things. Losing the capture cancels whatever has not finished by then.
 */
#include "view/view_mouse_edit.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/draw_primitive.h"
#include "kb/connection_pass.h"
#include "kb/kb_types.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "kb/object_frame.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "platform/clock.h"
#include "sheets/sheet_extents.h"
#include "view/sheet_painter.h"
#include "view/view_drag_math.h"
#include "view/view_hit_test.h"
#include "view/view_host.h"
#include "view/view_placement.h"
#include "view/view_pointer_actions.h"
#include "view/view_tracker.h"
#include "view/view_utilities.h"

namespace {

// Margin in drawing units on each side of a redrawn box: one from 2000 to 3000 is redrawn from 976
// to 4024.
constexpr int kWiden = 1024;
// Both limits count from the start of the same live step, the first being tested before the redraw
// and the second after it. Passing either one ends live moving for the rest of the drag.
constexpr std::int64_t kLiveStepLimitMs = 33;
constexpr std::int64_t kLiveDragLimitMs = 500;
constexpr std::int64_t kSynthesizedReleaseMs = 250;
constexpr int kNoModifiers = 1;

DragState drag;
std::unique_ptr<ViewTracker> tracker;

// The sheet's wires as they ran before the first live step of a drag. A live step routes the
// wires of what it moves anew; moving the selection back would route them once more, not as
// they were, and the move then recorded (and its undo) would start from that routing.
struct WireRoute {
  KbObject* holder;
  std::vector<LineSegment> line;
};
std::vector<WireRoute> routes_before_live;

// Holders are kept by pointer, and some may be gone when the routes are put back, so
// RestoreRoutesBeforeLive checks each one before using it.
void KeepRoutesBeforeLive(int sheet) {
  routes_before_live.clear();
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == sheet && LineGeometryCount(o) > 0)
      routes_before_live.push_back({o, ReadLineGeometry(o)});
  }
}

// Touches only wires whose present route differs from the kept one, and runs the connection pass
// once at the end, or not at all when nothing differed. The list is emptied, so a second call does
// nothing until routes are kept again.
void RestoreRoutesBeforeLive(int sheet) {
  bool restored = false;
  for (const WireRoute& route : routes_before_live) {
    KbObject* o = route.holder;
    if (!IsValidObject(o) || o->sheet_row != sheet || ReadLineGeometry(o) == route.line) continue;
    // The kept segments are appended one at a time, so the present ones go first; otherwise the
    // wire would hold both routes.
    DeleteLineGeometry(o);
    for (const LineSegment& s : route.line) AppendLineSegment(o, s);
    MarkConnectionsForUpdate(o);
    restored = true;
  }
  routes_before_live.clear();
  if (restored) UpdateConnections(sheet, 0);
}

// Holds a coordinate at the int limit instead of letting it wrap: 3000000000 becomes 2147483647.
int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -2147483647 - 1, 2147483647));
}

// What lies at the pointer, as the handlers need it.
struct PointerContext {
  int sheet = -1;
  ViewSurface* target = nullptr;
  int target_sheet = -1;
  int tx = 0, ty = 0;  // the pointer in the target's client pixels
  int x = 0, y = 0;    // the pointer in the target's drawing units
  int object = -1;     // object index, -1 none
  // Distance of the pointer from the left and top edges of the object's box, in drawing units;
  // both stay 0 when nothing is hit.
  int offset_x = 0, offset_y = 0;
  int handle = 0;
  std::uint16_t flags = 0;
  int mark = 0;
  platform::Rect box{};
};

// Client pixel to drawing units: with 8 units per pixel and a scroll of 100, pixel 20 gives 8 *
// (100 + 20) = 960. A scale below 1 counts as 1, and the product is formed in 64 bits before it is
// clamped.
int UnitsX(ViewSurface& v, int px) {
  return Saturate(std::int64_t{std::max(1, v.UnitsPerPixel())} * (std::int64_t{v.ScrollX()} + px));
}
int UnitsY(ViewSurface& v, int py) {
  return Saturate(std::int64_t{std::max(1, v.UnitsPerPixel())} * (std::int64_t{v.ScrollY()} + py));
}

// Without capture the pointer belongs to the view that got the message. With capture it may be
// over another view or none, so the target is looked up; a null target leaves target_sheet and
// object at -1, and callers must test it before using the coordinates.
PointerContext GetPointerContext(ViewSurface& view, int px, int py) {
  PointerContext c;
  c.sheet = view.Sheet();
  const bool captured = view.HasCapture();
  if (captured) {
    c.target = view.SurfaceAt(px, py, &c.tx, &c.ty);
  } else {
    c.target = &view;
    c.tx = px;
    c.ty = py;
  }
  if (!c.target) return c;
  c.target_sheet = c.target->Sheet();
  c.x = UnitsX(*c.target, c.tx);
  c.y = UnitsY(*c.target, c.ty);
  if (DrawPrimitive* r = FindObjectAtPoint(c.target_sheet, c.x, c.y, &c.handle, captured)) {
    c.object = r->object_index;
    // A primitive's corners may come in either order, hence the smaller one: with x1 = 500, x2 =
    // 300 and the pointer at 340, the offset is 40.
    c.offset_x = Saturate(std::int64_t{c.x} - std::min(r->x1, r->x2));
    c.offset_y = Saturate(std::int64_t{c.y} - std::min(r->y1, r->y2));
    c.flags = r->flags;
    c.mark = r->mark;
    c.box = {r->x1, r->y1, r->x2, r->y2};
  }
  return c;
}

int ObjectMark(int index) {
  KbObject* o = ObjectTableEntry(index);
  return o ? o->mark : 0;
}

void RedrawUnits(int sheet, const platform::Rect& box, bool now) {
  GetCircuitHost().RedrawSheetRect(
      sheet, Saturate(std::int64_t{std::min(box.left, box.right)} - kWiden),
      Saturate(std::int64_t{std::min(box.top, box.bottom)} - kWiden),
      Saturate(std::int64_t{std::max(box.left, box.right)} + kWiden),
      Saturate(std::int64_t{std::max(box.top, box.bottom)} + kWiden), now);
}

// The modifier flags travel in the event's value field. Callers pass press 1 for a button going
// down or a context menu, and 0 for a release.
ViewEvent MouseEvent(int sheet, int press, int x, int y, int m, int button) {
  ViewEvent e;
  e.kind = ViewEventKind::kMouse;
  e.press = press;
  e.button = button;
  e.x = x;
  e.y = y;
  e.value = m;
  e.info = GetViewHost().GetSheetWindowInfo(sheet);
  return e;
}

void SendWindowChange(int code, int value) {
  ViewEvent e;
  e.kind = ViewEventKind::kWindowChange;
  e.code = code;
  e.value = value;
  GetViewHost().HandleViewEvent(e);
}

// Moves the live-moved selection back by what it was moved, undo recording suspended.
void MoveLiveBack() {
  // Two zeros mean that the selection stands where the press found it, so callers may call this
  // without testing first.
  if (drag.live_x == 0 && drag.live_y == 0) return;
  CircuitHost& host = GetCircuitHost();
  // The live steps were made with recording suspended, so the way back and the restored routes
  // must be too; recording resumes only when the sheet is as it was at the press.
  host.SuspendUndoRecording(true);
  GetPointerActions().MoveOrCopySelection(drag.sheet, drag.sheet, -drag.live_x, -drag.live_y, 1, 1);
  RestoreRoutesBeforeLive(drag.sheet);
  host.SuspendUndoRecording(false);
  drag.live_x = drag.live_y = 0;
}

// Focus rectangles are drawn with inverting strokes, so drawing one again at the same place
// removes it. Each is then emptied, since another erase would otherwise bring it back; the list
// keeps its length.
void EraseFocusRects() {
  if (drag.focus_surface) {
    if (platform::Canvas* canvas = drag.focus_surface->ClientCanvas()) {
      for (const platform::Rect& r : drag.focus) {
        if (r.right > r.left && r.bottom > r.top) canvas->DrawFocusRect(r);
      }
    }
    drag.focus_surface->ShowClient();
  }
  for (platform::Rect& r : drag.focus) r = {};
}

void FreeFocusRects() {
  // The erase needs both the surface and the stored rectangles, so they are dropped only
  // afterwards.
  EraseFocusRects();
  drag.focus.clear();
  drag.focus_surface = nullptr;
}

bool SelectionHasPorts(int sheet) {
  for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
    if (r->mark == 1 && r->has_ports) return true;
  }
  return false;
}

// Measured from the press point and not from the previous move, so the result is the whole
// displacement of the drag. LiveStep subtracts the part already applied.
DragDisplacement Displacement(ViewSurface& view, const PointerContext& c) {
  DragInput in;
  in.pointer_x = c.x;
  in.pointer_y = c.y;
  in.start_x = drag.move_x;
  in.start_y = drag.move_y;
  // The extent is the selection's at the press, before any live step moved it: the limit
  // then holds whatever part of the selection is outermost.
  in.limit_to_origin = (view.DocumentFlags() & kDocLiveMoves) != 0 && drag.has_extent;
  in.extent_left = drag.extent_left;
  in.extent_top = drag.extent_top;
  in.has_ports = SelectionHasPorts(c.sheet);
  return ComputeDragDisplacement(in);
}

// The landing rectangles of the selection in the target, in its client pixels.
void DrawFocusRects(ViewSurface& target, const PointerContext& c, const DragDisplacement& d,
                    bool draw_new) {
  // The rectangles drawn before go from where they were drawn.
  EraseFocusRects();
  // The enumeration carries its position from call to call, so the indices are gathered first and
  // the snapping, which calls into other code, runs after the walk has ended.
  std::vector<int> selected;
  for (DrawPrimitive* r = EnumSheetObjects(c.sheet, 0); r; r = EnumSheetObjects(c.sheet, 1)) {
    if (r->mark == 1) selected.push_back(r->object_index);
  }
  // The selection can change mid-drag (a key's command, the connection pass of a live move):
  // the array follows it rather than being read past its end.
  drag.focus.assign(selected.size(), platform::Rect{});
  // For a live move the list is sized but its rectangles stay empty and it has no surface. The
  // length still matters: OnViewCaptureChanged takes a non-empty list as a sign of an unfinished
  // drag.
  drag.focus_surface = draw_new ? &target : nullptr;
  if (!draw_new) return;
  const int u = std::max(1, target.UnitsPerPixel());
  platform::Canvas* canvas = target.ClientCanvas();
  for (size_t i = 0; i < selected.size(); ++i) {
    const platform::Rect land = GetPointerActions().SnapMovedObjectRect(
        c.target_sheet, selected[i], d.dx, d.dy, drag.move_x, drag.move_y);
    // The reverse of UnitsX and UnitsY: at 8 units per pixel and a scroll of 100, unit 960 lands
    // on pixel 960 / 8 - 100 = 20.
    platform::Rect px{land.left / u - target.ScrollX(), land.top / u - target.ScrollY(),
                      land.right / u - target.ScrollX(), land.bottom / u - target.ScrollY()};
    // The edges are put in order because the test below and the one in EraseFocusRects both pass
    // over a rectangle whose right edge is not beyond its left.
    px = {std::min(px.left, px.right), std::min(px.top, px.bottom), std::max(px.left, px.right),
          std::max(px.top, px.bottom)};
    if (canvas && px.right > px.left && px.bottom > px.top) canvas->DrawFocusRect(px);
    drag.focus[i] = px;
  }
  target.ShowClient();
}

// Applies only the difference to the last step: with 200 units already moved and 300 wanted, the
// selection moves by 100 and live_x becomes 300.
void LiveStep(const DragDisplacement& d) {
  if (d.dx == drag.live_x && d.dy == drag.live_y) return;
  CircuitHost& host = GetCircuitHost();
  const std::int64_t began = platform::NowMs();
  if (drag.live_x == 0 && drag.live_y == 0) KeepRoutesBeforeLive(drag.sheet);
  host.SuspendUndoRecording(true);
  GetPointerActions().MoveOrCopySelection(drag.sheet, drag.sheet, d.dx - drag.live_x,
                                          d.dy - drag.live_y, 1, 1);
  host.SuspendUndoRecording(false);
  // Stored before the clock is read, because MoveLiveBack negates these totals to find the way
  // back.
  drag.live_x = d.dx;
  drag.live_y = d.dy;
  if (platform::NowMs() - began > kLiveStepLimitMs) {
    // Too slow to follow the pointer: the drag goes on with focus rectangles.
    drag.live_allowed = false;
    MoveLiveBack();
  }
  host.RedrawSheetViews(drag.sheet, true);
  // This time includes the redraw. If the first check has already taken the selection back, the
  // totals are zero and MoveLiveBack returns at once.
  if (platform::NowMs() - began > kLiveDragLimitMs) {
    drag.live_allowed = false;
    MoveLiveBack();
  }
}

void HoverCursor(ViewSurface& view, const PointerContext& c, int m) {
  const int action = GetPointerActions().ActOnObjectAt(c.sheet, c.target_sheet, c.object,
                                                       c.offset_x, c.offset_y, 0, m, 0);
  // On a frame with handles, the handle under the pointer decides the cursor and the action found
  // above is not used.
  if (c.object >= 0 && (c.flags & kPrimitiveCadFrame) && c.handle != kHandleNone) {
    switch (c.handle) {
      case kHandleLeft:
      case kHandleRight:
        view.SetCursorShape(ViewCursorShape::kSizeWE, 0);
        return;
      case kHandleTop:
      case kHandleBottom:
        view.SetCursorShape(ViewCursorShape::kSizeNS, 0);
        return;
      // A corner's handle is the sum of its two edges. Left with bottom and right with top lie on
      // one diagonal; the other two corners fall to the default.
      case kHandleLeft + kHandleBottom:
      case kHandleRight + kHandleTop:
        view.SetCursorShape(ViewCursorShape::kSizeNESW, 0);
        return;
      default:
        view.SetCursorShape(ViewCursorShape::kSizeNWSE, 0);
        return;
    }
  }
  SetActionCursor(view, action);
}

void FinishTracker(ViewSurface& view, int m, bool completed) {
  // Taken out of the shared pointer first: releasing the capture below runs OnViewCaptureChanged,
  // which would find the tracker still there and finish it a second time.
  std::unique_ptr<ViewTracker> t = std::move(tracker);
  platform::Rect rect{};
  // Complete can turn the result to false, and the release is then treated as a cancel from here
  // on.
  if (completed)
    completed = t->Complete(&rect);
  else
    t->Cancel();
  const int sheet = view.Sheet();
  switch (t->Mode()) {
    case kViewModeZoomRect:
      SendWindowChange(kChangeModeLeft, 0);
      view.SetMode(kViewModeNone);
      if (completed) view.ZoomToRect(rect.left, rect.top, rect.right, rect.bottom);
      break;
    // OnViewLButtonDown starts a resize without SendWindowChange, so none is sent here; the zoom
    // rectangle and the rubber band send one at both ends.
    case kViewModeResize: {
      view.SetMode(kViewModeNone);
      if (completed) {
        const int u = std::max(1, view.UnitsPerPixel());
        // Kept in 64 bits so that the sums and products below cannot overflow before Saturate
        // clamps them.
        const std::int64_t sx = view.ScrollX(), sy = view.ScrollY();
        GetPointerActions().ResizeObject(
            t->Object(),
            {Saturate((rect.left + sx) * u), Saturate((rect.top + sy) * u),
             Saturate((rect.right + sx) * u), Saturate((rect.bottom + sy) * u)},
            m);
      }
      break;
    }
    case kViewModeRubberBand: {
      SendWindowChange(kChangeModeLeft, 0);
      view.SetMode(kViewModeNone);
      if (completed) {
        ViewEvent e;
        e.kind = ViewEventKind::kSelectGroupMembers;
        e.info = GetViewHost().GetSheetWindowInfo(sheet);
        GetViewHost().HandleViewEvent(e);
        GetCircuitHost().RedrawSheetViews(sheet, true);
      } else {
        UpdateRubberBandSelection(sheet, -1, -1, -1, -1);
      }
      ClearRubberBandToggles(sheet);
      break;
    }
    default:
      break;
  }
  // -1 in both marks that there is no band; OnViewLButtonUp takes its path for dropping a
  // selection only then.
  drag.band_x = drag.band_y = -1;
  drag.button_down = false;
  // A lost capture is one of the ways to get here, and then there is nothing left to release.
  if (view.HasCapture()) view.ReleaseCapture();
}

}  // namespace

DragState& GetDragState() { return drag; }

// The surface is dropped without erasing, as its window is going. Rectangles left in the list do
// no harm, since EraseFocusRects draws nothing without a surface.
void ForgetViewSurface(ViewSurface* view) {
  if (tracker && &tracker->View() == view) tracker.reset();
  if (drag.focus_surface == view) drag.focus_surface = nullptr;
}

// Only the bookkeeping is cleared: a selection moved live stays where it is, and no capture is
// released.
void ResetDragState() {
  tracker.reset();
  drag = DragState{};
  ResetHoverHighlight();
}

bool IsViewDragging() { return drag.dragging; }

bool HasPendingAutoScroll() { return drag.pending_tracker != nullptr; }

// Actions from kActionCopy to kActionOperate pick the document's cursor id at action - 1, and
// other values except a refusal take the one at 0. An id of 1 selects the arrow shape instead of a
// cursor resource.
void SetActionCursor(ViewSurface& view, int action) {
  int id = 0;
  if (action == kActionRefused)
    id = kCursorResourceRefused;
  else if (action >= kActionCopy && action <= kActionOperate)
    id = view.CursorId(action - 1);
  else
    id = view.CursorId(0);
  if (id == 1)
    view.SetCursorShape(ViewCursorShape::kArrow, 1);
  else
    view.SetCursorShape(ViewCursorShape::kResource, id);
}

void UpdateViewCursor(ViewSurface& view, int m) {
  if (view.Mode() == kViewModeZoomRect || tracker) return;
  const PointerContext c = GetPointerContext(view, view.last_x, view.last_y);
  if (!c.target) return;
  HoverCursor(view, c, m);
}

// Tries the meanings of a press in order and returns at the first that fits: the end of a placed
// drag, a zoom rectangle, a resize. What is left sends the press event and may begin a selection
// drag or a rubber band.
void OnViewLButtonDown(ViewSurface& view, int m, int x, int y) {
  drag.button_down = true;
  // This press only leaves the mode. The drop itself comes with the button's release, which
  // OnViewLButtonUp no longer holds back once the mode is gone.
  if (view.Mode() == kViewModeDragPlaced) {
    view.SetMode(kViewModeNone);
    return;
  }
  drag.live_allowed = true;
  drag.sheet = view.Sheet();
  drag.origin_x = UnitsX(view, x);
  drag.origin_y = UnitsY(view, y);
  const int sheet = view.Sheet();
  ViewHost& host = GetViewHost();
  PointerActions& actions = GetPointerActions();

  if (view.Mode() == kViewModeZoomRect) {
    drag.band_x = drag.origin_x;
    drag.band_y = drag.origin_y;
    SendWindowChange(kChangeModeEntered, kViewModeZoomRect);
    tracker = std::make_unique<ViewTracker>(view, kViewModeZoomRect, x, y, sheet);
    view.SetCapture();
    return;
  }

  int handle = 0;
  int object = -1;
  std::uint16_t flags = 0;
  platform::Rect box{};
  if (DrawPrimitive* r = FindObjectAtPoint(sheet, drag.origin_x, drag.origin_y, &handle, false)) {
    object = r->object_index;
    flags = r->flags;
    box = {r->x1, r->y1, r->x2, r->y2};
  }
  if (object >= 0) {
    // A port of a selected component is part of what the press grabs: the component's free
    // ports reach over much of a small symbol (a lamp, say), and a press there moves the
    // selection as a press on the symbol does, not a wire from the port.
    KbObject* hit = ObjectTableEntry(object);
    KbObject* owner = hit != nullptr && hit->mark != 1 && IsConnectionObject(hit)
                          ? circuit_slots::LinkedObject(hit, circuit_slots::Sym(names::kSymOwner))
                          : nullptr;
    if (owner != nullptr && owner->mark == 1 && owner->sheet_row == sheet) {
      if (DrawPrimitive* r = GetObjectPrimitive(nullptr, owner)) {
        object = r->object_index;
        flags = r->flags;
        box = {r->x1, r->y1, r->x2, r->y2};
      }
    }
  }
  // The press stands for the object already selected, wherever the pointer is, so the hit found
  // above is replaced. With nothing selected, object is -1 and no selection drag begins. The mode
  // set at the end also keeps the resize branch below from taking the press.
  if (view.Mode() == kViewModeSynthesizedPress) {
    view.SetMode(kViewModeNone);
    object = -1;
    if (DrawPrimitive* r = FindFirstSelectedPrimitive(sheet)) {
      object = r->object_index;
      flags = r->flags;
      box = {r->x1, r->y1, r->x2, r->y2};
    }
    view.SetMode(kViewModeDragPlaced);
  }
  // Read before the selection changes. Without Ctrl (4), a press on empty space or on an
  // unselected object clears the old selection, while one on a selected object keeps it whole so
  // that all of it can be dragged.
  const bool was_selected = object >= 0 && ObjectMark(object) == 1;
  if ((m & 4) == 0 && !was_selected) {
    bool any = false;
    for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
      if (r->mark != 1) continue;
      any = true;
      // The boxes are reported before DeselectAll, because afterwards the marks no longer tell
      // which objects need redrawing.
      RedrawUnits(sheet, {r->x1, r->y1, r->x2, r->y2}, false);
    }
    if (any) actions.DeselectAll(sheet);
  }
  if (object >= 0) {
    drag.click_x = Saturate(std::int64_t{drag.origin_x} - std::min(box.left, box.right));
    drag.click_y = Saturate(std::int64_t{drag.origin_y} - std::min(box.top, box.bottom));
    // Ctrl on a selected object takes it out of the selection; without Ctrl nothing changes here,
    // as the press may be the start of a drag.
    if (was_selected) {
      if (m & 4) {
        actions.DeselectObject(object, drag.click_x, drag.click_y);
        RedrawUnits(sheet, box, true);
      }
    } else {
      actions.ClickObject(object, drag.click_x, drag.click_y, m);
      RedrawUnits(sheet, box, true);
    }
  }
  if (object >= 0 && (flags & kPrimitiveCadFrame) && view.Mode() != kViewModeDragPlaced &&
      handle != kHandleNone) {
    view.SetMode(kViewModeResize);
    const int u = std::max(1, view.UnitsPerPixel());
    const platform::Rect px{box.left / u - view.ScrollX(), box.top / u - view.ScrollY(),
                            box.right / u - view.ScrollX(), box.bottom / u - view.ScrollY()};
    tracker = std::make_unique<ViewTracker>(view, kViewModeResize, x, y, sheet, object, handle, px);
    view.SetCapture();
    return;
  }
  // Read again, since the click may have selected the object and Ctrl may have deselected it. Only
  // an object selected now starts a drag.
  const bool selected_now = object >= 0 && ObjectMark(object) == 1;
  if (object >= 0) {
    drag.move_x = drag.origin_x;
    drag.move_y = drag.origin_y;
    drag.live_x = drag.live_y = 0;
    // The limit is on what the drag takes along: the whole drawing's top left would hold a part
    // far below it to a few steps up however far the pointer goes.
    int extent[4] = {0, 0, 0, 0};
    drag.has_extent = GetSheetExtents(sheet, &extent[0], &extent[1], &extent[2], &extent[3],
                                      &MeasureSheetText, true, false, false) != 0;
    drag.extent_left = extent[0];
    drag.extent_top = extent[1];
    if (selected_now) {
      FreeFocusRects();
      size_t count = 0;
      for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
        if (r->mark == 1) ++count;
      }
      // One empty rectangle for each selected object. Nothing is drawn until the pointer moves,
      // but the list already marks the drag as unfinished for OnViewCaptureChanged.
      drag.focus.assign(count, platform::Rect{});
      drag.focus_surface = &view;
    }
  }
  host.HandleViewEvent(MouseEvent(sheet, 1, drag.origin_x, drag.origin_y, 0, kMouseButtonLeft));
  if (selected_now) {
    drag.band_x = drag.band_y = -1;
    view.SetCapture();
    drag.dragging = true;
  } else if (object < 0 && (view.DocumentFlags() & kDocRubberBand)) {
    drag.band_x = drag.origin_x;
    drag.band_y = drag.origin_y;
    SendWindowChange(kChangeModeEntered, kViewModeRubberBand);
    view.SetMode(kViewModeRubberBand);
    tracker = std::make_unique<ViewTracker>(view, kViewModeRubberBand, x, y, sheet);
    view.SetCapture();
  }
}

void OnViewMouseMove(ViewSurface& view, int keys, int m, int x, int y) {
  // Kept for UpdateViewCursor and RecomputeDragCursor, which are called without a pointer
  // position.
  view.last_x = x;
  view.last_y = y;
  drag.moved = true;
  if (tracker && &tracker->View() == &view) {
    tracker->Track(x, y);
    return;
  }
  if (view.Mode() == kViewModeZoomRect) return;
  const PointerContext c = GetPointerContext(view, x, y);
  // During a drag this flag only falls; the end of the drag or the next press raises it again.
  if ((view.DocumentFlags() & kDocLiveMoves) == 0) drag.live_allowed = false;
  if (!view.HasCapture()) {
    if (c.target) HoverCursor(view, c, m);
    return;
  }
  if (!drag.dragging) return;
  // In kViewModeDragPlaced the selection follows the pointer with the button up, so the mode
  // counts as a held button.
  const int dragging = ((keys & kMouseKeyLeft) != 0 || view.Mode() == kViewModeDragPlaced) ? 1 : 0;
  const int a = GetPointerActions().ActOnObjectAt(c.sheet, c.target_sheet, c.object, c.offset_x,
                                                  c.offset_y, 0, m, dragging);
  SetActionCursor(view, a);
  // A refused drop or a join has no landing place to show, so the frames go and a selection moved
  // live returns to where the press found it.
  if (a == kActionRefused || a == kActionJoin) {
    EraseFocusRects();
    drag.focus_surface = nullptr;
    if (drag.live_allowed) MoveLiveBack();
    return;
  }
  if ((a != kActionCopy && a != kActionMove) || !c.target) return;
  // A copy leaves the original in its place, so a drag that turns from a move into a copy first
  // takes its live steps back.
  if (a == kActionCopy && drag.live_allowed && (drag.live_x || drag.live_y)) {
    MoveLiveBack();
    GetCircuitHost().RedrawSheetViews(drag.sheet, true);
  }
  const DragDisplacement d = Displacement(view, c);
  // Live steps stay within the drag's own sheet; over another sheet the landing place is shown by
  // focus rectangles. The next call is made in both cases, because it also erases the frames of
  // the move before.
  const bool live_move = a == kActionMove && drag.live_allowed && c.target_sheet == c.sheet;
  DrawFocusRects(*c.target, c, d, !live_move);
  if (live_move) LiveStep(d);
}

void OnViewLButtonUp(ViewSurface& view, int m, int x, int y) {
  drag.button_down = false;
  // The release that closely follows a synthesized press does not drop the selection: with the
  // press at 1000 ms, one at 1200 ms is swallowed and the button counts as still down. The clock
  // is zeroed, so the next release drops however soon it comes.
  if (view.Mode() == kViewModeDragPlaced && drag.synthesized_press_clock != 0 &&
      platform::NowMs() - drag.synthesized_press_clock < kSynthesizedReleaseMs) {
    drag.synthesized_press_clock = 0;
    drag.button_down = true;
    return;
  }
  if (tracker && &tracker->View() == &view) {
    // The tracker gets the release point first, so the finished rectangle ends there and not at
    // the last pointer move.
    tracker->Track(x, y);
    FinishTracker(view, m, true);
    return;
  }
  const int sheet = view.Sheet();
  if (view.HasCapture()) {
    const PointerContext c = GetPointerContext(view, x, y);
    PointerActions& actions = GetPointerActions();
    CircuitHost& host = GetCircuitHost();
    if (drag.band_x == -1 && drag.band_y == -1) {
      // Asked anew with the modifiers held at the release, so the drop follows these and not the
      // ones of the last pointer move.
      const int a =
          actions.ActOnObjectAt(c.sheet, c.target_sheet, c.object, c.offset_x, c.offset_y, 0, m, 1);
      const DragDisplacement d = c.target ? Displacement(view, c) : DragDisplacement{};
      const bool moved = DragMoved(d);
      // The landing frames go before the drop repaints the target: erased after it, their
      // inverting strokes would draw them again over the new picture.
      FreeFocusRects();
      if (a != kActionMove && a != kActionCopy && (drag.live_x || drag.live_y)) {
        // Not a move: a selection moved live goes back, unsnapped and unrecorded otherwise.
        MoveLiveBack();
        host.RedrawSheetViews(sheet, true);
      }
      if (a == kActionJoin && c.object >= 0) {
        ConnectSelectionToObject(sheet, c.object, c.offset_x, c.offset_y, m);
        host.RedrawSheetViews(c.target_sheet, true);
      } else if (a == kActionMove && moved) {
        // Read before MoveLiveBack zeroes the totals. After live steps of 400 units the selection
        // goes back by 400 unrecorded and then forward by 400 in one ordinary move, which
        // therefore starts from the original place and routes. A live drag that ends at zero
        // displacement needs no second move.
        const bool was_live = drag.live_x || drag.live_y;
        MoveLiveBack();
        if (!(was_live && d.dx == 0 && d.dy == 0)) {
          actions.MoveOrCopySelection(sheet, c.target_sheet, d.dx, d.dy, m, 0);
        }
        host.RedrawSheetViews(c.target_sheet, true);
      } else if (a == kActionCopy && (c.target_sheet != sheet || moved)) {
        if (drag.live_x || drag.live_y) {
          MoveLiveBack();
          host.RedrawSheetViews(sheet, true);
        }
        // A drop on another sheet copies even at zero displacement; within the same sheet the
        // pointer must have moved, or a plain click with the copy modifiers would leave a
        // duplicate.
        actions.CopySelectionToSheet(sheet, c.target_sheet, d.dx, d.dy, m);
        host.RedrawSheetViews(c.target_sheet, true);
      } else if (drag.live_x || drag.live_y) {
        // The drop amounts to nothing, for instance a move too small for DragMoved, so what the
        // live steps shifted returns.
        MoveLiveBack();
        host.RedrawSheetViews(sheet, true);
      }
      FreeFocusRects();
    }
    // This runs OnViewCaptureChanged. After a selection drop the frames are already freed and the
    // live totals zero, so it finds no drag to cancel.
    view.ReleaseCapture();
    drag.dragging = false;
    if (c.target_sheet != sheet && c.target_sheet > 0) {
      GetViewHost().ActivateSheetWindow(c.target_sheet);
    }
    drag.live_allowed = true;
  }
  GetViewHost().HandleViewEvent(MouseEvent(sheet, 0, 0, 0, m, kMouseButtonLeft));
}

void OnViewLButtonDblClk(ViewSurface& view, int m, int x, int y) {
  const PointerContext c = GetPointerContext(view, x, y);
  if (c.object > 0) GetPointerActions().OpenObject(c.object, c.offset_x, c.offset_y, m);
}

void OnViewContextMenu(ViewSurface& view, int x, int y) {
  ViewHost& host = GetViewHost();
  ViewEvent e =
      MouseEvent(view.Sheet(), 1, UnitsX(view, x), UnitsY(view, y), 0, kMouseButtonContext);
  // The window info is that of the active sheet, replacing what MouseEvent filled in for this
  // view's sheet.
  e.info = host.GetSheetWindowInfo(host.GetActiveSheet());
  host.HandleViewEvent(e);
}

void OnViewCaptureChanged(ViewSurface& view) {
  if (tracker && &tracker->View() == &view) {
    FinishTracker(view, kNoModifiers, false);
    return;
  }
  // A completed drop has emptied both before releasing the capture, so anything left here means
  // that the drag was cut short.
  if (!drag.focus.empty() || drag.focus_surface) {
    drag.dragging = false;
    if (drag.live_allowed && (drag.live_x || drag.live_y)) {
      MoveLiveBack();
      view.SetMode(kViewModeNone);
    }
    drag.live_allowed = true;
    GetCircuitHost().RedrawSheetViews(drag.sheet, true);
    FreeFocusRects();
  }
  drag.focus.clear();
  drag.focus_surface = nullptr;
  drag.dragging = false;
}

void OnViewDragEscape(ViewSurface& view) {
  if (tracker && &tracker->View() == &view) {
    FinishTracker(view, kNoModifiers, false);
    return;
  }
  // The release runs OnViewCaptureChanged, which takes back live steps and erases the frames; only
  // the flags remain to be set here.
  view.ReleaseCapture();
  drag.dragging = false;
  drag.live_allowed = true;
}

void RecomputeDragCursor(ViewSurface& view, int m) {
  const PointerContext c = GetPointerContext(view, view.last_x, view.last_y);
  const int a = GetPointerActions().ActOnObjectAt(c.sheet, c.target_sheet, c.object, c.offset_x,
                                                  c.offset_y, 0, m, 1);
  SetActionCursor(view, a);
}

bool RepostDragMouseMove() {
  ViewTracker* t = drag.pending_tracker;
  if (!t || t->Mode() != kViewModeRubberBand) return false;
  t->SetRepost();
  // Cleared before the move is handled, so that a tracker made pending again by that move is not
  // lost.
  drag.pending_tracker = nullptr;
  OnViewMouseMove(t->View(), kMouseKeyLeft, 1, t->RepostX(), t->RepostY());
  return true;
}

void ConnectSelectionToObject(int source_sheet, int index, int offset_x, int offset_y, int m) {
  try {
    KbObject* target = ObjectTableEntry(index);
    if (!target || !IsValidObject(target)) return;
    const int s = SheetOf(target);
    CircuitHost& host = GetCircuitHost();
    PointerActions& actions = GetPointerActions();
    if (s > 0 && host.GetSheetType(s) == kHostSheetCircuit) actions.StopSimulation(s);
    // Sets three flag bits and clears one, leaving the rest alone: 0x44 becomes 0x0F.
    host.SetSheetFlags(s, (host.GetSheetFlags(s) | 0x01 | 0x02 | 0x08) & ~0x40);
    // A selected wire dropped on an object of its own sheet swaps roles with it. The wire is
    // deselected and becomes the target, the object is selected in its place, and the offset
    // becomes the point where the press took hold. Only the first such wire in the table is used.
    if (!IsLineSegmentObject(target) && s == source_sheet) {
      for (int i = 2; i < ObjectTableCount(); ++i) {
        KbObject* o = ObjectTableEntry(i);
        if (!o || SheetOf(o) != source_sheet || o->mark != 1 || !IsLineSegmentObject(o)) continue;
        actions.DeselectObject(i, -1, -1);
        actions.ClickObject(index, -1, -1, 1);
        target = o;
        offset_x = drag.click_x;
        offset_y = drag.click_y;
        break;
      }
    }
    const bool diagram =
        IsInstanceOf(target, names::StringTableText(names::kStrDiagramFrameKind)) != 0;
    const bool framed_kind =
        (IsObjectOfKind(target, kKindFramed) || IsObjectOfKind(target, kKindConnection) ||
         IsObjectOfKind(target, kKindText) || IsObjectOfKind(target, kKindTriconnection) ||
         IsInstanceOf(target, kb_class::kFramedSymbol)) &&
        !IsTriconnectionObject(target) && !IsConnectionObject(target) &&
        !IsLineSegmentObject(target);
    // Recorded before any port is connected, so that undo holds the target as it was. The kind of
    // target decides between its placement and its connection line; a diagram frame gets neither
    // record here.
    if (!diagram) {
      if (framed_kind)
        host.RecordUndoObjectPlacement(s, target);
      else
        host.RecordUndoConnectionLine(s, nullptr, target, offset_x, offset_y, nullptr);
    }
    // The selection is taken first: connecting inserts and deletes objects (a point dropped on
    // a wire splits and removes segments), so the table is not walked while it changes.
    std::vector<KbObject*> selection;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o != target && SheetOf(o) == source_sheet && o->mark == 1) selection.push_back(o);
    }
    for (KbObject* g : selection) {
      // Each connection may delete objects: losing the target ends the loop, while a lost member
      // of the selection is only passed over.
      if (!IsValidObject(target)) break;
      if (!IsValidObject(g)) continue;
      host.ConnectPorts(g, target, m, offset_x, offset_y);
      if (IsValidObject(g)) MarkConnectionsForUpdate(g);
    }
    if (IsValidObject(target)) MarkConnectionsForUpdate(target);
    // Runs once, after everything that was connected has been marked.
    actions.UpdateConnections(s);
    host.RedrawSheetViews(s, true);
  } catch (const OutOfMemory&) {
    // The recovery point: the operation ends here.
  }
}
