#pragma once
// What the sheet painter needs from outside the view: the connection pass of the circuit model,
// the parts-list builder of the dialogs, and the shell's state flags. The program installs the
// real ones; before it does, nothing is built and nothing suppressed.
#include <string>
#include <vector>

struct KbObject;

// The rows (tab-separated columns) and column widths (drawing units) of a parts list.
struct PartsListContent {
  std::vector<std::string> rows;
  std::vector<int> widths;
};

// Every call is the program's to answer: nothing the painter needs may fall back on a default
// that does nothing in the program.
class SheetPainterServices {
 public:
  virtual ~SheetPainterServices() = default;
  // Rebuilds the sheet's connection segments that are marked dirty.
  virtual void UpdateConnections(int sheet_row, bool force) = 0;
  // Makes the rows and column widths of a parts-list object.
  virtual PartsListContent BuildPartsList(KbObject* list) = 0;
  // The command switch suppresses painting while some commands run.
  virtual bool PaintingSuppressed() = 0;
  // The out-of-memory handler is unwinding to its recovery point.
  virtual bool RecoveringFromOutOfMemory() = 0;
  // The shell's list-format mode: every object gets its second drawing.
  virtual bool ListFormatMode() = 0;
  // The animation step: the process clock in half-seconds as the timer last stored it.
  virtual long long AnimationStep() = 0;
  // Milliseconds of the process clock (the interval between switch sounds).
  virtual long long ClockMilliseconds() = 0;
  virtual bool SoundsOn() = 0;
};

SheetPainterServices& GetSheetPainterServices();
// Installs the program's services; null puts the default back.
void SetSheetPainterServices(SheetPainterServices* services);
