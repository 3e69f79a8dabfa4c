// The pixel-level drawing of the QImage canvas: one-pixel lines, solid fills, single pixels and
// the focus frame, written straight into the 32-bit scan lines. Each shape works out its clip
// once; plain copies fill whole runs, the other raster operations combine colour bits per pixel.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/qt/dash_pattern.h"
#include "platform/qt/dib_image.h"
#include "platform/qt/qimage_canvas.h"

namespace platform::qt {
namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0xFFFFFFu;

// `bits` (24 colour bits) combined with the pixel as the raster operation says.
inline QRgb Combine(RasterOp op, QRgb bits, QRgb pixel) {
  const QRgb dest = pixel & kColourBits;
  switch (op) {
    case RasterOp::kCopyPen:
      return kOpaque | bits;
    case RasterOp::kMaskPen:
      return kOpaque | (bits & dest);
    case RasterOp::kXorPen:
      return kOpaque | (bits ^ dest);
    case RasterOp::kNotXorPen:
      return kOpaque | (~(bits ^ dest) & kColourBits);
    case RasterOp::kWhite:
      return kOpaque | kColourBits;
    case RasterOp::kBlack:
      return kOpaque;
  }
  return kOpaque | bits;
}

// The value an operation writes whatever was there, or false when it reads the pixel.
inline bool FixedValue(RasterOp op, QRgb bits, QRgb* value) {
  switch (op) {
    case RasterOp::kCopyPen:
      *value = kOpaque | bits;
      return true;
    case RasterOp::kWhite:
      *value = kOpaque | kColourBits;
      return true;
    case RasterOp::kBlack:
      *value = kOpaque;
      return true;
    default:
      return false;
  }
}

// Writes `count` pixels from `run` on.
inline void WriteRun(QRgb* run, int count, QRgb bits, RasterOp op) {
  QRgb value = 0;
  if (FixedValue(op, bits, &value)) {
    std::fill_n(run, count, value);
    return;
  }
  for (int i = 0; i < count; ++i) run[i] = Combine(op, bits, run[i]);
}

}  // namespace

QRect QImageCanvas::Bounds() const {
  const QRect all = image_.rect();
  return state_.clip ? state_.clip->intersected(all) : all;
}

QImageCanvas::PixelBox QImageCanvas::ClipBox() const {
  const QRect bounds = Bounds();
  PixelBox box{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
  if (box.right <= box.left || box.bottom <= box.top) box = PixelBox{};
  return box;
}

// The painter keeps the image unshared (a copy taken while it paints is a deep one), so the
// bits stay where they are for the whole shape.
QRgb* QImageCanvas::Pixels() { return reinterpret_cast<QRgb*>(image_.bits()); }

ColorRef QImageCanvas::MapColor(ColorRef color) const {
  if (!monochrome_) return color & 0xFFFFFF;
  const unsigned lightness =
      (color & 0xFF) * 30 + ((color >> 8) & 0xFF) * 59 + ((color >> 16) & 0xFF) * 11;
  return lightness >= 128 * 100 ? kColorWhite : kColorBlack;
}

QRgb QImageCanvas::ColorBits(ColorRef color) const { return ToQRgb(MapColor(color)) & kColourBits; }

ColorRef QImageCanvas::PenColor() const { return state_.pen.color; }

void QImageCanvas::FillBits(const PixelBox& clip, int left, int top, int right, int bottom,
                            QRgb bits, RasterOp op) {
  left = std::max(left, clip.left);
  right = std::min(right, clip.right);
  top = std::max(top, clip.top);
  bottom = std::min(bottom, clip.bottom);
  if (right <= left || bottom <= top) return;
  QRgb* pixels = Pixels();
  const int stride = image_.width();
  for (int y = top; y < bottom; ++y)
    WriteRun(pixels + static_cast<std::ptrdiff_t>(y) * stride + left, right - left, bits, op);
}

void QImageCanvas::CosmeticLine(int x0, int y0, int x1, int y1) {
  const DashPattern* pattern = PatternOf(state_.pen.style);
  const bool fill_gaps = state_.background_mode == BackgroundMode::kOpaque;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const int steps = std::max(dx, dy);  // the walk below takes one step per pixel of the longer side
  const PixelBox clip = ClipBox();
  const RasterOp op = state_.raster_op;
  const QRgb ink = ColorBits(PenColor());
  const int phase = style_phase_;
  style_phase_ += steps;  // the pattern runs on into the next joined line, seen or not
  if (steps == 0 || std::max(x0, x1) < clip.left || std::min(x0, x1) >= clip.right ||
      std::max(y0, y1) < clip.top || std::min(y0, y1) >= clip.bottom) {
    return;
  }
  QRgb* pixels = Pixels();
  const int stride = image_.width();

  if (pattern == nullptr && (dx == 0 || dy == 0)) {
    // Level and upright solid lines: one run, the end pixel left out.
    if (dy == 0) {
      const int left = sx > 0 ? x0 : x1 + 1;
      FillBits(clip, left, y0, left + dx, y0 + 1, ink, op);
    } else {
      const int top = sy > 0 ? y0 : y1 + 1;
      FillBits(clip, x0, top, x0 + 1, top + dy, ink, op);
    }
    return;
  }

  // Where the dash pattern stands at the first pixel: its piece and the pixels left in it.
  int piece = 0, left_in_piece = 0;
  if (pattern != nullptr) {
    int at = phase % pattern->Period();
    while (at >= pattern->lengths[piece]) at -= pattern->lengths[piece++];
    left_in_piece = pattern->lengths[piece] - at;
  }
  const QRgb paper = ColorBits(state_.background_color);
  QRgb fixed_ink = 0, fixed_paper = 0;
  const bool plain = FixedValue(op, ink, &fixed_ink) && FixedValue(op, paper, &fixed_paper);
  int error = dx - dy;
  int x = x0, y = y0;
  for (int i = 0; i < steps; ++i) {  // the end point itself is never set
    bool on = true;
    if (pattern != nullptr) {
      on = piece % 2 == 0;
      if (--left_in_piece == 0) {
        piece = (piece + 1) % pattern->count;
        left_in_piece = pattern->lengths[piece];
      }
    }
    if ((on || fill_gaps) && clip.Contains(x, y)) {
      QRgb& pixel = pixels[static_cast<std::ptrdiff_t>(y) * stride + x];
      if (plain)
        pixel = on ? fixed_ink : fixed_paper;
      else
        pixel = Combine(op, on ? ink : paper, pixel);
    }
    const int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x += sx;
    }
    if (twice < dx) {
      error += dx;
      y += sy;
    }
  }
}

void QImageCanvas::SetPixel(int x, int y, ColorRef color) {
  FillBits(ClipBox(), x, y, x + 1, y + 1, ColorBits(color), RasterOp::kCopyPen);
}

void QImageCanvas::FillBox(int left, int top, int right, int bottom) {
  const Brush& brush = state_.brush;
  if (brush.hollow || right <= left || bottom <= top) return;
  if (brush.hatch < kHatchHorizontal || brush.hatch > kHatchDiagonalCross) {
    FillBits(ClipBox(), left, top, right, bottom, ColorBits(brush.color), state_.raster_op);
    return;
  }
  PreparePainter(false, true);
  painter_.fillRect(QRect(left, top, right - left, bottom - top), painter_.brush());
}

void QImageCanvas::FillRect(const Rect& rect, ColorRef color) {
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  FillBits(ClipBox(), left, top, right, bottom, ColorBits(color), RasterOp::kCopyPen);
}

void QImageCanvas::DrawFocusRect(const Rect& rect) {
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  if (right <= left || bottom <= top) return;
  const PixelBox clip = ClipBox();
  QRgb* pixels = Pixels();
  const int stride = image_.width();
  const QRgb white = ColorBits(kColorWhite);
  // Every other pixel of the frame, each once, so a second call takes it away again.
  const auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0 && clip.Contains(x, y)) {
      QRgb& pixel = pixels[static_cast<std::ptrdiff_t>(y) * stride + x];
      pixel = Combine(RasterOp::kXorPen, white, pixel);
    }
  };
  for (int x = left; x < right; ++x) {
    dot(x, top);
    if (bottom - 1 > top) dot(x, bottom - 1);
  }
  for (int y = top + 1; y < bottom - 1; ++y) {
    dot(left, y);
    if (right - 1 > left) dot(right - 1, y);
  }
}

}  // namespace platform::qt
