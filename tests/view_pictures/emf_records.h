#pragma once
// A small enhanced-metafile reader for tests, written from the EMF format: every record's type
// and size (checked to lie within the file and to be a multiple of four), the header's bounds
// and frame, the points each drawing record touches, and the texts of the text records in
// UTF-8. It knows nothing of how our writer lays records out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace view::testing {

struct EmfBox {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct EmfRecord {
  std::uint32_t type = 0;
  std::size_t offset = 0, size = 0;
};

struct EmfPicture {
  bool valid = false;
  std::string why;  // what made it invalid
  EmfBox bounds, frame;
  std::uint32_t declared_bytes = 0, declared_records = 0;
  std::vector<EmfRecord> records;
  std::vector<std::string> texts;  // of EMR_EXTTEXTOUTW
  // The drawing records' own boxes (lines from their ends, shapes from their boxes, texts and
  // polylines from the bounds they carry), in record coordinates.
  std::vector<EmfBox> drawn;
  std::size_t Count(std::uint32_t type) const {
    std::size_t n = 0;
    for (const EmfRecord& r : records) n += r.type == type;
    return n;
  }
};

inline constexpr std::uint32_t kEmfHeader = 1, kEmfPolygon = 3, kEmfPolyline = 4, kEmfEof = 14,
                               kEmfMoveTo = 27, kEmfEllipse = 42, kEmfRectangle = 43, kEmfArc = 45,
                               kEmfPie = 47, kEmfLineTo = 54, kEmfStretchDibits = 81,
                               kEmfExtTextOutW = 84, kEmfBitBlt = 76, kEmfStretchBlt = 77;

inline EmfPicture ReadEmf(const std::uint8_t* data, std::size_t size) {
  EmfPicture picture;
  const auto u32 = [&](std::size_t at) -> std::uint32_t {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 |
           static_cast<std::uint32_t>(data[at + 3]) << 24;
  };
  const auto i32 = [&](std::size_t at) { return static_cast<std::int32_t>(u32(at)); };
  const auto box = [&](std::size_t at) {
    return EmfBox{i32(at), i32(at + 4), i32(at + 8), i32(at + 12)};
  };
  const auto fail = [&](const std::string& why) {
    picture.valid = false;
    picture.why = why;
    return picture;
  };
  if (size < 88 || u32(0) != kEmfHeader || u32(40) != 0x464D4520) return fail("no EMF header");
  picture.bounds = box(8);
  picture.frame = box(24);
  picture.declared_bytes = u32(48);
  picture.declared_records = u32(52);
  std::int32_t x = 0, y = 0;  // the current position
  std::size_t at = 0;
  while (at < size) {
    if (at + 8 > size) return fail("a record header runs past the end");
    const std::uint32_t type = u32(at), length = u32(at + 4);
    if (length < 8 || length % 4 != 0 || at + length > size)
      return fail("record " + std::to_string(picture.records.size()) + " has a bad size");
    picture.records.push_back({type, at, length});
    const std::size_t body = at + 8;
    switch (type) {
      case kEmfMoveTo:
        x = i32(body);
        y = i32(body + 4);
        break;
      case kEmfLineTo: {
        const std::int32_t nx = i32(body), ny = i32(body + 4);
        picture.drawn.push_back(
            {std::min(x, nx), std::min(y, ny), std::max(x, nx), std::max(y, ny)});
        x = nx;
        y = ny;
        break;
      }
      case kEmfPolygon:
      case kEmfPolyline: {
        const std::uint32_t count = u32(body + 16);
        if (length < 28 + 8ull * count) return fail("a polyline's points run past its record");
        picture.drawn.push_back(box(body));
        break;
      }
      case kEmfEllipse:
      case kEmfRectangle:
      case kEmfArc:
      case kEmfPie: {
        EmfBox b = box(body);  // right and bottom excluded
        b.right -= 1;
        b.bottom -= 1;
        picture.drawn.push_back(b);
        break;
      }
      case kEmfExtTextOutW: {
        // Bounds, graphics mode, two scales, then the text: reference point, count, string
        // offset (from the record's start), options, rectangle, offset of the advances.
        if (length < 76) return fail("a text record is too short");
        const std::uint32_t count = u32(body + 36), offset = u32(body + 40);
        if (offset + 2ull * count > length) return fail("a text runs past its record");
        std::string text;
        for (std::uint32_t i = 0; i < count; ++i) {
          const std::uint32_t c = data[at + offset + 2 * i] | data[at + offset + 2 * i + 1] << 8;
          if (c < 0x80) {
            text += static_cast<char>(c);
          } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
          } else {
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
          }
        }
        picture.texts.push_back(text);
        picture.drawn.push_back(box(body));
        break;
      }
      default:
        break;
    }
    at += length;
    if (type == kEmfEof) break;
  }
  if (picture.records.empty() || picture.records.back().type != kEmfEof)
    return fail("no end record");
  if (at != size) return fail("bytes after the end record");
  picture.valid = true;
  return picture;
}

}  // namespace view::testing
