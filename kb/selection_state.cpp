#include "kb/delete_objects.h"
#include "kb/selection.h"

namespace {
SelectionState g_state;
void ForgetHeldObject() { g_state.held_object = nullptr; }
// Installed once the selection is first used, so cleaning up links forgets the held object.
struct HeldObjectResetInstaller {
  HeldObjectResetInstaller() { SetHeldObjectReset(&ForgetHeldObject); }
} g_installer;
}  // namespace

SelectionState& GetSelectionState() { return g_state; }

void ResetSelectionState() {
  g_state = SelectionState();
  SetHeldObjectReset(&ForgetHeldObject);
}

int ToolMode() { return g_state.tool_mode; }
void SetToolMode(int mode) { g_state.tool_mode = mode; }
ClickPoint LastClickPoint() { return g_state.last_click_point; }
KbObject* HeldObject() { return g_state.held_object; }
void SetHeldObject(KbObject* object) { g_state.held_object = object; }
