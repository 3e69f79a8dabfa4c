#pragma once
// Enhanced metafiles (EMF) as a user's picture file: the program puts one on the clipboard and
// other programs save them. A small player for what such pictures hold: bitmaps (stretched DIB
// bits, bit blits with a bitmap), lines, polylines, polygons, rectangles and ellipses with the
// pens and brushes they select, in the window the file sets or its header's bounds. Every size,
// count and offset is checked against the bytes really there; a damaged record ends the
// playing, what came before stays drawn.

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

namespace view {

// True when `data` begins with an enhanced metafile's header record (" EMF" signature).
bool IsEnhancedMetafile(const std::uint8_t* data, std::size_t size);

// The picture's size in its own pixels (its header's bounds, last pixel included); false for
// bytes that are no enhanced metafile or bounds of no size.
bool EnhancedMetafileSize(const std::uint8_t* data, std::size_t size, int* width, int* height);

// Plays the enhanced metafile `data` fitted into `box` with its aspect kept and centred. False
// for bytes that are no enhanced metafile, bounds of no size, or a damaged record.
bool PlayEnhancedMetafileFitted(const std::uint8_t* data, std::size_t size,
                                platform::Canvas& canvas, const platform::Rect& box);

}  // namespace view
