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
  long x = 0, y = 0;
  std::size_t at = 0;
  const auto put = [&](std::uint8_t value) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
      std::uint8_t* row = rows + stride * static_cast<std::size_t>(y);
      if (four) {
        std::uint8_t& cell = row[x / 2];
        cell = (x & 1) ? static_cast<std::uint8_t>((cell & 0xF0) | (value & 0x0F))
                       : static_cast<std::uint8_t>((cell & 0x0F) | (value << 4));
      } else {
        row[x] = value;
      }
    }
    ++x;  // a run that passes the row's end is cut there: it never spills into the next row
  };
  while (y < height) {
    if (at + 2 > size) return false;  // ended without the end-of-image mark
    const std::uint8_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count && x < width; ++i)
        put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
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
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      if (at + bytes > size) return false;
      for (int i = 0; i < value; ++i) {
        put(four ? ((i & 1) ? data[at + i / 2] & 0x0F : data[at + i / 2] >> 4) : data[at + i]);
      }
      at += bytes + (bytes & 1);
    }
  }
  return true;  // runs past the last row are cut off
}

bool ParseBmp(std::string_view bytes, DibData* out, std::string* error) {
  if (bytes.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize)
    return Fail(error, "file too short for a bitmap");
  if (U16(bytes, 0) != 0x4D42) return Fail(error, "not a bitmap file (no \"BM\")");
  const std::uint32_t bits_offset = U32(bytes, 10);
  DibHeader h;
  h.size = U32(bytes, 14);
  if (h.size != kBmpInfoHeaderSize) return Fail(error, "unsupported bitmap header version");
  h.width = static_cast<std::int32_t>(U32(bytes, 18));
  h.height = static_cast<std::int32_t>(U32(bytes, 22));
  h.planes = U16(bytes, 26);
  h.bit_count = U16(bytes, 28);
  h.compression = U32(bytes, 30);
  h.image_size = U32(bytes, 34);
  h.x_pixels_per_meter = static_cast<std::int32_t>(U32(bytes, 38));
  h.y_pixels_per_meter = static_cast<std::int32_t>(U32(bytes, 42));
  h.colors_used = U32(bytes, 46);
  h.colors_important = U32(bytes, 50);

  if (h.compression > kBiRle4) return Fail(error, "unsupported bitmap compression");
  if (!BitCountKnown(h.bit_count)) return Fail(error, "unsupported bits per pixel");
  if ((h.compression == kBiRle8 && h.bit_count != 8) ||
      (h.compression == kBiRle4 && h.bit_count != 4)) {
    return Fail(error, "compression does not match the bits per pixel");
  }
  const bool top_down = h.height < 0;
  if (top_down && h.compression != kBiRgb) return Fail(error, "compressed top-down bitmap");
  const std::int64_t height = top_down ? -static_cast<std::int64_t>(h.height) : h.height;
  if (h.width < 1 || h.width > kMaxDibDimension || height < 1 || height > kMaxDibDimension) {
    return Fail(error, "bitmap size out of range");
  }
  h.height = static_cast<std::int32_t>(height);
  h.planes = 1;
  const std::size_t stride = DibStride(h.width, h.bit_count);
  const std::size_t pixel_bytes = stride * static_cast<std::size_t>(height);
  if (pixel_bytes > kMaxDibImageBytes) return Fail(error, "bitmap too large");

  // Colour table: between the info header and the bits, never overlapping either.
  if (bits_offset < kBmpFileHeaderSize + kBmpInfoHeaderSize || bits_offset > bytes.size()) {
    return Fail(error, "bitmap bits offset out of range");
  }
  const std::size_t table_room = (bits_offset - kBmpFileHeaderSize - kBmpInfoHeaderSize) / 4;
  std::size_t colors = h.colors_used;
  if (h.bit_count <= 8) {
    const std::size_t full = std::size_t{1} << h.bit_count;
    if (colors == 0 || colors > full) colors = full;
  } else {
    colors = std::min<std::size_t>(colors, 256);
  }
  colors = std::min(colors, table_room);
  if (h.bit_count <= 8 && colors == 0) return Fail(error, "bitmap without a colour table");
  h.colors_used = static_cast<std::uint32_t>(colors);
  out->info.colors.assign(bytes.begin() + 54,
                          bytes.begin() + 54 + static_cast<std::ptrdiff_t>(4 * colors));
  for (std::size_t i = 3; i < out->info.colors.size(); i += 4) out->info.colors[i] = 0;

  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + bits_offset;
  std::size_t available = bytes.size() - bits_offset;
  if (h.compression == kBiRgb) {
    if (available < pixel_bytes) return Fail(error, "bitmap bits cut short");
    out->bits.resize(pixel_bytes);
    for (std::int64_t row = 0; row < height; ++row) {
      const std::int64_t from = top_down ? height - 1 - row : row;  // top-down files are turned
      std::copy_n(
          data + stride * static_cast<std::size_t>(from), stride,
          out->bits.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row)));
    }
    h.image_size = static_cast<std::uint32_t>(pixel_bytes);
  } else {
    if (h.image_size != 0) available = std::min<std::size_t>(available, h.image_size);
    if (h.compression == kBiRle8) {
      out->bits.assign(pixel_bytes, 0);
      ExpandRle(data, available, h.width, static_cast<int>(height), 8, out->bits.data());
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
