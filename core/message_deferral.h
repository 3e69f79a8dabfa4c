#pragma once
// A message box must not open while the view paints: the box repaints the windows under it,
// which enters the painter again. While a ScopedMessageDeferral is open, ReportErrorCode and
// HandleOutOfMemory keep their boxes and show them, in order, when the outermost scope ends.
#include <functional>

class ScopedMessageDeferral {
 public:
  ScopedMessageDeferral();
  ~ScopedMessageDeferral();
  ScopedMessageDeferral(const ScopedMessageDeferral&) = delete;
  ScopedMessageDeferral& operator=(const ScopedMessageDeferral&) = delete;
};

// Keeps `show` for later and returns true while a deferral is open; false otherwise (the caller
// shows its box at once).
bool DeferMessage(std::function<void()> show);
