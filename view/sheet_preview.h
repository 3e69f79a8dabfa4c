#pragma once
// The small monochrome picture a circuit file carries: the sheet painted into a 128 x 128
// bitmap and kept as a metafile of that bitmap; and drawing such a picture back, fitted into
// a box of a file dialog or a library list.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

struct SheetPreview;

namespace view {

inline constexpr int kPreviewPixels = 128;
inline constexpr int kPreviewUnits = kPreviewPixels * 1024;

// Paints the sheet's objects into a monochrome bitmap of width / 1024 x height / 1024 pixels
// (drawing units, made from `reference`) and stores a metafile of it in `metafile` when it
// holds fewer than `max_bytes` bytes. 1 made; 0 for a sheet without objects, a device without
// memory surfaces or a picture too big. The drawing state and draw target are as before on
// every way out.
int RenderSheetToMetafile(int sheet_row, platform::Canvas& reference, std::size_t max_bytes,
                          std::vector<std::uint8_t>* metafile, int width = kPreviewUnits,
                          int height = kPreviewUnits);

// The circuit writer's preview: the picture above, and the outline lines its painting recorded
// in cells of `cell` units from (min_x, min_y). False when no picture was made.
bool RenderSheetPreview(int sheet_row, int min_x, int min_y, int cell, platform::Canvas& reference,
                        SheetPreview* preview);

// Plays preview bytes into a 128 x 128 monochrome bitmap and ANDs it into the box (left, top,
// right, bottom): small previews (under 500 bytes shrink by 4, under 2,000 by 2) and small
// boxes get the top-left part stretched into a square; large ones are copied centred.
// 1 drawn, 0 when the bytes are not a picture.
int DrawPreviewBytes(platform::Canvas& canvas, const platform::Rect& box, const std::uint8_t* data,
                     std::size_t size);

// The circuit file's preview drawn as DrawPreviewBytes does; 0 without one.
int DrawFilePreview(platform::Canvas& canvas, int left, int top, int right, int bottom,
                    const char* path);

}  // namespace view
