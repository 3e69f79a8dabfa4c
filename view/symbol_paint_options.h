#pragma once
// Program-wide options the symbol drawing routines read: the painter's mode flags and the
// values set by printing, image export and the print preview. The object's own line width
// comes from SelectObjectLineWidth.
struct SymbolPaintOptions {
  bool preview_mode = false;       // every colour black, labels of size 14
  bool line_width_mode = false;    // widths follow zoom and printer; patterned lines in pieces
  bool fixed_size_output = false;  // widths from the printer settings
  bool large_label_mode = false;   // labels of size 18
  bool copy_mode = false;          // a clipboard copy: only marked records count
  bool one_pixel_lines = false;    // the print preview: every line one pixel wide
  int print_min_width = 0;         // pixels
  int print_width_factor = 1;
};

SymbolPaintOptions& GetSymbolPaintOptions();
void ResetSymbolPaintOptions();

// Line width in line-width mode: 1 with one-pixel lines, the printer's width under fixed-size
// output, else the sheet's zoom times the object's width.
int MinLineWidth(int sheet_row);
