#pragma once
// Mouse editing's actions of a program without a shell: the circuit model's selection edits,
// no action, no opening, no run to stop. It stands in before the shell installs its own, and
// test actions derive from it to answer only what they look at.
#include "kb/pointer_action.h"
#include "platform/canvas.h"
#include "view/view_pointer_actions.h"

class InertPointerActions : public PointerActions {
 public:
  int ActOnObjectAt(int sheet, int target_sheet, int object, int offset_x, int offset_y, int drop,
                    int modifiers, int dragging) override {
    (void)sheet;
    (void)target_sheet;
    (void)object;
    (void)offset_x;
    (void)offset_y;
    (void)drop;
    (void)modifiers;
    (void)dragging;
    return kActionNone;
  }
  int ClickObject(int index, int x, int y, int modifiers) override {
    return model_edits::ClickObject(index, x, y, modifiers);
  }
  void DeselectObject(int index, int x, int y) override {
    model_edits::DeselectObject(index, x, y);
  }
  void DeselectAll(int sheet) override { model_edits::DeselectAll(sheet); }
  void MoveOrCopySelection(int source, int target, int dx, int dy, int modifiers,
                           int dragging) override {
    model_edits::MoveOrCopySelection(source, target, dx, dy, modifiers, dragging);
  }
  int CopySelectionToSheet(int source, int target, int dx, int dy, int modifiers) override {
    return model_edits::CopySelectionToSheet(source, target, dx, dy, modifiers);
  }
  void ResizeObject(int index, const platform::Rect& box, int modifiers) override {
    (void)modifiers;
    model_edits::ResizeObject(index, box);
  }
  void OpenObject(int index, int offset_x, int offset_y, int modifiers) override {
    (void)index;
    (void)offset_x;
    (void)offset_y;
    (void)modifiers;
  }
  platform::Rect SnapMovedObjectRect(int target_sheet, int object, int dx, int dy, int start_x,
                                     int start_y) override {
    (void)target_sheet;
    (void)start_x;
    (void)start_y;
    return MovedObjectBox(object, dx, dy);
  }
  platform::Rect ClampDragRectangle(int sheet, int object, const platform::Rect& box) override {
    (void)sheet;
    (void)object;
    return box;
  }
  void StopSimulation(int sheet) override { (void)sheet; }
  void UpdateConnections(int sheet) override { model_edits::UpdateConnections(sheet); }
};
