/*
 * Answers the menu builder from the sheet table, the recent-file list and the project file code.
 * The project code hands its entries to the installed file shell, so a forwarding shell takes that
 * place for the length of one call and turns them into run-time menu entries.
 */
#include "app/program_menu_sources.h"

#include "app/file_commands.h"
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
  // The shell's callers give the id before the text; the menus take the text first.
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

// Rows count from 1 and the row count itself is excluded: a count of 4 visits rows 1 to 3. Without
// a window layer the sheets are touched but not redrawn.
void ProgramMenuSources::TouchCircuitSheets() {
  for (int row = 1; row < SheetRowCount(); ++row) {
    const SheetRow* r = GetSheetRow(row);
    if (r == nullptr || r->type != kCircuitSheet) continue;
    TouchSheet(row);
    if (GetSheetTable().windows != nullptr) GetSheetTable().windows->RedrawSheetViews(row, false);
  }
}

void ProgramMenuSources::AddProjectMenuItems(RunTimeMenus& menus, int file_menu, int folder_menu) {
  // The installed shell is fetched before the swap; fetched after it, each forwarded call would
  // come back to this shell without end.
  MenuFileShell shell(menus, GetFileShell());
  FileShell* previous = SetFileShell(&shell);
  ::AddProjectMenuItems(file_menu, folder_menu);
  // The shell is a local, so the earlier one must be back before it goes out of scope.
  SetFileShell(previous);
}

// With slots A, B, empty, D the result is A and B, for commands 9000 and 9001. Skipping the gap
// would give D command 9002 instead of its own 9003.
std::vector<std::string> ProgramMenuSources::RecentFileTitles() {
  std::vector<std::string> titles;
  for (const std::optional<std::string>& path : GetRecentFileList()) {
    if (!path) break;  // entry i must stay command 9000 + i
    std::string title = *path;
    if (const char* header = ReadFileHeaderValue(path->c_str()); header != nullptr && *header) {
      title = header;
      const char* translated = DLLGetSymText(title.c_str(), nullptr, language_);
      if (translated != nullptr && *translated) title = translated;
    }
    titles.push_back(title);
  }
  return titles;
}
