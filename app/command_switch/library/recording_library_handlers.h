/*
 * Stands in for the library handlers without touching windows or disk: every method notes its name
 * and arguments in the HandlerCallLog it was given. Where the return type is int or bool, the
 * log's answer is passed on, so a log that overrides Note can steer the caller; the default log
 * gives 0 or false. Methods that return an optional or a string give none or an empty text
 * whatever the log answers.
 */
#pragma once
// Records every call of the Library handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/library/library_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingLibraryHandlers : public LibraryHandlers {
 public:
  // The log is not owned and must outlive this object.
  explicit RecordingLibraryHandlers(HandlerCallLog& log) : log_(&log) {}

  int GetLibraryKind(int sheet) override { return log_->Note("GetLibraryKind", sheet); }
  std::string GetLibraryFolderPath(int sheet) override {
    // Text notes the call and drops Note's answer, so the folder path is always empty.
    return log_->Text("GetLibraryFolderPath", sheet);
  }
  int AddFileToLibrary(int sheet, const std::string& file) override {
    return log_->Note("AddFileToLibrary", sheet, 0, file);
  }
  int OpenLibraryEntry(int sheet) override { return log_->Note("OpenLibraryEntry", sheet); }
  int OpenLibraryFolder(const std::string& folder) override {
    return log_->Note("OpenLibraryFolder", 0, 0, folder);
  }
  int ResetLibraryLayout(int sheet) override { return log_->Note("ResetLibraryLayout", sheet); }
  int CloseSheetContents(int sheet) override { return log_->Note("CloseSheetContents", sheet); }
  int WriteLibraryPositions(int sheet) override {
    return log_->Note("WriteLibraryPositions", sheet);
  }
  std::optional<std::string> ReadLibraryTitle(int sheet) override {
    log_->Note("ReadLibraryTitle", sheet);
    return std::nullopt;
  }
  std::optional<std::string> AskSymbolFileToDelete() override {
    log_->Note("AskSymbolFileToDelete", 0);
    return std::nullopt;
  }
  // The int answer turns into a bool: any value but 0, -1 included, means the file was deleted.
  bool DeleteFile(const std::string& path) override { return log_->Note("DeleteFile", 0, 0, path); }
  void RemoveLibraryEntryOfFile(const std::string& path) override {
    log_->Note("RemoveLibraryEntryOfFile", 0, 0, path);
  }
  std::optional<LibraryEntry> GetLibraryEntry(int index) override {
    // The index takes the sheet's place in the note, so a 3 there means entry 3, not sheet 3.
    log_->Note("GetLibraryEntry", index);
    return std::nullopt;
  }
  std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file_name) override {
    log_->Note("FindLibraryEntryByFile", 0, 0, file_name);
    return std::nullopt;
  }
  bool FolderExists(const std::string& path) override {
    return log_->Note("FolderExists", 0, 0, path);
  }
  bool CreateFolder(const std::string& path) override {
    return log_->Note("CreateFolder", 0, 0, path);
  }
  bool RemoveFolder(const std::string& path) override {
    return log_->Note("RemoveFolder", 0, 0, path);
  }
  bool WriteTextFile(const std::string& path, const std::string& text) override {
    // Path and text share the one text field: "a.txt" with "hi" is noted as "a.txt|hi".
    return log_->Note("WriteTextFile", 0, 0, path + "|" + text);
  }
  int DeleteFolderFiles(const std::string& folder) override {
    return log_->Note("DeleteFolderFiles", 0, 0, folder);
  }
  std::optional<std::string> QueryPartsCatalogue(int mode) override {
    // The mode goes into the value field, with 0 for the sheet.
    log_->Note("QueryPartsCatalogue", 0, mode);
    return std::nullopt;
  }
  std::string GetQuantityUnitText() override { return log_->Text("GetQuantityUnitText", 0); }
  int EditCatalogueOptions(int sheet) override { return log_->Note("EditCatalogueOptions", sheet); }

 private:
  HandlerCallLog* log_;
};
