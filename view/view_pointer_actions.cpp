/*
 * Holds the pointer actions that mouse editing calls and adapts the circuit model's free functions
 * to the same argument lists. GetPointerActions hands out the installed object, or the inert
 * default while none is installed. The model_edits wrappers fill in the fixed zero arguments and
 * unpack rectangles, so a shell can forward to them.
 */
#include "view/view_pointer_actions.h"

#include "kb/connection_pass.h"
#include "kb/edit_selection.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "view/inert_pointer_actions.h"

namespace {

// Before the shell installs its actions.
InertPointerActions default_actions;
// Not owned: whoever installs an object must keep it alive until another, or null, replaces it.
PointerActions* installed = nullptr;
}  // namespace

PointerActions& GetPointerActions() { return installed ? *installed : default_actions; }

PointerActions* SetPointerActions(PointerActions* actions) {
  PointerActions* previous = installed;
  installed = actions;
  return previous;
}

platform::Rect MovedObjectBox(int object, int dx, int dy) {
  KbObject* o = ObjectTableEntry(object);
  if (!o) return {};
  return {o->box[0] + dx, o->box[1] + dy, o->box[2] + dx, o->box[3] + dy};
}

namespace model_edits {

int ClickObject(int index, int x, int y, int modifiers) {
  return ::ClickObject(index, x, y, 0, modifiers);
}
// Without the leading :: this would call itself, since the wrapper takes the same arguments.
void DeselectObject(int index, int x, int y) { ::DeselectObject(index, x, y); }
void DeselectAll(int sheet) { ::DeselectAll(sheet, 0); }
void MoveOrCopySelection(int source, int target, int dx, int dy, int modifiers, int dragging) {
  ::MoveOrCopySelection(source, target, dx, dy, modifiers, 0, dragging);
}
int CopySelectionToSheet(int source, int target, int dx, int dy, int modifiers) {
  return ::CopySelectionToSheet(source, target, dx, dy, modifiers);
}
void ResizeObject(int index, const platform::Rect& box) {
  ::ResizeObject(index, box.left, box.top, box.right, box.bottom);
}
void UpdateConnections(int sheet) { ::UpdateConnections(sheet, 0); }

}  // namespace model_edits
