#pragma once
// The five drawing primitives of diagram objects. With no target they append an entry to the
// object's drawing cache, which painting later replays at any zoom; with a record target they
// write the diagram records that the host program draws the embedded diagram from.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/text_metrics.h"

namespace wendrel {

class GraphicObject;
class LineWriter;

// Style flags of shapes and lines.
inline constexpr int32_t kStyleFilled = 0x200;
inline constexpr int32_t kStyleDashed = 0x400;
inline constexpr int32_t kStyleDotted = 0x800;

// Text flags.
inline constexpr int32_t kTextBold = 0x1;
inline constexpr int32_t kTextItalic = 0x2;
inline constexpr int32_t kTextUnderline = 0x4;
inline constexpr int32_t kTextEllipsisLine = 0x8;
inline constexpr int32_t kTextBottomLine = 0x10;
inline constexpr int32_t kTextVCenterLine = 0x20;
inline constexpr int32_t kTextLeft = 0x40;
inline constexpr int32_t kTextRight = 0x80;
inline constexpr int32_t kTextHCenter = 0x100;
inline constexpr int32_t kTextOpaque = 0x200;

// Cache entry kinds.
enum CacheKind : uint8_t {
  kCacheLine = 1,
  kCacheEllipse = 2,
  kCacheText = 3,
  kCacheRectangle = 4,
  kCacheTriangle = 5
};

// Where records go: the file's line writer, relative to the export origin (the sheet).
struct RecordTarget {
  LineWriter& out;
  const GraphicObject* origin;
  const platform::TextMetrics* metrics;  // fits texts; nullptr writes them unfitted
};

using ColorRef = platform::ColorRef;

void drawLine(GraphicObject& object, double x1, double y1, double x2, double y2, int32_t style,
              ColorRef color, int32_t width, RecordTarget* target);
void drawEllipse(GraphicObject& object, double x1, double y1, double x2, double y2, int32_t style,
                 ColorRef line_color, ColorRef fill_color, int32_t width, RecordTarget* target);
void drawText(GraphicObject& object, double x1, double y1, double x2, double y2,
              std::string_view text, std::string_view face, int32_t size, int32_t text_flags,
              ColorRef color, RecordTarget* target);
void drawRectangle(GraphicObject& object, double x1, double y1, double x2, double y2, int32_t style,
                   ColorRef line_color, ColorRef fill_color, int32_t width, RecordTarget* target);
void drawTriangle(GraphicObject& object, double x1, double y1, double x2, double y2, double x3,
                  double y3, int32_t style, ColorRef line_color, ColorRef fill_color, int32_t width,
                  RecordTarget* target);

// The longest start of `text` that fits `width` in `font`, ended with "..." when shortened.
std::string fitTextWithEllipsis(const platform::TextMetrics& metrics, std::string_view text,
                                const platform::Font& font, int width);

// Replays the cache of `object` and then its children's onto `canvas`.
void paintCached(GraphicObject* object, platform::Canvas& canvas, double offset_x, double offset_y,
                 double zoom, platform::RasterOp mode);

}  // namespace wendrel
