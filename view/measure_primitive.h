#pragma once
// The extent of a text or picture record, measured with the same fonts that draw it, before
// it is placed.
#include <string_view>

#include "kb/draw_primitive.h"
#include "platform/canvas.h"

// Texts are measured in at most this many characters.
inline constexpr int kMeasureTextLimit = 16000;

// 1 with the extent (left, top, right, bottom in drawing units) in `extent`; 0 when the type
// cannot be measured, the file or picture is not there or there is no device to measure with
// (the extent is then left as it was). `zoom`, when given, receives the zoom of the device
// measured on.
int MeasurePrimitive(const DrawPrimitive& record, platform::Rect* extent, bool own_canvas,
                     double* zoom = nullptr);

// Width and height in pixels of a text of lines separated by '|' in the canvas's current font.
platform::Size MeasureTextBlock(platform::Canvas* canvas, std::string_view text);

// Width in drawing units of a label text: at the sheet's zoom (font height zoom x 4 + 11,
// divided by the zoom), or at font height 15 unscaled; 11 units a character when it cannot be
// measured, 0 for no text.
int MeasureSheetLabelWidth(int sheet_row, const char* text);
int MeasureLabelWidth(int sheet_row, const char* text);

// Length in drawing units, along its direction, of a text of font height `size` (pixels, or
// grid units following the zoom when `follows_zoom` is set) at `angle` degrees, as the sheet's
// device draws it; 0 when there is nothing to measure or nothing to measure with.
int MeasureSizedText(int sheet_row, const char* text, int size, int angle, bool follows_zoom);
// The same length of a level text of `size` grid units, measured at zoom 1 whatever the zoom
// of the window or paint at hand: what is kept from it (a parts list's column widths) must
// not depend on the zoom the window had when it was measured. 0 as above.
int MeasureSizedTextAtZoomOne(int sheet_row, const char* text, int size);
