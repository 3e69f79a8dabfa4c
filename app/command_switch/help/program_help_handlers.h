#pragma once
// The program's Help handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_HELP
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>

#include "app/command_switch/help/help_handlers.h"
#include "commands/command_ids.h"

class ProgramHelpHandlers : public HelpHandlers {
 public:
  // The commands whose handler here is not built yet: none.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  void SetHelpContext(int topic) override;
  void ShowHelpTopic(int topic) override;
  // The topic of the selection, else of the first object that holds the click point; a topic
  // of 1 or more opens its page. Returns the topic (-1 for none).
  int ShowContextHelp(int sheet, int x, int y) override;
  // The page on using the help pages.
  void ShowHelpOnHelp() override;
};
