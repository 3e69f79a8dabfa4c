#pragma once
// The sheet table, repainting, the status line, messages, sounds, the program's settings
// and the state refresh: what the switch and every area read and tell, not a command of its own.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class SheetServices {
 public:
  virtual ~SheetServices() = default;

  virtual int GetActiveSheet() = 0;
  // 0 for a free or unknown row.
  virtual int GetSheetType(int sheet) = 0;
  virtual int GetSheetFlags(int sheet) = 0;
  virtual void SetSheetFlags(int sheet, int flags) = 0;
  virtual int GetSheetParent(int sheet) = 0;
  virtual int GetSheetRunState(int sheet) = 0;
  virtual int RedrawSheetViews(int sheet, int update_now) = 0;
  virtual void UpdateAllSheetViews() = 0;
  // Part of the view's painting-suppressed switch: on while a command runs.
  virtual void SetCommandInProgress(bool on) = 0;
  virtual void ShowStatusText(int number) = 0;
  virtual void StopSound() = 0;
  virtual int ShowMessage(int sheet, const std::string& text, unsigned flags) = 0;
  virtual void ReportFileError(const std::string& file) = 0;
  virtual void UpdateCommandStates(int sheet) = 0;
  virtual int GetActionAtPoint(int sheet) = 0;
  virtual void BuildMainMenu() = 0;
  virtual std::string ReadProgramIni(const std::string& key, const std::string& fallback) = 0;
  virtual void WriteProgramIni(const std::string& key, const std::string& value) = 0;
  virtual std::string GetBaseFolder() = 0;
  // The base folder, or the alternative data folder while the data-folder option says so: the
  // library's and the circuits' folders lie below it.
  virtual std::string GetDataRootFolder() = 0;
  virtual std::string GetResourceText(int number) = 0;
};
