#pragma once
// The program's Options handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_OPTIONS
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>
#include <string>
#include <utility>

#include "app/command_switch/options/options_handlers.h"
#include "commands/command_ids.h"

class ProgramOptionsHandlers : public OptionsHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  explicit ProgramOptionsHandlers(std::string base_folder) : base_folder_(std::move(base_folder)) {}

  // The options the program keeps itself; the others keep the default until their part is
  // there.
  int ToggleOption(int command) override;
  // Every selected TEXT object of an open circuit sheet is deselected; those sheets redraw.
  void DeselectCircuitTexts() override;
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

 private:
  std::string base_folder_;
  int language_ = 1;
};
