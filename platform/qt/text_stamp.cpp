#include "platform/qt/text_stamp.h"

#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::qt {
namespace {

// Glyph boxes are widened by this much: smoothing may touch a pixel beyond the outline's box.
constexpr int kMargin = 2;
constexpr int kMaxSide = 4000;  // larger labels are rare and left to QPainter
// The colour a new stamp is checked with against QPainter; any opaque colour would do.
constexpr QRgb kCheckColour = 0xFF7F3FB4u;

// x * a / 255 on the two channels of each half word, rounded as QPainter's raster engine does.
inline QRgb ByteMul(QRgb x, unsigned a) {
  QRgb t = (x & 0xFF00FFu) * a;
  t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  x = ((x >> 8) & 0xFF00FFu) * a;
  x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return x | t;
}

// One glyph pixel of coverage `c` (1..255) in an opaque colour over an opaque pixel.
inline QRgb BlendPixel(QRgb colour, unsigned c, QRgb pixel) {
  if (c == 255) return colour;
  return ByteMul(colour, c) + ByteMul(pixel, 255 - c);
}

// A row of pixels blended with their coverage; a coverage of 0 leaves a pixel as it was.
void BlendRow(QRgb* out, const std::uint8_t* coverage, int count, QRgb colour) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each channel in 16 bits: the same sums as ByteMul.
  const __m128i zero = _mm_setzero_si128();
  const __m128i ink = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(0x80);
  const auto mul = [&](__m128i x, __m128i a) {
    const __m128i v = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_add_epi16(_mm_srli_epi16(v, 8), half)), 8);
  };
  for (; i + 4 <= count; i += 4) {
    std::uint32_t four;
    std::memcpy(&four, coverage + i, 4);
    if (four == 0) continue;
    __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    a = _mm_unpacklo_epi16(a, a);
    const __m128i a_low = _mm_unpacklo_epi32(a, a), a_high = _mm_unpackhi_epi32(a, a);
    auto* at = reinterpret_cast<__m128i*>(out + i);
    const __m128i pixels = _mm_loadu_si128(at);
    const __m128i low = _mm_add_epi16(
        mul(ink, a_low), mul(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, a_low)));
    const __m128i high = _mm_add_epi16(
        mul(ink, a_high), mul(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, a_high)));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) {
    if (coverage[i] != 0) out[i] = BlendPixel(colour, coverage[i], out[i]);
  }
}

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define KESTRANE_BLEND_AVX2 1
// The same sums as BlendRow, eight pixels at a time where the processor has AVX2; the rest of
// the row goes to BlendRow.
__attribute__((target("avx2"))) void BlendRowAvx2(QRgb* out, const std::uint8_t* coverage,
                                                  int count, QRgb colour) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ink = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(0x80);
  // Each pixel's coverage spread over its four 16-bit channels: the pixels unpacked low are
  // 0, 1 (first lane) and 4, 5 (second), those unpacked high 2, 3 and 6, 7.
  const __m256i spread_low =
      _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4, -1,
                       4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
  const __m256i spread_high =
      _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1, 6, -1,
                       6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const auto mul = [half](__m256i x, __m256i a) __attribute__((target("avx2"))) {
    const __m256i v = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_add_epi16(_mm256_srli_epi16(v, 8), half)),
                             8);
  };
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, coverage + i, 8);
    if (eight == 0) continue;
    const __m256i both = _mm256_set1_epi64x(static_cast<long long>(eight));
    const __m256i a_low = _mm256_shuffle_epi8(both, spread_low);
    const __m256i a_high = _mm256_shuffle_epi8(both, spread_high);
    auto* at = reinterpret_cast<__m256i*>(out + i);
    const __m256i pixels = _mm256_loadu_si256(at);
    const __m256i low = _mm256_add_epi16(
        mul(ink, a_low), mul(_mm256_unpacklo_epi8(pixels, zero), _mm256_sub_epi16(full, a_low)));
    const __m256i high = _mm256_add_epi16(
        mul(ink, a_high), mul(_mm256_unpackhi_epi8(pixels, zero), _mm256_sub_epi16(full, a_high)));
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
  }
  BlendRow(out + i, coverage + i, count - i, colour);
}
#endif

using BlendRowFunction = void (*)(QRgb*, const std::uint8_t*, int, QRgb);

BlendRowFunction ChooseBlendRow() {
#if defined(KESTRANE_BLEND_AVX2)
  if (__builtin_cpu_supports("avx2")) return &BlendRowAvx2;
#endif
  return &BlendRow;
}

const BlendRowFunction kBlendRow = ChooseBlendRow();

// A pattern of many colours to check a stamp on.
inline QRgb CheckPixel(int x, int y) {
  const unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
  return 0xFF000000u | ((h >> 5) & 0xFFFFFFu);
}

struct GlyphBox {
  int left, top, right, bottom;
};

GlyphBox BoxOf(const QRectF& box) {
  return {static_cast<int>(std::floor(box.left())) - kMargin,
          static_cast<int>(std::floor(box.top())) - kMargin,
          static_cast<int>(std::ceil(box.right())) + kMargin + 1,
          static_cast<int>(std::ceil(box.bottom())) + kMargin + 1};
}

}  // namespace

TextStamp TextStamper::Make(const QList<QGlyphRun>& runs) {
  TextStamp stamp;
  // Every glyph's box at its place, and the box of them all.
  std::vector<GlyphBox> boxes;
  GlyphBox all{0, 0, 0, 0};
  for (const QGlyphRun& run : runs) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      const GlyphBox box = BoxOf(font.boundingRect(glyphs[i]).translated(positions[i]));
      all = boxes.empty()
                ? box
                : GlyphBox{std::min(all.left, box.left), std::min(all.top, box.top),
                           std::max(all.right, box.right), std::max(all.bottom, box.bottom)};
      boxes.push_back(box);
    }
  }
  if (boxes.empty()) return stamp;
  const int width = all.right - all.left, height = all.bottom - all.top;
  if (width > kMaxSide || height > kMaxSide || std::abs(all.left) > kMaxSide ||
      std::abs(all.top) > kMaxSide) {
    stamp.direct = true;
    return stamp;
  }
  QPainter& painter = scratch_.Painter(width, height);
  const int stride = static_cast<int>(scratch_.image().bytesPerLine() / 4);
  QRgb* const pixels = reinterpret_cast<QRgb*>(scratch_.image().bits());
  const auto at = [&](int x, int y) -> QRgb& {
    return pixels[static_cast<std::ptrdiff_t>(y - all.top) * stride + (x - all.left)];
  };
  for (int y = all.top; y < all.bottom; ++y) std::fill_n(&at(all.left, y), width, 0xFF000000u);
  const QPointF origin(-all.left, -all.top);

  // The coverage of each glyph alone, white on black. A pixel that several glyphs touch keeps
  // each one's coverage in a layer of its own, in drawing order: blending layer after layer
  // blends every pixel glyph after glyph, as QPainter does.
  const std::size_t area = static_cast<std::size_t>(width) * height;
  std::vector<std::uint16_t> layers_at(area, 0);
  std::vector<std::vector<std::uint8_t>> layers;
  painter.setPen(QColor(255, 255, 255));
  std::size_t next_box = 0;
  for (const QGlyphRun& run : runs) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QGlyphRun one = run;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      one.setGlyphIndexes({glyphs[i]});
      one.setPositions({positions[i]});
      painter.drawGlyphRun(origin, one);
      const GlyphBox& box = boxes[next_box++];
      for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
          const QRgb pixel = at(x, y);
          if ((pixel & 0xFFFFFFu) == 0) continue;
          const unsigned c = qBlue(pixel);
          if (qRed(pixel) != static_cast<int>(c) || qGreen(pixel) != static_cast<int>(c)) {
            stamp.direct = true;  // coloured coverage: not a grey level per pixel
            return stamp;
          }
          at(x, y) = 0xFF000000u;
          const std::size_t cell = static_cast<std::size_t>(y - all.top) * width + (x - all.left);
          const std::size_t layer = layers_at[cell]++;
          if (layer == layers.size()) layers.emplace_back(area, 0);
          layers[layer][cell] = static_cast<std::uint8_t>(c);
        }
      }
    }
  }
  // Each layer row by row, from its first covered pixel to its last; uncovered pixels between
  // blend to what was there.
  for (const std::vector<std::uint8_t>& layer : layers) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = layer.data() + static_cast<std::size_t>(y) * width;
      int first = 0, last = width;
      while (first < width && row[first] == 0) ++first;
      while (last > first && row[last - 1] == 0) --last;
      if (first == last) continue;
      const TextStampSpan span{static_cast<std::int16_t>(y + all.top),
                               static_cast<std::int16_t>(first + all.left),
                               static_cast<std::uint16_t>(last - first)};
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&span);
      stamp.rows.insert(stamp.rows.end(), bytes, bytes + sizeof span);
      stamp.rows.insert(stamp.rows.end(), row + first, row + last);
    }
  }
  stamp.left = all.left;
  stamp.top = all.top;
  stamp.right = all.right;
  stamp.bottom = all.bottom;

  // Check against QPainter on a picture of many colours; anything left over outside the glyph
  // boxes shows up here too.
  bool same = true;
  for (int y = all.top; y < all.bottom; ++y) {
    for (int x = all.left; x < all.right; ++x) same = same && at(x, y) == 0xFF000000u;
  }
  std::vector<QRgb> stamped(area);
  for (int y = all.top; y < all.bottom; ++y) {
    for (int x = all.left; x < all.right; ++x) {
      at(x, y) = CheckPixel(x, y);
      stamped[static_cast<std::size_t>(y - all.top) * width + (x - all.left)] = at(x, y);
    }
  }
  painter.setPen(QColor::fromRgb(kCheckColour));
  for (const QGlyphRun& run : runs) painter.drawGlyphRun(origin, run);
  BlendTextStamp(stamp, stamped.data(), width, {0, 0, width, height}, -all.left, -all.top,
                 kCheckColour);
  for (int y = all.top; y < all.bottom && same; ++y) {
    same = std::equal(&at(all.left, y), &at(all.left, y) + width,
                      stamped.data() + static_cast<std::size_t>(y - all.top) * width);
  }
  if (!same) {
    stamp = TextStamp{};
    stamp.direct = true;
    return stamp;
  }
  stamp.rows.shrink_to_fit();
  return stamp;
}

void BlendTextStamp(const TextStamp& stamp, QRgb* pixels, int stride, const PixelClip& clip, int x,
                    int y, QRgb colour) {
  if (stamp.rows.empty() || x + stamp.right <= clip.left || x + stamp.left >= clip.right ||
      y + stamp.bottom <= clip.top || y + stamp.top >= clip.bottom) {
    return;
  }
  colour |= 0xFF000000u;
  const bool inside = x + stamp.left >= clip.left && x + stamp.right <= clip.right &&
                      y + stamp.top >= clip.top && y + stamp.bottom <= clip.bottom;
  if (inside) {
    // The rows of the label lie a scan line apart: ask for all of them at once rather than
    // waiting for each in turn.
    for (int row = y + stamp.top; row < y + stamp.bottom; ++row) {
      const QRgb* first = pixels + static_cast<std::ptrdiff_t>(row) * stride + x + stamp.left;
      for (int i = 0; i < stamp.right - stamp.left; i += 16) __builtin_prefetch(first + i, 1);
    }
  }
  const std::uint8_t* at = stamp.rows.data();
  const std::uint8_t* const end = at + stamp.rows.size();
  while (at < end) {
    TextStampSpan span;
    std::memcpy(&span, at, sizeof span);
    const std::uint8_t* c = at + sizeof span;
    at = c + span.length;
    const int row = y + span.y;
    int from = x + span.x, to = from + span.length;
    if (!inside) {
      if (row < clip.top || row >= clip.bottom) continue;
      if (from < clip.left) {
        c += clip.left - from;
        from = clip.left;
      }
      to = std::min(to, clip.right);
      if (to <= from) continue;
    }
    kBlendRow(pixels + static_cast<std::ptrdiff_t>(row) * stride + from, c, to - from, colour);
  }
}

}  // namespace platform::qt
