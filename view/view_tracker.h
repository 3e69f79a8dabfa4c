#pragma once
// The rectangle a view tracks while the button is down: a rubber band (mode 1), a zoom
// rectangle (2) widened to the window's shape, or an object's box being resized (5). Fed
// the pointer's moves; the release completes it, Esc or a lost capture cancels it. A band
// held outside the window scrolls it a line at each timer tick.
#include "platform/canvas.h"

class ViewSurface;

class ViewTracker {
 public:
  // `x`, `y`: the press in client pixels; for mode 5 `box` is the object's box in client
  // pixels and `handle` the edges it moves.
  ViewTracker(ViewSurface& view, int mode, int x, int y, int sheet, int object = -1, int handle = 0,
              const platform::Rect& box = {});
  ~ViewTracker();
  ViewTracker(const ViewTracker&) = delete;
  ViewTracker& operator=(const ViewTracker&) = delete;

  ViewSurface& View() { return *view_; }
  int Mode() const { return mode_; }
  int Object() const { return object_; }
  // The pointer moved to (x, y) client pixels.
  void Track(int x, int y);
  // The release: the normalised rectangle (client pixels) and true when it is not empty.
  bool Complete(platform::Rect* rect);
  // Esc or a lost capture: the rectangle goes.
  void Cancel();
  // The timer's tick: the next move scrolls.
  void SetRepost() { repost_ = true; }
  // The corner moved one pixel the way the band waits to scroll.
  int RepostX() const { return corner_x_ + direction_x_; }
  int RepostY() const { return corner_y_ + direction_y_; }
  int ScrolledX() const { return scrolled_x_; }
  int ScrolledY() const { return scrolled_y_; }

 private:
  platform::Rect TrackedRect() const;
  void Draw(const platform::Rect& rect);
  void Erase();
  void OnChangedRect();

  ViewSurface* view_;
  int mode_;
  int start_x_, start_y_;
  int corner_x_, corner_y_;
  int sheet_, object_, handle_;
  platform::Rect box_;  // the last drawn box (resizing)
  platform::Rect drawn_{};
  bool has_drawn_ = false;
  int scrolled_x_ = 0, scrolled_y_ = 0;
  int direction_x_ = 0, direction_y_ = 0;
  bool repost_ = false;
  bool remembered_ = false;
};
