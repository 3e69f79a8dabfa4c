#pragma once
// The program's Help handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_HELP
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/help/help_handlers.h"
#include "commands/command_ids.h"

class ProgramHelpHandlers : public HelpHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr int kCommandsNotBuilt[] = {
      names::kCmdContextHelp,
  };

  void SetHelpContext(int topic) override;
  void ShowHelpTopic(int topic) override;

  // Not built yet: each answers as a handler that does nothing.
  int ShowContextHelp(int sheet, int x, int y) override;
};
