/*
 * Carries out the editing commands on a sheet's selection: delete, rotate, resize, move and copy,
 * within one sheet or between sheets, circuits and symbol libraries. The selection has no list of
 * its own; it is the mark on the entries of the object table, read afresh by each command.
 * Commands first turn away sheets they may not touch, then change sheet flags and record undo,
 * then alter objects, and finish with the connection pass so that wires follow. Moving and copying
 * hand work to each other: a copy ends as a move of the pasted objects inside the target sheet.
 */
#include "kb/edit_selection.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/copy_objects.h"
#include "kb/delete_objects.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/message_boxes.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr unsigned kMessageOk = 1;

CircuitHost& Host() { return GetCircuitHost(); }

bool Runs(int sheet_row) { return Host().GetSheetRunState(sheet_row) != 0; }

// Bits are cleared before others are set, so a bit named in both arguments ends up set, and bits
// named in neither keep their state.
void ChangeFlags(int sheet_row, int clear, int set) {
  Host().SetSheetFlags(sheet_row, (Host().GetSheetFlags(sheet_row) & ~clear) | set);
}

// Returns a snapshot in table order. It stays usable while the table shrinks or marks change, but
// its pointers can go stale, so callers that delete must check each one again before reading it.
std::vector<KbObject*> SelectedObjects(int sheet_row) {
  std::vector<KbObject*> selected;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row && o->mark == kMarkSelected) selected.push_back(o);
  }
  return selected;
}

// The list is taken before the first group is expanded, so a group that only becomes selected
// through this loop is not visited by it.
void SelectMembersOfSelectedGroups(int sheet_row) {
  for (KbObject* o : SelectedObjects(sheet_row))
    if (IsGroupObject(o)) SelectGroupMembers(o);
}

// Shows a status text for the lifetime of the guard and clears it at the end.
class StatusText {
 public:
  explicit StatusText(int number) { Host().ShowStatusText(number); }
  ~StatusText() { Host().ShowStatusText(0); }
  StatusText(const StatusText&) = delete;
  StatusText& operator=(const StatusText&) = delete;
};

// Holds undo recording off for a scope. The destructor turns it on again on early returns and when
// an exception passes through, so recording cannot stay off by accident.
class UndoSuspension {
 public:
  UndoSuspension() { Host().SuspendUndoRecording(true); }
  ~UndoSuspension() { Host().SuspendUndoRecording(false); }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;
};

// Brackets geometry changes for undo. Whatever moves before the guard dies falls between the begin
// and end calls, so it must be created ahead of the first change.
class GeometryUndo {
 public:
  GeometryUndo(int sheet_row, int dx, int dy) : sheet_row_(sheet_row) {
    Host().BeginUndoGeometry(sheet_row, dx, dy);
  }
  ~GeometryUndo() { Host().EndUndoGeometry(sheet_row_); }
  GeometryUndo(const GeometryUndo&) = delete;
  GeometryUndo& operator=(const GeometryUndo&) = delete;

 private:
  int sheet_row_;
};

// In knowledge-base file mode no sheet is protected. Otherwise the knowledge base, sheets of type
// 2 and libraries 1 to 3 are; library 4, for instance, may be edited.
bool IsProtectedSheet(int sheet_row) {
  if (KbFileMode()) return false;
  const int type = Host().GetSheetType(sheet_row);
  if (type == kHostSheetKnowledgeBase || type == kHostSheetType2) return true;
  if (type == kHostSheetLibrary) {
    const int library = Host().GetLibraryNumber(sheet_row);
    return library >= 1 && library <= 3;
  }
  return false;
}

// Deletes the selected objects of the sheet. The table closes up behind each deletion, so the
// selection is taken first and each object checked again before it goes: objects that
// vanished with an earlier one are skipped, and no scan restarts (which made it quadratic).
void DeleteSelectedObjects(int sheet_row) {
  for (KbObject* o : SelectedObjects(sheet_row)) {
    if (!IsValidObject(o) || o->sheet_row != sheet_row || o->mark != kMarkSelected) continue;
    // Kept objects (ports, segments) are unmarked so that they do not count as selected.
    if (!DeleteCircuitObject(o) && IsValidObject(o) && o->mark == kMarkSelected)
      o->mark = kMarkNone;
  }
}

// A port without an owner counts as not selected.
bool OwnerSelected(KbObject* port) {
  KbObject* owner = LinkedObject(port, Sym(names::kSymOwner));
  return owner && owner->mark == kMarkSelected;
}

// While dragging, connections are marked only where a wire leaves the selection.
bool LeavesSelection(KbObject* object) {
  // A framed object leaves the selection as soon as one of its ports is wired to a port whose
  // owner is not selected. Ports without a peer do not matter.
  if (IsFramedObject(object)) {
    for (KbObject* port : kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList))) {
      if (!IsValidObject(port)) continue;
      KbObject* peer = LinkedObject(port, Sym(names::kSymPeer));
      if (peer && !OwnerSelected(peer)) return true;
    }
    return false;
  }
  // Other objects are judged by their gate link, followed for at most two steps. Without a first
  // gate the answer is false; without a second one, the first alone decides.
  KbObject* gate = LinkedObject(object, Sym(names::kSymGate));
  if (!gate) return false;
  if (!OwnerSelected(gate)) return true;
  KbObject* next = LinkedObject(gate, Sym(names::kSymGate));
  return next && !OwnerSelected(next);
}

bool IsLineSegmentLike(KbObject* object) {
  return IsLineSegmentObject(object) || IsInstanceOf(object, "Leitung");
}

// Moves the selected objects of one sheet by (dx, dy), either as a step of a drag or as a finished
// move. The undo guard lives until the function returns, so the connection pass and the group
// bounds also fall inside its bracket.
void MoveWithinSheet(int source_row, int target_row, int dx, int dy, int shift_option,
                     bool dragging) {
  StatusText status(kStatusMoving);
  ChangeFlags(target_row, kSheetFlagChecked, kSheetFlagChanged);
  GeometryUndo undo(target_row, dx, dy);
  // Objects moved once: a junction stands for each of its selected ports.
  std::vector<KbObject*> moved;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != source_row) continue;
    if (o->mark == kMarkSelected) {
      // A selected port never moves alone. If its owner is selected too, the owner is moved at its
      // own table entry; if the owner is an unselected junction, the junction moves in the port's
      // place; otherwise the port is skipped.
      if (IsConnectionObject(o)) {
        KbObject* owner = LinkedObject(o, Sym(names::kSymOwner));
        if (!owner || owner->mark == kMarkSelected ||
            !IsInstanceOf(owner, Str(names::kStrJunctionClass)))
          continue;
        o = owner;
      }
      // Without this test a junction with two selected ports would move twice, by 2*dx and 2*dy.
      if (std::find(moved.begin(), moved.end(), o) != moved.end()) continue;
      moved.push_back(o);
      MoveObject(o, target_row, dx, dy, 0);
      if (!dragging || LeavesSelection(o)) MarkConnectionsForUpdate(o);
    } else if (dragging && IsLineSegmentLike(o)) {
      // During a drag, unselected line pieces whose gate belongs to a selected object are shifted
      // directly by changing both box corners, so they travel along.
      KbObject* gate = LinkedObject(o, Sym(names::kSymGate));
      if (gate && OwnerSelected(gate)) {
        o->box[0] += dx;
        o->box[1] += dy;
        o->box[2] += dx;
        o->box[3] += dy;
      }
    }
  }
  // Shifting the sheet and recomputing group bounds are left out of drag steps; the connection
  // pass runs in both cases.
  if (!dragging) Host().ShiftSheetIntoPositiveArea(target_row, shift_option);
  UpdateConnections(target_row, 0);
  if (!dragging) UpdateGroupBounds(target_row, 1);
}

}  // namespace

// Counts table entries of whatever kind or mark, ports and wires included. Copies and moves to
// another sheet compare the result with the host's object limit.
int CountSheetObjects(int sheet_row) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row) ++count;
  }
  return count;
}

namespace {

// Deletes the symbol files of the selected entries, asking per file until the user says
// "all" or cancels; an entry the user keeps is unselected. Each entry is asked about once,
// so a deletion that leaves its entry behind cannot start the scan over for ever.
void DeleteLibraryEntries(int sheet_row) {
  CircuitHost& host = Host();
  int ask = 1;
  std::set<KbObject*> asked;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* entry = ObjectTableEntry(i);
    // The insertion comes last in the condition, so only selected entries of this sheet are
    // remembered as asked; an entry seen a second time is passed over.
    if (!entry || entry->sheet_row != sheet_row || entry->mark != kMarkSelected ||
        !asked.insert(entry).second)
      continue;
    switch (host.DeleteLibrarySymbol(entry, ask)) {
      case kLibraryDeleteAll:
        ask = 0;
        // The loop's increment makes this index 2, the first entry that is scanned.
        i = 1;  // the table changed: from the start again
        break;
      case kLibraryDeleted:
        i = 1;
        break;
      case kLibraryDeleteCancel:
        return;
      case kLibraryDeleteNo:
        entry->mark = kMarkNone;
        host.RedrawSheetViews(sheet_row, false);
        break;
      default:
        host.StopSound();
        break;
    }
  }
  host.BuildMainMenu();
}

}  // namespace

// Library sheets take their own path, which deletes symbol files instead of circuit objects, and a
// running sheet is refused. The undo snapshot must come after the group members are selected and
// before the first deletion, or it would miss objects. Links are cleaned up before the connection
// pass, so that pass does not meet pointers to deleted objects.
void DeleteSelection(int sheet_row, int take_undo_snapshot) {
  if (IsProtectedSheet(sheet_row)) {
    ShowMessageById(kMessageSheetProtected, 0, kMessageOk);
    return;
  }
  if (sheet_row > 0 && Host().GetSheetType(sheet_row) == kHostSheetLibrary) {
    DeleteLibraryEntries(sheet_row);
    return;
  }
  if (Runs(sheet_row)) {
    Host().StopSound();
    return;
  }
  StatusText status(kStatusDeleting);
  SelectMembersOfSelectedGroups(sheet_row);
  ChangeFlags(sheet_row, kSheetFlagChecked, kSheetFlagMoved | kSheetFlagChanged);
  if (take_undo_snapshot) Host().RecordUndoDeletedObjects(sheet_row);
  DeleteSelectedObjects(sheet_row);
  CleanUpObjectLinks();
  UpdateConnections(sheet_row, 1);
}

void RotateSelection(int sheet_row, int angle_degrees) {
  if (sheet_row < 1 || Host().GetSheetType(sheet_row) != kHostSheetCircuit) return;
  ChangeFlags(sheet_row, kSheetFlagChecked, kSheetFlagChanged);
  Host().RecordUndoRotation(sheet_row, angle_degrees);
  for (KbObject* o : SelectedObjects(sheet_row)) {
    // Line segments are not turned themselves. Apart from them, only framed objects and instances
    // of the rectangle class rotate; other selected objects stay as they are.
    if (!IsValidObject(o) || IsLineSegmentObject(o)) continue;
    if (IsFramedObject(o) || IsInstanceOf(o, "rechteck")) RotateObject(o, angle_degrees);
  }
  UpdateConnections(sheet_row, 0);
  Host().TouchSheet(sheet_row);
  UpdateGroupBounds(sheet_row, 1);
  Host().RedrawSheetViews(sheet_row, false);
}

void ResizeObject(int index, int x1, int y1, int x2, int y2) {
  KbObject* object = ObjectTableEntry(index);
  if (!object) return;
  const int sheet_row = object->sheet_row;
  if (sheet_row < 1 || Runs(sheet_row)) return;
  // The rectangle is recorded while the object still has its old box.
  Host().RecordUndoObjectRect(sheet_row, object);
  // The corners may come in either order: (500, 300) and (100, 700) become (100, 300) and (500,
  // 700).
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The ports are stretched before the box is overwritten, because at this point the object still
  // holds the old box beside the new corners passed in.
  StretchObjectPorts(object, x1, y1, x2, y2);
  object->box[0] = x1;
  object->box[1] = y1;
  object->box[2] = x2;
  object->box[3] = y2;
  ReleaseDrawingCache(object);
  ChangeFlags(sheet_row, 0, kSheetFlagMoved | kSheetFlagChanged);
  Host().RedrawSheetViews(sheet_row, false);
  Host().UpdateCommandStates(sheet_row);
}

void MoveOrCopySelection(int source_row, int target_row, int dx, int dy, int, int shift_option,
                         int dragging) {
  CircuitHost& host = Host();
  const int source_type = host.GetSheetType(source_row);
  const int target_type = host.GetSheetType(target_row);
  if (source_row > 0 && target_row > 0 && source_type == kHostSheetLibrary &&
      target_type == kHostSheetLibrary) {
    // The 1 in this call is what differs from the copy command, which passes 0 to the same host
    // function.
    if (source_row != target_row) {
      host.CopyLibrarySymbols(source_row, target_row, 1, dx, dy);
      host.BuildMainMenu();
      return;
    }
    // Within one window the entries move to other cells; the parent entry stays first.
    for (KbObject* entry : SelectedObjects(source_row)) {
      const char* file = kb::SlotText(entry, PredefinedSymbol(names::kSymFileName));
      if (file && std::strstr(file, kLibraryParentEntryName)) continue;
      MoveObject(entry, target_row, dx, dy, 0);
    }
    host.WriteLibraryPositions(target_row);
    return;
  }
  const bool other_sheet = source_row != target_row;
  if (other_sheet && target_type == kHostSheetType4) {
    host.StopSound();
    return;
  }
  if (other_sheet && CountSheetObjects(target_row) > host.Options().max_object_number) {
    ShowMessageById(kMessageSheetFull, target_row, kMessageOk);
    return;
  }
  if (KbFileMode()) {
    // In this mode, dragging from the knowledge-base sheet to another sheet copies; the source
    // objects stay.
    if (other_sheet && source_type == kHostSheetKnowledgeBase) {
      CopySelectionToSheet(source_row, target_row, dx, dy, 1);
      return;
    }
  } else if (other_sheet && (target_type == kHostSheetKnowledgeBase ||
                             target_type == kHostSheetType2 || target_type == kHostSheetType4)) {
    host.StopSound();
    return;
  }
  // Members are selected before either branch, so a group takes its contents along both within the
  // sheet and to another one.
  SelectMembersOfSelectedGroups(source_row);
  if (other_sheet) {
    // Copy first and delete from the source only once the target holds the objects: a
    // refused paste then loses nothing.
    if (!host.CopySelection(source_row)) return;
    if (!host.PasteSelection(target_row)) return;
    // The source objects are found by their mark again, so copying and pasting must leave those
    // marks in place.
    DeleteSelectedObjects(source_row);
    CleanUpObjectLinks();
    UpdateConnections(source_row, 1);
    return;
  }
  MoveWithinSheet(source_row, target_row, dx, dy, shift_option, dragging != 0);
}

namespace {

constexpr int kStatusInsertingSymbols = 97;
// Tested before each library entry, not within one, so the last symbol inserted may carry the
// total past this number.
constexpr std::size_t kMaxPastedObjects = 32000;

// The grid point nearest to a model coordinate.
long long NearestGridPoint(long long v) {
  // Division truncates toward zero, so the two signs need different offsets. Ties go upward on
  // both sides: 512 gives 1024, -512 gives 0 and -513 gives -1024.
  const long long grid = 1024;
  return (v >= 0 ? v + grid / 2 : v - grid / 2 + 1) / grid * grid;
}

// Library to circuit: each selected entry's symbol inserted where the drag carried its card, its
// box centred on the grid point nearest the card's centre moved by (x, y) (the pointer, for a
// card held in its middle), the parts keeping the cards' places to one another; one undo entry
// for all.
int PasteLibraryEntries(int source_row, int target_row, int x, int y) {
  CircuitHost& host = Host();
  const std::vector<KbObject*> entries = SelectedObjects(source_row);
  host.ShowStatusText(kStatusInsertingSymbols);
  std::vector<KbObject*> pasted;
  {
    // Pasting and moving run with recording off; the block closes before the single undo entry for
    // the whole batch is recorded below.
    UndoSuspension suspended;
    for (KbObject* entry : entries) {
      if (pasted.size() >= kMaxPastedObjects) break;
      // With the target's selection emptied first, whatever is selected after the paste is taken
      // to be this entry's parts.
      DeselectAll(target_row, 0);
      if (!host.PasteLibraryEntry(source_row, entry, target_row)) continue;
      const std::vector<KbObject*> now = SelectedObjects(target_row);
      if (now.empty()) continue;
      long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
      for (KbObject* o : now) {
        x1 = std::min<long long>(x1, std::min(o->box[0], o->box[2]));
        y1 = std::min<long long>(y1, std::min(o->box[1], o->box[3]));
        x2 = std::max<long long>(x2, std::max(o->box[0], o->box[2]));
        y2 = std::max<long long>(y2, std::max(o->box[1], o->box[3]));
      }
      // For a card spanning 0 to 2048 and x = 3000, the centre 1024 moves to 4024 and snaps to
      // 4096. Parts spanning 100 to 300 have their centre at 200, so dx becomes 3896.
      const long long to_x = NearestGridPoint(
          (static_cast<long long>(entry->box[0]) + entry->box[2]) / 2 + static_cast<long long>(x));
      const long long to_y = NearestGridPoint(
          (static_cast<long long>(entry->box[1]) + entry->box[3]) / 2 + static_cast<long long>(y));
      const long long dx = to_x - (x1 + x2) / 2;
      const long long dy = to_y - (y1 + y2) / 2;
      // Source and target are the same sheet, so this is a plain move of the parts still selected.
      // The clamp keeps the narrowing to int within range.
      MoveOrCopySelection(target_row, target_row,
                          static_cast<int>(std::clamp<long long>(dx, INT_MIN, INT_MAX)),
                          static_cast<int>(std::clamp<long long>(dy, INT_MIN, INT_MAX)), 1, 0, 0);
      pasted.insert(pasted.end(), now.begin(), now.end());
    }
    // Each round deselected the parts of the entries before it, so the whole batch is marked again
    // before the undo entry is made.
    for (KbObject* o : pasted)
      if (IsValidObject(o)) o->mark = kMarkSelected;
  }
  host.ShowStatusText(0);
  return host.RecordUndoInsertedObjects(target_row);
}

// Circuit to library: the symbol's cell is that of the selection's top-left corner moved by
// the drop offset.
int SaveSelectionAsSymbol(int source_row, int target_row, int x, int y) {
  const std::vector<KbObject*> selected = SelectedObjects(source_row);
  if (selected.empty()) return 0;
  long long left = LLONG_MAX, top = LLONG_MAX;
  for (KbObject* o : selected) {
    left = std::min<long long>(left, std::min(o->box[0], o->box[2]));
    top = std::min<long long>(top, std::min(o->box[1], o->box[3]));
  }
  return Host().SaveSelectionToLibrary(source_row, target_row, left + x, top + y);
}

}  // namespace

// Chooses the way to copy by the types of the two sheets. The result is that of the host call
// which records the insertion or saves the symbol; refused copies, library-to-library copies and
// the circuit-to-circuit path return 0.
int CopySelectionToSheet(int source_row, int target_row, int x, int y, int) {
  CircuitHost& host = Host();
  try {
    const int source_type = host.GetSheetType(source_row);
    const int target_type = host.GetSheetType(target_row);
    if (source_row > 0 && target_row > 0 && source_type == kHostSheetLibrary &&
        target_type == kHostSheetLibrary) {
      // Copying within one library window is carried out only for libraries numbered above the
      // base ones.
      if (source_row != target_row || host.GetLibraryNumber(target_row) > kLastBaseLibrary)
        host.CopyLibrarySymbols(source_row, target_row, 0, x, y);
      host.BuildMainMenu();
      return 0;
    }
    if (CountSheetObjects(target_row) > host.Options().max_object_number) {
      // The message says the target is full; copying on regardless would overfill it.
      ShowMessageById(kMessageSheetFull, target_row, kMessageOk);
      return 0;
    }
    if (target_type == kHostSheetKnowledgeBase && !KbFileMode()) {
      host.StopSound();
      return 0;
    }
    if (source_type == kHostSheetLibrary && target_type == kHostSheetCircuit)
      return PasteLibraryEntries(source_row, target_row, x, y);
    if (source_type == kHostSheetCircuit && target_type == kHostSheetLibrary)
      return SaveSelectionAsSymbol(source_row, target_row, x, y);
    if (target_type == kHostSheetLibrary || source_type == kHostSheetLibrary) return 0;
    // Circuit sheets copy through the host, then the pasted objects, expected to be the target's
    // selection, are moved by (x, y). Undo recording is off for that move.
    if (!KbFileMode() && source_type == kHostSheetCircuit && target_type == kHostSheetCircuit) {
      if (!host.CopySelection(source_row)) return 0;
      if (!host.PasteSelection(target_row)) return 0;
      UndoSuspension suspended;
      MoveOrCopySelection(target_row, target_row, x, y, 1, source_row != target_row ? 1 : 0, 0);
      if (source_row == target_row) host.RedrawSheetViews(target_row, false);
      return 0;
    }
    ChangeFlags(target_row, kSheetFlagChecked, kSheetFlagMoved | kSheetFlagChanged);
    // The list is taken before the target is deselected: when source and target are one sheet, the
    // marks would otherwise be gone.
    const std::vector<KbObject*> selected = SelectedObjects(source_row);
    DeselectAll(target_row, 0);
    // No copy may start left of or above the sheet.
    for (KbObject* o : selected) {
      // The offset only grows, so one value suits the whole selection and the objects keep their
      // spacing. With left edges at 100 and 50 and x = -300, it becomes -100, then -50.
      if (static_cast<long long>(o->box[0]) + x < 0) x = std::max(x, -o->box[0]);
      if (static_cast<long long>(o->box[1]) + y < 0) y = std::max(y, -o->box[1]);
    }
    for (KbObject* o : selected)
      if (IsValidObject(o)) CopyObjectToSheet(o, target_row, x, y);
    host.ShiftSheetIntoPositiveArea(target_row, source_row != target_row ? 1 : 0);
    return host.RecordUndoInsertedObjects(target_row);
  } catch (const OutOfMemory&) {
    // Inserting library symbols sets its status text without a guard, so an exception from there
    // leaves it showing until it is cleared here.
    host.ShowStatusText(0);
    return 0;
  }
}
