#pragma once
// The Window commands and what names a window: closing, captions, titles, finding a sheet
// by name, the language manager's sheet.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class WindowHandlers {
 public:
  virtual ~WindowHandlers() = default;

  virtual int CloseSheetWindow(int sheet) = 0;
  virtual std::string GetSheetTitle(int sheet) = 0;
  // The stored path of a circuit or library window, else its sheet name.
  virtual std::string GetSheetFileName(int sheet) = 0;
  virtual void SetSheetCaption(int sheet, const std::string& caption) = 0;
  // The row of the open sheet named `name`, 0 when none.
  virtual int FindSheetByName(const std::string& name) = 0;
  // Opens the language manager's circuit sheet of that name, maximised, scale 2.0: its row or
  // a negative failure.
  virtual int OpenLanguageManagerSheet(const std::string& name) = 0;
};
