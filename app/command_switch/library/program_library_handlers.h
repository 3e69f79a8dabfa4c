#pragma once
// The program's Library handlers.
#include "app/command_switch/library/library_handlers.h"

class ProgramLibraryHandlers : public LibraryHandlers {
 public:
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

  // Not built yet: each answers as a handler that does nothing.
  int AddFileToLibrary(int sheet, const std::string& file) override;
  int OpenLibraryEntry(int sheet) override;
  int OpenLibraryFolder(const std::string& folder) override;
  int ResetLibraryLayout(int sheet) override;
  int WriteLibraryPositions(int sheet) override;
  std::optional<std::string> ReadLibraryTitle(int sheet) override;
  std::optional<std::string> AskSymbolFileToDelete() override;
  void RemoveLibraryEntryOfFile(const std::string& path) override;
  std::optional<LibraryEntry> GetLibraryEntry(int index) override;
  std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file_name) override;
  std::optional<std::string> QueryPartsCatalogue(int mode) override;
  std::string GetQuantityUnitText() override;
  int EditCatalogueOptions(int sheet) override;
};
