/*
 * Connects the Run commands of the command switch to the program's global run functions. Each
 * command first looks up the sheet's row with ProgramSheetRow and answers 0 without one; otherwise
 * it calls the global function of the same name and answers 1. The leading :: on those calls
 * matters, since without it the method would call itself.
 */
#include "app/command_switch/run/program_run_handlers.h"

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

void ProgramRunHandlers::SetSheetRunMode(int sheet, int mode) {
  // Without a row the mode is dropped silently, as there is no answer to give.
  if (SheetRow* row = ProgramSheetRow(sheet)) row->run_word = mode;
}

int ProgramRunHandlers::ToggleRun(int sheet) {
  // The row serves only as a test here: the global function gets the sheet number and finds what
  // it acts on itself.
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::ToggleRun(sheet);
  // 1 means the command was passed on, not that a run started or stopped.
  return 1;
}

int ProgramRunHandlers::ResetRun(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::ResetRun(sheet);
  return 1;
}

int ProgramRunHandlers::StopSimulation(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::StopSimulation(sheet);
  return 1;
}

int ProgramRunHandlers::CheckCircuitCommand(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::CheckCircuitCommand(sheet);
  // The result of the check is not in this answer: 1 is returned whatever the check finds.
  return 1;
}
