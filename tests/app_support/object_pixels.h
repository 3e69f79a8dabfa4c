#pragma once
// Where a user points at an object of a sheet window: the pixel the sheet's own hit test
// answers with that object.
#include <QPoint>
#include <algorithm>

#include "app/program/sheet_view.h"
#include "kb/draw_primitive.h"
#include "kb/objects.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/view_hit_test.h"

namespace program_window_test {

// The pixel nearest the object's middle at which the sheet's hit test finds the object itself,
// not one of its ports nor a frame around it; (-1, -1) when none does.
inline QPoint PixelHitting(SheetView* view, int row, KbObject* object) {
  const int units = std::max(1, view->UnitsPerPixel());
  const QPoint from = PixelOf(view, object->box[0], object->box[1]);
  const QPoint to = PixelOf(view, object->box[2], object->box[3]);
  const QPoint middle = (from + to) / 2;
  QPoint best(-1, -1);
  for (int y = from.y(); y <= to.y(); ++y)
    for (int x = from.x(); x <= to.x(); ++x) {
      int handle = 0;
      const DrawPrimitive* hit = FindObjectAtPoint(row, (x + view->ScrollX()) * units,
                                                   (y + view->ScrollY()) * units, &handle, false);
      if (hit == nullptr || hit->object_index < 0 || ObjectTableEntry(hit->object_index) != object)
        continue;
      if (best.x() < 0 ||
          (QPoint(x, y) - middle).manhattanLength() < (best - middle).manhattanLength())
        best = QPoint(x, y);
    }
  return best;
}

}  // namespace program_window_test
