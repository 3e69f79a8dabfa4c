#pragma once
// The program's Library handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_LIBRARY
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/library/library_handlers.h"
#include "commands/command_ids.h"

class ProgramLibraryHandlers : public LibraryHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr int kCommandsNotBuilt[] = {
      names::kCmdCatalogueFind,       names::kCmdCatalogueFindAgain, names::kCmdCatalogueShow,
      names::kCmdCatalogueFindInsert, names::kCmdCatalogueOptions,
  };

  int GetLibraryKind(int sheet) override;
  // A library window's sheet name is the folder it shows.
  std::string GetLibraryFolderPath(int sheet) override;
  int CloseSheetContents(int sheet) override;
  bool DeleteFile(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  bool WriteTextFile(const std::string& path, const std::string& text) override;
  int DeleteFolderFiles(const std::string& folder) override;
  // The folder's library window, opened or listed again.
  int OpenLibraryFolder(const std::string& folder) override;
  // A library window's entry places, stored in its folder's pos.txt.
  int WriteLibraryPositions(int sheet) override;

  // A copy of the file in the library window's folder, listed and selected.
  int AddFileToLibrary(int sheet, const std::string& file) override;
  // The library window's first selected entry, opened as a double-click opens it.
  int OpenLibraryEntry(int sheet) override;
  int ResetLibraryLayout(int sheet) override;
  std::optional<std::string> ReadLibraryTitle(int sheet) override;
  // Rows of the component index (the library menu's items).
  std::optional<LibraryEntry> GetLibraryEntry(int index) override;
  std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file_name) override;

  // The file dialog for a symbol file to delete, and its entry taken off its window.
  std::optional<std::string> AskSymbolFileToDelete() override;
  void RemoveLibraryEntryOfFile(const std::string& path) override;

  // Not built yet: each answers as a handler that does nothing.
  std::optional<std::string> QueryPartsCatalogue(int mode) override;
  std::string GetQuantityUnitText() override;
  int EditCatalogueOptions(int sheet) override;
};
