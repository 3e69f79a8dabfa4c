#pragma once
// The File commands: new, open, save, close, the exports and imports, the exit.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class FileHandlers {
 public:
  virtual ~FileHandlers() = default;

  virtual int NewSheet() = 0;
  virtual int OpenAnyFile(const std::string& name) = 0;
  virtual int SaveSheet(int sheet) = 0;
  virtual int SaveSheetAs(int sheet) = 0;
  virtual void PrepareExit() = 0;
  // Loads a circuit file into the sheet; true when it loaded.
  virtual bool LoadCircuitFile(int sheet, const std::string& path) = 0;
  // Opens a new circuit sheet of that name (at 10000, 10000, 300 x 300, 60 x 60 cells, scale
  // 1.0): its row, or OpenSheet's negative failure.
  virtual int OpenNewCircuitSheet(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  virtual std::optional<std::string> GetRecentFile(int index) = 0;
  virtual int ExportPartsLists(int sheet) = 0;
  virtual int ExportDxfCommand(int sheet) = 0;
  virtual int ImportDxfCommand(int sheet) = 0;
};
