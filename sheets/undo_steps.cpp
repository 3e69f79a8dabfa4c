// Undo and redo of the newest (or next) entry: the view it was recorded in, the applier of its
// kind and the repairs that follow.
#include <algorithm>

#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/groups.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_history.h"
#include "sheets/undo_internal.h"

namespace {

constexpr int kFlagChecked = 0x40;

// Recording off and no new edit while a step runs; afterwards recording follows the
// suspension counter, so an outer suspension survives the step (also when it throws).
class StepScope {
 public:
  explicit StepScope(int status) {
    GetCircuitHost().ShowStatusText(status);
    UndoContext& c = GetUndoContext();
    c.suspended = 1;
    c.new_edit = 0;
  }
  ~StepScope() {
    UndoContext& c = GetUndoContext();
    c.suspended = c.suspension_count > 0 ? 1 : 0;
    c.new_edit = 1;
    GetCircuitHost().ShowStatusText(0);
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;
};

void RestoreView(int row, const UndoEntry& e) {
  // The view the edit was made in, exactly as the window showed it: a view still in place is
  // left as it is.
  ShowSheetView(row, e.scale, e.scroll_x, e.scroll_y);
  SetSheetFlags(row, (GetSheetFlags(row) & ~kFlagChecked) | kSheetModified);
}

int Apply(int row, int kind, bool redo) {
  using namespace undo_detail;
  switch (kind) {
    case kUndoGeometry:
      return ApplyGeometry(row);
    case kUndoInserted:
      return ApplyInserted(row);
    case kUndoDeleted:
      return ApplyDeleted(row);
    case kUndoReplacedObject:
      return ApplyReplacedObject(row);
    case kUndoRotation:
      return ApplyRotation(row);
    case kUndoConnectionMade:
      return ApplyConnectionMade(row);
    case kUndoConnectionCut:
      return redo ? ApplyConnectionCut(row) : ApplyConnectionMade(row);
    case kUndoGroupsCreated:
      return ApplyGroupsCreated(row);
    case kUndoGroupsDissolved:
      return ApplyGroupsDissolved(row);
    case kUndoObjectRect:
      return ApplyObjectRect(row);
    case kUndoConnectionAttributes:
    case kUndoParameterValue:
    case kUndoObjectTexts:
      return ApplySlotValues(row);
    case kUndoPlacement:
      return ApplyPlacement(row);
    case kUndoPointAdded:
      return ApplyPointAdded(row);
    case kUndoPointRemoved:
      return ApplyPointRemoved(row);
    case kUndoMirror:
      return ApplyMirror(row);
    case kUndoFileReplaced:
      return ApplyFileReplaced(row);
    default:
      return 0;
  }
}

void Repair(int row, int kind, bool redo) {
  switch (kind) {
    case kUndoRotation:
      UpdateConnections(row, 0);
      GetCircuitHost().TouchSheet(row);
      UpdateGroupBounds(row, 0);
      break;
    case kUndoMirror:
      UpdateConnections(row, 0);
      UpdateGroupBounds(row, 0);
      break;
    case kUndoInserted:
    case kUndoConnectionMade:
    case kUndoConnectionCut:
    case kUndoConnectionAttributes:
    case kUndoPlacement:
      UpdateConnections(row, 0);
      break;
    case kUndoDeleted:
    case kUndoReplacedObject:
      if (redo) UpdateConnections(row, 0);
      break;
    default:
      break;
  }
}

// The entry at `index`, or null outside the array.
const UndoEntry* EntryAt(const SheetRow& r, int index) {
  if (index < 0 || index >= static_cast<int>(r.undo.size())) return nullptr;
  return &r.undo[static_cast<size_t>(index)];
}

}  // namespace

int UndoLastEdit(int row) {
  SheetRow* r = undo_detail::HistoryRow(row);
  if (!r) return 0;
  const int i = r->undo_current;
  const UndoEntry* e = EntryAt(*r, i);
  if (!e) return 0;
  if (e->kind == kUndoEmpty) {
    // An empty slot restores no view and marks nothing; undo passes it.
    r->undo_current = i - 1;
    return 0;
  }
  const int kind = e->kind;
  StepScope scope(kStatusUndo);
  RestoreView(row, *e);
  if (Apply(row, kind, false)) Repair(row, kind, false);
  if (r->type == kSheetKnowledgeBase) EmptyHandler();
  return 1;
}

int RedoLastEdit(int row) {
  SheetRow* r = undo_detail::HistoryRow(row);
  if (!r) return 0;
  const int i = r->undo_current + 1;
  const UndoEntry* e = EntryAt(*r, i);
  // Redo stops at the top and at an empty slot.
  if (!e || e->kind == kUndoEmpty) return 0;
  const int kind = e->kind;
  r->undo_current = i;
  StepScope scope(kStatusRedo);
  RestoreView(row, *e);
  if (Apply(row, kind, true)) {
    r->undo_current = i;
    Repair(row, kind, true);
  } else {
    r->undo_current = i - 1;
  }
  if (r->type == kSheetKnowledgeBase) EmptyHandler();
  return 1;
}
