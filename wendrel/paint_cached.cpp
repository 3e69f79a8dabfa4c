// Replaying drawing caches onto a canvas: coordinates are converted, and pens, brushes and
// fonts are switched only when an entry differs from the previous one.

#include <cmath>
#include <cstring>
#include <string>

#include "wendrel/draw_primitives.h"
#include "wendrel/geometry.h"
#include "wendrel/graphic_object.h"

namespace wendrel {

namespace {

using platform::Canvas;

// Reads the packed bytes of a draw cache from front to back. Each read checks what is left and
// returns false instead of running past the end. A string is stored as an int32 length followed by
// that many bytes.
class CacheCursor {
 public:
  explicit CacheCursor(const ByteArray& cache)
      : data_(cache.data()), size_(static_cast<size_t>(cache.count())) {}
  bool atEnd() const { return pos_ >= size_; }
  bool kind(uint8_t* out) { return take(out, 1); }
  bool real(double* out) { return take(out, sizeof *out); }
  bool integer(int32_t* out) { return take(out, sizeof *out); }
  bool text(std::string* out) {
    int32_t length;
    if (!integer(&length) || length < 0 || static_cast<size_t>(length) > size_ - pos_) return false;
    out->assign(reinterpret_cast<const char*>(data_ + pos_), static_cast<size_t>(length));
    pos_ += static_cast<size_t>(length);
    return true;
  }

 private:
  bool take(void* out, size_t n) {
    // pos_ never exceeds size_, so the subtraction cannot wrap, whereas pos_ + n could. The copy
    // goes through memcpy because values in the packed cache need not be aligned.
    if (size_ - pos_ < n) return false;
    if (n > 0) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Dashed wins when both bits are set; other bits, such as the filled one, do not affect the pen.
platform::PenStyle penStyleOf(int32_t style) {
  if ((style & kStyleDashed) != 0) return platform::PenStyle::kDash;
  if ((style & kStyleDotted) != 0) return platform::PenStyle::kDot;
  return platform::PenStyle::kSolid;
}

// Draws the entries of one object's cache and remembers what is selected on the canvas. The
// remembered values must match the canvas from the start, or an entry equal to them would skip a
// selection it needs; paintCached sets up both sides.
struct Painter {
  Canvas& canvas;
  double ox, oy, zoom;
  platform::RasterOp mode;
  // What is selected now, to skip selections that change nothing.
  int32_t pen_style = 0;
  int32_t pen_width = 1;
  ColorRef pen_color = platform::kColorBlack;
  ColorRef brush_color = platform::kColorWhite;
  platform::RasterOp raster = platform::RasterOp::kCopyPen;
  std::string font_face = "Arial";
  int32_t font_size = kDefaultFontSize;
  int32_t font_flags = 0;
  ColorRef text_color = platform::kColorBlack;

  // Adds the object's offset, scales, then rounds. At zoom 2 a sum of 10.3 gives floor(21.1) = 21
  // with round 0.5, and -10.3 gives floor(-20.1) = -21, where a cast would give -20.
  platform::Point at(double x, double y, double round) const {
    // floor, not a cast: left of and above the origin a cast would round towards zero.
    return {static_cast<int>(std::floor(zoom * (ox + x) + round)),
            static_cast<int>(std::floor(zoom * (oy + y) + round))};
  }
  void pen(int32_t style, ColorRef color, int32_t width) {
    if (style == pen_style && color == pen_color && width == pen_width) return;
    pen_style = style;
    pen_color = color;
    pen_width = width;
    canvas.SelectPen({penStyleOf(style), width, color});
  }
  void fill(int32_t style, ColorRef color) {
    if (color != brush_color) {
      brush_color = color;
      canvas.SelectBrush({false, color});
    }
    // Not-XOR drawing is undone by drawing the same thing again, so switching to another mode here
    // would leave marks on the canvas.
    if (mode == platform::RasterOp::kNotXorPen) return;  // feedback keeps its own mode
    // An unfilled shape is still drawn with a brush, but in mask mode, which ANDs it with the
    // canvas: a white fill then leaves what lies beneath visible.
    const auto wanted =
        (style & kStyleFilled) != 0 ? platform::RasterOp::kCopyPen : platform::RasterOp::kMaskPen;
    if (wanted != raster) {
      raster = wanted;
      canvas.SetRasterOp(wanted);
    }
  }
  // The far corner is rounded one pixel further: at zoom 1 without offset, 10 to 20 becomes 10 to
  // 21, which keeps pixel 20 inside when the right and bottom edges are exclusive.
  platform::Rect box(double x1, double y1, double x2, double y2) const {
    const auto a = at(x1, y1, 0.5);
    const auto b = at(x2, y2, 1.5);
    return {a.x, a.y, b.x, b.y};
  }
  bool shape(CacheCursor& c, int points) {
    double v[6];
    int32_t style, line_color, fill_color, width;
    for (int i = 0; i < points * 2; ++i) {
      if (!c.real(&v[i])) return false;
    }
    if (!c.integer(&style) || !c.integer(&line_color) || !c.integer(&fill_color) ||
        !c.integer(&width))
      return false;
    pen(style, static_cast<ColorRef>(line_color), width);
    fill(style, static_cast<ColorRef>(fill_color));
    if (points == 3) {
      const platform::Point corners[3] = {at(v[0], v[1], 0.5), at(v[2], v[3], 0.5),
                                          at(v[4], v[5], 0.5)};
      canvas.Polygon(corners, 3);
    }
    return true;
  }
  // Draws one entry: a kind byte, then the fields in the order read here. All fields are read
  // before anything is drawn, so a truncated entry leaves no partial shape. An unknown kind
  // returns false, because without its layout the next entry cannot be found.
  bool entry(CacheCursor& c) {
    uint8_t kind;
    if (!c.kind(&kind)) return false;
    switch (kind) {
      case kCacheLine: {
        double v[4];
        int32_t style, color, width;
        for (double& d : v) {
          if (!c.real(&d)) return false;
        }
        if (!c.integer(&style) || !c.integer(&color) || !c.integer(&width)) return false;
        pen(style, static_cast<ColorRef>(color), width);
        const auto a = at(v[0], v[1], 0.5);
        const auto b = at(v[2], v[3], 0.5);
        canvas.MoveTo(a.x, a.y);
        canvas.LineTo(b.x, b.y);
        // LineTo leaves out its end point, so that pixel is set separately. A line whose ends
        // round to the same pixel still shows as a dot.
        canvas.SetPixel(b.x, b.y, static_cast<ColorRef>(color));
        return true;
      }
      case kCacheEllipse:
      case kCacheRectangle: {
        double v[4];
        for (double& d : v) {
          if (!c.real(&d)) return false;
        }
        int32_t style, line_color, fill_color, width;
        if (!c.integer(&style) || !c.integer(&line_color) || !c.integer(&fill_color) ||
            !c.integer(&width))
          return false;
        pen(style, static_cast<ColorRef>(line_color), width);
        fill(style, static_cast<ColorRef>(fill_color));
        if (kind == kCacheEllipse)
          canvas.Ellipse(box(v[0], v[1], v[2], v[3]));
        else
          canvas.Rectangle(box(v[0], v[1], v[2], v[3]));
        return true;
      }
      case kCacheTriangle:
        return shape(c, 3);
      case kCacheText:
        return text(c);
      default:
        return false;
    }
  }
  bool text(CacheCursor& c) {
    double v[4];
    for (double& d : v) {
      if (!c.real(&d)) return false;
    }
    std::string text, face;
    int32_t size, flags, color;
    if (!c.text(&text) || !c.text(&face) || !c.integer(&size) || !c.integer(&flags) ||
        !c.integer(&color)) {
      return false;
    }
    // The zoom is fixed for the whole replay, so comparing face, size and flags is enough to know
    // that the font still fits.
    if (face != font_face || size != font_size || flags != font_flags) {
      font_face = face;
      font_size = size;
      font_flags = flags;
      platform::Font font;
      font.face = face;
      font.height = fontHeightAtZoom(zoom, size);
      font.weight =
          (flags & kTextBold) != 0 ? platform::kFontWeightBold : platform::kFontWeightNormal;
      font.italic = (flags & kTextItalic) != 0;
      font.underline = (flags & kTextUnderline) != 0;
      canvas.SelectFont(font);
    }
    if (static_cast<ColorRef>(color) != text_color) {
      text_color = static_cast<ColorRef>(color);
      canvas.SetTextColor(text_color);
    }
    canvas.SetBackgroundMode((flags & kTextOpaque) != 0 ? platform::BackgroundMode::kOpaque
                                                        : platform::BackgroundMode::kTransparent);
    // Bottom and vertical centring take effect only for single-line text, so each brings the
    // single-line flag along.
    unsigned format = platform::kDrawTextEndEllipsis;
    if ((flags & kTextEllipsisLine) != 0) format |= platform::kDrawTextSingleLine;
    if ((flags & kTextBottomLine) != 0)
      format |= platform::kDrawTextSingleLine | platform::kDrawTextBottom;
    if ((flags & kTextVCenterLine) != 0)
      format |= platform::kDrawTextSingleLine | platform::kDrawTextVCenter;
    if ((flags & kTextRight) != 0) format |= platform::kDrawTextRight;
    if ((flags & kTextHCenter) != 0) format |= platform::kDrawTextCenter;
    canvas.DrawText(box(v[0], v[1], v[2], v[3]), text, format);
    return true;
  }
};

}  // namespace

// Offsets add up on the way down: a parent at x 100, a child at 20 and an entry at 5 give 125, or
// pixel 250 at zoom 2. A hidden object hides its whole subtree.
void paintCached(GraphicObject* object, Canvas& canvas, double offset_x, double offset_y,
                 double zoom, platform::RasterOp mode) {
  if (object == nullptr || object->isHidden()) return;
  const double ox = offset_x + object->getX();
  const double oy = offset_y + object->getY();
  if (const ByteArray* cache = object->drawCache(); cache != nullptr) {
    const auto old_raster = canvas.SetRasterOp(mode);
    const auto old_background = canvas.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    const auto old_pen = canvas.SelectPen({platform::PenStyle::kSolid, 1, platform::kColorBlack});
    const auto old_brush = canvas.SelectBrush({false, platform::kColorWhite});
    platform::Font font;
    font.height = fontHeightAtZoom(zoom, kDefaultFontSize);
    const auto old_font = canvas.SelectFont(font);
    const auto old_text_color = canvas.SetTextColor(platform::kColorBlack);
    Painter painter{canvas, ox, oy, zoom, mode};
    // The canvas was just set to `mode`, not to the Painter's default. Without this line a filled
    // shape after a start in another mode could skip its switch to copy mode.
    painter.raster = mode;
    CacheCursor cursor(*cache);
    // Replay stops at the first entry that cannot be read; those before it stay drawn, and the
    // canvas state is still restored below.
    while (!cursor.atEnd() && painter.entry(cursor)) {
    }
    canvas.SetRasterOp(old_raster);
    canvas.SetBackgroundMode(old_background);
    canvas.SelectPen(old_pen);
    canvas.SelectBrush(old_brush);
    canvas.SelectFont(old_font);
    canvas.SetTextColor(old_text_color);
  }
  // Children come after the object's own cache, so they paint over it, later ones over earlier
  // ones. They get kCopyPen whatever `mode` was: the caller's mode applies to the top object
  // alone.
  for (int32_t i = 0; i < childCount(object); ++i) {
    paintCached(childAt(object, i), canvas, ox, oy, zoom, platform::RasterOp::kCopyPen);
  }
}

}  // namespace wendrel
