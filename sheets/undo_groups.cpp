// Groups made and dissolved (kinds 7 and 8): groups and members by name.
#include "kb/align_groups.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "sheets/circuit_file_names.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;

// Leaves out nested groups: for those OuterGroupOrSelf gives the enclosing group, not the object
// itself.
std::vector<KbObject*> SelectedOutermostGroups(int row) {
  std::vector<KbObject*> groups;
  for (KbObject* o : SelectedObjects(row))
    if (IsGroupObject(o) && OuterGroupOrSelf(o) == o) groups.push_back(o);
  return groups;
}

// Rewrites the group's member slot in the order of names[begin..end), the group's slice of the
// entry's flat member list.
void RestoreMemberOrder(KbObject* group, const std::vector<std::string>& names, size_t begin,
                        size_t end) {
  const char* slot = circuit_file::MemberSlot();
  const auto members = kb::ReadSlotElements<KbObject*>(group, slot);
  std::vector<KbObject*> ordered;
  for (size_t k = begin; k < end && k < names.size(); ++k)
    if (KbObject* m = FindNamed(names[k])) ordered.push_back(m);
  // A name that no longer resolves makes the new list shorter than the present one. Rewriting then
  // would drop a member, so the slot stays as it is.
  if (ordered == members || ordered.size() != members.size()) return;
  // AppendSlot adds to what is there, so the old list goes first or members would be listed twice.
  DeleteSlot(group, FindOwnSlot(group, slot));
  for (KbObject* m : ordered) kb::AppendSlot(group, slot, m);
}

}  // namespace

int RecordUndoGroupsCreated(int row, UndoEntry* entry) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  for (KbObject* g : SelectedOutermostGroups(row)) e.names.emplace_back(g->name);
  if (e.names.empty()) return CurrentIndex(row);
  return CommitEntry(row, entry, std::move(e), kUndoGroupsCreated);
}

// Puts the members of all the groups into one flat list, with a count per group to cut it up
// again: groups A with 2 members and B with 3 give names {A, B}, counts {2, 3} and five others,
// B's at 2 to 4.
int RecordUndoGroupsDissolved(int row, UndoEntry* entry) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  for (KbObject* g : SelectedOutermostGroups(row)) {
    e.names.emplace_back(g->name);
    int count = 0;
    for (KbObject* m : kb::ReadSlotElements<KbObject*>(g, circuit_file::MemberSlot())) {
      if (!IsValidObject(m)) continue;
      e.others.emplace_back(m->name);
      ++count;
    }
    // Pushed even when 0, so that counts[g] keeps belonging to names[g].
    e.counts.push_back(count);
  }
  if (e.names.empty()) return CurrentIndex(row);
  return CommitEntry(row, entry, std::move(e), kUndoGroupsDissolved);
}

namespace undo_detail {

int ApplyGroupsCreated(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  DeselectAll(row, 0);
  for (const std::string& name : e.names) {
    if (KbObject* g = FindNamed(name)) {
      g->mark = kMarkSelected;
      SelectGroupMembers(g);
    }
  }
  UndoEntry opposite;
  {
    // The opposite is recorded before UngroupSelection, while the groups still list their members.
    // Recording is switched on for this call only, whatever its state outside.
    RecordingEnabled on;
    RecordUndoGroupsDissolved(row, &opposite);
  }
  if (opposite.kind == kUndoEmpty) {
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  UngroupSelection(row);
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

int ApplyGroupsDissolved(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  std::vector<std::string> made;
  bool complete = true;
  size_t next_member = 0;
  for (size_t g = 0; g < e.names.size() && complete; ++g) {
    const int count = g < e.counts.size() ? e.counts[g] : 0;
    DeselectAll(row, 0);
    // next_member is not reset between groups: each group takes up the flat list where the one
    // before it stopped.
    for (int k = 0; k < count && next_member < e.others.size(); ++k, ++next_member) {
      KbObject* m = FindNamed(e.others[next_member]);
      if (!m) {
        ReportInternal(kErrorGroupMemberMissing);
        complete = false;
        break;
      }
      m->mark = kMarkSelected;
    }
    if (!complete) break;
    if (!GroupSelection(row, e.names[g].c_str())) {
      ReportInternal(kErrorGroupMissing);
      complete = false;
      break;
    }
    // The group made is the selected group now (it keeps the recorded name when free). Its
    // members go back in their recorded order, not in the order of the object table, which
    // a deletion and its undo may have changed.
    for (KbObject* o : SelectedObjects(row)) {
      if (!IsGroupObject(o) || OuterGroupOrSelf(o) != o) continue;
      made.emplace_back(o->name);
      RestoreMemberOrder(o, e.others, next_member - static_cast<size_t>(count), next_member);
    }
  }
  // The opposite dissolves what was made, and only that.
  DeselectAll(row, 0);
  SelectNames(made);
  UndoEntry opposite;
  // After a failure part-way, the groups made before it are still recorded, so they can be
  // dissolved again even though 0 is returned.
  if (!made.empty()) {
    RecordingEnabled on;
    RecordUndoGroupsCreated(row, &opposite);
  }
  StoreOpposite(row, i, std::move(opposite), e);
  return complete ? 1 : 0;
}

}  // namespace undo_detail
