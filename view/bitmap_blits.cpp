/*
 * Copies pixels between canvases, either directly with a key colour or by way of a
 * device-independent image. The scaled drawing first has the source surface read back into a
 * 24-bit image and then stretches that image, so it never blits from canvas to canvas. A surface
 * that cannot be converted leaves the destination untouched.
 */
#include "view/bitmap_blits.h"

#include <vector>

namespace view {

void TransparentBlit(platform::Canvas& dest, int x, int y, int width, int height,
                     platform::Canvas& source, int source_x, int source_y, platform::ColorRef key) {
  if (width <= 0 || height <= 0) return;
  dest.TransparentBlit({x, y, x + width, y + height}, source, {source_x, source_y}, key);
}

bool ConvertBitmapToDib(platform::Canvas& bitmap, DibData* out) {
  const platform::Size size = bitmap.SurfaceSize();
  if (size.cx < 1 || size.cy < 1 || size.cx > kMaxDibDimension || size.cy > kMaxDibDimension)
    return false;
  const std::size_t stride = DibStride(size.cx, 24);
  // Both size limits are tested before the pixel buffer and the image are allocated.
  if (stride * static_cast<std::size_t>(size.cy) > kMaxDibImageBytes) return false;
  std::vector<platform::ColorRef> pixels;
  if (!bitmap.ReadPixels({0, 0, size.cx, size.cy}, &pixels)) return false;
  DibData image;
  DibHeader& h = image.info.header;
  h.width = size.cx;
  h.height = size.cy;
  h.bit_count = 24;
  h.image_size = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(size.cy));
  image.bits.assign(h.image_size, 0);
  for (int y = 0; y < size.cy; ++y) {
    // Rows are stored bottom-up: in an image three rows high, y = 0 fills the last stored row.
    std::uint8_t* row = image.bits.data() + stride * static_cast<std::size_t>(size.cy - 1 - y);
    for (int x = 0; x < size.cx; ++x) {
      const platform::ColorRef c = pixels[static_cast<std::size_t>(y) * size.cx + x];
      // Stored order is blue, green, red, while the colour value has red in its low byte: 0x112233
      // is written as 11, 22, 33.
      row[3 * x] = static_cast<std::uint8_t>(c >> 16);
      row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(c);
    }
  }
  *out = std::move(image);
  return true;
}

int StretchBitmapToDC(platform::Canvas& dest, platform::Canvas& bitmap, int x, int y,
                      double scale) {
  DibData image;
  if (!ConvertBitmapToDib(bitmap, &image)) return 0;
  const DibHeader& h = image.info.header;
  const platform::StretchMode old_mode = dest.SetStretchMode(platform::StretchMode::kHalftone);
  // With scale 0.5, x = 10 gives left = -5, and a width of 101 gives 50.
  const int left = static_cast<int>(-x * scale), top = static_cast<int>(-y * scale);
  const int width = static_cast<int>(h.width * scale), height = static_cast<int>(h.height * scale);
  const platform::DibPixels pixels{h.width, h.height, 24, nullptr, 0, image.bits.data()};
  dest.StretchDib({left, top, left + width, top + height}, {0, 0, h.width, h.height}, pixels,
                  platform::BlitOp::kSrcCopy);
  dest.SetStretchMode(old_mode);
  return 1;
}

}  // namespace view
