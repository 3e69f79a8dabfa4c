/*
 * Follows the pointer from press to release and shows the resulting rectangle on the client
 * canvas. Track stores the corner, gets a new rectangle from TrackedRect and swaps it for the
 * drawn one; Complete or Cancel takes it off again. For a rubber band, Track first runs
 * OnChangedRect, which updates the selection and registers the tracker in the shared DragState
 * while the corner is at an edge that can still scroll. The scroll itself happens only on a Track
 * that follows SetRepost.
 */
#include "view/view_tracker.h"

#include <algorithm>
#include <cstdint>

#include "view/view_event.h"
#include "view/view_hit_test.h"
#include "view/view_host.h"
#include "view/view_mouse_edit.h"
#include "view/view_placement.h"
#include "view/view_pointer_actions.h"

namespace {

platform::Rect Normalised(const platform::Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -2147483647 - 1, 2147483647));
}

}  // namespace

ViewTracker::ViewTracker(ViewSurface& view, int mode, int x, int y, int sheet, int object,
                         int handle, const platform::Rect& box)
    : view_(&view),
      mode_(mode),
      start_x_(x),
      start_y_(y),
      corner_x_(x),
      corner_y_(y),
      sheet_(sheet),
      object_(object),
      handle_(handle),
      box_(box) {}

// Keeps DragState from pointing at a destroyed tracker. Nothing is erased here, so Complete or
// Cancel has to run first if a rectangle is showing.
ViewTracker::~ViewTracker() {
  DragState& ds = GetDragState();
  if (ds.pending_tracker == this) ds.pending_tracker = nullptr;
  ds.button_down = false;
}

platform::Rect ViewTracker::TrackedRect() const {
  // The first corner stays where the press was on the sheet while the window scrolls.
  const int fx = start_x_ - scrolled_x_, fy = start_y_ - scrolled_y_;
  platform::Rect r{fx, fy, corner_x_, corner_y_};
  if (mode_ == kViewModeZoomRect) {
    // Widened to the window's shape, away from the first corner.
    const std::int64_t w = std::abs(std::int64_t{corner_x_} - fx);
    const std::int64_t h = std::abs(std::int64_t{corner_y_} - fy);
    const std::int64_t cw = std::max(1, view_->ClientWidth());
    const std::int64_t ch = std::max(1, view_->ClientHeight());
    // Only the side that is too short for the window's shape grows: in an 800 by 600 window a drag
    // of 100 by 30 gives h2 = 75 and w2 = 100.
    const std::int64_t h2 = std::max(w * ch / cw, h);
    const std::int64_t w2 = std::max(w, h * cw / ch);
    r.right = Saturate(fx + (corner_x_ < fx ? -w2 : w2));
    r.bottom = Saturate(fy + (corner_y_ < fy ? -h2 : h2));
  } else if (mode_ == kViewModeResize) {
    // Starts from the box of the previous Track, so edges the handle does not move keep their
    // place. A corner handle is the sum of two edge values and moves both.
    r = box_;
    const int h = handle_;
    if (h == kHandleLeft || h == kHandleLeft + kHandleTop || h == kHandleLeft + kHandleBottom)
      r.left = corner_x_;
    if (h == kHandleRight || h == kHandleRight + kHandleTop || h == kHandleRight + kHandleBottom)
      r.right = corner_x_;
    if (h == kHandleTop || h == kHandleLeft + kHandleTop || h == kHandleRight + kHandleTop)
      r.top = corner_y_;
    if (h == kHandleBottom || h == kHandleLeft + kHandleBottom || h == kHandleRight + kHandleBottom)
      r.bottom = corner_y_;
    // As far as the object may go, in drawing units and back.
    const int u = std::max(1, view_->UnitsPerPixel());
    const std::int64_t sx = view_->ScrollX(), sy = view_->ScrollY();
    // The scroll position is added before scaling: pixel 10 at scroll 5 with 512 units per pixel
    // is 15 * 512 = 7680, and 7680 / 512 - 5 gives 10 again.
    platform::Rect units{Saturate((r.left + sx) * u), Saturate((r.top + sy) * u),
                         Saturate((r.right + sx) * u), Saturate((r.bottom + sy) * u)};
    units = GetPointerActions().ClampDragRectangle(sheet_, object_, units);
    r = {Saturate(units.left / u - sx), Saturate(units.top / u - sy),
         Saturate(units.right / u - sx), Saturate(units.bottom / u - sy)};
  }
  return Normalised(r);
}

void ViewTracker::Draw(const platform::Rect& rect) {
  if (platform::Canvas* canvas = view_->ClientCanvas()) canvas->DrawFocusRect(rect);
}

void ViewTracker::Erase() {
  if (!has_drawn_) return;
  // Drawing the same rectangle a second time removes it, so drawn_ must match exactly what is on
  // the screen.
  Draw(drawn_);
  has_drawn_ = false;
  view_->ShowClient();
}

void ViewTracker::Track(int x, int y) {
  corner_x_ = x;
  corner_y_ = y;
  // Must come before TrackedRect: a scroll changes scrolled_x_ and scrolled_y_, which place the
  // first corner.
  if (mode_ == kViewModeRubberBand) OnChangedRect();
  const platform::Rect rect = TrackedRect();
  if (mode_ == kViewModeResize) box_ = rect;
  Erase();
  Draw(rect);
  drawn_ = rect;
  has_drawn_ = true;
  view_->ShowClient();
}

bool ViewTracker::Complete(platform::Rect* rect) {
  const platform::Rect r = TrackedRect();
  Erase();
  *rect = r;
  return r.right > r.left && r.bottom > r.top;
}

void ViewTracker::Cancel() { Erase(); }

void ViewTracker::OnChangedRect() {
  DragState& ds = GetDragState();
  // Registration is renewed on each call, so it lapses once the corner is back inside or no scroll
  // range is left.
  if (ds.pending_tracker == this) ds.pending_tracker = nullptr;
  ViewSurface& v = *view_;
  const int sx = v.ScrollX(), sy = v.ScrollY();
  int step_x = 0, step_y = 0;
  direction_x_ = direction_y_ = 0;
  if (corner_x_ <= 0 && sx > 0) {
    direction_x_ = -1;
    // Goes no further than the range allows, yet at least one pixel: scroll 5 with a line step of
    // 16 gives -5, and a line step of 0 still gives -1.
    step_x = -std::min(sx, std::max(1, v.LineStepX()));
  } else if (corner_x_ >= v.ClientWidth() && sx < v.MaxScrollX()) {
    direction_x_ = 1;
    step_x = std::min(v.MaxScrollX() - sx, std::max(1, v.LineStepX()));
  }
  if (corner_y_ <= 0 && sy > 0) {
    direction_y_ = -1;
    step_y = -std::min(sy, std::max(1, v.LineStepY()));
  } else if (corner_y_ >= v.ClientHeight() && sy < v.MaxScrollY()) {
    direction_y_ = 1;
    step_y = std::min(v.MaxScrollY() - sy, std::max(1, v.LineStepY()));
  }
  if (direction_x_ != 0 || direction_y_ != 0) ds.pending_tracker = this;
  const int u = std::max(1, v.UnitsPerPixel());
  if (repost_) {
    // Each SetRepost pays for one scroll at most; other moves only update the selection.
    repost_ = false;
    if (step_x != 0 || step_y != 0) {
      ViewHost& host = GetViewHost();
      ViewEvent e;
      e.kind = ViewEventKind::kWindowChange;
      e.code = kChangeBeforeScroll;
      host.HandleViewEvent(e);
      // The view is remembered once per tracker, before its first scroll, so later steps do not
      // replace that record.
      if (!remembered_) {
        remembered_ = true;
        v.RememberView();
      }
      v.ScrollWindowBy(step_x, step_y);
      // What the drawn band looked like moved with the window.
      drawn_ = {drawn_.left - step_x, drawn_.top - step_y, drawn_.right - step_x,
                drawn_.bottom - step_y};
      // The placement records where the view got to, after this step.
      v.SetPlacementScroll(Saturate(std::int64_t{u} * v.ScrollX()),
                           Saturate(std::int64_t{u} * v.ScrollY()));
      e.code = kChangeScrolled;
      host.HandleViewEvent(e);
      host.UpdateZoomCommandStates();
      // Lets TrackedRect hold the first corner to the sheet: after scrolling 16 pixels right, a
      // press at x = 100 is drawn from 84.
      scrolled_x_ += step_x;
      scrolled_y_ += step_y;
      v.UpdateNow();
    }
  }
  // The pointer may be outside the window, but the band selects only up to the visible edge: x =
  // 900 in a client 800 wide counts as 799.
  const int cx = std::clamp(corner_x_, 0, std::max(0, v.ClientWidth() - 1));
  const int cy = std::clamp(corner_y_, 0, std::max(0, v.ClientHeight() - 1));
  if (UpdateRubberBandSelection(sheet_, ds.band_x, ds.band_y,
                                Saturate(std::int64_t{u} * (v.ScrollX() + cx)),
                                Saturate(std::int64_t{u} * (v.ScrollY() + cy))) > 0) {
    v.UpdateNow();
  }
}
