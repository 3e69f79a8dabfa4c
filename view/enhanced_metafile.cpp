/*
 * Redraws an enhanced metafile held in memory on a canvas, scaled into a box.
 * PlayEnhancedMetafileFitted checks the header, fits the header's bounds into the box and walks
 * the records by type and length, handing each one to a Player as a Record that knows its own
 * size. The Player maps logical coordinates through the current window, keeps the pens and brushes
 * the picture creates in a table by handle, and makes the canvas calls. Record order matters,
 * since window, object and position records change what later ones draw. A record that fails ends
 * the play, and earlier drawing stays on the canvas.
 */
#include "view/enhanced_metafile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "view/picture_copies.h"
#include "view/dib_format.h"
#include "view/metafile_format.h"

namespace view {
// The player's own names, apart from the other metafile code's when they share a batch.
namespace emf_records {

// Record types the player draws or follows.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrPolygon = 3;
constexpr std::uint32_t kEmrPolyline = 4;
constexpr std::uint32_t kEmrSetWindowExtEx = 9;
constexpr std::uint32_t kEmrSetWindowOrgEx = 10;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrMoveToEx = 27;
constexpr std::uint32_t kEmrSelectObject = 37;
constexpr std::uint32_t kEmrCreatePen = 38;
constexpr std::uint32_t kEmrCreateBrushIndirect = 39;
constexpr std::uint32_t kEmrDeleteObject = 40;
constexpr std::uint32_t kEmrEllipse = 42;
constexpr std::uint32_t kEmrRectangle = 43;
constexpr std::uint32_t kEmrLineTo = 54;
constexpr std::uint32_t kEmrBitBlt = 76;
constexpr std::uint32_t kEmrStretchBlt = 77;
constexpr std::uint32_t kEmrStretchDiBits = 81;
constexpr std::uint32_t kEmrPolygon16 = 86;
constexpr std::uint32_t kEmrPolyline16 = 87;

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// The length of the format's shortest header. Requiring it up front lets the bounds at 8 to 23 and
// the signature at 40 be read without further tests.
constexpr std::size_t kHeaderMinimum = 88;
// This bit in a handle means a stock object chosen by number, not an entry of the picture's own
// table.
constexpr std::uint32_t kStockObject = 0x80000000;
// More points than a picture of a screen's size needs are damage.
constexpr std::uint32_t kMaxPoints = 1u << 20;

// One record's bytes; every read checked against its length.
class Record {
 public:
  // The bytes are not copied, so they must outlive the Record. Offsets count from the record's
  // type field: type at 0, size at 4, parameters from 8.
  Record(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // The U32, S32 and S16 readers do no test themselves. A caller first asks Has for the end of the
  // last field it reads, as in Has(16) before a 32-bit value at 12.
  bool Has(std::size_t bytes) const { return bytes <= size_; }
  // Built byte by byte, low byte first, so neither the alignment of the data nor the host's byte
  // order matters.
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(data_[at]) | static_cast<std::uint32_t>(data_[at + 1]) << 8 |
           static_cast<std::uint32_t>(data_[at + 2]) << 16 |
           static_cast<std::uint32_t>(data_[at + 3]) << 24;
  }
  std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::int16_t S16(std::size_t at) const {
    return static_cast<std::int16_t>(data_[at] | (data_[at + 1] << 8));
  }
  // `length` bytes at `offset` from the record's start, or null when they are not all there.
  const std::uint8_t* Bytes(std::uint32_t offset, std::uint32_t length) const {
    // Testing the offset first keeps size_ - offset from wrapping, and subtracting avoids the
    // overflow that offset + length could have with values from a file.
    if (offset > size_ || length > size_ - offset) return nullptr;
    return data_ + offset;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Limits to half the int range, so that the difference of two clamped values, such as right minus
// left, still fits an int.
int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2,
                                                   std::numeric_limits<int>::max() / 2));
}

// base + offset x span / extent, with a 33-bit offset and any span: in 128 bits.
int Scaled(int base, std::int64_t offset, int span, std::int64_t extent) {
  // The extent must not be zero, which Map makes sure of. The division drops the fraction towards
  // zero: offset 50, span 100, extent 200 moves the base by 25.
  const __int128 moved = static_cast<__int128>(offset) * span / extent;
  const __int128 limit = std::numeric_limits<int>::max();
  // The 128-bit sum is brought into int range before it is narrowed to 64 bits; narrowing first
  // could turn a huge value into a small wrong one.
  return Clamp(static_cast<std::int64_t>(std::clamp<__int128>(base + moved, -limit, limit)));
}

// The logical window the picture is drawn in: origin and extent, in 64 bits, since a file may
// give any 32-bit values.
struct LogicalWindow {
  // Width and height may be negative after a window record, which mirrors the picture along that
  // axis.
  std::int64_t left = 0, top = 0, width = 0, height = 0;
};

// Only the member that kind names is meaningful; the other keeps its defaults.
struct EmfObject {
  enum class Kind { kPen, kBrush } kind = Kind::kPen;
  platform::Pen pen;
  platform::Brush brush;
};

// Holds the state that runs from record to record. The destination stays fixed, while the window
// and the object table follow the file.
class Player {
 public:
  Player(platform::Canvas& canvas, const platform::Rect& dest, const LogicalWindow& window)
      : canvas_(canvas), dest_(dest), window_(window) {}

  // Returns false for a record too short for its fields or with damaged contents, which ends the
  // play. Each Has value counts the 8 bytes of type and size too, so four 32-bit fields need 24.
  bool Play(std::uint32_t type, const Record& r) {
    switch (type) {
      case kEmrSetWindowExtEx:
        if (!r.Has(16)) return false;
        // An extent with a zero on either axis is ignored and the previous one kept, because Map
        // divides by both.
        if (r.S32(8) != 0 && r.S32(12) != 0)
          window_ = {window_.left, window_.top, r.S32(8), r.S32(12)};
        return true;
      case kEmrSetWindowOrgEx: {
        if (!r.Has(16)) return false;
        window_ = {r.S32(8), r.S32(12), window_.width, window_.height};
        return true;
      }
      case kEmrMoveToEx:
      case kEmrLineTo: {
        if (!r.Has(16)) return false;
        const platform::Point p = Map(r.S32(8), r.S32(12));
        if (type == kEmrMoveToEx)
          canvas_.MoveTo(p.x, p.y);
        else
          canvas_.LineTo(p.x, p.y);
        return true;
      }
      case kEmrRectangle:
      case kEmrEllipse: {
        if (!r.Has(24)) return false;
        DrawMetafileBox(canvas_, Map(r.S32(8), r.S32(12)), Map(r.S32(16), r.S32(20)),
                        type == kEmrEllipse);
        return true;
      }
      case kEmrPolygon:
      case kEmrPolyline:
      case kEmrPolygon16:
      case kEmrPolyline16:
        return Points(type, r);
      case kEmrCreatePen: {
        if (!r.Has(28)) return false;
        EmfObject object;
        // The width is in logical units: a negative one counts as 0, the rest is scaled like the
        // picture, and at least 1 remains so that thin lines do not vanish when shrunk.
        object.pen = MetafilePen(r.U32(12), std::max(1, Length(std::max(r.S32(16), 0))), r.U32(24));
        // A handle used again simply replaces the earlier object.
        objects_[r.U32(8)] = object;
        return true;
      }
      case kEmrCreateBrushIndirect: {
        if (!r.Has(24)) return false;
        EmfObject object;
        object.kind = EmfObject::Kind::kBrush;
        object.brush = MetafileBrush(r.U32(12), r.U32(16), r.U32(20));
        objects_[r.U32(8)] = object;
        return true;
      }
      case kEmrSelectObject:
        if (!r.Has(12)) return false;
        Select(r.U32(8));
        return true;
      case kEmrDeleteObject:
        if (!r.Has(12)) return false;
        objects_.erase(r.U32(8));
        return true;
      case kEmrStretchDiBits:
        if (!r.Has(80)) return false;
        return Blit(r, r.S32(24), r.S32(28), r.S32(72), r.S32(76), r.S32(32), r.S32(36), r.S32(40),
                    r.S32(44), r.U32(48), r.U32(52), r.U32(56), r.U32(60), r.U32(68));
      case kEmrBitBlt:
      case kEmrStretchBlt: {
        // Both records share a layout up to byte 100. The stretching one adds its source width and
        // height there, hence 108; the plain one copies at equal size, so its destination size
        // serves as the source size.
        if (!r.Has(type == kEmrBitBlt ? 100 : 108)) return false;
        const int width = r.S32(32), height = r.S32(36);
        const int src_width = type == kEmrBitBlt ? width : r.S32(100);
        const int src_height = type == kEmrBitBlt ? height : r.S32(104);
        if (r.U32(88) == 0) return true;  // no bitmap: a pattern fill, not drawn here
        return Blit(r, r.S32(24), r.S32(28), width, height, r.S32(44), r.S32(48), src_width,
                    src_height, r.U32(84), r.U32(88), r.U32(92), r.U32(96), r.U32(40));
      }
      default:
        return true;  // records that change nothing drawn here
    }
  }

 private:
  platform::Point Map(std::int64_t x, std::int64_t y) const {
    const std::int64_t w = window_.width, h = window_.height;
    // A window without an extent gives no scale, so points are only shifted by the destination's
    // corner.
    if (w == 0 || h == 0) return {Clamp(dest_.left + x), Clamp(dest_.top + y)};
    // With a window from 0 to 200 and a destination from 10 to 110, x = 50 becomes 10 + 50 * 100 /
    // 200 = 35.
    return {Scaled(dest_.left, x - window_.left, dest_.Width(), w),
            Scaled(dest_.top, y - window_.top, dest_.Height(), h)};
  }
  // Scales a length by the horizontal ratio alone and rounds to the nearest unit. At 200 logical
  // units over 100 device units, 3 becomes (300 + 100) / 200 = 2.
  int Length(std::int64_t units) const {
    const std::int64_t from = std::max<std::int64_t>(std::abs(window_.width), 1);
    return Clamp((units * std::abs(dest_.Width()) + from / 2) / from);
  }
  void Select(std::uint32_t handle) {
    if ((handle & kStockObject) != 0) {
      // The stock pens and brushes a picture selects by number.
      switch (handle & ~kStockObject) {
        case 0:
          canvas_.SelectBrush({false, platform::kColorWhite, platform::kHatchNone});
          break;
        case 4:
          canvas_.SelectBrush({false, platform::kColorBlack, platform::kHatchNone});
          break;
        case 5:
          // The leading true marks a brush that fills nothing, so shapes drawn with it show only
          // their outline.
          canvas_.SelectBrush({true, platform::kColorWhite, platform::kHatchNone});
          break;
        case 6:
          canvas_.SelectPen({platform::PenStyle::kSolid, 1, platform::kColorWhite});
          break;
        case 7:
          canvas_.SelectPen({platform::PenStyle::kSolid, 1, platform::kColorBlack});
          break;
        case 8:
          canvas_.SelectPen({platform::PenStyle::kNull, 1, platform::kColorBlack});
          break;
        default:
          // A stock number without a case leaves the current pen and brush selected.
          break;
      }
      return;
    }
    const auto found = objects_.find(handle);
    // The table holds only pens and brushes, so a handle of another kind, such as a font's, is not
    // found and changes nothing.
    if (found == objects_.end()) return;
    if (found->second.kind == EmfObject::Kind::kPen)
      canvas_.SelectPen(found->second.pen);
    else
      canvas_.SelectBrush(found->second.brush);
  }
  bool Points(std::uint32_t type, const Record& r) {
    // Type, size, a 16-byte bounds rectangle and the count fill the first 28 bytes; the points
    // follow.
    if (!r.Has(28)) return false;
    const std::uint32_t count = r.U32(24);
    const bool small = type == kEmrPolygon16 || type == kEmrPolyline16;
    const std::uint32_t each = small ? 4 : 8;
    // The count is limited before it is multiplied, so count * each stays at or below 8 MiB and
    // cannot wrap in 32 bits.
    if (count > kMaxPoints || r.Bytes(28, count * each) == nullptr) return false;
    std::vector<platform::Point> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = 28 + std::size_t{i} * each;
      points.push_back(small ? Map(r.S16(at), r.S16(at + 2)) : Map(r.S32(at), r.S32(at + 4)));
    }
    // A record of no points is valid and draws nothing.
    if (points.empty()) return true;
    const int n = static_cast<int>(points.size());
    if (type == kEmrPolygon || type == kEmrPolygon16)
      canvas_.Polygon(points.data(), n);
    else
      canvas_.Polyline(points.data(), n);
    return true;
  }
  bool Blit(const Record& r, int x, int y, int width, int height, int src_x, int src_y,
            int src_width, int src_height, std::uint32_t info_offset, std::uint32_t info_size,
            std::uint32_t bits_offset, std::uint32_t bits_size, std::uint32_t rop) {
    const std::uint8_t* info = r.Bytes(info_offset, info_size);
    const std::uint8_t* bits = r.Bytes(bits_offset, bits_size);
    // The info block must at least hold the 4-byte size field that a bitmap header starts with.
    if (info == nullptr || bits == nullptr || info_size < 4) return false;
    // The record's header, colours and bits as a BMP file: read by the checked bitmap reader.
    std::string file(kBmpFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const std::uint32_t offset = static_cast<std::uint32_t>(kBmpFileHeaderSize) + info_size;
    // Bytes 10 to 13 of a BMP file tell where its pixels start. They are appended right behind the
    // info block here, wherever the record kept them: 14 bytes of file header and 40 of info give
    // 54.
    for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    file.append(reinterpret_cast<const char*>(info), info_size);
    file.append(reinterpret_cast<const char*>(bits), bits_size);
    DibData dib;
    std::string error;
    if (!ParseBmp(file, &dib, &error)) return false;
    ExpandRle4Rows(dib);
    // Both corners are mapped, not the width, so pictures that share a logical edge also share the
    // device edge after rounding. The sums are made in 64 bits because the file may give any
    // 32-bit values.
    const platform::Point a = Map(x, y), b = Map(std::int64_t{x} + width, std::int64_t{y} + height);
    const platform::DibPixels pixels = DibPixelsOf(dib);
    const platform::Rect source{Clamp(src_x), Clamp(src_y), Clamp(std::int64_t{src_x} + src_width),
                                Clamp(std::int64_t{src_y} + src_height)};
    canvas_.StretchDib({a.x, a.y, b.x, b.y}, source, pixels, BlitOpOfRop(rop));
    return true;
  }

  platform::Canvas& canvas_;
  platform::Rect dest_;
  LogicalWindow window_;
  // Keyed by the file's own handle numbers. With a map, a very large handle costs one entry and
  // not a table of that length.
  std::map<std::uint32_t, EmfObject> objects_;
};

}  // namespace emf_records

bool IsEnhancedMetafile(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < emf_records::kHeaderMinimum) return false;
  const emf_records::Record header(data, size);
  return header.U32(0) == emf_records::kEmrHeader && header.U32(40) == emf_records::kEmfSignature;
}

bool EnhancedMetafileSize(const std::uint8_t* data, std::size_t size, int* width, int* height) {
  if (!IsEnhancedMetafile(data, size)) return false;
  const emf_records::Record header(data, size);
  // The bounds include their last pixel, so 0 to 99 is 100 wide. The subtraction is 64-bit since
  // the two ends may lie at opposite ends of the int range.
  const std::int64_t w = std::int64_t{header.S32(16)} - header.S32(8) + 1;
  const std::int64_t h = std::int64_t{header.S32(20)} - header.S32(12) + 1;
  // Past this no screen or page holds it: a damaged header, not a picture.
  constexpr std::int64_t kLargest = 1 << 20;
  // The outputs are written only on success; on false the caller's values stay as they were.
  if (w < 1 || h < 1 || w > kLargest || h > kLargest) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool PlayEnhancedMetafileFitted(const std::uint8_t* data, std::size_t size,
                                platform::Canvas& canvas, const platform::Rect& box) {
  if (!IsEnhancedMetafile(data, size) || box.Width() < 1 || box.Height() < 1) return false;
  const emf_records::Record header(data, size);
  // The bounds hold the last pixel drawn: one more makes the picture's size.
  const emf_records::LogicalWindow bounds{header.S32(8), header.S32(12),
                                          std::int64_t{header.S32(16)} - header.S32(8) + 1,
                                          std::int64_t{header.S32(20)} - header.S32(12) + 1};
  const std::int64_t w = bounds.width, h = bounds.height;
  if (w < 1 || h < 1) return false;
  std::int64_t fit_w = box.Width(), fit_h = box.Height();
  // Compares the two aspect ratios by cross-multiplying. A 200 x 100 picture in a 100 x 100 box
  // gives 20000 > 10000, so the full width is used, the height becomes 100 * 100 / 200 = 50, and
  // the centring below leaves 25 above it.
  if (w * box.Height() > h * box.Width())
    fit_h = std::max<std::int64_t>(1, box.Width() * h / w);
  else
    fit_w = std::max<std::int64_t>(1, box.Height() * w / h);
  const int left = box.left + static_cast<int>((box.Width() - fit_w) / 2);
  const int top = box.top + static_cast<int>((box.Height() - fit_h) / 2);
  emf_records::Player player(
      canvas, {left, top, left + static_cast<int>(fit_w), top + static_cast<int>(fit_h)}, bounds);
  std::size_t pos = 0;
  // A record needs 8 bytes for its type and size. Since no accepted length exceeds size - pos, the
  // subtraction cannot go below zero.
  while (size - pos >= 8) {
    const emf_records::Record head(data + pos, size - pos);
    const std::uint32_t type = head.U32(0), length = head.U32(4);
    // Records are whole 4-byte words and at least their own type and size.
    if (length < 8 || length % 4 != 0 || length > size - pos) return false;
    if (type == emf_records::kEmrEof) return true;
    // The Record covers only this record's bytes, so a field or offset in it cannot reach into the
    // next one. The header passes through here too and falls to the default case.
    if (!player.Play(type, emf_records::Record(data + pos, length))) return false;
    pos += length;
  }
  // Reaching the end of the data without an end record still counts as played, and a rest of under
  // 8 bytes is ignored.
  return true;
}

}  // namespace view
