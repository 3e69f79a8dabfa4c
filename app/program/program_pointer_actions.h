#pragma once
// The view's pointer actions in the running program: what a click or a drop at an object does
// comes from the circuit model's pointer action, a double-click opens the object, the selection
// edits are the model's; a drop that joins on a running sheet stops its run.
#include "app/file_commands/run_commands.h"
#include "kb/pointer_action.h"
#include "sheets/open_object.h"
#include "view/view_pointer_actions.h"

class ProgramPointerActions final : public PointerActions {
 public:
  // The view's call carries a drop flag the model's answer does not depend on.
  int ActOnObjectAt(int sheet, int target_sheet, int object, int offset_x, int offset_y, int drop,
                    int modifiers, int dragging) override {
    (void)drop;
    return GetActionAtPoint(sheet, target_sheet, object, offset_x, offset_y, modifiers, dragging);
  }
  // A double-click inside a group opens the member under the pointer.
  void OpenObject(int index, int offset_x, int offset_y, int modifiers) override {
    ::OpenObject(index, offset_x, offset_y, modifiers, 1);
  }
  // A resized object keeps a least size: a state-diagram frame room for its rows, anything
  // else two grid units each way; the edge being dragged is the one held back.
  platform::Rect ClampDragRectangle(int sheet, int object, const platform::Rect& box) override;
  // A drop that joins the selection to an object of a running sheet (a component onto its state
  // diagram) ends the run first, as the run commands' Stop does.
  void StopSimulation(int sheet) override { ::StopSimulation(sheet); }
  // The selection edits are the circuit model's.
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
  // The dragged outline follows the pointer as it is; the move itself aligns to the grid.
  platform::Rect SnapMovedObjectRect(int target_sheet, int object, int dx, int dy, int start_x,
                                     int start_y) override {
    (void)target_sheet;
    (void)start_x;
    (void)start_y;
    return MovedObjectBox(object, dx, dy);
  }
  void UpdateConnections(int sheet) override { model_edits::UpdateConnections(sheet); }
};
