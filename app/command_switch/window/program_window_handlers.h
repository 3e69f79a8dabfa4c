/*
 * Declares the Window handlers that work on the program's own sheets; they hold no state. The
 * check on KESTRANE_HANDLER_AREA stops the build when that macro is defined as another area, while
 * code that leaves it undefined may include this header.
 */
#pragma once
// The program's Window handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_WINDOW
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>

#include "app/command_switch/window/window_handlers.h"
#include "commands/command_ids.h"

class ProgramWindowHandlers : public WindowHandlers {
 public:
  // Every command of this area is served.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  int CloseSheetWindow(int sheet) override;
  std::string GetSheetTitle(int sheet) override;
  std::string GetSheetFileName(int sheet) override;
  void SetSheetCaption(int sheet, const std::string& caption) override;
  int FindSheetByName(const std::string& name) override;
  int OpenLanguageManagerSheet(const std::string& name) override;
};
