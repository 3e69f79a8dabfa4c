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

  Pen pen;
  Brush brush;
  Font font;
  ColorRef text_color = kColorBlack;
  ColorRef background_color = kColorWhite;
  BackgroundMode background_mode = BackgroundMode::kOpaque;
  RasterOp raster_op = RasterOp::kCopyPen;
  unsigned text_align = kTextAlignLeft;

  // The calls whose text starts with `prefix`.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
  }

  Pen SelectPen(const Pen& value) override {
    static const char* const kStyles[] = {"solid", "dash", "dot", "null"};
    Record("pen %s %d %06X", kStyles[static_cast<int>(value.style)], value.width, value.color);
    return Swap(pen, value);
  }
  Brush SelectBrush(const Brush& value) override {
    if (value.hollow) Record("brush hollow");
    else Record("brush %06X", value.color);
    return Swap(brush, value);
  }
  Font SelectFont(const Font& value) override {
    Record("font %s %d %d%s%s %d", value.face.c_str(), value.height, value.weight,
           value.italic ? " italic" : "", value.underline ? " underline" : "", value.escapement);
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
    static const char* const kOps[] = {"copypen", "maskpen", "notxorpen", "xorpen", "white", "black"};
    Record("rop %s", kOps[static_cast<int>(value)]);
    return Swap(raster_op, value);
  }
  unsigned SetTextAlign(unsigned value) override {
    Record("textalign %u", value);
    return Swap(text_align, value);
  }
  void SetClipRect(const Rect& r) override { Record("clip %d %d %d %d", r.left, r.top, r.right, r.bottom); }
  void ClearClip() override { Record("clip none"); }
  void MoveTo(int x, int y) override { Record("moveto %d %d", x, y); }
  void LineTo(int x, int y) override { Record("lineto %d %d", x, y); }
  void SetPixel(int x, int y, ColorRef c) override { Record("pixel %d %d %06X", x, y, c); }
  void Rectangle(const Rect& r) override { Record("rectangle %d %d %d %d", r.left, r.top, r.right, r.bottom); }
  void Ellipse(const Rect& r) override { Record("ellipse %d %d %d %d", r.left, r.top, r.right, r.bottom); }
  void Polygon(const Point* points, int count) override {
    std::string text = "polygon";
    for (int i = 0; i < count; ++i) text += " " + std::to_string(points[i].x) + " " + std::to_string(points[i].y);
    calls.push_back(text);
  }
  void TextOut(int x, int y, std::string_view text) override {
    Record("textout %d %d %.*s", x, y, static_cast<int>(text.size()), text.data());
  }
  void DrawText(const Rect& r, std::string_view text, unsigned format) override {
    Record("drawtext %d %d %d %d %X %.*s", r.left, r.top, r.right, r.bottom, format,
           static_cast<int>(text.size()), text.data());
  }

 private:
  template <typename T>
  static T Swap(T& slot, const T& value) {
    T old = slot;
    slot = value;
    return old;
  }
  template <typename... Args>
  void Record(const char* format, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    calls.emplace_back(line);
  }
};

}  // namespace platform::testing
