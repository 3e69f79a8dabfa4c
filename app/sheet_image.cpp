/*
 * Paints one sheet into an off-screen image: the shared paint state is pointed at a local canvas,
 * the layers are painted, and the state is reset before the canvas goes.
 */
#include "app/sheet_image.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_window.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"

QImage PaintSheetImage(int sheet_row, const SheetWindowInfo& info, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  platform::qt::QImageCanvas canvas(width, height);
  canvas.FillRect({0, 0, width, height}, platform::kColorWhite);
  const double zoom = info.zoom > 0.0 ? info.zoom : 1.0;
  // Drawing units per pixel; a zoom beyond 1,024 shows one unit a pixel.
  const int u = std::max(1, static_cast<int>(std::lround(1024.0 / zoom)));
  // At zoom 2.0 u is 512, so a scroll_x of 10240 makes left 20 pixels.
  const int left = info.scroll_x / u, top = info.scroll_y / u;
  SetDrawTarget(kDrawTargetScreen);
  PaintState& state = GetPaintState();
  state.drawing = &canvas;
  state.units_per_pixel = u;
  state.origin_x = left;
  state.origin_y = top;
  state.visible_left = left;
  state.visible_top = top;
  state.visible_right = left + width;
  state.visible_bottom = top + height;
  PaintSheetLayers(sheet_row, info.scroll_x, info.scroll_y, info.scroll_x + width * u,
                   info.scroll_y + height * u, kPaintModeScreen, {});
  RestoreSavedObjects();
  // The state still points at the local canvas, which ends with this function.
  ResetPaintState();
  return canvas.image().copy();
}
