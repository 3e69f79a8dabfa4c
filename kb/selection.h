#pragma once
// Marking placed objects selected from the user's presses and commands: a press on an object,
// its counterpart, select all and deselect all. The pointer state they keep (the port tool,
// the last press point and the push-button held down in run mode) lives here as well.
#include "kb/kb_types.h"

// Mark words of a placed object.
inline constexpr int kMarkNone = 0;
inline constexpr int kMarkSelected = 1;
inline constexpr int kMarkInternal = 4;

// Modifier flags as the view gives them.
inline constexpr int kModifierNone = 1;
inline constexpr int kModifierAlt = 2;
inline constexpr int kModifierCtrl = 4;
inline constexpr int kModifierShift = 8;

// A label's frame is repainted with this margin.
inline constexpr int kLabelRepaintMargin = 1024;

struct ClickPoint {
  int x = 0;
  int y = 0;
};

struct SelectionState {
  int tool_mode = -1;               // > 0: the port kind the port tool places
  ClickPoint last_click_point;      // relative to the pressed object's box corner
  KbObject* held_object = nullptr;  // push-button held down in run mode
};

SelectionState& GetSelectionState();
// Back to the start-up state, and installs the forgetting of the held object in the cleanup
// of object links.
void ResetSelectionState();

int ToolMode();
void SetToolMode(int mode);
ClickPoint LastClickPoint();
KbObject* HeldObject();
void SetHeldObject(KbObject* object);

// Unselects every object of the sheet whose mark is neither 0 nor 4. No repaint.
void DeselectAll(int sheet_row, int unused);
// In edit mode, marks the selectable objects of the sheet. No repaint.
void SelectAll(int sheet_row);
// Unselects object `index`; x, y < 0: no pointer position.
void DeselectObject(int index, int x, int y);
// The press on object `index` at (x, y) relative to its box corner ((-1, -1): no point).
// 1 when the object (not a group) was newly selected in edit mode.
int ClickObject(int index, int x, int y, int unused, int modifiers);

// The helpers the editing operations share.
// The sheet row of an object as an int (the row byte).
int SheetOf(const KbObject* object);
// The object's outermost group, or the object itself.
KbObject* OuterGroupOrSelf(KbObject* object);
// The layer of the object's outermost group (or of the object) is editable on the sheet.
bool IsObjectLayerEditable(KbObject* object, int sheet_row);
// The T-junction that owns a port, or null.
KbObject* JunctionOwner(KbObject* object);
