/*
 * Fits a sheet or a bitmap into a small preview canvas. The placing functions do only arithmetic
 * and leave their output untouched when they refuse; the painting functions call them before they
 * change any drawing state, so a refusal has no side effects. A sheet is drawn through the shared
 * paint state, which is held, reset and then aimed at the preview canvas. A bitmap needs only a
 * stretch mode, which is put back after the blit.
 */
#include "view/window_preview.h"

#include <algorithm>
#include <cmath>

#include "kb/draw_primitive.h"
#include "view/measure_primitive.h"
#include "view/paint_state_hold.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"
#include "view/view_utilities.h"

namespace view {

bool PlaceBitmapPreview(platform::Size preview, int width, int height,
                        BitmapPreviewPlacement* placement) {
  if (width <= 0 || height <= 0 || preview.cx <= 0 || preview.cy <= 0) return false;
  // The shorter preview side is divided by the longer bitmap side, so the picture fits whichever
  // way either is turned. A 400 × 300 bitmap in a 200 × 100 preview gives 100 / 400 = 0.25, hence
  // 100 × 75 pixels at x 50 and y 12 (12.5 truncated).
  const double g = static_cast<double>(std::min(preview.cx, preview.cy)) / std::max(width, height);
  if (g < kSmallestPreviewScale) return false;
  BitmapPreviewPlacement p;
  const int w = static_cast<int>(width * g), h = static_cast<int>(height * g);
  const int x = static_cast<int>((preview.cx - width * g) / 2);
  const int y = static_cast<int>((preview.cy - height * g) / 2);
  p.dest = {x, y, x + w, y + h};
  p.copied = w == width && h == height;
  // Shrunk to half or less a pixel of the preview stands for several: halftone them.
  p.smooth = !p.copied && 1024.0 / g > 512;
  *placement = p;
  return true;
}

bool PlaceSheetPreview(platform::Size preview, const DrawingExtent& extent,
                       SheetPreviewPlacement* placement) {
  const double width = static_cast<double>(extent.right - extent.left) / 1024;
  const double height = static_cast<double>(extent.bottom - extent.top) / 1024;
  if (width <= 0 || height <= 0 || preview.cx <= 0 || preview.cy <= 0) return false;
  // Pixels per 1024 drawing units. An extent of 204800 × 102400 units measures 200 × 100 here, so
  // a 100 × 100 preview gives 0.5, 2048 units per pixel and the origin (0, -25), which moves the
  // sheet 25 pixels down to centre it.
  const double h = std::min(preview.cx, preview.cy) / std::max(width, height);
  if (h < kSmallestPreviewScale) return false;
  SheetPreviewPlacement p;
  // At more than 1024 pixels per 1024 units the division would truncate to 0, so the scale is held
  // at 1 or more.
  p.units_per_pixel = std::max(1, static_cast<int>(1024 / h));
  p.origin_x = static_cast<int>((h * width - preview.cx) / 2 + h * extent.left / 1024);
  p.origin_y = static_cast<int>((h * height - preview.cy) / 2 + h * extent.top / 1024);
  *placement = p;
  return true;
}

bool PaintSheetPreview(platform::Canvas& canvas, platform::Size preview, int sheet_row,
                       DrawPrimitive* overlay) {
  DrawingExtent extent;
  platform::Rect box{};
  // A measurable overlay alone decides the extent; the sheet's own extent is asked for only
  // without an overlay or when measuring fails.
  if (overlay != nullptr && MeasurePrimitive(*overlay, &box, true) == 1) {
    extent = {box.left, box.top, box.right, box.bottom};
  } else {
    int rect[4] = {};
    if (GetSheetExtent(sheet_row, rect, nullptr, 0, 0) != 1) return false;
    extent = {rect[0], rect[1], rect[2], rect[3]};
  }
  SheetPreviewPlacement place;
  if (!PlaceSheetPreview(preview, extent, &place)) return false;
  // The hold must exist before the reset, or it would keep the cleared state instead of the
  // caller's.
  PaintStateHold hold;
  ResetPaintState();
  SetDrawTarget(kDrawTargetPreview);
  PaintState& state = GetPaintState();
  state.drawing = &canvas;
  state.units_per_pixel = place.units_per_pixel;
  state.origin_x = place.origin_x;
  state.origin_y = place.origin_y;
  if (overlay != nullptr) DrawSymbolPrimitives(*overlay);
  // Extent edges are 64-bit while the layer painter takes int, so values out of range stop at the
  // int limits instead of wrapping.
  const auto edge = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  PaintSheetLayers(sheet_row, edge(extent.left), edge(extent.top), edge(extent.right),
                   edge(extent.bottom), kPaintModeWindowList);
  return true;
}

bool PaintBitmapPreview(platform::Canvas& canvas, platform::Size preview, platform::Canvas& bitmap,
                        int width, int height) {
  BitmapPreviewPlacement place;
  if (!PlaceBitmapPreview(preview, width, height, &place)) return false;
  const platform::StretchMode old = canvas.SetStretchMode(
      place.smooth ? platform::StretchMode::kHalftone : platform::StretchMode::kColorOnColor);
  canvas.StretchBlit(place.dest, bitmap, {0, 0, width, height}, platform::BlitOp::kSrcCopy);
  canvas.SetStretchMode(old);
  return true;
}

}  // namespace view
