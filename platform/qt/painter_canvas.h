#pragma once
// The Canvas drawn straight through a QPainter on a vector surface (a PDF page, a printer):
// lines, shapes and texts stay lines, shapes and texts, so the output scales and its words can
// be found and copied. Coordinates are the surface's pixels, as on the raster canvas; edges
// follow the device rules (a box excludes its right and bottom edge). Raster operations that
// read what is already drawn have no vector counterpart and draw as plain copies.

#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"

namespace platform::qt {

class TextCache;

class QPainterCanvas : public Canvas {
 public:
  // `size` is the surface in pixels; the painter comes later (see Attach).
  explicit QPainterCanvas(Size size);
  ~QPainterCanvas() override;
  QPainterCanvas(const QPainterCanvas&) = delete;
  QPainterCanvas& operator=(const QPainterCanvas&) = delete;

  // The painter drawn through from now on (not owned); null draws nothing.
  void Attach(QPainter* painter) { painter_ = painter; }
  void SetCodePage(int code_page) { code_page_ = code_page; }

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
  void Polyline(const Point* points, int count) override;

  void Rectangle(const Rect& box) override;
  void Ellipse(const Rect& box) override;
  void Polygon(const Point* points, int count) override;
  void Arc(const Rect& box, Point start, Point end) override;
  void Pie(const Rect& box, Point start, Point end) override;
  void FillRect(const Rect& box, ColorRef color) override;

  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const Rect& box, std::string_view text, unsigned format) override;
  void TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) override;
  Size GetTextExtent(std::string_view text) override;
  Size GetTextExtentPositions(std::string_view text, int* positions) override;
  FontMetrics GetFontMetrics() override;

  void StretchDib(const Rect& dest, const Rect& source, const DibPixels& image, BlitOp op) override;
  // Off-screen surfaces are raster images, drawn onto the page as pictures.
  std::unique_ptr<Canvas> CreateCompatibleCanvas(int width, int height, bool monochrome) override;
  void StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect, BlitOp op) override;
  void TransparentBlit(const Rect& dest, Canvas& source, Point source_origin,
                       ColorRef key) override;
  Size SurfaceSize() const override { return size_; }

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
    std::optional<QRectF> clip;  // none = the whole surface
  };

  // Sets the painter's pen, brush and clip from the state; false when there is no painter.
  bool Prepare(bool with_pen, bool with_brush);
  QColor PenColor(ColorRef color) const;
  // An image drawn into `dest` by the blit operation, white or black left out where the
  // operation would leave the paper as it is.
  void DrawPicture(const QRectF& dest, const QImage& image, const QRectF& source, BlitOp op);

  Size size_;
  QPainter* painter_ = nullptr;
  int code_page_ = 1252;
  State state_;
  std::vector<State> saved_;
  Point position_;
  std::unique_ptr<TextCache> text_cache_;
};

}  // namespace platform::qt
