#pragma once
// The configurable valve's services that the sheets provide: the dialog title from the
// resource texts, the undo entry of a rebuilt object, and the drawing list built with the
// list builders. The dialog itself is the program's (it overrides RunDialog).
#include "kb/combi_valve.h"

class SheetsCombiValveServices : public CombiValveServices {
 public:
  std::string ResourceText(int number) override;
  void RecordUndoReplacedObject(int sheet, KbObject* valve) override;
  void BeginDrawing() override;
  void AppendScaled(const DxfPrimitive& record, double scale, int dx, int dy) override;
  void* EndDrawing() override;
};
