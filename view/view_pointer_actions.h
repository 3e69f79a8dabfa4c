#pragma once
// What mouse editing in a sheet view asks of the circuit model and the shell: what a press or
// drop at a point means, the selection edits, where a moved object lands, how far a resized
// one may go, and the stop of a running sheet. Until the shell installs its own, the circuit
// model's operations answer where it has them.
#include "kb/pointer_action.h"
#include "platform/canvas.h"

struct KbObject;

// Every call is the shell's to answer: nothing mouse editing needs may fall back on a default
// that does nothing in the program.
class PointerActions {
 public:
  virtual ~PointerActions() = default;
  // What a click (drop 0) or a drop (drop 1) of the selection at the object would do.
  virtual int ActOnObjectAt(int sheet, int target_sheet, int object, int offset_x, int offset_y,
                            int drop, int modifiers, int dragging) = 0;
  virtual int ClickObject(int index, int x, int y, int modifiers) = 0;
  virtual void DeselectObject(int index, int x, int y) = 0;
  virtual void DeselectAll(int sheet) = 0;
  virtual void MoveOrCopySelection(int source, int target, int dx, int dy, int modifiers,
                                   int dragging) = 0;
  virtual int CopySelectionToSheet(int source, int target, int dx, int dy, int modifiers) = 0;
  virtual void ResizeObject(int index, const platform::Rect& box, int modifiers) = 0;
  virtual void OpenObject(int index, int offset_x, int offset_y, int modifiers) = 0;
  // Where the object lands in the target sheet when moved by (dx, dy) (drawing units).
  virtual platform::Rect SnapMovedObjectRect(int target_sheet, int object, int dx, int dy,
                                             int start_x, int start_y) = 0;
  // A resized box as far as the object may go.
  virtual platform::Rect ClampDragRectangle(int sheet, int object, const platform::Rect& box) = 0;
  virtual void StopSimulation(int sheet) = 0;
  virtual void UpdateConnections(int sheet) = 0;
};

// The object's box moved by (dx, dy), unsnapped; empty for no object.
platform::Rect MovedObjectBox(int object, int dx, int dy);

// The circuit model's selection edits and connection pass in the calls' terms, for a shell that
// answers with them.
namespace model_edits {
int ClickObject(int index, int x, int y, int modifiers);
void DeselectObject(int index, int x, int y);
void DeselectAll(int sheet);
void MoveOrCopySelection(int source, int target, int dx, int dy, int modifiers, int dragging);
int CopySelectionToSheet(int source, int target, int dx, int dy, int modifiers);
void ResizeObject(int index, const platform::Rect& box);
void UpdateConnections(int sheet);
}  // namespace model_edits

PointerActions& GetPointerActions();
// Installs the shell's actions (null: the default) and returns the previous ones.
PointerActions* SetPointerActions(PointerActions* actions);
