/*
 * Measures the area a sheet's drawing covers, redraws it with a margin and updates the sheet's
 * flags after an edit. A caller can measure before its change and pass that area along, so that
 * the joined rectangle also repaints the places the drawing has left.
 */
#include "dialogs/sheet_extent_redraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kb/circuit_host.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/view_utilities.h"

namespace {
constexpr std::int64_t kMargin = 102400;
constexpr int kClearedOnEdit = 0x40;

int Clamped(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The property dialogs measure a sheet's texts in a font of their own height, four times the
// zoom and eleven, a little smaller than the view's.
int MeasureEditedSheetText(int sheet, const char* text) {
  return MeasureSheetTextAtHeight(sheet, text, std::trunc(4.0 * SheetZoomDivisor(sheet) + 11.0));
}

}  // namespace

bool MeasureSheetArea(int sheet, SheetArea* area) {
  return GetSheetExtents(sheet, &area->x0, &area->y0, &area->x1, &area->y1, &MeasureEditedSheetText,
                         false, false, false) != 0;
}

void RedrawSheetArea(int sheet, const SheetArea& area, const SheetArea* before) {
  SheetArea a = area;
  if (before != nullptr) {
    a.x0 = std::min(a.x0, before->x0);
    a.y0 = std::min(a.y0, before->y0);
    a.x1 = std::max(a.x1, before->x1);
    a.y1 = std::max(a.y1, before->y1);
  }
  // A divisor of 1024 gives a margin of 100 units, 512 gives 200. The sums below are made in 64
  // bits, so a coordinate near the int limit is clamped instead of overflowing.
  const std::int64_t margin = static_cast<std::int64_t>(kMargin / SheetZoomDivisor(sheet));
  GetCircuitHost().RedrawSheetRect(sheet, Clamped(a.x0 - margin), Clamped(a.y0 - margin),
                                   Clamped(a.x1 + margin), Clamped(a.y1 + margin), true);
}

void RedrawSheetExtents(int sheet) {
  SheetArea area;
  if (MeasureSheetArea(sheet, &area)) RedrawSheetArea(sheet, area, nullptr);
}

void MarkSheetEdited(int sheet, int extra) {
  // The bit is cleared before `extra` is added, so a caller can still set it.
  SetSheetFlags(sheet,
                (GetSheetFlags(sheet) & ~kClearedOnEdit) | kSheetStopped | kSheetModified | extra);
}
