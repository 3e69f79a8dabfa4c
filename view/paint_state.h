#pragma once
// The one program-wide drawing state. A painting entry (the view's paint, printing, clipboard,
// image export, previews) fills it for its device, draws its records through
// DrawSymbolPrimitives and clears it again; every primitive of one paint reads it.
#include <array>

#include "platform/canvas.h"

inline constexpr int kPolygonBufferPoints = 32;

struct PaintState {
  platform::Canvas* target = nullptr;   // what finally receives the picture
  platform::Canvas* drawing = nullptr;  // what primitives are drawn into; null = none current
  int units_per_pixel = 0;              // 1024 = zoom 1; 0 when idle
  int origin_x = 0, origin_y = 0;       // device scroll position, subtracted after scaling
  // Visible area in scaled units (before the origin is subtracted); -1 = unset, no culling.
  int visible_left = -1, visible_right = -1, visible_top = -1, visible_bottom = -1;
  // What the device held before the first cached selection of this paint.
  bool has_saved_pen = false, has_saved_brush = false, has_saved_font = false;
  platform::Pen saved_pen;
  platform::Brush saved_brush;
  platform::Font saved_font;
  bool printing = false;  // the device is a printer page
  int symbol_bitmap = 0;  // 1 while a symbol is rendered into its cached bitmap: no culling
  int origin_shift_x = 0, origin_shift_y = 0;  // drawing units, added while one record is drawn
  int page_rotation_height = -1;  // > 0: draw turned by 90 degrees within a page this high
  int page_mirror_width = -1;     // > 0: draw mirrored within a page this wide
  int page_offset_x = 0, page_offset_y = 0;  // drawing units subtracted from every coordinate
  std::array<platform::Point, kPolygonBufferPoints> polygon{};
};

PaintState& GetPaintState();
// Puts the state back to idle: no device, no transforms, nothing saved.
void ResetPaintState();
// Selects the saved pen, brush and font back into the drawing device (those that were saved)
// and forgets them; painting entries call it before they clear the state.
void RestoreSavedObjects();

// Output-target kind: 1 screen, 3 copy of the marked objects (clipboard, file preview), 0 and 2
// other devices.
inline constexpr int kDrawTargetOther = 0;
inline constexpr int kDrawTargetScreen = 1;
inline constexpr int kDrawTargetPreview = 2;
inline constexpr int kDrawTargetMarkedCopy = 3;
int GetDrawTarget();
void SetDrawTarget(int kind);
