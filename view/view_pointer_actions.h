#pragma once
// What mouse editing in a sheet view asks of the circuit model and the shell: what a press or
// drop at a point means, the selection edits, where a moved object lands, how far a resized
// one may go, and the stop of a running sheet. The defaults call the circuit model where it has
// the operation; the shell installs the rest (the action test, landing rectangles, opening).
#include "kb/pointer_action.h"
#include "platform/canvas.h"

struct KbObject;

class PointerActions {
 public:
  virtual ~PointerActions() = default;
  // What a click (drop 0) or a drop (drop 1) of the selection at the object would do.
  virtual int ActOnObjectAt(int sheet, int target_sheet, int object, int offset_x, int offset_y,
                            int drop, int modifiers, int dragging) {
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
  virtual int ClickObject(int index, int x, int y, int modifiers);
  virtual void DeselectObject(int index, int x, int y);
  virtual void DeselectAll(int sheet);
  virtual void MoveOrCopySelection(int source, int target, int dx, int dy, int modifiers,
                                   int dragging);
  virtual int CopySelectionToSheet(int source, int target, int dx, int dy, int modifiers);
  virtual void ResizeObject(int index, const platform::Rect& box, int modifiers);
  virtual void OpenObject(int index, int offset_x, int offset_y, int modifiers) {
    (void)index;
    (void)offset_x;
    (void)offset_y;
    (void)modifiers;
  }
  // Where the object lands in the target sheet when moved by (dx, dy) (drawing units).
  virtual platform::Rect SnapMovedObjectRect(int target_sheet, int object, int dx, int dy,
                                             int start_x, int start_y);
  // A resized box as far as the object may go.
  virtual platform::Rect ClampDragRectangle(int sheet, int object, const platform::Rect& box) {
    (void)sheet;
    (void)object;
    return box;
  }
  virtual void StopSimulation(int sheet) { (void)sheet; }
  virtual void UpdateConnections(int sheet);
};

PointerActions& GetPointerActions();
// Installs the shell's actions (null: the default) and returns the previous ones.
PointerActions* SetPointerActions(PointerActions* actions);
