#include "kb/delete_objects.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/delete_objects_internal.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// Further drawing lists are numbered from 2; the numbering never goes past this.
constexpr int kLastDrawingListNumber = 17;

// The objects being deleted and the ports being unwired by the calls now on the stack. A damaged
// sheet can link a port's wire to a segment whose line that same port holds, or close a longer
// loop through wires, segments and port lists; each object is entered once per walk, so the
// walk ends, and an object still being worked on further up is never deleted under its caller.
std::vector<KbObject*> g_deleting;
std::vector<KbObject*> g_unwiring;

bool Holds(const std::vector<KbObject*>& walk, KbObject* object) {
  return std::find(walk.begin(), walk.end(), object) != walk.end();
}

bool InDeletionWalk(KbObject* object) {
  return Holds(g_deleting, object) || Holds(g_unwiring, object);
}

// Enters `object` into `walk` for the life of the step, unless it is there already.
class WalkStep {
 public:
  WalkStep(std::vector<KbObject*>& walk, KbObject* object) : walk_(walk) {
    entered_ = !Holds(walk, object);
    if (entered_) walk_.push_back(object);
  }
  ~WalkStep() {
    if (entered_) walk_.pop_back();
  }
  WalkStep(const WalkStep&) = delete;
  WalkStep& operator=(const WalkStep&) = delete;
  bool entered() const { return entered_; }

 private:
  std::vector<KbObject*>& walk_;
  bool entered_ = false;
};

bool IsCylinder(KbObject* object) {
  if (IsInstanceOf(object, Str(names::kStrCylinderClass)) ||
      IsInstanceOf(object, Str(names::kStrCylinderClass2)))
    return true;
  return IsDxfObject(object) &&
         (IsInstanceOf(object, kb_class::kCylDxf) || IsInstanceOf(object, kb_class::kCylAdvup));
}

bool IsGeneratedSegment(KbObject* object) {
  return IsLineSegmentObject(object) || IsInstanceOf(object, Str(names::kStrSegmentClass));
}

// Segments drawn for the line a port holds point back at it; a port that goes takes them along,
// or they would stay drawn with nothing to delete them by.
void DeleteSegmentsOfPort(KbObject* port) {
  for (int i = 2; i < ObjectTableCount();) {
    KbObject* object = ObjectTableEntry(i);
    if (object != port && !InDeletionWalk(object) && IsGeneratedSegment(object) &&
        circuit_slots::HasOwnSlot(object, Sym(names::kSymGate)) &&
        kb::SlotObject(object, Sym(names::kSymGate)) == port) {
      DeleteObject(object);
      continue;
    }
    ++i;
  }
}

void ClearWireLinks(KbObject* port) {
  circuit_slots::DeleteOwnSlotNamed(port, Sym(names::kSymPeer));
  circuit_slots::DeleteOwnSlotNamed(port, Sym(names::kSymWire));
  DeleteLineGeometry(port);
}

void ResetUnwiredPort(KbObject* port) {
  SetSlotValue(port, Sym(names::kSymPortFlag), kKbBoolean, 0);
  SetSlotReal(port, kb_slot::kResetValue, 0.0);
  kb::SetSlot(port, kb_slot::kExType, kb::Symbol{MakeSymbol(Str(names::kStrDefaultExType), 1)});
}

// Owned drawing data: only the object's own slots, never lists it inherits from its class.
void FreeDrawingData(KbObject* object) {
  CircuitHost& host = GetCircuitHost();
  // A circuit file may give the diagram lines to an object of any class: they are freed with
  // whichever object owns them.
  if (circuit_slots::HasOwnSlot(object, kb_slot::kDiagramLines)) {
    // Untyped words are blocks of our heap; typed ones the store frees with the slot.
    if (GetSlotValueType(object, kb_slot::kDiagramLines) == kKbNone) {
      for (KbValue block : circuit_slots::ListValues(object, kb_slot::kDiagramLines))
        if (block) FreeBlock(kb::PointerOf<void>(block));
    }
    circuit_slots::DeleteOwnSlotNamed(object, kb_slot::kDiagramLines);
  }
  auto free_list = [&](const char* slot) {
    if (!circuit_slots::HasOwnSlot(object, slot)) return false;
    if (GetSlotValueType(object, slot) == kKbNone) {
      if (KbValue list = GetSlotValue(object, slot))
        host.FreeDrawingList(kb::PointerOf<void>(list));
    }
    circuit_slots::DeleteOwnSlotNamed(object, slot);
    return true;
  };
  free_list(Str(names::kStrDrawingListSlot));
  for (int number = 2; number <= kLastDrawingListNumber; ++number) {
    char slot[64];
    std::snprintf(slot, sizeof slot, Str(names::kStrDrawingListFormat), number);
    if (!free_list(slot)) break;
  }
}

void FreePartsListTables(KbObject* object) {
  const char* pairs_slot = Sym(names::kSymPartsPairs);
  const char* block_slot = Sym(names::kSymPartsBlock);
  if (circuit_slots::HasOwnSlot(object, pairs_slot) &&
      GetSlotValueType(object, pairs_slot) == kKbNone) {
    if (auto* pairs = kb::PointerOf<KbValue>(GetSlotValue(object, pairs_slot))) {
      for (KbValue* pair = pairs; pair[0] != 0; pair += 2)
        if (pair[1]) FreeBlock(kb::PointerOf<void>(pair[1]));
      FreeBlock(pairs);
    }
  }
  if (circuit_slots::HasOwnSlot(object, block_slot) &&
      GetSlotValueType(object, block_slot) == kKbNone) {
    if (KbValue block = GetSlotValue(object, block_slot)) FreeBlock(kb::PointerOf<void>(block));
  }
  circuit_slots::DeleteOwnSlotNamed(object, pairs_slot);
  circuit_slots::DeleteOwnSlotNamed(object, block_slot);
}

int RemoveWithPorts(KbObject* object) {
  if (object->child_count == -1) {
    std::vector<KbObject*> ports;
    for (KbObject* port : kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList)))
      ports.push_back(port);
    // A junction's ports are also held in its four port slots; none of them may outlive it.
    if (IsJunctionObject(object))
      for (int symbol : kJunctionPortSymbols) ports.push_back(LinkedObject(object, Sym(symbol)));
    for (KbObject* port : ports)
      if (port != object) DeletePortWithWire(port);
    // A damaged port list can lead back here through a wire; then the object has gone.
    if (!IsValidObject(object)) return 1;
  }
  FreeDrawingData(object);
  if (IsObjectOfKind(object, kKindPartList)) FreePartsListTables(object);
  DeleteObject(object);
  return 1;
}

HeldObjectReset g_held_object_reset = nullptr;

}  // namespace

bool IsJunctionObject(KbObject* object) {
  return IsInstanceOf(object, Str(names::kStrJunctionClass)) != 0;
}

// A port of a deleted owner goes with its wire and the segments drawn for it.
void DeletePortWithWire(KbObject* port) {
  // One being deleted or unwired further up the walk is left to that caller.
  if (!IsValidObject(port) || InDeletionWalk(port)) return;
  UnwirePort(port);
  DeleteSegmentsOfPort(port);
  DeleteObject(port);
}

void SetHeldObjectReset(HeldObjectReset reset) { g_held_object_reset = reset; }

void RunHeldObjectReset() {
  if (g_held_object_reset) g_held_object_reset();
}

void UnwirePort(KbObject* port) {
  if (!IsValidObject(port)) return;
  const WalkStep step(g_unwiring, port);
  if (!step.entered()) return;
  KbObject* peer = LinkedObject(port, Sym(names::kSymPeer));
  MarkConnectionsForUpdate(port);
  if (peer) FlagConnectionForUpdate(peer);

  ResetUnwiredPort(port);
  KbObject* wire = LinkedObject(port, Sym(names::kSymWire));
  // A wire object is never a port; a damaged link to one must not delete it.
  if (wire && wire != peer && !IsConnectionObject(wire)) DeleteCircuitObject(wire);
  ClearWireLinks(port);
  // The far end is left without a wire too, so it gets the same reset.
  if (IsValidObject(peer)) {
    ClearWireLinks(peer);
    ResetUnwiredPort(peer);
  }
  if (port->mark == 1) port->mark = 0;
}

void ReleaseOwnedObjectData(bool (*owned)(KbObject* object)) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object == nullptr || !owned(object)) continue;
    FreeDrawingData(object);
    if (IsObjectOfKind(object, kKindPartList)) FreePartsListTables(object);
  }
}

int DeleteCircuitObject(KbObject* object) {
  if (!IsValidObject(object)) return 0;
  const WalkStep step(g_deleting, object);
  if (!step.entered()) return 0;
  const int row = object->sheet_row;
  CircuitHost& host = GetCircuitHost();
  host.TouchSheet(row);
  host.RemoveFromDiagrams(row, object);
  ResetSheetInstanceCounter(row);

  if (IsCylinder(object)) {
    const auto window_row =
        static_cast<int>(GetSlotValue(object, Str(names::kStrCylinderWindowSlot)));
    if (window_row > 0) host.CloseSheet(window_row);
  } else if (IsJunctionObject(object)) {
    MergeJunctionLines(object);
  }
  if (!IsValidObject(object)) return 1;  // closing its window took it along

  if (IsConnectionObject(object)) {
    UnwirePort(object);
    return 0;
  }
  if (IsGeneratedSegment(object)) {
    if (object->mark == 1) object->mark = 0;
    KbObject* port = LinkedObject(object, Sym(names::kSymGate));
    if (port && port != object && IsConnectionObject(port)) {
      DeleteCircuitObject(port);
      return 0;
    }
    // A segment whose line is gone is left over: nothing else would ever remove it.
    DeleteObject(object);
    return 1;
  }
  return RemoveWithPorts(object);
}
