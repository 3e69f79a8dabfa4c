// The accessors of a sheet's window: scale, scroll, extent, display mode, rectangle.
#include <cmath>

#include "core/error_report.h"
#include "sheets/sheet_table.h"

namespace {
// Null for a row outside the table and also where the layer has no record for it, so each caller
// tests the result.
SheetWindowInfo* Window(int row) {
  return GetSheetRow(row) ? GetSheetTable().windows->GetSheetWindowInfo(row) : nullptr;
}
int Apply(SheetWindowInfo* info) { return GetSheetTable().windows->ApplySheetWindowInfo(info); }
}  // namespace

double GetSheetScale(int row) {
  const SheetWindowInfo* info = Window(row);
  return info ? info->zoom : 1.0;
}

int SetSheetScrollAndScale(int row, double scale, int scroll_x, int scroll_y) {
  // A scale of 0.758 becomes 75 and is shown as 0.75.
  return ShowSheetView(row, static_cast<int>(scale * 100) * 0.01,  // whole percent, truncated
                       scroll_x, scroll_y);
}

int ShowSheetView(int row, double scale, int scroll_x, int scroll_y) {
  SheetWindowInfo* info = Window(row);
  if (!info) return 0;
  // The layer's own record is edited in place, then handed back through Apply, whose result is
  // returned.
  info->zoom = scale;
  info->scroll_x = scroll_x;
  info->scroll_y = scroll_y;
  return Apply(info);
}

int GetSheetScrollPosition(int row, int* x, int* y) {
  const SheetWindowInfo* info = Window(row);
  if (!info) return 0;
  *x = info->scroll_x;
  *y = info->scroll_y;
  return 1;
}

int SetSheetExtent(int row, int width, int height) {
  SheetWindowInfo* info = Window(row);
  // An unchanged extent returns 0 without an Apply, just as a missing window does, so 0 does not
  // by itself mean failure.
  if (!info || (info->drawing_width == width && info->drawing_height == height)) return 0;
  info->drawing_width = width;
  info->drawing_height = height;
  return Apply(info);
}

int GetSheetLimits(int row, int* width, int* height) {
  const SheetWindowInfo* info = Window(row);
  if (!info) return 0;
  *width = info->view_width;
  *height = info->view_height;
  // Both outputs are written even when an empty view makes the result 0; without a window they
  // stay untouched.
  return *width > 0 && *height > 0;
}

int SetSheetDisplayMode(int row, int kind) {
  SheetWindowInfo* info = Window(row);
  if (!info) return 0;
  const SheetRow* r = GetSheetRow(row);
  // Row 0 keeps its placement; for the others the editable bit follows the run state.
  if (row > 0) {
    if (r->run_state == kRunEditing) {
      info->placement |= kPlacementEditable;
    } else {
      info->placement &= ~kPlacementEditable;
    }
  }
  int* m = info->modes;
  if (GetSheetTable().options.display_override) {
    if (m[0] == kDisplayModeOverride) return 1;
    m[0] = m[1] = m[2] = m[3] = kDisplayModeOverride;
  }
  auto set = [m](int a, int b, int c, int d) {
    m[0] = a;
    m[1] = b;
    m[2] = c;
    m[3] = d;
  };
  // Each case tests just enough words to know its own set: kinds 1 and 3 share 1, 9, 10 and differ
  // in the last word, 4 or 11, while kind 0 has 4 in the third. A match returns 1 without an
  // Apply.
  switch (kind) {
    case 0:
      if (m[0] == 1 && m[2] == 4) return 1;
      set(1, 3, 4, 4);
      break;
    case 1:
      if (m[0] == 1 && m[3] == 4 && m[2] == 10) return 1;
      set(1, 9, 10, 4);
      break;
    case 3:
      if (m[0] == 1 && m[3] == 11 && m[2] == 10) return 1;
      set(1, 9, 10, 11);
      break;
    case 2:
      if (m[0] == 6) return 1;
      set(6, 0, 4, 7);
      break;
    default:
      break;
  }
  return Apply(info);
}

void SetSheetWindowRect(int row, int left, int top, int width, int height) {
  SheetTable& t = GetSheetTable();
  // Tested before the row, so a report ignored under the lock raises no error even for a bad row.
  if (t.writer_window_lock) return;
  SheetRow* r = GetSheetRow(row);
  if (!r) {
    ReportErrorCode(kErrorBadSheetRow, kKbModuleA, kKbModuleB);
    return;
  }
  // Must be worked out before the fields below are overwritten. A pure move leaves it false and
  // asks for no new library layout.
  const bool resized = r->width != width || r->height != height;
  r->left = left;
  r->top = top;
  r->width = width;
  r->height = height;
  if (row >= 1 && r->type == kSheetLibrary && resized) r->flags |= kSheetLayoutDue;
}

// Narrows the client area by the windows lying wholly in one half. In a 1024 by 768 client, a
// window at 0, 0 of 300 by 200 pixels at zoom 1 gives left 299, top 199, width 724 and height 568.
void GetFreeWindowArea(int* left, int* top, int* width, int* height) {
  *left = *top = *width = *height = -1;
  int w = 0, h = 0;
  GetSheetTable().windows->MainClientSize(&w, &h);
  int right = w, bottom = h, l = 0, tp = 0;
  for (int i = 0; i < SheetRowCount(); ++i) {
    if (!GetSheetRow(i)->name) continue;
    const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(i);
    if (!info) continue;
    const int x = info->x / 1024;
    const int rx = x + static_cast<int>(info->zoom * info->width / 1024);
    // The leftmost window starting beyond the middle sets the right edge; one that spans the
    // middle moves neither side edge.
    if (w / 2 < x && x < right) right = x;
    if (rx < w / 2 && rx > l) l = rx - 1;
    const int y = info->y / 1024;
    const int ry = y + static_cast<int>(info->zoom * info->height / 1024);
    if (h / 2 < y && y < bottom) bottom = y;
    if (ry < h / 2 && ry > tp) tp = ry - 1;
  }
  *left = l;
  *top = tp;
  *width = right - l - 1;
  *height = bottom - tp - 1;
}
