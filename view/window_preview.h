#pragma once
// The window list's small picture of a sheet window: the sheet (or its one picture) scaled by
// its longer side into a square and centred, or a back-buffer document's bitmap copied or
// stretched (plainly when shrunk no more than twice, smoothly beyond).

#include <cstdint>

#include "platform/canvas.h"
#include "view/tiff_export.h"

struct DrawPrimitive;

namespace view {

inline constexpr double kSmallestPreviewScale = 0.001;

// Where a bitmap of `width` × `height` pixels goes in a preview of `preview` pixels.
struct BitmapPreviewPlacement {
  platform::Rect dest;
  bool copied = false;  // 1:1
  bool smooth = false;  // halftone, else colour-on-colour
};
// False when a side is 0 or the scale is too small to show anything.
bool PlaceBitmapPreview(platform::Size preview, int width, int height,
                        BitmapPreviewPlacement* placement);

// The drawing scale and origin that centre `extent` (drawing units) in the preview.
struct SheetPreviewPlacement {
  int units_per_pixel = 0;
  int origin_x = 0, origin_y = 0;  // pixels, subtracted after scaling
};
bool PlaceSheetPreview(platform::Size preview, const DrawingExtent& extent,
                       SheetPreviewPlacement* placement);

// Paints the sheet (its overlay picture first) centred on `canvas` of `preview` pixels with the
// window list's paint mode; the drawing state and draw target are as before afterwards.
// False when there was nothing to show.
bool PaintSheetPreview(platform::Canvas& canvas, platform::Size preview, int sheet_row,
                       DrawPrimitive* overlay);

// Copies a back-buffer bitmap into the preview.
bool PaintBitmapPreview(platform::Canvas& canvas, platform::Size preview, platform::Canvas& bitmap,
                        int width, int height);

}  // namespace view
