#pragma once
// Records every call of the Help handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/help/help_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingHelpHandlers : public HelpHandlers {
 public:
  explicit RecordingHelpHandlers(HandlerCallLog& log) : log_(&log) {}

  void SetHelpContext(int topic) override { log_->Note("SetHelpContext", 0, topic); }
  void ShowHelpTopic(int topic) override { log_->Note("ShowHelpTopic", 0, topic); }
  int ShowContextHelp(int sheet, int x, int y) override {
    return log_->Note("ShowContextHelp", sheet, x ^ y);
  }
  void ShowHelpOnHelp() override { log_->Note("ShowHelpOnHelp", 0, 0); }

 private:
  HandlerCallLog* log_;
};
