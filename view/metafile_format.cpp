/*
 * Turns one bitmap into a memory metafile, adds placeable headers, and plays metafiles onto a
 * canvas. Playing walks the records in file order: each is bounded by its own size word and given
 * to a player that keeps the window origin, extent and object table between records. Coordinates
 * pass through one mapping, so an origin or extent affects only the records after it. Bitmaps
 * inside records get a file header and go through the ordinary BMP reader. Unknown records are
 * passed over.
 */
#include "view/metafile_format.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "view/picture_copies.h"

namespace view {
namespace {

// Built byte by byte, low byte first, so the data may lie at an odd address. No length is checked:
// the caller must know the bytes are there.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(U16(p)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Half the int range on either side, so that the difference of two clamped coordinates, a width or
// height, still fits an int.
int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2,
                                                   std::numeric_limits<int>::max() / 2));
}

}  // namespace

platform::BlitOp BlitOpOfRop(std::uint32_t rop) {
  switch (rop) {
    case kRopSrcAnd:
      return platform::BlitOp::kSrcAnd;
    case 0x00EE0086:
      return platform::BlitOp::kSrcPaint;
    case 0x00660046:
      return platform::BlitOp::kSrcInvert;
    case 0x00330008:
      return platform::BlitOp::kNotSrcCopy;
    default:
      return platform::BlitOp::kSrcCopy;
  }
}

platform::Pen MetafilePen(unsigned style, int width, std::uint32_t color) {
  static constexpr platform::PenStyle kStyles[] = {
      platform::PenStyle::kSolid,   platform::PenStyle::kDash,    platform::PenStyle::kDot,
      platform::PenStyle::kDashDot, platform::PenStyle::kDashDot, platform::PenStyle::kNull};
  platform::Pen pen;
  // The low four bits hold the line style; end and join flags above them are dropped. Style 4
  // (dash-dot-dot) draws as dash-dot, 5 draws no line, and 6 to 15 fall back to solid instead of
  // reading past the table.
  style &= 0xF;
  pen.style = style < 6 ? kStyles[style] : platform::PenStyle::kSolid;
  pen.width = width;
  pen.color = color & 0xFFFFFF;
  return pen;
}

platform::Brush MetafileBrush(unsigned style, std::uint32_t color, unsigned hatch) {
  platform::Brush brush;
  brush.hollow = style == 1;
  brush.color = color & 0xFFFFFF;
  brush.hatch = style == 2 ? static_cast<int>(hatch % 6) : platform::kHatchNone;
  return brush;
}

void DrawMetafileBox(platform::Canvas& canvas, platform::Point a, platform::Point b, bool ellipse) {
  // A negative extent or swapped record corners can put `a` right of or below `b`; sorting gives
  // the canvas a box with left <= right and top <= bottom.
  const platform::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                           std::max(a.y, b.y)};
  if (ellipse)
    canvas.Ellipse(box);
  else
    canvas.Rectangle(box);
}

namespace {

// The parameters of one record, every read checked against its length.
class Params {
 public:
  Params(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Sizes and positions count 16-bit words. The accessors below do not check: each needs a Has()
  // that covers the last word it reads, and BytesFrom would wrap round for a word past the end.
  bool Has(std::size_t words) const { return words * 2 <= size_; }
  int S(std::size_t word) const { return S16(data_ + word * 2); }
  unsigned U(std::size_t word) const { return U16(data_ + word * 2); }
  std::uint32_t U32At(std::size_t word) const { return U32(data_ + word * 2); }
  const std::uint8_t* From(std::size_t word) const { return data_ + word * 2; }
  std::size_t BytesFrom(std::size_t word) const { return size_ - word * 2; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

struct MetaObject {
  enum class Kind { kFree, kPen, kBrush, kOther } kind = Kind::kFree;
  platform::Pen pen;
  platform::Brush brush;
};

class Player {
 public:
  Player(platform::Canvas& canvas, const platform::Rect& dest, const platform::Rect* logical,
         std::size_t object_count)
      : canvas_(canvas), dest_(dest), logical_(logical), objects_(object_count) {}

  // False when the record is cut short.
  bool Play(std::uint16_t function, const Params& p, std::uint32_t record_words) {
    // Window, move, line and box records store their arguments last to first, so y comes before x:
    // an origin of (10, 20) arrives as the words 20, 10.
    switch (function) {
      case kMetaSetWindowOrg:
        if (!p.Has(2)) return false;
        org_ = {p.S(1), p.S(0)};
        return true;
      case kMetaSetWindowExt:
        if (!p.Has(2)) return false;
        ext_ = {p.S(1), p.S(0)};
        return true;
      case kMetaMoveTo:
      case kMetaLineTo: {
        if (!p.Has(2)) return false;
        const platform::Point at = Map(p.S(1), p.S(0));
        if (function == kMetaMoveTo)
          canvas_.MoveTo(at.x, at.y);
        else
          canvas_.LineTo(at.x, at.y);
        return true;
      }
      case kMetaRectangle:
      case kMetaEllipse: {
        if (!p.Has(4)) return false;
        DrawMetafileBox(canvas_, Map(p.S(3), p.S(2)), Map(p.S(1), p.S(0)),
                        function == kMetaEllipse);
        return true;
      }
      case kMetaPolygon:
      case kMetaPolyline: {
        if (!p.Has(1)) return false;
        // The count is checked against the record before the vector is sized: 3 points need 1 + 6
        // = 7 words. Unlike the records above, the points are stored x first.
        const std::size_t count = p.U(0);
        if (!p.Has(1 + 2 * count)) return false;
        std::vector<platform::Point> points(count);
        for (std::size_t i = 0; i < count; ++i) points[i] = Map(p.S(1 + 2 * i), p.S(2 + 2 * i));
        if (count == 0) return true;
        if (function == kMetaPolygon)
          canvas_.Polygon(points.data(), static_cast<int>(count));
        else
          canvas_.Polyline(points.data(), static_cast<int>(count));
        return true;
      }
      case kMetaCreatePenIndirect: {
        if (!p.Has(5)) return false;
        MetaObject object;
        object.kind = MetaObject::Kind::kPen;
        // The width is stored as a point, of which only x (word 1) counts; the colour follows in
        // words 3 and 4. A negative width is taken as 0 before scaling.
        object.pen = MetafilePen(p.U(0), Length(std::max(p.S(1), 0)), p.U32At(3));
        Create(object);
        return true;
      }
      case kMetaCreateBrushIndirect: {
        if (!p.Has(4)) return false;
        MetaObject object;
        object.kind = MetaObject::Kind::kBrush;
        object.brush = MetafileBrush(p.U(0), p.U32At(1), p.U(3));
        Create(object);
        return true;
      }
      case kMetaSelectObject: {
        if (!p.Has(1)) return false;
        const std::size_t index = p.U(0);
        if (index >= objects_.size()) return true;
        const MetaObject& object = objects_[index];
        if (object.kind == MetaObject::Kind::kPen) canvas_.SelectPen(object.pen);
        if (object.kind == MetaObject::Kind::kBrush) canvas_.SelectBrush(object.brush);
        return true;
      }
      case kMetaDeleteObject: {
        if (!p.Has(1)) return false;
        if (p.U(0) < objects_.size()) objects_[p.U(0)] = MetaObject{};
        return true;
      }
      case kMetaSetBkMode:
        if (!p.Has(1)) return false;
        canvas_.SetBackgroundMode(p.U(0) == 2 ? platform::BackgroundMode::kOpaque
                                              : platform::BackgroundMode::kTransparent);
        return true;
      case kMetaSetTextColor:
      case kMetaSetBkColor:
        if (!p.Has(2)) return false;
        if (function == kMetaSetTextColor)
          canvas_.SetTextColor(p.U32At(0) & 0xFFFFFF);
        else
          canvas_.SetBackgroundColor(p.U32At(0) & 0xFFFFFF);
        return true;
      case kMetaDibBitBlt:
        // Without a bitmap (the short form) the record fills with a pattern.
        if (record_words == 12) {
          // 12 words are the 3 of size and function plus 9 of parameters. Word 4 is not read, and
          // the box sits one word later than in the form with a bitmap.
          if (!p.Has(9)) return false;
          return Fill(p.U32At(0), p.S(8), p.S(7), p.S(6), p.S(5));
        }
        if (!p.Has(8)) return false;
        // A plain copy does not stretch, so its one width and height (words 5 and 4) serve for
        // both target and source.
        return Blit(p.U32At(0), p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2), p.S(5), p.S(4),
                    p.From(8), p.BytesFrom(8));
      case kMetaDibStretchBlt:
        if (!p.Has(10)) return false;
        return Blit(p.U32At(0), p.S(9), p.S(8), p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2),
                    p.From(10), p.BytesFrom(10));
      case kMetaStretchDib:
        if (!p.Has(11)) return false;
        return Blit(p.U32At(0), p.S(10), p.S(9), p.S(8), p.S(7), p.S(6), p.S(5), p.S(4), p.S(3),
                    p.From(11), p.BytesFrom(11));
      default:
        return true;  // records that change nothing we draw
    }
  }

 private:
  bool Scaled() const { return ext_.x != 0 && ext_.y != 0; }
  platform::Point Map(int x, int y) const {
    // 64-bit steps keep the product from overflowing before Clamp. With an extent of 1000 on a
    // dest 200 wide at left 10, and origin 0, x = 250 gives 10 + 250 * 200 / 1000 = 60. A negative
    // extent turns the axis round. The window origin is not used when `logical` does the mapping.
    std::int64_t dx, dy;
    if (Scaled()) {
      dx = dest_.left + (std::int64_t{x} - org_.x) * dest_.Width() / ext_.x;
      dy = dest_.top + (std::int64_t{y} - org_.y) * dest_.Height() / ext_.y;
    } else if (logical_ != nullptr && logical_->Width() != 0 && logical_->Height() != 0) {
      dx = dest_.left + (std::int64_t{x} - logical_->left) * dest_.Width() / logical_->Width();
      dy = dest_.top + (std::int64_t{y} - logical_->top) * dest_.Height() / logical_->Height();
    } else {
      dx = dest_.left + std::int64_t{x} - org_.x;
      dy = dest_.top + std::int64_t{y} - org_.y;
    }
    return {Clamp(dx), Clamp(dy)};
  }
  // A pen width, rounded: a width of 3 units at half size is 2 pixels, as other players draw it.
  int Length(int units) const {
    // Only the horizontal scale is used, whatever the direction of the line. An extent of 300 on
    // 100 pixels turns 5 units into (5 * 100 + 150) / 300 = 2. With neither an extent nor bounds
    // both factors are 1 and the width passes unchanged.
    const std::int64_t from = Scaled() ? std::abs(ext_.x)
                              : logical_ != nullptr && logical_->Width() != 0
                                  ? std::abs(logical_->Width())
                                  : 1;
    const std::int64_t to = Scaled() || from != 1 ? std::abs(dest_.Width()) : 1;
    return Clamp((std::int64_t{units} * to + from / 2) / from);
  }
  void Create(const MetaObject& object) {
    // The first free slot is taken, which fixes the number later records select by: with 0, 1 and
    // 2 in use and 1 deleted, the next object becomes 1. When the table is full the object is
    // dropped.
    for (MetaObject& slot : objects_) {
      if (slot.kind == MetaObject::Kind::kFree) {
        slot = object;
        return;
      }
    }
  }
  bool Fill(std::uint32_t rop, int x, int y, int width, int height) {
    const platform::Point a = Map(x, y), b = Map(x + width, y + height);
    const platform::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                             std::max(a.y, b.y)};
    // Whiteness and blackness need no brush; other operations leave the canvas as it is and still
    // count as played.
    if (rop == 0x00FF0062) canvas_.FillRect(box, platform::kColorWhite);
    if (rop == 0x00000042) canvas_.FillRect(box, platform::kColorBlack);
    return true;
  }
  bool Blit(std::uint32_t rop, int x, int y, int width, int height, int src_x, int src_y,
            int src_width, int src_height, const std::uint8_t* dib_bytes, std::size_t dib_size) {
    DibData dib;
    // A damaged bitmap ends the playing, while a readable one in a compressed or masked format is
    // only skipped.
    if (!ParsePackedDib(dib_bytes, dib_size, &dib)) return false;
    if (dib.info.header.compression != kBiRgb) return true;
    const platform::Point a = Map(x, y), b = Map(x + width, y + height);
    const platform::DibPixels pixels = DibPixelsOf(dib);
    canvas_.StretchDib({a.x, a.y, b.x, b.y}, {src_x, src_y, src_x + src_width, src_y + src_height},
                       pixels, BlitOpOfRop(rop));
    return true;
  }

  platform::Canvas& canvas_;
  platform::Rect dest_;
  const platform::Rect* logical_;
  platform::Point org_{0, 0};
  platform::Point ext_{0, 0};
  std::vector<MetaObject> objects_;
};

}  // namespace

std::vector<std::uint8_t> WriteBitmapMetafile(const DibData& image) {
  // The record's bitmap has no file header to say where its bits start: readers count its
  // colour table from the header, so the header must give the table's true length.
  DibData counted = image;
  counted.info.header.colors_used = static_cast<std::uint32_t>(image.info.colors.size() / 4);
  std::string file = EncodeBmp(counted);
  if (file.size() <= kBmpFileHeaderSize) return {};
  // A file may pad its colour table (a table of one entry for 24-bit images): the bits follow
  // the counted table at once here.
  const std::size_t table_end =
      kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * std::size_t{counted.info.header.colors_used};
  // Counted back from the end, where the bits are, so the length of any padding need not be known.
  // The erase closes that gap and removes nothing when there is none.
  const std::size_t bits_start = file.size() - image.bits.size();
  if (bits_start < table_end) return {};
  file.erase(table_end, bits_start - table_end);
  const std::size_t dib_bytes = file.size() - kBmpFileHeaderSize;
  // 3 words of size and function, 8 of parameters, then the bitmap rounded up to whole words. A 1
  // x 1 image of 24 bits has 40 + 4 = 44 bytes: 3 + 8 + 22 = 33 words, and 9 + 33 + 3 = 45 in all.
  const std::uint32_t record_words = static_cast<std::uint32_t>(3 + 8 + (dib_bytes + 1) / 2);
  const std::uint32_t total_words = 9 + record_words + 3;
  std::vector<std::uint8_t> out;
  out.reserve(total_words * 2);
  Put16(out, 1);       // in memory
  Put16(out, 9);       // header words
  Put16(out, 0x0300);  // version
  Put32(out, total_words);
  Put16(out, 0);  // objects
  Put32(out, record_words);
  Put16(out, 0);
  Put32(out, record_words);
  Put16(out, kMetaDibBitBlt);
  Put32(out, kRopSrcCopy);
  const int width = image.info.header.width, height = image.info.header.height;
  // Source y and x, height, width, target y and x: the order in which Play reads words 2 to 7
  // back.
  for (int value : {0, 0, height, width, 0, 0}) Put16(out, static_cast<unsigned>(value));
  out.insert(out.end(), file.begin() + kBmpFileHeaderSize, file.end());
  if (dib_bytes % 2 != 0) out.push_back(0);
  Put32(out, 3);
  Put16(out, kMetaEof);
  return out;
}

std::vector<std::uint8_t> AddPlaceableHeader(const std::vector<std::uint8_t>& metafile,
                                             const platform::Rect& bounds, int units_per_inch) {
  std::vector<std::uint8_t> out;
  Put32(out, kPlaceableMetafileKey);
  Put16(out, 0);
  for (int v : {bounds.left, bounds.top, bounds.right, bounds.bottom})
    Put16(out, static_cast<unsigned>(v) & 0xFFFF);
  Put16(out, static_cast<unsigned>(units_per_inch));
  Put32(out, 0);
  // XOR of the ten words before it, so that all eleven words of the header XOR to 0.
  unsigned checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= U16(out.data() + i);
  Put16(out, checksum);
  out.insert(out.end(), metafile.begin(), metafile.end());
  return out;
}

bool ReadPlaceableHeader(const std::uint8_t* data, std::size_t size, PlaceableHeader* header) {
  if (size < kPlaceableHeaderSize || U32(data) != kPlaceableMetafileKey) return false;
  header->bounds = {S16(data + 6), S16(data + 8), S16(data + 10), S16(data + 12)};
  header->units_per_inch = U16(data + 14);
  return true;
}

bool ParsePackedDib(const std::uint8_t* data, std::size_t size, DibData* out) {
  if (size < kBmpInfoHeaderSize || U32(data) != kBmpInfoHeaderSize) return false;
  const unsigned bit_count = U16(data + 14);
  std::uint64_t colors = U32(data + 32);
  if (bit_count <= 8) {
    // A count of 0 stands for the full table: 4-bit pixels then have 16 entries, 64 bytes. A count
    // above the full table is cut to it.
    const std::uint64_t full = std::uint64_t{1} << bit_count;
    if (colors == 0 || colors > full) colors = full;
  } else {
    colors = std::min<std::uint64_t>(colors, 256);
  }
  // Channel masks of 16- and 32-bit pixels sit between the header and the bits.
  const std::uint32_t compression = U32(data + 16);
  const std::uint64_t masks = compression == kBiBitFields        ? 12
                              : compression == kBiAlphaBitFields ? 16
                                                                 : 0;
  if (masks != 0) colors = 0;
  // The reader finds the bits by this offset, so it must count everything before them. 8-bit
  // pixels with a full table give 14 + 40 + 1024 = 1078, stored low byte first at byte 10; three
  // channel masks take the table's place and give 14 + 40 + 12 = 66.
  const std::uint64_t bits_offset = kBmpFileHeaderSize + kBmpInfoHeaderSize + masks + 4 * colors;
  std::string file(kBmpFileHeaderSize, '\0');
  file[0] = 'B';
  file[1] = 'M';
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<char>((bits_offset >> (8 * i)) & 0xFF);
  file.append(reinterpret_cast<const char*>(data), size);
  std::string error;
  return ParseBmp(file, out, &error);
}

bool PlayMetafile(const std::uint8_t* data, std::size_t size, platform::Canvas& canvas,
                  const platform::Rect& dest, const platform::Rect* logical) {
  if (data == nullptr || size < kMetafileHeaderSize) return false;
  const unsigned type = U16(data), header_words = U16(data + 2);
  if ((type != 1 && type != 2) || header_words != 9) return false;
  Player player(canvas, dest, logical, U16(data + 10));
  std::size_t pos = kMetafileHeaderSize;
  // `pos` never passes `size`, because a record is taken only when it fits in what is left; the
  // unsigned difference thus cannot wrap. 6 bytes are the smallest record, a size and a function.
  while (size - pos >= 6) {
    const std::uint32_t words = U32(data + pos);
    const std::uint16_t function = U16(data + pos + 4);
    // A size under the record's own header would never move on.
    if (words < 3 || words > (size - pos) / 2) return false;
    if (function == kMetaEof) return true;
    const Params params(data + pos + 6, std::size_t{words} * 2 - 6);
    if (!player.Play(function, params, words)) return false;
    pos += std::size_t{words} * 2;
  }
  return true;
}

bool PlayPlaceableFitted(const std::uint8_t* data, std::size_t size, platform::Canvas& canvas,
                         const platform::Rect& box) {
  PlaceableHeader header;
  if (!ReadPlaceableHeader(data, size, &header)) return false;
  const std::int64_t w = header.bounds.Width(), h = header.bounds.Height();
  if (header.units_per_inch == 0 || w < 1 || h < 1 || box.Width() < 1 || box.Height() < 1)
    return false;
  std::int64_t fit_w = box.Width(), fit_h = box.Height();
  // Bounds of 2000 x 1000 in a box of 300 x 300 give 600000 > 300000, so the width is the limit,
  // fit_h is 300 * 1000 / 2000 = 150 and the picture starts 75 below the box's top. A very flat or
  // narrow picture keeps at least one pixel.
  if (w * box.Height() > h * box.Width())
    fit_h = std::max<std::int64_t>(1, box.Width() * h / w);
  else
    fit_w = std::max<std::int64_t>(1, box.Height() * w / h);
  const int left = box.left + static_cast<int>((box.Width() - fit_w) / 2);
  const int top = box.top + static_cast<int>((box.Height() - fit_h) / 2);
  return PlayMetafile(data + kPlaceableHeaderSize, size - kPlaceableHeaderSize, canvas,
                      {left, top, left + static_cast<int>(fit_w), top + static_cast<int>(fit_h)},
                      &header.bounds);
}

}  // namespace view
