#pragma once
// A Canvas that records what is drawn as an enhanced metafile (EMF): lines, polylines,
// polygons, rectangles, ellipses, arcs and pies with the pens and brushes they are drawn with,
// texts as text records in their fonts, fills, and pictures as bitmap records. Another program
// pasting it gets the drawing itself, sharp at any size, and can find its words.
//
// The metafile is in the surface's pixels; its header's bounds are the whole surface and its
// frame is given in hundredths of a millimetre. Texts are measured, and off-screen surfaces
// made, by a raster canvas handed in (the metafile has no fonts of its own to measure with).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace view {

// The reference device the metafile names in its header: its pixels and millimetres.
struct MetafileReference {
  int width_pixels = 1024, height_pixels = 768;
  int width_mm = 271, height_mm = 203;
};

class EnhancedMetafileCanvas final : public platform::Canvas {
 public:
  // A surface of `size` pixels over a frame of `frame_width` x `frame_height` hundredths of a
  // millimetre; `measure` measures texts in the same fonts (it must outlive the canvas).
  EnhancedMetafileCanvas(platform::Size size, std::int64_t frame_width, std::int64_t frame_height,
                         const MetafileReference& reference, platform::Canvas& measure);

  // Texts are bytes in this code page.
  void SetCodePage(int code_page) { code_page_ = code_page; }
  // The finished metafile: what was drawn so far and the end record.
  std::vector<std::uint8_t> Finish() const;

  platform::Pen SelectPen(const platform::Pen& pen) override;
  platform::Brush SelectBrush(const platform::Brush& brush) override;
  platform::Font SelectFont(const platform::Font& font) override;
  platform::ColorRef SetTextColor(platform::ColorRef color) override;
  platform::ColorRef SetBackgroundColor(platform::ColorRef color) override;
  platform::BackgroundMode SetBackgroundMode(platform::BackgroundMode mode) override;
  platform::RasterOp SetRasterOp(platform::RasterOp op) override;
  unsigned SetTextAlign(unsigned align) override;
  platform::StretchMode SetStretchMode(platform::StretchMode mode) override;

  void SetClipRect(const platform::Rect& rect) override;
  void ClearClip() override;
  void IntersectClipRect(const platform::Rect& rect) override;
  void SaveState() override;
  void RestoreState() override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, platform::ColorRef color) override;
  void Polyline(const platform::Point* points, int count) override;
  void Rectangle(const platform::Rect& box) override;
  void Ellipse(const platform::Rect& box) override;
  void Polygon(const platform::Point* points, int count) override;
  void Arc(const platform::Rect& box, platform::Point start, platform::Point end) override;
  void Pie(const platform::Rect& box, platform::Point start, platform::Point end) override;
  void FillRect(const platform::Rect& box, platform::ColorRef color) override;

  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const platform::Rect& box, std::string_view text, unsigned format) override;
  void TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) override;
  platform::Size GetTextExtent(std::string_view text) override;
  platform::Size GetTextExtentPositions(std::string_view text, int* positions) override;
  platform::FontMetrics GetFontMetrics() override;

  void StretchDib(const platform::Rect& dest, const platform::Rect& source,
                  const platform::DibPixels& image, platform::BlitOp op) override;
  std::unique_ptr<platform::Canvas> CreateCompatibleCanvas(int width, int height,
                                                           bool monochrome) override;
  void StretchBlit(const platform::Rect& dest, platform::Canvas& source,
                   const platform::Rect& source_rect, platform::BlitOp op) override;
  void TransparentBlit(const platform::Rect& dest, platform::Canvas& source,
                       platform::Point source_origin, platform::ColorRef key) override;
  platform::Size SurfaceSize() const override { return size_; }

 private:
  struct State {
    platform::Pen pen;
    platform::Brush brush;
    platform::Font font;
    platform::ColorRef text_color = platform::kColorBlack;
    platform::ColorRef background_color = platform::kColorWhite;
    platform::BackgroundMode background_mode = platform::BackgroundMode::kOpaque;
    platform::RasterOp raster_op = platform::RasterOp::kCopyPen;
    unsigned text_align = platform::kTextAlignLeft;
    std::optional<platform::Rect> clip;
  };
  // What the metafile's device context holds at this point of the recording; records that
  // change it are written only when a drawing needs another value.
  struct Written {
    std::optional<platform::Pen> pen;
    std::optional<platform::Brush> brush;
    std::optional<platform::Font> font;
    std::optional<platform::ColorRef> text_color, background_color;
    std::optional<platform::BackgroundMode> background_mode;
    std::optional<platform::RasterOp> raster_op;
    std::optional<unsigned> text_align;
    std::optional<platform::Rect> clip;  // the effective clip last written
  };
  enum Needs : unsigned { kNeedsPen = 1, kNeedsBrush = 2, kNeedsText = 4 };
  void Bring(unsigned needs);  // writes what the next drawing needs of the state
  // The clip a drawing meets: the state's within the surface (a copy shows only its part).
  platform::Rect EffectiveClip() const;
  // False for a drawing whose box (right and bottom included) lies wholly outside the clip:
  // nothing of it would show, so it is left out.
  bool Shows(const platform::Rect& box) const;

  // Records.
  std::size_t Begin(std::uint32_t type);  // the record's start, its size patched by End
  void End(std::size_t at);
  void Put32(std::int64_t value);
  void Put16(int value);
  void PutRect(const platform::Rect& box);
  void PutPoints(const platform::Point* points, int count);
  void Simple(std::uint32_t type, std::initializer_list<std::int64_t> values);
  // A bitmap of 24-bit rows, bottom-up, each padded to four bytes, stretched over `dest`.
  void PutBitmap(const platform::Rect& dest, int width, int height,
                 const std::vector<platform::ColorRef>& pixels, std::uint32_t rop);

  platform::Size size_;
  platform::Canvas& measure_;
  int code_page_ = 1252;
  State state_;
  std::vector<State> saved_;
  Written written_;
  bool have_pen_ = false, have_brush_ = false, have_font_ = false;
  platform::StretchMode stretch_mode_ = platform::StretchMode::kBlackOnWhite;  // a new DC's
  platform::Point position_;
  std::optional<platform::Point> written_position_;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t records_ = 0;
};

}  // namespace view
