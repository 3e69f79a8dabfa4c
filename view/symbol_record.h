#pragma once
// Helpers shared by the symbol drawing routines: filling a routine's record, colours under
// the preview mode, and the widths of lines.
#include <cstring>

#include "kb/draw_primitive.h"
#include "view/primitive_drawer.h"
#include "view/symbol_paint_options.h"

namespace symbol_record {

inline int Colour(int colour) { return GetSymbolPaintOptions().preview_mode ? 0 : colour; }

// Width of a line outside line-width mode: at least the printer's minimum, at least 1.
inline int PlainWidth(int width) {
  const int minimum = GetSymbolPaintOptions().print_min_width;
  if (width < minimum) width = minimum;
  return width < 1 ? 1 : width;
}

// Clears the routine's record and sets what every routine sets.
inline DrawPrimitive& Fill(DrawPrimitive& r, DrawPrimitiveType type, int row, int mark, int colour,
                           int pen_style, int width, int fill_kind, int fill_colour, int x1, int y1,
                           int x2, int y2) {
  std::memset(&r, 0, sizeof r);
  r.type = type;
  r.object_index = -1;
  r.sheet_row = row;
  r.mark = mark;
  r.pen_style = pen_style;
  r.pen_width = width;
  r.fill_kind = fill_kind;
  r.line_color = colour;
  r.fill_color = fill_colour;
  r.status_color = kColourNone;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

}  // namespace symbol_record
