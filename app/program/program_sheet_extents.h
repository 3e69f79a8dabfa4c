#pragma once
// The sheet extents as the program draws the sheet: each object's layer, rotation and label,
// the rods of switched-position components and the value bars of cylinders, labels measured
// as the view measures them, the grid pitch of the options and the status line.
#include "sheets/sheet_extents.h"

class ProgramSheetExtentsServices final : public SheetExtentsServices {
 public:
  ProgramSheetExtentsServices();
  int Layer(KbObject* object) override;
  int RotationAngle(KbObject* object) override;
  const char* LabelText(KbObject* object) override;
  KbObject* AttachedObject(KbObject* object) override;
  bool RodValues(KbObject* object, double* stroke, double* rod) override;
  bool ValueBar(KbObject* object, double* s, double* v, double* w, bool* far_side) override;
  std::string FormatValue(double value) override;
  void SnapGridPitch(int* x, int* y) override;
  void ShowStatusText(int number) override;
  void ClearStatusText() override;
  void ShiftConnectionLine(KbObject* point, int dx, int dy) override;
  void MoveObject(KbObject* object, int sheet_row, int dx, int dy) override;
  void UpdateConnections(int sheet_row, bool force) override;
  // Does nothing here: the knowledge-base sheet's refresh hooks are empty handlers.
  void RefreshKnowledgeBase() override {}
};
