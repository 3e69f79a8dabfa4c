// Turning, mirroring and resizing (kinds 4, 14, 9): the objects by name and the numbers that
// undo the edit.
#include "kb/class_names.h"
#include "kb/mirror_objects.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/selection.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;

// Records rotations, mirrorings and box changes, and applies them backwards. An applier takes the
// entry, finds its objects by name, records the opposite entry through the same recorder the edit
// used, changes the objects and stores the opposite in the entry's place. One applier thus serves
// both undo and redo. StepScope suspends recording during a step, hence the RecordingEnabled scope
// around each recorder call.
bool IsTurnable(KbObject* o) {
  if (IsLineSegmentObject(o)) return false;
  return IsFramedObject(o) || IsInstanceOf(o, kb_class::kFramedSymbol);
}

std::vector<std::string> SelectedTurnableNames(int row) {
  std::vector<std::string> names;
  for (KbObject* o : SelectedObjects(row))
    if (IsTurnable(o)) names.emplace_back(o->name);
  return names;
}

// Selects the recorded objects alone; those that still exist.
std::vector<KbObject*> SelectRecorded(int row, const std::vector<std::string>& names) {
  // The rotation and mirror recorders collect whatever is marked, so marks left from before would
  // bring unrelated objects into the opposite.
  DeselectAll(row, 0);
  std::vector<KbObject*> found;
  for (const std::string& name : names) {
    if (KbObject* o = FindNamed(name)) {
      o->mark = kMarkSelected;
      found.push_back(o);
    }
  }
  return found;
}

}  // namespace

int RecordUndoRotation(int row, UndoEntry* entry, int angle) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  e.names = SelectedTurnableNames(row);
  if (e.names.empty()) return CurrentIndex(row);
  // The angle of the edit itself; ApplyRotation negates it.
  e.value = angle;
  return CommitEntry(row, entry, std::move(e), kUndoRotation);
}

int RecordUndoMirror(int row, UndoEntry* entry, int horizontal, int vertical) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  e.names = SelectedTurnableNames(row);
  if (e.names.empty()) return CurrentIndex(row);
  // Bit 1 is horizontal, bit 2 vertical; both together give 3.
  e.value = (horizontal ? 1 : 0) | (vertical ? 2 : 0);
  return CommitEntry(row, entry, std::move(e), kUndoMirror);
}

int RecordUndoObjectRect(int row, UndoEntry* entry, KbObject* object) {
  if (!MayRecord(row) || !IsValidObject(object)) return CurrentIndex(row);
  // Reads the box as it stands now, so the call must come before the resize.
  UndoEntry e = ObjectBoxEntry(object);
  return CommitEntry(row, entry, std::move(e), kUndoObjectRect);
}

namespace undo_detail {

int ApplyRotation(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  const std::vector<KbObject*> objects = SelectRecorded(row, e.names);
  UndoEntry opposite;
  {
    RecordingEnabled on;
    // An edit of 90 is undone by turning -90, and the opposite keeps -90, so applying that turns
    // by 90 again. If no recorded object is found, nothing is recorded and the opposite stays
    // empty.
    RecordUndoRotation(row, &opposite, -e.value);
  }
  for (KbObject* o : objects) RotateObject(o, -e.value);
  StoreOpposite(row, i, std::move(opposite), e);
  return objects.empty() ? 0 : 1;
}

int ApplyMirror(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  const std::vector<KbObject*> objects = SelectRecorded(row, e.names);
  UndoEntry opposite;
  {
    RecordingEnabled on;
    // Mirroring is its own inverse, so the opposite carries the same flags. The second argument
    // may be 2 here; the recorder tests it only for nonzero.
    RecordUndoMirror(row, &opposite, e.value & 1, e.value & 2);
  }
  for (KbObject* o : objects) {
    MirrorObject(o, e.value & 1, (e.value & 2) ? 1 : 0);
    MarkConnectionsForUpdate(o);
  }
  StoreOpposite(row, i, std::move(opposite), e);
  return objects.empty() ? 0 : 1;
}

int ApplyObjectRect(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  KbObject* o = FindNamed(e.object_name);
  if (!o) {
    // With the object gone, an empty opposite takes the slot; undo passes such a slot and redo
    // stops at it.
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  UndoEntry opposite;
  {
    RecordingEnabled on;
    // Must run before the box is overwritten, or the opposite would hold the new rectangle instead
    // of the present one.
    RecordUndoObjectRect(row, &opposite, o);
  }
  const int x2 = e.x + e.w, y2 = e.y + e.h;
  // Gets the new corners while o->box still holds the old ones, so keep it ahead of the
  // assignments.
  StretchObjectPorts(o, e.x, e.y, x2, y2);
  o->box[0] = e.x;
  o->box[1] = e.y;
  o->box[2] = x2;
  o->box[3] = y2;
  ReleaseDrawingCache(o);
  MarkConnectionsForUpdate(o);
  o->mark = kMarkSelected;
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
