// Arcs, pies, ellipses and wide-pen lines and frames of the QImage canvas. QPainter draws each
// new shape once into a scratch picture in marker colours; the pixels it set are kept as runs
// and stamped wherever the same shape comes again, in the colours of the moment. Shapes wholly
// outside the clip are left before any drawing.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/qt/dash_pattern.h"
#include "platform/qt/qimage_canvas.h"

namespace platform::qt {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Marker colours of the scratch picture, one per layer; unsmoothed drawing sets them unblended.
constexpr QRgb kPenMark = 0xFFFF0000u, kBrushMark = 0xFF0000FFu, kGapMark = 0xFF00FF00u;
constexpr int kFarAway = 30000;  // beyond this the scratch shift could round differently
// Beyond this width DrawShape paints straight through the painter and keeps no stamp.
constexpr int kWidestStampedPen = 64;

// Part of the stamp key, so that an ellipse and a frame of the same size never share runs.
enum Shape : std::uint8_t { kArcShape = 1, kPieShape, kEllipseShape, kLineShape, kFrameShape };

// Start angle and counter-clockwise span (1/16 degree, as QPainter takes them) of the ellipse
// arc from the ray through `start` to the ray through `end`.
void ArcAngles(const QRectF& box, Point start, Point end, int* from, int* span) {
  const QPointF centre = box.center();
  // A box one pixel wide or high arrives here with a side of 0; the floor of 0.5 keeps the
  // divisions below finite.
  const double a = std::max(box.width() / 2, 0.5), b = std::max(box.height() / 2, 0.5);
  // The parameter of the point where each ray meets the ellipse.
  const auto angle = [&](Point p) {
    // Dividing by the half axes gives the ellipse's parameter, not the plain angle: with half axes
    // 100 and 50, a point 50 right of and 50 above the centre gives atan2(1, 0.5), about 63
    // degrees instead of 45. The y term is negated because pixel rows count downwards while the
    // angles run counter-clockwise.
    return std::atan2(-(p.y - centre.y()) / b, (p.x - centre.x()) / a) * 180 / kPi;
  };
  const double s = angle(start);
  // The difference may be negative or zero, and the loop below brings it above 0. From 90 to 0
  // degrees gives -90, so 270 and a span of 4320; two rays in the same direction give 360, the
  // whole ellipse.
  double sweep = angle(end) - s;
  while (sweep <= 0) sweep += 360;
  *from = static_cast<int>(std::lround(s * 16));
  *span = static_cast<int>(std::lround(sweep * 16));
}

// Matches exact colours only. Opaque black is the cleared scratch, and a colour outside the
// markers yields 0xFF, which makes Rasterise give up the stamp.
StampLayer LayerOf(QRgb pixel) {
  switch (pixel) {
    case 0xFF000000u:
      return StampLayer::kNone;
    case kPenMark:
      return StampLayer::kPen;
    case kBrushMark:
      return StampLayer::kBrush;
    case kGapMark:
      return StampLayer::kGap;
    default:
      return static_cast<StampLayer>(0xFF);
  }
}

}  // namespace

// Draws the shape in marker colours and reads it back row by row as runs of one layer, with
// positions relative to the anchor. The result therefore depends on neither the place nor the real
// colours, which Stamp supplies later. The pen style, hollow brush and background mode are read
// from the current state, so they must be the ones DrawShape put into the key.
template <typename Draw>
ShapeStamp QImageCanvas::Rasterise(Point anchor, Extent extent, int margin, bool with_brush,
                                   const Draw& draw) {
  // The margin is added on both sides: an ellipse 20 wide with a one-pixel pen has a margin of 3
  // and needs 26 columns.
  const int width = extent.right - extent.left + 2 * margin,
            height = extent.bottom - extent.top + 2 * margin;
  QPainter& painter = scratch_.Painter(width, height);
  QImage& scratch = scratch_.image();
  // The scratch picture serves one shape after another, so the part read back below is cleared
  // first; a leftover mark would become a run of this stamp.
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(scratch.scanLine(y));
    std::fill(row, row + width, 0xFF000000u);
  }
  if (state_.pen.style != PenStyle::kNull)
    painter.setPen(QtPen(QColor::fromRgb(kPenMark)));
  else
    painter.setPen(Qt::NoPen);
  if (with_brush && !state_.brush.hollow)
    painter.setBrush(QColor::fromRgb(kBrushMark));
  else
    painter.setBrush(Qt::NoBrush);
  // With an opaque background the painter fills the gaps of a dashed pen in this colour, which
  // lets the gaps become a layer of their own.
  painter.setBackground(QColor::fromRgb(kGapMark));
  painter.setBackgroundMode(
      state_.background_mode == BackgroundMode::kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  // The shift takes the shape from its canvas place to the margin of the scratch: with the anchor
  // at x 100, extent.left 0 and margin 3 it is -97, so canvas column 100 lands in column 3.
  draw(painter, margin - extent.left - anchor.x, margin - extent.top - anchor.y);
  ShapeStamp stamp;
  // The way back leaves the anchor out: column 3 less a shift of 3 is stored as 0, the anchor's
  // own column.
  const int shift_x = margin - extent.left, shift_y = margin - extent.top;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.scanLine(y));
    for (int x = 0; x < width;) {
      const StampLayer layer = LayerOf(row[x]);
      int end = x + 1;
      while (end < width && row[end] == row[x]) ++end;
      // One pixel in a foreign colour cannot be assigned to a layer, so the whole stamp is
      // dropped. The direct mark is kept under the key too, and DrawShape uses the canvas painter
      // for it.
      if (layer == static_cast<StampLayer>(0xFF)) {
        stamp.direct = true;
        stamp.runs.clear();
        return stamp;
      }
      if (layer != StampLayer::kNone) {
        // The 16-bit fields rely on DrawShape's limits on the side lengths and the pen width.
        stamp.runs.push_back({static_cast<std::int16_t>(y - shift_y),
                              static_cast<std::int16_t>(x - shift_x),
                              static_cast<std::int16_t>(end - x), layer});
      }
      x = end;
    }
  }
  return stamp;
}

// Fills the kept runs at the anchor in the current colours. The reach is the box around every run,
// relative to the anchor with right and bottom exclusive; it must not be too small, because the
// quick path below trusts it and cuts nothing.
void QImageCanvas::Stamp(const KeptStamp& stamp, Point anchor, const Extent& reach,
                         bool with_brush) {
  const PixelBox clip = ClipBox();
  if (clip.right <= clip.left) return;
  // Only operations that write a fixed value are stamped (see DrawShape).
  QRgb values[4] = {};
  const auto fixed = [&](ColorRef color) {
    QRgb value = 0;
    // The default case stands for the plain copy, the only other operation DrawShape lets through.
    switch (state_.raster_op) {
      case RasterOp::kWhite:
        value = 0xFFFFFFFFu;
        break;
      case RasterOp::kBlack:
        value = 0xFF000000u;
        break;
      default:
        value = 0xFF000000u | ColorBits(color);
        break;
    }
    return value;
  };
  values[static_cast<int>(StampLayer::kPen)] = fixed(state_.pen.color);
  // Without a brush the stamp has no brush runs, so white is only a filler here.
  values[static_cast<int>(StampLayer::kBrush)] =
      fixed(with_brush ? state_.brush.color : kColorWhite);
  values[static_cast<int>(StampLayer::kGap)] = fixed(state_.background_color);
  QRgb* pixels = Pixels();
  const int stride = image_.width();
  if (anchor.x + reach.left >= clip.left && anchor.x + reach.right <= clip.right &&
      anchor.y + reach.top >= clip.top && anchor.y + reach.bottom <= clip.bottom) {
    // Every run lies inside the clip: no run needs cutting.
    QRgb* const origin = pixels + static_cast<std::ptrdiff_t>(anchor.y) * stride + anchor.x;
    for (const StampRun* at = stamp.begin; at != stamp.end; ++at) {
      QRgb* const first = origin + static_cast<std::ptrdiff_t>(at->y) * stride + at->x;
      std::fill(first, first + at->length, values[static_cast<int>(at->layer)]);
    }
    return;
  }
  for (const StampRun* at = stamp.begin; at != stamp.end; ++at) {
    const StampRun& run = *at;
    const int y = anchor.y + run.y;
    if (y < clip.top || y >= clip.bottom) continue;
    // A run is cut to the clip on both sides: one from column 95 with length 10 and a clip ending
    // at 100 fills 95 to 99.
    const int left = std::max(anchor.x + run.x, clip.left);
    const int right = std::min(anchor.x + run.x + run.length, clip.right);
    if (right <= left) continue;
    std::fill(pixels + static_cast<std::ptrdiff_t>(y) * stride + left,
              pixels + static_cast<std::ptrdiff_t>(y) * stride + right,
              values[static_cast<int>(run.layer)]);
  }
}

// Common path of all shapes: leave if out of sight, stamp if the look can be kept, otherwise paint
// directly. Callers fill in the key's shape, size and angles, while pen and brush are added here.
// The extent is relative to the anchor, and draw must add the shift it is given to every
// coordinate, since it runs on the scratch as well as on the canvas.
template <typename Draw>
void QImageCanvas::DrawShape(StampKey key, Point anchor, Extent extent, bool with_brush,
                             const Draw& draw) {
  const bool with_pen = state_.pen.style != PenStyle::kNull;
  // How far the pen may stick out of the extent: a pen 5 wide gives 5 / 2 + 1 = 3.
  const int reach = with_pen ? (Cosmetic() ? 1 : state_.pen.width / 2 + 1) : 0;
  const PixelBox clip = ClipBox();
  if (anchor.x + extent.right + reach < clip.left || anchor.x + extent.left - reach >= clip.right ||
      anchor.y + extent.bottom + reach < clip.top || anchor.y + extent.top - reach >= clip.bottom) {
    return;  // nothing of it can be seen
  }
  // A hatched brush is left to the painter, because the key only tells filled from unfilled and
  // the scratch fills with one solid marker.
  const bool solid_brush = !with_brush || state_.brush.hollow ||
                           state_.brush.hatch < kHatchHorizontal ||
                           state_.brush.hatch > kHatchDiagonalCross;
  const RasterOp op = state_.raster_op;
  // A styled one-pixel pen dashes the same way wherever the shape stands; its gaps take the
  // background colour when the background is opaque, which only a plain copy keeps.
  const bool styled = with_pen && Cosmetic() && PatternOf(state_.pen.style) != nullptr;
  // Operations that read the pixel underneath, such as xor, cannot be stamped, as Stamp writes one
  // fixed value per layer.
  const bool stampable = solid_brush &&
                         (op == RasterOp::kCopyPen ||
                          (!styled && (op == RasterOp::kWhite || op == RasterOp::kBlack))) &&
                         extent.right - extent.left <= ShapeStamps::kMaxSide &&
                         extent.bottom - extent.top <= ShapeStamps::kMaxSide &&
                         std::abs(anchor.x) < kFarAway && std::abs(anchor.y) < kFarAway &&
                         (!with_pen || state_.pen.width <= kWidestStampedPen);
  if (stampable) {
    // Colours and raster operation stay out of the key because Stamp applies them afresh. Style
    // and opaque gaps count only for a dashed one-pixel pen, which keeps the number of separate
    // stamps down.
    if (with_pen) {
      key.pen_width = Cosmetic() ? 1 : state_.pen.width;
      key.pen_style = static_cast<std::uint8_t>(styled ? state_.pen.style : PenStyle::kSolid);
      key.opaque = styled && state_.background_mode == BackgroundMode::kOpaque ? 1 : 0;
    } else {
      key.pen_style = static_cast<std::uint8_t>(PenStyle::kNull);
    }
    key.brush = with_brush && !state_.brush.hollow ? 1 : 0;
    std::optional<KeptStamp> stamp = stamps_.Find(key);
    // The scratch box around the shape, which holds every run of its stamp.
    const int margin = reach + 2;
    if (!stamp) stamp = stamps_.Add(key, Rasterise(anchor, extent, margin, with_brush, draw));
    if (!stamp->direct) {
      Stamp(*stamp, anchor,
            {extent.left - margin, extent.top - margin, extent.right + margin,
             extent.bottom + margin},
            with_brush);
      return;
    }
  }
  // Reached by shapes that cannot be stamped and by stamps marked direct; a shift of zero draws at
  // the real coordinates.
  PreparePainter(true, with_brush);
  draw(painter_, 0, 0);
}

void QImageCanvas::Ellipse(const Rect& rect) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  StampKey key;
  key.shape = kEllipseShape;
  key.width = box.right - box.left;
  key.height = box.bottom - box.top;
  DrawShape(key, {box.left, box.top}, {0, 0, key.width, key.height}, true,
            [&](QPainter& painter, int dx, int dy) {
              // Half a pixel in and one pixel less in size puts the outline on pixel centres: a
              // box from 10 to 30 runs from 10.5 to 29.5, touching columns 10 and 29.
              painter.drawEllipse(
                  QRectF(box.left + dx + 0.5, box.top + dy + 0.5, key.width - 1, key.height - 1));
            });
}

void QImageCanvas::Arc(const Rect& rect, Point start, Point end) {
  const Rect box = Ordered(rect);
  // An arc has no inside to fill, so without a pen there is nothing to draw.
  if (box.right <= box.left || box.bottom <= box.top || state_.pen.style == PenStyle::kNull) return;
  int from = 0, span = 0;
  ArcAngles(
      QRectF(box.left + 0.5, box.top + 0.5, box.right - 1 - box.left, box.bottom - 1 - box.top),
      start, end, &from, &span);
  StampKey key;
  key.shape = kArcShape;
  key.width = box.right - box.left;
  key.height = box.bottom - box.top;
  key.ax = from;  // the angles are all the rays decide
  key.ay = span;
  DrawShape(key, {box.left, box.top}, {0, 0, key.width, key.height}, false,
            [&](QPainter& painter, int dx, int dy) {
              painter.drawArc(
                  QRectF(box.left + dx + 0.5, box.top + dy + 0.5, key.width - 1, key.height - 1),
                  from, span);
            });
}

// Unlike Arc, goes on without a pen, since the brush may still fill the slice.
void QImageCanvas::Pie(const Rect& rect, Point start, Point end) {
  const Rect box = Ordered(rect);
  if (box.right <= box.left || box.bottom <= box.top) return;
  int from = 0, span = 0;
  ArcAngles(
      QRectF(box.left + 0.5, box.top + 0.5, box.right - 1 - box.left, box.bottom - 1 - box.top),
      start, end, &from, &span);
  StampKey key;
  key.shape = kPieShape;
  key.width = box.right - box.left;
  key.height = box.bottom - box.top;
  key.ax = from;
  key.ay = span;
  DrawShape(key, {box.left, box.top}, {0, 0, key.width, key.height}, true,
            [&](QPainter& painter, int dx, int dy) {
              painter.drawPie(
                  QRectF(box.left + dx + 0.5, box.top + dy + 0.5, key.width - 1, key.height - 1),
                  from, span);
            });
}

// Draws from the current position, which it leaves unchanged. The key's width and height are
// signed, so a line and its reverse are kept as separate stamps.
void QImageCanvas::WideLine(int x, int y) {
  const Point from = position_;
  StampKey key;
  key.shape = kLineShape;
  key.width = x - from.x;
  key.height = y - from.y;
  // The anchor is the start point, so the extent may reach to its left or above: from (10, 10) to
  // (4, 12) it is -6, 0, 1, 3. The added 1 takes in the last pixel, as right and bottom are
  // exclusive.
  const Extent extent{std::min(0, key.width), std::min(0, key.height), std::max(0, key.width) + 1,
                      std::max(0, key.height) + 1};
  DrawShape(key, from, extent, false, [&](QPainter& painter, int dx, int dy) {
    painter.drawLine(from.x + dx, from.y + dy, x + dx, y + dy);
  });
}

// Expects an ordered box, as the sides are not swapped here.
void QImageCanvas::WideFrame(const Rect& box) {
  StampKey key;
  key.shape = kFrameShape;
  key.width = box.right - box.left;
  key.height = box.bottom - box.top;
  DrawShape(key, {box.left, box.top}, {0, 0, key.width, key.height}, false,
            [&](QPainter& painter, int dx, int dy) {
              // QPainter outlines a rectangle one pixel beyond its width and height, so the size
              // less 1 centres the pen on the box's first and last pixels. Half of a wide pen then
              // lies outside, which DrawShape's reach allows for.
              painter.drawRect(QRect(box.left + dx, box.top + dy, key.width - 1, key.height - 1));
            });
}

}  // namespace platform::qt
