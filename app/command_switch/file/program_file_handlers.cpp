/*
 * Carries out file commands by passing them to the global file functions, filling in the arguments
 * a menu command does not supply. Saving and loading first check that the sheet has a row, while
 * opening and creating need no existing sheet. Opening by name and importing a DXF drawing share
 * one route, OpenAnyFile, and differ only in the name and the file pattern they pass. The class
 * keeps no state, so each call stands alone.
 */
#include "app/command_switch/file/program_file_handlers.h"

#include <filesystem>

#include "app/services/command_path.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/dxf_export_command.h"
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
#include "dialogs/parts_list_export.h"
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

int ProgramFileHandlers::NewSheet() { return ::NewSheet(); }

int ProgramFileHandlers::OpenAnyFile(const std::string& name) {
  // Marks the four whole-number arguments as left open by the caller. The name is passed as null
  // when empty, because the function tells "ask the user" from a given name by the pointer.
  constexpr int kNotGiven = -1;
  return ::OpenAnyFile(nullptr, name.empty() ? nullptr : name.c_str(), nullptr, kNotGiven,
                       kNotGiven, kNotGiven, kNotGiven, 1.0);
}

int ProgramFileHandlers::SaveSheet(int sheet) {
  return ProgramSheetRow(sheet) ? ::SaveSheet(sheet) : 0;
}

int ProgramFileHandlers::SaveSheetAs(int sheet) {
  return ProgramSheetRow(sheet) ? ::SaveSheetAs(sheet) : 0;
}

void ProgramFileHandlers::PrepareExit() { ::PrepareExit(); }

bool ProgramFileHandlers::LoadCircuitFile(int sheet, const std::string& path) {
  // The row test comes first and && stops there, so without a row the load function is not called
  // and the answer is false.
  return ProgramSheetRow(sheet) && ::LoadCircuitFile(sheet, path.c_str(), 0, 0, 0) != 0;
}

// Has no row to check, as the sheet does not exist yet. The result is passed on unchanged, so
// callers must test for a negative number before using it as a row.
int ProgramFileHandlers::OpenNewCircuitSheet(const std::string& path) {
  return ::OpenSheet(path.c_str(), sheet_kind::kCircuit, 10000, 10000, 300, 300, 60, 60, 1.0, 0, 0,
                     0);
}

bool ProgramFileHandlers::FileExists(const std::string& path) {
  // With an error code the check does not throw; a path that cannot be examined answers false, the
  // same as a missing one. A directory counts as existing too.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::optional<std::string> ProgramFileHandlers::GetRecentFile(int index) {
  const RecentFileList& list = GetRecentFileList();
  // The index counts from 0, so a list of four files accepts 0 to 3. The negative test has to come
  // before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<size_t>(index)];
}

int ProgramFileHandlers::ExportPartsLists(int sheet) { return ExportSelectedPartsLists(sheet); }

int ProgramFileHandlers::ExportDxfCommand(int sheet) { return ExportSheetAsDxf(sheet); }

// The sheet number is ignored because the drawing opens as a sheet of its own. The null name makes
// the user choose, and the pattern narrows the choice to DXF files.
int ProgramFileHandlers::ImportDxfCommand(int) {
  constexpr int kNotGiven = -1;
  return ::OpenAnyFile(nullptr, nullptr, "*.dxf", kNotGiven, kNotGiven, kNotGiven, kNotGiven, 1.0);
}
