#pragma once
// The view's pointer actions in the running program: what a click or a drop at an object does
// comes from the circuit model's pointer action, a double-click opens the object; the rest
// keeps the view's own defaults; a drop that joins on a running sheet stops its run.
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
};
