#pragma once
// The program's Run handlers.
#include "app/command_switch/run/run_handlers.h"

class ProgramRunHandlers : public RunHandlers {
 public:
  void SetSheetRunMode(int sheet, int mode) override;
  // The run commands act on the row (an object sheet's parent) themselves.
  int ToggleRun(int sheet) override;
  int ResetRun(int sheet) override;
  int StopSimulation(int sheet) override;
  int CheckCircuitCommand(int sheet) override;
};
