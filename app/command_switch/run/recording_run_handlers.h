#pragma once
// Records every call of the Run handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/run/run_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingRunHandlers : public RunHandlers {
 public:
  explicit RecordingRunHandlers(HandlerCallLog& log) : log_(&log) {}

  void SetSheetRunMode(int sheet, int mode) override { log_->Note("SetSheetRunMode", sheet, mode); }
  int ToggleRun(int sheet) override { return log_->Note("ToggleRun", sheet); }
  int ResetRun(int sheet) override { return log_->Note("ResetRun", sheet); }
  int StopSimulation(int sheet) override { return log_->Note("StopSimulation", sheet); }
  int CheckCircuitCommand(int sheet) override { return log_->Note("CheckCircuitCommand", sheet); }

 private:
  HandlerCallLog* log_;
};
