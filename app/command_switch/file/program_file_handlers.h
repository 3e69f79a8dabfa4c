#pragma once
// The program's File handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_FILE
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/file/file_handlers.h"
#include <span>

#include "commands/command_ids.h"

class ProgramFileHandlers : public FileHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr std::span<const int> kCommandsNotBuilt{};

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
  // The selected parts lists (or the sheet's only one) written as delimited text.
  int ExportPartsLists(int sheet) override;
  // The sheet written as a DXF drawing, its name asked for.
  int ExportDxfCommand(int sheet) override;
  // A DXF drawing asked for and opened as a new sheet through the import dialog.
  int ImportDxfCommand(int sheet) override;
};
