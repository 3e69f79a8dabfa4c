// The run's step on a running circuit: what waits (the mark a confirmed edit leaves, the pending
// action, queued clicks and releases) is taken in order; a queue has its room; what waited for a
// run that ended, or for an object since deleted, is dropped; a row inside a step is left alone.
#include <string>
#include <vector>

#include "kb/kb_value.h"
#include "kb/run_mode_operate.h"
#include "names/predefined_symbols.h"
#include "sheets/run_actions.h"
#include "sheets/sheet_row.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;
using circuit_file_test::FakeWindows;

constexpr int kRow = 1;

class StateWindows : public FakeWindows {
 public:
  void UpdateCommandStates(int sheet) override { command_states.push_back(sheet); }
  std::vector<int> command_states;
};

class RunActionsTest : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    ResetSheetTable(&windows_);
    ASSERT_EQ(OpenSheet("sheet1", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0), kRow);
    SetRunState(kRunRunning);
  }
  void TearDown() override {
    ResetSheetTable();
    CircuitFileTest::TearDown();
  }
  // The row and the model's view of it run alike.
  void SetRunState(int state) {
    GetSheetRow(kRow)->run_state = state;
    host_.sheet(kRow).run_state = state;
  }
  // A two-position switch operated by hand, at rest in "a".
  KbObject* Switch(const char* name, int x) {
    KbObject* o = Make(name, "Valve", kRow, x, 0, x + 20480, 20480);
    const std::string slot = PredefinedSymbol(names::kSymSwitchSlot);
    Run({"OSV(" + std::string(name) + " " + slot + " SYMBOL pos)",
         "OSFV(" + std::string(name) + " " + slot + " " + PredefinedSymbol(names::kSymUserSwitch) +
             " BOOLEAN TRUE)",
         "OSV(" + std::string(name) + " pos SYMBOL a)",
         "OSFV(" + std::string(name) + " pos " + PredefinedSymbol(names::kSymStatesFacet) +
             " STRING a b)"});
    return o;
  }
  static std::string State(KbObject* o) {
    const char* s = kb::SlotText(o, "pos");
    return s ? s : "";
  }

  StateWindows windows_;
};

TEST_F(RunActionsTest, AQueueHoldsItsRoomAndNoMore) {
  KbObject* s = Switch("s", 0);
  for (int i = 0; i < kRunActionQueueRoom; ++i) ASSERT_TRUE(QueueRunAction(kRow, s, 1, 1)) << i;
  EXPECT_FALSE(QueueRunAction(kRow, s, 1, 1));
  EXPECT_EQ(RunActionQueueCount(kRow), kRunActionQueueRoom);
  EXPECT_FALSE(QueueRunAction(99, s, 1, 1)) << "no such row";
  EXPECT_FALSE(QueueRunAction(kRow, nullptr, 1, 1));
}

// The edit's mark and the pending action are taken, then the clicks replay in order: each
// switched object repainted, an object no longer there passed over.
TEST_F(RunActionsTest, TheStepTakesTheEditMarkThenReplaysTheQueueInOrder) {
  KbObject* first = Switch("first", 0);
  KbObject* second = Switch("second", 40960);
  SetRunState(kRunRunning | kRunActionPending);
  SetPendingRunAction(kRow, "first", "pos");
  ASSERT_TRUE(QueueRunAction(kRow, first, 1, 1));
  GetSheetRow(kRow)->action_queue.push_back({"gone", 1, 1});
  ASSERT_TRUE(QueueRunAction(kRow, second, 1, 1));
  ASSERT_TRUE(QueueRunAction(kRow, first, -1, -1));  // a release: back to rest, nothing to do
  host_.sheet(kRow).run_state = kRunRunning;
  host_.rect_redraws.clear();

  EXPECT_EQ(TakeRunActions(kRow), 3);
  EXPECT_EQ(GetSheetRow(kRow)->run_state, kRunRunning);
  EXPECT_FALSE(HasPendingRunAction(kRow));
  EXPECT_EQ(RunActionQueueCount(kRow), 0);
  EXPECT_EQ(State(first), "b");
  EXPECT_EQ(State(second), "b");
  ASSERT_EQ(host_.rect_redraws.size(), 3u);
  EXPECT_EQ(host_.rect_redraws[1].x0, 40960 - kRunActionRepaintMargin);
  EXPECT_EQ(windows_.command_states, std::vector<int>{kRow});
  // Nothing waits now: the next step does nothing.
  EXPECT_EQ(TakeRunActions(kRow), 0);
  EXPECT_EQ(windows_.command_states.size(), 1u);
}

TEST_F(RunActionsTest, WhatWaitedForARunThatEndedIsDropped) {
  KbObject* s = Switch("s", 0);
  ASSERT_TRUE(QueueRunAction(kRow, s, 1, 1));
  SetPendingRunAction(kRow, "s", "pos");
  SetRunState(kRunEditing);
  TakeAllRunActions();
  EXPECT_EQ(RunActionQueueCount(kRow), 0);
  EXPECT_FALSE(HasPendingRunAction(kRow));
  EXPECT_EQ(State(s), "a");
}

// A row inside a run loop's step, or with a stop to finish, is the loop's: nothing is taken.
TEST_F(RunActionsTest, ARowInsideAStepIsLeftAlone) {
  KbObject* s = Switch("s", 0);
  for (const int state : {kRunRunning | 0x02 | kRunActionPending, 0x808}) {
    SetRunState(state);
    ClearRunActions(kRow);
    ASSERT_TRUE(QueueRunAction(kRow, s, 1, 1));
    EXPECT_EQ(TakeRunActions(kRow), 0);
    EXPECT_EQ(GetSheetRow(kRow)->run_state, state);
    EXPECT_EQ(RunActionQueueCount(kRow), 1);
    EXPECT_EQ(State(s), "a");
  }
}

}  // namespace
