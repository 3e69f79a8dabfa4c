#include "app/view_events/child_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QMdiArea>
#include <QMetaObject>
#include <algorithm>

#include "sheets/sheet_window.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/view_host.h"

namespace {
CChildFrame* frame_being_created = nullptr;
}  // namespace

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) { setObjectName("CChildFrame"); }

CChildFrame::~CChildFrame() {
  if (frame_being_created == this) frame_being_created = nullptr;
}

CChildFrame* CChildFrame::FrameBeingCreated() { return frame_being_created; }

QSize CChildFrame::PreCreateWindow(const SheetWindowInfo* pending, CChildFrame* active) {
  QSize size;
  if (pending != nullptr) {
    placement_.x = pending->x;
    placement_.y = pending->y;
    placement_.sheet_width = pending->drawing_width;
    placement_.sheet_height = pending->drawing_height;
    placement_.scroll_x = std::max(0, pending->scroll_x);
    placement_.scroll_y = std::max(0, pending->scroll_y);
    placement_.window_width = pending->width;
    placement_.window_height = pending->height;
    // A zoom from a record that is unusable counts as 1.0, one beyond the bounds is held in
    // them: the size below divides by the units per pixel it gives.
    placement_.zoom = BoundedZoom(pending->zoom);
    placement_.shown = pending->placement;
    units_per_pixel_ = FrameUnitsPerPixel(placement_.zoom);
    if (pending->height > 0 && pending->width > 0 && pending->x != kMaximisedFramePosition) {
      size = QSize(pending->width / units_per_pixel_, pending->height / units_per_pixel_);
    }
  } else if (active != nullptr) {
    placement_ = active->Placement();
    units_per_pixel_ = FrameUnitsPerPixel(placement_.zoom);
    if (placement_.x != kMaximisedFramePosition)
      move(placement_.x / kFrameUnit, placement_.y / kFrameUnit);
    size = QSize(placement_.window_width / units_per_pixel_,
                 placement_.window_height / units_per_pixel_);
  } else {
    placement_.zoom = 1.0;
    units_per_pixel_ = kFrameUnit;
  }
  frame_being_created = this;
  if (size.width() <= 0 || size.height() <= 0) return QSize();
  // A size from a record made at another zoom can be far beyond any screen: a window that big
  // only costs memory for its pictures.
  QSize most(4096, 4096);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    most = most.expandedTo(screen->availableGeometry().size());
  }
  return size.boundedTo(most);
}

CKestraneView* CChildFrame::ActiveSheetView() const {
  return IsSheetView(widget()) ? static_cast<CKestraneView*>(widget()) : nullptr;
}

bool CChildFrame::IsSheetView(const QWidget* window) {
  return window != nullptr && dynamic_cast<const CKestraneView*>(window) != nullptr;
}

CKestraneDoc* CChildFrame::GetFrameDocument() const {
  CKestraneView* view = ActiveSheetView();
  return view != nullptr ? view->GetDocument() : nullptr;
}

void CChildFrame::SyncFromView() {
  // The views scroll by themselves (bars, wheel, keys): their position is the frame's.
  if (CKestraneView* view = ActiveSheetView()) {
    const FramePlacement& p = view->GetFramePlacement();
    placement_.scroll_x = p.scroll_x;
    placement_.scroll_y = p.scroll_y;
    placement_.zoom = BoundedZoom(p.zoom);
    if (p.sheet_width > 0) placement_.sheet_width = p.sheet_width;
    if (p.sheet_height > 0) placement_.sheet_height = p.sheet_height;
  }
  placement_.zoom = BoundedZoom(placement_.zoom);
  units_per_pixel_ = FrameUnitsPerPixel(placement_.zoom);
}

const ChildFramePlacement& CChildFrame::Placement() {
  SyncFromView();
  return placement_;
}

void CChildFrame::ApplyToViews(bool scroll_only) {
  // This frame's own view: another window on the same sheet keeps its zoom and scroll.
  CKestraneView* view = ActiveSheetView();
  if (view == nullptr) return;
  SheetWindowInfo info;
  info.zoom = placement_.zoom;
  info.scroll_x = placement_.scroll_x;
  info.scroll_y = placement_.scroll_y;
  // Same zoom: only the position moves.
  if (scroll_only) info.zoom = view->GetFramePlacement().zoom;
  view->ApplyWindowInfo(info);
}

int CChildFrame::SetSheetSize(int width, int height) {
  placement_.sheet_width = width;
  placement_.sheet_height = height;
  // The views size their scroll range from the document: it gets the size first.
  if (CKestraneDoc* document = GetFrameDocument()) {
    document->SetSheetSize(width / kFrameUnit, height / kFrameUnit);
  }
  ApplyToViews(false);
  return 1;
}

bool CChildFrame::CursorOverActiveView() const {
  CKestraneView* view = ActiveSheetView();
  if (view == nullptr) return false;
  const QWidget* under = QApplication::widgetAt(QCursor::pos());
  return under != nullptr && (under == view || under == view->viewport());
}

int CChildFrame::SetZoom(double factor, bool keep_cursor_point) {
  CKestraneView* view = ActiveSheetView();
  const bool cursor = keep_cursor_point && view != nullptr && CursorOverActiveView();
  return Zoom(factor,
              cursor ? std::optional<QPoint>(QPoint(view->last_x, view->last_y)) : std::nullopt);
}

int CChildFrame::SetZoomAboutMiddle(double factor) {
  CKestraneView* view = ActiveSheetView();
  return Zoom(factor, view != nullptr ? std::optional<QPoint>(view->viewport()->rect().center())
                                      : std::nullopt);
}

int CChildFrame::Zoom(double factor, std::optional<QPoint> kept) {
  SyncFromView();
  FrameZoomRequest request;
  request.factor = factor;
  if (CKestraneDoc* document = GetFrameDocument()) {
    request.min_zoom = document->MinZoom();
    request.max_zoom = document->MaxZoom();
  }
  request.frame_pixel_width = width();
  request.frame_pixel_height = height();
  request.keep_cursor_point = kept.has_value();
  if (kept) {
    request.cursor_x = SaturatedProduct(kept->x(), kFrameUnit);
    request.cursor_y = SaturatedProduct(kept->y(), kFrameUnit);
  }
  const FrameZoomOutcome out = ComputeFrameZoom(placement_, request);
  if (!out.changed) return 0;
  placement_.window_width = out.window_width;
  placement_.window_height = out.window_height;
  placement_.scroll_x = out.scroll_x;
  placement_.scroll_y = out.scroll_y;
  placement_.zoom = out.zoom;
  units_per_pixel_ = out.units_per_pixel;
  ApplyToViews(false);
  return 1;
}

int CChildFrame::SetScrollPos(int x, int y) {
  SyncFromView();
  placement_.scroll_x = std::max(0, x);
  placement_.scroll_y = std::max(0, y);
  ApplyToViews(true);
  return 1;
}

void CChildFrame::RememberView() {
  SyncFromView();
  if (CKestraneDoc* document = GetFrameDocument()) {
    for (CKestraneView* view : document->Views()) view->UpdateNow();
  }
  placement_.previous_zoom = placement_.zoom;
  placement_.previous_scroll_x = placement_.scroll_x;
  placement_.previous_scroll_y = placement_.scroll_y;
}

bool CChildFrame::RestorePreviousView() {
  SyncFromView();
  PreviousView previous;
  if (!TakePreviousView(placement_, &previous)) return false;
  RememberView();
  bool changed = false;
  if (CKestraneDoc* document = GetFrameDocument()) {
    for (CKestraneView* view : document->Views()) changed = view->RestoreViewArea() != 0 || changed;
  }
  SetZoom(previous.ratio, true);
  SetScrollPos(previous.scroll_x, previous.scroll_y);
  return changed;
}

void CChildFrame::RecordPlacement() {
  const FrameShowState state = isMinimized()   ? FrameShowState::kMinimised
                               : isMaximized() ? FrameShowState::kMaximised
                                               : FrameShowState::kNormal;
  RecordFrameMove(placement_, state, x(), y(), width(), height(), units_per_pixel_);
}

void CChildFrame::OnMove() {
  RecordPlacement();
  CKestraneDoc* document = GetFrameDocument();
  if (document == nullptr || document->SheetNumber() <= 0) return;
  ViewHost& host = GetViewHost();
  ViewEvent e;
  e.kind = ViewEventKind::kWindowChange;
  e.code = kChangeResized;
  e.info = host.GetSheetWindowInfo(document->SheetNumber());
  host.HandleViewEvent(e);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (!released_for_close_) {
    // A document that closes by itself (no title, or the program is ending) lets the window go;
    // otherwise the document has run the close command, whose release comes back through
    // ReleaseForClose while this event is still open.
    CKestraneDoc* document = GetFrameDocument();
    // One of several windows on a sheet goes alone: the sheet stays open in the others.
    const bool other_windows = document != nullptr && document->Views().size() > 1;
    if (document != nullptr && !other_windows && !document->OnCloseDocument() &&
        !released_for_close_) {
      // Kept: the user cancelled the save question, or the sheet stays (the knowledge base).
      event->ignore();
      return;
    }
  }
  QMdiSubWindow::closeEvent(event);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == widget()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() == Qt::ControlModifier &&
        (key->key() == Qt::Key_F4 || key->key() == Qt::Key_W)) {
      close();
      return true;
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

void CChildFrame::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  OnMove();
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  // A size taken from the bottom-right edge moves nothing; the placement follows it anyway.
  RecordPlacement();
}

void CChildFrame::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  // Recorded once Qt has finished the change: told in its middle, the sheet's windows are
  // repainted while a minimised window's bar still stands where the window was, and the MDI
  // area keeps that bar drawn there beside the one Qt then puts at the bottom.
  if (event->type() == QEvent::WindowStateChange)
    QMetaObject::invokeMethod(
        this, [this] { OnMove(); }, Qt::QueuedConnection);
}

std::vector<QMdiSubWindow*> ChildWindowsInStackingOrder(QMdiArea* area) {
  std::vector<QMdiSubWindow*> children;
  if (area == nullptr) return children;
  const QList<QMdiSubWindow*> list = area->subWindowList(QMdiArea::StackingOrder);
  // Qt lists the bottom one first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) children.push_back(*it);
  return children;
}

CChildFrame* FindSheetFrame(QMdiArea* area, int sheet) {
  for (QMdiSubWindow* child : ChildWindowsInStackingOrder(area)) {
    auto* frame = qobject_cast<CChildFrame*>(child);
    if (frame == nullptr) continue;
    CKestraneDoc* document = frame->GetFrameDocument();
    if (document != nullptr && document->SheetNumber() == sheet) return frame;
  }
  return nullptr;
}
