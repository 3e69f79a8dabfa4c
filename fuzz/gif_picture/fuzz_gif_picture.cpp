// The GIF reader on arbitrary bytes: scan and decode, then build the bitmap the screen and the
// printer draw, so damaged tables, codes and sizes reach every step that uses them.
#include <cstddef>
#include <cstdint>

#include "view/gif_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto picture = view::CGifPicture::FromBytes(data, size);
  view::DibData dib;
  if (picture->result() == view::kGifRead) (void)picture->FirstImageDib(&dib);
  return 0;
}
