// The view's mouse handlers and the face it shows mouse editing: capture, cursors, the
// views under the pointer and drawing into what the window shows.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdint>

#include "kb/circuit_host.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/qimage_canvas.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/sheet_cursors.h"
#include "view/view_host.h"

namespace {

CKestraneView* capturing = nullptr;

int Modifiers(const QInputEvent* event) {
  return platform::qt::ModifierFlagsFromQt(event->modifiers(), 0, true);
}

}  // namespace

CKestraneView* CKestraneView::CapturingView() { return capturing; }

int CKestraneView::ClientWidth() { return viewport()->width(); }
int CKestraneView::ClientHeight() { return viewport()->height(); }
int CKestraneView::MaxScrollX() { return horizontalScrollBar()->maximum(); }
int CKestraneView::MaxScrollY() { return verticalScrollBar()->maximum(); }
int CKestraneView::DocumentFlags() { return document_ ? document_->Flags() : 0; }
int CKestraneView::CursorId(int index) { return document_ ? document_->CursorId(index) : 1; }

void CKestraneView::SetCapture() {
  // A flag of the view over Qt's own grab of the pressed button.
  if (capturing && capturing != this) capturing->ReleaseCapture();
  capturing = this;
}

void CKestraneView::ReleaseCapture() {
  if (capturing != this) return;
  capturing = nullptr;
  OnViewCaptureChanged(*this);
}

void CKestraneView::SetCursorShape(ViewCursorShape shape, int resource) {
  cursor_shape_ = shape;
  cursor_id_ = resource;
  viewport()->setCursor(SheetCursor(shape, resource));
}

platform::Canvas* CKestraneView::ClientCanvas() { return screen_.get(); }

ViewSurface* CKestraneView::SurfaceAt(int x, int y, int* target_x, int* target_y) {
  const QPoint global = viewport()->mapToGlobal(QPoint(x, y));
  auto inside = [&](CKestraneView* v) {
    const QPoint local = v->viewport()->mapFromGlobal(global);
    if (!v->isVisible() || !v->viewport()->rect().contains(local)) return false;
    *target_x = local.x();
    *target_y = local.y();
    return true;
  };
  if (inside(this)) return this;
  for (CKestraneView* v : AllSheetViews()) {
    if (v != this && inside(v)) return v;
  }
  return nullptr;
}

void CKestraneView::ScrollWindowBy(int dx, int dy) {
  // The tracker sends the scroll's events and records the placement itself.
  applying_ = true;
  horizontalScrollBar()->setValue(ScrollX() + dx);
  verticalScrollBar()->setValue(ScrollY() + dy);
  applying_ = false;
  UpdateViewArea();
}

void CKestraneView::SetPlacementScroll(int x, int y) {
  placement_.scroll_x = x;
  placement_.scroll_y = y;
}

void CKestraneView::RememberView() { GetViewHost().RememberView(SheetNumber()); }

void CKestraneView::UpdateNow() { viewport()->repaint(); }

void CKestraneView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    OnViewLButtonDown(*this, Modifiers(event), p.x(), p.y());
  }
  event->accept();
}

void CKestraneView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  OnViewMouseMove(*this, platform::qt::MouseKeysFromQt(event->buttons(), event->modifiers()),
                  Modifiers(event), p.x(), p.y());
  event->accept();
}

void CKestraneView::leaveEvent(QEvent* event) {
  // As over empty sheet; no hover asks again once the pointer is outside every view. A drag
  // that leaves keeps the pointer captured and its own feedback.
  if (!HasCapture()) GetCircuitHost().ClearHoverHighlight();
  QAbstractScrollArea::leaveEvent(event);
}

void CKestraneView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    OnViewLButtonUp(*this, Modifiers(event), p.x(), p.y());
  }
  event->accept();
}

void CKestraneView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    OnViewLButtonDblClk(*this, Modifiers(event), p.x(), p.y());
  }
  event->accept();
}

void CKestraneView::contextMenuEvent(QContextMenuEvent* event) {
  OnViewContextMenu(*this, event->pos().x(), event->pos().y());
  event->accept();
}
