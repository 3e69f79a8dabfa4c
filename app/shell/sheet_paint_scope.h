#pragma once
// What holds while a sheet view paints: messages (out-of-memory and the painter's error
// reports) wait until the paint has returned, and the status bar does not repaint into it.

#include "core/message_deferral.h"
#include "core/out_of_memory.h"

class SheetPaintScope {
 public:
  SheetPaintScope();
  ~SheetPaintScope();
  SheetPaintScope(const SheetPaintScope&) = delete;
  SheetPaintScope& operator=(const SheetPaintScope&) = delete;

  // True while any sheet view paints.
  static bool AnyPainting() { return painting_count_ > 0; }

 private:
  PaintInProgress paint_in_progress_;
  ScopedMessageDeferral reports_after_paint_;
  static inline int painting_count_ = 0;
};
