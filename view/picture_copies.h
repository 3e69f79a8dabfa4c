#pragma once
// The screen side of a decoded picture: a device bitmap made once from the picture's pixels,
// and for zoomed-out views a halftoned copy at the zoom last drawn, so repainting a shrunken
// picture costs one plain copy instead of a fresh halftone each time.

#include <memory>

#include "platform/canvas.h"
#include "view/dib_format.h"

namespace view {

class PictureScreenCopies {
 public:
  // Draws `image` at `at` times `zoom`. 1 when it was stretched, 0 when copied at its own size
  // (or not drawn: a picture of no size).
  int Draw(platform::Canvas& canvas, platform::Point at, double zoom,
           const platform::DibPixels& image);
  // Drops both copies (the pixels changed).
  void Reset();
  // How many scaled copies were made so far: a repaint at an unchanged zoom makes none.
  int scaled_copies_made() const { return scaled_copies_made_; }

 private:
  std::unique_ptr<platform::Canvas> device_;
  std::unique_ptr<platform::Canvas> scaled_;
  platform::Size scaled_size_;
  int scaled_copies_made_ = 0;
};

// The picture stretched with halftoning to (-zoom x x, -zoom x y), zoom times its size: the
// printer's way, with no device bitmap in between. 1 drawn, 0 for an empty picture.
int DrawPictureForPrint(platform::Canvas& canvas, double zoom, int x, int y,
                        const platform::DibPixels& image);

// The part of a picture (a picture document's bitmap) that falls on `target`: the picture's
// point (x, y) lands on the target's origin, every length times `scale`. Only what the target
// shows is copied, so a picture wider than a memory surface draws too.
void DrawPicturePart(platform::Canvas& target, platform::Canvas& picture, double x, double y,
                     double scale);

// The pixels of an uncompressed image, for drawing.
platform::DibPixels DibPixelsOf(const DibData& dib);

}  // namespace view
