#include "app/program/program_menu_sources.h"

#include "app/file_commands/file_commands.h"
#include "app/services/folders.h"
#include "app/library/library_menu.h"
#include "app/services/status_texts.h"
#include "app/session/shell_settings.h"
#include "platform/paths.h"
#include "pilgrew/pilgrew.h"
#include "sheets/file_header_readers.h"
#include "sheets/file_shell.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kCircuitSheet = 3;

// The project file code adds its members through the file shell: while the menu is built,
// its menu entries go into the run-time menus and everything else to the shell installed.
class MenuFileShell final : public FileShell {
 public:
  MenuFileShell(RunTimeMenus& menus, FileShell& inner) : menus_(menus), inner_(inner) {}
  std::string FormatLocalDate(std::time_t when) override { return inner_.FormatLocalDate(when); }
  bool CreatePathDirectories(const std::string& path) override {
    return inner_.CreatePathDirectories(path);
  }
  void SaveMainWindowPlacement() override { inner_.SaveMainWindowPlacement(); }
  void AddMenuCommand(int menu, int command_id, const std::string& text) override {
    menus_.AddMenuCommand(menu, text, command_id, 1, 1, 1, 0, "");
  }
  bool LibraryIndexEntryPath(int entry, std::string* path) override {
    return inner_.LibraryIndexEntryPath(entry, path);
  }
  void ClearPartsFileCache() override { inner_.ClearPartsFileCache(); }
  PreviewPopup* NewPreviewPopup() override { return inner_.NewPreviewPopup(); }

 private:
  RunTimeMenus& menus_;
  FileShell& inner_;
};

}  // namespace

bool ProgramMenuSources::PartsListUpdateOption() {
  return GetSheetTable().options.part_list_update;
}

void ProgramMenuSources::TouchCircuitSheets() {
  for (int row = 1; row < SheetRowCount(); ++row) {
    const SheetRow* r = GetSheetRow(row);
    if (r == nullptr || r->type != kCircuitSheet) continue;
    TouchSheet(row);
    if (GetSheetTable().windows != nullptr) GetSheetTable().windows->RedrawSheetViews(row, false);
  }
}

std::vector<std::string> ProgramMenuSources::RecentFileTitles() {
  // Each file by the title its header gives, in the language's symbol text when there is one,
  // else by its path.
  std::vector<std::string> titles;
  for (const std::optional<std::string>& path : GetRecentFileList()) {
    if (!path) break;  // the list is newest first: entry i stays id 9000 + i
    const char* title = ReadFileHeaderValue(path->c_str());
    if (title != nullptr && *title != '\0') {
      const char* translated = DLLGetSymText(title, nullptr, language_);
      titles.push_back(translated != nullptr && *translated != '\0' ? translated : title);
    } else {
      titles.push_back(*path);
    }
  }
  return titles;
}

void ProgramMenuSources::AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu) {
  MenuFileShell shell(menus, GetFileShell());
  FileShell* previous = SetFileShell(&shell);
  ::AddProjectMenuItems(file_menu, folder_menu);
  SetFileShell(previous);
}

std::vector<LibraryFolderMenuEntry> ProgramMenuSources::LibraryFolders() {
  return ListLibraryFolders(BaseFolderPath(), language_);
}

void ProgramMenuSources::BuildLibraryMenu(RunTimeMenus& menus, int parent) {
  LibraryLocation location;
  location.base_folder = BaseFolderPath();
  // The symbols come from the alternative data folder while the data-folder option is on.
  if (const std::string root = DataRootFolder(); root != SessionBaseFolder())
    location.alternative_data_folder = root;
  location.ini_path = platform::SettingsFilePath();
  location.program_folder = RunningProgramFolder();
  location.language = language_;
  ::BuildLibraryMenu(menus, parent, location, [](int text) { ShowStatusText(text); });
}
