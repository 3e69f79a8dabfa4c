// Drives the editor's file reader with arbitrary bytes: as a circuit file, plain and enciphered
// (with the cipher library bound, and without it), and as a snapshot. What the editor relies
// on: a refused file leaves the live sheet exactly as it was, and a file that was read can be
// written again and read back, plain and enciphered line by line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "valdris/valdris.h"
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

// Each line of a written file enciphered as the program's enciphered files hold it.
std::string Enciphered(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    std::vector<char> line(text.begin() + static_cast<long>(start),
                           text.begin() + static_cast<long>(end));
    line.push_back('\0');
    DLLEncryptStr2(line.data());
    out.append(line.data());
    start = end;
  }
  return out;
}

enum class Form { kText, kEnciphered, kEncipheredWithoutLibrary, kBinary };

int Read(std::string_view content, Form form) {
  using namespace wendrel;
  editorState().decipher = form == Form::kEnciphered ? &DLLDecryptStr2 : nullptr;
  return readDiagramContent(editorState().current_sheet, content, form == Form::kBinary,
                            form == Form::kEnciphered || form == Form::kEncipheredWithoutLibrary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wendrel;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  for (const Form form :
       {Form::kText, Form::kEnciphered, Form::kEncipheredWithoutLibrary, Form::kBinary}) {
    resetEditorState();
    new DiagramSheet();
    std::string before;
    Check(formatCircuitFile(&before), "a new sheet can be written");
    const int32_t count = editorState().live.count();
    const int result = Read(content, form);
    std::string after;
    Check(formatCircuitFile(&after), "the sheet after a read can be written");
    if (result != 1) {
      Check(Body(after) == Body(before), "a refused file left the sheet changed");
      Check(editorState().live.count() == count, "a refused file changed the registry");
      continue;
    }
    Check(form != Form::kEncipheredWithoutLibrary, "read enciphered without the cipher library");
    Check(Read(after, Form::kText) == 1, "a written file reads back");
    std::string again;
    Check(formatCircuitFile(&again), "the sheet read back can be written");
    Check(Read(Enciphered(again), Form::kEnciphered) == 1, "a written file reads back enciphered");
    std::string deciphered;
    Check(formatCircuitFile(&deciphered), "the sheet read enciphered can be written");
    Check(Body(deciphered) == Body(again), "the enciphered copy read back differently");
  }
  resetEditorState();
  return 0;
}
