/*
 * Edits the component list that a diagram object holds in one of its slots; no state is kept here.
 * Both operations turn away an object without the member slot, find its position in a freshly read
 * copy of the list, and then remove by that position.
 */
#include "view/diagram_membership.h"

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"

using circuit_slots::Str;

namespace view {
namespace {

bool MayJoinDiagrams(KbObject* object) {
  return FindSlotValueFacet(object, Str(names::kStrDiagramMemberSlot)) != nullptr;
}

// The object's first place in the diagram's member list, -1 when it is not there.
int MemberIndex(KbObject* diagram, KbObject* object) {
  const char* slot = Str(names::kStrDiagramCompSlot);
  const std::vector<KbObject*> members = kb::ReadSlotElements<KbObject*>(diagram, slot);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i] == object) return static_cast<int>(i);
  }
  return -1;
}

int MemberCount(KbObject* diagram) {
  return static_cast<int>(
      kb::ReadSlotElements<KbObject*>(diagram, Str(names::kStrDiagramCompSlot)).size());
}

}  // namespace

int ToggleDiagramComponent(KbObject* diagram, KbObject* object) {
  if (!diagram || !object || !IsValidObject(diagram) || !IsValidObject(object)) return 0;
  if (!MayJoinDiagrams(object)) return 0;
  const char* slot = Str(names::kStrDiagramCompSlot);
  const int index = MemberIndex(diagram, object);
  // One place goes per call: toggling A in the list A, B, A leaves B, A.
  if (index >= 0) {
    RemoveSlotValue(diagram, slot, index);
  } else {
    kb::AppendSlot(diagram, slot, object);
  }
  // Removing the last member also gives 0, so 0 alone does not tell the caller that the object was
  // refused.
  return MemberCount(diagram);
}

int RemoveFromDiagrams(int sheet_row, KbObject* object) {
  if (!object || !IsValidObject(object) || !MayJoinDiagrams(object)) return 0;
  const char* diagram_class = Str(names::kStrDiagramFrameKind);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    // The sheet comes from the argument, not from the object. The scan goes on after a match
    // because several diagrams may list the same object.
    if (!o || o->sheet_row != sheet_row) continue;
    if (!IsCadRectObject(o) || !IsInstanceOf(o, diagram_class)) continue;
    const int index = MemberIndex(o, object);
    if (index >= 0) RemoveSlotValue(o, Str(names::kStrDiagramCompSlot), index);
  }
  return 0;
}

}  // namespace view
