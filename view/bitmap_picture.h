#pragma once
// A picture held as a BMP file image in memory (what the JPEG conversion hands back): read
// through the checked BMP reader within its length, drawn on screen through a device bitmap
// (with a halftoned copy for zoomed-out views) and on a printer stretched directly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "view/dib_format.h"
#include "view/picture_copies.h"

namespace view {

class CBitmapPicture {
 public:
  // Takes the BMP file image of `length` bytes; `value` is the creator's (the image length).
  // A damaged image leaves a picture of no size, which draws nothing.
  CBitmapPicture(const std::string& name, const std::uint8_t* image, std::size_t length, int value,
                 bool keep);

  // 0 without pixels; else as a GIF picture's screen drawing: 1 stretched, 0 copied.
  int Draw(platform::Canvas& canvas, platform::Point at, const platform::Rect& box, double zoom);
  // 1 drawn stretched to (-zoom x x, -zoom x y), zoom times its size; 0 without pixels.
  int DrawForPrint(platform::Canvas& canvas, double zoom, int x, int y);

  int width() const { return width_; }
  int height() const { return height_; }
  int value() const { return value_; }
  const std::string& name() const { return name_; }
  bool kept() const { return kept_; }
  const DibData& dib() const { return dib_; }
  const PictureScreenCopies& screen_copies() const { return copies_; }

 private:
  std::string name_;
  DibData dib_;
  bool kept_ = false;
  int width_ = 0, height_ = 0;
  int value_ = 0;
  PictureScreenCopies copies_;
};

}  // namespace view
