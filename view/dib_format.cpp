#include "view/dib_format.h"

#include <algorithm>
#include <fstream>

#include "platform/atomic_file.h"

namespace view {
namespace {

std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                    (static_cast<std::uint8_t>(b[at + 1]) << 8));
}
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

bool Fail(std::string* error, const char* reason) {
  if (error != nullptr) *error = reason;
  return false;
}

bool BitCountKnown(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool ExpandRle(const std::uint8_t* data, std::size_t size, int width, int height, int bit_count,
               std::uint8_t* rows) {
  const std::size_t stride = DibStride(width, bit_count);
  const bool four = bit_count == 4;
  // A run may fill the row's padding (writers of odd widths round runs up to whole bytes), but
  // one that would pass it, or a move off the image, only comes from a broken stream: drawn, it
  // would show stripes the picture never held, so the whole image is called damaged.
  const long room = static_cast<long>(stride * 8 / static_cast<std::size_t>(bit_count));
  long x = 0, y = 0;
  std::size_t at = 0;
  const auto put = [&](std::uint8_t value) {
    if (x < width) {
      std::uint8_t* row = rows + stride * static_cast<std::size_t>(y);
      if (four) {
        std::uint8_t& cell = row[x / 2];
        cell = (x & 1) ? static_cast<std::uint8_t>((cell & 0xF0) | (value & 0x0F))
                       : static_cast<std::uint8_t>((cell & 0x0F) | (value << 4));
      } else {
        row[x] = value;
      }
    }
    ++x;
  };
  while (y < height) {
    if (at + 2 > size) return false;  // ended without the end-of-image mark
    const std::uint8_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (x + count > room) return false;
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of image
      return true;
    } else if (value == 2) {  // move right and up
      if (at + 2 > size) return false;
      x += data[at];
      y += data[at + 1];
      at += 2;
      if (x > width || y > height) return false;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      if (at + bytes > size) return false;
      if (x + value > room) return false;
      for (int i = 0; i < value; ++i) {
        put(four ? ((i & 1) ? data[at + i / 2] & 0x0F : data[at + i / 2] >> 4) : data[at + i]);
      }
      at += bytes + (bytes & 1);
    }
  }
  return true;  // what follows the last row is not read
}

namespace {

// Where an info header keeps what the reader needs, whatever its version.
struct HeaderLayout {
  bool core = false;           // the 12-byte header: 16-bit sizes, 3-byte colour entries
  std::size_t mask_bytes = 0;  // channel masks stored after a 40-byte header
};

// The colour channel `mask` picks from a pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) ++shift;
    max = mask >> shift;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (max == 0) return 0;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / max);
  }
};

// Pixels of 16 or 32 bits whose channels the masks place, turned into 24-bit rows.
std::vector<std::uint8_t> ExpandBitFields(const std::uint8_t* rows, int width, int height,
                                          int bit_count, const std::uint32_t masks[3]) {
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  const std::size_t from_stride = DibStride(width, bit_count), to_stride = DibStride(width, 24);
  std::vector<std::uint8_t> out(to_stride * static_cast<std::size_t>(height), 0);
  const int bytes = bit_count / 8;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = rows + from_stride * static_cast<std::size_t>(y);
    std::uint8_t* to = out.data() + to_stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      for (int i = 0; i < bytes; ++i)
        pixel |= static_cast<std::uint32_t>(from[x * bytes + i]) << (8 * i);
      to[3 * x] = blue.Of(pixel);
      to[3 * x + 1] = green.Of(pixel);
      to[3 * x + 2] = red.Of(pixel);
    }
  }
  return out;
}

// True when a pixel of a palette image names an entry the colour table does not have: such a
// file is damaged, and drawing it would show colours the file never held.
bool IndexPastTable(const std::uint8_t* rows, int width, int height, int bit_count,
                    std::size_t colors) {
  if (bit_count > 8 || colors >= (std::size_t{1} << bit_count)) return false;
  const std::size_t stride = DibStride(width, bit_count);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rows + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      unsigned index = 0;
      if (bit_count == 1)
        index = (row[x >> 3] >> (7 - (x & 7))) & 1u;
      else if (bit_count == 4)
        index = (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
      else
        index = row[x];
      if (index >= colors) return true;
    }
  }
  return false;
}

}  // namespace

bool ParseBmp(std::string_view bytes, DibData* out, std::string* error) {
  if (bytes.size() < kBmpFileHeaderSize + 4) return Fail(error, "file too short for a bitmap");
  if (U16(bytes, 0) != 0x4D42) return Fail(error, "not a bitmap file (no \"BM\")");
  const std::uint32_t bits_offset = U32(bytes, 10);
  const std::uint32_t header_size = U32(bytes, 14);
  // Every header version a bitmap is written with: the 12-byte one of the oldest files, the
  // 64-byte one of their successor (with what it may leave out), the 40-byte one and its
  // successors that add channel masks (52, 56), colour space (108) and profile (124) fields.
  HeaderLayout layout;
  if (header_size == kBmpCoreHeaderSize) {
    layout.core = true;
  } else if (!(header_size == kBmpInfoHeaderSize || header_size == 52 || header_size == 56 ||
               header_size == 108 || header_size == 124 ||
               (header_size >= 16 && header_size <= 64 && header_size % 4 == 0))) {
    return Fail(error, "unsupported bitmap header version");
  }
  if (bytes.size() < kBmpFileHeaderSize + header_size)
    return Fail(error, "file too short for a bitmap");
  // A header shorter than 40 bytes leaves its last fields 0.
  std::string info(std::max<std::size_t>(header_size, kBmpInfoHeaderSize), '\0');
  info.replace(0, header_size, bytes.substr(kBmpFileHeaderSize, header_size));
  DibHeader h;
  if (layout.core) {
    h.width = U16(info, 4);
    h.height = U16(info, 6);
    h.bit_count = U16(info, 10);
  } else {
    h.width = static_cast<std::int32_t>(U32(info, 4));
    h.height = static_cast<std::int32_t>(U32(info, 8));
    h.bit_count = U16(info, 14);
    h.compression = U32(info, 16);
    h.image_size = U32(info, 20);
    h.x_pixels_per_meter = static_cast<std::int32_t>(U32(info, 24));
    h.y_pixels_per_meter = static_cast<std::int32_t>(U32(info, 28));
    h.colors_used = U32(info, 32);
    h.colors_important = U32(info, 36);
  }
  // The 64-byte header gives 3 and 4 other meanings (Huffman and 24-bit runs): not read.
  const bool os2_second = !layout.core && header_size != kBmpInfoHeaderSize && header_size != 52 &&
                          header_size != 56 && header_size != 108 && header_size != 124;
  const bool bit_fields =
      !os2_second && (h.compression == kBiBitFields || h.compression == kBiAlphaBitFields);
  if (h.compression > kBiRle4 && !bit_fields) return Fail(error, "unsupported bitmap compression");
  if (!BitCountKnown(h.bit_count)) return Fail(error, "unsupported bits per pixel");
  if ((h.compression == kBiRle8 && h.bit_count != 8) ||
      (h.compression == kBiRle4 && h.bit_count != 4) ||
      (bit_fields && h.bit_count != 16 && h.bit_count != 32)) {
    return Fail(error, "compression does not match the bits per pixel");
  }
  if (layout.core && h.bit_count != 1 && h.bit_count != 4 && h.bit_count != 8 && h.bit_count != 24)
    return Fail(error, "unsupported bits per pixel");
  std::uint32_t masks[3] = {0, 0, 0};
  if (bit_fields) {
    // Masks follow a 40-byte header; later headers hold them in their own fields.
    std::size_t at = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    if (header_size == kBmpInfoHeaderSize) {
      layout.mask_bytes = h.compression == kBiAlphaBitFields ? 16 : 12;
      if (bytes.size() < at + layout.mask_bytes) return Fail(error, "bitmap masks cut short");
    }
    for (int i = 0; i < 3; ++i) masks[i] = U32(bytes, at + 4 * static_cast<std::size_t>(i));
    if (masks[0] == 0 && masks[1] == 0 && masks[2] == 0)
      return Fail(error, "bitmap masks pick no colour");
  }
  const bool top_down = h.height < 0;
  if (top_down && h.compression != kBiRgb && !bit_fields)
    return Fail(error, "compressed top-down bitmap");
  const std::int64_t height = top_down ? -static_cast<std::int64_t>(h.height) : h.height;
  if (h.width < 1 || h.width > kMaxDibDimension || height < 1 || height > kMaxDibDimension) {
    return Fail(error, "bitmap size out of range");
  }
  h.height = static_cast<std::int32_t>(height);
  h.size = kBmpInfoHeaderSize;  // held as the 40-byte header, whatever the file had
  h.planes = 1;
  const std::size_t stride = DibStride(h.width, h.bit_count);
  const std::size_t pixel_bytes = stride * static_cast<std::size_t>(height);
  if (pixel_bytes > kMaxDibImageBytes) return Fail(error, "bitmap too large");

  // Colour table: between the header (and its masks) and the bits, never overlapping either.
  const std::size_t table_start = kBmpFileHeaderSize + header_size + layout.mask_bytes;
  const std::size_t entry_bytes = layout.core ? 3 : 4;
  if (bits_offset < table_start || bits_offset > bytes.size()) {
    return Fail(error, "bitmap bits offset out of range");
  }
  const std::size_t table_room = (bits_offset - table_start) / entry_bytes;
  std::size_t colors = layout.core ? 0 : h.colors_used;
  // A count past what the pixels can name, or past the bits offset, is cut to what is there;
  // but a table said to run past the end of the file was never written whole: its count is
  // damage, and every colour read through it could be too.
  if (colors > (bytes.size() - table_start) / entry_bytes)
    return Fail(error, "bitmap colour table runs past the end of the file");
  if (h.bit_count <= 8) {
    const std::size_t full = std::size_t{1} << h.bit_count;
    if (colors == 0 || colors > full) colors = full;
  } else {
    colors = std::min<std::size_t>(colors, 256);
  }
  if (bit_fields) colors = 0;  // the masks, not a table, give the colours
  colors = std::min(colors, table_room);
  if (h.bit_count <= 8 && colors == 0) return Fail(error, "bitmap without a colour table");
  h.colors_used = static_cast<std::uint32_t>(colors);
  out->info.colors.assign(4 * colors, 0);
  for (std::size_t i = 0; i < colors; ++i) {
    for (std::size_t c = 0; c < 3; ++c)
      out->info.colors[4 * i + c] =
          static_cast<std::uint8_t>(bytes[table_start + entry_bytes * i + c]);
  }

  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + bits_offset;
  std::size_t available = bytes.size() - bits_offset;
  if (h.compression == kBiRgb || bit_fields) {
    if (available < pixel_bytes) return Fail(error, "bitmap bits cut short");
    out->bits.resize(pixel_bytes);
    for (std::int64_t row = 0; row < height; ++row) {
      const std::int64_t from = top_down ? height - 1 - row : row;  // top-down files are turned
      std::copy_n(
          data + stride * static_cast<std::size_t>(from), stride,
          out->bits.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row)));
    }
    if (bit_fields) {
      out->bits =
          ExpandBitFields(out->bits.data(), h.width, static_cast<int>(height), h.bit_count, masks);
      h.bit_count = 24;
      h.compression = kBiRgb;
    }
    h.image_size = static_cast<std::uint32_t>(out->bits.size());
    if (IndexPastTable(out->bits.data(), h.width, static_cast<int>(height), h.bit_count, colors))
      return Fail(error, "a pixel names a colour past the colour table");
  } else {
    if (h.image_size != 0) available = std::min<std::size_t>(available, h.image_size);
    std::vector<std::uint8_t> rows(pixel_bytes, 0);
    if (!ExpandRle(data, available, h.width, static_cast<int>(height), h.bit_count, rows.data()))
      return Fail(error, "bitmap runs damaged");
    if (IndexPastTable(rows.data(), h.width, static_cast<int>(height), h.bit_count, colors))
      return Fail(error, "a pixel names a colour past the colour table");
    if (h.compression == kBiRle8) {
      out->bits = std::move(rows);
      h.compression = kBiRgb;
      h.image_size = static_cast<std::uint32_t>(pixel_bytes);
    } else {
      out->bits.assign(data, data + available);  // drawn and rotated through ExpandRle
      h.image_size = static_cast<std::uint32_t>(available);
    }
  }
  out->info.header = h;
  return true;
}

void ExpandRle4Rows(DibData& image) {
  DibHeader& h = image.info.header;
  if (h.compression != kBiRle4) return;
  std::vector<std::uint8_t> rows(DibStride(h.width, 4) * static_cast<std::size_t>(h.height), 0);
  ExpandRle(image.bits.data(), image.bits.size(), h.width, h.height, 4, rows.data());
  image.bits.swap(rows);
  h.compression = kBiRgb;
  h.image_size = static_cast<std::uint32_t>(image.bits.size());
}

bool ReadBmpFile(const std::string& path, long offset, DibData* out, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "cannot open the bitmap file");
  if (offset < 0) return Fail(error, "bitmap position out of range");
  file.seekg(0, std::ios::end);
  const std::streamoff length = file.tellg();
  if (length < 0 || offset > length) return Fail(error, "bitmap position out of range");
  const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(length - offset),
                                                   kMaxDibImageBytes + (1u << 20));
  std::string bytes(wanted, '\0');
  file.seekg(offset);
  file.read(bytes.data(), static_cast<std::streamsize>(wanted));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return ParseBmp(bytes, out, error);
}

std::string EncodeBmp(const DibData& image) {
  const DibHeader& h = image.info.header;
  if (h.compression != kBiRgb) return {};
  const std::uint32_t entries = std::max<std::uint32_t>(h.colors_used, 1);
  const std::uint32_t bits_offset = 54 + 4 * entries;
  std::string out;
  out.reserve(bits_offset + image.bits.size());
  Put16(out, 0x4D42);
  Put32(out, static_cast<std::uint32_t>(bits_offset + image.bits.size()));
  Put32(out, 0);
  Put32(out, bits_offset);
  Put32(out, kBmpInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(h.width));
  Put32(out, static_cast<std::uint32_t>(h.height));
  Put16(out, 1);
  Put16(out, h.bit_count);
  Put32(out, kBiRgb);
  Put32(out, static_cast<std::uint32_t>(image.bits.size()));
  Put32(out, static_cast<std::uint32_t>(h.x_pixels_per_meter));
  Put32(out, static_cast<std::uint32_t>(h.y_pixels_per_meter));
  Put32(out, h.colors_used);
  Put32(out, h.colors_important);
  for (std::uint32_t i = 0; i < 4 * entries; ++i) {
    out.push_back(i < image.info.colors.size() ? static_cast<char>(image.info.colors[i]) : '\0');
  }
  out.append(reinterpret_cast<const char*>(image.bits.data()), image.bits.size());
  return out;
}

bool WriteBmpFile(const std::string& path, const DibData& image, std::string* error) {
  const std::string bytes = EncodeBmp(image);
  if (bytes.empty()) return Fail(error, "only uncompressed bitmaps are written");
  return platform::WriteFileAtomically(path, bytes, error);
}

}  // namespace view
