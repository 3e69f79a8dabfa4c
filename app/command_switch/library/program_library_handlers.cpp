#include "app/command_switch/library/program_library_handlers.h"

#include <cctype>
#include <filesystem>
#include <iterator>

#include "app/command_path.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands.h"
#include "app/library/library_windows.h"
#include "kb/library_insertion.h"
#include "kb/objects.h"
#include "sheets/library_index.h"
#include "sheets/open_object.h"
#include "app/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/session/clipboard_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "app/status_texts.h"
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
#include "platform/paths.h"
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

// The library windows' entries, the index rows behind the library menu, and copies into a
// library folder.
int ProgramLibraryHandlers::AddFileToLibrary(int sheet, const std::string& file) {
  return ::AddFileToLibrary(sheet, file);
}

int ProgramLibraryHandlers::OpenLibraryEntry(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr || row->type != sheet_kind::kLibrary) return 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    const KbObject* entry = ObjectTableEntry(i);
    if (entry == nullptr || entry->sheet_row != sheet || entry->mark != kMarkSelected) continue;
    constexpr int kNoModifier = 1;
    OpenObject(i, 0, 0, kNoModifier, 0);
    return 1;
  }
  return 0;
}

int ProgramLibraryHandlers::ResetLibraryLayout(int sheet) { return ::ResetLibraryLayout(sheet); }

std::optional<std::string> ProgramLibraryHandlers::ReadLibraryTitle(int sheet) {
  const std::string folder = GetLibraryFolderPath(sheet);
  std::string title;
  if (folder.empty() || !ReadLibraryWindowTitle(folder, &title)) return std::nullopt;
  return title;
}

std::optional<LibraryEntry> ProgramLibraryHandlers::GetLibraryEntry(int index) {
  const LibraryIndexEntry* row = LibraryIndexRow(index);
  if (row == nullptr) return std::nullopt;
  return LibraryEntry{row->display_name, row->path};
}

std::optional<LibraryEntry> ProgramLibraryHandlers::FindLibraryEntryByFile(
    const std::string& file_name) {
  const auto folded = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = folded(file_name);
  if (wanted.empty()) return std::nullopt;
  for (const LibraryIndexEntry& row : GetLibraryIndex().rows) {
    const std::string path = folded(row.path);
    // Whole names only: "a.ct" is not the file "ba.ct".
    if (path.size() < wanted.size() ||
        path.compare(path.size() - wanted.size(), wanted.size(), wanted) != 0)
      continue;
    const std::size_t before = path.size() - wanted.size();
    if (before == 0 || path[before - 1] == '/' || path[before - 1] == '\\')
      return LibraryEntry{row.display_name, row.path};
  }
  return std::nullopt;
}

// The file dialog of command 2448: a symbol file of the library, by default from its top folder.
std::optional<std::string> ProgramLibraryHandlers::AskSymbolFileToDelete() {
  constexpr int kDeleteSymbolTitle = 395;
  constexpr int kSymbolFilterTexts[] = {387, 389, 390};
  FileDialogRequest request;
  request.filter = std::string("*") + kSymbolFileExtension;
  request.title_text = kDeleteSymbolTitle;
  request.filter_texts.assign(std::begin(kSymbolFilterTexts), std::end(kSymbolFilterTexts));
  request.folder = platform::JoinPath(GetFileCommandServices().BaseFolder(), "sym");
  std::string chosen;
  if (!GetFileCommandServices().AskFileName(request, &chosen) || chosen.empty())
    return std::nullopt;
  return chosen;
}

void ProgramLibraryHandlers::RemoveLibraryEntryOfFile(const std::string& path) {
  const std::filesystem::path file(path);
  const int sheet = FindLibrarySheet(file.parent_path().string());
  if (sheet <= 0) return;
  for (KbObject* entry : LibraryEntries(sheet)) {
    if (LibraryEntryFile(entry) != file.filename().string()) continue;
    RemoveLibraryEntry(entry);
    return;
  }
}
