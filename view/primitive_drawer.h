#pragma once
// Draws one drawing record through the program-wide paint state and the cached pens, brushes
// and fonts: lines, point markers, rectangles, ellipses, arcs and pies, polygons, texts and
// bitmap files. Pictures held in memory and metafiles draw nothing here.
#include "kb/draw_primitive.h"

// Short flag: a rectangle drawn as a focus frame.
inline constexpr int kPrimFlagFocusRect = 0x400;

// Colour words with a meaning of their own.
inline constexpr int kColourNone = 0x1000000;    // no fill, transparent text background
inline constexpr int kColourWindow = 0x2000000;  // the window's background colour

// Text alignment bits of records.
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignTop = 4;
inline constexpr int kAlignBottom = 8;
inline constexpr int kAlignCentre = 16;
inline constexpr int kAlignBaseline = 32;

// 1 when drawn or nothing was to draw, 0 when culled or left out (unmarked in a copy of the
// marked objects). The record is left as it was given.
int DrawSymbolPrimitives(DrawPrimitive& record);

// Alignment bits turned with a text by 0, 90, 180 or 270 degrees; any other angle gives 0.
int RotateTextAlignment(int angle, int alignment);
