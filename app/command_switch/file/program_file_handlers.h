#pragma once
// The program's File handlers.
#include "app/command_switch/file/file_handlers.h"

class ProgramFileHandlers : public FileHandlers {
 public:
  // The File commands themselves: each asks, names and reports as a user meets it.
  int NewSheet() override;
  // An empty name asks for the file.
  int OpenAnyFile(const std::string& name) override;
  int SaveSheet(int sheet) override;
  int SaveSheetAs(int sheet) override;
  void PrepareExit() override;
  bool LoadCircuitFile(int sheet, const std::string& path) override;
  int OpenNewCircuitSheet(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::optional<std::string> GetRecentFile(int index) override;

  // Not built yet: each answers as a handler that does nothing.
  int ExportPartsLists(int sheet) override;
  int ExportDxfCommand(int sheet) override;
  int ImportDxfCommand(int sheet) override;
};
