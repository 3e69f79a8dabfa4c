#pragma once
// The program's SheetServices.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_SHEET_SERVICES
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>
#include <string>
#include <utility>

#include "app/command_switch/sheet_services/sheet_services.h"
#include "commands/command_ids.h"

// True while a command of the switch runs with its command-in-progress switch on: the sheet
// painter paints nothing then.
bool IsCommandInProgress();

class ProgramSheetServices : public SheetServices {
 public:
  // Every command of this area is served.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  // `ini_path` and `ini_section`: the program's own section of halvard.ini.
  ProgramSheetServices(std::string base_folder, std::string ini_path, std::string ini_section)
      : base_folder_(std::move(base_folder)),
        ini_path_(std::move(ini_path)),
        ini_section_(std::move(ini_section)) {}

  int GetActiveSheet() override;
  int GetSheetType(int sheet) override;
  int GetSheetFlags(int sheet) override;
  void SetSheetFlags(int sheet, int flags) override;
  int GetSheetParent(int sheet) override;
  int GetSheetRunState(int sheet) override;
  int RedrawSheetViews(int sheet, int update_now) override;
  // Every sheet window repaints (the knowledge base, row 0, has none).
  void UpdateAllSheetViews() override;
  void SetCommandInProgress(bool on) override;
  void ShowStatusText(int number) override;
  void StopSound() override;
  int ShowMessage(int sheet, const std::string& text, unsigned flags) override;
  void ReportFileError(const std::string& file) override;
  void UpdateCommandStates(int sheet) override;
  int GetActionAtPoint(int sheet) override;
  void BuildMainMenu() override;
  std::string ReadProgramIni(const std::string& key, const std::string& fallback) override;
  void WriteProgramIni(const std::string& key, const std::string& value) override;
  std::string GetBaseFolder() override { return base_folder_; }
  std::string GetDataRootFolder() override;
  std::string GetResourceText(int number) override;

 private:
  std::string base_folder_;
  std::string ini_path_;
  std::string ini_section_;
};
