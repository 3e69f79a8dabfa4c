#include "app/shell/sheet_paint_scope.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>

// An error report of the painter opens its box from the event loop, after this paint: a modal
// box inside the paint event would end the window's painter under it.
SheetPaintScope::SheetPaintScope()
    : reports_after_paint_([](std::function<void()> show) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(show));
      }) {
  ++painting_count_;
}

SheetPaintScope::~SheetPaintScope() { --painting_count_; }
