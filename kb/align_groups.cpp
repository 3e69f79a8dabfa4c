/*
 * Builds, dissolves and aligns groups by scanning the object table for selected objects of one
 * sheet. Membership is stored twice, as a member list on the group and as a link from each member
 * back to it, and both sides have to change together. Grouping and ungrouping edit these links,
 * while aligning follows them to the outermost group and moves that instead of its members. Group
 * bounds and connections are refreshed once, after all the moves.
 */
#include "kb/align_groups.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/group_symbols.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

CircuitHost& Host() { return GetCircuitHost(); }

bool Runs(int sheet_row) { return Host().GetSheetRunState(sheet_row) != 0; }

// An object of a running sheet counts as being in no group.
bool InGroup(KbObject* object) {
  return !Runs(object->sheet_row) && LinkedObject(object, Sym(names::kSymGroup)) != nullptr;
}

// Returns null when the group class itself is not found. A null or empty name, or one already
// taken, leads to the unnamed instance.
KbObject* NewGroupObject(int sheet_row, const char* name) {
  const char* group_class = Sym(names::kSymGroup);
  KbObject* class_object = FindObject(group_class);
  if (!class_object) return nullptr;
  // A name some object already holds stays with that object: the group gets a fresh name.
  if (name && *name && !FindObject(name))
    return CreateNamedInstanceOf(class_object, sheet_row, name);
  return CreateSheetInstance(group_class, sheet_row);
}

// Returns a copy without invalid entries, so callers can delete links while walking it.
std::vector<KbObject*> Members(KbObject* group) {
  std::vector<KbObject*> members;
  for (KbObject* m : kb::ReadSlotElements<KbObject*>(group, Str(names::kStrMemberSlot)))
    if (IsValidObject(m)) members.push_back(m);
  return members;
}

}  // namespace

bool IsGroupableObject(KbObject* object) {
  // Classify fully first: a group is a "rechteck" too, and a bare framed test would store
  // it as framed.
  ClassifyObject(object);
  switch (object->class_code) {
    case kKindFramed:
    case kKindText:
    case kKindTriconnection:
      return true;
    case kKindLineSegment:
    case kKindConnection:
      return false;
    default:
      return IsInstanceOf(object, "rechteck") != 0;
  }
}

// The group object is created before the members are counted, so a selection with fewer than two
// usable objects has to be rolled back. Objects already in a group are passed over, but a selected
// outermost group can become a member, which nests groups.
int GroupSelection(int sheet_row, const char* name) {
  KbObject* group = NewGroupObject(sheet_row, name);
  if (!group) return 0;
  int members = 0;
  // Starts inside out so that the first member sets all four sides. Members (10,20,50,60) and
  // (30,5,90,40) give (10,5,90,60).
  int box[4] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o == group || o->sheet_row != sheet_row || o->mark != kMarkSelected) continue;
    if (!IsGroupableObject(o) || InGroup(o)) continue;
    kb::AppendSlot(group, Str(names::kStrMemberSlot), o);
    kb::SetSlot(o, Sym(names::kSymGroup), group);
    box[0] = std::min(box[0], o->box[0]);
    box[1] = std::min(box[1], o->box[1]);
    box[2] = std::max(box[2], o->box[2]);
    box[3] = std::max(box[3], o->box[3]);
    ++members;
  }
  if (members < 2) {
    // Undo the single link made, then drop the group.
    for (KbObject* m : Members(group)) circuit_slots::DeleteOwnSlotNamed(m, Sym(names::kSymGroup));
    DeleteObject(group);
    return 0;
  }
  // Looked up only now because the code is computed from the members, which must already be
  // linked. Without a matching symbol the slot stays unset.
  if (const char* symbol = LookUpGroupSymbol(GroupCodeOfMembers(group)))
    kb::SetSlot(group, Sym(names::kSymGroupSymbol), kb::Symbol{MakeSymbol(symbol, 1)});
  // Must come before the group is marked, or it would clear that mark again.
  DeselectAll(sheet_row, 0);
  group->sheet_row = static_cast<std::uint8_t>(sheet_row);
  group->mark = kMarkSelected;
  std::copy(box, box + 4, group->box);
  SelectGroupMembers(group);
  Host().TouchSheet(sheet_row);
  return 1;
}

// Dissolves one level only: a group nested inside a dissolved one survives and is left selected.
// The groups are listed before any is deleted, so the deletions cannot disturb the table scan.
int UngroupSelection(int sheet_row) {
  std::vector<KbObject*> groups;  // grows as needed: no fixed work array to overrun
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row && o->mark == kMarkSelected && IsGroupObject(o) &&
        !InGroup(o))
      groups.push_back(o);
  }
  for (KbObject* group : groups) {
    // Deleting an earlier group may have taken this one with it, so it is tested again.
    if (!IsValidObject(group)) continue;
    for (KbObject* member : Members(group)) {
      member->mark = kMarkSelected;
      // The back link goes before the group does, so that no member is left pointing at a deleted
      // object.
      circuit_slots::DeleteOwnSlotNamed(member, Sym(names::kSymGroup));
    }
    DeleteObject(group);
  }
  Host().TouchSheet(sheet_row);
  return groups.empty() ? 0 : 1;
}

// The target box is taken from the whole selection before anything moves, so the result does not
// depend on the order of the moves.
int AlignSelection(int sheet_row, int flags) {
  std::vector<KbObject*> selected;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row || o->mark != kMarkSelected) continue;
    if (!IsGroupableObject(o)) continue;
    selected.push_back(o);
    left = std::min(left, o->box[0]);
    top = std::min(top, o->box[1]);
    right = std::max(right, o->box[2]);
    bottom = std::max(bottom, o->box[3]);
  }
  if (selected.size() < 2) return 0;
  bool moved = false;
  // Members move only through their group: each outermost group moves once, by the offset
  // its own unchanged box gives.
  std::vector<KbObject*> frames;
  for (KbObject* o : selected) {
    KbObject* frame = OuterGroupOrSelf(o);
    // Several selected members can share one outermost group; without this test it would be moved
    // once for each of them.
    if (std::find(frames.begin(), frames.end(), frame) != frames.end()) continue;
    frames.push_back(frame);
    // Widened so that the differences below cannot overflow int.
    const long long bx1 = frame->box[0], by1 = frame->box[1];
    const long long bx2 = frame->box[2], by2 = frame->box[3];
    long long dx = 0, dy = 0;
    // The later flag of each three wins.
    if (flags & kAlignLeft) dx = left - bx1;
    if (flags & kAlignRight) dx = right - bx2;
    // Lines up the midpoints: with left 100, right 501 and a frame from 120 to 180, dx is 200 +
    // 100 - 30 - 120 = 150, which puts the frame at 270 to 330.
    if (flags & kAlignCentre)
      dx = (static_cast<long long>(right) - left) / 2 + left - (bx2 - bx1) / 2 - bx1;
    if (flags & kAlignTop) dy = top - by1;
    if (flags & kAlignBottom) dy = bottom - by2;
    if (flags & kAlignMiddle)
      dy = (static_cast<long long>(bottom) - top) / 2 + top - (by2 - by1) / 2 - by1;
    // A frame already in place does not count as moved, so aligning twice returns 0 the second
    // time.
    if (dx == 0 && dy == 0) continue;
    MoveObject(frame, sheet_row, static_cast<int>(dx), static_cast<int>(dy), 0);
    moved = true;
  }
  if (moved) {
    UpdateGroupBounds(sheet_row, 1);
    UpdateConnections(sheet_row, 1);
  }
  return moved ? 1 : 0;
}
