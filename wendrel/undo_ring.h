#pragma once
// The editor's undo history: whole snapshots of the current sheet in a ring of 51 numbered
// files in the temporary folder, allowing up to 50 steps back.

#include <string>

namespace wendrel {

inline constexpr int kUndoSlots = 51;
inline constexpr int kMaxUndoSteps = 50;

std::string undoSnapshotPath(int index);

// After every completed edit; does nothing without an editor host.
void recordUndoStep();
void undo();
void redo();
// After a diagram was loaded or created: snapshot 0 holds it, both buttons are disabled.
void resetUndo();
void cleanUpUndoFiles();

}  // namespace wendrel
