/*
 * Takes the place of working Options handlers where only the calls matter: no option, sheet, file
 * or dialog is touched here. Each override passes its name, a sheet number (0 where the call has
 * none) and sometimes a value or text to one shared log. Overrides that return int hand back
 * whatever the log's Note returns, so the log decides that answer. Arguments taken by reference
 * are left unchanged.
 */
#pragma once
// Records every call of the Options handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/options/options_handlers.h"
#include "app/command_switch/handler_call_log.h"
#include "dialogs/option_dialogs.h"

class RecordingOptionsHandlers : public OptionsHandlers {
 public:
  // The log is kept as a pointer and not owned, so it must outlive this object.
  explicit RecordingOptionsHandlers(HandlerCallLog& log) : log_(&log) {}

  int ToggleOption(int command) override { return log_->Note("ToggleOption", 0, command); }
  void DeselectCircuitTexts() override { log_->Note("DeselectCircuitTexts", 0); }
  int WriteSettingsFile(int full) override { return log_->Note("WriteSettingsFile", 0, full); }
  void ChangeToCircuitFolder() override { log_->Note("ChangeToCircuitFolder", 0); }
  SheetPaper GetSheetPaper(int sheet) override {
    log_->Note("GetSheetPaper", sheet);
    return {};
  }
  // Only the width is noted: two papers that differ just in height leave the same entry.
  void SetSheetPaper(int sheet, const SheetPaper& paper) override {
    log_->Note("SetSheetPaper", sheet, paper.width_tenths);
  }
  SheetDescriptions GetSheetDescriptions(int sheet) override {
    log_->Note("GetSheetDescriptions", sheet);
    return {};
  }
  void SetSheetDescriptions(int sheet, const SheetDescriptions& texts) override {
    (void)texts;
    log_->Note("SetSheetDescriptions", sheet);
  }
  int RunPaperFormatDialog(PaperFormatRecord& record) override {
    (void)record;
    return log_->Note("RunPaperFormatDialog", 0);
  }
  int RunNewLibraryDialog(std::string& title, const std::string& caption) override {
    (void)title;
    return log_->Note("RunNewLibraryDialog", 0, 0, caption);
  }
  int RunCircuitDescriptionDialog(SheetDescriptions& texts, const std::string& caption) override {
    (void)texts;
    return log_->Note("RunCircuitDescriptionDialog", 0, 0, caption);
  }
  std::optional<std::string> TranslateSymbolText(const std::string& text) override {
    log_->Note("TranslateSymbolText", 0, 0, text);
    return std::nullopt;
  }

 private:
  HandlerCallLog* log_;
};
