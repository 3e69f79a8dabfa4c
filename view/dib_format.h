#pragma once
// Windows bitmap (BMP) files: the 14-byte file header, the info header, the colour table and the
// pixel rows, read field by field (little-endian) and written the same way. Every info header
// version is read (12, 16..64, 40, 52, 56, 108, 124 bytes) and held as the 40-byte one. Nothing
// in a header is trusted: sizes, colour counts, the bits offset, compressed runs and the colour
// indices of the pixels are all checked against the bytes that are really there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace view {

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
// Pixels of 16 or 32 bits whose channels masks place; read as 24-bit rows.
inline constexpr std::uint32_t kBiBitFields = 3;
inline constexpr std::uint32_t kBiAlphaBitFields = 6;

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;
inline constexpr std::size_t kBmpCoreHeaderSize = 12;  // the oldest files' header

// Images wider or taller than this, or with more pixel bytes, are refused as damaged.
inline constexpr int kMaxDibDimension = 32768;
inline constexpr std::size_t kMaxDibImageBytes = 64u << 20;

struct DibHeader {
  std::uint32_t size = kBmpInfoHeaderSize;
  std::int32_t width = 0;
  std::int32_t height = 0;  // bottom-up rows once read
  std::uint16_t planes = 1;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t image_size = 0;  // bytes of `bits`
  std::int32_t x_pixels_per_meter = 0;
  std::int32_t y_pixels_per_meter = 0;
  std::uint32_t colors_used = 0;  // entries of the colour table
  std::uint32_t colors_important = 0;
};

// Header and colour table (blue, green, red, 0 per entry).
struct DibInfo {
  DibHeader header;
  std::vector<std::uint8_t> colors;
};

// A whole image: rows bottom-up, padded to 4 bytes; RLE4 data stays compressed.
struct DibData {
  DibInfo info;
  std::vector<std::uint8_t> bits;
};

inline std::size_t DibStride(std::int64_t width, int bit_count) {
  return static_cast<std::size_t>(((bit_count * width + 31) / 32) * 4);
}

// Reads a BMP file held in `bytes` (which start at its file header). RLE8 data is expanded, a
// top-down image is turned bottom-up, RLE4 data is kept as it stands, masked 16- and 32-bit
// pixels become 24-bit ones and a 12-byte header's 3-byte colours become 4-byte ones. Runs that
// end before the image does, and pixels naming a colour past the table, are damage. On failure
// returns false with a reason in `*error`.
bool ParseBmp(std::string_view bytes, DibData* out, std::string* error);

// Reads the BMP file at `path` whose file header starts `offset` bytes in.
bool ReadBmpFile(const std::string& path, long offset, DibData* out, std::string* error);

// Expands run-length data (RLE8 for bit_count 8, RLE4 for 4) into zeroed rows of `width` x
// `height` pixels. Runs never wrap into the next row and never pass the last row; false when
// the data was damaged (what could be placed is kept).
bool ExpandRle(const std::uint8_t* data, std::size_t size, int width, int height, int bit_count,
               std::uint8_t* rows);

// RLE4 data (kept compressed by ParseBmp) turned into plain 4-bit rows; an uncompressed image
// stays as it is. Drawing and turning work on plain rows.
void ExpandRle4Rows(DibData& image);

// The file bytes of an uncompressed image: bits offset 54 + 4 x max(colours, 1). Empty for a
// compressed image.
std::string EncodeBmp(const DibData& image);

// Writes EncodeBmp's bytes so that a failed write leaves any old file untouched.
bool WriteBmpFile(const std::string& path, const DibData& image, std::string* error);

}  // namespace view
