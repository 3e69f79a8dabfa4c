#include "app/sheet_window.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "app/sheet_painter.h"
#include "core/message_deferral.h"
#include "core/out_of_memory.h"

SheetWindow::SheetWindow(int sheet_row, SheetPainter& painter, QWidget* parent)
    : QWidget(parent), sheet_row_(sheet_row), painter_(painter) {
  setObjectName("SheetWindow");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Out-of-memory messages wait until the paint has returned.
  PaintInProgress paint_in_progress;
  // An error report of the painter opens its box from the event loop, after this paint: a
  // modal box inside the paint event would end the window's painter under it.
  ScopedMessageDeferral reports_after_paint([](std::function<void()> show) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(show));
  });
  painting_ = true;
  ++painting_count_;
  painter_.Paint(sheet_row_, painter, rect());
  --painting_count_;
  painting_ = false;
  if (!painted_) {
    painted_ = true;
    Q_EMIT FirstPainted();
  }
}

void SheetWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Q_EMIT Resized(event->size().width(), event->size().height());
}
