// The plug-in library. Its one export, the editor entry, comes with the editor dialog; until
// then the module carries the diagram model so that loading it by name can be exercised.

#include "wendrel/editor_state.h"

namespace wendrel {
namespace {
// Keeps the model in the module: the state is created on first use by the editor entry.
[[maybe_unused]] EditorState& (*const g_model_anchor)() = &editorState;
}  // namespace
}  // namespace wendrel
