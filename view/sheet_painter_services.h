#pragma once
// What the sheet painter needs from outside the view: the connection pass of the circuit model,
// the parts-list builder of the dialogs, and the shell's state flags. The program installs the
// real ones; the defaults build nothing and suppress nothing.
#include <string>
#include <vector>

struct KbObject;

// The rows (tab-separated columns) and column widths (drawing units) of a parts list.
struct PartsListContent {
  std::vector<std::string> rows;
  std::vector<int> widths;
};

class SheetPainterServices {
 public:
  virtual ~SheetPainterServices() = default;
  // Rebuilds the sheet's connection segments that are marked dirty.
  virtual void UpdateConnections(int sheet_row, bool force) {
    (void)sheet_row;
    (void)force;
  }
  // Makes the rows and column widths of a parts-list object.
  virtual PartsListContent BuildPartsList(KbObject* list) {
    (void)list;
    return {};
  }
  // The command switch suppresses painting while some commands run.
  virtual bool PaintingSuppressed() { return false; }
  // The out-of-memory handler is unwinding to its recovery point.
  virtual bool RecoveringFromOutOfMemory() { return false; }
  // The shell's list-format mode: every object gets its second drawing.
  virtual bool ListFormatMode() { return false; }
  // The animation step: the process clock in half-seconds as the timer last stored it.
  virtual long long AnimationStep() { return ClockMilliseconds() * 2 / 1000; }
  // Milliseconds of the process clock (the interval between switch sounds).
  virtual long long ClockMilliseconds();
  virtual bool SoundsOn() { return false; }
};

SheetPainterServices& GetSheetPainterServices();
// Installs the program's services; null puts the default back.
void SetSheetPainterServices(SheetPainterServices* services);
