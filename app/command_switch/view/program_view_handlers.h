#pragma once
// The program's View handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_VIEW
#error "an area's program handlers do not include another area's program handlers"
#endif
#include <span>

#include "app/command_switch/view/view_handlers.h"
#include "commands/command_ids.h"

class ProgramViewHandlers : public ViewHandlers {
 public:
  // Every command of this area is served.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  void ToggleSheetDisplayWord(int sheet, int command) override;
  SheetViewport GetSheetViewport(int sheet) override;
  void ZoomSheetToFit(int sheet) override;
  void SetAllSheetDisplayModes(int kind) override;
  // The component picture window of the selected object, else of the one at the point.
  int ShowComponentPicture(int sheet, int x, int y) override;

  // The display word in the state-variables dialog; 1 when OK changed it.
  int SetSheetDisplayFlags(int sheet) override;
  // The layers dialog on the row's layer block (made on first use); 1 when OK changed it.
  int EditSheetLayers(int sheet) override;
  // The grid dialog on the words OK writes back to (no window: the defaults); 1 on OK.
  int EditGridSettings(int sheet) override;
  // Toggles the fit switch and fits the window to its objects; the new switch.
  int ViewSwitch(int sheet) override;
  // Exchanges the window's zoom and scroll with the row's stored view; 1 when it did.
  int SwapSheetView(int sheet) override;

 private:
  int fit_switch_ = 0;
};
