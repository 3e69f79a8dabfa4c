// Inserted, deleted and rebuilt objects (kinds 2, 3 and 17): the deleted objects are kept as a
// temporary circuit file of the selection and read back under their names.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_set>

#include "kb/circuit_host.h"
#include "kb/delete_objects.h"
#include "kb/edit_selection.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/connection_pass.h"
#include "kb/line_geometry.h"
#include "kb/ports.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_names.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_files.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;
using circuit_file::Sym;

const char* CircuitTypeWord() { return circuit_file::Text(names::kStrCircuitTypeWord); }

// Marks of a sheet's objects, put back when the scope ends.
class SavedMarks {
 public:
  explicit SavedMarks(int row) {
    const int count = ObjectTableCount();
    for (int i = 2; i < count; ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == row) marks_.push_back({o->name, o->mark});
    }
  }
  ~SavedMarks() {
    for (const auto& [name, mark] : marks_)
      if (KbObject* o = FindNamed(name)) o->mark = mark;
  }
  SavedMarks(const SavedMarks&) = delete;
  SavedMarks& operator=(const SavedMarks&) = delete;

 private:
  std::vector<std::pair<std::string, int>> marks_;
};

// A selected line stands for its wire: both end ports join the selection.
void SelectEndsOfSelectedLines(int row) {
  for (KbObject* o : SelectedObjects(row)) {
    if (!IsLineSegmentObject(o)) continue;
    if (KbObject* holder = kb::SlotObject(o, Sym(names::kSymGate))) {
      holder->mark = kMarkSelected;
      if (KbObject* peer = kb::SlotObject(holder, Sym(names::kSymPeer))) peer->mark = kMarkSelected;
    }
  }
}

// What the writer takes: the selected objects and the ports of selected owners.
bool InSnapshot(KbObject* o) {
  if (o->mark == kMarkSelected) return true;
  KbObject* owner = kb::SlotObject(o, Sym(names::kSymOwner));
  return owner && owner->mark == kMarkSelected;
}

// Ports outside the selection that are joined to a port in it.
std::vector<std::string> OutsidePeers(int row) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  const int count = ObjectTableCount();
  for (int i = 2; i < count; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || !InSnapshot(o)) continue;
    KbObject* peer = kb::SlotObject(o, Sym(names::kSymPeer));
    if (peer && IsValidObject(peer) && !InSnapshot(peer) && seen.insert(peer->name).second)
      names.emplace_back(peer->name);
  }
  return names;
}

// Writes the selection of the row into a new temporary circuit file; its path, or empty
// (the path reported) when it could not be written whole.
std::string WriteSelectionFile(int row) {
  const std::string path = NewUndoTempFile("ct");
  if (path.empty()) {
    GetCircuitHost().ReportFileError(UndoTempFolder());
    return path;
  }
  std::FILE* f = OpenUndoFileForWriting(path);
  bool ok = f != nullptr;
  ok = ok && WriteCircuitFileHeader(f, CircuitTypeWord()) == 1;
  ok = ok && WriteCircuitFileBody(row, &f, path.c_str(), 1, 1, 0) == 1;
  if (f) ok = CloseUndoWrittenFile(f, path) && ok;
  if (!ok) {
    std::remove(path.c_str());
    GetCircuitHost().ReportFileError(path);
    return std::string();
  }
  return path;
}

// The bytes of a snapshot file, when it is there and begins with a circuit header.
bool LoadSnapshotFile(const std::string& path, std::string* bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok || bytes->empty()) return false;
  std::FILE* check = fmemopen(bytes->data(), bytes->size(), "rb");
  if (!check) return false;
  int stamp[6];
  const int header = ReadCircuitFileHeader(check, stamp, CircuitTypeWord(), 0);
  std::fclose(check);
  return header == 1;
}

// A deleted wire's snapshot holds both end points, for their geometry; the points themselves
// stayed with their components and keep their names, so the read makes ownerless copies of
// them. Each copy's geometry goes back to the point it copies (same class and box, with an
// owner, from before the read) and the copy goes. True when a point got its wire back.
bool MergeCopiedEndPoints(int row, const std::unordered_set<KbObject*>& before) {
  std::vector<KbObject*> copies;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && !before.count(o) && IsConnectionObject(o) &&
        !kb::SlotObject(o, Sym(names::kSymOwner)))
      copies.push_back(o);
  }
  bool merged = false;
  for (KbObject* copy : copies) {
    // Of the kept points like the copy (a junction's four share one box), the one the read
    // joined to a new wire is the copied one.
    KbObject* kept = nullptr;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || !before.count(o) || !IsConnectionObject(o) || o->parent_count < 1 ||
          copy->parent_count < 1 || o->parents[0] != copy->parents[0] ||
          std::memcmp(o->box, copy->box, sizeof o->box) != 0 ||
          !kb::SlotObject(o, Sym(names::kSymOwner)))
        continue;
      KbObject* wire = kb::SlotObject(o, Sym(names::kSymWire));
      const bool rejoined = wire && !before.count(wire);
      if (rejoined || !kept) kept = o;
      if (rejoined) break;
    }
    if (!kept) continue;
    if (LineGeometryCount(kept) <= 0)
      for (const LineSegment& segment : ReadLineGeometry(copy)) AppendLineSegment(kept, segment);
    // Segments drawn for the copy go with it; the connection pass draws the point's anew.
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && IsLineSegmentObject(o) && kb::SlotObject(o, Sym(names::kSymGate)) == copy)
        DeleteObject(o);
    }
    DeleteObject(copy);
    MarkConnectionsForUpdate(kept);
    merged = true;
  }
  return merged;
}

// Reads a snapshot back into the row under its names (a name another object took meanwhile
// gives a fresh one) and selects what it made; 0 when the read was refused.
int ReadSnapshotBytes(int row, std::string& bytes) {
  std::unordered_set<KbObject*> before;
  const int count = ObjectTableCount();
  for (int i = 2; i < count; ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row) before.insert(o);
  std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!f) return 0;
  int stamp[6];
  int result = ReadCircuitFileHeader(f, stamp, CircuitTypeWord(), 0);
  if (result) result = ReadCircuitFileBody(row, f, 0, kKeepFreeNames, -1);
  std::fclose(f);
  if (!result) return 0;
  const bool wires_back = MergeCopiedEndPoints(row, before);
  if (wires_back) UpdateConnections(row, 0);
  DeselectAll(row, 0);
  // Wire objects are not drawn: deleting one alone would leave its ends joined without it.
  // A wire is taken again through its segments (or its points' owners).
  std::unordered_set<KbObject*> wires;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* wire = kb::SlotObject(ObjectTableEntry(i), Sym(names::kSymWire)))
      wires.insert(wire);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || before.count(o) || o->mark == kMarkInternal) continue;
    if (wires.count(o)) continue;
    // Ports go with their owners.
    KbObject* owner = IsConnectionObject(o) ? kb::SlotObject(o, Sym(names::kSymOwner)) : nullptr;
    if (owner && !before.count(owner)) continue;
    // A wire that came back between kept points stands for itself by its segments, so
    // that doing the deletion again deletes it; other segments go with their wires.
    if (IsLineSegmentObject(o)) {
      KbObject* holder = kb::SlotObject(o, Sym(names::kSymGate));
      if (!wires_back || !holder || !before.count(holder)) continue;
    }
    o->mark = kMarkSelected;
  }
  return 1;
}

int RecordSelectionSnapshot(int row, UndoEntry* entry, int kind) {
  UndoEntry e;
  e.names = SelectedNames(row);
  // Deleting nothing leaves nothing to undo; an entry would only stop redo at its empty
  // opposite.
  if (e.names.empty()) return CurrentIndex(row);
  e.others = OutsidePeers(row);
  e.file_name = WriteSelectionFile(row);
  if (e.file_name.empty()) return CurrentIndex(row);
  return CommitEntry(row, entry, std::move(e), kind);
}

// Selects `object`'s outermost group (or the object) with its members, alone.
void SelectRebuilt(int row, KbObject* object) {
  DeselectAll(row, 0);
  KbObject* outer = OuterGroupOrSelf(object);
  outer->mark = kMarkSelected;
  if (IsGroupObject(outer)) SelectGroupMembers(outer);
}

}  // namespace

int RecordUndoInsertedObjects(int row, UndoEntry* entry) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  e.names = SelectedNames(row);
  if (e.names.empty()) return CurrentIndex(row);
  return CommitEntry(row, entry, std::move(e), kUndoInserted);
}

int RecordUndoDeletedObjects(int row, UndoEntry* entry) {
  if (!MayRecord(row)) return CurrentIndex(row);
  SelectEndsOfSelectedLines(row);
  return RecordSelectionSnapshot(row, entry, kUndoDeleted);
}

int RecordUndoReplacedObject(int row, UndoEntry* entry, KbObject* object) {
  if (!MayRecord(row) || !IsValidObject(object)) return CurrentIndex(row);
  SavedMarks marks(row);
  SelectRebuilt(row, object);
  return RecordSelectionSnapshot(row, entry, kUndoReplacedObject);
}

namespace undo_detail {

int ApplyInserted(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  DeselectAll(row, 0);
  if (SelectNames(e.names) == 0) {
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordUndoDeletedObjects(row, &opposite);
  }
  if (opposite.kind == kUndoEmpty) {
    // Without a snapshot the objects could not come back: delete nothing.
    RestoreEntry(row, i, std::move(e));
    return 0;
  }
  DeleteSelection(row, 0);
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

int ApplyDeleted(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  std::string bytes;
  if (!LoadSnapshotFile(e.file_name, &bytes)) {
    RestoreEntry(row, i, std::move(e));
    return 0;
  }
  DeselectAll(row, 0);
  if (SelectNames(e.others) > 0) DeleteSelection(row, 0);
  if (!ReadSnapshotBytes(row, bytes)) {
    RestoreEntry(row, i, std::move(e));
    return 0;
  }
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordUndoInsertedObjects(row, &opposite);
  }
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

int ApplyReplacedObject(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  std::string bytes;
  KbObject* first = e.names.empty() ? nullptr : FindNamed(e.names.front());
  if (!LoadSnapshotFile(e.file_name, &bytes)) {
    RestoreEntry(row, i, std::move(e));
    return 0;
  }
  UndoEntry opposite;
  if (first) {
    RecordingEnabled on;
    RecordUndoReplacedObject(row, &opposite, first);
    if (opposite.kind == kUndoEmpty) {
      RestoreEntry(row, i, std::move(e));
      return 0;
    }
  }
  for (const std::string& name : e.names)
    if (KbObject* o = FindNamed(name)) DeleteCircuitObject(o);
  CleanUpObjectLinks();
  for (const std::string& name : e.others)
    if (KbObject* o = FindNamed(name)) DeleteCircuitObject(o);
  if (!ReadSnapshotBytes(row, bytes)) {
    StoreOpposite(row, i, std::move(opposite), e);
    return 0;
  }
  if (opposite.kind == kUndoEmpty) {
    // Nothing stood in its place: the opposite removes what came back.
    RecordingEnabled on;
    RecordUndoInsertedObjects(row, &opposite);
  }
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
