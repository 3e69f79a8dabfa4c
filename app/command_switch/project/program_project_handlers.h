#pragma once
// The program's Project handlers.
#include "app/command_switch/project/project_handlers.h"

class ProgramProjectHandlers : public ProjectHandlers {
 public:
  void CloseProject() override;
  void FreeProjectRecord() override;
  void LoadProject(const std::string& base_name) override;
  void ReadSettingsFile(const std::string& base_name) override;
  void OpenWorkspace(const std::string& base_name) override;
  std::optional<std::vector<std::string>> GetProjectMembers() override;
  void SetProjectMembers(const std::vector<std::string>& members) override;
  bool SaveProjectFile() override;
  std::string GetProjectName() override;
  int WriteWorkspace() override;

  // Not built yet: each answers as a handler that does nothing.
  int EditProjectProperties() override;
  std::optional<std::string> AskProjectFileName() override;
  int NewProject() override;
  int OpenProjectMember(int index) override;
};
