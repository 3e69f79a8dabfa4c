/*
 * Holds the program's side of the Options commands: toggles in the shell settings, the paper and
 * descriptions kept in each sheet's row, and the dialogs that edit such values. Two of the toggles
 * are also copied into the sheet table's own options, and both places must agree. For a sheet
 * without a row, reading gives default values and writing does nothing. The library title and
 * description dialogs work on a copy and change the caller's texts only when the answer is 1.
 */
#include "app/command_switch/options/program_options_handlers.h"

#include <filesystem>
#include <vector>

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
#include "kb/object_kind.h"
#include "kb/objects.h"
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

// Any value but 0 counts as on, so a stored 5 turns to 0 first and to 1 on the next call.
int ProgramOptionsHandlers::ToggleOption(int command) {
  OptionValues& options = GetShellSettings().options;
  // Save reads the backup option when it writes: the next Save keeps the old file as its
  // backup. The selection and the pointer read the text protection at every press.
  int* option = command == names::kCmdBackupCopies   ? &options.backup_copies
                : command == names::kCmdProtectTexts ? &options.protect_text
                                                     : nullptr;
  // Only the option changes here; the current folder stays as it is until ChangeToCircuitFolder is
  // called.
  if (command == names::kCmdDataFolderSwitch) {
    options.file_server_dir = options.file_server_dir != 0 ? 0 : 1;
    return options.file_server_dir;
  }
  if (command == names::kCmdPartsListUpdate) {
    // Kept with the options and read by the sheet table, which builds lists and their menu.
    options.part_list_update = options.part_list_update != 0 ? 0 : 1;
    // The copy has to follow the flip, or the sheet table would go on with the previous state.
    GetSheetTable().options.part_list_update = options.part_list_update != 0;
    return options.part_list_update;
  }
  if (command == names::kCmdLargeCursor) {
    // The sheet table gives every window the large cursor while the override is on.
    options.large_cursor = options.large_cursor != 0 ? 0 : 1;
    // The same copying as for the parts list, under the sheet table's own name for the option.
    GetSheetTable().options.display_override = options.large_cursor != 0;
    return options.large_cursor;
  }
  // A command that belongs to no option answers 0 and changes nothing, so 0 can mean either off or
  // unknown.
  if (option == nullptr) return 0;
  *option = *option != 0 ? 0 : 1;
  return *option;
}

void ProgramOptionsHandlers::DeselectCircuitTexts() {
  // Marks sheets by row number, so that each is redrawn once after all marks are cleared: five
  // texts deselected on sheet 3 cause one redraw, not five.
  std::vector<bool> deselected(static_cast<std::size_t>(SheetRowCount()), false);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    // Only objects marked as selected are changed; other marks, such as the internal one, are
    // kept.
    if (object == nullptr || object->mark != kMarkSelected || !IsTextObject(object)) continue;
    const SheetRow* row = ProgramSheetRow(object->sheet_row);
    if (row == nullptr || row->type != sheet_kind::kCircuit) continue;
    object->mark = kMarkNone;
    deselected[object->sheet_row] = true;
  }
  for (int row = 1; row < SheetRowCount(); ++row)
    if (deselected[static_cast<std::size_t>(row)])
      GetSheetTable().windows->RedrawSheetViews(row, false);
}

// 1: the workspace switch toggles first (its command), 0: written as it is.
int ProgramOptionsHandlers::WriteSettingsFile(int full) { return ::WriteSettingsFile(full); }

void ProgramOptionsHandlers::ChangeToCircuitFolder() {
  std::error_code error;
  const std::string root = DataRootFolder();
  // While the data root is the session's base folder, base_folder_ is used in its place; any other
  // root is used as it stands.
  const std::string& folder = root == SessionBaseFolder() ? base_folder_ : root;
  // The current folder belongs to the whole process, so relative paths used later start from here.
  // When "ct" cannot be entered, the error is dropped and the current folder stays the same.
  std::filesystem::current_path(std::filesystem::path(folder) / "ct", error);
}

SheetPaper ProgramOptionsHandlers::GetSheetPaper(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr) return {};
  // The values are filled in by position, so their order must match the fields of SheetPaper.
  // SetSheetPaper shows the pairs: page_value is landscape and page_third is metric.
  return {row->paper_format, row->page_value, row->page_third, row->paper_width_mm,
          row->paper_height_mm};
}

void ProgramOptionsHandlers::SetSheetPaper(int sheet, const SheetPaper& paper) {
  SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr) return;
  row->paper_format = paper.format;
  row->page_value = paper.landscape;
  row->page_third = paper.metric;
  // The size is passed on without conversion in both directions: a width of 2970 is stored as 2970
  // and read back as 2970, although the two field names speak of different units.
  row->paper_width_mm = paper.width_tenths;
  row->paper_height_mm = paper.height_tenths;
}

SheetDescriptions ProgramOptionsHandlers::GetSheetDescriptions(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  return row ? row->descriptions : SheetDescriptions{};
}

void ProgramOptionsHandlers::SetSheetDescriptions(int sheet, const SheetDescriptions& texts) {
  if (SheetRow* row = ProgramSheetRow(sheet)) row->descriptions = texts;
}

int ProgramOptionsHandlers::RunPaperFormatDialog(PaperFormatRecord& record) {
  return ::RunPaperFormatDialog(record);
}

int ProgramOptionsHandlers::RunNewLibraryDialog(std::string& title, const std::string& caption) {
  // The dialog edits a copy that starts with the caller's title, so a cancelled dialog leaves the
  // title unchanged.
  NewLibraryRecord record{title};
  const int answer = ::RunNewLibraryDialog(record, caption);
  if (answer == 1) title = record.description;
  return answer;
}

int ProgramOptionsHandlers::RunCircuitDescriptionDialog(SheetDescriptions& texts,
                                                        const std::string& caption) {
  DescriptionRecord record;
  // The dialog has no notion of an absent text, so one is shown as empty. On OK an absent text
  // left empty compares equal and stays absent, while "pump" that was cleared becomes an empty
  // text, not an absent one.
  for (size_t i = 0; i < texts.size(); ++i) record.texts[i] = texts[i].value_or("");
  const int answer = ::RunCircuitDescriptionDialog(record, caption);
  // The switch stores only what changed: a field left empty stays as the caller gave it.
  if (answer == 1)
    for (size_t i = 0; i < texts.size(); ++i)
      if (record.texts[i] != texts[i].value_or("")) texts[i] = record.texts[i];
  return answer;
}

std::optional<std::string> ProgramOptionsHandlers::TranslateSymbolText(const std::string& text) {
  // An empty text is not looked up and counts as having no translation.
  const char* translated = text.empty() ? nullptr : DLLGetSymText(text.c_str(), nullptr, language_);
  // A null result and an empty one are both answered with none, so a returned translation has at
  // least one character.
  if (translated == nullptr || *translated == '\0') return std::nullopt;
  // Copied into a string, so the caller does not depend on how long the returned pointer stays
  // valid.
  return std::string(translated);
}
