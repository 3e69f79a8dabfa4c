/*
 * Answers the command switch's questions about sheets and passes its repaint, message, menu and
 * settings requests on to the window layer, the command path and the ini file. Calls that read or
 * change a row look it up with ProgramSheetRow first and give a neutral answer when it is missing,
 * so an unknown sheet number does no harm there. The count of running commands belongs to the
 * file, not to an object: SetCommandInProgress moves it and IsCommandInProgress reads it. Settings
 * are read and written under the one ini path and section given at construction.
 */
#include "app/command_switch/sheet_services/program_sheet_services.h"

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

namespace {

// A count, not a flag, so that a command run from within another does not end the outer one's
// state: on, on, off leaves 1, still in progress.
int commands_in_progress = 0;

}  // namespace

bool IsCommandInProgress() { return commands_in_progress > 0; }

int ProgramSheetServices::GetActiveSheet() {
  SheetWindowLayer* windows = GetSheetTable().windows;
  return windows != nullptr ? windows->GetActiveSheet() : 0;
}

int ProgramSheetServices::GetSheetType(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  return row ? row->type : 0;
}

// The leading :: picks the sheet table's function; without it the method would call itself without
// end.
int ProgramSheetServices::GetSheetFlags(int sheet) {
  return ProgramSheetRow(sheet) ? ::GetSheetFlags(sheet) : 0;
}

void ProgramSheetServices::SetSheetFlags(int sheet, int flags) {
  if (ProgramSheetRow(sheet)) ::SetSheetFlags(sheet, flags);
}

// An unknown row answers -1, because 0 is a row number of its own, the knowledge base's.
int ProgramSheetServices::GetSheetParent(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  return row ? row->parent : -1;
}

int ProgramSheetServices::GetSheetRunState(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  return row ? row->run_state : 0;
}

int ProgramSheetServices::RedrawSheetViews(int sheet, int update_now) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  GetSheetTable().windows->RedrawSheetViews(sheet, update_now != 0);
  return 1;
}

void ProgramSheetServices::UpdateAllSheetViews() {
  // Rows that ProgramSheetRow does not know are passed over by RedrawSheetViews itself, so the
  // loop needs no check.
  for (int row = 1; row < SheetRowCount(); ++row) RedrawSheetViews(row, 0);
}

void ProgramSheetServices::SetCommandInProgress(bool on) {
  commands_in_progress += on ? 1 : -1;
  // An off without its on stays at 0. Were it left at -1, the next on would only reach 0 and that
  // command would not count as running.
  if (commands_in_progress < 0) commands_in_progress = 0;
}

void ProgramSheetServices::ShowStatusText(int number) { ::ShowStatusText(number); }

void ProgramSheetServices::StopSound() { GetCircuitHost().StopSound(); }

int ProgramSheetServices::ShowMessage(int sheet, const std::string& text, unsigned flags) {
  return ShowMessageBox(sheet, text, flags);
}

void ProgramSheetServices::ReportFileError(const std::string& file) { ::ReportFileError(file); }

void ProgramSheetServices::UpdateCommandStates(int sheet) {
  CurrentCommandPath().UpdateCommandStates(sheet);
}

int ProgramSheetServices::GetActionAtPoint(int sheet) {
  // No click point and no modifier: the action the pointer shows at rest.
  constexpr int kNoModifier = 1;
  return ProgramSheetRow(sheet) ? ::GetActionAtPoint(sheet, sheet, -1, 0, 0, kNoModifier, 0) : 0;
}

void ProgramSheetServices::BuildMainMenu() { CurrentCommandPath().BuildMainMenu(); }

std::string ProgramSheetServices::ReadProgramIni(const std::string& key,
                                                 const std::string& fallback) {
  return platform::GetProfileString(ini_section_, key, fallback, ini_path_);
}

void ProgramSheetServices::WriteProgramIni(const std::string& key, const std::string& value) {
  // A new user's settings folder is made when the program first closes: a command that
  // writes a setting before that makes it here.
  std::error_code ignored;
  // The error_code overload keeps a failure from throwing; whether the setting was stored is
  // judged by the write below alone.
  std::filesystem::create_directories(std::filesystem::path(ini_path_).parent_path(), ignored);
  if (!platform::WriteProfileString(ini_section_, key, value, ini_path_))
    ::ReportFileError(ini_path_);
}

std::string ProgramSheetServices::GetResourceText(int number) {
  const char* text = LocalizedResourceText(number);
  // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
  return text ? text : "";
}

std::string ProgramSheetServices::GetDataRootFolder() {
  // Before start-up has named the session's folders the base folder is all there is.
  const std::string root = DataRootFolder();
  // Equal folders mean either that start-up has not named them yet or that the data lies in the
  // base folder; base_folder_ answers both cases, and only a differing root is passed on.
  return root == SessionBaseFolder() ? base_folder_ : root;
}
