#include "view/view_pointer_actions.h"

#include "kb/connection_pass.h"
#include "kb/edit_selection.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/selection.h"

namespace {
PointerActions default_actions;
PointerActions* installed = nullptr;
}  // namespace

PointerActions& GetPointerActions() { return installed ? *installed : default_actions; }

PointerActions* SetPointerActions(PointerActions* actions) {
  PointerActions* previous = installed;
  installed = actions;
  return previous;
}

int PointerActions::ClickObject(int index, int x, int y, int modifiers) {
  return ::ClickObject(index, x, y, 0, modifiers);
}

void PointerActions::DeselectObject(int index, int x, int y) { ::DeselectObject(index, x, y); }

void PointerActions::DeselectAll(int sheet) { ::DeselectAll(sheet, 0); }

void PointerActions::MoveOrCopySelection(int source, int target, int dx, int dy, int modifiers,
                                         int dragging) {
  ::MoveOrCopySelection(source, target, dx, dy, modifiers, 0, dragging);
}

int PointerActions::CopySelectionToSheet(int source, int target, int dx, int dy, int modifiers) {
  return ::CopySelectionToSheet(source, target, dx, dy, modifiers);
}

void PointerActions::ResizeObject(int index, const platform::Rect& box, int modifiers) {
  (void)modifiers;
  ::ResizeObject(index, box.left, box.top, box.right, box.bottom);
}

platform::Rect PointerActions::SnapMovedObjectRect(int target_sheet, int object, int dx, int dy,
                                                   int start_x, int start_y) {
  (void)target_sheet;
  (void)start_x;
  (void)start_y;
  KbObject* o = ObjectTableEntry(object);
  if (!o) return {};
  return {o->box[0] + dx, o->box[1] + dy, o->box[2] + dx, o->box[3] + dy};
}

void PointerActions::UpdateConnections(int sheet) { ::UpdateConnections(sheet, 0); }
