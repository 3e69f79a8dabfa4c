#pragma once
// A picture file of the user (placeable or enhanced metafile, JPEG, GIF, or any other file as a
// bitmap) drawn fitted into a box with its aspect kept and centred, on a white ground.

#include <string>

#include "platform/canvas.h"

namespace view {

struct PictureFileRequest {
  // The picture. A symbol picture name ("sym" or "smb") stands for the first readable file of
  // its stem as "bmp", "wmf" or "gif". Empty: the fallback bitmap.
  std::string path;
  std::string fallback_bitmap;  // a bitmap file drawn when there is no path
  long file_offset = 0;         // where a bitmap's file header starts in its file
  bool use_palette = false;     // a bitmap's own palette is asked for
  std::string image_library;    // converts JPEG pictures
};

// Metafiles, JPEG and GIF pictures: 1, also when the file could not be read (the box is then
// white; a JPEG the image library cannot convert leaves the box as it was). Any other file is drawn
// as a bitmap: 1 drawn, 0 when it is none. Without a path and in a box whose right edge is at most
// 165, the fallback bitmap is drawn from the box's corner unfitted: at its own size when the right
// edge is above 161, else shrunk by right edge / 162.
int DrawPictureFileFitted(platform::Canvas& canvas, const platform::Rect& box,
                          const PictureFileRequest& request);

// The picture kind of a path by its extension: "wmf", "emf", "jpg", "gif", "bmp" or empty.
std::string PictureKindOf(const std::string& path);

}  // namespace view
