#pragma once
// The program's Help handlers.
#include "app/command_switch/help/help_handlers.h"

class ProgramHelpHandlers : public HelpHandlers {
 public:
  void SetHelpContext(int topic) override;
  void ShowHelpTopic(int topic) override;

  // Not built yet: each answers as a handler that does nothing.
  int ShowContextHelp(int sheet, int x, int y) override;
};
