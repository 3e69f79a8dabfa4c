/*
 * Holds the drawing state of a QImage surface and draws lines, rectangles and polygons with it.
 * Select and Set calls just store a value and return the previous one; the state takes effect when
 * a shape is drawn, through PreparePainter for QPainter shapes. LineTo and Rectangle send pens up
 * to one pixel wide to the pixel routines and wider ones to WideLine and WideFrame. The current
 * position and dash phase lie outside the saved state, so RestoreState leaves them alone.
 */
#include "platform/qt/qimage_canvas.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/dash_pattern.h"
#include "platform/qt/dib_image.h"
#include "platform/qt/qt_drawing_modes.h"
#include "platform/qt/text_cache.h"

namespace platform::qt {

Rect QImageCanvas::Ordered(const Rect& box) {
  return {std::min(box.left, box.right), std::min(box.top, box.bottom),
          std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

// Sizes below 1 become 1, because QPainter cannot begin on a null image.
QImageCanvas::QImageCanvas(int width, int height, bool monochrome)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
      monochrome_(monochrome),
      text_cache_(std::make_unique<TextCache>(!monochrome)) {
  image_.fill(qRgb(255, 255, 255));
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, !monochrome_);
}

QImageCanvas::~QImageCanvas() { painter_.end(); }

Pen QImageCanvas::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush QImageCanvas::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font QImageCanvas::SelectFont(const Font& font) { return std::exchange(state_.font, font); }
ColorRef QImageCanvas::SetTextColor(ColorRef color) {
  return std::exchange(state_.text_color, color);
}
ColorRef QImageCanvas::SetBackgroundColor(ColorRef color) {
  return std::exchange(state_.background_color, color);
}
BackgroundMode QImageCanvas::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(state_.background_mode, mode);
}
RasterOp QImageCanvas::SetRasterOp(RasterOp op) { return std::exchange(state_.raster_op, op); }
unsigned QImageCanvas::SetTextAlign(unsigned align) {
  return std::exchange(state_.text_align, align);
}
StretchMode QImageCanvas::SetStretchMode(StretchMode mode) {
  return std::exchange(state_.stretch_mode, mode);
}

void QImageCanvas::SetClipRect(const Rect& rect) {
  const Rect box = Ordered(rect);
  // QRect built from two points includes both, hence the -1: edges 10 and 20 cover pixels 10 to
  // 19.
  state_.clip = QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}
void QImageCanvas::ClearClip() { state_.clip.reset(); }
void QImageCanvas::IntersectClipRect(const Rect& rect) {
  const Rect box = Ordered(rect);
  const QRect wanted(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
  // Boxes that do not overlap leave an empty clip, which hides everything, unlike no clip, which
  // shows the whole surface.
  state_.clip = state_.clip ? state_.clip->intersected(wanted) : wanted;
}
void QImageCanvas::SaveState() { saved_.push_back(state_); }
void QImageCanvas::RestoreState() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void QImageCanvas::MoveTo(int x, int y) {
  position_ = {x, y};
  // A move restarts the dash pattern; LineTo does not reset it, so dashes run on across joined
  // segments.
  style_phase_ = 0;
}

void QImageCanvas::LineTo(int x, int y) {
  if (state_.pen.style != PenStyle::kNull) {
    if (Cosmetic()) {
      CosmeticLine(position_.x, position_.y, x, y);
    } else {
      WideLine(x, y);
    }
  }
  // The position advances even with a null pen, so a later line starts in the right place.
  position_ = {x, y};
}

void QImageCanvas::Polyline(const Point* points, int count) {
  if (count < 1) return;
  MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
}

void QImageCanvas::Rectangle(const Rect& rect) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (state_.pen.style == PenStyle::kNull) {
    // Without a pen the fill is one pixel smaller each way: edges 0 and 10 fill pixels 0 to 8.
    FillBox(box.left, box.top, box.right - 1, box.bottom - 1);
    return;
  }
  // With edges 0 and 10 this fills pixels 1 to 8, leaving 0 and 9 to the outline.
  FillBox(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
  if (Cosmetic()) {
    const Point corners[] = {{box.left, box.top},
                             {box.right - 1, box.top},
                             {box.right - 1, box.bottom - 1},
                             {box.left, box.bottom - 1},
                             {box.left, box.top}};
    // Polyline moves the current position, which a rectangle must leave unchanged.
    const Point saved = position_;
    Polyline(corners, 5);
    // In a one-pixel box all corners coincide, and lines that leave out their last pixel draw
    // nothing, so the pixel is set here.
    if (box.right - box.left == 1 && box.bottom - box.top == 1) {
      FillBits(ClipBox(), box.left, box.top, box.left + 1, box.top + 1, ColorBits(PenColor()),
               state_.raster_op);
    }
    position_ = saved;
  } else {
    WideFrame(box);
  }
}

void QImageCanvas::Polygon(const Point* points, int count) {
  if (count < 2) return;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  PreparePainter(true, true);
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

QPen QImageCanvas::QtPen(const QColor& color) const {
  QPen pen(color);
  if (Cosmetic()) {
    pen.setWidth(0);
    pen.setCosmetic(true);
    // A style without a pattern keeps the pen solid.
    if (const DashPattern* pattern = PatternOf(state_.pen.style)) {
      QList<qreal> dashes;
      for (int i = 0; i < pattern->count; ++i) dashes.append(pattern->lengths[i]);
      pen.setDashPattern(dashes);
    }
  } else {
    pen.setWidth(state_.pen.width);  // wide pens are solid, as on the device
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

QPainter::CompositionMode QImageCanvas::Composition() const {
  switch (state_.raster_op) {
    case RasterOp::kMaskPen:
      return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::kXorPen:
      return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::kNotXorPen:
      return QPainter::RasterOp_NotSourceXorDestination;
    // White and black pens land here too: PreparePainter has already forced their colour, so plain
    // painting is enough.
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// Must run before each QPainter shape. It sets pen, brush, background, composition and clip every
// time, since the painter keeps whatever the previous shape left.
void QImageCanvas::PreparePainter(bool with_pen, bool with_brush) {
  const auto forced = [&](ColorRef color) -> QColor {
    if (state_.raster_op == RasterOp::kWhite) return QColor(255, 255, 255);
    if (state_.raster_op == RasterOp::kBlack) return QColor(0, 0, 0);
    return QColor(ToQRgb(MapColor(color)));
  };
  if (with_pen && state_.pen.style != PenStyle::kNull) {
    painter_.setPen(QtPen(forced(state_.pen.color)));
  } else {
    painter_.setPen(Qt::NoPen);
  }
  if (with_brush && !state_.brush.hollow) {
    painter_.setBrush(QBrush(forced(state_.brush.color), QtHatch(state_.brush.hatch)));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  // In opaque mode this colour fills the gaps of dashed lines and hatched brushes.
  painter_.setBackground(QColor(ToQRgb(MapColor(state_.background_color))));
  painter_.setBackgroundMode(
      state_.background_mode == BackgroundMode::kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setCompositionMode(Composition());
  if (state_.clip)
    painter_.setClipRect(*state_.clip);
  else
    painter_.setClipping(false);
}

}  // namespace platform::qt
