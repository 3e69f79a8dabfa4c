#pragma once
// What a press or a drop at a point of a sheet would do: the view chooses its pointer shape
// by the answer and, when a drag ends, the action.
#include "kb/kb_types.h"

enum PointerAction : int {
  kActionNone = 0,
  kActionRefused = 1,
  kActionCopy = 2,
  kActionMove = 3,
  kActionJoin = 4,     // hand the drop to ConnectPorts (or a state diagram)
  kActionOperate = 5,  // operate the component of a running sheet
};

// Drag flags: a drag is in progress.
inline constexpr int kDragInProgress = 0x01;
// Status texts of the pointer.
inline constexpr int kStatusPortTool = 449;

// The action for the selection of sheet `source` over sheet `target` at (x, y) (relative to
// the box corner of the object of table index `index`, or -1 for none); `modifiers` are the
// view's flags (1 none, 2 Alt, 4 Ctrl, 8 Shift), `drag` bit 0 a drag in progress.
int GetActionAtPoint(int source, int target, int index, int x, int y, int modifiers, int drag);

// A run time in milliseconds as whole minutes and seconds at the program's time scale (a
// scale not above 0, or not finite, counts as 1).
void RunTimeMinutesSeconds(double milliseconds, double scale, int* minutes, int* seconds);
