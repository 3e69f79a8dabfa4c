/*
 * Takes the place of the program's View handlers by logging each call; no dialog opens and no row
 * changes. Number answers are whatever the log's Note returns.
 */
#pragma once
// Records every call of the View handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/view/view_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingViewHandlers : public ViewHandlers {
 public:
  // Holds the log's address without owning it, so the log must live longer.
  explicit RecordingViewHandlers(HandlerCallLog& log) : log_(&log) {}

  void ToggleSheetDisplayWord(int sheet, int command) override {
    log_->Note("ToggleSheetDisplayWord", sheet, command);
  }
  SheetViewport GetSheetViewport(int sheet) override {
    log_->Note("GetSheetViewport", sheet);
    // The same default viewport that ProgramViewHandlers gives for an unknown row.
    return {};
  }
  void ZoomSheetToFit(int sheet) override { log_->Note("ZoomSheetToFit", sheet); }
  int ShowComponentPicture(int sheet, int x, int y) override {
    // Folds both coordinates into the single value slot: 5 and 3 log 6, and so do 3 and 5.
    return log_->Note("ShowComponentPicture", sheet, x ^ y);
  }
  int SetSheetDisplayFlags(int sheet) override { return log_->Note("SetSheetDisplayFlags", sheet); }
  int EditSheetLayers(int sheet) override { return log_->Note("EditSheetLayers", sheet); }
  int EditGridSettings(int sheet) override { return log_->Note("EditGridSettings", sheet); }
  int ViewSwitch(int sheet) override { return log_->Note("ViewSwitch", sheet); }
  int SwapSheetView(int sheet) override { return log_->Note("SwapSheetView", sheet); }
  void SetAllSheetDisplayModes(int kind) override {
    log_->Note("SetAllSheetDisplayModes", 0, kind);
  }

 private:
  HandlerCallLog* log_;
};
