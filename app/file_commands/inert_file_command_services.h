#pragma once
// The File commands' services of a program with no windows: every dialog cancelled, no ini
// file, no pictures, no DXF import; messages, outside programs and file errors go where the
// core sends them. It stands in before the program installs its own services, and test
// doubles derive from it to answer only what they look at.
#include <optional>
#include <string>
#include <vector>

#include "app/file_commands/file_commands.h"
#include "app/services/run_program.h"
#include "core/error_report.h"

class InertFileCommandServices : public FileCommandServices {
 public:
  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override {
    (void)request, (void)chosen;
    return false;
  }
  int AskMessage(int number, const std::string& file_name, int sheet, unsigned flags) override {
    return ShowFileMessage(number, file_name, sheet, flags);
  }
  std::string BaseFolder() override { return "."; }
  bool BackupCopiesEnabled() override { return false; }
  std::optional<std::string> ReadIniValue(const std::string& section,
                                          const std::string& key) override {
    (void)section, (void)key;
    return std::nullopt;
  }
  PictureReading MeasurePicture(const std::string& path, PictureKind kind, int* width,
                                int* height) override {
    (void)path, (void)kind, (void)width, (void)height;
    return PictureReading::kOtherKind;
  }
  void SetPictureKind(int row, int kind) override { (void)row, (void)kind; }
  int ImportDxfIntoSheet(int row, const std::string& path) override {
    (void)row, (void)path;
    return 0;
  }
  int StartProgram(const std::vector<std::string>& arguments) override {
    return RunProgram(arguments);
  }
  void ShowStatusText(int number) override { (void)number; }
  int WriteSettingsFile() override { return 1; }
  void ReportFileError(const std::string& file_name) override { ::ReportFileError(file_name); }
  // No project reader without the program: the file is named as damaged.
  int OpenProject(const std::string& path) override {
    ReportFileError(path);
    return 0;
  }
};
