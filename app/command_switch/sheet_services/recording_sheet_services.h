/*
 * Takes the place of the program's services by writing each call to a HandlerCallLog, without
 * touching a sheet, window or settings file. Number answers are what Note returns, with
 * GetSheetParent shifting it by one, and folder and resource texts come from the log's Text. Calls
 * that concern no sheet put 0 in the sheet slot, except GetResourceText, which puts its number
 * there.
 */
#pragma once
// Records every call of the SheetServices as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/sheet_services/sheet_services.h"
#include "app/command_switch/handler_call_log.h"

class RecordingSheetServices : public SheetServices {
 public:
  // Keeps only the log's address, so the log must outlive this object; other recorders can share
  // it, which keeps their calls in one sequence.
  explicit RecordingSheetServices(HandlerCallLog& log) : log_(&log) {}

  int GetActiveSheet() override { return log_->Note("GetActiveSheet", 0); }
  int GetSheetType(int sheet) override { return log_->Note("GetSheetType", sheet); }
  int GetSheetFlags(int sheet) override { return log_->Note("GetSheetFlags", sheet); }
  void SetSheetFlags(int sheet, int flags) override { log_->Note("SetSheetFlags", sheet, flags); }
  // Shifted so that a log answer of 0 becomes -1, the same "no parent" that ProgramSheetServices
  // gives for an unknown row.
  int GetSheetParent(int sheet) override { return log_->Note("GetSheetParent", sheet) - 1; }
  int GetSheetRunState(int sheet) override { return log_->Note("GetSheetRunState", sheet); }
  int RedrawSheetViews(int sheet, int update_now) override {
    return log_->Note("RedrawSheetViews", sheet, update_now);
  }
  void UpdateAllSheetViews() override { log_->Note("UpdateAllSheetViews", 0); }
  void SetCommandInProgress(bool on) override { log_->Note("SetCommandInProgress", 0, on ? 1 : 0); }
  void ShowStatusText(int number) override { log_->Note("ShowStatusText", 0, number); }
  void StopSound() override { log_->Note("StopSound", 0); }
  int ShowMessage(int sheet, const std::string& text, unsigned flags) override {
    return log_->Note("ShowMessage", sheet, static_cast<int>(flags), text);
  }
  void ReportFileError(const std::string& file) override {
    log_->Note("ReportFileError", 0, 0, file);
  }
  void UpdateCommandStates(int sheet) override { log_->Note("UpdateCommandStates", sheet); }
  int GetActionAtPoint(int sheet) override { return log_->Note("GetActionAtPoint", sheet); }
  void BuildMainMenu() override { log_->Note("BuildMainMenu", 0); }
  // Handing back the fallback makes the caller go on as if the key had no entry. Only the key is
  // logged, not the fallback.
  std::string ReadProgramIni(const std::string& key, const std::string& fallback) override {
    log_->Note("ReadProgramIni", 0, 0, key);
    return fallback;
  }
  // Key and value share the single text slot, joined by "=": key DRAWING_SIZE with value 3 is
  // logged as DRAWING_SIZE=3.
  void WriteProgramIni(const std::string& key, const std::string& value) override {
    log_->Note("WriteProgramIni", 0, 0, key + "=" + value);
  }
  std::string GetBaseFolder() override { return log_->Text("GetBaseFolder", 0); }
  std::string GetDataRootFolder() override { return log_->Text("GetDataRootFolder", 0); }
  std::string GetResourceText(int number) override { return log_->Text("GetResourceText", number); }

 private:
  HandlerCallLog* log_;
};
