#pragma once
// Small values the symbol drawing routines take: where a symbol is drawn, points and boxes of
// its description, and how lines and areas look. Coordinates are drawing units (1/1024 grid
// unit); colours are 0x00BBGGRR.
#include <array>

#include "view/gdi_cache.h"
#include "view/primitive_drawer.h"

struct SymbolPoint {
  int x = 0;
  int y = 0;
};

struct SymbolRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where a symbol's description is drawn: the sheet, the symbol's turn in degrees, the mark
// its records carry (1 = selected) and the origin the description is relative to.
struct SymbolFrame {
  int row = 0;
  int angle = 0;
  int mark = 0;
  SymbolPoint origin;
};

// A line's look: colour, width (pixels, drawing units above 1023) and pen style.
struct Stroke {
  int colour = 0;
  int width = 0;
  int style = kPenStyleSolid;
};

// An area's look: colour (kColourNone for none) and fill kind.
struct FillStyle {
  int colour = kColourNone;
  int kind = kFillNone;
};

// Start and end of an arc in 1/1024 degree.
struct ArcSpan {
  int start = 0;
  int end = 0;
};

// A text's font size and alignment bits.
struct TextStyle {
  int size = 0;
  int alignment = 0;
};

// How a symbol label looks beyond its text: colours, a turn of its own on top of the
// symbol's, a frame around it and the width of the box it is fitted into (0 = none).
struct LabelStyle {
  int colour = 0;
  int background = kColourNone;
  int extra_angle = 0;
  bool framed = false;
  int width = 0;
};
