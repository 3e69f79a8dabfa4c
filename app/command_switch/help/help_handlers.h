#pragma once
// The Help commands: topics, the help context, the selection's topic.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class HelpHandlers {
 public:
  virtual ~HelpHandlers() = default;

  virtual void SetHelpContext(int topic) = 0;
  virtual void ShowHelpTopic(int topic) = 0;
  virtual int ShowContextHelp(int sheet, int x, int y) = 0;
  virtual void ShowHelpOnHelp() = 0;
};
