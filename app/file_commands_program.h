#pragma once
// The File commands' services in the running program: the Qt file dialogs, the program's ini
// file, the base folder and the status bar. Pictures, the DXF import and the settings file's
// recent list are not there yet and answer as the defaults do.
#include <string>

#include "app/file_commands.h"

class ProgramFileCommandServices final : public FileCommandServices {
 public:
  ProgramFileCommandServices(std::string base_folder, std::string ini_path)
      : base_folder_(std::move(base_folder)), ini_path_(std::move(ini_path)) {}

  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override;
  std::string BaseFolder() override { return base_folder_; }
  std::optional<std::string> ReadIniValue(const std::string& section,
                                          const std::string& key) override;
  void ShowStatusText(int number) override;

 private:
  std::string base_folder_;
  std::string ini_path_;
};
