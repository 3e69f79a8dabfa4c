#pragma once
// The program's Project handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_PROJECT
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/project/project_handlers.h"
#include <span>

#include "commands/command_ids.h"

class ProgramProjectHandlers : public ProjectHandlers {
 public:
  static constexpr std::span<const int> kCommandsNotBuilt{};

  void CloseProject() override;
  void FreeProjectRecord() override;
  bool IsSoundProjectFile(const std::string& base_name) override;
  bool LoadProject(const std::string& base_name) override;
  void ReadSettingsFile(const std::string& base_name) override;
  void OpenWorkspace(const std::string& base_name) override;
  std::optional<std::vector<std::string>> GetProjectMembers() override;
  void SetProjectMembers(const std::vector<std::string>& members) override;
  bool SaveProjectFile() override;
  std::string GetProjectName() override;
  int WriteWorkspace() override;

  // The project's three descriptions in the description dialog; the project file rewritten
  // when they changed. 1 when saved, 0 without project, on Cancel, unchanged or not saved.
  int EditProjectProperties() override;
  // A new project of the open windows' files, named in the file dialog, then its
  // descriptions; 1 when its file was written.
  int NewProject() override;
  // The Open Project file dialog: the chosen name, none when cancelled.
  std::optional<std::string> AskProjectFileName() override;
  int OpenProjectMember(int index) override;
};
