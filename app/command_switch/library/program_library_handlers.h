#pragma once
// The program's Library handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_LIBRARY
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>
#include <string>
#include <utility>

#include "app/command_switch/library/library_handlers.h"
#include "app/command_switch/sheet_services/sheet_services.h"
#include "commands/command_ids.h"

class ProgramLibraryHandlers : public LibraryHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  // `ini_path` and `ini_section`: the program's own section of halvard.ini, where the
  // catalogue options are kept.
  ProgramLibraryHandlers(std::string ini_path, std::string ini_section)
      : ini_path_(std::move(ini_path)), ini_section_(std::move(ini_section)) {}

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

  // The file dialog for a symbol file to delete, and its entry taken off its window.
  std::optional<std::string> AskSymbolFileToDelete() override;
  void RemoveLibraryEntryOfFile(const std::string& path) override;
  // The pieces unit of the program's language, as catalogue rows carry it.
  std::string GetQuantityUnitText() override;
  void SetQuantityLanguage(int language) { quantity_language_ = language; }

  // The library menu's entry of that file name (its path's part after the last separator,
  // without case); none when the menu has none.
  std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file_name) override;
  // The catalogue options dialog on the ini keys; 1 when OK wrote them.
  int EditCatalogueOptions(int sheet) override;

  // The parts catalogue (commands 2181, 2183, 2187, 2189): its library beside the program or
  // below "EXEDIR", asked with the catalogue's language; its messages and status text go
  // through the program's sheet services, owner the active sheet.
  void UseSheetServices(SheetServices& sheets) { catalogue_sheets_ = &sheets; }
  std::optional<std::string> QueryPartsCatalogue(int mode) override;

 private:
  std::string ini_path_;
  std::string ini_section_;
  SheetServices* catalogue_sheets_ = nullptr;
  int quantity_language_ = 1;
};
