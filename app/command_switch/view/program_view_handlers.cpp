#include "app/command_switch/view/program_view_handlers.h"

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

void ProgramViewHandlers::ToggleSheetDisplayWord(int sheet, int command) {
  SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr) return;
  int option = -1;
  if (command == names::kCmdPortLabels) option = kViewPortLabels;
  if (command == names::kCmdFlowDirection) option = kViewFlowDirection;
  if (command == names::kCmdGridVisible) option = kGridVisible;
  if (option < 0) return;
  row->view_options[option] = row->view_options[option] ? 0 : 1;
}

SheetViewport ProgramViewHandlers::GetSheetViewport(int sheet) {
  SheetViewport view;
  if (ProgramSheetRow(sheet) == nullptr) return view;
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

void ProgramViewHandlers::ZoomSheetToFit(int sheet) {
  if (ProgramSheetRow(sheet)) ::ZoomSheetToFit(sheet);
}

void ProgramViewHandlers::SetAllSheetDisplayModes(int kind) {
  for (int row = 1; row < SheetRowCount(); ++row)
    if (ProgramSheetRow(row)) SetSheetDisplayMode(row, kind);
}

int ProgramViewHandlers::ShowComponentPicture(int, int, int) { return 0; }
int ProgramViewHandlers::SetSheetDisplayFlags(int) { return 0; }
int ProgramViewHandlers::EditSheetLayers(int) { return 0; }
int ProgramViewHandlers::EditGridSettings(int) { return 0; }
int ProgramViewHandlers::ViewSwitch(int) { return 0; }
int ProgramViewHandlers::SwapSheetView(int) { return 0; }
