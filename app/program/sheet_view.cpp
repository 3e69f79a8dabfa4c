/*
 * Paints the sheet inside a paint scope and emits FirstPainted a single time, after that scope has
 * closed.
 */
#include "app/program/sheet_view.h"

#include "app/shell/sheet_paint_scope.h"

SheetView::SheetView(CKestraneDoc* document, QWidget* parent) : CKestraneView(document, parent) {}

void SheetView::paintEvent(QPaintEvent* event) {
  {
    SheetPaintScope painting;
    CKestraneView::paintEvent(event);
  }
  if (!painted_) {
    painted_ = true;
    Q_EMIT FirstPainted();
  }
}
