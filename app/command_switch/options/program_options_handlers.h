#pragma once
// The program's Options handlers.
#include <string>
#include <utility>

#include "app/command_switch/options/options_handlers.h"

class ProgramOptionsHandlers : public OptionsHandlers {
 public:
  explicit ProgramOptionsHandlers(std::string base_folder) : base_folder_(std::move(base_folder)) {}

  // The options the program keeps itself; the others keep the default until their part is
  // there.
  int ToggleOption(int command) override;
  int WriteSettingsFile(int full) override;
  void ChangeToCircuitFolder() override;
  SheetPaper GetSheetPaper(int sheet) override;
  void SetSheetPaper(int sheet, const SheetPaper& paper) override;
  SheetDescriptions GetSheetDescriptions(int sheet) override;
  void SetSheetDescriptions(int sheet, const SheetDescriptions& texts) override;
  int RunPaperFormatDialog(PaperFormatRecord& record) override;
  int RunNewLibraryDialog(std::string& title, const std::string& caption) override;
  int RunCircuitDescriptionDialog(SheetDescriptions& texts, const std::string& caption) override;
  // The symbol texts' words for `text` in the program's language.
  std::optional<std::string> TranslateSymbolText(const std::string& text) override;
  void SetLanguage(int language) { language_ = language; }

  // Not built yet: each answers as a handler that does nothing.
  void DeselectCircuitTexts() override;

 private:
  std::string base_folder_;
  int language_ = 1;
};
