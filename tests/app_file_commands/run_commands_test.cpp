/*
 * Checks how the run commands move a sheet row between editing, running and a stop put off until a
 * step ends. The tests set the row's run fields directly, call a command, then read the row
 * together with the redraws, boxes and state updates the fixture recorded. A command given an
 * object sheet must change its parent's row instead.
 */
#include "kb/circuit_check.h"
#include "tests/app_file_commands/file_commands_fixture.h"

namespace {

using file_commands_test::FileCommandsTest;

class RunCommandsTest : public FileCommandsTest {
 protected:
  void SetUp() override {
    FileCommandsTest::SetUp();
    row_ = OpenCircuitRow(Path("run.ct"));
    // One object is enough to make the sheet runnable; without any, start and check only show a
    // message.
    Make("run_valve", "Valve", row_);
    windows_.active = row_;
  }
  // Looked up on each use, so the tests hold no reference to the row across commands that may
  // change the table.
  SheetRow& R() { return *GetSheetRow(row_); }
  // A row in the middle of a run, with counters and clock advanced.
  void Running(int state, int mode) {
    // The fields get values that differ from their cleared ones, so a field the command forgets
    // shows up. The flags start at 0, so the bits found afterwards come from the command.
    R().run_state = state;
    R().run_word = mode;
    R().run_counter = 5;
    R().run_counter_2 = 6;
    R().run_arrays[0][0] = 7;
    R().run_clock = 1234.0;
    R().run_third = 99.0;
    R().command_objects.push_back(FindObject("run_valve"));
    R().flags = 0;
  }
  int row_ = 0;
};

TEST_F(RunCommandsTest, StartRunsACheckedSheetAndStopsOnlyInModeZero) {
  ToggleRun(row_);
  EXPECT_EQ(R().run_state, kRunRunning);
  EXPECT_EQ(windows_.redraws.back(), std::make_pair(row_, true));
  R().run_word = 2;
  ToggleRun(row_);
  EXPECT_EQ(R().run_state, kRunRunning) << "run mode 2: start does nothing while running";
  R().run_word = 0;
  ToggleRun(row_);
  EXPECT_EQ(R().run_state, kRunEditing);
  EXPECT_NE(R().flags & kStopFlags, 0);
  // The extra bit makes the state differ from plain kRunRunning, so the toggle must not stop it
  // although run_word is still 0.
  R().run_state = kRunRunning | 0x400;
  ToggleRun(row_);
  EXPECT_EQ(R().run_state, kRunRunning | 0x400) << "any other state: nothing";
}

TEST_F(RunCommandsTest, AnEmptySheetSaysSoAndNothingChanges) {
  const int empty = OpenCircuitRow(Path("empty.ct"));
  for (auto command : {&ToggleRun, &CheckCircuitCommand}) {
    windows_.asked.clear();
    boxes_.asked();
    // Counted anew for each command, so each must add exactly one box of its own.
    const size_t before = boxes_.asked().size();
    command(empty);
    EXPECT_EQ(GetSheetRow(empty)->run_state, kRunEditing);
    ASSERT_EQ(boxes_.asked().size(), before + 1);
    EXPECT_EQ(boxes_.asked().back().flags, kRunMessageFlags);
    EXPECT_NE(boxes_.asked().back().text.find("M128"), std::string::npos);
  }
}

TEST_F(RunCommandsTest, CheckOfACleanCircuitSaysSo) {
  const size_t before = boxes_.asked().size();
  CheckCircuitCommand(row_);
  ASSERT_EQ(boxes_.asked().size(), before + 1);
  EXPECT_NE(boxes_.asked().back().text.find("M11"), std::string::npos);
  EXPECT_EQ(R().run_state, kRunEditing) << "the check runs nothing";
}

TEST_F(RunCommandsTest, StopClearsTheRunAndItsModeResetKeepsTheMode) {
  Running(kRunRunning, 3);
  ResetRun(row_);
  EXPECT_EQ(R().run_state, kRunEditing);
  EXPECT_EQ(R().run_word, 3) << "reset keeps the run mode";
  EXPECT_EQ(R().flags & kResetFlags, kResetFlags);
  EXPECT_EQ(R().run_counter, 0);
  EXPECT_EQ(R().run_counter_2, 0);
  EXPECT_EQ(R().run_arrays[0][0], 0);
  EXPECT_DOUBLE_EQ(R().run_clock, 0.0);
  EXPECT_DOUBLE_EQ(R().run_third, -1.0);
  EXPECT_TRUE(R().command_objects.empty());
  EXPECT_EQ(windows_.redraws.back(), std::make_pair(row_, true));
  EXPECT_EQ(path_.states.back(), row_);

  Running(kRunRunning, 3);
  StopSimulation(row_);
  EXPECT_EQ(R().run_state, kRunEditing);
  EXPECT_EQ(R().run_word, 0) << "stop clears the run mode";
  // Masked with all the reset bits, the flags must equal kStopFlags alone: a stop that also set
  // another reset bit would fail here.
  EXPECT_EQ(R().flags & kResetFlags, kStopFlags);
  EXPECT_EQ(R().run_counter + R().run_counter_2 + R().run_arrays[0][0], 0);
  EXPECT_DOUBLE_EQ(R().run_third, -1.0);
  EXPECT_TRUE(R().command_objects.empty());

  const size_t redraws = windows_.redraws.size();
  StopSimulation(row_);
  ResetRun(row_);
  EXPECT_EQ(windows_.redraws.size(), redraws) << "an editing sheet: nothing to end";
}

// During a step both commands leave the row unfinished, but differently: stop replaces the state
// with kRunDeferredStop and clears the mode at once, while reset keeps the running and in-step
// bits, adds kRunStopWhileStepping and leaves mode 1.
TEST_F(RunCommandsTest, StopInsideAStepLeavesTheStopToTheRunLoop) {
  Running(kRunRunning | kRunInStep, 1);
  const size_t redraws = windows_.redraws.size();
  StopSimulation(row_);
  EXPECT_EQ(R().run_state, kRunDeferredStop);
  EXPECT_EQ(windows_.redraws.size(), redraws) << "no redraw inside a step";
  EXPECT_EQ(R().run_word, 0);

  Running(kRunRunning | kRunInStep, 1);
  ResetRun(row_);
  EXPECT_EQ(R().run_state, kRunRunning | kRunInStep | kRunStopWhileStepping);
  EXPECT_EQ(R().run_word, 1);
}

TEST_F(RunCommandsTest, AnObjectSheetActsOnItsParent) {
  const int child = OpenSheet("child", kSheetObject, 0, 0, 100, 100, 60, 60, 1.0, 0, 0, 0);
  ASSERT_GT(child, 0);
  // This link redirects the commands: SetRunMode(child, 2) puts 2 in the parent's run_word and
  // leaves the child's at 0.
  GetSheetRow(child)->parent = row_;
  SetRunMode(child, 2);
  EXPECT_EQ(R().run_word, 2);
  EXPECT_EQ(GetSheetRow(child)->run_word, 0);
  R().run_word = 0;
  ToggleRun(child);
  EXPECT_EQ(R().run_state, kRunRunning);
  EXPECT_EQ(GetSheetRow(child)->run_state, kRunEditing);
  StopSimulation(child);
  EXPECT_EQ(R().run_state, kRunEditing);
  EXPECT_NE(R().flags & kStopFlags, 0);
}

}  // namespace
