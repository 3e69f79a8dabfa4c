#pragma once
// The program's Window handlers.
#include "app/command_switch/window/window_handlers.h"

class ProgramWindowHandlers : public WindowHandlers {
 public:
  int CloseSheetWindow(int sheet) override;
  std::string GetSheetTitle(int sheet) override;
  std::string GetSheetFileName(int sheet) override;
  void SetSheetCaption(int sheet, const std::string& caption) override;
  int FindSheetByName(const std::string& name) override;
  int OpenLanguageManagerSheet(const std::string& name) override;
};
