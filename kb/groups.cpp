/*
 * Walks the group structure of placed objects in both directions: down through the member lists to
 * mark members, find a port or compute a box, and up through the group links to the outermost
 * group. The bounds update also names the groups: the members' own symbols are hashed into a code,
 * and the name found for that code becomes the group's symbol. Links can form cycles, so the walks
 * over several levels keep a set of the groups they have seen.
 */
#include "kb/groups.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/error_report.h"
#include "kb/circuit_host.h"
#include "kb/delete_objects.h"
#include "kb/group_symbols.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

bool SheetRuns(const KbObject* object) {
  return GetCircuitHost().GetSheetRunState(object->sheet_row) != 0;
}

KbObject* GroupOf(KbObject* object) { return LinkedObject(object, Sym(names::kSymGroup)); }

// Invalid entries are dropped here, so callers use the pointers without a check, and a group whose
// entries are all invalid counts as empty.
std::vector<KbObject*> Members(KbObject* group) {
  std::vector<KbObject*> members;
  for (KbObject* member : kb::ReadSlotElements<KbObject*>(group, Str(names::kStrMemberSlot)))
    if (IsValidObject(member)) members.push_back(member);
  return members;
}

// Sets the mark of every member of `group` and of its member groups, each group once.
void MarkMembers(KbObject* group, int mark) {
  std::unordered_set<KbObject*> visited{group};
  std::vector<KbObject*> pending{group};
  while (!pending.empty()) {
    KbObject* current = pending.back();
    pending.pop_back();
    for (KbObject* member : Members(current)) {
      member->mark = mark;
      if (IsGroupObject(member) && visited.insert(member).second) pending.push_back(member);
    }
  }
}

// Tries each member's own port list first, looking at its front element alone, and then descends
// if the member is a group. The visited set is shared by the whole recursion, so a group reached
// along two paths is searched once.
KbObject* AnchorPort(KbObject* group, std::unordered_set<KbObject*>& visited) {
  for (KbObject* member : Members(group)) {
    const std::vector<KbObject*> ports =
        kb::ReadSlotElements<KbObject*>(member, Sym(names::kSymPortList));
    if (!ports.empty() && IsValidObject(ports.front())) return ports.front();
    if (IsGroupObject(member) && visited.insert(member).second)
      if (KbObject* port = AnchorPort(member, visited)) return port;
  }
  return nullptr;
}

// The text of an object's own group-symbol slot, or null.
const char* OwnGroupSymbol(KbObject* object) {
  const char* slot = Sym(names::kSymGroupSymbol);
  if (!circuit_slots::HasOwnSlot(object, slot)) return nullptr;
  return kb::SlotText(object, slot);
}

}  // namespace

KbObject* GetOuterGroup(KbObject* object) {
  if (!IsValidObject(object) || SheetRuns(object)) return nullptr;
  KbObject* group = GroupOf(object);
  if (!group) return nullptr;
  // With links from a to g1 to g2, the result for a is g2. If g2 links back to g1, g1 is already
  // in the set and the walk ends at g2 too.
  std::unordered_set<KbObject*> seen{object};
  for (;;) {
    seen.insert(group);
    if (SheetRuns(group)) return group;
    KbObject* outer = GroupOf(group);
    if (!outer || seen.count(outer)) return group;
    group = outer;
  }
}

int SelectGroupMembers(KbObject* group) {
  if (!IsValidObject(group)) {
    ReportErrorCode(kErrorSelectNullGroup, kKbModuleA, kKbModuleB);
    return 0;
  }
  MarkMembers(group, 1);
  return 0;
}

void DeselectGroupMembers(KbObject* group) {
  if (!IsValidObject(group)) {
    ReportErrorCode(kErrorDeselectNullGroup, kKbModuleA, kKbModuleB);
    return;
  }
  MarkMembers(group, 0);
}

KbObject* GetGroupAnchorPort(KbObject* group) {
  if (!IsValidObject(group)) {
    ReportErrorCode(kErrorAnchorOfNullGroup, kKbModuleA, kKbModuleB);
    return nullptr;
  }
  std::unordered_set<KbObject*> visited{group};
  return AnchorPort(group, visited);
}

int GroupCodeOfMembers(KbObject* group) {
  CircuitHost& host = GetCircuitHost();
  int code = 0;
  for (KbObject* member : Members(group)) {
    // Two members with the same symbol cancel each other, and a group whose members have none gets
    // code 0.
    if (const char* symbol = OwnGroupSymbol(member))
      code ^= host.HashGroupName(symbol, static_cast<int>(std::char_traits<char>::length(symbol)));
  }
  return code;
}

void UpdateGroupBounds(int sheet_row, int all) {
  for (int i = 2; i < ObjectTableCount();) {
    KbObject* group = ObjectTableEntry(i);
    if (!group || group->sheet_row != sheet_row || !IsGroupObject(group) ||
        (!all && group->mark != 1)) {
      ++i;
      continue;
    }
    const std::vector<KbObject*> members = Members(group);
    if (members.empty()) {
      // The object that takes its table position is looked at next.
      if (DeleteCircuitObject(group)) continue;
      // A group that could not be deleted is stepped over; otherwise the loop would stay on it
      // forever.
      ++i;
      continue;
    }
    // Starting from the first member, not from zeros, keeps the origin out of the box. Members
    // (10, 20, 30, 40) and (5, 25, 50, 35) give (5, 20, 50, 40).
    int box[4] = {members.front()->box[0], members.front()->box[1], members.front()->box[2],
                  members.front()->box[3]};
    for (const KbObject* member : members) {
      box[0] = std::min(box[0], member->box[0]);
      box[1] = std::min(box[1], member->box[1]);
      box[2] = std::max(box[2], member->box[2]);
      box[3] = std::max(box[3], member->box[3]);
    }
    std::copy(box, box + 4, group->box);
    // Without a match the group keeps the symbol it had. Code 0 finds nothing, as the table holds
    // no entry with that code.
    if (const char* name = LookUpGroupSymbol(GroupCodeOfMembers(group)))
      kb::SetSlot(group, Sym(names::kSymGroupSymbol), kb::Symbol{MakeSymbol(name, 1)});
    ++i;
  }
}
