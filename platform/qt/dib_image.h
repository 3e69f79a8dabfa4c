#pragma once
// Device-independent image rows turned into a QImage, and colour words into Qt colours.

#include <QImage>

#include "platform/canvas.h"

namespace platform::qt {

inline QRgb ToQRgb(ColorRef color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}
inline ColorRef FromQRgb(QRgb rgb) {
  return static_cast<ColorRef>(qRed(rgb)) | (static_cast<ColorRef>(qGreen(rgb)) << 8) |
         (static_cast<ColorRef>(qBlue(rgb)) << 16);
}

// The image top-down in Format_RGB32; a null image for a bit count other than 1, 4, 8, 16, 24,
// 32, a size below 1 or no bits.
QImage QImageFromDib(const DibPixels& image);

}  // namespace platform::qt
