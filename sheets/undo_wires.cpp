// Wire edits and placements (kinds 5, 6 and 11), by name.
#include "kb/objects.h"
#include "kb/object_kind.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;

int DropEntry(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  StoreOpposite(row, i, UndoEntry(), e);
  return 0;
}

}  // namespace

int RecordUndoConnectionLine(int row, UndoEntry* entry, KbObject* object, int x, int y,
                             KbObject* second) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  for (KbObject* o : SelectedObjects(row))
    if (!IsLineSegmentObject(o)) e.names.emplace_back(o->name);
  if (object && IsValidObject(object)) {
    e.object_name = object->name;
    e.x = object->box[0] + x;
    e.y = object->box[1] + y;
  }
  if (second && IsValidObject(second)) e.second_name = second->name;
  return CommitEntry(row, entry, std::move(e), kUndoConnectionMade);
}

int RecordUndoObjectPlacement(int row, UndoEntry* entry, KbObject* object) {
  if (!MayRecord(row) || !IsValidObject(object)) return CurrentIndex(row);
  UndoEntry e;
  e.object_name = object->name;
  e.x = object->box[0];
  e.y = object->box[1];
  return CommitEntry(row, entry, std::move(e), kUndoPlacement);
}

namespace undo_detail {

int ApplyConnectionMade(int row) { return DropEntry(row); }
int ApplyConnectionCut(int row) { return DropEntry(row); }
int ApplyPlacement(int row) { return DropEntry(row); }

}  // namespace undo_detail
