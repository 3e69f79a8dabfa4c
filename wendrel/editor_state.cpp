/*
 * Keeps the one module state, built on first use and reached through editorState(). Presses are
 * stored by object id and resolved through the active registry, which a scope object can swap for
 * a while.
 */
#include "wendrel/editor_state.h"

#include "wendrel/graphic_object.h"
#include "wendrel/signal_line_tools.h"

namespace wendrel {

namespace {
std::unique_ptr<EditorState> g_state;
}

EditorState::EditorState() = default;

EditorState::~EditorState() {
  // Objects are torn down without their tree logic: the whole state goes at once.
  registry = &live;
  for (GraphicObject* object : live.objects()) {
    live.remove(object->objectId(), object);
    // Plain delete, because destroy() goes through editorState(), and g_state is already null
    // while reset() runs this destructor.
    delete object;
  }
}

EditorState& editorState() {
  if (!g_state) {
    g_state = std::make_unique<EditorState>();
    // g_state must be set by now: an object that registers itself calls editorState() from its
    // constructor and would otherwise start a second state.
    g_state->overlay = new GraphicObject();  // lives as long as the state
    g_state->signal_lines = signalLineTools();
  }
  return *g_state;
}

void resetEditorState() {
  g_state.reset();
  editorState();
}

GraphicObject* pressedObject() { return findObject(editorState().press.pressed_id); }

void setPressed(GraphicObject* object, double absolute_x, double absolute_y) {
  PressState& press = editorState().press;
  press.pressed_id = object != nullptr ? object->objectId() : -1;
  press.x = absolute_x;
  press.y = absolute_y;
}

void clearPress() { editorState().press = PressState{}; }

int currentToolMode() {
  const EditorHost* host = editorState().host;
  return host != nullptr ? host->toolMode() : kToolSelect;
}

void showEditorMessage(int message_id) {
  if (EditorHost* host = editorState().host) host->showMessage(message_id);
}

// The old registry is saved before it is replaced, so scopes can nest as long as they end in
// reverse order.
ActiveRegistryScope::ActiveRegistryScope(ObjectRegistry* registry)
    : previous_(editorState().registry) {
  editorState().registry = registry;
}

ActiveRegistryScope::~ActiveRegistryScope() { editorState().registry = previous_; }

}  // namespace wendrel
