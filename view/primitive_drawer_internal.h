#pragma once
// Shared between the drawer's files: a record's geometry after the page transforms, in
// drawing units, and the device position of a drawing-unit coordinate.
#include "kb/draw_primitive.h"
#include "platform/canvas.h"

struct DrawerGeometry {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int alignment = 0;  // text alignment, point count or arc start
  int angle = 0;      // text angle or arc end
  int point_count = 0;
  const int* points = nullptr;  // (x, y) pairs, already transformed
  int units_per_pixel = 1024;
  int origin_x = 0, origin_y = 0;

  int DeviceX(int x) const { return x / units_per_pixel - origin_x; }
  int DeviceY(int y) const { return y / units_per_pixel - origin_y; }
};

// Draws a type-10 text record with the transformed geometry.
void DrawTextPrimitive(const DrawPrimitive& record, const DrawerGeometry& geometry,
                       platform::Canvas* canvas);
