// The program's side of hand operation on a running sheet: the run state a component's
// operation writes back, and the row's queue and pending action, which the run takes at its
// next step (the main frame's tick).
#include <string>

#include "app/program/program_circuit_host.h"
#include "sheets/run_actions.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

void ProgramCircuitHost::SetSheetRunState(int sheet, int state) {
  if (SheetRow* row = GetSheetRow(sheet)) row->run_state = state;
}

// The run takes each step between two events, so no hand operation ever meets it busy; clicks
// wait only for an action the run has not yet taken.
bool ProgramCircuitHost::IsSimulationBusy() { return false; }

int ProgramCircuitHost::GetActionQueueCount(int sheet) { return RunActionQueueCount(sheet); }

void ProgramCircuitHost::QueueAction(int sheet, KbObject* object, int x, int y) {
  QueueRunAction(sheet, object, x, y);
}

bool ProgramCircuitHost::HasPendingAction(int sheet) { return HasPendingRunAction(sheet); }

void ProgramCircuitHost::SetPendingAction(int sheet, const std::string& object,
                                          const std::string& slot) {
  SetPendingRunAction(sheet, object, slot);
}
