#pragma once
// A message box must not open while the view paints: the box repaints the windows under it,
// which enters the painter again. While a ScopedMessageDeferral is open, ReportErrorCode and
// HandleOutOfMemory keep their boxes and show them, in order, when the outermost scope ends.
#include <functional>

class ScopedMessageDeferral {
 public:
  ScopedMessageDeferral();
  // For a scope that ends inside the window system's own paint event: the boxes must wait for
  // its event loop, so the outermost scope hands each one to `post` instead of showing it.
  explicit ScopedMessageDeferral(std::function<void(std::function<void()>)> post);
  ~ScopedMessageDeferral();
  ScopedMessageDeferral(const ScopedMessageDeferral&) = delete;
  ScopedMessageDeferral& operator=(const ScopedMessageDeferral&) = delete;

 private:
  std::function<void(std::function<void()>)> post_;
};

// Keeps `show` for later and returns true while a deferral is open; false otherwise (the caller
// shows its box at once).
bool DeferMessage(std::function<void()> show);
