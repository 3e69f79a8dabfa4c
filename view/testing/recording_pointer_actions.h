#pragma once
// Pointer actions for tests: the action test answers from a script, every call is recorded,
// and the selection edits reach the circuit model as the defaults do. A move can be made to
// take time on an injected clock.
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/service_defaults/pointer_actions_defaults.h"
#include "view/view_pointer_actions.h"

namespace view::testing {

class RecordingPointerActions : public PointerActionsDefaults {
 public:
  struct Move {
    int source, target, dx, dy, modifiers, dragging;
    int undo_suspended;  // the suspension level the move ran under
  };
  // The undo layer's suspension level, read at each move.
  std::function<int()> suspension;
  struct Copy {
    int source, target, dx, dy;
  };
  // The action for (target sheet, object, modifiers, dragging); by default `action`.
  std::function<int(int target_sheet, int object, int modifiers, int dragging)> script;
  int action = kActionNone;
  std::vector<Move> moves;
  std::vector<Copy> copies;
  std::vector<std::pair<int, platform::Rect>> resizes;
  std::vector<int> opened;
  std::vector<int> stopped;
  // Milliseconds each live move (dragging 1) takes on the fake clock.
  platform::ScopedFakeClock* clock = nullptr;
  int live_move_ms = 0;

  int ActOnObjectAt(int sheet, int target_sheet, int object, int ox, int oy, int drop, int m,
                    int dragging) override {
    (void)sheet;
    (void)ox;
    (void)oy;
    (void)drop;
    return script ? script(target_sheet, object, m, dragging) : action;
  }
  void MoveOrCopySelection(int source, int target, int dx, int dy, int m, int dragging) override {
    moves.push_back({source, target, dx, dy, m, dragging, suspension ? suspension() : 0});
    PointerActionsDefaults::MoveOrCopySelection(source, target, dx, dy, m, dragging);
    if (clock && dragging) clock->Advance(live_move_ms);
  }
  int CopySelectionToSheet(int source, int target, int dx, int dy, int m) override {
    copies.push_back({source, target, dx, dy});
    (void)m;
    return 1;
  }
  void ResizeObject(int index, const platform::Rect& box, int m) override {
    (void)m;
    resizes.emplace_back(index, box);
  }
  void OpenObject(int index, int ox, int oy, int m) override {
    (void)ox;
    (void)oy;
    (void)m;
    opened.push_back(index);
  }
  void StopSimulation(int sheet) override { stopped.push_back(sheet); }
  // Net displacement of the live steps (dragging 1) recorded so far.
  int LiveNetX() const {
    int sum = 0;
    for (const Move& m : moves) sum += m.dragging ? m.dx : 0;
    return sum;
  }
};

}  // namespace view::testing
