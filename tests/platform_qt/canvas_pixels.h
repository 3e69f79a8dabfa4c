#pragma once
// Reading a QImage canvas back as text rows ('#' where a pixel is not white), so a test shows
// the pixels it expects.

#include <string>
#include <vector>

#include "platform/qt/qimage_canvas.h"

namespace platform::qt::testing {

inline ColorRef PixelAt(QImageCanvas& canvas, int x, int y) {
  std::vector<ColorRef> pixels;
  canvas.ReadPixels({x, y, x + 1, y + 1}, &pixels);
  return pixels[0];
}

// Rows of the area: '#' for a non-white pixel, '.' for white.
inline std::vector<std::string> Picture(QImageCanvas& canvas, const Rect& area) {
  std::vector<ColorRef> pixels;
  canvas.ReadPixels(area, &pixels);
  std::vector<std::string> rows;
  for (int y = 0; y < area.Height(); ++y) {
    std::string row;
    for (int x = 0; x < area.Width(); ++x)
      row += pixels[static_cast<std::size_t>(y) * area.Width() + x] == kColorWhite ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// The bounding box of the non-white pixels (right and bottom excluded); empty when none.
inline Rect InkBox(QImageCanvas& canvas) {
  const Size size = canvas.SurfaceSize();
  std::vector<ColorRef> pixels;
  canvas.ReadPixels({0, 0, size.cx, size.cy}, &pixels);
  Rect box{size.cx, size.cy, 0, 0};
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      if (pixels[static_cast<std::size_t>(y) * size.cx + x] == kColorWhite) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  if (box.right == 0) return {};
  return box;
}

}  // namespace platform::qt::testing
