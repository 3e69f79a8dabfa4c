/*
 * Carries out the library commands on library windows, files on disk, the library index and the
 * parts catalogue. Several methods first look up the sheet's row and answer 0, an empty text or
 * none when there is no row or it is of another kind. A library window's folder is its sheet name,
 * which is what ties the window methods to the disk. The catalogue query works only after
 * UseSheetServices has been called, while the catalogue options use the ini file and section given
 * to the constructor.
 */
#include "app/command_switch/library/program_library_handlers.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <filesystem>
#include <iterator>

#include "app/services/command_path.h"
#include "kb/quantity_units.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/file_commands.h"
#include "app/plugin_calls/parts_catalogue.h"
#include "app/services/settings_file.h"
#include "app/library/library_windows.h"
#include "app/file_commands/run_commands.h"
#include "kb/library_insertion.h"
#include "kb/objects.h"
#include "sheets/library_index.h"
#include "sheets/open_object.h"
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
#include "platform/paths.h"
#include "sheets/project_archive.h"
#include "sheets/library_index.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

int ProgramLibraryHandlers::GetLibraryKind(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  // A sheet without a row answers 0, the same as a row whose library number is 0.
  return row ? row->library_number : 0;
}

std::string ProgramLibraryHandlers::GetLibraryFolderPath(int sheet) {
  const SheetRow* row = ProgramSheetRow(sheet);
  // Sheets of other kinds also have names, but those are not library folders, so they give an
  // empty path. ReadLibraryTitle relies on that to answer none for them.
  if (row == nullptr || row->type != sheet_kind::kLibrary) return {};
  const char* name = ::GetSheetName(sheet);
  // A null name must not reach the std::string constructor, so it becomes an empty text.
  return name ? name : "";
}

int ProgramLibraryHandlers::CloseSheetContents(int sheet) {
  // The leading :: picks the global function; without it the method would call itself without end.
  return ProgramSheetRow(sheet) ? ::CloseSheetContents(sheet) : 0;
}

bool ProgramLibraryHandlers::DeleteFile(const std::string& path) {
  std::error_code error;
  // The error_code form does not throw on a file system error. False covers both a file that was
  // not there and one that could not be removed.
  return std::filesystem::remove(path, error);
}

bool ProgramLibraryHandlers::FolderExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool ProgramLibraryHandlers::CreateFolder(const std::string& path) {
  std::error_code error;
  // Makes the last part of the path only: "a/b" fails while "a" is missing. A folder that already
  // exists also gives false, so false alone does not mean the folder is absent.
  return std::filesystem::create_directory(path, error);
}

bool ProgramLibraryHandlers::RemoveFolder(const std::string& path) {
  std::error_code error;
  // This removes a folder only when it is empty; one with contents stays and gives false.
  // DeleteFolderFiles can clear its files first, but leaves subfolders in place.
  return std::filesystem::remove(path, error);
}

bool ProgramLibraryHandlers::WriteTextFile(const std::string& path, const std::string& text) {
  return platform::WriteFileAtomically(path, text);
}

int ProgramLibraryHandlers::DeleteFolderFiles(const std::string& folder) {
  std::error_code error;
  int deleted = 0;
  // The paths are collected before anything is removed, so the folder does not change while it is
  // being listed. Subfolders are neither entered nor collected, and a folder that cannot be opened
  // yields an empty list and the answer 0.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  // A file that cannot be removed is not counted and does not stop the rest: three files with one
  // refused give 2.
  for (const auto& file : files)
    if (std::filesystem::remove(file, error)) ++deleted;
  return deleted;
}

std::string ProgramLibraryHandlers::GetQuantityUnitText() {
  return ::GetQuantityUnitText(quantity_language_);
}

// The library menu's entry by file name, and the catalogue options.
namespace {

constexpr char kCatalogueModeKey[] = "TYPE_ATTRIB_MODE";
constexpr char kCatalogueTextSizeKey[] = "TYPE_ATTRIB_TEXT_SIZE";
constexpr char kCatalogueCountKey[] = "ORVIK_IMPORT_MAX_COUNT";
constexpr int kDefaultCatalogueTextSize = 12;
constexpr int kDefaultCatalogueCount = 5;
// These bounds are applied to what the dialog returns, not to what is read from the ini file.
constexpr int kMinCatalogueTextSize = 2, kMaxCatalogueTextSize = 128;
constexpr int kMinCatalogueCount = 0, kMaxCatalogueCount = 999;

}  // namespace

std::optional<LibraryEntry> ProgramLibraryHandlers::FindLibraryEntryByFile(
    const std::string& file_name) {
  // The menu knows files by name: a path given is looked up by its part after the last
  // separator, either kind.
  const std::size_t separator = file_name.find_last_of("/\\");
  // Both "sym/valve.kb" and "sym\valve.kb" become "valve.kb"; a path that ends in a separator
  // leaves an empty name and is answered with none.
  const std::string name =
      separator == std::string::npos ? file_name : file_name.substr(separator + 1);
  if (name.empty()) return std::nullopt;
  const char* path = FindLibraryMenuEntry(name.c_str());
  if (path == nullptr) return std::nullopt;
  // The name is the caller's, stripped of its folder; the path is the one the menu knows.
  return LibraryEntry{name, path};
}

int ProgramLibraryHandlers::EditCatalogueOptions(int) {
  // The ini value is read as a long, which can be wider than an int, so it is clamped to the int
  // range before the cast instead of being cut to some unrelated number.
  const auto read = [&](const char* key, long fallback) {
    return static_cast<int>(std::clamp<long>(
        platform::GetProfileInt(ini_section_, key, fallback, ini_path_), INT_MIN, INT_MAX));
  };
  int mode = read(kCatalogueModeKey, 0);
  // A stored mode outside 0 to 2 counts as 0, so exactly one of the three flags below is set.
  if (mode < 0 || mode > 2) mode = 0;
  CatalogueOptionsRecord record;
  record.mode_always = mode == 0;
  record.mode_never = mode == 1;
  record.mode_automatic = mode == 2;
  record.text_height = read(kCatalogueTextSizeKey, kDefaultCatalogueTextSize);
  record.accessory_count = read(kCatalogueCountKey, kDefaultCatalogueCount);
  // Every answer but 1 leaves the ini file untouched.
  if (RunCatalogueOptionsDialog(record) != 1) return 0;
  // Turns the flags back into the stored number: automatic is asked first, then never, and with
  // neither set the mode is 0, always.
  mode = record.mode_automatic ? 2 : record.mode_never ? 1 : 0;
  // A text height of 200 is stored as 128 and one of 1 as 2; a count of 1000 is stored as 999.
  const int size = std::clamp(record.text_height, kMinCatalogueTextSize, kMaxCatalogueTextSize);
  const int count = std::clamp(record.accessory_count, kMinCatalogueCount, kMaxCatalogueCount);
  // A new user's settings folder is made when the program first closes.
  std::error_code ignored;
  // The result is ignored because a write that fails for want of the folder is reported below.
  std::filesystem::create_directories(std::filesystem::path(ini_path_).parent_path(), ignored);
  for (const auto& [key, value] :
       {std::pair{kCatalogueModeKey, mode}, std::pair{kCatalogueTextSizeKey, size},
        std::pair{kCatalogueCountKey, count}}) {
    // The keys are written one at a time. The first failure names the file to the user and stops,
    // and keys written before it keep their new values.
    if (!platform::WriteProfileString(ini_section_, key, std::to_string(value), ini_path_)) {
      ::ReportFileError(ini_path_);
      return 0;
    }
  }
  return 1;
}

int ProgramLibraryHandlers::OpenLibraryFolder(const std::string& folder) {
  constexpr bool kDefaultPlacement = false;
  constexpr bool kActivate = true;
  return ::OpenLibraryWindow(folder, GetLibraryWindowSettings().separate_windows, kDefaultPlacement,
                             kActivate);
}

int ProgramLibraryHandlers::WriteLibraryPositions(int sheet) {
  return ::WriteLibraryPositions(sheet);
}

std::optional<std::string> ProgramLibraryHandlers::QueryPartsCatalogue(int mode) {
  // Only a pointer to the sheet services is held, so they must outlive their use here.
  if (catalogue_sheets_ == nullptr) return std::nullopt;
  // The catalogue is looked up through the platform's settings path, not through ini_path_, which
  // serves the options dialog.
  const std::string ini_path = platform::SettingsFilePath();
  PartsCatalogueQuery query;
  query.owner_row = catalogue_sheets_->GetActiveSheet();
  query.library_path = FindCatalogueLibrary(ini_path, ReadPluginSearch(ini_path, kProgramSection));
  query.init_text = CatalogueRequestText(CatalogueLanguage(ini_path), kCatalogueSymbolKind);
  query.type = mode;
  return ::QueryPartsCatalogue(*catalogue_sheets_, query);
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
    // The first selected entry in table order is opened; further selected ones are passed over.
    if (entry == nullptr || entry->sheet_row != sheet || entry->mark != kMarkSelected) continue;
    constexpr int kNoModifier = 1;
    OpenObject(i, 0, 0, kNoModifier, 0);
    // Tells that a selected entry was found; what OpenObject made of it is not reflected in the
    // answer.
    return 1;
  }
  return 0;
}

int ProgramLibraryHandlers::ResetLibraryLayout(int sheet) { return ::ResetLibraryLayout(sheet); }

std::optional<std::string> ProgramLibraryHandlers::ReadLibraryTitle(int sheet) {
  const std::string folder = GetLibraryFolderPath(sheet);
  std::string title;
  // None covers a missing sheet, a sheet that is no library window and a title that could not be
  // read.
  if (folder.empty() || !ReadLibraryWindowTitle(folder, &title)) return std::nullopt;
  return title;
}

std::optional<LibraryEntry> ProgramLibraryHandlers::GetLibraryEntry(int index) {
  const LibraryIndexEntry* row = LibraryIndexRow(index);
  if (row == nullptr) return std::nullopt;
  // The display name comes first and the path second, the order in which FindLibraryEntryByFile
  // fills the same type.
  return LibraryEntry{row->display_name, row->path};
}

// The file dialog of command 2448: a symbol file of the library, by default from its top folder.
std::optional<std::string> ProgramLibraryHandlers::AskSymbolFileToDelete() {
  constexpr int kDeleteSymbolTitle = 395;
  FileDialogRequest request;
  request.filter = std::string("*") + kSymbolFileExtension;
  request.title_text = kDeleteSymbolTitle;
  request.filters = {{kTextKbFiles, "*.kb"}, {kTextCircuitFiles, "*.ct"}, {kTextAllFiles, "*"}};
  request.folder = platform::JoinPath(GetFileCommandServices().BaseFolder(), "sym");
  std::string chosen;
  // A cancelled dialog and an empty choice are answered alike, so a caller that gets a value has a
  // path that is not empty.
  if (!GetFileCommandServices().AskFileName(request, &chosen) || chosen.empty())
    return std::nullopt;
  return chosen;
}

void ProgramLibraryHandlers::RemoveLibraryEntryOfFile(const std::string& path) {
  const std::filesystem::path file(path);
  // The window is found by the file's parent folder. Without one there is no entry to take off,
  // and the file itself is not touched here in either case.
  const int sheet = FindLibrarySheet(file.parent_path().string());
  if (sheet <= 0) return;
  for (KbObject* entry : LibraryEntries(sheet)) {
    // The whole file name is compared, letter case included, whereas the lookup in the library
    // menu ignores case.
    if (LibraryEntryFile(entry) != file.filename().string()) continue;
    RemoveLibraryEntry(entry);
    // Ends after the first match, so the loop does not go on over entries once one has been
    // removed.
    return;
  }
}
