#include "platform/qt/qimage_canvas.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/dib_image.h"

namespace platform::qt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Dash patterns of one-pixel styled pens, in pixels: on, off, on, off.
struct DashPattern {
  int lengths[4];
  int count;
};
const DashPattern* PatternOf(PenStyle style) {
  static const DashPattern kDash{{18, 6, 0, 0}, 2};
  static const DashPattern kDot{{3, 3, 0, 0}, 2};
  static const DashPattern kDashDot{{9, 6, 3, 6}, 4};
  switch (style) {
    case PenStyle::kDash: return &kDash;
    case PenStyle::kDot: return &kDot;
    case PenStyle::kDashDot: return &kDashDot;
    default: return nullptr;
  }
}

// Whether the pattern is "on" at `phase` pixels along the line.
bool PatternOn(const DashPattern& pattern, int phase) {
  int period = 0;
  for (int i = 0; i < pattern.count; ++i) period += pattern.lengths[i];
  int at = phase % period;
  for (int i = 0; i < pattern.count; ++i) {
    if (at < pattern.lengths[i]) return i % 2 == 0;
    at -= pattern.lengths[i];
  }
  return false;
}

Qt::BrushStyle QtHatch(int hatch) {
  switch (hatch) {
    case kHatchHorizontal: return Qt::HorPattern;
    case kHatchVertical: return Qt::VerPattern;
    case kHatchForwardDiagonal: return Qt::FDiagPattern;
    case kHatchBackwardDiagonal: return Qt::BDiagPattern;
    case kHatchCross: return Qt::CrossPattern;
    case kHatchDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// The normalised box: left <= right, top <= bottom.
Rect Ordered(const Rect& box) {
  return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
          std::max(box.top, box.bottom)};
}

}  // namespace

QImageCanvas::QImageCanvas(int width, int height, bool monochrome)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), monochrome_(monochrome) {
  image_.fill(qRgb(255, 255, 255));
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, !monochrome_);
}

QImageCanvas::~QImageCanvas() { painter_.end(); }

Pen QImageCanvas::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush QImageCanvas::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font QImageCanvas::SelectFont(const Font& font) { return std::exchange(state_.font, font); }
ColorRef QImageCanvas::SetTextColor(ColorRef color) { return std::exchange(state_.text_color, color); }
ColorRef QImageCanvas::SetBackgroundColor(ColorRef color) { return std::exchange(state_.background_color, color); }
BackgroundMode QImageCanvas::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(state_.background_mode, mode);
}
RasterOp QImageCanvas::SetRasterOp(RasterOp op) { return std::exchange(state_.raster_op, op); }
unsigned QImageCanvas::SetTextAlign(unsigned align) { return std::exchange(state_.text_align, align); }
StretchMode QImageCanvas::SetStretchMode(StretchMode mode) { return std::exchange(state_.stretch_mode, mode); }

void QImageCanvas::SetClipRect(const Rect& rect) {
  const Rect box = Ordered(rect);
  state_.clip = QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}
void QImageCanvas::ClearClip() { state_.clip.reset(); }
void QImageCanvas::IntersectClipRect(const Rect& rect) {
  const Rect box = Ordered(rect);
  const QRect wanted(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
  state_.clip = state_.clip ? state_.clip->intersected(wanted) : wanted;
}
void QImageCanvas::SaveState() { saved_.push_back(state_); }
void QImageCanvas::RestoreState() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

QRect QImageCanvas::Bounds() const {
  const QRect all = image_.rect();
  return state_.clip ? state_.clip->intersected(all) : all;
}

ColorRef QImageCanvas::MapColor(ColorRef color) const {
  if (!monochrome_) return color & 0xFFFFFF;
  const unsigned lightness = (color & 0xFF) * 30 + ((color >> 8) & 0xFF) * 59 + ((color >> 16) & 0xFF) * 11;
  return lightness >= 128 * 100 ? kColorWhite : kColorBlack;
}

ColorRef QImageCanvas::PenColor() const { return state_.pen.color; }

void QImageCanvas::Plot(int x, int y, ColorRef color) {
  if (!Bounds().contains(x, y)) return;
  auto* pixel = reinterpret_cast<QRgb*>(image_.scanLine(y)) + x;
  const QRgb source = ToQRgb(MapColor(color)) & 0xFFFFFFu;
  const QRgb dest = *pixel & 0xFFFFFFu;
  QRgb value = source;
  switch (state_.raster_op) {
    case RasterOp::kCopyPen: value = source; break;
    case RasterOp::kMaskPen: value = source & dest; break;
    case RasterOp::kXorPen: value = source ^ dest; break;
    case RasterOp::kNotXorPen: value = ~(source ^ dest) & 0xFFFFFFu; break;
    case RasterOp::kWhite: value = 0xFFFFFFu; break;
    case RasterOp::kBlack: value = 0; break;
  }
  *pixel = 0xFF000000u | value;
}

void QImageCanvas::PlotSpan(int x0, int x1, int y, ColorRef color) {
  const QRect bounds = Bounds();
  if (y < bounds.top() || y > bounds.bottom()) return;
  x0 = std::max(x0, bounds.left());
  x1 = std::min(x1, bounds.right() + 1);
  for (int x = x0; x < x1; ++x) Plot(x, y, color);
}

void QImageCanvas::MoveTo(int x, int y) {
  position_ = {x, y};
  style_phase_ = 0;
}

void QImageCanvas::LineTo(int x, int y) {
  if (state_.pen.style != PenStyle::kNull) {
    if (Cosmetic()) {
      CosmeticLine(position_.x, position_.y, x, y);
    } else {
      PreparePainter(true, false);
      painter_.drawLine(position_.x, position_.y, x, y);
    }
  }
  position_ = {x, y};
}

void QImageCanvas::CosmeticLine(int x0, int y0, int x1, int y1) {
  const DashPattern* pattern = PatternOf(state_.pen.style);
  const bool fill_gaps = state_.background_mode == BackgroundMode::kOpaque;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx - dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {  // the end point itself is never set
    if (pattern == nullptr || PatternOn(*pattern, style_phase_)) Plot(x, y, PenColor());
    else if (fill_gaps) Plot(x, y, state_.background_color);
    ++style_phase_;
    const int twice = 2 * error;
    if (twice > -dy) { error -= dy; x += sx; }
    if (twice < dx) { error += dx; y += sy; }
  }
}

void QImageCanvas::SetPixel(int x, int y, ColorRef color) {
  const RasterOp op = std::exchange(state_.raster_op, RasterOp::kCopyPen);
  Plot(x, y, color);
  state_.raster_op = op;
}

void QImageCanvas::Polyline(const Point* points, int count) {
  if (count < 1) return;
  MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
}

void QImageCanvas::FillBox(int left, int top, int right, int bottom) {
  const Brush& brush = state_.brush;
  if (brush.hollow || right <= left || bottom <= top) return;
  if (brush.hatch < kHatchHorizontal || brush.hatch > kHatchDiagonalCross) {
    for (int y = top; y < bottom; ++y) PlotSpan(left, right, y, brush.color);
    return;
  }
  PreparePainter(false, true);
  painter_.fillRect(QRect(left, top, right - left, bottom - top), painter_.brush());
}

void QImageCanvas::Rectangle(const Rect& rect) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (state_.pen.style == PenStyle::kNull) {
    FillBox(box.left, box.top, box.right - 1, box.bottom - 1);
    return;
  }
  FillBox(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
  if (Cosmetic()) {
    const Point corners[] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                             {box.left, box.bottom - 1}, {box.left, box.top}};
    const Point saved = position_;
    Polyline(corners, 5);
    if (box.right - box.left == 1 && box.bottom - box.top == 1) Plot(box.left, box.top, PenColor());
    position_ = saved;
  } else {
    PreparePainter(true, false);
    painter_.drawRect(QRect(box.left, box.top, box.right - 1 - box.left, box.bottom - 1 - box.top));
  }
}

void QImageCanvas::Ellipse(const Rect& rect) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  PreparePainter(true, true);
  painter_.drawEllipse(QRectF(box.left + 0.5, box.top + 0.5, box.right - 1 - box.left, box.bottom - 1 - box.top));
}

void QImageCanvas::Polygon(const Point* points, int count) {
  if (count < 2) return;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  PreparePainter(true, true);
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

namespace {

// Start angle and counter-clockwise span (1/16 degree, as QPainter takes them) of the ellipse
// arc from the ray through `start` to the ray through `end`.
void ArcAngles(const QRectF& box, Point start, Point end, int* from, int* span) {
  const QPointF centre = box.center();
  const double a = std::max(box.width() / 2, 0.5), b = std::max(box.height() / 2, 0.5);
  // The parameter of the point where each ray meets the ellipse.
  const auto angle = [&](Point p) { return std::atan2(-(p.y - centre.y()) / b, (p.x - centre.x()) / a) * 180 / kPi; };
  const double s = angle(start);
  double sweep = angle(end) - s;
  while (sweep <= 0) sweep += 360;
  *from = static_cast<int>(std::lround(s * 16));
  *span = static_cast<int>(std::lround(sweep * 16));
}

}  // namespace

void QImageCanvas::Arc(const Rect& rect, Point start, Point end) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top || state_.pen.style == PenStyle::kNull) return;
  const QRectF area(box.left + 0.5, box.top + 0.5, box.right - 1 - box.left, box.bottom - 1 - box.top);
  int from = 0, span = 0;
  ArcAngles(area, start, end, &from, &span);
  PreparePainter(true, false);
  painter_.drawArc(area, from, span);
}

void QImageCanvas::Pie(const Rect& rect, Point start, Point end) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  const QRectF area(box.left + 0.5, box.top + 0.5, box.right - 1 - box.left, box.bottom - 1 - box.top);
  int from = 0, span = 0;
  ArcAngles(area, start, end, &from, &span);
  PreparePainter(true, true);
  painter_.drawPie(area, from, span);
}

void QImageCanvas::DrawFocusRect(const Rect& rect) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  const RasterOp op = std::exchange(state_.raster_op, RasterOp::kXorPen);
  // Every other pixel of the frame, each once, so a second call takes it away again.
  const auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) Plot(x, y, kColorWhite);
  };
  for (int x = box.left; x < box.right; ++x) {
    dot(x, box.top);
    if (box.bottom - 1 > box.top) dot(x, box.bottom - 1);
  }
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    dot(box.left, y);
    if (box.right - 1 > box.left) dot(box.right - 1, y);
  }
  state_.raster_op = op;
}

void QImageCanvas::FillRect(const Rect& rect, ColorRef color) {
  const Rect box = Ordered(rect);
  const RasterOp op = std::exchange(state_.raster_op, RasterOp::kCopyPen);
  for (int y = box.top; y < box.bottom; ++y) PlotSpan(box.left, box.right, y, color);
  state_.raster_op = op;
}

QPainter::CompositionMode QImageCanvas::Composition() const {
  switch (state_.raster_op) {
    case RasterOp::kMaskPen: return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::kXorPen: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::kNotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

void QImageCanvas::PreparePainter(bool with_pen, bool with_brush) {
  const auto forced = [&](ColorRef color) -> QColor {
    if (state_.raster_op == RasterOp::kWhite) return QColor(255, 255, 255);
    if (state_.raster_op == RasterOp::kBlack) return QColor(0, 0, 0);
    return QColor(ToQRgb(MapColor(color)));
  };
  if (with_pen && state_.pen.style != PenStyle::kNull) {
    QPen pen(forced(state_.pen.color));
    if (Cosmetic()) {
      pen.setWidth(0);
      pen.setCosmetic(true);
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
    painter_.setPen(pen);
  } else {
    painter_.setPen(Qt::NoPen);
  }
  if (with_brush && !state_.brush.hollow) {
    painter_.setBrush(QBrush(forced(state_.brush.color), QtHatch(state_.brush.hatch)));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  painter_.setBackground(QColor(ToQRgb(MapColor(state_.background_color))));
  painter_.setBackgroundMode(state_.background_mode == BackgroundMode::kOpaque ? Qt::OpaqueMode
                                                                                : Qt::TransparentMode);
  painter_.setCompositionMode(Composition());
  if (state_.clip) painter_.setClipRect(*state_.clip);
  else painter_.setClipping(false);
}

}  // namespace platform::qt
