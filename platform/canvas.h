#pragma once
// A GDI-like drawing surface. Model code draws through this interface only, so the same
// drawing serves the window (QPainter on a back buffer), the printer and SVG output, and tests
// can record what was drawn. Colours are 0x00BBGGRR words as the stored files hold them.
// Objects (pens, brushes, fonts) are plain values: selecting one returns the previous value so
// callers can put it back, the way device-context code saves and restores its objects.
//
// Edge rules every backend keeps: a rectangle or ellipse box excludes its right and bottom
// edge (with the null pen a filled rectangle loses one more row and column, as its outline
// would have covered them), and a line does not draw its last pixel.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using ColorRef = std::uint32_t;

inline constexpr ColorRef kColorBlack = 0x000000;
inline constexpr ColorRef kColorWhite = 0xFFFFFF;
// The system's window background colour: the fill that counts as "no fill" in exported drawings.
inline constexpr ColorRef kColorWindow = 0xFFFFFF;

enum class PenStyle { kSolid, kDash, kDot, kNull, kDashDot };

struct Pen {
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  ColorRef color = kColorBlack;
  bool operator==(const Pen&) const = default;
};

// Hatch patterns of a brush (lines in the brush colour, the gaps left as they are). Values
// outside 0..5 are drawn as a solid brush of the colour.
inline constexpr int kHatchNone = -1;
inline constexpr int kHatchHorizontal = 0;
inline constexpr int kHatchVertical = 1;
inline constexpr int kHatchForwardDiagonal = 2;
inline constexpr int kHatchBackwardDiagonal = 3;
inline constexpr int kHatchCross = 4;
inline constexpr int kHatchDiagonalCross = 5;

struct Brush {
  bool hollow = false;  // a hollow brush fills nothing
  ColorRef color = kColorWhite;
  int hatch = kHatchNone;
  bool operator==(const Brush&) const = default;
};

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

struct Font {
  std::string face = "Arial";
  int height = 0;  // device units, the cell height
  int weight = kFontWeightNormal;
  bool italic = false;
  bool underline = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  bool strike_out = false;
  bool operator==(const Font&) const = default;
};

// Vertical measures of the selected font, device units.
struct FontMetrics {
  int height = 0;  // ascent + descent: the cell height
  int ascent = 0;
  int descent = 0;
  int average_width = 0;
};

// How a pen or brush colour is combined with what is already on the surface.
enum class RasterOp { kCopyPen, kMaskPen, kNotXorPen, kXorPen, kWhite, kBlack };

enum class BackgroundMode { kTransparent, kOpaque };

// How a blit combines source pixels S with destination pixels D.
enum class BlitOp {
  kSrcCopy,     // S
  kSrcAnd,      // S & D
  kSrcPaint,    // S | D
  kSrcInvert,   // S ^ D
  kNotSrcCopy,  // ~S
  kDstInvert,   // ~D
  kWhiteness,
  kBlackness,
};

// How an image is shrunk: black-on-white keeps black pixels of line art, halftone averages.
enum class StretchMode { kBlackOnWhite, kColorOnColor, kHalftone };

// Reference point of TextOut: horizontal bits, then vertical.
inline constexpr unsigned kTextAlignLeft = 0x0;
inline constexpr unsigned kTextAlignRight = 0x2;
inline constexpr unsigned kTextAlignCenter = 0x6;
inline constexpr unsigned kTextAlignTop = 0x0;
inline constexpr unsigned kTextAlignBottom = 0x8;
inline constexpr unsigned kTextAlignBaseline = 0x18;

// Layout bits of DrawText in a box.
inline constexpr unsigned kDrawTextLeft = 0x0;
inline constexpr unsigned kDrawTextCenter = 0x1;
inline constexpr unsigned kDrawTextRight = 0x2;
inline constexpr unsigned kDrawTextVCenter = 0x4;
inline constexpr unsigned kDrawTextBottom = 0x8;
inline constexpr unsigned kDrawTextSingleLine = 0x20;
inline constexpr unsigned kDrawTextEndEllipsis = 0x8000;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// An uncompressed device-independent image as the bitmap files hold it: rows bottom-up, each
// padded to a multiple of 4 bytes; 1, 4 and 8 bits index `colors` (blue, green, red, reserved
// per entry), 16 bits are 5-5-5, 24 bits blue-green-red, 32 bits blue-green-red-unused. An index
// beyond the colour table draws black.
struct DibPixels {
  int width = 0;
  int height = 0;
  int bit_count = 0;
  const std::uint8_t* colors = nullptr;
  int color_count = 0;
  const std::uint8_t* bits = nullptr;
  static int Stride(int width, int bit_count) { return ((bit_count * width + 31) / 32) * 4; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Drawing objects and modes; each returns the value it replaces.
  virtual Pen SelectPen(const Pen& pen) = 0;
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual Font SelectFont(const Font& font) = 0;
  virtual ColorRef SetTextColor(ColorRef color) = 0;
  virtual ColorRef SetBackgroundColor(ColorRef color) = 0;
  virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;
  virtual RasterOp SetRasterOp(RasterOp op) = 0;
  virtual unsigned SetTextAlign(unsigned align) = 0;

  // Limits drawing to `rect`; ClearClip lifts the limit.
  virtual void SetClipRect(const Rect& rect) = 0;
  virtual void ClearClip() = 0;

  // Lines with the current pen, from the current position.
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void SetPixel(int x, int y, ColorRef color) = 0;

  // Shapes: outlined with the pen, filled with the brush.
  virtual void Rectangle(const Rect& box) = 0;
  virtual void Ellipse(const Rect& box) = 0;
  virtual void Polygon(const Point* points, int count) = 0;

  // Text in the current font and text colour; the background is filled in opaque mode.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual void DrawText(const Rect& box, std::string_view text, unsigned format) = 0;

  // Arcs of the ellipse in `box` (right and bottom excluded), counter-clockwise from the ray
  // through `start` to the ray through `end`. A pie also joins both ends to the centre and is
  // filled with the brush. The defaults approximate with lines; backends draw them natively.
  virtual void Arc(const Rect& box, Point start, Point end) {
    Point points[kArcSteps + 1];
    const int count = ArcPoints(box, start, end, points);
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
  }
  virtual void Pie(const Rect& box, Point start, Point end) {
    Point points[kArcSteps + 2];
    const int count = ArcPoints(box, start, end, points);
    points[count] = {(box.left + box.right - 1) / 2, (box.top + box.bottom - 1) / 2};
    Polygon(points, count + 1);
  }
  // The dotted frame that marks keyboard focus, corners as Rectangle.
  virtual void DrawFocusRect(const Rect& box) {
    const Pen old_pen = SelectPen(Pen{PenStyle::kDot, 0, kColorBlack});
    const Brush old_brush = SelectBrush(Brush{true, kColorWhite, kHatchNone});
    Rectangle(box);
    SelectBrush(old_brush);
    SelectPen(old_pen);
  }
  // Width and height of one line of text in the current font.
  virtual Size GetTextExtent(std::string_view text) {
    (void)text;
    return {};
  }
  // TextOut with the advance of each byte given (the next character starts that far on).
  virtual void TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      TextOut(x, y, text.substr(i, 1));
      x += advances[i];
    }
  }

  // The device's objects, modes and clip are pushed and popped as a whole.
  virtual void SaveState() {}
  virtual void RestoreState() {}
  // Narrows the current clip to its intersection with `rect`.
  virtual void IntersectClipRect(const Rect& rect) { SetClipRect(rect); }
  virtual StretchMode SetStretchMode(StretchMode mode) {
    (void)mode;
    return StretchMode::kColorOnColor;
  }
  // Open path through the points; the last point is not drawn, as with LineTo.
  virtual void Polyline(const Point* points, int count) {
    if (count < 1) return;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
  }
  // Fills `box` (right and bottom edge excluded) with one colour, whatever pen, brush and mode.
  virtual void FillRect(const Rect& box, ColorRef color) {
    (void)box;
    (void)color;
  }
  // As GetTextExtent; positions[i] receives the width of the first i + 1 bytes.
  virtual Size GetTextExtentPositions(std::string_view text, int* positions) {
    for (std::size_t i = 0; i < text.size(); ++i)
      positions[i] = GetTextExtent(text.substr(0, i + 1)).cx;
    return GetTextExtent(text);
  }
  virtual FontMetrics GetFontMetrics() { return {}; }

  // Draws the `source` rectangle of an image (top-down as it is seen) into `dest`, scaled by
  // the stretch mode when the sizes differ.
  virtual void StretchDib(const Rect& dest, const Rect& source, const DibPixels& image, BlitOp op) {
    (void)dest;
    (void)source;
    (void)image;
    (void)op;
  }
  // An off-screen surface for this device, filled white; a monochrome one holds only black and
  // white (a blit into it turns every pixel that is not the background colour black). Null where
  // the device has none.
  virtual std::unique_ptr<Canvas> CreateCompatibleCanvas(int width, int height, bool monochrome) {
    (void)width;
    (void)height;
    (void)monochrome;
    return nullptr;
  }
  // Copies `source_rect` of another surface into `dest`, scaled when the sizes differ.
  virtual void StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect, BlitOp op) {
    (void)dest;
    (void)source;
    (void)source_rect;
    (void)op;
  }
  // Copies the rectangle of `source` at `source_origin` to `dest`, leaving the destination as
  // it was wherever the source holds `key`.
  virtual void TransparentBlit(const Rect& dest, Canvas& source, Point source_origin,
                               ColorRef key) {
    (void)dest;
    (void)source;
    (void)source_origin;
    (void)key;
  }
  // Size of the surface in pixels; 0 x 0 where it has none.
  virtual Size SurfaceSize() const { return {}; }
  // The pixels of `area`, row by row from the top; false where the device cannot be read back.
  virtual bool ReadPixels(const Rect& area, std::vector<ColorRef>* pixels) {
    (void)area;
    (void)pixels;
    return false;
  }

 protected:
  static constexpr int kArcSteps = 64;
  // Points along the arc for the default Arc and Pie; returns how many.
  static int ArcPoints(const Rect& box, Point start, Point end, Point* points) {
    const double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
    const double rx = (box.right - 1 - box.left) / 2.0, ry = (box.bottom - 1 - box.top) / 2.0;
    const double a0 = std::atan2(-(start.y - cy), start.x - cx);
    double a1 = std::atan2(-(end.y - cy), end.x - cx);
    while (a1 <= a0) a1 += 2 * 3.14159265358979323846;
    for (int i = 0; i <= kArcSteps; ++i) {
      const double a = a0 + (a1 - a0) * i / kArcSteps;
      points[i] = {static_cast<int>(std::lround(cx + rx * std::cos(a))),
                   static_cast<int>(std::lround(cy - ry * std::sin(a)))};
    }
    return kArcSteps + 1;
  }
};

}  // namespace platform
