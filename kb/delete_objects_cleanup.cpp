// Cutting the links that point at vanished objects or into other sheets after deletions.
#include <vector>

#include "kb/delete_objects.h"
#include "kb/delete_objects_internal.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// Ports without an owner are removed only on sheets that hold circuits (rows 2 and up).
constexpr int kFirstCircuitRow = 2;

// The object an own OBJECT slot names, whether or not it is still alive (null for a value of
// another type); false without such a slot.
bool OwnLink(KbObject* object, const char* slot, KbObject** out) {
  if (!circuit_slots::HasOwnSlot(object, slot)) return false;
  *out = kb::SlotObject(object, slot);
  return true;
}

// The peer and attachment links count only on circuit sheets (rows above 0): on the
// knowledge-base sheet those slots are the classes' own definitions, which hold no object (the
// attachment slot of the sensor-rail class with its facets), and must stay.
bool IsBroken(KbObject* target, int row, bool only_above_zero) {
  if (only_above_zero && row <= 0) return false;
  if (!IsValidObject(target)) return true;
  return target->sheet_row != row;
}

void DeleteOwnSlotWhenBroken(KbObject* object, const char* slot, int row, bool peer_rule) {
  KbObject* target = nullptr;
  if (OwnLink(object, slot, &target) && IsBroken(target, row, peer_rule))
    circuit_slots::DeleteOwnSlotNamed(object, slot);
}

void PrunePortList(KbObject* object, int row) {
  const char* slot = Sym(names::kSymPortList);
  if (!circuit_slots::HasOwnSlot(object, slot)) return;
  // One pass from the end removes every broken entry and keeps the others in order.
  // An element that is no object counts as broken.
  for (int i = circuit_slots::ValueCount(object, slot) - 1; i >= 0; --i)
    if (IsBroken(kb::ReadSlotElement<KbObject*>(object, slot, i).value_or(nullptr), row, false))
      RemoveSlotValue(object, slot, i);
}

// One walk over the object table. Returns true when it removed an ownerless port, after which
// links elsewhere may have gone stale and the walk is run again.
bool CleanUpOnce() {
  std::vector<KbObject*> objects;
  for (int i = 2; i < ObjectTableCount(); ++i) objects.push_back(ObjectTableEntry(i));
  for (KbObject* object : objects) {
    // Earlier steps may have deleted objects further on; those are never read.
    if (!IsValidObject(object)) continue;
    const int row = object->sheet_row;
    PrunePortList(object, row);
    if (IsJunctionObject(object)) {
      for (int symbol : kJunctionPortSymbols)
        if (KbObject* port = circuit_slots::LinkedObject(object, Sym(symbol))) port->mark = 4;
    }
    DeleteOwnSlotWhenBroken(object, Sym(names::kSymPeer), row, true);
    DeleteOwnSlotWhenBroken(object, Str(names::kStrAttachmentSlot), row, true);

    KbObject* wire = nullptr;
    if (!OwnLink(object, Sym(names::kSymWire), &wire)) {
      if (LineGeometryCount(object) >= 2) DeleteLineGeometry(object);
    } else if (!IsValidObject(wire)) {
      circuit_slots::DeleteOwnSlotNamed(object, Sym(names::kSymWire));
      DeleteLineGeometry(object);
    }

    DeleteOwnSlotWhenBroken(object, Sym(names::kSymGate), row, false);
    DeleteOwnSlotWhenBroken(object, Sym(names::kSymOwner), row, false);
    DeleteOwnSlotWhenBroken(object, Sym(names::kSymAttachedTo), row, false);

    KbObject* segment = nullptr;
    if (OwnLink(object, Sym(names::kSymSegmentLink), &segment) && IsBroken(segment, row, false)) {
      circuit_slots::DeleteOwnSlotNamed(object, Sym(names::kSymSegmentLink));
      DeleteLineGeometry(object);
      if (KbObject* wire_object = circuit_slots::LinkedObject(object, Sym(names::kSymWire)))
        if (wire_object != object && !IsConnectionObject(wire_object))
          DeleteCircuitObject(wire_object);
    }

    if (row >= kFirstCircuitRow && IsValidObject(object) && IsConnectionObject(object) &&
        !circuit_slots::LinkedObject(object, Sym(names::kSymOwner))) {
      // Unwiring alone would keep the port, and the next walk would find it again: the port
      // itself has to go.
      DeletePortWithWire(object);
      return true;
    }
  }
  return false;
}

}  // namespace

void CleanUpObjectLinks() {
  RunHeldObjectReset();
  // Every repeated walk follows the removal of a port, so the table shrinks each time and
  // the loop ends.
  while (CleanUpOnce()) {
  }
}
