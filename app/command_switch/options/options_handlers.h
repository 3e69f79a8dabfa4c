#pragma once
// The Options commands and the dialogs the switch runs itself: option toggles, the settings
// file, the drawing size, description and new-library dialogs, the symbol texts' translation.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

struct PaperFormatRecord;

class OptionsHandlers {
 public:
  virtual ~OptionsHandlers() = default;

  // Toggles the option of the command; its new state (non-zero: on).
  virtual int ToggleOption(int command) = 0;
  // Deselects the TEXT objects of every open circuit sheet and redraws those sheets.
  virtual void DeselectCircuitTexts() = 0;
  virtual int WriteSettingsFile(int full) = 0;
  // The data folder (the base folder, or the alternative one while that option is on) and its
  // "ct" folder become current.
  virtual void ChangeToCircuitFolder() = 0;
  virtual SheetPaper GetSheetPaper(int sheet) = 0;
  virtual void SetSheetPaper(int sheet, const SheetPaper& paper) = 0;
  virtual SheetDescriptions GetSheetDescriptions(int sheet) = 0;
  virtual void SetSheetDescriptions(int sheet, const SheetDescriptions& texts) = 0;
  // 1 OK, else cancelled.
  virtual int RunPaperFormatDialog(PaperFormatRecord& record) = 0;
  virtual int RunNewLibraryDialog(std::string& title, const std::string& caption) = 0;
  // The three texts, edited in place; 1 OK.
  virtual int RunCircuitDescriptionDialog(SheetDescriptions& texts, const std::string& caption) = 0;
  // The current language's translation of a stored text, none when it has none.
  virtual std::optional<std::string> TranslateSymbolText(const std::string& text) = 0;
};
