#pragma once
// The Canvas on a QImage back buffer, drawn with QPainter where Qt's rules match the device
// rules and pixel by pixel where they do not: one-pixel lines (last pixel left out, styled
// dashes that run on across joined segments) and rectangle edges (right and bottom excluded)
// are set directly, so a drawing lands on the same pixels as on the original device.
//
// Texts are code-page bytes (cp1252 unless told otherwise) and are converted here, at the
// Qt boundary. Shapes are drawn without anti-aliasing; raster operations work on the colour
// bits as the device's do.

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt/scratch_picture.h"
#include "platform/qt/shape_stamps.h"

namespace platform::qt {

class TextCache;

class QImageCanvas : public Canvas {
 public:
  // A white surface of its own. A monochrome one keeps black and white only.
  QImageCanvas(int width, int height, bool monochrome = false);
  ~QImageCanvas() override;
  QImageCanvas(const QImageCanvas&) = delete;
  QImageCanvas& operator=(const QImageCanvas&) = delete;

  // The picture so far (copying it while the canvas lives makes a deep copy).
  const QImage& image() const { return image_; }
  bool monochrome() const { return monochrome_; }
  // Code page of the text bytes handed to TextOut and its kin.
  void SetCodePage(int code_page) { code_page_ = code_page; }
  // Off: labels go through QPainter on every drawing, not from their stamps (to compare with).
  void SetTextStamps(bool on) { text_stamps_ = on; }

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
  void DrawFocusRect(const Rect& box) override;
  void FillRect(const Rect& box, ColorRef color) override;

  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const Rect& box, std::string_view text, unsigned format) override;
  void TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) override;
  Size GetTextExtent(std::string_view text) override;
  Size GetTextExtentPositions(std::string_view text, int* positions) override;
  FontMetrics GetFontMetrics() override;

  void StretchDib(const Rect& dest, const Rect& source, const DibPixels& image, BlitOp op) override;
  std::unique_ptr<Canvas> CreateCompatibleCanvas(int width, int height, bool monochrome) override;
  void StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect, BlitOp op) override;
  void TransparentBlit(const Rect& dest, Canvas& source, Point source_origin,
                       ColorRef key) override;
  Size SurfaceSize() const override { return {image_.width(), image_.height()}; }
  bool ReadPixels(const Rect& area, std::vector<ColorRef>* pixels) override;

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
    std::optional<QRect> clip;  // device pixels; none = the whole surface
  };

  // Pixel level: written straight into the scan lines. The clip is worked out once per shape
  // as a box of whole pixels (right and bottom excluded), never per pixel.
  struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  };
  static Rect Ordered(const Rect& box);  // left <= right, top <= bottom
  QRect Bounds() const;                  // the clip, within the surface
  PixelBox ClipBox() const;  // the same as whole pixels; empty when right <= left or bottom <= top
  QRgb* Pixels();            // the first scan line; rows follow each other without padding
  QRgb ColorBits(ColorRef color) const;  // the 24 colour bits a colour sets on this surface
  // Rows top..bottom-1, columns left..right-1, within `clip`, combined with `op`.
  void FillBits(const PixelBox& clip, int left, int top, int right, int bottom, QRgb bits,
                RasterOp op);
  void FillBox(int left, int top, int right, int bottom);  // right, bottom excluded; the brush
  void CosmeticLine(int x0, int y0, int x1, int y1);       // last pixel left out, pen style kept up
  bool Cosmetic() const { return state_.pen.width <= 1; }
  ColorRef PenColor() const;
  ColorRef MapColor(ColorRef color) const;  // monochrome surfaces keep black and white

  // Shapes QPainter rasterises, remembered as pixel runs (qimage_canvas_shapes.cpp). `extent`
  // is the box the shape fills, relative to the anchor, before the pen's reach; `draw` draws
  // it shifted by (dx, dy) on the painter it is given.
  struct Extent {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  template <typename Draw>
  void DrawShape(StampKey key, Point anchor, Extent extent, bool with_brush, const Draw& draw);
  template <typename Draw>
  ShapeStamp Rasterise(Point anchor, Extent extent, int margin, bool with_brush, const Draw& draw);
  // `reach` holds every run of the stamp, relative to the anchor.
  void Stamp(const KeptStamp& stamp, Point anchor, const Extent& reach, bool with_brush);
  void WideLine(int x, int y);      // from the current position, with a pen wider than a pixel
  void WideFrame(const Rect& box);  // the outline of a Rectangle with a wide pen
  QPen QtPen(const QColor& color) const;  // the current pen as QPainter takes it

  // QPainter level.
  void PreparePainter(bool with_pen, bool with_brush);
  QPainter::CompositionMode Composition() const;
  void DrawImage(const QRect& dest, const QImage& source, BlitOp op, bool source_monochrome);
  QString Decode(std::string_view text) const;
  // A same-size blit from another QImage canvas without an intermediate image; false when the
  // general path must do it.
  bool BlitUnscaled(const Rect& dest, const QImageCanvas& source, const Rect& source_rect,
                    BlitOp op);

  QImage image_;
  QPainter painter_;
  bool monochrome_;
  int code_page_ = 1252;
  State state_;
  std::vector<State> saved_;
  Point position_;
  int style_phase_ = 0;  // where the current pen's dash pattern stands along joined lines
  std::unique_ptr<TextCache> text_cache_;  // fonts and measured labels, reused across calls
  bool text_stamps_ = true;
  ShapeStamps stamps_;
  // Where new shapes are drawn in marker colours; grown as shapes need, painted on throughout.
  ScratchPicture scratch_;
};

}  // namespace platform::qt
