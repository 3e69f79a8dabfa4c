#include "sheets/run_actions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/run_mode_operate.h"
#include "kb/symbols.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

// Run-state bits a step of a run loop owns: inside a step, and a stop it is to finish. Nothing
// here sets them; a row that has them is left to the command that did.
constexpr int kRunLoopInStep = 0x02;
constexpr int kRunStopPending = 0x800;

int RepaintEdge(int v, int by) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + by, INT_MIN, INT_MAX));
}

}  // namespace

int RunActionQueueCount(int row) {
  const SheetRow* r = GetSheetRow(row);
  return r ? static_cast<int>(r->action_queue.size()) : 0;
}

bool QueueRunAction(int row, KbObject* object, int x, int y) {
  SheetRow* r = GetSheetRow(row);
  if (!r || r->type == kSheetFree || !IsValidObject(object) || !object->name) return false;
  if (static_cast<int>(r->action_queue.size()) >= kRunActionQueueRoom) return false;
  r->action_queue.push_back({object->name, x, y});
  return true;
}

bool HasPendingRunAction(int row) {
  const SheetRow* r = GetSheetRow(row);
  return r && !r->pending_object.empty();
}

void SetPendingRunAction(int row, const std::string& object, const std::string& slot) {
  if (SheetRow* r = GetSheetRow(row)) {
    r->pending_object = object;
    r->pending_slot = slot;
  }
}

void ClearRunActions(int row) {
  if (SheetRow* r = GetSheetRow(row)) {
    r->pending_object.clear();
    r->pending_slot.clear();
    r->action_queue.clear();
  }
}

int TakeRunActions(int row) {
  SheetRow* r = GetSheetRow(row);
  if (!r) return 0;
  if (r->run_state == kRunEditing) {
    ClearRunActions(row);
    return 0;
  }
  if (r->run_state & (kRunLoopInStep | kRunStopPending)) return 0;
  const bool waiting = (r->run_state & kRunActionPending) != 0 || !r->pending_object.empty() ||
                       !r->action_queue.empty();
  if (!waiting) return 0;
  const bool was_marked = (r->run_state & kRunActionPending) != 0;
  r->run_state &= ~kRunActionPending;
  r->pending_object.clear();
  r->pending_slot.clear();
  // Taken out first: an action replayed may queue again (a run that takes one at a time), and
  // that one waits for the next step.
  std::vector<QueuedRunAction> queue;
  queue.swap(r->action_queue);
  CircuitHost& host = GetCircuitHost();
  int switched = 0;
  for (const QueuedRunAction& action : queue) {
    KbObject* o = FindObject(action.object.c_str());
    // Deleted meanwhile, or the name now another sheet's: nothing to operate.
    if (!o || o->sheet_row != row) continue;
    if (!OperateComponent(o, action.x, action.y, 1)) continue;
    host.RedrawSheetRect(row, RepaintEdge(o->box[0], -kRunActionRepaintMargin),
                         RepaintEdge(o->box[1], -kRunActionRepaintMargin),
                         RepaintEdge(o->box[2], kRunActionRepaintMargin),
                         RepaintEdge(o->box[3], kRunActionRepaintMargin), false);
    ++switched;
  }
  // The entries that depend on the run state (a dialog may open again) show it.
  if (was_marked) GetSheetTable().windows->UpdateCommandStates(row);
  return switched;
}

void TakeAllRunActions() {
  for (int row = 1; row < SheetRowCount(); ++row) {
    const SheetRow* r = GetSheetRow(row);
    // Circuits only: the run words of other rows (a page's play state) mean other things.
    if (r && r->type == kSheetCircuit && (r->run_state != kRunEditing || !r->action_queue.empty()))
      TakeRunActions(row);
  }
}
