/*
 * Turns painting and selection calls into lines of text in `calls`, in the order they were made,
 * while measuring calls are answered by plain arithmetic and leave no line. Fixed-form lines are
 * formatted by Record; lines of variable length are built as strings and appended directly.
 * Selections are also kept in public fields, and Swap hands back the previous value so that
 * painting code can restore it. Text sizes come from the byte count, `char_advance` and the
 * selected font's height, so no real font is involved.
 */
#pragma once
// A Canvas that draws nothing and writes down every call as one line of text, so tests can
// compare what a drawing did ("pen dot 1 000000", "line 10 20", ...). Selections that repeat
// the current value are recorded too: tests can check that painting avoids them.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace platform::testing {

class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> calls;

  // The selections in force. Each setter records its line first, then stores the new value here
  // and returns the one it replaced.
  Pen pen;
  Brush brush;
  Font font;
  // GetTextExtent answers (bytes x char_advance, font height or 16 when it is 0).
  int char_advance = 8;
  ColorRef text_color = kColorBlack;
  ColorRef background_color = kColorWhite;
  BackgroundMode background_mode = BackgroundMode::kOpaque;
  RasterOp raster_op = RasterOp::kCopyPen;
  unsigned text_align = kTextAlignLeft;
  StretchMode stretch_mode = StretchMode::kBlackOnWhite;
  Size surface;  // what SurfaceSize reports

  // The calls whose text starts with `prefix`.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      // A call shorter than the prefix does not match, and an empty prefix matches every call. The
      // matches are copies in recording order, so they stay valid while more calls are recorded.
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
  }

  Pen SelectPen(const Pen& value) override {
    // The style value indexes this table unchecked, so the names must stay in the order of the
    // enumerators and a new style needs a name here. The same holds for kOps and kModes below.
    static const char* const kStyles[] = {"solid", "dash", "dot", "null", "dashdot"};
    // %06X pads the colour to six hex digits: 0xFF is written as 0000FF.
    Record("pen %s %d %06X", kStyles[static_cast<int>(value.style)], value.width, value.color);
    return Swap(pen, value);
  }
  Brush SelectBrush(const Brush& value) override {
    // Hollow wins over a hatch, and a hatch over a solid colour; a hollow brush is recorded
    // without its colour because none is painted.
    if (value.hollow)
      Record("brush hollow");
    else if (value.hatch != kHatchNone)
      Record("brush hatch %d %06X", value.hatch, value.color);
    else
      Record("brush %06X", value.color);
    return Swap(brush, value);
  }
  Font SelectFont(const Font& value) override {
    // Each style flag brings its own leading space, so an unset one leaves no gap: an italic
    // "Sans" of height 12, weight 700 and escapement 0 gives "font Sans 12 700 italic 0".
    Record("font %s %d %d%s%s%s %d", value.face.c_str(), value.height, value.weight,
           value.italic ? " italic" : "", value.underline ? " underline" : "",
           value.strike_out ? " strikeout" : "", value.escapement);
    return Swap(font, value);
  }
  ColorRef SetTextColor(ColorRef value) override {
    Record("textcolor %06X", value);
    return Swap(text_color, value);
  }
  ColorRef SetBackgroundColor(ColorRef value) override {
    Record("bkcolor %06X", value);
    return Swap(background_color, value);
  }
  BackgroundMode SetBackgroundMode(BackgroundMode value) override {
    Record("bkmode %s", value == BackgroundMode::kOpaque ? "opaque" : "transparent");
    return Swap(background_mode, value);
  }
  RasterOp SetRasterOp(RasterOp value) override {
    static const char* const kOps[] = {"copypen", "maskpen", "notxorpen",
                                       "xorpen",  "white",   "black"};
    Record("rop %s", kOps[static_cast<int>(value)]);
    return Swap(raster_op, value);
  }
  unsigned SetTextAlign(unsigned value) override {
    Record("textalign %u", value);
    return Swap(text_align, value);
  }
  void SetClipRect(const Rect& r) override {
    Record("clip %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  void ClearClip() override { Record("clip none"); }
  void MoveTo(int x, int y) override { Record("moveto %d %d", x, y); }
  void LineTo(int x, int y) override { Record("lineto %d %d", x, y); }
  void SetPixel(int x, int y, ColorRef c) override { Record("pixel %d %d %06X", x, y, c); }
  void Rectangle(const Rect& r) override {
    Record("rectangle %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  void Ellipse(const Rect& r) override {
    Record("ellipse %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  void Polygon(const Point* points, int count) override {
    // Built as a string because the number of points is open and the line could outgrow Record's
    // fixed buffer. A count of zero leaves just the word "polygon".
    std::string text = "polygon";
    for (int i = 0; i < count; ++i)
      text += " " + std::to_string(points[i].x) + " " + std::to_string(points[i].y);
    calls.push_back(text);
  }
  void TextOut(int x, int y, std::string_view text) override {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    // Formatting still stops at a zero byte inside the text.
    Record("textout %d %d %.*s", x, y, static_cast<int>(text.size()), text.data());
  }
  void DrawText(const Rect& r, std::string_view text, unsigned format) override {
    Record("drawtext %d %d %d %d %X %.*s", r.left, r.top, r.right, r.bottom, format,
           static_cast<int>(text.size()), text.data());
  }
  void Arc(const Rect& r, Point s, Point e) override {
    Record("arc %d %d %d %d %d %d %d %d", r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
  }
  void Pie(const Rect& r, Point s, Point e) override {
    Record("pie %d %d %d %d %d %d %d %d", r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
  }
  void DrawFocusRect(const Rect& r) override {
    Record("focusrect %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  Size GetTextExtent(std::string_view text) override {
    // A negative height counts by its magnitude: -12 gives 12. With the default advance of 8, a
    // text of three bytes is then 24 x 12.
    const int height = font.height == 0 ? 16 : (font.height < 0 ? -font.height : font.height);
    return {static_cast<int>(text.size()) * char_advance, height};
  }
  // `advances` must hold one number for each byte of `text`. "ab" at 1, 2 with advances 8 and 8
  // gives "textadv 1 2 ab 8,8".
  void TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) override {
    std::string line = "textadv " + std::to_string(x) + " " + std::to_string(y) + " ";
    line.append(text.data(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      line += (i ? "," : " ") + std::to_string(advances[i]);
    calls.push_back(line);
  }
  // Saving and restoring are only noted: the selection fields keep their present values through a
  // restore.
  void SaveState() override { Record("savestate"); }
  void RestoreState() override { Record("restorestate"); }
  void IntersectClipRect(const Rect& r) override {
    // This is the rectangle passed in, not the resulting intersection; no clip area is kept.
    Record("intersectclip %d %d %d %d", r.left, r.top, r.right, r.bottom);
  }
  StretchMode SetStretchMode(StretchMode value) override {
    static const char* const kModes[] = {"blackonwhite", "coloroncolor", "halftone"};
    Record("stretchmode %s", kModes[static_cast<int>(value)]);
    return Swap(stretch_mode, value);
  }
  void Polyline(const Point* points, int count) override {
    std::string text = "polyline";
    for (int i = 0; i < count; ++i)
      text += " " + std::to_string(points[i].x) + " " + std::to_string(points[i].y);
    calls.push_back(text);
  }
  void FillRect(const Rect& r, ColorRef c) override {
    Record("fillrect %d %d %d %d %06X", r.left, r.top, r.right, r.bottom, c);
  }
  Size GetTextExtentPositions(std::string_view text, int* positions) override {
    // Positions are running right edges, not single widths: three bytes at advance 8 give 8, 16,
    // 24, the last equal to the extent's width. `positions` must have room for one int per byte.
    for (std::size_t i = 0; i < text.size(); ++i)
      positions[i] = static_cast<int>(i + 1) * char_advance;
    return GetTextExtent(text);
  }
  FontMetrics GetFontMetrics() override {
    // An empty text still yields the font height. The third number is what the second leaves over,
    // so the two add up to the height despite integer division: 16 splits into 12 and 4, 10 into 7
    // and 3.
    const int height = GetTextExtent("").cy;
    return {height, height * 3 / 4, height - height * 3 / 4, char_advance};
  }
  void StretchDib(const Rect& d, const Rect& s, const DibPixels& image, BlitOp op) override {
    Record("stretchdib %d %d %d %d from %d %d %d %d of %dx%dx%d op %d", d.left, d.top, d.right,
           d.bottom, s.left, s.top, s.right, s.bottom, image.width, image.height, image.bit_count,
           static_cast<int>(op));
  }
  // The memory canvas records into this canvas's list, prefixed with "memory: ".
  std::unique_ptr<Canvas> CreateCompatibleCanvas(int width, int height, bool monochrome) override {
    Record("memorycanvas %d %d%s", width, height, monochrome ? " mono" : "");
    // The new canvas starts with default selections and a `calls` list of its own; only the size
    // is taken from the arguments.
    auto memory = std::make_unique<RecordingCanvas>();
    memory->surface = {width, height};
    return memory;
  }
  void StretchBlit(const Rect& d, Canvas& source, const Rect& s, BlitOp op) override {
    (void)source;
    Record("stretchblit %d %d %d %d from %d %d %d %d op %d", d.left, d.top, d.right, d.bottom,
           s.left, s.top, s.right, s.bottom, static_cast<int>(op));
  }
  void TransparentBlit(const Rect& d, Canvas& source, Point origin, ColorRef key) override {
    (void)source;
    Record("transparentblit %d %d %d %d from %d %d key %06X", d.left, d.top, d.right, d.bottom,
           origin.x, origin.y, key);
  }
  Size SurfaceSize() const override { return surface; }
  // A recording surface reads back as white.
  bool ReadPixels(const Rect& area, std::vector<ColorRef>* pixels) override {
    // Negative sizes are refused before the casts below would turn them into huge counts. An empty
    // area succeeds with no pixels. The area is not compared with `surface`.
    if (area.Width() < 0 || area.Height() < 0) return false;
    pixels->assign(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()),
                   kColorWhite);
    return true;
  }

 private:
  template <typename T>
  static T Swap(T& slot, const T& value) {
    // The old value is copied out before the slot is overwritten, since `slot` and the returned
    // value must not share storage.
    T old = slot;
    slot = value;
    return old;
  }
  template <typename... Args>
  void Record(const char* format, Args... args) {
    // A line holds at most 511 characters; snprintf cuts off the rest. The arguments go through C
    // varargs, so strings must be passed as char pointers and enums as ints.
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    calls.emplace_back(line);
  }
};

}  // namespace platform::testing
