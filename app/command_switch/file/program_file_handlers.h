#pragma once
// The program's File handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_FILE
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/file/file_handlers.h"
#include "commands/command_ids.h"

class ProgramFileHandlers : public FileHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr int kCommandsNotBuilt[] = {
      names::kCmdExportPartsLists,
      names::kCmdDxfExport,
      names::kCmdDxfImport,
  };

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
