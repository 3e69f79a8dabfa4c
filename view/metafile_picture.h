#pragma once
// Metafile files drawn as pictures: a record of a picture window or sheet (its scale in 1/1024
// and the picture's place in the file), or a file fitted into a box.
#include <string>

#include "kb/draw_primitive.h"
#include "platform/canvas.h"

namespace view {

// Where and how large the picture is drawn. With `units_per_pixel` above 0 a placeable file
// takes its own size at that zoom (times the record's scale) with its corner at (x, y);
// without, it is fitted into the box with its aspect kept and centred.
struct MetafilePlacement {
  int units_per_pixel = 0;
  int x = 0, y = 0;
  int box_width = 0, box_height = 0;
};

// Draws the file the record names (null record: `path`). A file that is not placeable plays
// into the box, and only for a record. 1 drawn, 0 not (missing, foreign or damaged file).
int DrawMetafilePicture(const DrawPrimitive* record, platform::Canvas& canvas,
                        const MetafilePlacement& place, const std::string& path);

}  // namespace view
