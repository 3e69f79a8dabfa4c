// Selection by name and the model calls every kind of undo entry shares.
#include "core/error_report.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "sheets/undo_internal.h"

namespace undo_detail {

// Gathers the marked objects of a sheet row from the object table, and marks objects again from
// recorded names. Entries refer to objects by name, not by pointer. Each name is therefore looked
// up afresh through FindNamed, and one that no longer finds a valid object is passed over.
std::vector<KbObject*> SelectedObjects(int row) {
  std::vector<KbObject*> selected;
  const int count = ObjectTableCount();
  for (int i = 2; i < count; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && o->mark == kMarkSelected) selected.push_back(o);
  }
  return selected;
}

std::vector<std::string> SelectedNames(int row) {
  std::vector<std::string> names;
  for (KbObject* o : SelectedObjects(row)) names.emplace_back(o->name);
  return names;
}

// The box holds two corners, the entry a corner and a size: box 10, 20, 50, 80 gives x 10, y 20, w
// 40, h 60.
UndoEntry ObjectBoxEntry(const KbObject* object) {
  UndoEntry e;
  e.object_name = object->name;
  e.x = object->box[0];
  e.y = object->box[1];
  e.w = object->box[2] - object->box[0];
  e.h = object->box[3] - object->box[1];
  return e;
}

// Adds to the marks already set, so a caller that wants these objects alone deselects first.
int SelectNames(const std::vector<std::string>& names) {
  int found = 0;
  for (const std::string& name : names) {
    if (KbObject* o = FindNamed(name)) {
      o->mark = kMarkSelected;
      ++found;
    }
  }
  return found;
}

KbObject* FindNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  KbObject* o = FindObject(name.c_str());
  return o && IsValidObject(o) ? o : nullptr;
}

void ReportInternal(long code) { ReportErrorCode(code, kKbModuleA, kKbModuleB); }

}  // namespace undo_detail
