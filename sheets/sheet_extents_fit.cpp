// Moving a drawing back into the positive area and zoom to fit, both from the sheet extents.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "kb/class_names.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kUnit = 1024;
constexpr int kStatusShifting = 33;
constexpr int kWindowMargin = 32768;
constexpr int kMinimumHeight = 8192;
constexpr int kLockedLayerLimit = 600 * kUnit;
constexpr int kMaxLibraryPasses = 1000;

bool IsMovable(KbObject* o) {
  const int code = o->class_code;
  if (code == kKindFramed || code == kKindText || code == kKindTriconnection) return true;
  return IsUnclassifiedKind(o->class_code) && IsInstanceOf(o, kb_class::kFramedSymbol);
}

// Zoom for a library window: symbols laid out in rows and columns filling the window.
bool LibraryZoom(int row, double w_units, double h_units, double* zoom) {
  int n = 0;
  double area = 0.0, last_w = 0.0, last_h = 0.0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row) continue;
    // In 64 bits: a read box may span more than an int holds.
    last_w = std::llabs(std::int64_t{o->box[2]} - o->box[0]) / static_cast<double>(kUnit);
    last_h = std::llabs(std::int64_t{o->box[3]} - o->box[1]) / static_cast<double>(kUnit);
    area += last_w * last_h;
    ++n;
  }
  if (n == 0 || area <= 0.0) return false;  // nothing with an area to fit
  const double target = w_units * h_units;
  double s = 0.0;
  for (int pass = 0; pass < kMaxLibraryPasses; ++pass) {
    s = std::sqrt(target / area);
    int columns = last_w > 0.0 ? static_cast<int>(w_units / (last_w * s)) : n;
    columns = std::max(columns, 1);
    const int rows = (n + columns - 1) / columns;
    if (rows * last_h * s <= h_units) break;
    area *= 1.1;
  }
  *zoom = s;
  return true;
}

}  // namespace

int ShiftSheetIntoPositiveArea(int row, int* dx, int* dy, bool selected_only) {
  SheetExtentsServices& s = GetSheetExtentsServices();
  *dx = 0;
  *dy = 0;
  s.ShowStatusText(kStatusShifting);
  int min_x, min_y, max_x, max_y;
  const bool found = GetSheetExtents(row, &min_x, &min_y, &max_x, &max_y, s.sheet_label_width,
                                     false, false, true) != 0;
  int gx = 5, gy = 5;
  s.SnapGridPitch(&gx, &gy);
  gx = std::max(gx, 1) * kUnit;  // a pitch of 0 in the options file must not divide by zero
  gy = std::max(gy, 1) * kUnit;
  int ox = found ? (min_x / gx) * gx + 8192 : 0;
  int oy = found ? (min_y / gy) * gy + 8192 : 0;
  if (ox > 0) ox = 0;
  if (oy > 0) oy = 0;
  *dx = ox;
  *dy = oy;
  const bool moved = ox < 0 || oy < 0;
  if (moved) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o == nullptr || o->sheet_row != row) continue;
      if (IsConnectionObject(o)) {
        s.ShiftConnectionLine(o, -ox, -oy);
        continue;
      }
      if (!IsMovable(o) || (selected_only && o->mark != 1)) continue;
      if (!IsLayerEditable(row, s.Layer(o))) {
        const std::int64_t w = std::llabs(std::int64_t{o->box[2]} - o->box[0]),
                           h = std::llabs(std::int64_t{o->box[3]} - o->box[1]);
        if (w >= kLockedLayerLimit && h >= kLockedLayerLimit) continue;
      }
      s.MoveObject(o, row, -ox, -oy);
    }
    s.UpdateConnections(row, true);
  }
  if (row == 0) s.RefreshKnowledgeBase();
  s.ClearStatusText();
  return moved ? 1 : 0;
}

int ZoomSheetToFit(int row) {
  SheetRow* sheet = GetSheetRow(row);
  if (sheet == nullptr) return 0;
  SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  if (info == nullptr) return 0;
  const double z = info->zoom > 0.0 ? info->zoom : 1.0;
  // The window's size in drawing units at zoom 1: a fit divided by it is the zoom that shows
  // the drawing whole, whatever the present zoom (scaling by it made a second fit drift).
  const double w = static_cast<double>(info->width) - kWindowMargin;
  const double h = static_cast<double>(info->height) - kWindowMargin;
  // A window too small to show anything keeps its view (and never gets a negative zoom).
  if (h < kMinimumHeight || w < kMinimumHeight) return 0;
  sheet->previous_scale = info->zoom;
  sheet->previous_scroll_x = info->scroll_x;
  sheet->previous_scroll_y = info->scroll_y;

  double s = 1.0;
  int min_x = 0, min_y = 0;
  if (sheet->type == kSheetLibrary) {
    if (!LibraryZoom(row, w / kUnit, h / kUnit, &s)) return 0;
    if (s / z < 1.0 || s / z > 1.1) SetSheetScrollAndScale(row, s, 0, 0);
    return 1;
  }
  if (sheet->type == kSheetPage) {
    s = std::min(w / 634880.0, h / 389120.0);
  } else if (sheet->type == kSheetCircuit || row == 0) {
    int max_x, max_y;
    if (!GetSheetExtents(row, &min_x, &min_y, &max_x, &max_y, GetSheetExtentsServices().label_width,
                         false, false, true)) {
      return 0;
    }
    s = std::min(w / (static_cast<double>(max_x) - min_x + kWindowMargin),
                 h / (static_cast<double>(max_y) - min_y + kWindowMargin));
  } else if (sheet->type == kSheetObject) {
    s = z;
  }
  SetSheetScrollAndScale(row, s, std::max(min_x - 16384, 0), std::max(min_y - 16384, 0));
  return 1;
}
