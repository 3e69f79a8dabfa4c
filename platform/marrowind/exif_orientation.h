#pragma once
// The orientation an EXIF block (a JPEG's APP1 segment) gives its picture, and where each pixel
// of the stored picture lands when it is shown that way up.

#include <cstddef>

namespace marrowind {

// The orientation tag's value, 1 (as stored) to 8; 1 when the block has none or is damaged.
int ExifOrientation(const unsigned char* data, std::size_t length);

struct Place {
  unsigned x, y;
};

// The shown picture's size and the place of the stored pixel (x, y) in it.
struct Turn {
  int orientation = 1;
  unsigned stored_width = 0, stored_height = 0;
  unsigned width = 0, height = 0;  // as shown
  bool identity = true;
  Place Of(unsigned x, unsigned y) const;
};
Turn TurnFor(int orientation, unsigned width, unsigned height);

}  // namespace marrowind
