/*
 * Records drawing calls as an enhanced metafile (EMF) in memory. Most setters only change state_;
 * a drawing call first drops what falls outside the effective clip, then has Bring write the
 * difference between state_ and written_, the state a reader of the records would have, and then
 * adds its own record. Records are framed by Begin and End, which keep their sizes and count, and
 * Finish returns a completed copy of the bytes. A second canvas, measure_, supplies text
 * measurements and the surfaces on which images are decoded.
 */
#include "view/emf_canvas.h"

#include <algorithm>
#include <utility>

#include "platform/code_page.h"
#include "platform/text_placement.h"

namespace view {
namespace {

using platform::BlitOp;
using platform::Point;
using platform::Rect;

// Record types.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrPolygon = 3;
constexpr std::uint32_t kEmrPolyline = 4;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrSetPixelV = 15;
constexpr std::uint32_t kEmrSetBkMode = 18;
constexpr std::uint32_t kEmrSetRop2 = 20;
constexpr std::uint32_t kEmrSetStretchBltMode = 21;
constexpr std::uint32_t kEmrSetTextAlign = 22;
constexpr std::uint32_t kEmrSetTextColor = 24;
constexpr std::uint32_t kEmrSetBkColor = 25;
constexpr std::uint32_t kEmrMoveToEx = 27;
constexpr std::uint32_t kEmrIntersectClipRect = 30;
constexpr std::uint32_t kEmrSelectObject = 37;
constexpr std::uint32_t kEmrCreatePen = 38;
constexpr std::uint32_t kEmrCreateBrushIndirect = 39;
constexpr std::uint32_t kEmrDeleteObject = 40;
constexpr std::uint32_t kEmrEllipse = 42;
constexpr std::uint32_t kEmrRectangle = 43;
constexpr std::uint32_t kEmrArc = 45;
constexpr std::uint32_t kEmrPie = 47;
constexpr std::uint32_t kEmrLineTo = 54;
constexpr std::uint32_t kEmrExtSelectClipRgn = 75;
constexpr std::uint32_t kEmrStretchDibits = 81;
constexpr std::uint32_t kEmrExtCreateFontIndirectW = 82;
constexpr std::uint32_t kEmrExtTextOutW = 84;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"

// The object table: one slot each for the pen, the brush and the font in use.
constexpr std::uint32_t kPenHandle = 1, kBrushHandle = 2, kFontHandle = 3, kHandles = 4;
// Stock objects, selected while a slot's object is replaced.
constexpr std::uint32_t kStockBlackPen = 0x80000007, kStockNullBrush = 0x80000005,
                        kStockSystemFont = 0x8000000D;
constexpr std::uint32_t kRgnCopy = 5;
constexpr std::uint32_t kGraphicsModeCompatible = 1;
// Size in bytes of the Windows BITMAPINFOHEADER structure.
constexpr std::uint32_t kBitmapInfoSize = 40;

// The values are the Windows PS_ pen styles. A solid pen leaves the switch and gets 0.
std::uint32_t PenStyleCode(platform::PenStyle style) {
  switch (style) {
    case platform::PenStyle::kDash:
      return 1;
    case platform::PenStyle::kDot:
      return 2;
    case platform::PenStyle::kDashDot:
      return 3;
    case platform::PenStyle::kNull:
      return 5;
    case platform::PenStyle::kSolid:
      break;
  }
  return 0;
}

// The values are the Windows R2_ drawing modes; copying the pen, 13, is also the fallback.
std::uint32_t Rop2Code(platform::RasterOp op) {
  switch (op) {
    case platform::RasterOp::kMaskPen:
      return 9;
    case platform::RasterOp::kNotXorPen:
      return 10;
    case platform::RasterOp::kXorPen:
      return 7;
    case platform::RasterOp::kWhite:
      return 16;
    case platform::RasterOp::kBlack:
      return 1;
    case platform::RasterOp::kCopyPen:
      break;
  }
  return 13;
}

// The values are the Windows ternary raster operation codes, SRCCOPY being the fallback.
std::uint32_t RopCode(BlitOp op) {
  switch (op) {
    case BlitOp::kSrcAnd:
      return 0x008800C6;
    case BlitOp::kSrcPaint:
      return 0x00EE0086;
    case BlitOp::kSrcInvert:
      return 0x00660046;
    case BlitOp::kNotSrcCopy:
      return 0x00330008;
    case BlitOp::kDstInvert:
      return 0x00550009;
    case BlitOp::kWhiteness:
      return 0x00FF0062;
    case BlitOp::kBlackness:
      return 0x00000042;
    case BlitOp::kSrcCopy:
      break;
  }
  return 0x00CC0020;
}

// The character set a font of texts in `code_page` is asked for with.
std::uint8_t CharSetOf(int code_page) {
  // 204 is the Windows Russian character set and 238 the East European one; other code pages get
  // 0, the ANSI set.
  switch (code_page) {
    case 1251:
      return 204;
    case 1250:
      return 238;
    default:
      return 0;
  }
}

// Callers may give the corners in any order: left 10, right 2 becomes left 2, right 10. The clip
// tests rely on ordered edges.
Rect Ordered(const Rect& box) {
  return {std::min(box.left, box.right), std::min(box.top, box.bottom),
          std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

// Reads points[0] at once, so count must be at least 1. The right and bottom edges are the largest
// coordinates themselves, not one past them.
Rect BoundsOf(const Point* points, int count) {
  Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  return box;
}

}  // namespace

// The header must be the first record, since Finish patches its size and count fields at fixed
// offsets from the start of the bytes. Adding or moving a field before them would shift those
// offsets.
EnhancedMetafileCanvas::EnhancedMetafileCanvas(platform::Size size, std::int64_t frame_width,
                                               std::int64_t frame_height,
                                               const MetafileReference& reference,
                                               platform::Canvas& measure)
    : size_(size), measure_(measure) {
  const std::size_t at = Begin(kEmrHeader);
  PutRect({0, 0, size.cx - 1, size.cy - 1});  // bounds, inclusive
  // The EMF format takes the frame in hundredths of a millimetre, with inclusive edges like the
  // bounds, hence the minus one.
  PutRect({0, 0, static_cast<int>(frame_width) - 1, static_cast<int>(frame_height) - 1});
  Put32(kEmfSignature);
  Put32(0x00010000);  // version
  Put32(0);           // bytes, set by Finish
  Put32(0);           // records, set by Finish
  // The count includes entry 0, which the format reserves for the metafile itself, so three
  // objects need 4.
  Put16(kHandles);
  Put16(0);
  Put32(0);  // no description
  Put32(0);
  Put32(0);  // no palette
  Put32(reference.width_pixels);
  Put32(reference.height_pixels);
  Put32(reference.width_mm);
  Put32(reference.height_mm);
  End(at);
}

// Works on a copy and leaves the canvas untouched, so it can be called again after further
// drawing.
std::vector<std::uint8_t> EnhancedMetafileCanvas::Finish() const {
  std::vector<std::uint8_t> out = bytes_;
  // The end record by hand: type, size 20, no palette entries, their offset 16, and the size once
  // more as the format wants at its very end.
  for (std::uint32_t v : {kEmrEof, 20u, 0u, 16u, 20u})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  const auto patch = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  // Offset 48 is the 8 bytes of type and size, two rectangles of 16, the signature and the
  // version: 8 + 32 + 4 + 4. The record count follows at 52.
  patch(48, static_cast<std::uint32_t>(out.size()));
  // records_ counts what End has closed, the header included; the one added is the end record,
  // which did not pass through End.
  patch(52, records_ + 1);
  return out;
}

// Returns an offset rather than a pointer because bytes_ may move as it grows. The size is left 0
// for End to fill in. Bring must run before Begin, as the records it writes would otherwise land
// inside the open one.
std::size_t EnhancedMetafileCanvas::Begin(std::uint32_t type) {
  const std::size_t at = bytes_.size();
  Put32(type);
  Put32(0);
  return at;
}

// Record sizes must be multiples of four. Padding by the total length is enough, because each
// record starts where a padded one ended.
void EnhancedMetafileCanvas::End(std::size_t at) {
  while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  const auto size = static_cast<std::uint32_t>(bytes_.size() - at);
  for (int i = 0; i < 4; ++i) bytes_[at + 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  ++records_;
}

// Writes the low 32 bits, lowest byte first. The 64-bit parameter takes signed coordinates and
// unsigned codes such as 0x8000000D alike; -1 comes out as four FF bytes.
void EnhancedMetafileCanvas::Put32(std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Lowest byte first, whatever the machine's own order: 24 gives the bytes 18 00 in hexadecimal.
void EnhancedMetafileCanvas::Put16(int value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void EnhancedMetafileCanvas::PutRect(const Rect& box) {
  for (int v : {box.left, box.top, box.right, box.bottom}) Put32(v);
}

// Coordinates are written in 32 bits each, which is why the record types used here are the wide
// ones and not their 16-bit variants.
void EnhancedMetafileCanvas::PutPoints(const Point* points, int count) {
  for (int i = 0; i < count; ++i) {
    Put32(points[i].x);
    Put32(points[i].y);
  }
}

// For records made up of 32-bit values only; those with bytes, words or rectangles call Begin and
// End themselves.
void EnhancedMetafileCanvas::Simple(std::uint32_t type,
                                    std::initializer_list<std::int64_t> values) {
  const std::size_t at = Begin(type);
  for (std::int64_t v : values) Put32(v);
  End(at);
}

// Like the setters below, returns the former value so a caller can put it back, and writes
// nothing. Setting a value and restoring it with no drawing between costs no record.
platform::Pen EnhancedMetafileCanvas::SelectPen(const platform::Pen& pen) {
  return std::exchange(state_.pen, pen);
}
platform::Brush EnhancedMetafileCanvas::SelectBrush(const platform::Brush& brush) {
  return std::exchange(state_.brush, brush);
}
platform::Font EnhancedMetafileCanvas::SelectFont(const platform::Font& font) {
  return std::exchange(state_.font, font);
}
platform::ColorRef EnhancedMetafileCanvas::SetTextColor(platform::ColorRef color) {
  return std::exchange(state_.text_color, color);
}
platform::ColorRef EnhancedMetafileCanvas::SetBackgroundColor(platform::ColorRef color) {
  return std::exchange(state_.background_color, color);
}
platform::BackgroundMode EnhancedMetafileCanvas::SetBackgroundMode(platform::BackgroundMode mode) {
  return std::exchange(state_.background_mode, mode);
}
platform::RasterOp EnhancedMetafileCanvas::SetRasterOp(platform::RasterOp op) {
  return std::exchange(state_.raster_op, op);
}
unsigned EnhancedMetafileCanvas::SetTextAlign(unsigned align) {
  return std::exchange(state_.text_align, align);
}
// Kept outside state_ and written at once when it changes, so SaveState and RestoreState do not
// affect it.
platform::StretchMode EnhancedMetafileCanvas::SetStretchMode(platform::StretchMode mode) {
  if (mode != stretch_mode_) {
    // Halftone is 4, colour on colour 3, black on white 1.
    Simple(kEmrSetStretchBltMode, {mode == platform::StretchMode::kHalftone       ? 4
                                   : mode == platform::StretchMode::kColorOnColor ? 3
                                                                                  : 1});
  }
  return std::exchange(stretch_mode_, mode);
}

// Replaces the clip outright, whereas IntersectClipRect can only narrow it.
void EnhancedMetafileCanvas::SetClipRect(const Rect& rect) { state_.clip = Ordered(rect); }
void EnhancedMetafileCanvas::ClearClip() { state_.clip.reset(); }
void EnhancedMetafileCanvas::IntersectClipRect(const Rect& rect) {
  const Rect box = Ordered(rect);
  if (!state_.clip) {
    state_.clip = box;
    return;
  }
  Rect& c = *state_.clip;
  c = {std::max(c.left, box.left), std::max(c.top, box.top), std::min(c.right, box.right),
       std::min(c.bottom, box.bottom)};
  // Rectangles that do not meet would give crossed edges: 0 to 10 with 20 to 30 yields left 20,
  // right 10. The right edge is pulled to 20, leaving an empty clip.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
}
// Copies the wanted state only. Neither the drawing position nor written_ is saved, and no record
// is made; after a restore, Bring writes whatever then differs.
void EnhancedMetafileCanvas::SaveState() { saved_.push_back(state_); }
void EnhancedMetafileCanvas::RestoreState() {
  // A restore without a matching save changes nothing.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

// The wanted clip cut to the picture's area, or the whole area when none is set. Right and bottom
// are one past the last pixel.
Rect EnhancedMetafileCanvas::EffectiveClip() const {
  Rect clip{0, 0, size_.cx, size_.cy};
  if (state_.clip) {
    clip = {std::max(clip.left, state_.clip->left), std::max(clip.top, state_.clip->top),
            std::min(clip.right, state_.clip->right), std::min(clip.bottom, state_.clip->bottom)};
  }
  return clip;
}

// Takes the box's right and bottom as inclusive and the clip's as exclusive, so a box of a single
// point can show. In a picture 100 wide, a box ending at x 0 passes and one starting at x 100 does
// not.
bool EnhancedMetafileCanvas::Shows(const Rect& box) const {
  const Rect clip = EffectiveClip();
  return box.right >= clip.left && box.left < clip.right && box.bottom >= clip.top &&
         box.top < clip.bottom;
}

// Writes only what has changed since the last record and only what the coming one uses, as given
// in needs. Whatever is skipped stays different from written_ and is caught by a later call that
// needs it.
void EnhancedMetafileCanvas::Bring(unsigned needs) {
  const Rect clip = EffectiveClip();
  // An intersect record can only narrow the region, so a reader could never widen it again without
  // the reset that goes first.
  if (written_.clip != clip) {
    // Back to no clip, then narrowed to the effective one.
    Simple(kEmrExtSelectClipRgn, {0, kRgnCopy});
    const std::size_t at = Begin(kEmrIntersectClipRect);
    PutRect(clip);
    End(at);
    written_.clip = clip;
  }
  if ((needs & (kNeedsPen | kNeedsBrush)) != 0 && written_.raster_op != state_.raster_op) {
    Simple(kEmrSetRop2, {Rop2Code(state_.raster_op)});
    written_.raster_op = state_.raster_op;
  }
  // Background mode and colour are written whatever the needs, since they affect the gaps of
  // dashed pens and hatched brushes as well as text.
  if (written_.background_mode != state_.background_mode) {
    Simple(kEmrSetBkMode, {state_.background_mode == platform::BackgroundMode::kOpaque ? 2 : 1});
    written_.background_mode = state_.background_mode;
  }
  if (written_.background_color != state_.background_color) {
    Simple(kEmrSetBkColor, {state_.background_color});
    written_.background_color = state_.background_color;
  }
  if ((needs & kNeedsPen) != 0 && written_.pen != state_.pen) {
    // The handle is reused, so the old pen has to go before a new one is made. A stock pen is
    // selected first because GDI does not delete an object properly while it is selected.
    if (have_pen_) {
      Simple(kEmrSelectObject, {kStockBlackPen});
      Simple(kEmrDeleteObject, {kPenHandle});
    }
    const platform::Pen& pen = state_.pen;
    // The pen's width is stored as a point of which only x counts; the 0 after it is the unused y.
    Simple(kEmrCreatePen, {kPenHandle, PenStyleCode(pen.style), pen.width, 0, pen.color});
    Simple(kEmrSelectObject, {kPenHandle});
    have_pen_ = true;
    written_.pen = pen;
  }
  if ((needs & kNeedsBrush) != 0 && written_.brush != state_.brush) {
    if (have_brush_) {
      Simple(kEmrSelectObject, {kStockNullBrush});
      Simple(kEmrDeleteObject, {kBrushHandle});
    }
    const platform::Brush& brush = state_.brush;
    // A hatch outside the known range is treated as no hatch, giving a solid brush.
    const bool hatched =
        brush.hatch >= platform::kHatchHorizontal && brush.hatch <= platform::kHatchDiagonalCross;
    // Windows brush styles: 1 is hollow, 2 hatched, 0 solid. Hollow wins over a hatch.
    const std::uint32_t style = brush.hollow ? 1 : hatched ? 2 : 0;
    Simple(kEmrCreateBrushIndirect, {kBrushHandle, style, brush.color, hatched ? brush.hatch : 0});
    Simple(kEmrSelectObject, {kBrushHandle});
    have_brush_ = true;
    written_.brush = brush;
  }
  // The font, text colour and alignment matter to text records alone, so pictures without text
  // never create a font.
  if ((needs & kNeedsText) == 0) return;
  if (written_.font != state_.font) {
    if (have_font_) {
      Simple(kEmrSelectObject, {kStockSystemFont});
      Simple(kEmrDeleteObject, {kFontHandle});
    }
    const platform::Font& font = state_.font;
    const std::size_t at = Begin(kEmrExtCreateFontIndirectW);
    Put32(kFontHandle);
    // Height, width, escapement, orientation and weight. Width 0 lets the reader choose one to
    // suit the height, and the escapement is repeated as orientation so the characters turn with
    // their baseline.
    for (int v : {font.height, 0, font.escapement, font.escapement, font.weight}) Put32(v);
    bytes_.push_back(font.italic ? 1 : 0);
    bytes_.push_back(font.underline ? 1 : 0);
    bytes_.push_back(font.strike_out ? 1 : 0);
    bytes_.push_back(CharSetOf(code_page_));
    for (int i = 0; i < 4; ++i) bytes_.push_back(0);  // precision, quality, pitch and family
    // The face name is a fixed field of 32 words. At most 31 characters are taken and the rest is
    // filled with zeros, so a long name still ends in one.
    for (std::size_t i = 0; i < 32; ++i)
      Put16(i < font.face.size() && i < 31
                ? static_cast<int>(platform::CodePageByteToUnicode(
                      static_cast<unsigned char>(font.face[i]), code_page_))
                : 0);
    End(at);
    Simple(kEmrSelectObject, {kFontHandle});
    have_font_ = true;
    written_.font = font;
  }
  if (written_.text_color != state_.text_color) {
    Simple(kEmrSetTextColor, {state_.text_color});
    written_.text_color = state_.text_color;
  }
  if (written_.text_align != state_.text_align) {
    Simple(kEmrSetTextAlign, {state_.text_align});
    written_.text_align = state_.text_align;
  }
}

// Only notes the position; LineTo writes the move if a visible line starts there.
void EnhancedMetafileCanvas::MoveTo(int x, int y) { position_ = {x, y}; }

void EnhancedMetafileCanvas::LineTo(int x, int y) {
  const Rect line = Ordered({position_.x, position_.y, x, y});
  // A line that is not drawn still moves position_ below, so the next one starts at the right
  // place.
  if (state_.pen.style != platform::PenStyle::kNull && Shows(line)) {
    Bring(kNeedsPen);
    // written_position_ is where a reader's pen stands. Visible lines that join end to end need no
    // move between them, while a skipped line leaves the two positions apart and brings a move
    // before the next.
    if (written_position_ != position_) Simple(kEmrMoveToEx, {position_.x, position_.y});
    Simple(kEmrLineTo, {x, y});
    written_position_ = Point{x, y};
  }
  position_ = {x, y};
}

void EnhancedMetafileCanvas::SetPixel(int x, int y, platform::ColorRef color) {
  if (!Shows({x, y, x, y})) return;
  // A pixel carries its own colour, so the pen and brush may stay behind; the clip must still be
  // current.
  Bring(0);
  Simple(kEmrSetPixelV, {x, y, color});
}

void EnhancedMetafileCanvas::Polyline(const Point* points, int count) {
  if (count < 1) return;
  // The position goes to the last point even when nothing is written. GDI's polyline leaves the
  // reader's position alone, so written_position_ stays and the next LineTo adds a move.
  position_ = points[count - 1];
  if (count < 2 || state_.pen.style == platform::PenStyle::kNull || !Shows(BoundsOf(points, count)))
    return;
  Bring(kNeedsPen);
  const std::size_t at = Begin(kEmrPolyline);
  PutRect(BoundsOf(points, count));
  Put32(count);
  PutPoints(points, count);
  End(at);
}

void EnhancedMetafileCanvas::Rectangle(const Rect& box) {
  const Rect r = Ordered(box);
  // Boxes without width or height are dropped once their corners are in order.
  if (r.right <= r.left || r.bottom <= r.top || !Shows(r)) return;
  Bring(kNeedsPen | kNeedsBrush);
  const std::size_t at = Begin(kEmrRectangle);
  PutRect(r);
  End(at);
}

void EnhancedMetafileCanvas::Ellipse(const Rect& box) {
  const Rect r = Ordered(box);
  if (r.right <= r.left || r.bottom <= r.top || !Shows(r)) return;
  Bring(kNeedsPen | kNeedsBrush);
  const std::size_t at = Begin(kEmrEllipse);
  PutRect(r);
  End(at);
}

void EnhancedMetafileCanvas::Polygon(const Point* points, int count) {
  // The count is tested first because BoundsOf needs a point to read. A null pen does not stop the
  // drawing here, as the brush may still fill the inside.
  if (count < 2 || !Shows(BoundsOf(points, count))) return;
  Bring(kNeedsPen | kNeedsBrush);
  const std::size_t at = Begin(kEmrPolygon);
  PutRect(BoundsOf(points, count));
  Put32(count);
  PutPoints(points, count);
  End(at);
}

void EnhancedMetafileCanvas::Arc(const Rect& box, Point start, Point end) {
  // An arc is all outline, so without a pen there is nothing to record.
  if (state_.pen.style == platform::PenStyle::kNull || !Shows(Ordered(box))) return;
  Bring(kNeedsPen);
  const std::size_t at = Begin(kEmrArc);
  PutRect(Ordered(box));
  // Start and end need not lie on the curve: GDI cuts the ellipse where the lines from its centre
  // through these points meet it.
  PutPoints(&start, 1);
  PutPoints(&end, 1);
  End(at);
}

void EnhancedMetafileCanvas::Pie(const Rect& box, Point start, Point end) {
  // No test for a null pen, unlike Arc: the brush still fills the slice.
  if (!Shows(Ordered(box))) return;
  Bring(kNeedsPen | kNeedsBrush);
  const std::size_t at = Begin(kEmrPie);
  PutRect(Ordered(box));
  PutPoints(&start, 1);
  PutPoints(&end, 1);
  End(at);
}

// A rectangle of one colour: a solid brush without an outline, whose box grows by the row and
// column the missing outline would have covered.
void EnhancedMetafileCanvas::FillRect(const Rect& box, platform::ColorRef color) {
  const Rect r = Ordered(box);
  if (r.right <= r.left || r.bottom <= r.top) return;
  // Rectangle draws with the state in force, so pen, brush and raster operation are swapped for
  // the call and put back after. The swapped ones stay in written_, and a later call that needs
  // others writes them again.
  const State kept = state_;
  state_.pen = {platform::PenStyle::kNull, 1, platform::kColorBlack};
  state_.brush = {false, color, platform::kHatchNone};
  state_.raster_op = platform::RasterOp::kCopyPen;
  // With a null pen GDI fills one column and row less than the box: 0 to 10 is passed as 0 to 11
  // and covers columns 0 to 9.
  Rectangle({r.left, r.top, r.right + 1, r.bottom + 1});
  state_ = kept;
}

platform::Size EnhancedMetafileCanvas::GetTextExtent(std::string_view text) {
  // The font is selected before each measurement because SelectFont here changes only state_ and
  // never reaches measure_.
  measure_.SelectFont(state_.font);
  return measure_.GetTextExtent(text);
}

// positions needs room for one entry per byte of the text.
platform::Size EnhancedMetafileCanvas::GetTextExtentPositions(std::string_view text,
                                                              int* positions) {
  measure_.SelectFont(state_.font);
  return measure_.GetTextExtentPositions(text, positions);
}

platform::FontMetrics EnhancedMetafileCanvas::GetFontMetrics() {
  measure_.SelectFont(state_.font);
  return measure_.GetFontMetrics();
}

void EnhancedMetafileCanvas::TextOut(int x, int y, std::string_view text) {
  TextOutWithAdvances(x, y, text, nullptr);
}

// One text record: the characters in UTF-16 and the advance of each, so a reader spaces them
// as measured here.
void EnhancedMetafileCanvas::TextOutWithAdvances(int x, int y, std::string_view text,
                                                 const int* advances) {
  if (text.empty()) return;
  const int count = static_cast<int>(text.size());
  std::vector<int> dx(text.size());
  if (advances != nullptr) {
    std::copy(advances, advances + count, dx.begin());
  } else {
    std::vector<int> positions(text.size());
    GetTextExtentPositions(text, positions.data());
    // Turns the running end positions into single advances: 7, 15, 20 become 7, 8, 5.
    for (int i = 0; i < count; ++i) dx[i] = positions[i] - (i > 0 ? positions[i - 1] : 0);
  }
  int width = 0;
  for (int d : dx) width += d;
  const platform::FontMetrics metrics = GetFontMetrics();
  // The box the text covers when level, from its reference point.
  const Point cell =
      platform::TextCellOffset(state_.text_align, width, metrics.ascent, metrics.height);
  const int left = x + cell.x, top = y + cell.y;
  const Rect bounds{left, top, left + width, top + metrics.height};
  // A turned text reaches as far as its width in any direction.
  const int reach = std::max(width, metrics.height);
  // The escapement counts tenths of a degree, so multiples of 3600 are level and tested with the
  // exact box. Other turns use a square around the reference point, which may keep a text that
  // turns out to be hidden.
  if (state_.font.escapement % 3600 == 0 ? !Shows(bounds)
                                         : !Shows({x - reach, y - reach, x + reach, y + reach}))
    return;

  Bring(kNeedsText);
  // The length of the fixed part, type and size included: 56 bytes up to the end of the options,
  // 16 for the rectangle and 4 for the advances' offset. The string follows directly.
  constexpr std::uint32_t kStringAt = 76;
  // Rounded up to a multiple of four so the advances start aligned: 3 characters take 6 bytes,
  // padded to 8, which puts the advances at 76 + 8 = 84.
  const std::uint32_t string_bytes = static_cast<std::uint32_t>((2 * count + 3) / 4 * 4);
  const std::size_t at = Begin(kEmrExtTextOutW);
  PutRect(bounds);
  Put32(kGraphicsModeCompatible);
  Put32(0);  // scales: unused in the compatible mode
  Put32(0);
  Put32(x);
  Put32(y);
  Put32(count);
  Put32(kStringAt);
  Put32(0);  // options
  PutRect({0, 0, -1, -1});
  Put32(kStringAt + string_bytes);
  // Each byte becomes one UTF-16 unit, so count holds for characters and advances alike. The
  // unsigned cast keeps bytes above 127 from turning negative.
  for (char c : text)
    Put16(static_cast<int>(
        platform::CodePageByteToUnicode(static_cast<unsigned char>(c), code_page_)));
  while ((bytes_.size() - at) % 4 != 0) bytes_.push_back(0);
  for (int d : dx) Put32(d);
  End(at);
}

// One line in the box, placed as the format asks, cut at the box's edges.
void EnhancedMetafileCanvas::DrawText(const Rect& box, std::string_view text, unsigned format) {
  if (text.empty()) return;
  // Measured before placing, since centring and right alignment need the size: a text 40 wide
  // centred in a box from 0 to 100 starts at 30.
  const int width = GetTextExtent(text).cx;
  const int height = GetFontMetrics().height;
  int x = box.left;
  if ((format & platform::kDrawTextCenter) != 0)
    x = (box.left + box.right - width) / 2;
  else if ((format & platform::kDrawTextRight) != 0)
    x = box.right - width;
  // Vertical centring and bottom alignment count only together with the single-line flag, as in
  // the Windows call; otherwise the text starts at the top.
  int y = box.top;
  if ((format & platform::kDrawTextSingleLine) != 0 && (format & platform::kDrawTextVCenter) != 0)
    y = (box.top + box.bottom - height) / 2;
  else if ((format & platform::kDrawTextSingleLine) != 0 &&
           (format & platform::kDrawTextBottom) != 0)
    y = box.bottom - height;
  // The clip and the alignment change for this text only. x and y are its top-left corner, so
  // whatever alignment the caller had set must not apply.
  SaveState();
  IntersectClipRect(box);
  state_.text_align = platform::kTextAlignLeft | platform::kTextAlignTop;
  TextOut(x, y, text);
  RestoreState();
}

// pixels holds the rows from the top down, each of width entries. dest is exclusive at right and
// bottom, while the record's bounds are inclusive, hence the minus ones.
void EnhancedMetafileCanvas::PutBitmap(const Rect& dest, int width, int height,
                                       const std::vector<platform::ColorRef>& pixels,
                                       std::uint32_t rop) {
  if (width < 1 || height < 1 || pixels.size() < static_cast<std::size_t>(width) * height ||
      !Shows({dest.left, dest.top, dest.right - 1, dest.bottom - 1}))
    return;
  Bring(0);
  // Rows of a device-independent bitmap are padded to four bytes: width 3 needs 9 bytes and takes
  // 12.
  const std::uint32_t stride = static_cast<std::uint32_t>((24 * width + 31) / 32 * 4);
  const std::uint32_t bits_size = stride * static_cast<std::uint32_t>(height);
  // The record's fixed part in bytes, type and size included. The info header sits behind it and
  // the pixels at 80 + 40 = 120.
  constexpr std::uint32_t kFixed = 80;
  const std::size_t at = Begin(kEmrStretchDibits);
  PutRect({dest.left, dest.top, dest.right - 1, dest.bottom - 1});
  // The target corner, then the source corner 0, 0 and the source size; the target size comes
  // later in the record. When the sizes differ, the reader does the scaling.
  for (int v : {dest.left, dest.top, 0, 0, width, height}) Put32(v);
  Put32(kFixed);
  Put32(kBitmapInfoSize);
  Put32(kFixed + kBitmapInfoSize);
  Put32(bits_size);
  Put32(0);  // colours as RGB values
  Put32(rop);
  Put32(dest.Width());
  Put32(dest.Height());
  // The info header: 24 bits, uncompressed.
  for (std::int64_t v : {std::int64_t{kBitmapInfoSize}, std::int64_t{width}, std::int64_t{height}})
    Put32(v);
  // One plane of 24 bits a pixel. At this depth no colour table is needed, so the pixels follow
  // the header directly.
  Put16(1);
  Put16(24);
  Put32(0);
  Put32(bits_size);
  for (int i = 0; i < 4; ++i) Put32(0);
  // A positive height in the header means the rows are stored from the bottom up, so the last row
  // goes first. A ColorRef has red in its lowest byte and the bitmap wants blue first, hence the
  // reversed shifts.
  for (int y = height - 1; y >= 0; --y) {
    const platform::ColorRef* row = pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      bytes_.push_back(static_cast<std::uint8_t>(row[x] >> 16));  // blue
      bytes_.push_back(static_cast<std::uint8_t>(row[x] >> 8));   // green
      bytes_.push_back(static_cast<std::uint8_t>(row[x]));        // red
    }
    // Fills the row up to the stride; without it the following rows would be read askew.
    for (std::uint32_t pad = 3 * static_cast<std::uint32_t>(width); pad < stride; ++pad)
      bytes_.push_back(0);
  }
  End(at);
}

void EnhancedMetafileCanvas::StretchDib(const Rect& dest, const Rect& source,
                                        const platform::DibPixels& image, BlitOp op) {
  // Decoded through a raster surface of the source's size, which knows every bit depth.
  const int width = source.Width(), height = source.Height();
  if (width < 1 || height < 1) return;
  std::unique_ptr<platform::Canvas> scratch = CreateCompatibleCanvas(width, height, false);
  if (scratch == nullptr) return;
  // Copied one to one without the caller's operation, which is meant for the picture under the
  // target and goes into the record instead.
  scratch->StretchDib({0, 0, width, height}, source, image, BlitOp::kSrcCopy);
  std::vector<platform::ColorRef> pixels;
  if (scratch->ReadPixels({0, 0, width, height}, &pixels))
    PutBitmap(dest, width, height, pixels, RopCode(op));
}

// The surface comes from measure_, so drawing on it adds no records here; its content reaches the
// metafile only when a blit reads its pixels.
std::unique_ptr<platform::Canvas> EnhancedMetafileCanvas::CreateCompatibleCanvas(int width,
                                                                                 int height,
                                                                                 bool monochrome) {
  return measure_.CreateCompatibleCanvas(width, height, monochrome);
}

void EnhancedMetafileCanvas::StretchBlit(const Rect& dest, platform::Canvas& source,
                                         const Rect& source_rect, BlitOp op) {
  std::vector<platform::ColorRef> pixels;
  const Rect from = Ordered(source_rect);
  // The source is stored as pixels at the time of the call, so later changes to it do not show. If
  // it cannot be read, nothing is recorded.
  if (source.ReadPixels(from, &pixels))
    PutBitmap(dest, from.Width(), from.Height(), pixels, RopCode(op));
}

void EnhancedMetafileCanvas::TransparentBlit(const Rect& dest, platform::Canvas& source,
                                             Point source_origin, platform::ColorRef key) {
  std::vector<platform::ColorRef> pixels;
  // The source area has the target's size, so this blit never scales.
  const Rect from{source_origin.x, source_origin.y, source_origin.x + dest.Width(),
                  source_origin.y + dest.Height()};
  if (!source.ReadPixels(from, &pixels)) return;
  // A white key over the white paper of a copy: AND leaves what is under the white as it is.
  PutBitmap(dest, from.Width(), from.Height(), pixels,
            RopCode(key == platform::kColorWhite ? BlitOp::kSrcAnd : BlitOp::kSrcCopy));
}

}  // namespace view
