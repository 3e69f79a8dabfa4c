/*
 * Opens, creates, edits and saves the program's one current project, held in a record that the
 * methods reach through GetProjectRecord, which is null when there is none. Loading checks the
 * file and then rebuilds the record. A new project goes from the file dialog through the record
 * and its members to the saved file, and falls back to the previous record when that fails. Its
 * properties are then offered for editing, which saves the file again only if a text changed.
 */
#include "app/command_switch/project/program_project_handlers.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/services/command_path.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/run_commands.h"
#include "app/library/library_windows.h"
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
#include "platform/ascii_case.h"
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

bool ProgramProjectHandlers::IsSoundProjectFile(const std::string& base_name) {
  return IsProjectFile(base_name.c_str());
}

bool ProgramProjectHandlers::LoadProject(const std::string& base_name) {
  // Checked before the record is touched: a damaged file leaves the open project as it was.
  if (!IsProjectFile(base_name.c_str())) return false;
  // The record must exist before the file is read into it, and the archive is unpacked ahead of
  // that read.
  MakeProjectRecord(base_name);
  UnpackProjectArchive(base_name.c_str());
  ReadProjectFile(base_name.c_str());
  return true;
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
  // A record without a base name counts as no project. An open project with no members returns an
  // empty list, not nullopt.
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

int ProgramProjectHandlers::OpenProjectMember(int index) {
  const ProjectRecord* project = GetProjectRecord();
  // The index counts from 0, so with three members 2 is the last valid one; anything outside the
  // list answers 0 and opens nothing.
  if (project == nullptr || index < 0 || index >= static_cast<int>(project->members.size()))
    return 0;
  // A copy: opening a file may change the project's list.
  const std::string member = project->members[static_cast<std::size_t>(index)];
  // A library folder is opened in a library window, by the window setting in force; every other
  // kind of member goes through the general file opener.
  if (GetProjectMemberKind(member) == ProjectMemberKind::kLibraryFolder) {
    constexpr bool kDefaultPlacement = false;
    constexpr bool kActivate = true;
    return ::OpenLibraryWindow(member, GetLibraryWindowSettings().separate_windows,
                               kDefaultPlacement, kActivate);
  }
  constexpr int kNotGiven = -1;
  return ::OpenAnyFile(nullptr, member.c_str(), nullptr, kNotGiven, kNotGiven, kNotGiven, kNotGiven,
                       1.0);
}

// New and open project, and the project's properties.
namespace {

constexpr char kProjectFileExtension[] = ".prj";
constexpr int kNewProjectTitle = 423;
constexpr int kOpenProjectTitle = 426;
constexpr int kProjectFilesFilter = 422;
constexpr int kAllFilesFilter = 390;
constexpr int kProjectPropertiesTitle = 3073;

// The project's base name: the chosen name without the project extension, when it has one.
std::string ProjectBaseName(std::string chosen) {
  // sizeof counts the closing null, so 5 - 1 gives 4. "demo.PRJ" has 8 characters and is cut to
  // "demo", while a bare ".prj" is not longer than 4 and stays whole, so the result is never cut
  // to nothing.
  const std::size_t length = sizeof kProjectFileExtension - 1;
  if (chosen.size() > length && platform::EqualsIgnoringAsciiCase(
                                    chosen.substr(chosen.size() - length), kProjectFileExtension))
    chosen.resize(chosen.size() - length);
  return chosen;
}

// The open windows become the project's members, as the member list writer finds them.
bool TakeOpenWindowsAsMembers() {
  // The list writer needs a file to write to, but only its effect on the record and its result are
  // wanted here. A tmpfile is deleted when closed, so nothing is left on disk.
  std::FILE* scratch = std::tmpfile();
  if (scratch == nullptr) return false;
  const int written = WriteProjectMemberList(scratch);
  std::fclose(scratch);
  return written != 0;
}

// The project file dialog: project files offered first, then all files.
std::optional<std::string> AskProjectFile(bool save, int title_text) {
  FileDialogRequest request;
  request.save = save;
  request.filter = std::string("*") + kProjectFileExtension;
  request.title_text = title_text;
  request.filters = {{kProjectFilesFilter, request.filter}, {kAllFilesFilter, "*"}};
  std::string chosen;
  // A cancelled dialog and an empty name give the same nullopt, so callers have a single case to
  // handle.
  if (!GetFileCommandServices().AskFileName(request, &chosen) || chosen.empty())
    return std::nullopt;
  return chosen;
}

}  // namespace

std::optional<std::string> ProgramProjectHandlers::AskProjectFileName() {
  return AskProjectFile(false, kOpenProjectTitle);
}

int ProgramProjectHandlers::NewProject() {
  FileCommandServices& files = GetFileCommandServices();
  const std::optional<std::string> asked = AskProjectFile(true, kNewProjectTitle);
  if (!asked) return 0;
  const std::string& chosen = *asked;
  const std::string base = ProjectBaseName(chosen);
  if (base.empty()) return 0;
  // The extension is added back in its own spelling: choosing "demo", "demo.prj" or "demo.PRJ"
  // leads to "demo.prj" each time.
  const std::string file = base + kProjectFileExtension;
  // The question comes up only when the file already has content. Any answer but yes stops here,
  // before the open project has been touched.
  if (IsFileNonEmpty(file.c_str()) &&
      files.AskMessage(kMessageFileExists, file, 0, kAskYesNoFlags) != kAnswerYes)
    return 0;
  // A full copy and not a pointer, because the record is replaced below and the copy is what a
  // failed save restores.
  const std::optional<ProjectRecord> previous =
      GetProjectRecord() ? std::optional<ProjectRecord>(*GetProjectRecord()) : std::nullopt;
  if (previous) CompactProject();
  // The new record has to be in place before the open windows are taken as members, since they are
  // entered into the current project.
  MakeProjectRecord(base);
  // A project whose file cannot be written is not made: the one before stays.
  if (!TakeOpenWindowsAsMembers() || !::SaveProjectFile()) {
    if (previous) {
      *GetProjectRecord() = *previous;
    } else {
      // With no earlier project to put back, the half-made record is cleared, so that no project
      // counts as open.
      ResetProjectRecord();
    }
    return 0;
  }
  CurrentCommandPath().BuildMainMenu();
  // The answer is not used: the project is already saved, so leaving the properties dialog without
  // changes still counts as a new project made.
  EditProjectProperties();
  return 1;
}

int ProgramProjectHandlers::EditProjectProperties() {
  ProjectRecord* project = GetProjectRecord();
  if (project == nullptr || project->base_name.empty()) return 0;
  DescriptionRecord record;
  for (int i = 0; i < 3; ++i) record.texts[i] = project->descriptions[i].value_or("");
  // Kept to tell edited texts from untouched ones after the dialog, so that a missing description
  // shown as empty is not taken for a change.
  const DescriptionRecord shown = record;
  const char* title = LocalizedResourceText(kProjectPropertiesTitle);
  // Without a confirmed change the project file is not written again, and the answer is 0.
  if (RunLibraryDescriptionDialog(record, title ? title : "") != 1 || record.texts == shown.texts)
    return 0;
  for (int i = 0; i < 3; ++i) {
    if (record.texts[i] == shown.texts[i]) continue;
    // A cleared text is stored as nullopt, not as an empty string: "Amp" edited to "" leaves the
    // description missing.
    project->descriptions[i] =
        record.texts[i].empty() ? std::nullopt : std::optional<std::string>(record.texts[i]);
  }
  // 1 therefore means changed and saved. If the save fails the answer is 0, but the record in
  // memory keeps the new texts.
  return ::SaveProjectFile() != 0 ? 1 : 0;
}
