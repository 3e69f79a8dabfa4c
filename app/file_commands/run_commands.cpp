#include "app/file_commands/run_commands.h"

#include "app/services/command_path.h"
#include "core/out_of_memory.h"
#include "kb/circuit_check.h"
#include "kb/connection_pass.h"
#include "kb/message_boxes.h"
#include "kb/reset_values.h"
#include "kb/selection.h"
#include "sheets/run_actions.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

SheetWindowLayer& Windows() { return *GetSheetTable().windows; }

bool IsEmptySheet(int row) {
  if (CountSheetObjects(row, false) > 0) return false;
  ShowMessageById(kMessageSheetEmpty, row, kRunMessageFlags);
  return true;
}

// Clears what a run counted, as stop and reset share it.
void ClearRunCounters(SheetRow& r) {
  r.run_counter = 0;
  r.run_counter_2 = 0;
  if (!r.run_arrays.empty()) r.run_arrays[0][0] = 0;
  // No part of the program fills the command-object list; a run that ends leaves none.
  r.command_objects.clear();
  // Nor does it take a click or release that waited.
  r.pending_object.clear();
  r.pending_slot.clear();
  r.action_queue.clear();
}

// The end of stop and reset: the run clock back to its start and the initial values back.
void RestoreRunStart(int row) {
  if (SheetRow* r = GetSheetRow(row)) {
    r->run_clock = 0.0;
    r->run_third = -1.0;
  }
  ResetSlotFacets(row);
  RestoreInitialValues(row);
}

}  // namespace

int RunRowOf(int row) {
  const SheetRow* r = GetSheetRow(row);
  if (r && r->type == kSheetObject && r->parent > 0) return r->parent;
  return row;
}

void CheckCircuitCommand(int row) {
  if (!GetSheetRow(row) || IsEmptySheet(row)) return;
  DeselectAll(row, 1);
  AtRecoveryPoint(0, [&] {
    const int passed = CheckCircuit(row, 0);
    Windows().RedrawSheetViews(row, false);
    if (passed) ShowMessageById(kMessageCheckPassed, row, kRunMessageFlags);
    return 0;
  });
}

void ToggleRun(int row) {
  row = RunRowOf(row);
  if (!GetSheetRow(row) || IsEmptySheet(row)) return;
  // The run first takes what waits (an edit confirmed during it, a queued click), so that the
  // state read below is the run's own and the ticked entry stops it.
  TakeRunActions(row);
  const SheetRow* r = GetSheetRow(row);
  if (r->run_state == kRunEditing) {
    const int passed = AtRecoveryPoint(0, [&] { return CheckCircuit(row, 1); });
    if (passed) {
      DeselectAll(row, 1);
      ResetSlotFacets(row);
      if (SheetRow* running = GetSheetRow(row)) running->run_state = kRunRunning;
    }
    Windows().RedrawSheetViews(row, passed != 0);
  } else if (r->run_state == kRunRunning && r->run_word == 0) {
    StopSimulation(row);
  }
}

void StopSimulation(int row) {
  const int active = Windows().GetActiveSheet();
  AtRecoveryPoint(0, [&] {
    row = RunRowOf(row);
    SheetRow* r = GetSheetRow(row);
    if (!r || r->run_state == kRunEditing) return 0;
    r->flags |= kStopFlags;
    ClearRunCounters(*r);
    const bool in_step = (r->run_state & kRunInStep) != 0;
    if (in_step) {
      r->run_state = kRunDeferredStop;  // the run loop finishes the stop after its step
    } else {
      r->run_state = kRunEditing;
      ReleaseLinePrimitives(row);
    }
    RestoreRunStart(row);
    // Repainted once the initial values are back: a paint that runs earlier (the status text
    // shown above can flush the window at once) would leave a switched valve drawn switched.
    if (!in_step) Windows().RedrawSheetViews(row, false);
    if (SheetRow* stopped = GetSheetRow(row)) stopped->run_word = 0;
    CurrentCommandPath().UpdateCommandStates(active);
    return 0;
  });
}

void ResetRun(int row) {
  const int active = Windows().GetActiveSheet();
  AtRecoveryPoint(0, [&] {
    row = RunRowOf(row);
    SheetRow* r = GetSheetRow(row);
    if (!r || r->run_state == kRunEditing) return 0;
    r->flags |= kResetFlags;
    ClearRunCounters(*r);
    if (r->run_state & kRunInStep) {
      r->run_state |= kRunStopWhileStepping;
    } else {
      r->run_state = kRunEditing;
      ReleaseLinePrimitives(row);
    }
    RestoreRunStart(row);  // the run mode stays
    Windows().RedrawSheetViews(row, true);
    CurrentCommandPath().UpdateCommandStates(active);
    return 0;
  });
}

void SetRunMode(int row, int mode) {
  if (SheetRow* r = GetSheetRow(RunRowOf(row))) r->run_word = mode;
}
