/*
 * Stands in for the real Project handlers: each override passes its name, and its argument if it
 * has one, to a HandlerCallLog and touches no project. The answers steer the calling command: no
 * chosen name and no member list end it early, while true from IsSoundProjectFile and LoadProject
 * lets opening a project go on to its settings and workspace.
 */
#pragma once
// Records every call of the Project handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/project/project_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingProjectHandlers : public ProjectHandlers {
 public:
  // Only the log's address is kept, so the log must outlive this object.
  explicit RecordingProjectHandlers(HandlerCallLog& log) : log_(&log) {}

  int EditProjectProperties() override { return log_->Note("EditProjectProperties", 0); }
  std::optional<std::string> AskProjectFileName() override {
    log_->Note("AskProjectFileName", 0);
    return std::nullopt;
  }
  void CloseProject() override { log_->Note("CloseProject", 0); }
  void FreeProjectRecord() override { log_->Note("FreeProjectRecord", 0); }
  bool IsSoundProjectFile(const std::string& base_name) override {
    log_->Note("IsSoundProjectFile", 0, 0, base_name);
    return true;
  }
  bool LoadProject(const std::string& base_name) override {
    log_->Note("LoadProject", 0, 0, base_name);
    return true;
  }
  void ReadSettingsFile(const std::string& path) override {
    log_->Note("ReadSettingsFile", 0, 0, path);
  }
  void OpenWorkspace(const std::string& path) override { log_->Note("OpenWorkspace", 0, 0, path); }
  int NewProject() override { return log_->Note("NewProject", 0); }
  std::optional<std::vector<std::string>> GetProjectMembers() override {
    log_->Note("GetProjectMembers", 0);
    return std::nullopt;
  }
  void SetProjectMembers(const std::vector<std::string>& members) override {
    // The number of members goes where other calls put the sheet; the paths are not recorded.
    log_->Note("SetProjectMembers", static_cast<int>(members.size()));
  }
  // Counts as saved only when Note answers something other than 0.
  bool SaveProjectFile() override { return log_->Note("SaveProjectFile", 0) != 0; }
  std::string GetProjectName() override { return log_->Text("GetProjectName", 0); }
  int OpenProjectMember(int index) override { return log_->Note("OpenProjectMember", index); }
  int WriteWorkspace() override { return log_->Note("WriteWorkspace", 0); }

 private:
  HandlerCallLog* log_;
};
