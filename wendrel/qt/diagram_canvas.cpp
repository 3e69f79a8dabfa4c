/*
 * Turns Qt paint, mouse and key events into calls on the object tree and the dialog. Mouse
 * positions pass through toUnits() to the root; a nonzero answer to a press, release or double
 * click calls redraw(), which marks the back buffer stale for the next paintEvent(). Painting goes
 * from the tree to buffer_, then to frame_, then to the widget, so a change of the overlay alone
 * needs no replay. Zoom, scroll, tool mode and modifier keys are held by the dialog, and the mouse
 * handlers refresh the modifiers there before the root sees the event.
 */
#include "wendrel/qt/diagram_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/graphic_object.h"
#include "wendrel/qt/editor_icons.h"
#include "wendrel/qt/editor_dialog.h"
#include "wendrel/text_object.h"

namespace wendrel::qt {

namespace {

// How far left of or above the sheet a press still counts as on it.
constexpr double kPressSlack = 3;

// The editor's own cursors where it has one, else the desktop's.
QCursor cursorFor(int mode) {
  switch (mode) {
    case kCursorMove:
      return editorCursor(132);
    case kCursorNoDrop:
      return editorCursor(134);
    case kCursorOverPoint:
      return editorCursor(142);
    case kCursorSizeVertical:
      return QCursor(Qt::SizeVerCursor);
    case kCursorSizeNeSw:
      return QCursor(Qt::SizeBDiagCursor);
    case kCursorSizeNwSe:
      return QCursor(Qt::SizeFDiagCursor);
    case kCursorSizeHorizontal:
      return QCursor(Qt::SizeHorCursor);
    case kCursorRowHeight:
      return editorCursor(5060);
    case kCursorColumnWidth:
      return editorCursor(5058);
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

DiagramCanvas::DiagramCanvas(EditorDialog* dialog)
    : QWidget(dialog), dialog_(dialog), root_(new GraphicObject()) {
  setObjectName("5003");
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends moves only while a button is held, and the root would get none from
  // a hovering pointer.
  setMouseTracking(true);
  // Qt no longer erases the background, so paintEvent() must cover the whole widget, as its last
  // drawImage() does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

DiagramCanvas::~DiagramCanvas() {
  EditorState& state = editorState();
  // The shared pointer is cleared before the tree goes, and only if the sheet hangs under this
  // root; a sheet of another canvas stays current.
  if (state.current_sheet != nullptr && parentOf(state.current_sheet) == root_)
    state.current_sheet = nullptr;
  root_->destroy();
}

void DiagramCanvas::redraw() {
  replay_ = true;
  update();
}

QPointF DiagramCanvas::toUnits(QPointF pixel) const {
  const double zoom = dialog_->zoom();
  // Scroll values are window pixels, so they are divided by the zoom too: at zoom 2 and scroll
  // 100, pixel 50 gives 25 + 50 = 75 units.
  return {pixel.x() / zoom + dialog_->scrollX() / zoom,
          pixel.y() / zoom + dialog_->scrollY() / zoom};
}

bool DiagramCanvas::pressReachesSheet(QPointF units) const {
  const DiagramSheet* sheet = editorState().current_sheet;
  if (sheet == nullptr) return false;
  const PointD corner = toAbsolute(sheet, {0, 0});
  // With the corner at 0, x = -3 still counts and x = -4 does not; the right and bottom borders
  // have no slack.
  return units.x() >= corner.x - kPressSlack && units.y() >= corner.y - kPressSlack &&
         units.x() <= corner.x + kDrawingAreaWidth && units.y() <= corner.y + kDrawingAreaHeight;
}

bool DiagramCanvas::insideSheetArea(QPointF units) const {
  const DiagramSheet* sheet = editorState().current_sheet;
  if (sheet == nullptr) return false;
  const PointD corner = toAbsolute(sheet, {0, 0});
  const double dx = units.x() - corner.x;
  const double dy = units.y() - corner.y;
  return dx >= 0 && dx <= kDrawingAreaWidth && dy >= 0 && dy <= kDrawingAreaHeight;
}

void DiagramCanvas::setCursorMode(int mode) {
  if (mode == cursor_mode_) return;
  cursor_mode_ = mode;
  setCursor(cursorFor(mode));
}

void DiagramCanvas::paintEvent(QPaintEvent*) {
  // A widget may have no extent, but the buffers are made at least one pixel wide and high.
  const int width = std::max(1, this->width());
  const int height = std::max(1, this->height());
  // The buffer is made again only when the canvas grew past it.
  if (!buffer_ || buffer_->image().width() < width || buffer_->image().height() < height) {
    buffer_ = std::make_unique<platform::qt::QImageCanvas>(width, height);
    frame_ = std::make_unique<platform::qt::QImageCanvas>(width, height);
    replay_ = true;
  }
  const double zoom = dialog_->zoom();
  const double offset_x = -dialog_->scrollX() / zoom;
  const double offset_y = -dialog_->scrollY() / zoom;
  // After the canvas has shrunk this is larger than the widget; only its top left part is shown.
  const platform::Rect whole{0, 0, buffer_->image().width(), buffer_->image().height()};
  if (replay_) {
    buffer_->FillRect(whole, platform::kColorWhite);
    paintCached(root_, *buffer_, offset_x, offset_y, zoom, platform::RasterOp::kCopyPen);
    replay_ = false;
  }
  // The overlay goes onto a fresh copy, so buffer_ stays free of it and the next paint can show
  // another overlay without a replay.
  frame_->StretchBlit(whole, *buffer_, whole, platform::BlitOp::kSrcCopy);
  if (GraphicObject* overlay = editorState().overlay)
    paintCached(overlay, *frame_, offset_x, offset_y, zoom, platform::RasterOp::kNotXorPen);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), frame_->image(), QRect(0, 0, width, height));
}

void DiagramCanvas::mousePressEvent(QMouseEvent* event) {
  dialog_->takeModifiers(event->modifiers());
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPointF units = toUnits(event->position());
  if (!pressReachesSheet(units)) return;
  if (root_->mouseDown(units.x(), units.y()) != 0) {
    redraw();
    // A press can change the selected row band, on which the delete button depends.
    dialog_->updateToolButtons();
  }
}

void DiagramCanvas::mouseReleaseEvent(QMouseEvent* event) {
  dialog_->takeModifiers(event->modifiers());
  if (event->button() != Qt::LeftButton) return;
  const QPointF units = toUnits(event->position());
  GraphicObject* pressed = pressedObject();
  const auto* text = objectAs<TextObject>(pressed);
  // A description cell's edge may be let go anywhere; other drags only over the drawing area.
  const bool text_drag =
      dialog_->toolMode() == kToolSelect && text != nullptr && text->position() >= 0;
  if (text_drag || insideSheetArea(units)) {
    if (root_->mouseUp(units.x(), units.y()) != 0) redraw();
  } else {
    // The root gets no mouseUp() for this release, so the pending press is dropped here.
    clearPress();
  }
}

void DiagramCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  dialog_->takeModifiers(event->modifiers());
  if (event->button() != Qt::LeftButton || dialog_->toolMode() != kToolSelect) return;
  const QPointF units = toUnits(event->position());
  if (root_->doubleClick(units.x(), units.y()) != 0) redraw();
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent* event) {
  dialog_->takeModifiers(event->modifiers());
  const QPointF pixel = event->position();
  if (rect().contains(pixel.toPoint())) {
    const QPointF units = toUnits(pixel);
    root_->mouseMove(units.x(), units.y());
  } else if (event->buttons() & Qt::LeftButton) {
    // During a drag Qt keeps sending moves from outside the widget. They only scroll; the root
    // does not see them.
    autoScroll(pixel);
  }
}

void DiagramCanvas::autoScroll(QPointF pixel) {
  const double width = this->width();
  const double height = this->height();
  // A canvas of no size has nothing to scroll by.
  if (width > 0) {
    // The scroll is half the overshoot: at width 400, x = -100 gives -0.125 pages, which
    // scrollByPages() turns into -50 pixels. The first two pixels outside do nothing.
    if (pixel.x() < -2) dialog_->scrollByPages(true, pixel.x() * 0.5 / width);
    if (pixel.x() > width + 2) dialog_->scrollByPages(true, (pixel.x() - width) * 0.5 / width);
  }
  if (height > 0) {
    if (pixel.y() < -2) dialog_->scrollByPages(false, pixel.y() * 0.5 / height);
    if (pixel.y() > height + 2) dialog_->scrollByPages(false, (pixel.y() - height) * 0.5 / height);
  }
}

void DiagramCanvas::keyPressEvent(QKeyEvent* event) {
  // QWidget ignores the key, so Qt offers it to the dialog, which calls handleKey() once more; for
  // a key it does not handle, that only sets the modifier flags again.
  if (!dialog_->handleKey(event)) QWidget::keyPressEvent(event);
}

void DiagramCanvas::keyReleaseEvent(QKeyEvent* event) {
  dialog_->takeModifiers(event->modifiers());
  QWidget::keyReleaseEvent(event);
}

}  // namespace wendrel::qt
