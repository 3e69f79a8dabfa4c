/*
 * Sends each line, ellipse, rectangle, triangle or text to one of two places. With a null target,
 * the primitive appends a kind byte and its arguments to the object's draw cache, still in the
 * object's own coordinates. With a target, it converts the points to file units relative to the
 * target's origin, writes one or more text records and returns before it touches the cache. Call
 * order is kept in both, so a shape drawn later comes later in the cache or the records.
 */
#include "wendrel/draw_primitives.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "wendrel/graphic_object.h"
#include "wendrel/record_io.h"

namespace wendrel {

namespace {

// Values go in as raw bytes with no type tag or padding, so a reader of the cache must take the
// same types in the same order.
void putDouble(ByteArray& cache, double value) { cache.appendBytes(&value, sizeof value); }
void putInt(ByteArray& cache, int32_t value) { cache.appendBytes(&value, sizeof value); }
void putKind(ByteArray& cache, CacheKind kind) {
  const uint8_t byte = kind;
  cache.appendBytes(&byte, 1);
}
// The length goes first because no terminator is stored.
void putText(ByteArray& cache, std::string_view text) {
  putInt(cache, static_cast<int32_t>(text.size()));
  cache.appendBytes(text.data(), static_cast<int32_t>(text.size()));
}

// Moves a point of `object` into file units relative to the export origin.
struct FilePoint {
  long x, y;
};
// A coordinate from a damaged diagram file can be anything a double holds: it is written held
// within the int range the record readers take, a NaN as 0.
long fileUnits(double value) {
  // One drawing unit is 1024 file units, and the added half makes the cast below round
  // non-negative values: 2.3 gives 2355.7 and is written as 2355.
  const double scaled = value * 1024 + 0.5;
  // Only a NaN differs from itself. It has to be caught here, because clamp would pass it on and
  // converting it to an integer is undefined.
  if (!(scaled == scaled)) return 0;
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  return static_cast<long>(std::clamp(scaled, kLowest, kHighest));
}

FilePoint toFile(const GraphicObject& object, const RecordTarget& target, double x, double y) {
  PointD p = convertBetween(&object, {x, y}, target.origin);
  return {fileUnits(p.x), fileUnits(p.y)};
}

long styleCode(int32_t style) {
  if (style == kStyleDashed) return 3;
  if (style == kStyleDotted) return 4;
  return 2;
}

// The coordinates are already in file units, while the width is written just as the caller gave
// it.
void lineRecord(RecordTarget& t, FilePoint a, FilePoint b, int32_t width, ColorRef color,
                int32_t style) {
  t.out.append("%d %ld %ld %ld %ld %ld %ld %ld", 2, a.x, a.y, b.x, b.y, static_cast<long>(width),
               static_cast<long>(color), styleCode(style));
  t.out.writeLine();
}

void polygonRecord(RecordTarget& t, FilePoint a, FilePoint b, FilePoint c, FilePoint d,
                   ColorRef color) {
  t.out.append("%d %ld %ld %ld %ld %ld %ld %ld %ld %ld", 5, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y,
               static_cast<long>(color));
  t.out.writeLine();
}

}  // namespace

void drawLine(GraphicObject& object, double x1, double y1, double x2, double y2, int32_t style,
              ColorRef color, int32_t width, RecordTarget* target) {
  if (target != nullptr) {
    lineRecord(*target, toFile(object, *target, x1, y1), toFile(object, *target, x2, y2), width,
               color, style);
    return;
  }
  // The kind byte tells a reader what follows: for a line, four doubles and three 32-bit integers,
  // 45 bytes in all with the kind.
  ByteArray& cache = object.ensureDrawCache();
  putKind(cache, kCacheLine);
  for (double v : {x1, y1, x2, y2}) putDouble(cache, v);
  for (int32_t v : {style, static_cast<int32_t>(color), width}) putInt(cache, v);
}

void drawEllipse(GraphicObject& object, double x1, double y1, double x2, double y2, int32_t style,
                 ColorRef line_color, ColorRef fill_color, int32_t width, RecordTarget* target) {
  if (target != nullptr) {
    const FilePoint a = toFile(object, *target, x1, y1);
    const FilePoint b = toFile(object, *target, x2, y2);
    // The record holds a single radius, taken from the horizontal extent; the vertical one only
    // sets the centre. Corners at x 1024 and 3072 give radius 1024 and centre 2048, whichever
    // comes first.
    const long radius = (std::max(a.x, b.x) - std::min(a.x, b.x)) / 2;
    const long cx = std::min(a.x, b.x) + radius;
    const long cy = (std::min(a.y, b.y) + std::max(a.y, b.y)) / 2;
    // The filled disc is written before the outline so that the outline comes on top of it.
    if ((style & kStyleFilled) != 0) {
      target->out.append("%d %ld %ld %ld %ld %ld", 6, cx, cy, radius, static_cast<long>(fill_color),
                         styleCode(style));
      target->out.writeLine();
    }
    target->out.append("%d %ld %ld %ld %ld %ld", 3, cx, cy, radius, static_cast<long>(line_color),
                       styleCode(style));
    target->out.writeLine();
    return;
  }
  ByteArray& cache = object.ensureDrawCache();
  putKind(cache, kCacheEllipse);
  for (double v : {x1, y1, x2, y2}) putDouble(cache, v);
  for (int32_t v :
       {style, static_cast<int32_t>(line_color), static_cast<int32_t>(fill_color), width})
    putInt(cache, v);
}

void drawRectangle(GraphicObject& object, double x1, double y1, double x2, double y2, int32_t style,
                   ColorRef line_color, ColorRef fill_color, int32_t width, RecordTarget* target) {
  if (target != nullptr) {
    const FilePoint a = toFile(object, *target, x1, y1);
    const FilePoint b = toFile(object, *target, x2, y1);
    const FilePoint c = toFile(object, *target, x2, y2);
    const FilePoint d = toFile(object, *target, x1, y2);
    // A fill colour other than the window colour is enough for a polygon, even without the filled
    // style. The polygon precedes the edges, and when both colours are equal it stands alone, as
    // the edges would not show.
    if ((style & kStyleFilled) != 0 || fill_color != platform::kColorWindow) {
      polygonRecord(*target, a, b, c, d, fill_color);
      if (line_color == fill_color) return;
    }
    lineRecord(*target, a, b, width, line_color, style);
    lineRecord(*target, b, c, width, line_color, style);
    lineRecord(*target, c, d, width, line_color, style);
    lineRecord(*target, d, a, width, line_color, style);
    return;
  }
  ByteArray& cache = object.ensureDrawCache();
  putKind(cache, kCacheRectangle);
  for (double v : {x1, y1, x2, y2}) putDouble(cache, v);
  for (int32_t v :
       {style, static_cast<int32_t>(line_color), static_cast<int32_t>(fill_color), width})
    putInt(cache, v);
}

void drawTriangle(GraphicObject& object, double x1, double y1, double x2, double y2, double x3,
                  double y3, int32_t style, ColorRef line_color, ColorRef fill_color, int32_t width,
                  RecordTarget* target) {
  if (target != nullptr) {
    const FilePoint a = toFile(object, *target, x1, y1);
    const FilePoint b = toFile(object, *target, x2, y2);
    const FilePoint c = toFile(object, *target, x3, y3);
    if (line_color == fill_color) {
      // The polygon record has four corners, so the first one is repeated to close the triangle.
      polygonRecord(*target, a, b, c, a, line_color);
    } else {
      lineRecord(*target, a, b, width, line_color, style);
      lineRecord(*target, b, c, width, line_color, style);
      lineRecord(*target, c, a, width, line_color, style);
    }
    return;
  }
  ByteArray& cache = object.ensureDrawCache();
  putKind(cache, kCacheTriangle);
  for (double v : {x1, y1, x2, y2, x3, y3}) putDouble(cache, v);
  for (int32_t v :
       {style, static_cast<int32_t>(line_color), static_cast<int32_t>(fill_color), width})
    putInt(cache, v);
}

std::string fitTextWithEllipsis(const platform::TextMetrics& metrics, std::string_view text,
                                const platform::Font& font, int width) {
  if (metrics.TextWidth(text, font) <= width) return std::string(text);
  // Widths grow with the prefix: search the longest prefix that fits with the ellipsis.
  size_t low = 0, high = text.size();
  // The prefix of length low is known to fit with the ellipsis, or low is still 0. Rounding mid up
  // keeps the search moving: with low 3 and high 4 it tries 4, whereas rounding down would try 3
  // again and never end. If no prefix fits, the result is the bare ellipsis, even when that is
  // wider than the space.
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    const std::string candidate = std::string(text.substr(0, mid)) + "...";
    if (metrics.TextWidth(candidate, font) <= width)
      low = mid;
    else
      high = mid - 1;
  }
  return std::string(text.substr(0, low)) + "...";
}

void drawText(GraphicObject& object, double x1, double y1, double x2, double y2,
              std::string_view text, std::string_view face, int32_t size, int32_t text_flags,
              ColorRef color, RecordTarget* target) {
  if (target != nullptr) {
    std::string fitted(text);
    if (target->metrics != nullptr) {
      platform::Font font;
      font.face = std::string(face);
      font.height = size;
      // The fit is measured in the object's units, not file units, and allows two units beyond the
      // box: x1 = 10 and x2 = 50 give 10 and 52, so a width of 42.
      const int left = static_cast<int>(x1 + 0.5);
      const int right = static_cast<int>(x2 + 2.5);
      fitted = fitTextWithEllipsis(*target->metrics, text, font, right - left);
    }
    const FilePoint a = toFile(object, *target, x1, y1);
    const FilePoint b = toFile(object, *target, x2, y2);
    // Text is centred unless a flag says otherwise, and left wins if both flags are set. For edges
    // at 100 and 201 the anchor is 151 when centred, 103 at the left and 198 at the right, the
    // last two lying 3 file units inside the box.
    long alignment = 3;
    long anchor_x = (a.x + b.x + 1) / 2;
    if ((text_flags & kTextLeft) != 0) {
      alignment = 0;
      anchor_x = a.x + 3;
    } else if ((text_flags & kTextRight) != 0) {
      alignment = 2;
      anchor_x = b.x - 3;
    }
    const long anchor_y = (a.y + b.y) / 2;
    // The text ends the record, being the one field that can itself contain spaces.
    target->out.append("%d %ld %ld %ld %ld %ld %ld %ld %s", 7, anchor_x, anchor_y,
                       static_cast<long>(size), alignment, 2L, static_cast<long>(color), 0L,
                       fitted.c_str());
    target->out.writeLine();
    return;
  }
  ByteArray& cache = object.ensureDrawCache();
  putKind(cache, kCacheText);
  for (double v : {x1, y1, x2, y2}) putDouble(cache, v);
  // The cache gets the full text; shortening happens only for a record target that has metrics.
  putText(cache, text);
  putText(cache, face);
  for (int32_t v : {size, text_flags, static_cast<int32_t>(color)}) putInt(cache, v);
}

}  // namespace wendrel
