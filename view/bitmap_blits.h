#pragma once
// Bitmaps of a device drawn elsewhere: an off-screen surface turned into a device-independent
// image, drawn scaled onto another device, and the key-colour transparent copy.

#include "platform/canvas.h"
#include "view/dib_format.h"

namespace view {

// Copies (x, y, width, height) of `source` to (x, y) of `dest`, leaving the destination as it
// was where the source holds `key`. The source is left as it was.
void TransparentBlit(platform::Canvas& dest, int x, int y, int width, int height,
                     platform::Canvas& source, int source_x, int source_y, platform::ColorRef key);

// The surface's pixels as a 24-bit image (bottom-up rows); false (and `out` untouched) when the
// device cannot be read back or has no pixels.
bool ConvertBitmapToDib(platform::Canvas& bitmap, DibData* out);

// Draws `bitmap` so that its point (x, y) lands on the device's origin, every length times
// `scale` (cut toward zero); 0 when the conversion fails.
int StretchBitmapToDC(platform::Canvas& dest, platform::Canvas& bitmap, int x, int y, double scale);

}  // namespace view
