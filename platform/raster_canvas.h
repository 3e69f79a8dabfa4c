#pragma once
// A drawing surface in plain memory, for tools and model code that paint without a window
// system (the entry library's packer writes each entry's preview through it). It keeps the
// canvas edge rules: boxes exclude their right and bottom edge, a line leaves out its last
// pixel. Pens draw solid in their width, brushes fill solid (hatches too), and text is not
// drawn: the pictures it makes are line art. A monochrome surface keeps black and white only,
// a colour by its lightness as the window's surfaces do.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class RasterCanvas final : public Canvas {
 public:
  // A white surface of width x height pixels (negative sizes count 0).
  RasterCanvas(int width, int height, bool monochrome);

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  ColorRef SetTextColor(ColorRef color) override;
  ColorRef SetBackgroundColor(ColorRef color) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  RasterOp SetRasterOp(RasterOp op) override;
  unsigned SetTextAlign(unsigned align) override;
  StretchMode SetStretchMode(StretchMode mode) override;

  void SetClipRect(const Rect& rect) override;
  void ClearClip() override;
  void IntersectClipRect(const Rect& rect) override;
  void SaveState() override;
  void RestoreState() override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, ColorRef color) override;
  void Rectangle(const Rect& box) override;
  void Ellipse(const Rect& box) override;
  void Polygon(const Point* points, int count) override;
  void FillRect(const Rect& box, ColorRef color) override;

  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const Rect& box, std::string_view text, unsigned format) override;

  void StretchDib(const Rect& dest, const Rect& source, const DibPixels& image, BlitOp op) override;
  std::unique_ptr<Canvas> CreateCompatibleCanvas(int width, int height, bool monochrome) override;
  void StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect, BlitOp op) override;
  Size SurfaceSize() const override { return {width_, height_}; }
  bool ReadPixels(const Rect& area, std::vector<ColorRef>* pixels) override;

  ColorRef PixelAt(int x, int y) const;

 private:
  struct State {
    Pen pen;
    Brush brush;
    Font font;
    ColorRef text_color = kColorBlack;
    ColorRef background_color = kColorWhite;
    BackgroundMode background_mode = BackgroundMode::kOpaque;
    RasterOp raster_op = RasterOp::kCopyPen;
    unsigned text_align = kTextAlignLeft;
    StretchMode stretch_mode = StretchMode::kBlackOnWhite;
    Rect clip;
  };

  ColorRef MapColor(ColorRef color) const;
  // Combines `color` into one pixel by the raster operation; outside the clip nothing.
  void Plot(int x, int y, ColorRef color, RasterOp op);
  void Blend(int x, int y, ColorRef source, BlitOp op);
  // A pen dot of the pen's width centred on (x, y).
  void PenDot(int x, int y);
  void FillSpan(int y, int left, int right, ColorRef color);  // right excluded
  bool Pens() const { return state_.pen.style != PenStyle::kNull; }
  bool Fills() const { return !state_.brush.hollow; }

  int width_;
  int height_;
  bool monochrome_;
  std::vector<ColorRef> pixels_;
  State state_;
  std::vector<State> saved_;
  Point position_;
};

}  // namespace platform
