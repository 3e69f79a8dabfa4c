#pragma once
// The extents' services of a program not yet installed: nothing read beyond the object boxes,
// values as "%g", a 5-unit grid; moves and the connection pass are the circuit model's. It
// stands in before the program installs its own, and test services derive from it to answer
// only what they look at.
#include <string>

#include "kb/connection_pass.h"
#include "kb/move_objects.h"
#include "sheets/sheet_extents.h"

class InertSheetExtentsServices : public SheetExtentsServices {
 public:
  int Layer(KbObject* object) override {
    (void)object;
    return 0;
  }
  int RotationAngle(KbObject* object) override {
    (void)object;
    return 0;
  }
  const char* LabelText(KbObject* object) override {
    (void)object;
    return nullptr;
  }
  KbObject* AttachedObject(KbObject* object) override {
    (void)object;
    return nullptr;
  }
  bool RodValues(KbObject* object, double* stroke, double* rod) override {
    (void)object;
    (void)stroke;
    (void)rod;
    return false;
  }
  bool ValueBar(KbObject* object, double* s, double* v, double* w, bool* far_side) override {
    (void)object;
    (void)s;
    (void)v;
    (void)w;
    (void)far_side;
    return false;
  }
  std::string FormatValue(double value) override { return PlainValueText(value); }
  void SnapGridPitch(int* x, int* y) override {
    *x = 5;
    *y = 5;
  }
  void ShowStatusText(int number) override { (void)number; }
  void ClearStatusText() override {}
  void MoveObject(KbObject* object, int sheet_row, int dx, int dy) override {
    ::MoveObject(object, sheet_row, dx, dy, 0);
  }
  void ShiftConnectionLine(KbObject* point, int dx, int dy) override {
    (void)point;
    (void)dx;
    (void)dy;
  }
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
  void RefreshKnowledgeBase() override {}
};
