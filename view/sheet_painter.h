#pragma once
// Paints the objects of one sheet in fixed passes (backgrounds, lines, symbols, drawings, parts
// lists) for every kind of output; the caller has filled PaintState for its device. Also the
// iterator over a sheet's objects on shown and editable layers.
#include <functional>

struct DrawPrimitive;

// Paint modes and their callers.
inline constexpr int kPaintModePrint = 0;        // printing, image export, the page preview
inline constexpr int kPaintModeScreen = 1;       // the view; culls to the rectangle
inline constexpr int kPaintModeWindowList = 2;   // the window-list preview
inline constexpr int kPaintModeClipboard = 3;    // clipboard copy
inline constexpr int kPaintModeFilePreview = 4;  // the circuit file's preview picture

// Called with a running count before each object of the sheet in the line and symbol passes;
// 0 ends the current pass.
using PaintProgress = std::function<int(int count)>;

void PaintSheetLayers(int sheet, int x1, int y1, int x2, int y2, int mode,
                      const PaintProgress& progress = {});

// With continue_from_last 0 starts at the table's first entry, else goes on after the entry
// returned last; skips objects of other sheets, internal objects (mark 4) and objects on layers
// that are hidden or locked. One program-wide position.
DrawPrimitive* EnumSheetObjects(int sheet, int continue_from_last);
DrawPrimitive* LastEnumeratedPrimitive();

// The flags the painter sets for the drawing routines during one call. Line-width, large-label
// and preview flags end with the call; fixed-size output and copy mode stay until the next.
struct PaintModeFlags {
  bool line_width_mode = false;
  bool fixed_size_output = false;
  bool copy_mode = false;
  bool large_label_mode = false;
  bool preview_mode = false;
  bool operator==(const PaintModeFlags&) const = default;
};
PaintModeFlags GetPaintModeFlags();
