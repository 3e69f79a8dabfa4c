#pragma once
// A GDI-like drawing surface. Model code draws through this interface only, so the same
// drawing serves the window (QPainter on a back buffer), the printer and SVG output, and tests
// can record what was drawn. Colours are 0x00BBGGRR words as the stored files hold them.
// Objects (pens, brushes, fonts) are plain values: selecting one returns the previous value so
// callers can put it back, the way device-context code saves and restores its objects.
//
// Edge rules every backend keeps: a rectangle or ellipse box excludes its right and bottom
// edge, and a line does not draw its last pixel.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using ColorRef = std::uint32_t;

inline constexpr ColorRef kColorBlack = 0x000000;
inline constexpr ColorRef kColorWhite = 0xFFFFFF;
// The system's window background colour: the fill that counts as "no fill" in exported drawings.
inline constexpr ColorRef kColorWindow = 0xFFFFFF;

enum class PenStyle { kSolid, kDash, kDot, kNull };

struct Pen {
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  ColorRef color = kColorBlack;
  bool operator==(const Pen&) const = default;
};

struct Brush {
  bool hollow = false;  // a hollow brush fills nothing
  ColorRef color = kColorWhite;
  bool operator==(const Brush&) const = default;
};

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

struct Font {
  std::string face = "Arial";
  int height = 0;      // device units, the cell height
  int weight = kFontWeightNormal;
  bool italic = false;
  bool underline = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  bool operator==(const Font&) const = default;
};

// How a pen or brush colour is combined with what is already on the surface.
enum class RasterOp { kCopyPen, kMaskPen, kNotXorPen, kXorPen, kWhite, kBlack };

enum class BackgroundMode { kTransparent, kOpaque };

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

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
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
};

}  // namespace platform
