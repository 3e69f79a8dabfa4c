// The BMP reader on arbitrary bytes: read, then turn and write what was read, so damaged
// headers and run-length data reach every step that uses them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "view/dib_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  view::DibData image;
  std::string error;
  if (!view::ParseBmp(std::string_view(reinterpret_cast<const char*>(data), size), &image, &error))
    return 0;
  const std::size_t pixels =
      static_cast<std::size_t>(image.info.header.width) * image.info.header.height;
  if (pixels > (1u << 20)) return 0;  // large but valid images add nothing but time
  if (image.info.header.compression == view::kBiRgb) (void)view::EncodeBmp(image);
  std::vector<std::uint8_t> rows(view::DibStride(image.info.header.width, 4) *
                                 image.info.header.height);
  if (image.info.header.compression == view::kBiRle4) {
    view::ExpandRle(image.bits.data(), image.bits.size(), image.info.header.width,
                    image.info.header.height, 4, rows.data());
  }
  return 0;
}
