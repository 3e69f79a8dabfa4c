#pragma once
// The Project commands and the project record, its settings and workspace files.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class ProjectHandlers {
 public:
  virtual ~ProjectHandlers() = default;

  virtual int EditProjectProperties() = 0;
  // The project file the user picks, none when cancelled.
  virtual std::optional<std::string> AskProjectFileName() = 0;
  // Packs and closes the open project; FreeProjectRecord forgets it.
  virtual void CloseProject() = 0;
  virtual void FreeProjectRecord() = 0;
  // Whether the project file of `base_name` is one (a section of a project file in it):
  // asked before the open project is packed and closed.
  virtual bool IsSoundProjectFile(const std::string& base_name) = 0;
  // Makes (or resets) the project record of `base_name` and reads its project file; false,
  // with the open project kept as it was, when that file is no project file.
  virtual bool LoadProject(const std::string& base_name) = 0;
  virtual void ReadSettingsFile(const std::string& path) = 0;
  virtual void OpenWorkspace(const std::string& path) = 0;
  virtual int NewProject() = 0;
  // The open project's member paths, none without a project.
  virtual std::optional<std::vector<std::string>> GetProjectMembers() = 0;
  virtual void SetProjectMembers(const std::vector<std::string>& members) = 0;
  // Replaces the project file whole; false when it could not be written whole.
  virtual bool SaveProjectFile() = 0;
  virtual std::string GetProjectName() = 0;
  // Opens member `index` of the open project: a folder as library window, a file as Open
  // opens it. 1 when opened or activated.
  virtual int OpenProjectMember(int index) = 0;
  virtual int WriteWorkspace() = 0;
};
