#pragma once
// The Execute commands: check, start and stop, reset, the run modes.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class RunHandlers {
 public:
  virtual ~RunHandlers() = default;

  virtual void SetSheetRunMode(int sheet, int mode) = 0;
  virtual int ToggleRun(int sheet) = 0;
  virtual int ResetRun(int sheet) = 0;
  virtual int StopSimulation(int sheet) = 0;
  virtual int CheckCircuitCommand(int sheet) = 0;
};
