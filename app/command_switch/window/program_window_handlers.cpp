/*
 * Carries out the window commands on the open sheets by handing each one to a free function of the
 * sheet code. Calls that take a row first ask ProgramSheetRow whether the row may be used, and a
 * refused row gets 0, an empty string or no action. The two calls that take a name have no row to
 * check and go straight through. The leading :: matters where the names match: without it the
 * member would call itself.
 */
#include "app/command_switch/window/program_window_handlers.h"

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

int ProgramWindowHandlers::CloseSheetWindow(int sheet) {
  // A 0 can also mean that the window is still open: the free function offers to save first and
  // returns 0 when that is cancelled or fails.
  return ProgramSheetRow(sheet) ? ::CloseSheetWindow(sheet) : 0;
}

std::string ProgramWindowHandlers::GetSheetTitle(int sheet) {
  // Building a std::string from a null pointer is undefined, so a refused row and a sheet without
  // a title both become "".
  const char* title = ProgramSheetRow(sheet) ? ::GetSheetTitle(sheet) : nullptr;
  return title ? title : "";
}

std::string ProgramWindowHandlers::GetSheetFileName(int sheet) {
  const char* name = ProgramSheetRow(sheet) ? ::GetSheetName(sheet) : nullptr;
  return name ? name : "";
}

void ProgramWindowHandlers::SetSheetCaption(int sheet, const std::string& caption) {
  if (ProgramSheetRow(sheet)) ::SetSheetCaption(sheet, caption.c_str());
}

int ProgramWindowHandlers::FindSheetByName(const std::string& name) {
  return ::FindSheetByName(name.c_str());
}

int ProgramWindowHandlers::OpenLanguageManagerSheet(const std::string& name) {
  constexpr int kMaximised = -10000;  // pixels: the maximised window's position
  // Width and height of -1 mean "not given", and the row or negative failure goes back unchanged.
  return ::OpenSheet(name.c_str(), sheet_kind::kCircuit, kMaximised, kMaximised, -1, -1, 60, 60,
                     2.0, 0, 0, 0);
}
