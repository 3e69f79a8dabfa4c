// Geometry entries (kind 1): where every object's box lay and every connection point's line
// ran before a move, reduced after the move to what changed; large ones go to a file.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/cylinders.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/selection.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_files.h"
#include "sheets/undo_internal.h"
#include "sheets/undo_snapshot_file.h"

namespace {

using namespace undo_detail;

// Fills four parallel lists, one element per segment. has_y2 is what marks an item as a line
// rather than a box, so it is set whatever the length of the lists.
void LineLists(KbObject* port, UndoGeometryItem* item) {
  const std::vector<LineSegment> line = ReadLineGeometry(port);
  for (std::vector<int>* list : {&item->x1, &item->x2, &item->y1, &item->y2})
    list->reserve(line.size());
  for (const LineSegment& s : line) {
    item->x1.push_back(s.x1);
    item->x2.push_back(s.x2);
    item->y1.push_back(s.y1);
    item->y2.push_back(s.y2);
  }
  item->has_y2 = true;
}

bool SameLine(KbObject* port, const UndoGeometryItem& item) {
  const std::vector<LineSegment> line = ReadLineGeometry(port);
  if (line.size() != item.x1.size() || line.size() != item.x2.size() ||
      line.size() != item.y1.size() || line.size() != item.y2.size())
    return false;
  for (size_t k = 0; k < line.size(); ++k) {
    const LineSegment& s = line[k];
    if (s.x1 != item.x1[k] || s.x2 != item.x2[k] || s.y1 != item.y1[k] || s.y2 != item.y2[k])
      return false;
  }
  return true;
}

// The objects of a snapshot being taken, beside its items while the edit runs: End finds
// them without a name lookup when they are still the same live objects.
struct PendingObjects {
  // Only compared as an address, not followed: the history may have moved its entries since it was
  // set.
  const UndoEntry* entry = nullptr;
  std::vector<KbObject*> objects;
};

PendingObjects& Pending() {
  static PendingObjects pending;
  return pending;
}

// Items and objects grow in step, and FinishSnapshot pairs them by index. An object with a line
// takes two places, its box and then its line, so three objects of which one has a line give four
// items and four pointers.
void TakeSnapshot(int row, UndoEntry* e, std::vector<KbObject*>* objects) {
  const int count = ObjectTableCount();
  e->geometry.reserve(static_cast<size_t>(count));
  objects->reserve(static_cast<size_t>(count));
  for (int i = 2; i < count; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || IsLineSegmentObject(o)) continue;
    UndoGeometryItem box;
    box.name = o->name;
    box.x = o->box[0];
    box.y = o->box[1];
    if (o->mark == kMarkSelected) e->selected_before.emplace_back(o->name);
    const bool line = LineGeometryCount(o) > 0;
    e->geometry.push_back(std::move(box));
    objects->push_back(o);
    if (line) {
      UndoGeometryItem item;
      item.name = o->name;
      LineLists(o, &item);
      e->geometry.push_back(std::move(item));
      objects->push_back(o);
    }
  }
}

// The pointer dates from before the edit, and the object may have been deleted or renamed since.
// Validity is tested before the name is read, and a pointer that fails either test gives way to
// the name lookup.
KbObject* Resolve(const UndoGeometryItem& item, KbObject* known) {
  if (known && IsValidObject(known) && item.name == known->name) return known;
  return FindNamed(item.name);
}

bool Unchanged(const UndoGeometryItem& item, KbObject* known) {
  KbObject* o = Resolve(item, known);
  if (!o) return true;  // nothing to put back
  // Only box[0] and box[1] count: the item keeps no size, and PutBack shifts a box without
  // resizing it.
  if (!item.has_y2) return o->box[0] == item.x && o->box[1] == item.y;
  return SameLine(o, item);
}

// Compacts the begun snapshot in `e` to what changed, and moves a large one to a file.
void FinishSnapshot(int row, UndoEntry* e, const UndoEntry* key) {
  PendingObjects& pending = Pending();
  // The pointers are used only if they were taken for this very entry and match its items one to
  // one; otherwise each item is looked up by name.
  const bool known = pending.entry == key && pending.objects.size() == e->geometry.size();
  e->selected_after = SelectedNames(row);
  std::vector<UndoGeometryItem> changed;
  for (size_t k = 0; k < e->geometry.size(); ++k) {
    UndoGeometryItem& item = e->geometry[k];
    if (!Unchanged(item, known ? pending.objects[k] : nullptr)) changed.push_back(std::move(item));
  }
  pending = PendingObjects();
  e->geometry = std::move(changed);
  const size_t size = e->geometry.size() + e->selected_before.size() + e->selected_after.size();
  if (size < static_cast<size_t>(kGeometryInMemoryLimit)) return;
  const std::string path = NewUndoTempFile("geo");
  const std::string bytes =
      EncodeGeometrySnapshot({e->selected_before, e->selected_after, e->geometry});
  std::FILE* f = path.empty() ? nullptr : OpenUndoFileForWriting(path);
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = CloseUndoWrittenFile(f, path) && ok;
  if (!ok) {
    // Kept in memory: the entry still undoes the move.
    if (!path.empty()) std::remove(path.c_str());
    GetCircuitHost().ReportFileError(path.empty() ? UndoTempFolder() : path);
    return;
  }
  e->file_name = path;
  // From here the file holds the lists. A non-empty file_name tells LoadSnapshot to read it and
  // EndUndoGeometry that the entry is already finished.
  e->selected_before.clear();
  e->selected_after.clear();
  e->geometry.clear();
}

bool LoadSnapshot(const UndoEntry& e, GeometrySnapshot* s) {
  if (e.file_name.empty()) {
    *s = {e.selected_before, e.selected_after, e.geometry};
    return true;
  }
  std::FILE* f = std::fopen(e.file_name.c_str(), "rb");
  if (!f) return false;
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool read_ok = !std::ferror(f);
  std::fclose(f);
  return read_ok && DecodeGeometrySnapshot(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           bytes.size(), s);
}

void ShiftBox(KbObject* o, int dx, int dy) {
  o->box[0] += dx;
  o->box[2] += dx;
  o->box[1] += dy;
  o->box[3] += dy;
  if (o->drawing) ReleaseDrawingCache(o);
}

// `recorded`: the names the snapshot puts back itself.
void PutBack(const UndoGeometryItem& item, const std::set<std::string>& recorded) {
  KbObject* o = FindNamed(item.name);
  if (!o) return;
  if (!item.has_y2) {
    const int dx = item.x - o->box[0], dy = item.y - o->box[1];
    // The painter seated a cylinder's rail beside it after the move, outside the snapshot;
    // put back alone, the cylinder would leave the rail, still linked and within reach, where
    // it was moved to.
    for (KbObject* attached : ObjectsAttachedToCylinder(o)) {
      // An object that its own item has already put back would be shifted a second time here.
      if (recorded.count(attached->name) != 0) continue;
      ShiftBox(attached, dx, dy);
      for (KbObject* port :
           kb::ReadSlotElements<KbObject*>(attached, circuit_slots::Sym(names::kSymPortList)))
        if (IsValidObject(port) && recorded.count(port->name) == 0) ShiftBox(port, dx, dy);
      MarkConnectionsForUpdate(attached);
    }
    ShiftBox(o, dx, dy);
  } else {
    // The old line goes first because segments are appended. The shortest list sets the count, so
    // lists of unequal length are not read past their end.
    DeleteLineGeometry(o);
    const size_t n = std::min({item.x1.size(), item.x2.size(), item.y1.size(), item.y2.size()});
    for (size_t k = 0; k < n; ++k)
      AppendLineSegment(o, {item.x1[k], item.y1[k], item.x2[k], item.y2[k]});
  }
  MarkConnectionsForUpdate(o);
}

}  // namespace

// Call it before the move, and EndUndoGeometry once the objects lie in their new places. With
// `entry` the snapshot is meant for the caller's own entry, otherwise for the row's history. When
// MayRecord refuses, no snapshot is taken and the current index comes back.
int BeginUndoGeometry(int row, UndoEntry* entry, int dx, int dy) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  e.x = dx;
  e.y = dy;
  std::vector<KbObject*> objects;
  TakeSnapshot(row, &e, &objects);
  const int index = CommitEntry(row, entry, std::move(e), kUndoGeometry);
  UndoContext& c = GetUndoContext();
  c.pending_geometry_row = entry ? -1 : row;
  c.pending_geometry_index = entry ? -1 : index;
  SheetRow* r = HistoryRow(row);
  PendingObjects& pending = Pending();
  pending.objects = std::move(objects);
  pending.entry = entry               ? entry
                  : (r && index >= 0) ? &r->undo[static_cast<size_t>(index)]
                                      : nullptr;
  return index;
}

int EndUndoGeometry(int row, UndoEntry* entry) {
  UndoContext& c = GetUndoContext();
  if (entry) {
    if (entry->kind == kUndoGeometry) FinishSnapshot(row, entry, entry);
    return -1;
  }
  const int index = c.pending_geometry_index;
  const bool pending = c.pending_geometry_row == row && index >= 0;
  // Cleared ahead of the checks, so a second call cannot finish the same entry again.
  c.pending_geometry_row = c.pending_geometry_index = -1;
  SheetRow* r = HistoryRow(row);
  if (!pending || !r || index >= static_cast<int>(r->undo.size())) return CurrentIndex(row);
  UndoEntry& slot = r->undo[static_cast<size_t>(index)];
  if (slot.kind == kUndoGeometry && slot.file_name.empty()) {
    // The entry is finished outside its slot, but the slot's address goes along as the key, since
    // that is what BeginUndoGeometry stored with the objects.
    UndoEntry finished = std::move(slot);
    slot = UndoEntry();
    FinishSnapshot(row, &finished, &slot);
    slot = std::move(finished);
  }
  return index;
}

namespace undo_detail {

// Puts boxes and lines back while recording the way forward again. For a box moved from x 100 to
// 140 the entry holds x 40 and an item at 100: the opposite gets -40 and notes 140, PutBack shifts
// by 100 - 140 = -40, and EndUndoGeometry keeps the item because 100 differs from 140.
int ApplyGeometry(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  GeometrySnapshot s;
  if (!LoadSnapshot(e, &s)) {
    ReportInternal(kErrorSnapshotUnreadable);
    RestoreEntry(row, i, std::move(e));
    return 0;
  }
  DeselectAll(row, 0);
  // The opposite edit runs the other way, so its names "before" are this entry's names "after".
  // They must be selected before BeginUndoGeometry reads the selection, just as selected_before
  // must be selected ahead of EndUndoGeometry.
  SelectNames(s.selected_after);
  UndoEntry opposite;
  {
    RecordingEnabled on;
    BeginUndoGeometry(row, &opposite, -e.x, -e.y);
  }
  std::set<std::string> recorded;
  for (const UndoGeometryItem& item : s.items) recorded.insert(item.name);
  for (const UndoGeometryItem& item : s.items) PutBack(item, recorded);
  DeselectAll(row, 0);
  // Runs before EndUndoGeometry so that whatever it changes in the lines is compared with the
  // opposite snapshot too.
  UpdateConnections(row, 0);
  SelectNames(s.selected_before);
  // The opposite snapshot was taken of the whole row, so an attached object there that PutBack
  // shifted without an item of its own gets one in the opposite entry.
  EndUndoGeometry(row, &opposite);
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
