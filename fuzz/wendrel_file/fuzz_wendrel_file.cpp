// Drives the editor's file reader with arbitrary bytes, as a circuit file and as a snapshot.
// What the editor relies on: a refused file leaves the live sheet exactly as it was, and a
// file that was read can be written again and read back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_wendrel_file: %s\n", what);
    std::abort();
  }
}

std::string Body(const std::string& text) { return text.substr(text.find('\n') + 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wendrel;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  for (const bool binary : {false, true}) {
    resetEditorState();
    new DiagramSheet();
    std::string before;
    Check(formatCircuitFile(&before), "a new sheet can be written");
    const int32_t count = editorState().live.count();
    const int result = readDiagramContent(editorState().current_sheet, content, binary, false);
    std::string after;
    Check(formatCircuitFile(&after), "the sheet after a read can be written");
    if (result != 1) {
      Check(Body(after) == Body(before), "a refused file left the sheet changed");
      Check(editorState().live.count() == count, "a refused file changed the registry");
      continue;
    }
    Check(readDiagramContent(editorState().current_sheet, after, false, false) == 1,
          "a written file reads back");
  }
  resetEditorState();
  return 0;
}
