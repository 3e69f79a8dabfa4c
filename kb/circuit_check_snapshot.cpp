/*
 * Copies what the pair rules need from the object table into one list of records per sheet, then
 * runs the six rules over that list. The rules share the list read-only and add their findings to
 * one fault set, while warnings go to the objects themselves. The records hold object pointers, so
 * the list is valid only while those objects exist.
 */
#include <algorithm>

#include "kb/circuit_check_internal.h"
#include "kb/class_names.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"

using circuit_slots::Sym;

namespace circuit_check {

namespace {

constexpr const char* kTransitionsSlot = "all_trans";

bool HasValue(KbObject* object, const char* slot) {
  return GetSlotValueType(object, slot) > kKbNone;
}

}  // namespace

std::vector<CheckedObject> TakeSheetObjects(int sheet_row) {
  std::vector<CheckedObject> objects;
  const int count = ObjectTableCount();
  objects.reserve(static_cast<std::size_t>(count));
  for (int i = 2; i < count; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row) continue;
    CheckedObject c{};
    c.object = o;
    // The position within this list, not the table index; it still rises in table order, which is
    // all the pair rules compare.
    c.order = static_cast<int>(objects.size());
    c.x1 = o->box[0];
    c.y1 = o->box[1];
    c.x2 = o->box[2];
    c.y2 = o->box[3];
    // The raw ends stay in x1 to y2, since a line may run either way; the rules compare extents
    // through these ordered edges.
    c.lx = std::min(c.x1, c.x2);
    c.hx = std::max(c.x1, c.x2);
    c.ly = std::min(c.y1, c.y2);
    c.hy = std::max(c.y1, c.y2);
    c.internal = o->mark == kMarkInternal;
    const bool kind0 = o->class_code == kKindFramed;
    c.line = IsLineSegmentObject(o);
    c.port = IsConnectionObject(o);
    c.junction = IsTriconnectionObject(o);
    if (c.line) c.line_port = kb::SlotObject(o, Sym(names::kSymGate));
    const bool text = IsTextObject(o);
    const bool group = IsGroupObject(o);
    // Also guards the slot and class lookups below, which are skipped for lines, points, texts and
    // groups.
    const bool plain = !c.line && !c.port && !text && !group;
    const bool rechteck = plain && IsInstanceOf(o, kb_class::kFramedSymbol) != 0;
    const bool has_ports = plain && circuit_slots::ValueCount(o, Sym(names::kSymPortList)) >= 1;
    // A framed object qualifies outright; others need at least one port list entry and must be a
    // junction or a framed symbol.
    c.overlap_candidate = kind0 || (plain && !IsCadRectObject(o) && !IsCadEllipseObject(o) &&
                                    has_ports && (c.junction || rechteck));
    c.label_candidate =
        kind0 || (plain && !c.junction && HasValue(o, kTransitionsSlot) && rechteck);
    c.through_candidate = !c.junction && (kind0 || (plain && has_ports && rechteck));
    // Read only for overlap candidates, as the overlap rule alone uses it.
    if (c.overlap_candidate) c.outer_group = GetOuterGroup(o);
    objects.push_back(c);
  }
  return objects;
}

CircuitFaults FindPairFaults(int sheet_row) {
  CircuitFaults faults;
  const std::vector<CheckedObject> objects = TakeSheetObjects(sheet_row);
  CheckPointsOnPoints(objects, faults);
  CheckWiresOnWires(objects, faults);
  CheckOverlaps(objects, faults);
  CheckLabels(objects, faults);
  CheckWiresThroughComponents(objects, faults);
  CheckWiresThroughPoints(objects, faults);
  return faults;
}

}  // namespace circuit_check
