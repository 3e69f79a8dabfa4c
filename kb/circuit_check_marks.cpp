/*
 * Sets and clears the warning slot on objects and keeps one running box around everything marked,
 * shared by all sheets until it is reset.
 */
#include <algorithm>
#include <climits>

#include "kb/circuit_check.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "names/string_table.h"

namespace {

// Least corners start at the largest value, greatest ones at the least but one.
constexpr MarkedArea kEmptyArea{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
MarkedArea g_marked = kEmptyArea;

}  // namespace

MarkedArea GetMarkedArea() { return g_marked; }

void ResetMarkedArea() { g_marked = kEmptyArea; }

void MarkObjectWarning(KbObject* object, int colour) {
  if (!object) return;
  kb::SetSlot(object, names::StringTableText(names::kStrWarningSlot), colour);
  // Both corners enter the minimum and the maximum because a stored box may be reversed: x values
  // 50 and 20 give x1 = 20 and x2 = 50.
  g_marked.x1 = std::min({g_marked.x1, object->box[0], object->box[2]});
  g_marked.y1 = std::min({g_marked.y1, object->box[1], object->box[3]});
  g_marked.x2 = std::max({g_marked.x2, object->box[0], object->box[2]});
  g_marked.y2 = std::max({g_marked.y2, object->box[1], object->box[3]});
}

int ClearWarnings(int sheet_row) {
  const char* slot = names::StringTableText(names::kStrWarningSlot);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row) continue;
    // Only the object's own slot is removed, and the marked area keeps its extent.
    const int own = FindOwnSlot(o, slot);
    if (own >= 0) DeleteSlot(o, own);
  }
  return GetCircuitHost().RedrawSheetViews(sheet_row, true);
}
