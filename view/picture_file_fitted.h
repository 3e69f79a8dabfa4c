#pragma once
// A picture file of the user (placeable or enhanced metafile, JPEG, GIF or BMP) drawn fitted
// into a box
// with its aspect kept and centred, on a white ground.

#include <string>

#include "platform/canvas.h"

namespace view {

// 1 when the file is a picture of a kind we know (also when it could not be read: the box is
// then white), 0 for a path of no picture kind. JPEG goes through the image library at
// `image_library`.
int DrawPictureFileFitted(platform::Canvas& canvas, const platform::Rect& box,
                          const std::string& path, const std::string& image_library);

// The picture kind of a path by its extension: "wmf", "emf", "jpg", "gif", "bmp" or empty.
std::string PictureKindOf(const std::string& path);

}  // namespace view
