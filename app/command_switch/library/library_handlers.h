#pragma once
// The component library, its windows and numbered folders on disk, and the parts catalogue
// that places library parts.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class LibraryHandlers {
 public:
  virtual ~LibraryHandlers() = default;

  virtual int GetLibraryKind(int sheet) = 0;
  virtual std::string GetLibraryFolderPath(int sheet) = 0;
  virtual int AddFileToLibrary(int sheet, const std::string& file) = 0;
  virtual int OpenLibraryEntry(int sheet) = 0;
  virtual int OpenLibraryFolder(const std::string& folder) = 0;
  virtual int ResetLibraryLayout(int sheet) = 0;
  virtual int CloseSheetContents(int sheet) = 0;
  virtual int WriteLibraryPositions(int sheet) = 0;
  virtual std::optional<std::string> ReadLibraryTitle(int sheet) = 0;
  // The symbol file the user picks for deletion, none when cancelled.
  virtual std::optional<std::string> AskSymbolFileToDelete() = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  // Takes the file's entry off the library window that shows it.
  virtual void RemoveLibraryEntryOfFile(const std::string& path) = 0;
  // Library item i of the index, none when out of range.
  virtual std::optional<LibraryEntry> GetLibraryEntry(int index) = 0;
  // The index entry whose file path ends with `file_name` (case-insensitively).
  virtual std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file_name) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  virtual bool CreateFolder(const std::string& path) = 0;
  virtual bool RemoveFolder(const std::string& path) = 0;
  virtual bool WriteTextFile(const std::string& path, const std::string& text) = 0;
  // Deletes every file of the folder; the number deleted.
  virtual int DeleteFolderFiles(const std::string& folder) = 0;
  // The reply, none when the catalogue gave none (or is missing).
  virtual std::optional<std::string> QueryPartsCatalogue(int mode) = 0;
  virtual std::string GetQuantityUnitText() = 0;
  virtual int EditCatalogueOptions(int sheet) = 0;
};
