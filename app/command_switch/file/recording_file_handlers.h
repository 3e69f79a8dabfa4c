/*
 * Lets code that drives the file commands run without reading or writing files, since each
 * override only adds an entry to the caller's log. Answers come from the number Note returns,
 * except for the recent file, which is always absent. The log is not owned and must outlive the
 * recorder.
 */
#pragma once
// Records every call of the File handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/file/file_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingFileHandlers : public FileHandlers {
 public:
  explicit RecordingFileHandlers(HandlerCallLog& log) : log_(&log) {}

  int NewSheet() override { return log_->Note("NewSheet", 0); }
  int OpenAnyFile(const std::string& name) override {
    return log_->Note("OpenAnyFile", 0, 0, name);
  }
  int SaveSheet(int sheet) override { return log_->Note("SaveSheet", sheet); }
  int SaveSheetAs(int sheet) override { return log_->Note("SaveSheetAs", sheet); }
  void PrepareExit() override { log_->Note("PrepareExit", 0); }
  bool LoadCircuitFile(int sheet, const std::string& path) override {
    // Note's number becomes a yes or no: 0 reads as "not loaded".
    return log_->Note("LoadCircuitFile", sheet, 0, path) != 0;
  }
  int OpenNewCircuitSheet(const std::string& path) override {
    // Raised by one so that a 0 from Note becomes row 1. Callers take a negative number as
    // failure, so they carry on as if a sheet had opened.
    return log_->Note("OpenNewCircuitSheet", 0, 0, path) + 1;
  }
  bool FileExists(const std::string& path) override { return log_->Note("FileExists", 0, 0, path); }
  std::optional<std::string> GetRecentFile(int index) override {
    // The index goes into the sheet column, as this call has no sheet.
    log_->Note("GetRecentFile", index);
    return std::nullopt;
  }
  int ExportPartsLists(int sheet) override { return log_->Note("ExportPartsLists", sheet); }
  int ExportDxfCommand(int sheet) override { return log_->Note("ExportDxfCommand", sheet); }
  int ImportDxfCommand(int sheet) override { return log_->Note("ImportDxfCommand", sheet); }

 private:
  HandlerCallLog* log_;
};
