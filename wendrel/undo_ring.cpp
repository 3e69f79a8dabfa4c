#include "wendrel/undo_ring.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/record_io.h"
#include "wendrel/signal_line.h"

namespace wendrel {

namespace {

EditorHost* host() { return editorState().host; }

void markChanged() {
  host()->setSaved(false);
  host()->updateTitle();
}

// A snapshot that cannot be written leaves no file behind, so undoing to it later fails
// cleanly instead of bringing back a state from an earlier lap of the ring.
void writeSnapshot(int index) {
  const std::string path = undoSnapshotPath(index);
  BinaryWriter out;
  if (!saveObjectTreeBinary(editorState().current_sheet, out, true) ||
      !platform::WriteFileAtomically(path, out.output())) {
    std::remove(path.c_str());
  }
}

// A snapshot taken while a line was being drawn holds that line with its first point only;
// brought back, nobody draws it on: it goes, with the junction it started from, or a save would
// write a line of one point and a dot that joins nothing.
void readSnapshot(int index) {
  readDiagramFile(editorState().current_sheet, undoSnapshotPath(index), true);
  setLineUnderConstruction(nullptr);
  // The file's sheet takes the place of the one read into.
  if (DiagramSheet* sheet = editorState().current_sheet) destroyUnfinishedLines(sheet);
}

}  // namespace

std::string undoSnapshotPath(int index) {
  const std::string folder = host() != nullptr ? host()->tempFolder() : std::string();
  return folder + "dsdundo." + std::to_string(index);
}

void recordUndoStep() {
  if (host() == nullptr) return;
  EditorState& state = editorState();
  if (state.undo_count == 0) host()->enableUndoButton(true);
  if (state.redo_count != 0) host()->enableRedoButton(false);
  if (++state.undo_index > kMaxUndoSteps) state.undo_index = 0;
  writeSnapshot(state.undo_index);
  state.undo_count = std::min(state.undo_count + 1, kMaxUndoSteps);
  state.redo_count = 0;
  markChanged();
}

void undo() {
  if (host() == nullptr) return;
  EditorState& state = editorState();
  if (state.undo_count <= 0) {
    host()->enableUndoButton(false);
    host()->enableRedoButton(state.redo_count > 0);
    return;
  }
  --state.undo_count;
  state.redo_count = std::min(state.redo_count + 1, kMaxUndoSteps);
  if (--state.undo_index < 0) state.undo_index = kMaxUndoSteps;
  readSnapshot(state.undo_index);
  markChanged();
  host()->enableUndoButton(state.undo_count > 0);
  host()->enableRedoButton(true);
}

void redo() {
  if (host() == nullptr) return;
  EditorState& state = editorState();
  if (state.redo_count <= 0) {
    host()->enableRedoButton(false);
    host()->enableUndoButton(state.undo_count > 0);
    return;
  }
  state.undo_count = std::min(state.undo_count + 1, kMaxUndoSteps);
  --state.redo_count;
  if (++state.undo_index > kMaxUndoSteps) state.undo_index = 0;
  readSnapshot(state.undo_index);
  markChanged();
  host()->enableRedoButton(state.redo_count > 0);
  host()->enableUndoButton(true);
}

void resetUndo() {
  if (host() == nullptr) return;
  EditorState& state = editorState();
  state.undo_count = -1;
  state.undo_index = kUndoSlots;
  state.redo_count = 0;
  recordUndoStep();
  host()->enableUndoButton(false);
  host()->enableRedoButton(false);
}

void cleanUpUndoFiles() {
  if (host() == nullptr) return;
  for (int i = 0; i < kUndoSlots; ++i) {
    const std::string path = undoSnapshotPath(i);
    if (access(path.c_str(), R_OK | W_OK) == 0) std::remove(path.c_str());
  }
}

}  // namespace wendrel
