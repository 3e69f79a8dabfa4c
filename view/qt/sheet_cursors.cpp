/*
 * Turns the pointer shape a sheet view asks for into a QCursor. A plain arrow or sizing shape maps
 * straight to a system cursor and the resource id is then ignored; kResource leaves the first
 * switch, and the id picks a system cursor or a cross drawn into a transparent pixmap. Nothing is
 * kept between calls, so a drawn cross is painted afresh for each request.
 */
#include "view/qt/sheet_cursors.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A cross-hair through the whole pixmap, drawn black with a white edge so that it shows on
// every sheet colour; `mark` adds what the pointer would do at its centre.
enum class CrossMark { kNone, kPlus, kRing };

// The hot spot is the pixmap's centre, size / 2: 16 for a size of 32, with arms from pixel 1 to
// 30. White goes first and two pixels wider, which leaves a one-pixel edge on both sides of the
// black; in the other order it would cover the black.
QCursor DrawnCross(int size, int line, CrossMark mark) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const int middle = size / 2;
  const auto cross = [&](const QColor& colour, int width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(middle, 1, middle, size - 2);
    painter.drawLine(1, middle, size - 2, middle);
  };
  cross(Qt::white, line + 2);
  cross(Qt::black, line);
  painter.setPen(QPen(Qt::black, 1));
  // For size 32 this is 8: the plus sits up and right of the centre, around (24, 8), and the ring
  // has radius 4.
  const int quarter = size / 4;
  if (mark == CrossMark::kPlus) {
    painter.drawLine(middle + quarter - 3, quarter, middle + quarter + 3, quarter);
    painter.drawLine(middle + quarter, quarter - 3, middle + quarter, quarter + 3);
  } else if (mark == CrossMark::kRing) {
    painter.drawEllipse(QPoint(middle, middle), quarter / 2, quarter / 2);
  }
  painter.end();
  return QCursor(pixmap, middle, middle);
}

}  // namespace

QCursor SheetCursor(ViewCursorShape shape, int resource) {
  switch (shape) {
    case ViewCursorShape::kArrow:
      return QCursor(Qt::ArrowCursor);
    case ViewCursorShape::kSizeWE:
      return QCursor(Qt::SizeHorCursor);
    case ViewCursorShape::kSizeNS:
      return QCursor(Qt::SizeVerCursor);
    case ViewCursorShape::kSizeNESW:
      return QCursor(Qt::SizeBDiagCursor);
    case ViewCursorShape::kSizeNWSE:
      return QCursor(Qt::SizeFDiagCursor);
    case ViewCursorShape::kResource:
      break;
  }
  constexpr int kSmall = 32;
  switch (resource) {
    case kCursorResourceCopy:
      return QCursor(Qt::DragCopyCursor);
    case kCursorResourceMove:
      return QCursor(Qt::DragMoveCursor);
    case kCursorResourceOperate:
      return QCursor(Qt::PointingHandCursor);
    case kCursorResourceRunningJoin:
    case kCursorResourceRefused:
      return QCursor(Qt::ForbiddenCursor);
    case kCursorResourcePointCopy:
      return DrawnCross(kSmall, 1, CrossMark::kPlus);
    case kCursorResourcePointDraw:
      return DrawnCross(kSmall, 1, CrossMark::kNone);
    case kCursorResourcePointJoin:
      return DrawnCross(kSmall, 1, CrossMark::kRing);
    case kCursorResourceLarge:
      return DrawnCross(kLargeCursorSize, 3, CrossMark::kNone);
    case kCursorResourceRunning:
    default:
      return QCursor(Qt::ArrowCursor);
  }
}
