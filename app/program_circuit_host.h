#pragma once
// The circuit model's view of the running program: folders, status text and file errors.
#include <functional>
#include <string>

#include "kb/circuit_host.h"
#include "sheets/undo_host.h"

// The recorder calls of the editing operations reach the sheets' undo history.
class ProgramCircuitHost final : public UndoRecordingHost<CircuitHost> {
 public:
  ProgramCircuitHost(std::string base_folder, std::string start_folder)
      : base_folder_(std::move(base_folder)), start_folder_(std::move(start_folder)) {}

  std::string GetBaseFolder() override { return base_folder_; }
  // Data files the base lacks are looked for in the start folder only.
  bool LocateDataFile(const std::string& relative, std::string* path) override;
  void ReportFileError(const std::string& file_name) override;
  void SetStatusPaneText(const std::string& text, int pane) override {
    if (status_text_) status_text_(text, pane);
  }
  void SetStatusTextSink(std::function<void(const std::string&, int)> sink) {
    status_text_ = std::move(sink);
  }

 private:
  std::string base_folder_;
  std::string start_folder_;
  std::function<void(const std::string&, int)> status_text_;
};
