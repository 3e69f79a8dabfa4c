#include "app/command_switch/project/program_project_handlers.h"

#include <filesystem>

#include "app/services/command_path.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/session/clipboard_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "app/services/status_texts.h"
#include "commands/command_ids.h"
#include "core/error_report.h"
#include "core/show_message.h"
#include "dialogs/description_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/new_library_dialog.h"
#include "dialogs/option_dialogs.h"
#include "kb/align_groups.h"
#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/mirror_objects.h"
#include "kb/pointer_action.h"
#include "kb/selection.h"
#include "pilgrew/pilgrew.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

void ProgramProjectHandlers::CloseProject() {
  if (GetProjectRecord() != nullptr) CompactProject();
}

void ProgramProjectHandlers::FreeProjectRecord() { ResetProjectRecord(); }

void ProgramProjectHandlers::LoadProject(const std::string& base_name) {
  MakeProjectRecord(base_name);
  UnpackProjectArchive(base_name.c_str());
  ReadProjectFile(base_name.c_str());
}

// A project opened or closed: its options (the settings stay the session's).
void ProgramProjectHandlers::ReadSettingsFile(const std::string& base_name) {
  ::ReadSettingsFile(base_name.c_str(), 0);
}

void ProgramProjectHandlers::OpenWorkspace(const std::string& base_name) {
  ::OpenWorkspace(nullptr, base_name.c_str(), 1);
}

std::optional<std::vector<std::string>> ProgramProjectHandlers::GetProjectMembers() {
  const ProjectRecord* project = GetProjectRecord();
  if (project == nullptr || project->base_name.empty()) return std::nullopt;
  return project->members;
}

void ProgramProjectHandlers::SetProjectMembers(const std::vector<std::string>& members) {
  if (ProjectRecord* project = GetProjectRecord()) project->members = members;
}

bool ProgramProjectHandlers::SaveProjectFile() { return ::SaveProjectFile() != 0; }

std::string ProgramProjectHandlers::GetProjectName() {
  const ProjectRecord* project = GetProjectRecord();
  return project ? project->base_name : "";
}

int ProgramProjectHandlers::WriteWorkspace() { return ::WriteWorkspace(SessionBaseName().c_str()); }

int ProgramProjectHandlers::EditProjectProperties() { return 0; }
std::optional<std::string> ProgramProjectHandlers::AskProjectFileName() { return std::nullopt; }
int ProgramProjectHandlers::NewProject() { return 0; }
int ProgramProjectHandlers::OpenProjectMember(int) { return 0; }
