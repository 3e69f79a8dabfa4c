// Drives the editor's model the way a user does, one event per three bytes: tool changes,
// presses, moves and releases on the sheet, double-clicks whose dialogs answer OK or Cancel,
// Delete, Escape, undo and redo. What the editor relies on: nothing crashes or leaks, and
// every reference between signal objects names a live object of the right type.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_host.h"
#include "wendrel/editor_state.h"
#include "wendrel/property_dialog.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_line.h"
#include "wendrel/undo_ring.h"

namespace {

using namespace wendrel;

// Aborts rather than returning an error, so the fuzzer records the input as a crash; unlike
// assert, it also works in builds that define NDEBUG.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_wendrel_events: %s\n", what);
    std::abort();
  }
}

class Host : public EditorHost {
 public:
  int tool = kToolSelect;
  int cursor = 0;
  bool shift = false;
  bool control = false;
  GraphicObject* root = nullptr;
  std::string folder;
  bool is_saved = true;

  int toolMode() const override { return tool; }
  void setToolMode(int mode) override {
    // Stored before finishLine runs, so a toolMode() call made from there already sees the new
    // tool.
    tool = mode;
    if (SignalLine* line = lineUnderConstruction()) finishLine(line);
    clearPress();
  }
  int cursorMode() const override { return cursor; }
  void setCursorMode(int mode) override { cursor = mode; }
  bool shiftDown() const override { return shift; }
  bool controlDown() const override { return control; }
  GraphicObject* canvasRoot() override { return root; }
  std::string tempFolder() const override { return folder; }
  bool saved() const override { return is_saved; }
  void setSaved(bool saved) override { is_saved = saved; }
  void updateTitle() override {}
  void enableUndoButton(bool) override {}
  void enableRedoButton(bool) override {}
  void showMessage(int) override {}
  void redrawCanvas() override {}
  void showOverlay() override {}
};

// Dialogs answer from the input: OK with the values as they came, or Cancel.
class Dialogs : public PropertyDialogRunner {
 public:
  bool answer = true;
  bool run(PropertyDialog&) override { return answer; }
};

const std::string& Folder() {
  // Made once per process, on first use, and shared by all later inputs. mkdtemp replaces the X's
  // in place, so it needs this writable string.
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-wendrel-events-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    return pattern + "/";
  }();
  return folder;
}

// Walks the live objects and tests the links from both sides, line to connection and connection to
// line. An id of -1, or one that finds no object, passes; an id that finds an object of another
// type fails.
void CheckReferences() {
  for (GraphicObject* object : editorState().live.objects()) {
    if (auto* line = objectAs<SignalLine>(object)) {
      for (const int32_t id : {line->connection1(), line->connection2()}) {
        Check(id == -1 || findObject(id) == nullptr ||
                  objectAs<SignalConnection>(findObject(id)) != nullptr,
              "a line names an object that is no connection");
      }
    } else if (auto* connection = objectAs<SignalConnection>(object)) {
      const int32_t id = connection->connLine();
      Check(
          id == -1 || findObject(id) == nullptr || objectAs<SignalLine>(findObject(id)) != nullptr,
          "a connection names an object that is no line");
    }
  }
  Check(lineUnderConstruction() == nullptr ||
            findObject(editorState().line_under_construction) != nullptr,
        "the line under construction is gone");
}

// Indexed by an input byte modulo the size, so reordering or adding entries changes what stored
// inputs do.
constexpr int kTools[] = {kToolSelect,     kToolStepPoint, kToolSignalElement,
                          kToolSignalLine, kToolSplit,     kToolText};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  resetEditorState();
  Host host;
  Dialogs dialogs;
  host.folder = Folder();
  host.root = new GraphicObject();
  // The state holds only pointers to these two locals, so the closing reset has to run before they
  // go out of scope.
  editorState().host = &host;
  editorState().dialogs = &dialogs;
  auto* sheet = new DiagramSheet();
  appendChild(host.root, sheet);
  sheet->insertRow();
  resetUndo();
  // At most 200 events run, and one or two bytes left over at the end are ignored: 7 bytes give
  // events at 0 and 3, and byte 6 is unused.
  for (size_t i = 0; i + 2 < size && i < 3 * 200; i += 3) {
    // Fetched anew for each event, so a sheet replaced or cleared by the previous event is not
    // used through an old pointer.
    DiagramSheet* current = editorState().current_sheet;
    if (current == nullptr) break;
    const uint8_t op = data[i];
    // Positions across the sheet and a little beyond it, in steps of 4 units.
    const double x = data[i + 1] * 8.0 - 20;
    // A byte of 100 gives 130; the full range is -20 to 362.5.
    const double y = data[i + 2] * 1.5 - 20;
    host.shift = (op & 0x10) != 0;
    host.control = (op & 0x20) != 0;
    // The low four bits choose the event and the higher ones modify it: 0x57 is a double-click
    // with shift held and the dialog answering OK. Values 12 to 15 do nothing, but the references
    // are still checked.
    switch (op & 0x0F) {
      case 0:
        host.setToolMode(kTools[data[i + 1] % std::size(kTools)]);
        break;
      case 1:
      case 2:
        current->mouseDown(x, y);
        break;
      case 3:
      case 4:
        current->mouseUp(x, y);
        break;
      case 5:
      case 6:
        current->mouseMove(x, y);
        break;
      case 7:
        dialogs.answer = (op & 0x40) != 0;
        current->doubleClick(x, y);
        break;
      case 8:
        current->deleteSelected();
        break;
      case 9:
        current->cancelInteraction();
        break;
      case 10:
        undo();
        break;
      case 11:
        redo();
        break;
      default:
        break;
    }
    // Runs after each event, so a failure points to the event that broke the link.
    CheckReferences();
  }
  cleanUpUndoFiles();
  resetEditorState();
  return 0;
}
