// Dragging texts: free and attached texts move and resize as any object, a signal line's
// description number stays anchored on its line; a description cell's
// edges change the column widths of every band, the description width or the row height.

#include <algorithm>

#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/row_band.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"

namespace wendrel {

namespace {
constexpr double kDescriptionDropMargin = 0.01;
}  // namespace

int TextObject::dragTo(double press_x, double press_y, double x, double y) {
  if (position_ == kTextOfSignalLine) return dragDescriptionNumber(press_x, press_y, x, y);
  if (position_ < 0) return GraphicObject::dragTo(press_x, press_y, x, y);
  return dragDescriptionCell(press_x, press_y, x, y);
}

int TextObject::dragDescriptionNumber(double press_x, double press_y, double x, double y) {
  auto* line = objectAs<SignalLine>(parentOf(this));
  // Taken before the move, while (x, y) still means the pointer.
  const PointD pointer = line != nullptr ? convertBetween(this, {x, y}, line) : PointD{x, y};
  const int result = GraphicObject::dragTo(press_x, press_y, x, y);
  if (line == nullptr) return result;
  if (result == 1) {
    // The number stays on its line: anchored where the pointer, moved onto the line, let go.
    int32_t segment = -1;
    const PointD on = line->snapToLine(pointer, &segment);
    if (segment >= 0) {
      line->setDescriptionAnchor(
          segment, relativePosition(on, line->pointPosition(segment),
                                    line->pointPosition(segment + 1), kDescriptionDropMargin));
    }
  }
  line->layout();
  return result;
}

int TextObject::dragDescriptionCell(double press_x, double press_y, double x, double y) {
  DiagramSheet* sheet = sheetOf(this);
  auto* own_cell = objectAs<DescriptionCell>(parentOf(this));
  if (sheet == nullptr || own_cell == nullptr) return 0;
  const int zone = classifyHit(press_x, press_y);
  const int32_t p = position_;
  const int32_t n = sheet->descriptionColumns();
  const bool last = p >= n - 1;
  bool right_step = false, left_step = false;
  int result = 0;
  double d = 0;
  double new_width = getWidth();

  if (zone == kZoneBottomRight || zone == kZoneRight || zone == kZoneTopRight) {
    double w = std::max(x, 3.0);
    if (!last) {
      const TextObject* next = own_cell->column(p + 1);
      const double limit = getWidth() + (next != nullptr ? next->getWidth() : 0) - 5;
      w = std::min(w, limit);  // the next column keeps at least 5 units
    }
    d = w - getWidth();
    new_width = w;
    right_step = true;
    result = 1;
  } else if ((zone == kZoneBottomLeft || zone == kZoneLeft || zone == kZoneTopLeft) && p == 0) {
    const double px = std::min(x, getWidth() - 5);
    d = -px;
    new_width = getWidth() + d;
    left_step = true;
    result = 1;
  }
  if (zone == kZoneBottom || zone == kZoneBottomLeft || zone == kZoneBottomRight) {
    setHeight(y > 3 ? y : 3);
    result = 1;
  } else if (zone == kZoneTop || zone == kZoneTopLeft || zone == kZoneTopRight) {
    const double py = std::min(y, getHeight() - 5);
    setHeight(getHeight() - py);
    result = 1;
  }
  if (!right_step && !left_step) {
    if (result != 0) sheet->draw(nullptr);
    return result;
  }
  if (sheet->getWidth() + d > kDrawingAreaWidth) {
    showEditorMessage(kMsgTooWide);
    return 0;
  }
  const double cell_x = getX();
  for (RowBand* band : sheet->rowBands()) {
    DescriptionCell* cell = band->cell();
    if (cell == nullptr) continue;
    if (TextObject* column = cell->column(p)) {
      column->setX(cell_x);
      column->GraphicObject::setWidth(new_width);
    }
    if (right_step && !last) {
      if (TextObject* next = cell->column(p + 1)) {
        next->setX(next->getX() + d);
        next->GraphicObject::setWidth(next->getWidth() - d);
      }
    }
    if (left_step) {
      for (int32_t j = 1; j < cell->columnCount(); ++j) {
        if (TextObject* column = cell->column(j)) column->setX(column->getX() + d);
      }
    }
  }
  if (left_step || (right_step && last)) sheet->setDescriptionWidth(own_cell->getWidth() + d);
  sheet->relayoutFreeObjects();
  redrawTree(sheet, nullptr);
  return result;
}

}  // namespace wendrel
