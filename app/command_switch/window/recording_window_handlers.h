#pragma once
// Records every call of the Window handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/window/window_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingWindowHandlers : public WindowHandlers {
 public:
  explicit RecordingWindowHandlers(HandlerCallLog& log) : log_(&log) {}

  int CloseSheetWindow(int sheet) override { return log_->Note("CloseSheetWindow", sheet); }
  std::string GetSheetTitle(int sheet) override { return log_->Text("GetSheetTitle", sheet); }
  std::string GetSheetFileName(int sheet) override { return log_->Text("GetSheetFileName", sheet); }
  void SetSheetCaption(int sheet, const std::string& caption) override {
    log_->Note("SetSheetCaption", sheet, 0, caption);
  }
  int FindSheetByName(const std::string& name) override {
    return log_->Note("FindSheetByName", 0, 0, name);
  }
  int OpenLanguageManagerSheet(const std::string& name) override {
    return log_->Note("OpenLanguageManagerSheet", 0, 0, name) + 1;
  }

 private:
  HandlerCallLog* log_;
};
