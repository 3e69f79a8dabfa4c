#pragma once
// The program's View handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_VIEW
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/view/view_handlers.h"
#include "commands/command_ids.h"

class ProgramViewHandlers : public ViewHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr int kCommandsNotBuilt[] = {
      names::kCmdDisplayFlags, names::kCmdLineNumbers,   names::kCmdLayers,
      names::kCmdGridSettings, names::kCmdFitViewSwitch,
  };

  void ToggleSheetDisplayWord(int sheet, int command) override;
  SheetViewport GetSheetViewport(int sheet) override;
  void ZoomSheetToFit(int sheet) override;
  void SetAllSheetDisplayModes(int kind) override;
  // The component picture window of the selected object, else of the one at the point.
  int ShowComponentPicture(int sheet, int x, int y) override;

  // Not built yet: each answers as a handler that does nothing.
  int SetSheetDisplayFlags(int sheet) override;
  int EditSheetLayers(int sheet) override;
  int EditGridSettings(int sheet) override;
  int ViewSwitch(int sheet) override;
  int SwapSheetView(int sheet) override;
};
