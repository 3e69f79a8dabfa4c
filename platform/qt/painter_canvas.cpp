/*
 * Carries out Canvas drawing calls through a QPainter, for output that cannot be read back.
 * Selecting a pen or setting a mode changes only state_; the painter learns of it when a drawing
 * call runs Prepare, which loads pen, brush, background and clip afresh. Without a painter Prepare
 * returns false and nothing is drawn, though the state and the current position are still kept.
 * Fonts and text sizes come from text_cache_, for measuring and drawing alike. StretchDib and
 * StretchBlit both end in DrawPicture, while TransparentBlit draws its image itself.
 */
#include "platform/qt/painter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/code_page.h"
#include "platform/qt/dash_pattern.h"
#include "platform/qt/dib_image.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/qt_drawing_modes.h"
#include "platform/text_placement.h"
#include "platform/qt/text_cache.h"

namespace platform::qt {
namespace {

Rect OrderedBox(const Rect& box) {
  // Corners may come in either order; once they are sorted, a box is empty exactly when two
  // opposite edges meet.
  return {std::min(box.left, box.right), std::min(box.top, box.bottom),
          std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

// The outline of a box whose right and bottom edge are excluded: through the centres of its
// first and last pixels.
QRectF OutlineOf(const Rect& box) {
  // A box from 0 to 10 gives an outline from 0 to 9, so the pen's path ends on the last pixel
  // inside and not on the excluded edge.
  return QRectF(box.left, box.top, box.right - 1 - box.left, box.bottom - 1 - box.top);
}

// Angle of the ray from the centre of `box` through `point`, degrees counter-clockwise from
// three o'clock as seen on the page.
double RayAngle(const Rect& box, Point point) {
  // The centre is that of the pixels inside: edges 0 and 11 give 5.
  const double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  // y grows downwards on the page, hence the minus: a point straight above the centre gives 90.
  return std::atan2(-(point.y - cy), point.x - cx) * 180.0 / std::numbers::pi;
}

// Qt's start and span (1/16 degree) of the counter-clockwise arc from `start` to `end`; equal
// rays give the whole ellipse.
std::pair<int, int> ArcAngles(const Rect& box, Point start, Point end) {
  const double a0 = RayAngle(box, start);
  // Whole turns are added until the end lies past the start, so the sweep is above 0 and at most
  // 360 degrees. From 90 to 0 the end becomes 360 and the sweep 270, returned as 1440 and 4320.
  double a1 = RayAngle(box, end);
  while (a1 <= a0) a1 += 360.0;
  return {static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround((a1 - a0) * 16))};
}

// The image with every pixel of colour `key` made transparent.
QImage WithoutColour(const QImage& image, QRgb key) {
  // The conversion gives every pixel one 32-bit word with an alpha byte, which the loop relies on,
  // and leaves the caller's image unchanged.
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
  }
  return result;
}

}  // namespace

QPainterCanvas::QPainterCanvas(Size size)
    : size_(size), text_cache_(std::make_unique<TextCache>(true)) {}

QPainterCanvas::~QPainterCanvas() = default;

Pen QPainterCanvas::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush QPainterCanvas::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font QPainterCanvas::SelectFont(const Font& font) { return std::exchange(state_.font, font); }
ColorRef QPainterCanvas::SetTextColor(ColorRef color) {
  return std::exchange(state_.text_color, color);
}
ColorRef QPainterCanvas::SetBackgroundColor(ColorRef color) {
  return std::exchange(state_.background_color, color);
}
BackgroundMode QPainterCanvas::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(state_.background_mode, mode);
}
RasterOp QPainterCanvas::SetRasterOp(RasterOp op) { return std::exchange(state_.raster_op, op); }
unsigned QPainterCanvas::SetTextAlign(unsigned align) {
  return std::exchange(state_.text_align, align);
}
StretchMode QPainterCanvas::SetStretchMode(StretchMode mode) {
  return std::exchange(state_.stretch_mode, mode);
}

void QPainterCanvas::SetClipRect(const Rect& rect) {
  const Rect box = OrderedBox(rect);
  state_.clip = QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top);
}
void QPainterCanvas::ClearClip() { state_.clip.reset(); }
void QPainterCanvas::IntersectClipRect(const Rect& rect) {
  const Rect box = OrderedBox(rect);
  const QRectF wanted(box.left, box.top, box.right - box.left, box.bottom - box.top);
  // With no clip set the whole page is open, so the new box becomes the clip; otherwise the clip
  // can only shrink.
  state_.clip = state_.clip ? state_.clip->intersected(wanted) : wanted;
}
// Copies pen, brush, font, colours, modes and clip together. The current position is kept outside
// state_, so RestoreState does not bring it back.
void QPainterCanvas::SaveState() { saved_.push_back(state_); }
void QPainterCanvas::RestoreState() {
  // A restore without a matching save changes nothing.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

QColor QPainterCanvas::PenColor(ColorRef color) const {
  // The white and black raster operations override the chosen colour. This holds for pens, brushes
  // and SetPixel; text, FillRect and backgrounds take their colours as given.
  if (state_.raster_op == RasterOp::kWhite) return QColor(255, 255, 255);
  if (state_.raster_op == RasterOp::kBlack) return QColor(0, 0, 0);
  return QColor(ToQRgb(color));
}

// Each drawing function calls this before it touches the painter and stops when it returns false.
// The flags say what the shape uses: a pen or brush not asked for is switched off, so nothing left
// from an earlier shape outlines or fills this one.
bool QPainterCanvas::Prepare(bool with_pen, bool with_brush) {
  if (painter_ == nullptr) return false;
  if (with_pen && state_.pen.style != PenStyle::kNull) {
    QPen pen(PenColor(state_.pen.color));
    if (state_.pen.width <= 1) {
      // A one-pixel pen stays one device pixel wide, its dashes as on the screen.
      pen.setWidth(1);
      pen.setCapStyle(Qt::FlatCap);
      // Qt counts dash lengths in pen widths, so at width 1 the pattern's numbers serve unchanged:
      // kDash draws 18 on and 6 off. A style without a pattern stays solid.
      if (const DashPattern* pattern = PatternOf(state_.pen.style)) {
        QList<qreal> dashes;
        for (int i = 0; i < pattern->count; ++i) dashes.append(pattern->lengths[i]);
        pen.setDashPattern(dashes);
      }
    } else {
      // The style is not looked at here, so wider pens draw solid lines.
      pen.setWidth(state_.pen.width);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
    }
    painter_->setPen(pen);
  } else {
    painter_->setPen(Qt::NoPen);
  }
  if (with_brush && !state_.brush.hollow) {
    painter_->setBrush(QBrush(PenColor(state_.brush.color), QtHatch(state_.brush.hatch)));
  } else {
    painter_->setBrush(Qt::NoBrush);
  }
  painter_->setBackground(QColor(ToQRgb(state_.background_color)));
  painter_->setBackgroundMode(
      state_.background_mode == BackgroundMode::kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  // The painter keeps its clip from one call to the next, so having none must be switched off
  // explicitly.
  if (state_.clip)
    painter_->setClipRect(*state_.clip);
  else
    painter_->setClipping(false);
  return true;
}

void QPainterCanvas::MoveTo(int x, int y) { position_ = {x, y}; }

void QPainterCanvas::LineTo(int x, int y) {
  if (state_.pen.style != PenStyle::kNull && Prepare(true, false))
    painter_->drawLine(QPoint(position_.x, position_.y), QPoint(x, y));
  // The position moves even when no line was drawn, so the next LineTo starts from the right
  // place.
  position_ = {x, y};
}

void QPainterCanvas::Polyline(const Point* points, int count) {
  if (count < 1) return;
  // Set before the checks below, so that a null pen or a missing painter still leaves the position
  // at the last point.
  position_ = points[count - 1];
  if (count < 2 || state_.pen.style == PenStyle::kNull || !Prepare(true, false)) return;
  QPolygon line(count);
  for (int i = 0; i < count; ++i) line.setPoint(i, points[i].x, points[i].y);
  painter_->drawPolyline(line);
}

void QPainterCanvas::SetPixel(int x, int y, ColorRef color) {
  if (!Prepare(false, false)) return;
  // A filled unit square needs no pen, so the selected pen's width and style have no effect on it.
  painter_->fillRect(QRectF(x, y, 1, 1), PenColor(color));
}

void QPainterCanvas::Rectangle(const Rect& rect) {
  const Rect box = OrderedBox(rect);
  // Sorted edges can only be equal here, and OutlineOf would then give a size of -1.
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (!Prepare(true, true)) return;
  painter_->drawRect(OutlineOf(box));
}

void QPainterCanvas::Ellipse(const Rect& rect) {
  const Rect box = OrderedBox(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (!Prepare(true, true)) return;
  painter_->drawEllipse(OutlineOf(box));
}

void QPainterCanvas::Polygon(const Point* points, int count) {
  if (count < 2 || !Prepare(true, true)) return;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  // Odd-even filling leaves areas enclosed twice open, such as the middle of a five-pointed star
  // drawn in one stroke.
  painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

void QPainterCanvas::Arc(const Rect& rect, Point start, Point end) {
  const Rect box = OrderedBox(rect);
  if (state_.pen.style == PenStyle::kNull || !Prepare(true, false)) return;
  const auto [from, span] = ArcAngles(box, start, end);
  painter_->drawArc(OutlineOf(box), from, span);
}

void QPainterCanvas::Pie(const Rect& rect, Point start, Point end) {
  const Rect box = OrderedBox(rect);
  if (!Prepare(true, true)) return;
  const auto [from, span] = ArcAngles(box, start, end);
  painter_->drawPie(OutlineOf(box), from, span);
}

void QPainterCanvas::FillRect(const Rect& rect, ColorRef color) {
  const Rect box = OrderedBox(rect);
  if (box.right <= box.left || box.bottom <= box.top || !Prepare(false, false)) return;
  painter_->fillRect(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top),
                     QColor(ToQRgb(color)));
}

Size QPainterCanvas::GetTextExtent(std::string_view text) {
  return text_cache_->Extent(state_.font, code_page_, text);
}

Size QPainterCanvas::GetTextExtentPositions(std::string_view text, int* positions) {
  return text_cache_->ExtentPositions(state_.font, code_page_, text, positions);
}

FontMetrics QPainterCanvas::GetFontMetrics() { return text_cache_->MetricsOf(state_.font); }

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  TextOutWithAdvances(x, y, text, nullptr);
}

// The text as words on the page (not glyph pictures), at the reference point the alignment
// names, turned about it by the font's escapement.
void QPainterCanvas::TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) {
  if (text.empty() || !Prepare(false, false)) return;
  const TextCache::Text& measured = text_cache_->Measure(state_.font, code_page_, text);
  // Text and width are copied out of the cache's entry before the cache is used again below, so
  // nothing here depends on that entry staying in place.
  const QString decoded = measured.decoded;
  int width = measured.width;
  if (advances != nullptr) {
    width = 0;
    // `advances` must hold one number for each byte of `text`. Their sum replaces the measured
    // width, so that alignment and background fit the spaced text: 7, 8 and 7 give 22.
    for (std::size_t i = 0; i < text.size(); ++i) width += advances[i];
  }
  const QFontMetrics& metrics = text_cache_->Metrics(state_.font);
  const int ascent = metrics.ascent(), height = metrics.ascent() + metrics.descent();
  // The offset leads from the reference point to the top left corner of the text cell; the
  // baseline that drawText wants lies `ascent` below that corner.
  const Point cell = TextCellOffset(state_.text_align, width, ascent, height);
  const int dx = cell.x, dy = cell.y;

  const QFont font = text_cache_->QtFont(state_.font);
  // The shift and turn must not outlast this call: Prepare does not reset the painter's
  // transformation, so later shapes would be displaced.
  painter_->save();
  // Moving the origin to the reference point first makes the rotation turn about that point and
  // not about the page's corner.
  painter_->translate(x, y);
  // Escapement counts tenths of a degree counter-clockwise, while rotate takes degrees clockwise:
  // 900 becomes -90. Whole turns need no rotation.
  if (state_.font.escapement % 3600 != 0) painter_->rotate(-state_.font.escapement / 10.0);
  if (state_.background_mode == BackgroundMode::kOpaque)
    painter_->fillRect(QRect(dx, dy, width, height), QColor(ToQRgb(state_.background_color)));
  painter_->setFont(font);
  painter_->setPen(QColor(ToQRgb(state_.text_color)));
  if (advances == nullptr) {
    painter_->drawText(QPoint(dx, dy + ascent), decoded);
  } else {
    int at = dx;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Each byte is decoded on its own and placed after the advances before it: with 7, 8 and 7
      // the characters stand at dx, dx + 7 and dx + 15.
      const std::string utf8 = CodePageToUtf8(text.substr(i, 1), code_page_);
      painter_->drawText(QPoint(at, dy + ascent), QString::fromUtf8(utf8.data()));
      at += advances[i];
    }
  }
  painter_->restore();
}

void QPainterCanvas::DrawText(const Rect& box, std::string_view text, unsigned format) {
  if (text.empty() || !Prepare(false, false)) return;
  const QFont font = text_cache_->QtFont(state_.font);
  const QFontMetrics& metrics = text_cache_->Metrics(state_.font);
  const QRect area(box.left, box.top, box.right - box.left, box.bottom - box.top);
  const std::string utf8 = CodePageToUtf8(text, code_page_);
  QString decoded = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const int flags = QtDrawTextFlags(format);
  // Shortening comes before the bounding box is taken, so an opaque background covers only the
  // text that is shown.
  if ((format & kDrawTextEndEllipsis) != 0)
    decoded = metrics.elidedText(decoded, Qt::ElideRight, area.width());
  // Must precede boundingRect, which measures with the painter's current font.
  painter_->setFont(font);
  if (state_.background_mode == BackgroundMode::kOpaque)
    painter_->fillRect(painter_->boundingRect(area, flags, decoded),
                       QColor(ToQRgb(state_.background_color)));
  painter_->setPen(QColor(ToQRgb(state_.text_color)));
  painter_->drawText(area, flags, decoded);
}

void QPainterCanvas::DrawPicture(const QRectF& dest, const QImage& image, const QRectF& source,
                                 BlitOp op) {
  if (!Prepare(false, false)) return;
  switch (op) {
    case BlitOp::kWhiteness:
      painter_->fillRect(dest, Qt::white);
      return;
    case BlitOp::kBlackness:
      painter_->fillRect(dest, Qt::black);
      return;
    case BlitOp::kDstInvert:
      return;  // the paper cannot be read back
    // ANDing with white changes nothing and ANDing with black gives black, so leaving out the
    // white pixels reproduces the operation for a black and white mask. Other colours are painted
    // as they are.
    case BlitOp::kSrcAnd:
      // White keeps what is under it.
      painter_->drawImage(dest, WithoutColour(image, qRgb(255, 255, 255)), source);
      return;
    // Black is the neutral colour for both OR and XOR, so its pixels are left out and the others
    // are painted as they are.
    case BlitOp::kSrcPaint:
    case BlitOp::kSrcInvert:
      // Black keeps what is under it.
      painter_->drawImage(dest, WithoutColour(image, qRgb(0, 0, 0)), source);
      return;
    case BlitOp::kNotSrcCopy: {
      // The inversion works on a converted copy, so the source image keeps its colours. In RGB32
      // the pixels hold colours and not palette indices.
      QImage inverted = image.convertToFormat(QImage::Format_RGB32);
      inverted.invertPixels();
      painter_->drawImage(dest, inverted, source);
      return;
    }
    case BlitOp::kSrcCopy:
      break;
  }
  painter_->drawImage(dest, image, source);
}

void QPainterCanvas::StretchDib(const Rect& dest, const Rect& source, const DibPixels& image,
                                BlitOp op) {
  const QImage picture = QImageFromDib(image);
  // Rows that QImageFromDib cannot turn into an image draw nothing.
  if (picture.isNull()) return;
  DrawPicture(QRectF(dest.left, dest.top, dest.Width(), dest.Height()), picture,
              QRectF(source.left, source.top, source.Width(), source.Height()), op);
}

std::unique_ptr<Canvas> QPainterCanvas::CreateCompatibleCanvas(int width, int height,
                                                               bool monochrome) {
  // The new canvas is an image in memory, the kind that StretchBlit and TransparentBlit accept as
  // a source.
  return std::make_unique<QImageCanvas>(width, height, monochrome);
}

void QPainterCanvas::StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect,
                                 BlitOp op) {
  // The pixels are taken from a QImageCanvas; a source of another kind is ignored without an
  // error.
  const auto* raster = dynamic_cast<const QImageCanvas*>(&source);
  if (raster == nullptr) return;
  DrawPicture(QRectF(dest.left, dest.top, dest.Width(), dest.Height()), raster->image(),
              QRectF(source_rect.left, source_rect.top, source_rect.Width(), source_rect.Height()),
              op);
}

void QPainterCanvas::TransparentBlit(const Rect& dest, Canvas& source, Point source_origin,
                                     ColorRef key) {
  const auto* raster = dynamic_cast<const QImageCanvas*>(&source);
  if (raster == nullptr || !Prepare(false, false)) return;
  // The source area takes its size from `dest`, so the picture is copied without scaling.
  const QRectF from(source_origin.x, source_origin.y, dest.Width(), dest.Height());
  // The key must be in Qt's byte order before pixels are compared: red is 0x0000FF as a ColorRef
  // and becomes 0xFFFF0000.
  painter_->drawImage(QRectF(dest.left, dest.top, dest.Width(), dest.Height()),
                      WithoutColour(raster->image(), ToQRgb(key)), from);
}

}  // namespace platform::qt
