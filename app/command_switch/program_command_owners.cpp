/*
 * Carries out the command switch's requests by passing them to the sheet, dialog, project, undo
 * and session functions. Many of those share a method's name, so the calls are written with a
 * leading ::, because the bare name would find the method itself and call it again. Many methods
 * that take a sheet number first ask Row whether the row is in use, and answer 0, an empty value
 * or nothing at all when it is not. Strings cross over as C strings, and null results are turned
 * into empty strings or nullopt on the way back. The count of running commands is shared by the
 * whole program, while folder, ini and language values belong to the object.
 */
#include "app/command_switch/program_command_owners.h"

#include <filesystem>

#include "app/command_path.h"
#include "app/command_switch/sheet_kinds.h"
#include "commands/command_ids.h"
#include "app/session/autosave_files.h"
#include "app/session/clipboard_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "app/file_commands.h"
#include "app/run_commands.h"
#include "app/status_texts.h"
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

namespace {

// A count and not a flag, so that a command started from inside another does not end the outer
// one's state when it finishes.
int commands_in_progress = 0;

// A row in use, null otherwise.
SheetRow* Row(int sheet) {
  // Numbers below 1 are turned away before the table is asked. A row without a name counts as
  // free, so callers need to test only for null.
  SheetRow* row = sheet >= 1 ? GetSheetRow(sheet) : nullptr;
  return row != nullptr && row->name ? row : nullptr;
}

// Turns a menu command into the flag the aligner takes, for example 2166 into kAlignCentre. 0
// means the command is no alignment, and AlignSelection relies on that to do nothing.
int AlignmentFlag(int command) {
  switch (command) {
    case 2162: return kAlignLeft;
    case 2164: return kAlignRight;
    case 2166: return kAlignCentre;
    case 2168: return kAlignTop;
    case 2170: return kAlignBottom;
    case 2172: return kAlignMiddle;
    default: return 0;
  }
}

}  // namespace

// Without a window layer the answer is 0, a number that Row refuses, so passing it on to the
// row-checked methods has no effect.
int ProgramCommandOwners::GetActiveSheet() {
  SheetWindowLayer* windows = GetSheetTable().windows;
  return windows != nullptr ? windows->GetActiveSheet() : 0;
}

int ProgramCommandOwners::GetSheetType(int sheet) {
  const SheetRow* row = Row(sheet);
  return row ? row->type : 0;
}

// The row is checked here before the global function of the same name is called; a free row reads
// as having no flags set.
int ProgramCommandOwners::GetSheetFlags(int sheet) { return Row(sheet) ? ::GetSheetFlags(sheet) : 0; }

void ProgramCommandOwners::SetSheetFlags(int sheet, int flags) {
  if (Row(sheet)) ::SetSheetFlags(sheet, flags);
}

// A free row answers -1 here, not the 0 its neighbours give, so callers must test for -1.
int ProgramCommandOwners::GetSheetParent(int sheet) {
  const SheetRow* row = Row(sheet);
  return row ? row->parent : -1;
}

int ProgramCommandOwners::GetSheetRunState(int sheet) {
  const SheetRow* row = Row(sheet);
  return row ? row->run_state : 0;
}

// This writes run_word, while GetSheetRunState reads run_state. Setting the mode therefore does
// not by itself change the state that method reports.
void ProgramCommandOwners::SetSheetRunMode(int sheet, int mode) {
  if (SheetRow* row = Row(sheet)) row->run_word = mode;
}

int ProgramCommandOwners::GetLibraryKind(int sheet) {
  const SheetRow* row = Row(sheet);
  return row ? row->library_number : 0;
}

void ProgramCommandOwners::ToggleSheetDisplayWord(int sheet, int command) {
  SheetRow* row = Row(sheet);
  if (row == nullptr) return;
  // Starts at -1 so that a command matching none of the three tests below leaves the row as it
  // was.
  int option = -1;
  if (command == names::kCmdPortLabels) option = kViewPortLabels;
  if (command == names::kCmdFlowDirection) option = kViewFlowDirection;
  if (command == names::kCmdGridVisible) option = kGridVisible;
  if (option < 0) return;
  // Any value other than 0 counts as on: a stored 3 becomes 0, and the next toggle makes it 1.
  row->view_options[option] = row->view_options[option] ? 0 : 1;
}

std::string ProgramCommandOwners::GetSheetTitle(int sheet) {
  // The null check on the title is needed because a std::string must not be built from a null
  // pointer.
  const char* title = Row(sheet) ? ::GetSheetTitle(sheet) : nullptr;
  return title ? title : "";
}

std::string ProgramCommandOwners::GetSheetFileName(int sheet) {
  const char* name = Row(sheet) ? ::GetSheetName(sheet) : nullptr;
  return name ? name : "";
}

void ProgramCommandOwners::SetSheetCaption(int sheet, const std::string& caption) {
  if (Row(sheet)) ::SetSheetCaption(sheet, caption.c_str());
}

SheetPaper ProgramCommandOwners::GetSheetPaper(int sheet) {
  const SheetRow* row = Row(sheet);
  if (row == nullptr) return {};
  // The values fill SheetPaper by position, so their order must follow the order of its fields.
  // SetSheetPaper is the mirror of this: page_value holds landscape and page_third holds metric.
  return {row->paper_format, row->page_value, row->page_third, row->paper_width_mm,
          row->paper_height_mm};
}

void ProgramCommandOwners::SetSheetPaper(int sheet, const SheetPaper& paper) {
  SheetRow* row = Row(sheet);
  if (row == nullptr) return;
  row->paper_format = paper.format;
  row->page_value = paper.landscape;
  row->page_third = paper.metric;
  // The size is stored without conversion: a width_tenths of 2100 is kept as 2100 in
  // paper_width_mm and comes back as 2100 from GetSheetPaper.
  row->paper_width_mm = paper.width_tenths;
  row->paper_height_mm = paper.height_tenths;
}

SheetDescriptions ProgramCommandOwners::GetSheetDescriptions(int sheet) {
  const SheetRow* row = Row(sheet);
  return row ? row->descriptions : SheetDescriptions{};
}

void ProgramCommandOwners::SetSheetDescriptions(int sheet, const SheetDescriptions& texts) {
  if (SheetRow* row = Row(sheet)) row->descriptions = texts;
}

SheetViewport ProgramCommandOwners::GetSheetViewport(int sheet) {
  // A free row gets the viewport's default values. For a row in use, scroll and zoom are always
  // filled in, but the width only when the window layer has information on the sheet's window.
  SheetViewport view;
  if (Row(sheet) == nullptr) return view;
  int x = 0, y = 0;
  GetSheetScrollPosition(sheet, &x, &y);
  view.scroll_x = x;
  view.scroll_y = y;
  view.zoom = GetSheetScale(sheet);
  SheetWindowLayer* windows = GetSheetTable().windows;
  if (const SheetWindowInfo* info = windows ? windows->GetSheetWindowInfo(sheet) : nullptr)
    view.width = info->view_width;
  return view;
}

std::string ProgramCommandOwners::GetLibraryFolderPath(int sheet) {
  // For a library sheet the stored file name serves as the folder path. Sheets of another type,
  // and free rows, give an empty string.
  if (GetSheetType(sheet) != sheet_kind::kLibrary) return {};
  return GetSheetFileName(sheet);
}

// The answer 1 says that the row was in use and the redraw was passed on; 0 says that nothing was
// asked of the window layer.
int ProgramCommandOwners::RedrawSheetViews(int sheet, int update_now) {
  if (Row(sheet) == nullptr) return 0;
  GetSheetTable().windows->RedrawSheetViews(sheet, update_now != 0);
  return 1;
}

void ProgramCommandOwners::UpdateAllSheetViews() {
  // Rows count from 1, and free rows in between are skipped by the check in RedrawSheetViews. The
  // 0 leaves update_now off for each sheet.
  for (int row = 1; row < SheetRowCount(); ++row) RedrawSheetViews(row, 0);
}

bool IsCommandInProgress() { return commands_in_progress > 0; }

// Calls with true and false must come in pairs. After on, on, off the count is 1 and
// IsCommandInProgress still answers true; a second off brings it to 0.
void ProgramCommandOwners::SetCommandInProgress(bool on) {
  commands_in_progress += on ? 1 : -1;
  // An extra off would otherwise leave -1, and the next command's on would then reach only 0 and
  // not be seen as running.
  if (commands_in_progress < 0) commands_in_progress = 0;
}

void ProgramCommandOwners::SetHelpContext(int topic) { SetCurrentHelpTopic(topic); }

void ProgramCommandOwners::ShowHelpTopic(int topic) {
  // The topic must be set first, because the call that opens help takes no topic and uses the
  // current one.
  SetCurrentHelpTopic(topic);
  OpenCurrentHelpTopic();
}

void ProgramCommandOwners::UpdateCommandStates(int sheet) {
  CurrentCommandPath().UpdateCommandStates(sheet);
}

int ProgramCommandOwners::GetActionAtPoint(int sheet) {
  // No click point and no modifier: the action the pointer shows at rest.
  constexpr int kNoModifier = 1;
  return Row(sheet) ? ::GetActionAtPoint(sheet, sheet, -1, 0, 0, kNoModifier, 0) : 0;
}

void ProgramCommandOwners::BuildMainMenu() { CurrentCommandPath().BuildMainMenu(); }

int ProgramCommandOwners::NewSheet() { return ::NewSheet(); }

int ProgramCommandOwners::OpenAnyFile(const std::string& name) {
  constexpr int kNotGiven = -1;
  // An empty name is passed on as a null pointer and not as an empty string.
  return ::OpenAnyFile(nullptr, name.empty() ? nullptr : name.c_str(), nullptr, kNotGiven,
                       kNotGiven, kNotGiven, kNotGiven, 1.0);
}

int ProgramCommandOwners::SaveSheet(int sheet) { return Row(sheet) ? ::SaveSheet(sheet) : 0; }

int ProgramCommandOwners::SaveSheetAs(int sheet) { return Row(sheet) ? ::SaveSheetAs(sheet) : 0; }

int ProgramCommandOwners::CloseSheetWindow(int sheet) {
  return Row(sheet) ? ::CloseSheetWindow(sheet) : 0;
}

std::optional<std::string> ProgramCommandOwners::GetRecentFile(int index) {
  const RecentFileList& list = GetRecentFileList();
  // The index counts from 0: with four files in the list, 3 is the last valid one and 4 gives
  // nullopt.
  if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<size_t>(index)];
}

int ProgramCommandOwners::OpenNewCircuitSheet(const std::string& path) {
  return ::OpenSheet(path.c_str(), sheet_kind::kCircuit, 10000, 10000, 300, 300, 60, 60, 1.0, 0, 0,
                     0);
}

bool ProgramCommandOwners::FileExists(const std::string& path) {
  // Passing an error code keeps the check from throwing on a file system error; such an error
  // reads as false.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

int ProgramCommandOwners::CloseSheetContents(int sheet) {
  return Row(sheet) ? ::CloseSheetContents(sheet) : 0;
}

void ProgramCommandOwners::SetAllSheetDisplayModes(int kind) {
  for (int row = 1; row < SheetRowCount(); ++row)
    if (Row(row)) SetSheetDisplayMode(row, kind);
}

int ProgramCommandOwners::FindSheetByName(const std::string& name) {
  return ::FindSheetByName(name.c_str());
}

int ProgramCommandOwners::OpenLanguageManagerSheet(const std::string& name) {
  constexpr int kMaximised = -10000;  // pixels: the maximised window's position
  return ::OpenSheet(name.c_str(), sheet_kind::kCircuit, kMaximised, kMaximised, -1, -1, 60, 60,
                     2.0, 0, 0, 0);
}

bool ProgramCommandOwners::LoadCircuitFile(int sheet, const std::string& path) {
  // The row check comes first, so a free row answers false without the file being loaded.
  return Row(sheet) && ::LoadCircuitFile(sheet, path.c_str(), 0, 0, 0) != 0;
}

void ProgramCommandOwners::ZoomSheetToFit(int sheet) {
  if (Row(sheet)) ::ZoomSheetToFit(sheet);
}

int ProgramCommandOwners::RunPaperFormatDialog(PaperFormatRecord& record) {
  return ::RunPaperFormatDialog(record);
}

int ProgramCommandOwners::RunNewLibraryDialog(std::string& title, const std::string& caption) {
  // The dialog works on a record made from the title. The caller's title is replaced only on
  // answer 1, so with any other answer it keeps its old text.
  NewLibraryRecord record{title};
  const int answer = ::RunNewLibraryDialog(record, caption);
  if (answer == 1) title = record.description;
  return answer;
}

std::string ProgramCommandOwners::GetResourceText(int number) {
  const char* text = LocalizedResourceText(number);
  return text ? text : "";
}

void ProgramCommandOwners::ShowStatusText(int number) { ::ShowStatusText(number); }

void ProgramCommandOwners::StopSound() { GetCircuitHost().StopSound(); }

int ProgramCommandOwners::ShowMessage(int sheet, const std::string& text, unsigned flags) {
  return ShowMessageBox(sheet, text, flags);
}

void ProgramCommandOwners::ReportFileError(const std::string& file) { ::ReportFileError(file); }

int ProgramCommandOwners::ToggleOption(int command) {
  // Only the backup option is kept by the program here. Every other command falls through to the
  // base class and gets its answer.
  if (command != names::kCmdBackupCopies) return CommandOwners::ToggleOption(command);
  // Save reads the option when it writes: the next Save keeps the old file as its backup.
  int& option = GetShellSettings().options.backup_copies;
  // The new state is also the return value: a stored 0 gives 1, and any other value gives 0.
  option = option != 0 ? 0 : 1;
  return option;
}

int ProgramCommandOwners::UndoLastEdit(int sheet) { return Row(sheet) ? ::UndoLastEdit(sheet) : 0; }

int ProgramCommandOwners::RedoLastEdit(int sheet) { return Row(sheet) ? ::RedoLastEdit(sheet) : 0; }

void ProgramCommandOwners::SuspendUndoRecording(bool suspend) {
  ::SuspendUndoRecording(suspend ? 1 : 0);
}

void ProgramCommandOwners::BeginUndoGeometry(int sheet) {
  if (Row(sheet)) ::BeginUndoGeometry(sheet, nullptr, 0, 0);
}

void ProgramCommandOwners::EndUndoGeometry(int sheet) {
  if (Row(sheet)) ::EndUndoGeometry(sheet, nullptr);
}

void ProgramCommandOwners::RecordUndoGroupsCreated(int sheet) {
  if (Row(sheet)) ::RecordUndoGroupsCreated(sheet, nullptr);
}

void ProgramCommandOwners::RecordUndoGroupsDissolved(int sheet) {
  if (Row(sheet)) ::RecordUndoGroupsDissolved(sheet, nullptr);
}

void ProgramCommandOwners::RecordUndoInsertedObjects(int sheet) {
  if (Row(sheet)) ::RecordUndoInsertedObjects(sheet, nullptr);
}

int ProgramCommandOwners::DeleteSelection(int sheet) {
  // The 1 returned below says only that the row was in use and the call was made, not that
  // something was deleted. SelectAll, DeselectAll and the run commands further down answer in the
  // same way.
  if (Row(sheet) == nullptr) return 0;
  ::DeleteSelection(sheet, 1);
  return 1;
}

int ProgramCommandOwners::DeselectAll(int sheet) {
  if (Row(sheet) == nullptr) return 0;
  ::DeselectAll(sheet, 0);
  return 1;
}

int ProgramCommandOwners::SelectAll(int sheet) {
  if (Row(sheet) == nullptr) return 0;
  ::SelectAll(sheet);
  return 1;
}

int ProgramCommandOwners::GroupSelection(int sheet) {
  return Row(sheet) ? ::GroupSelection(sheet, nullptr) : 0;
}

int ProgramCommandOwners::UngroupSelection(int sheet) {
  return Row(sheet) ? ::UngroupSelection(sheet) : 0;
}

int ProgramCommandOwners::AlignSelection(int sheet, int command) {
  const int flag = AlignmentFlag(command);
  // Both conditions must hold: a command that AlignmentFlag does not know gives flag 0, and the
  // aligner is then not called.
  return Row(sheet) && flag != 0 ? ::AlignSelection(sheet, flag) : 0;
}

int ProgramCommandOwners::MirrorSelection(int sheet, int command) {
  if (Row(sheet) == nullptr) return 0;
  // One of the two direction arguments is 1 and the other 0. Any command other than
  // kCmdMirrorHorizontal takes the second direction, so callers must pass only mirror commands.
  const bool horizontal = command == names::kCmdMirrorHorizontal;
  return ::MirrorSelection(sheet, horizontal ? 1 : 0, horizontal ? 0 : 1);
}

int ProgramCommandOwners::RotateSelection(int sheet, int degrees) {
  // Only circuit sheets are rotated. GetSheetType also does the row check, since it answers 0 for
  // a free row.
  if (GetSheetType(sheet) != sheet_kind::kCircuit) return 0;
  ::RotateSelection(sheet, degrees);
  return 1;
}

int ProgramCommandOwners::ToggleRun(int sheet) {
  if (Row(sheet) == nullptr) return 0;
  ::ToggleRun(sheet);
  return 1;
}

int ProgramCommandOwners::ResetRun(int sheet) {
  if (Row(sheet) == nullptr) return 0;
  ::ResetRun(sheet);
  return 1;
}

int ProgramCommandOwners::StopSimulation(int sheet) {
  if (Row(sheet) == nullptr) return 0;
  ::StopSimulation(sheet);
  return 1;
}

int ProgramCommandOwners::CheckCircuitCommand(int sheet) {
  if (Row(sheet) == nullptr) return 0;
  ::CheckCircuitCommand(sheet);
  return 1;
}

int ProgramCommandOwners::RunCircuitDescriptionDialog(SheetDescriptions& texts,
                                                      const std::string& caption) {
  DescriptionRecord record;
  // The dialog edits plain strings, so a missing text is shown as empty. The comparison after the
  // dialog uses the same value_or(""), which is why an untouched missing text stays nullopt, while
  // clearing "Amp" stores an empty string and not nullopt.
  for (size_t i = 0; i < texts.size(); ++i) record.texts[i] = texts[i].value_or("");
  const int answer = ::RunCircuitDescriptionDialog(record, caption);
  // The switch stores only what changed: a field left empty stays as the caller gave it.
  if (answer == 1)
    for (size_t i = 0; i < texts.size(); ++i)
      if (record.texts[i] != texts[i].value_or("")) texts[i] = record.texts[i];
  return answer;
}

std::optional<std::string> ProgramCommandOwners::TranslateSymbolText(const std::string& text) {
  // Empty text is not looked up at all. A null or empty result counts as no translation, which
  // lets the caller tell it from a translated text.
  const char* translated = text.empty() ? nullptr : DLLGetSymText(text.c_str(), nullptr, language_);
  if (translated == nullptr || *translated == '\0') return std::nullopt;
  return std::string(translated);
}

void ProgramCommandOwners::CloseProject() {
  // Compacting is asked for only while a project record exists; the record itself stays until
  // FreeProjectRecord resets it.
  if (GetProjectRecord() != nullptr) CompactProject();
}

void ProgramCommandOwners::FreeProjectRecord() { ResetProjectRecord(); }

void ProgramCommandOwners::LoadProject(const std::string& base_name) {
  // The steps run in a fixed order: the record for this base name is made, the archive is
  // unpacked, and only then is the project file read.
  MakeProjectRecord(base_name);
  UnpackProjectArchive(base_name.c_str());
  ReadProjectFile(base_name.c_str());
}

std::optional<std::vector<std::string>> ProgramCommandOwners::GetProjectMembers() {
  const ProjectRecord* project = GetProjectRecord();
  // nullopt means that no named project is open. An open project without members gives an empty
  // list instead, so callers must keep the two cases apart.
  if (project == nullptr || project->base_name.empty()) return std::nullopt;
  return project->members;
}

void ProgramCommandOwners::SetProjectMembers(const std::vector<std::string>& members) {
  // Without a project record the list is dropped. With one, it replaces the old members entirely
  // and is not written to disk here.
  if (ProjectRecord* project = GetProjectRecord()) project->members = members;
}

bool ProgramCommandOwners::SaveProjectFile() { return ::SaveProjectFile() != 0; }

std::string ProgramCommandOwners::GetProjectName() {
  const ProjectRecord* project = GetProjectRecord();
  return project ? project->base_name : "";
}

std::string ProgramCommandOwners::ReadProgramIni(const std::string& key,
                                                 const std::string& fallback) {
  return platform::GetProfileString(ini_section_, key, fallback, ini_path_);
}

void ProgramCommandOwners::WriteProgramIni(const std::string& key, const std::string& value) {
  // A new user's settings folder is made when the program first closes: a command that
  // writes a setting before that makes it here.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(ini_path_).parent_path(), ignored);
  // The folder step above ignores its own error, so a folder that could not be made shows up here
  // as a failed write and is reported once, under the ini file's path.
  if (!platform::WriteProfileString(ini_section_, key, value, ini_path_))
    ::ReportFileError(ini_path_);
}

bool ProgramCommandOwners::FolderExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool ProgramCommandOwners::CreateFolder(const std::string& path) {
  std::error_code error;
  // Makes one level only, so the parent must exist. The answer is also false when the folder is
  // already there, because it tells whether a folder was created.
  return std::filesystem::create_directory(path, error);
}

bool ProgramCommandOwners::RemoveFolder(const std::string& path) {
  std::error_code error;
  // This removes a folder only when it is empty; call DeleteFolderFiles first to clear out its
  // files. A path that does not exist answers false.
  return std::filesystem::remove(path, error);
}

bool ProgramCommandOwners::WriteTextFile(const std::string& path, const std::string& text) {
  return platform::WriteFileAtomically(path, text);
}

int ProgramCommandOwners::DeleteFolderFiles(const std::string& folder) {
  std::error_code error;
  int deleted = 0;
  // The paths are collected before anything is deleted, because whether a running directory
  // iterator notices removals is unspecified. Subfolders are neither entered nor removed, and a
  // folder that cannot be opened gives 0.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  for (const auto& file : files)
    if (std::filesystem::remove(file, error)) ++deleted;
  // Counts only the files really removed: with five files and one that cannot be deleted, the
  // answer is 4.
  return deleted;
}

void ProgramCommandOwners::ChangeToCircuitFolder() {
  std::error_code error;
  // This changes the current folder of the whole process, so relative paths used afterwards start
  // from ct. If the change fails, the current folder stays as it was.
  std::filesystem::current_path(std::filesystem::path(base_folder_) / "ct", error);
}

bool ProgramCommandOwners::DeleteFile(const std::string& path) {
  std::error_code error;
  // False covers both a file that was not there and one that could not be removed.
  return std::filesystem::remove(path, error);
}

int ProgramCommandOwners::CutSelection(int sheet) { return ::CutSelection(sheet, nullptr); }

int ProgramCommandOwners::CopySelection(int sheet) { return ::CopySelection(sheet, nullptr); }

int ProgramCommandOwners::PasteFromFile(int sheet, const std::string& file) {
  // As in OpenAnyFile, an empty name becomes a null pointer before the call.
  return ::PasteFromFile(sheet, file.empty() ? nullptr : file.c_str(), 1, 0);
}

void ProgramCommandOwners::PrepareExit() { ::PrepareExit(); }

// A project opened or closed: its options (the settings stay the session's).
void ProgramCommandOwners::ReadSettingsFile(const std::string& base_name) {
  ::ReadSettingsFile(base_name.c_str(), 0);
}

void ProgramCommandOwners::OpenWorkspace(const std::string& base_name) {
  ::OpenWorkspace(nullptr, base_name.c_str(), 1);
}

int ProgramCommandOwners::WriteWorkspace() { return ::WriteWorkspace(SessionBaseName().c_str()); }

// 1: the workspace switch toggles first (its command), 0: written as it is.
int ProgramCommandOwners::WriteSettingsFile(int full) { return ::WriteSettingsFile(full); }
