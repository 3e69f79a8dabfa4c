#pragma once
// Where a text's cell lies from the reference point the text alignment names: the offset of
// its top-left corner, for every surface that places texts itself.

#include "platform/canvas.h"

namespace platform {

// `width` is the text's advance, `ascent` and `height` its font's.
inline Point TextCellOffset(unsigned align, int width, int ascent, int height) {
  Point offset;
  if ((align & kTextAlignCenter) == kTextAlignCenter)
    offset.x = -width / 2;
  else if ((align & kTextAlignRight) != 0)
    offset.x = -width;
  if ((align & kTextAlignBaseline) == kTextAlignBaseline)
    offset.y = -ascent;
  else if ((align & kTextAlignBottom) != 0)
    offset.y = -height;
  return offset;
}

}  // namespace platform
