// Image transfer of the QImage canvas: device-independent images, off-screen surfaces, blits
// with their raster operations, the transparent blit and reading pixels back.

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/qt/dib_image.h"
#include "platform/qt/qimage_canvas.h"

namespace platform::qt {
namespace {

// Shrinks line art so that a black pixel anywhere in a source cell keeps its destination pixel
// dark: each destination pixel is the AND of the source pixels it covers.
QImage ShrinkBlackOnWhite(const QImage& source, int width, int height) {
  QImage result(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(static_cast<long long>(y) * source.height() / height);
    const int y1 = std::max(
        y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * source.height() / height));
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * source.width() / width);
      const int x1 = std::max(
          x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * source.width() / width));
      QRgb value = 0xFFFFFFFFu;
      for (int sy = y0; sy < y1; ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int sx = x0; sx < x1; ++sx) value &= row[sx];
      }
      out[x] = value | 0xFF000000u;
    }
  }
  return result;
}

// The 24 colour bits `op` leaves from source bits `s` over destination bits `d`.
constexpr QRgb BlitBits(BlitOp op, QRgb s, QRgb d) {
  switch (op) {
    case BlitOp::kSrcCopy:
      return s;
    case BlitOp::kSrcAnd:
      return s & d;
    case BlitOp::kSrcPaint:
      return s | d;
    case BlitOp::kSrcInvert:
      return s ^ d;
    case BlitOp::kNotSrcCopy:
      return ~s & 0xFFFFFFu;
    case BlitOp::kDstInvert:
      return ~d & 0xFFFFFFu;
    case BlitOp::kWhiteness:
      return 0xFFFFFFu;
    case BlitOp::kBlackness:
      return 0;
  }
  return s;
}

template <BlitOp kOp, typename Source>
void BlitRowAs(QRgb* out, int count, const Source& source) {
  for (int i = 0; i < count; ++i)
    out[i] = 0xFF000000u | BlitBits(kOp, source(i), out[i] & 0xFFFFFFu);
}

// Combines `count` source pixels (24 colour bits each, `source(i)`) into the row at `out`; the
// operation is chosen once a row, not per pixel.
template <typename Source>
void BlitRow(BlitOp op, QRgb* out, int count, const Source& source) {
  switch (op) {
    case BlitOp::kSrcCopy:
      return BlitRowAs<BlitOp::kSrcCopy>(out, count, source);
    case BlitOp::kSrcAnd:
      return BlitRowAs<BlitOp::kSrcAnd>(out, count, source);
    case BlitOp::kSrcPaint:
      return BlitRowAs<BlitOp::kSrcPaint>(out, count, source);
    case BlitOp::kSrcInvert:
      return BlitRowAs<BlitOp::kSrcInvert>(out, count, source);
    case BlitOp::kNotSrcCopy:
      return BlitRowAs<BlitOp::kNotSrcCopy>(out, count, source);
    case BlitOp::kDstInvert:
      return BlitRowAs<BlitOp::kDstInvert>(out, count, source);
    case BlitOp::kWhiteness:
      return BlitRowAs<BlitOp::kWhiteness>(out, count, source);
    case BlitOp::kBlackness:
      return BlitRowAs<BlitOp::kBlackness>(out, count, source);
  }
}

// Whether `op` with source bits `paper` leaves every destination pixel as it was.
bool LeavesDestination(BlitOp op, QRgb paper) {
  return (op == BlitOp::kSrcAnd && paper == 0xFFFFFFu) ||
         ((op == BlitOp::kSrcPaint || op == BlitOp::kSrcInvert) && paper == 0);
}

// A monochrome source row whose white pixels leave the destination as it was: only its black
// pixels, in `ink`, are combined. A symbol bitmap is mostly white, so four pixels at a time are
// tested and passed over together.
template <BlitOp kOp>
void BlitInkRow(QRgb* out, const QRgb* in, int count, QRgb ink) {
  const auto one = [&](int i) {
    if ((in[i] & 0xFFFFFFu) == 0) out[i] = 0xFF000000u | BlitBits(kOp, ink, out[i] & 0xFFFFFFu);
  };
  int i = 0;
#if defined(__SSE2__)
  const __m128i colour_bits = _mm_set1_epi32(0xFFFFFF), black = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    const __m128i bits =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), colour_bits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(bits, black)) == 0) continue;
    for (int k = i; k < i + 4; ++k) one(k);
  }
#endif
  for (; i < count; ++i) one(i);
}

// BlitInkRow for the operations LeavesDestination allows.
void BlitInkRow(BlitOp op, QRgb* out, const QRgb* in, int count, QRgb ink) {
  switch (op) {
    case BlitOp::kSrcAnd:
      return BlitInkRow<BlitOp::kSrcAnd>(out, in, count, ink);
    case BlitOp::kSrcPaint:
      return BlitInkRow<BlitOp::kSrcPaint>(out, in, count, ink);
    case BlitOp::kSrcInvert:
      return BlitInkRow<BlitOp::kSrcInvert>(out, in, count, ink);
    default:
      return;
  }
}

}  // namespace

// `source` is already cropped, top-down, in the destination's colours; `dest` may have a
// negative width or height to mirror.
void QImageCanvas::DrawImage(const QRect& dest, const QImage& source, BlitOp op, bool) {
  if (source.isNull() || dest.width() == 0 || dest.height() == 0) return;
  QImage image = source.convertToFormat(QImage::Format_RGB32);
  const bool mirror_x = dest.width() < 0, mirror_y = dest.height() < 0;
  if (mirror_x || mirror_y) image = image.mirrored(mirror_x, mirror_y);
  const QRect target = dest.normalized();
  const int width = std::abs(dest.width()), height = std::abs(dest.height());
  const long long area = static_cast<long long>(width) * height;
  const long long room = 4LL * (static_cast<long long>(image_.width()) * image_.height() +
                                static_cast<long long>(image.width()) * image.height());
  if (area > room) {
    // A destination far larger than surface and source: sample only the visible pixels, so a
    // damaged size never makes a huge intermediate image.
    const QRect visible = Bounds().intersected(QRect(target.left(), target.top(), width, height));
    if (visible.isEmpty()) return;
    QImage part(visible.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
      const int sy = static_cast<int>(static_cast<long long>(visible.top() + y - target.top()) *
                                      image.height() / height);
      const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
      auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        out[x] =
            in[static_cast<long long>(visible.left() + x - target.left()) * image.width() / width];
      }
    }
    const StretchMode mode = std::exchange(state_.stretch_mode, StretchMode::kColorOnColor);
    DrawImage(visible, part, op, false);
    state_.stretch_mode = mode;
    return;
  }
  if (image.width() != width || image.height() != height) {
    const bool shrinking = width < image.width() || height < image.height();
    if (state_.stretch_mode == StretchMode::kBlackOnWhite && shrinking) {
      image = ShrinkBlackOnWhite(image, width, height);
    } else {
      image = image
                  .scaled(width, height, Qt::IgnoreAspectRatio,
                          state_.stretch_mode == StretchMode::kHalftone ? Qt::SmoothTransformation
                                                                        : Qt::FastTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    }
  }
  const QRect bounds = Bounds().intersected(QRect(target.left(), target.top(), width, height));
  if (bounds.isEmpty()) return;
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y - target.top())) +
                     (bounds.left() - target.left());
    QRgb* out = Pixels() + static_cast<std::ptrdiff_t>(y) * image_.width() + bounds.left();
    if (monochrome_) {
      BlitRow(op, out, bounds.width(),
              [&](int i) { return ToQRgb(MapColor(FromQRgb(in[i]))) & 0xFFFFFFu; });
    } else {
      BlitRow(op, out, bounds.width(), [&](int i) { return in[i] & 0xFFFFFFu; });
    }
  }
}

void QImageCanvas::StretchDib(const Rect& dest, const Rect& source, const DibPixels& dib,
                              BlitOp op) {
  const QImage image = QImageFromDib(dib);
  if (image.isNull() || source.Width() <= 0 || source.Height() <= 0) return;
  DrawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()),
            image.copy(source.left, source.top, source.Width(), source.Height()), op, false);
}

std::unique_ptr<Canvas> QImageCanvas::CreateCompatibleCanvas(int width, int height,
                                                             bool monochrome) {
  auto canvas = std::make_unique<QImageCanvas>(width, height, monochrome);
  canvas->SetCodePage(code_page_);
  return canvas;
}

void QImageCanvas::StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect,
                               BlitOp op) {
  if (source_rect.Width() <= 0 || source_rect.Height() <= 0) return;
  QImage image;
  bool source_monochrome = false;
  ColorRef source_background = kColorWhite;
  if (auto* other = dynamic_cast<QImageCanvas*>(&source)) {
    if (BlitUnscaled(dest, *other, source_rect, op)) return;
    image = other->image_.copy(source_rect.left, source_rect.top, source_rect.Width(),
                               source_rect.Height());
    source_monochrome = other->monochrome_;
    source_background = other->state_.background_color;
  } else {
    std::vector<ColorRef> pixels;
    if (!source.ReadPixels(source_rect, &pixels)) return;
    image = QImage(source_rect.Width(), source_rect.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        row[x] = ToQRgb(pixels[static_cast<std::size_t>(y) * image.width() + x]);
    }
  }
  if (source_monochrome && !monochrome_) {
    // Black bits take the text colour, white ones the background colour.
    const QRgb ink = ToQRgb(state_.text_color), paper = ToQRgb(state_.background_color);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) row[x] = (row[x] & 0xFFFFFFu) == 0 ? ink : paper;
    }
  } else if (!source_monochrome && monochrome_) {
    // The source's background colour turns white, every other colour black.
    const QRgb paper = ToQRgb(source_background) & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        row[x] = (row[x] & 0xFFFFFFu) == paper ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  DrawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), image, op, source_monochrome);
}

// The common blit of a cached symbol: same size, from inside another colour or monochrome
// surface onto a colour one. Combined straight from the source's scan lines, with no copy.
bool QImageCanvas::BlitUnscaled(const Rect& dest, const QImageCanvas& source,
                                const Rect& source_rect, BlitOp op) {
  const int width = source_rect.Width(), height = source_rect.Height();
  if (&source == this || monochrome_ || dest.Width() != width || dest.Height() != height ||
      !source.image_.rect().contains(QRect(source_rect.left, source_rect.top, width, height))) {
    return false;
  }
  const QRect bounds = Bounds().intersected(QRect(dest.left, dest.top, width, height));
  if (bounds.isEmpty()) return true;
  const QRgb ink = ToQRgb(state_.text_color) & 0xFFFFFFu;
  const QRgb paper = ToQRgb(state_.background_color) & 0xFFFFFFu;
  const bool ink_only = source.monochrome_ && LeavesDestination(op, paper);
  // Both surfaces' rows follow each other without padding (see Pixels).
  const auto* source_pixels = reinterpret_cast<const QRgb*>(source.image_.constBits());
  const int source_stride = source.image_.width(), stride = image_.width();
  QRgb* pixels = Pixels();
  const int from_x = source_rect.left + bounds.left() - dest.left;
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    const QRgb* in = source_pixels +
                     static_cast<std::ptrdiff_t>(source_rect.top + y - dest.top) * source_stride +
                     from_x;
    QRgb* out = pixels + static_cast<std::ptrdiff_t>(y) * stride + bounds.left();
    if (ink_only) {
      BlitInkRow(op, out, in, bounds.width(), ink);
    } else if (source.monochrome_) {
      // Black bits take the text colour, white ones the background colour.
      BlitRow(op, out, bounds.width(),
              [&](int i) { return (in[i] & 0xFFFFFFu) == 0 ? ink : paper; });
    } else {
      BlitRow(op, out, bounds.width(), [&](int i) { return in[i] & 0xFFFFFFu; });
    }
  }
  return true;
}

void QImageCanvas::TransparentBlit(const Rect& dest, Canvas& source, Point origin, ColorRef key) {
  const int width = dest.Width(), height = dest.Height();
  if (width <= 0 || height <= 0) return;
  std::vector<ColorRef> pixels;
  if (!source.ReadPixels({origin.x, origin.y, origin.x + width, origin.y + height}, &pixels))
    return;
  const QRect bounds = Bounds();
  const QRgb wanted_key = ToQRgb(key & 0xFFFFFF) & 0xFFFFFFu;
  for (int y = 0; y < height; ++y) {
    const int ty = dest.top + y;
    if (ty < bounds.top() || ty > bounds.bottom()) continue;
    auto* out = reinterpret_cast<QRgb*>(image_.scanLine(ty));
    for (int x = 0; x < width; ++x) {
      const int tx = dest.left + x;
      if (tx < bounds.left() || tx > bounds.right()) continue;
      const QRgb s = ToQRgb(pixels[static_cast<std::size_t>(y) * width + x]) & 0xFFFFFFu;
      if (s != wanted_key) out[tx] = 0xFF000000u | s;
    }
  }
}

bool QImageCanvas::ReadPixels(const Rect& area, std::vector<ColorRef>* pixels) {
  if (area.Width() < 0 || area.Height() < 0) return false;
  pixels->assign(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()),
                 kColorWhite);
  for (int y = 0; y < area.Height(); ++y) {
    const int sy = area.top + y;
    if (sy < 0 || sy >= image_.height()) continue;
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(sy));
    for (int x = 0; x < area.Width(); ++x) {
      const int sx = area.left + x;
      if (sx >= 0 && sx < image_.width())
        (*pixels)[static_cast<std::size_t>(y) * area.Width() + x] = FromQRgb(row[sx]);
    }
  }
  return true;
}

}  // namespace platform::qt
