#pragma once
// The View commands: display words and flags, layers, grid, the view switch, the previous
// view, a component's picture.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class ViewHandlers {
 public:
  virtual ~ViewHandlers() = default;

  virtual void ToggleSheetDisplayWord(int sheet, int command) = 0;
  virtual SheetViewport GetSheetViewport(int sheet) = 0;
  virtual void ZoomSheetToFit(int sheet) = 0;
  virtual int ShowComponentPicture(int sheet, int x, int y) = 0;
  virtual int SetSheetDisplayFlags(int sheet) = 0;
  virtual int EditSheetLayers(int sheet) = 0;
  virtual int EditGridSettings(int sheet) = 0;
  virtual int ViewSwitch(int sheet) = 0;
  virtual int SwapSheetView(int sheet) = 0;
  // Sets the display mode of every open window row again (-1 or 0).
  virtual void SetAllSheetDisplayModes(int kind) = 0;
};
