/*
 * Parses a BMP image once, at construction, and draws the resulting pixels through the shared
 * screen copies or straight to a printer. A zero size marks a picture that could not be read, and
 * both drawing methods test for it first.
 */
#include "view/bitmap_picture.h"

#include <string_view>

namespace view {

CBitmapPicture::CBitmapPicture(const std::string& name, const std::uint8_t* image,
                               std::size_t length, int value, bool keep)
    : name_(name.substr(0, 1023)), kept_(keep), value_(value) {
  std::string error;
  if (image == nullptr ||
      !ParseBmp(std::string_view(reinterpret_cast<const char*>(image), length), &dib_, &error) ||
      dib_.info.header.compression != kBiRgb) {
    // A compressed image is dropped like a damaged one, and the keep request with it.
    dib_ = {};
    kept_ = false;
    return;
  }
  width_ = dib_.info.header.width;
  height_ = dib_.info.header.height;
}

int CBitmapPicture::Draw(platform::Canvas& canvas, platform::Point at, const platform::Rect& box,
                         double zoom) {
  (void)box;
  if (width_ <= 0 || height_ <= 0) return 0;
  return copies_.Draw(canvas, at, zoom, DibPixelsOf(dib_));
}

int CBitmapPicture::DrawForPrint(platform::Canvas& canvas, double zoom, int x, int y) {
  if (width_ <= 0 || height_ <= 0) return 0;
  return DrawPictureForPrint(canvas, zoom, x, y, DibPixelsOf(dib_));
}

}  // namespace view
