/*
 * Converts bottom-up DIB rows of six bit depths into a top-down QImage, one pixel at a time.
 * Depths up to 8 go through PaletteEntry; the deeper ones carry their colour in the pixel.
 */
#include "platform/qt/dib_image.h"

namespace platform::qt {
namespace {

QRgb PaletteEntry(const DibPixels& image, unsigned index) {
  // An index past the colour table, or a missing table, gives black instead of a read out of
  // bounds.
  if (image.colors == nullptr || index >= static_cast<unsigned>(image.color_count))
    return qRgb(0, 0, 0);
  // Entries take four bytes, blue first: index 2 starts at byte 8.
  const std::uint8_t* entry = image.colors + 4 * index;
  return qRgb(entry[2], entry[1], entry[0]);
}

}  // namespace

QImage QImageFromDib(const DibPixels& image) {
  const int bits = image.bit_count;
  if (image.width < 1 || image.height < 1 || image.bits == nullptr) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
  QImage result(image.width, image.height, QImage::Format_RGB32);
  if (result.isNull()) return {};
  const std::size_t stride = static_cast<std::size_t>(DibPixels::Stride(image.width, bits));
  for (int y = 0; y < image.height; ++y) {
    // The last stored row is the top one: with height 3, y = 0 reads row 2.
    const std::uint8_t* row = image.bits + stride * static_cast<std::size_t>(image.height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < image.width; ++x) {
      switch (bits) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
          out[x] = PaletteEntry(image, (row[x >> 3] >> (7 - (x & 7))) & 1u);
          break;
        case 4:
          out[x] = PaletteEntry(image, (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4);
          break;
        case 8:
          out[x] = PaletteEntry(image, row[x]);
          break;
        case 16: {
          const unsigned word = row[2 * x] | (row[2 * x + 1] << 8);
          // Repeats the top bits below, so 31 becomes 255 rather than 248.
          const auto five = [](unsigned v) { return static_cast<int>((v << 3) | (v >> 2)); };
          out[x] = qRgb(five((word >> 10) & 31), five((word >> 5) & 31), five(word & 31));
          break;
        }
        case 24:
          out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        default:
          out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
          break;
      }
    }
  }
  return result;
}

}  // namespace platform::qt
