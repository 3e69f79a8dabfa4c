/*
 * Draws a metafile file as a picture, telling its kind from its bytes. The enhanced form is tried
 * first, then the placeable one, and what is left is played as a plain metafile, whose header
 * PlayMetafile checks. The code here works out a target rectangle; the players do the drawing. A
 * result of 0 can therefore follow a partly drawn picture, when the player met a damaged record.
 */
#include "view/metafile_picture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "view/enhanced_metafile.h"
#include "view/metafile_format.h"

namespace view {
namespace {

// The file's bytes from `offset` on; empty when it cannot be read there.
std::vector<std::uint8_t> ReadFileFrom(const std::string& path, long offset) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // An offset of 0 or less reads from the start; a read past the end gives no bytes, which the
  // caller takes as a missing file.
  if (offset > 0 && !in.seekg(offset)) return {};
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

int DrawMetafilePicture(const DrawPrimitive* record, platform::Canvas& canvas,
                        const MetafilePlacement& place, const std::string& path) {
  // Records carrying the bits themselves are embedded metafiles, drawn elsewhere.
  if (record != nullptr && (MetafileBits(*record) != nullptr || record->picture == nullptr))
    return 0;
  const std::string name = record != nullptr ? std::string(record->picture) : path;
  const long offset = record != nullptr ? FileOffset(*record) : 0;
  const std::vector<std::uint8_t> bytes = ReadFileFrom(name, offset);
  if (bytes.empty()) return 0;

  int emf_width = 0, emf_height = 0;
  if (EnhancedMetafileSize(bytes.data(), bytes.size(), &emf_width, &emf_height)) {
    // An enhanced metafile a user saved: at its own size in pixels, or fitted into the box.
    platform::Rect dest{place.x, place.y, place.x + place.box_width, place.y + place.box_height};
    if (place.units_per_pixel > 0) {
      const std::int64_t scale = record != nullptr ? MetafileScale(*record) : 1024;
      // A scale of 1024 is one to one at 1024 units per pixel: 300 pixels stay 300, and at 2048
      // units they become 150.
      const std::int64_t width = scale * emf_width / place.units_per_pixel;
      const std::int64_t height = scale * emf_height / place.units_per_pixel;
      // The limit leaves half the int range for adding the corner's x and y.
      if (width < 1 || height < 1 || width > INT32_MAX / 2 || height > INT32_MAX / 2) return 0;
      dest = {place.x, place.y, place.x + static_cast<int>(width),
              place.y + static_cast<int>(height)};
    }
    return PlayEnhancedMetafileFitted(bytes.data(), bytes.size(), canvas, dest) ? 1 : 0;
  }
  PlaceableHeader header;
  if (ReadPlaceableHeader(bytes.data(), bytes.size(), &header)) {
    const std::int64_t w = header.bounds.Width(), h = header.bounds.Height();
    if (header.units_per_inch == 0 || w < 1 || h < 1) return 0;
    if (place.units_per_pixel <= 0) {
      return PlayPlaceableFitted(
                 bytes.data(), bytes.size(), canvas,
                 {place.x, place.y, place.x + place.box_width, place.y + place.box_height})
                 ? 1
                 : 0;
    }
    const std::int64_t scale = record != nullptr ? MetafileScale(*record) : 1024;
    const std::int64_t per = std::int64_t{header.units_per_inch} * place.units_per_pixel;
    // This makes 72 pixels to the inch when the scale equals the units per pixel. 2880 units at
    // 1440 per inch, with both at 1024, give 1024 * 2880 * 72 / (1440 * 1024) = 144; multiplying
    // first keeps the fraction that dividing early would lose.
    const std::int64_t width = scale * w * 72 / per, height = scale * h * 72 / per;
    if (width < 1 || height < 1 || width > INT32_MAX / 2 || height > INT32_MAX / 2) return 0;
    const platform::Rect dest{place.x, place.y, place.x + static_cast<int>(width),
                              place.y + static_cast<int>(height)};
    return PlayMetafile(bytes.data() + kPlaceableHeaderSize, bytes.size() - kPlaceableHeaderSize,
                        canvas, dest, &header.bounds)
               ? 1
               : 0;
  }
  // A plain metafile has no size of its own: the record's box is where it goes.
  if (record == nullptr || place.box_width < 1 || place.box_height < 1) return 0;
  const platform::Rect dest{place.x, place.y, place.x + place.box_width,
                            place.y + place.box_height};
  return PlayMetafile(bytes.data(), bytes.size(), canvas, dest, nullptr) ? 1 : 0;
}

}  // namespace view
