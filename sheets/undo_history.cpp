// The history frame: context, limits, the slot claim, freeing and copying entries, suspension.
#include "sheets/undo_history.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "kb/circuit_host.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_internal.h"

namespace {

UndoServices& DefaultServices() {
  static UndoServices services;
  return services;
}

UndoContext& Context() {
  static UndoContext context{.services = &DefaultServices()};
  return context;
}

bool OwnsFile(int kind) {
  return kind == kUndoGeometry || kind == kUndoDeleted || kind == kUndoReplacedObject ||
         kind == kUndoFileReplaced;
}

}  // namespace

UndoContext& GetUndoContext() { return Context(); }

// Replaces the whole context, so suspension nesting and a pending geometry entry are forgotten
// too. The services pointer is only borrowed: the object must outlive its use here.
void ResetUndoContext(UndoServices* services) {
  Context() = UndoContext{.services = services ? services : &DefaultServices()};
}

int ClampUndoLevel(int option_value) {
  return std::clamp(option_value, kUndoLevelMin, kUndoLevelMax);
}

// The default option of 128 gives 132 slots, and UndoLimit takes the spare four off again to get
// back to 128.
int UndoSlotCount(int option_value) { return ClampUndoLevel(option_value) + kUndoSpareSlots; }

int UndoLimit(const SheetRow& row) {
  const int slots = static_cast<int>(row.undo.size());
  return slots > kUndoSpareSlots ? slots - kUndoSpareSlots : 0;
}

// Makes room for the entry that will follow undo_current. With a limit of 128 and current at 127,
// entries 0 to 3 are freed, 4 to 127 move down to 0 to 123, and current becomes 123, so the next
// entry goes into 124.
int PrepareUndoSlot(int row) {
  SheetRow* r = undo_detail::HistoryRow(row);
  if (!r) return 0;
  for (int i = r->undo_current + 1; i <= r->undo_top; ++i) FreeUndoEntry(row, i);
  // Below any valid index: no redo tail is left, and CommitEntry raises it again with std::max.
  r->undo_top = -2;
  const int limit = UndoLimit(*r);
  if (limit >= kUndoLevelMin && r->undo_current >= limit - 1) {
    // Freed before the shift, while the entries still hold the names of the files to delete.
    for (int i = 0; i < kUndoDropCount; ++i) FreeUndoEntry(row, i);
    std::move(r->undo.begin() + kUndoDropCount, r->undo.begin() + limit, r->undo.begin());
    // A moved-from entry still has its kind, so without this reset TakeEntry would take it for a
    // real one.
    for (int i = limit - kUndoDropCount; i < limit; ++i)
      r->undo[static_cast<size_t>(i)] = UndoEntry();
    r->undo_current = limit - kUndoDropCount - 1;
  }
  return 1;
}

int FreeUndoEntry(int row, int index) {
  SheetRow* r = undo_detail::HistoryRow(row);
  if (!r || index < 0 || index >= static_cast<int>(r->undo.size())) return 1;
  UndoEntry& e = r->undo[static_cast<size_t>(index)];
  // A kind-18 entry's file is the user's former file: it goes only when it is still there.
  if (OwnsFile(e.kind) && !e.file_name.empty()) std::remove(e.file_name.c_str());
  e = UndoEntry();
  return 1;
}

// Moves the record into the slot and empties the caller's copy, so only one of them names the
// file. What the slot held is overwritten without deleting its file, so the slot has to be emptied
// first, as TakeEntry does.
int CopyUndoEntry(int row, int index, UndoEntry& record) {
  SheetRow* r = undo_detail::HistoryRow(row);
  if (!r || index < 0 || index >= static_cast<int>(r->undo.size())) return 0;
  r->undo[static_cast<size_t>(index)] = std::move(record);
  record = UndoEntry();
  return 1;
}

void FreeUndoHistory(int row) {
  SheetRow* r = undo_detail::HistoryRow(row);
  if (!r) return;
  for (int i = 0; i < static_cast<int>(r->undo.size()); ++i) FreeUndoEntry(row, i);
  r->undo_current = -1;
  r->undo_top = -2;
  UndoContext& c = Context();
  if (c.pending_geometry_row == row) c.pending_geometry_row = c.pending_geometry_index = -1;
}

// Suspensions nest: after two suspends, one resume leaves recording off and the second turns it
// on. A resume too many is ignored, as the count stops at 0.
int SuspendUndoRecording(int n) {
  UndoContext& c = Context();
  if (n < 0) return c.suspended;
  if (n != 0) {
    ++c.suspension_count;
  } else if (c.suspension_count > 0) {
    --c.suspension_count;
  }
  c.suspended = c.suspension_count > 0 ? 1 : 0;
  return c.suspended;
}

void EmptyHandler() {}

namespace undo_detail {

SheetRow* HistoryRow(int row) {
  SheetRow* r = GetSheetRow(row);
  if (!r || r->undo.empty()) return nullptr;
  if (r->type != kSheetKnowledgeBase && r->type != kSheetCircuit && r->type != kSheetLibrary)
    return nullptr;
  return r;
}

int CurrentIndex(int row) {
  SheetRow* r = GetSheetRow(row);
  return r ? r->undo_current : -1;
}

bool MayRecord(int row) { return !Context().suspended && HistoryRow(row) != nullptr; }

int CommitEntry(int row, UndoEntry* given, UndoEntry&& built, int kind) {
  if (Context().suspended) return CurrentIndex(row);
  built.kind = kind;
  built.scale = GetSheetScale(row);
  GetSheetScrollPosition(row, &built.scroll_x, &built.scroll_y);
  // With a given record the history stays untouched: no slot is claimed and no redo tail dropped.
  // The appliers get their opposites this way.
  if (given) {
    *given = std::move(built);
    return -1;
  }
  SheetRow* r = HistoryRow(row);
  if (!r) {
    // Nothing may stay behind: a snapshot file made for the entry goes with it.
    if (OwnsFile(kind) && kind != kUndoFileReplaced && !built.file_name.empty())
      std::remove(built.file_name.c_str());
    return CurrentIndex(row);
  }
  if (Context().new_edit) PrepareUndoSlot(row);
  const int slots = static_cast<int>(r->undo.size());
  if (r->undo_current + 1 >= slots) return r->undo_current;  // cannot happen with the drop
  r->undo_current += 1;
  // The maximum matters when new_edit is 0: the redo tail is then kept, and the top must not sink
  // to current.
  r->undo_top = std::max(r->undo_top, r->undo_current);
  FreeUndoEntry(row, r->undo_current);
  r->undo[static_cast<size_t>(r->undo_current)] = std::move(built);
  return r->undo_current;
}

// Current steps down before the slot is looked at, so it has moved even when false is returned.
bool TakeEntry(int row, int* index, UndoEntry* entry) {
  SheetRow* r = HistoryRow(row);
  if (!r) return false;
  const int i = r->undo_current;
  r->undo_current = i - 1;
  if (i < 0 || i >= static_cast<int>(r->undo.size())) return false;
  UndoEntry& slot = r->undo[static_cast<size_t>(i)];
  if (slot.kind == kUndoEmpty) return false;
  *index = i;
  *entry = std::move(slot);
  // Moving leaves the kind behind; the reset makes the caller's entry the only owner of the file.
  slot = UndoEntry();
  return true;
}

void StoreOpposite(int row, int index, UndoEntry&& opposite, UndoEntry& taken) {
  // The file is kept when the opposite names the same one, since it now belongs to that entry.
  if (OwnsFile(taken.kind) && !taken.file_name.empty() && taken.file_name != opposite.file_name)
    std::remove(taken.file_name.c_str());
  taken = UndoEntry();
  SheetRow* r = HistoryRow(row);
  if (!r) return;
  r->undo_current = index - 1;
  if (opposite.kind == kUndoEmpty) {
    FreeUndoEntry(row, index);
    return;
  }
  CopyUndoEntry(row, index, opposite);
  r->undo_top = std::max(r->undo_top, index);
}

// Undoes TakeEntry, so the index must be the one TakeEntry gave: it is not checked against the
// array here.
void RestoreEntry(int row, int index, UndoEntry&& entry) {
  SheetRow* r = HistoryRow(row);
  if (!r) return;
  r->undo[static_cast<size_t>(index)] = std::move(entry);
  r->undo_current = index;
}

// Changes only the flag, not the suspension count, and the destructor puts the saved value back,
// so scopes can nest.
RecordingEnabled::RecordingEnabled() : saved_(Context().suspended) { Context().suspended = 0; }
RecordingEnabled::~RecordingEnabled() { Context().suspended = saved_; }

}  // namespace undo_detail
