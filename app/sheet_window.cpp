#include "app/sheet_window.h"

#include <QPainter>

#include "app/sheet_painter.h"

SheetWindow::SheetWindow(int sheet_row, SheetPainter& painter, QWidget* parent)
    : QWidget(parent), sheet_row_(sheet_row), painter_(painter) {
  setObjectName("SheetWindow");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.Paint(sheet_row_, painter, rect());
  painted_ = true;
}
