// diagram_entry OUTPUT: writes OUTPUT as the diagram editor in managing mode saves a new
// diagram (the default sheet with its two rows), with the editor's own model and writer, so
// that the program reads what the editor would hand it and the editor reads it back unchanged.
#include <cstdio>
#include <string>

#include "platform/atomic_file.h"
#include "platform/text_metrics.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/graphic_object.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: diagram_entry OUTPUT\n");
    return 2;
  }
  wendrel::resetEditorState();
  // The records' texts are fitted with a fixed advance: a new diagram's texts fit either way.
  const platform::FixedAdvanceMetrics metrics(7);
  wendrel::EditorState& state = wendrel::editorState();
  state.metrics = &metrics;
  state.managing_mode = true;
  auto* root = new wendrel::GraphicObject();
  wendrel::appendChild(root, new wendrel::DiagramSheet());
  std::string text;
  std::string error;
  const bool ok =
      wendrel::formatCircuitFile(&text) && platform::WriteFileAtomically(argv[1], text, &error);
  if (!ok) std::fprintf(stderr, "diagram_entry: cannot write %s: %s\n", argv[1], error.c_str());
  wendrel::resetEditorState();
  return ok ? 0 : 1;
}
