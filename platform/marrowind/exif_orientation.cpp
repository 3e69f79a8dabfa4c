/*
 * Reads the orientation number from an EXIF block and maps stored pixels to their places in the
 * upright picture. ExifOrientation walks the block's first directory through TiffBytes; missing,
 * cut short or out-of-range data gives 1, so callers need no error path. TurnFor joins that number
 * with the stored size, and Turn::Of works from what TurnFor recorded.
 */
#include "platform/marrowind/exif_orientation.h"

#include <cstdint>
#include <cstring>

namespace marrowind {
namespace {

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;
constexpr std::size_t kExifMarkLength = 6;  // "Exif\0\0"

// Numbers of the block's TIFF structure, in its own byte order; every read is checked.
class TiffBytes {
 public:
  TiffBytes(const unsigned char* data, std::size_t length, bool little)
      : data_(data), length_(length), little_(little) {}
  bool U16(std::size_t at, unsigned* out) const {
    // Testing `at` first keeps the subtraction from wrapping; `at + 2 > length_` could overflow
    // for a huge offset.
    if (at > length_ || length_ - at < 2) return false;
    *out = little_ ? data_[at] | (data_[at + 1] << 8) : (data_[at] << 8) | data_[at + 1];
    return true;
  }
  bool U32(std::size_t at, std::uint32_t* out) const {
    unsigned first = 0, second = 0;
    if (!U16(at, &first) || !U16(at + 2, &second)) return false;
    *out = little_ ? first | (std::uint32_t{second} << 16) : (std::uint32_t{first} << 16) | second;
    return true;
  }

 private:
  const unsigned char* data_;
  std::size_t length_;
  bool little_;
};

}  // namespace

int ExifOrientation(const unsigned char* data, std::size_t length) {
  // The 8 bytes after the mark are the TIFF header, so the byte-order letters below can be read
  // unchecked.
  if (data == nullptr || length < kExifMarkLength + 8 ||
      std::memcmp(data, "Exif\0\0", kExifMarkLength) != 0)
    return 1;
  // Offsets inside the block count from here, not from the mark.
  const unsigned char* tiff = data + kExifMarkLength;
  const std::size_t size = length - kExifMarkLength;
  bool little = false;
  if (tiff[0] == 'I' && tiff[1] == 'I')
    little = true;
  else if (!(tiff[0] == 'M' && tiff[1] == 'M'))
    return 1;
  const TiffBytes in(tiff, size, little);
  std::uint32_t first_directory = 0;
  unsigned entries = 0;
  if (!in.U32(4, &first_directory) || !in.U16(first_directory, &entries)) return 1;
  for (unsigned i = 0; i < entries; ++i) {
    // A directory is a 2-byte count, then 12-byte entries: with the directory at 8, entry 1 starts
    // at 8 + 2 + 12 = 22.
    const std::size_t entry = std::size_t{first_directory} + 2 + 12 * std::size_t{i};
    unsigned tag = 0, type = 0, value = 0;
    // An overstated count ends here, at the first entry outside the block.
    if (!in.U16(entry, &tag) || !in.U16(entry + 2, &type)) return 1;
    if (tag != kOrientationTag) continue;
    // A short sits in the first two bytes of the value field in either byte order. The first
    // orientation entry decides; later ones are not looked at.
    if (type != kShortType || !in.U16(entry + 8, &value)) return 1;
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

Turn TurnFor(int orientation, unsigned width, unsigned height) {
  Turn turn;
  turn.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
  turn.stored_width = width;
  turn.stored_height = height;
  const bool across = turn.orientation >= 5;  // a quarter turn: width and height change places
  turn.width = across ? height : width;
  turn.height = across ? width : height;
  turn.identity = turn.orientation == 1;
  return turn;
}

Place Turn::Of(unsigned x, unsigned y) const {
  // Needs x < w and y < h, or the unsigned subtractions wrap. For a stored 4 x 3 picture with
  // orientation 6, (0, 0) lands at (2, 0), the top right of the 3 x 4 result.
  const unsigned w = stored_width, h = stored_height;
  switch (orientation) {
    case 2:  // mirrored left to right
      return {w - 1 - x, y};
    case 3:  // half a turn
      return {w - 1 - x, h - 1 - y};
    case 4:  // mirrored top to bottom
      return {x, h - 1 - y};
    case 5:  // mirrored along the falling diagonal
      return {y, x};
    case 6:  // a quarter turn clockwise
      return {h - 1 - y, x};
    case 7:  // mirrored along the rising diagonal
      return {h - 1 - y, w - 1 - x};
    case 8:  // a quarter turn counter-clockwise
      return {y, w - 1 - x};
    default:
      return {x, y};
  }
}

}  // namespace marrowind
