#include "app/command_switch/library/program_library_handlers.h"

#include <filesystem>

#include "app/services/command_path.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/file_commands.h"
#include "app/library/library_windows.h"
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

int ProgramLibraryHandlers::GetLibraryKind(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  return row ? row->library_number : 0;
}

std::string ProgramLibraryHandlers::GetLibraryFolderPath(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr || row->type != sheet_kind::kLibrary) return {};
  const char* name = ::GetSheetName(sheet);
  return name ? name : "";
}

int ProgramLibraryHandlers::CloseSheetContents(int sheet) {
  return ProgramSheetRow(sheet) ? ::CloseSheetContents(sheet) : 0;
}

bool ProgramLibraryHandlers::DeleteFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::remove(path, error);
}

bool ProgramLibraryHandlers::FolderExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool ProgramLibraryHandlers::CreateFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::create_directory(path, error);
}

bool ProgramLibraryHandlers::RemoveFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::remove(path, error);
}

bool ProgramLibraryHandlers::WriteTextFile(const std::string& path, const std::string& text) {
  return platform::WriteFileAtomically(path, text);
}

int ProgramLibraryHandlers::DeleteFolderFiles(const std::string& folder) {
  std::error_code error;
  int deleted = 0;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  for (const auto& file : files)
    if (std::filesystem::remove(file, error)) ++deleted;
  return deleted;
}

int ProgramLibraryHandlers::AddFileToLibrary(int, const std::string&) { return 0; }
int ProgramLibraryHandlers::OpenLibraryEntry(int) { return 0; }
int ProgramLibraryHandlers::ResetLibraryLayout(int) { return 0; }
std::optional<std::string> ProgramLibraryHandlers::ReadLibraryTitle(int) { return std::nullopt; }
std::optional<std::string> ProgramLibraryHandlers::AskSymbolFileToDelete() { return std::nullopt; }
void ProgramLibraryHandlers::RemoveLibraryEntryOfFile(const std::string&) {}
std::optional<LibraryEntry> ProgramLibraryHandlers::GetLibraryEntry(int) { return std::nullopt; }
std::optional<LibraryEntry> ProgramLibraryHandlers::FindLibraryEntryByFile(const std::string&) {
  return std::nullopt;
}
std::optional<std::string> ProgramLibraryHandlers::QueryPartsCatalogue(int) { return std::nullopt; }
std::string ProgramLibraryHandlers::GetQuantityUnitText() { return {}; }
int ProgramLibraryHandlers::EditCatalogueOptions(int) { return 0; }

int ProgramLibraryHandlers::OpenLibraryFolder(const std::string& folder) {
  constexpr bool kDefaultPlacement = false;
  constexpr bool kActivate = true;
  return ::OpenLibraryWindow(folder, GetLibraryWindowSettings().separate_windows, kDefaultPlacement,
                             kActivate);
}

int ProgramLibraryHandlers::WriteLibraryPositions(int sheet) {
  return ::WriteLibraryPositions(sheet);
}
