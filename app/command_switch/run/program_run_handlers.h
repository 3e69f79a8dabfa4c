#pragma once
// The program's Run handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_RUN
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>

#include "app/command_switch/run/run_handlers.h"
#include "commands/command_ids.h"

class ProgramRunHandlers : public RunHandlers {
 public:
  // Every command of this area is served.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  void SetSheetRunMode(int sheet, int mode) override;
  // The run commands act on the row (an object sheet's parent) themselves.
  int ToggleRun(int sheet) override;
  int ResetRun(int sheet) override;
  int StopSimulation(int sheet) override;
  int CheckCircuitCommand(int sheet) override;
};
