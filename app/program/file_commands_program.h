#pragma once
// The File commands' services in the running program: the Qt file dialogs, the program's ini
// file, the base folder, the status bar, and the session's settings file (which keeps the
// recent list) and backup option, the pictures picture windows show, and the DXF import with
// the converter of the start folder.
#include <string>
#include <vector>

#include "app/file_commands/file_commands.h"
#include "app/program/picture_window_picture.h"
#include "app/services/run_program.h"
#include "core/error_report.h"

class ProgramFileCommandServices final : public FileCommandServices {
 public:
  ProgramFileCommandServices(std::string base_folder, std::string ini_path,
                             std::string start_folder, std::string image_library)
      : base_folder_(std::move(base_folder)),
        ini_path_(std::move(ini_path)),
        start_folder_(std::move(start_folder)),
        picture_(std::move(image_library)) {}

  // The language's code page: the dialogs' titles and filter names are its texts.
  void SetCodePage(int code_page) { code_page_ = code_page; }
  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override;
  std::string BaseFolder() override { return base_folder_; }
  std::optional<std::string> ReadIniValue(const std::string& section,
                                          const std::string& key) override;
  void ShowStatusText(int number) override;
  bool BackupCopiesEnabled() override;
  int WriteSettingsFile() override;
  int ImportDxfIntoSheet(int row, const std::string& path) override;
  int OpenProject(const std::string& path) override;
  PictureReading MeasurePicture(const std::string& path, PictureKind kind, int* width,
                                int* height) override {
    return picture_.Measure(path, kind, width, height);
  }
  void SetPictureKind(int row, int kind) override { picture_.HandToWindow(row, kind); }
  // Messages go through the program's message box, outside programs start without a shell,
  // and file errors are named as the rest of the program names them.
  int AskMessage(int number, const std::string& file_name, int sheet, unsigned flags) override {
    return ShowFileMessage(number, file_name, sheet, flags);
  }
  int StartProgram(const std::vector<std::string>& arguments) override {
    return RunProgram(arguments);
  }
  void ReportFileError(const std::string& file_name) override { ::ReportFileError(file_name); }

 private:
  std::string base_folder_;
  std::string ini_path_;
  std::string start_folder_;  // the tree around the program's bin/
  PictureWindowPicture picture_;
  int code_page_ = 1252;
};
