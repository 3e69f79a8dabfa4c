#pragma once
// The program's View handlers.
#include "app/command_switch/view/view_handlers.h"

class ProgramViewHandlers : public ViewHandlers {
 public:
  void ToggleSheetDisplayWord(int sheet, int command) override;
  SheetViewport GetSheetViewport(int sheet) override;
  void ZoomSheetToFit(int sheet) override;
  void SetAllSheetDisplayModes(int kind) override;

  // Not built yet: each answers as a handler that does nothing.
  int ShowComponentPicture(int sheet, int x, int y) override;
  int SetSheetDisplayFlags(int sheet) override;
  int EditSheetLayers(int sheet) override;
  int EditGridSettings(int sheet) override;
  int ViewSwitch(int sheet) override;
  int SwapSheetView(int sheet) override;
};
