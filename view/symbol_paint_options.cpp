/*
 * Keeps the one options object that callers read and change through the getter's reference, and
 * derives line widths from it.
 */
#include "view/symbol_paint_options.h"

#include "sheets/sheet_table.h"
#include "view/line_widths.h"

namespace {
SymbolPaintOptions g_options;
}

SymbolPaintOptions& GetSymbolPaintOptions() { return g_options; }
void ResetSymbolPaintOptions() { g_options = SymbolPaintOptions{}; }

int MinLineWidth(int sheet_row) {
  const SymbolPaintOptions& o = g_options;
  if (o.one_pixel_lines) return 1;
  const int width = view::CurrentLineWidth();  // the object's, chosen by SelectObjectLineWidth
  if (o.fixed_size_output) return o.print_min_width + o.print_width_factor * width;
  // The fraction is cut off: scale 1.5 with width 3 gives 4.
  return static_cast<int>(GetSheetScale(sheet_row) * width);
}
