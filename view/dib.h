#pragma once
// One device-independent bitmap as the program shows it: loaded from a BMP file (or taken from
// an image in memory and saved under its name), turned to the requested rotation once, and drawn
// through a Canvas stretched, at natural size or with white left transparent.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "view/dib_format.h"

namespace view {

// What a caller wants drawn; usually filled on the stack. The pointers are only read during the
// call that is handed the request; a stored copy clears them.
struct BitmapRequest {
  std::string name;               // BMP file name, compared byte for byte
  long file_offset = 0;           // where the BMP file header starts in the file
  const DibInfo* info = nullptr;  // with `bits`: an image in memory
  const std::uint8_t* bits = nullptr;
  int rotation = 0;  // 0, 90, 180 or 270 degrees, counter-clockwise on screen
  double scale = 1.0;
  int use_palette = 0;
  int palette_foreground = 0;
  int evictable = 0;
  int transparent = 0;                          // white pixels are not drawn
  int natural_size = 0;                         // with no destination size: draw unscaled
  const platform::Rect* destination = nullptr;  // right and bottom 0 = no size
  const platform::Rect* clip = nullptr;
};

class CDib {
 public:
  explicit CDib(const BitmapRequest& request);

  bool HasImage() const { return has_image_; }
  // Bytes of pixel data held (what the cache counts); 0 without an image.
  std::size_t GetImageSize() const { return has_image_ ? data_.bits.size() : 0; }
  bool IsEvictable() const { return request_.evictable != 0; }
  // Same file offset, same rotation, same name.
  bool Matches(const BitmapRequest& request) const;

  // Takes over a request's drawing choices, keeping this object's own name.
  void UpdateRequest(const BitmapRequest& request);
  const BitmapRequest& request() const { return request_; }
  const DibData& data() const { return data_; }
  int width() const { return data_.info.header.width; }
  int height() const { return data_.info.header.height; }
  int rotation() const { return rotation_; }

  // Turns the image to `angle` (0, 90, 180, 270) from the rotation it has; false for another
  // angle or when memory runs out (the image is then as it was).
  bool Rotate(int angle);

  // Draws at (x, y): a natural-size draw with 0 x 0 copies 1:1, otherwise the image is stretched
  // to width x height (0 = the image's own). 0 without an image.
  int Draw(platform::Canvas& canvas, bool natural_size, int x, int y, int width, int height) const;

 private:
  bool LoadFromMemory(const BitmapRequest& request);

  BitmapRequest request_;
  DibData data_;
  bool has_image_ = false;
  int rotation_ = 0;
};

}  // namespace view
