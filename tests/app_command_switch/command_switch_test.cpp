/*
 * Sends command numbers through CommandSwitch and checks, from the calls RecordingOwners notes
 * down, which owner they reach. A command normally runs its branch and then a tail of two calls,
 * UpdateCommandStates and GetActionAtPoint, so two calls mean that nothing else happened, and
 * StopSound marks an unknown number. Commands that return early or run out of memory skip the
 * tail. Run clears the recorded calls first, while the sheets and their flags carry over from one
 * command to the next within a test.
 */
#include "app/command_switch/command_switch.h"

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "core/out_of_memory.h"
#include "platform/testing/scripted_message_box.h"
#include "recording_owners.h"
#include "switch_routes.h"

namespace {

constexpr int kSheet = 5;

class CommandSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTestMessageTexts();
    owners.sheets[kSheet] = FakeSheet{};
    owners.active_sheet = kSheet;
  }
  int Run(int command, int sheet = kSheet, int x = 0, int y = 0) {
    owners.calls.clear();
    return commands.ExecuteCommand(command, sheet, x, y);
  }
  RecordingOwners owners;
  // Declared after the owners it is built from, since members are initialised in declaration
  // order.
  CommandSwitch commands{owners};
};

// A command, the sheet type to set before it runs and the owner call expected from it.
struct Route {
  int command;
  int sheet_type;
  const char* owner;
};

// Each fixed command reaches its owner on a sheet of the kind it acts on.
TEST_F(CommandSwitchTest, FixedCommandsReachTheirOwners) {
  for (const SwitchRoute& route : kSwitchRoutes) {
    owners.sheets[kSheet].type = route.sheet_type;
    Run(route.command);
    EXPECT_TRUE(owners.Called(route.owner)) << route.command << " should reach " << route.owner;
    EXPECT_FALSE(owners.Called("StopSound")) << route.command << " fell to the default branch";
  }
}

TEST_F(CommandSwitchTest, NumberedRangesReachTheirOwners) {
  // Pairs of a low and a high number from a range, with a sheet type it works on.
  const Route routes[] = {
      {5001, 3, "GetLibraryEntry"},     {7999, 9, "GetLibraryEntry"},
      {8600, 3, "UpdateAllSheetViews"}, {8607, 3, "UpdateAllSheetViews"},
      {9000, 3, "GetRecentFile"},       {9007, 3, "GetRecentFile"},
      {9510, 3, "OpenProjectMember"},   {9899, 3, "OpenProjectMember"},
      {10000, 3, "OpenLibraryFolder"},  {10099, 3, "OpenLibraryFolder"},
  };
  for (const Route& route : routes) {
    owners.sheets[kSheet].type = route.sheet_type;
    Run(route.command);
    EXPECT_TRUE(owners.Called(route.owner)) << route.command;
    EXPECT_FALSE(owners.Called("StopSound")) << route.command;
    // Must be back at 0 once the command has ended.
    EXPECT_EQ(owners.command_in_progress, 0) << route.command;
  }
}

// Ids no row or range knows only stop a playing sound, then the tail runs: 2286 from the keys
// of a type-10 sheet, and the menu headings.
TEST_F(CommandSwitchTest, UnknownIdsOnlyStopTheSound) {
  // 8608, 9008 and 10100 each lie one past the highest number tested in their range above.
  for (int command : {2286, 9501, 9502, 0, -1, 8608, 9008, 10100, 4999, 99999}) {
    owners.sheets[kSheet].type = 10;
    Run(command);
    ASSERT_EQ(owners.calls.size(), 3u) << command;
    EXPECT_EQ(owners.calls[0], "StopSound 0 0");
    EXPECT_EQ(owners.calls[1], "UpdateCommandStates 5 0");
    EXPECT_EQ(owners.calls[2], "GetActionAtPoint 5 0");
  }
}

TEST_F(CommandSwitchTest, NothingHereCommandsCallNoOwner) {
  for (int command : {133, 134, 136, 137, 2199, 2474}) {
    Run(command);
    // No StopSound either, which tells these numbers from unknown ones.
    EXPECT_EQ(owners.calls.size(), 2u) << command;  // the tail only
  }
}

TEST_F(CommandSwitchTest, RunModesOfASubWindowSetItsParents) {
  owners.sheets[7] = FakeSheet{};
  owners.sheets[kSheet].type = 7;
  // This 7 is the parent's sheet number; the 7 above is the sub-window's type.
  owners.sheets[kSheet].parent = 7;
  const std::pair<int, int> modes[] = {
      {names::kCmdRunMode3, 3}, {names::kCmdRunMode2, 2}, {names::kCmdRunMode1, 1}};
  for (auto [command, mode] : modes) {
    Run(command);
    EXPECT_EQ(owners.sheets[7].run_mode, mode);
    EXPECT_EQ(owners.sheets[kSheet].run_mode, 0);
  }
  // A parent outside the document table is no parent: nothing changes.
  owners.sheets[kSheet].parent = 900;
  Run(names::kCmdRunMode3);
  EXPECT_FALSE(owners.Called("SetSheetRunMode"));
  // A type-3 sheet takes the mode itself.
  owners.sheets[kSheet].type = 3;
  Run(names::kCmdRunMode2);
  EXPECT_EQ(owners.sheets[kSheet].run_mode, 2);
  Run(names::kCmdRunMode1, 0);
  EXPECT_FALSE(owners.Called("SetSheetRunMode"));
}

TEST_F(CommandSwitchTest, SheetNumbersOutsideTheDocumentTableAreNoSheet) {
  for (int sheet : {0, -3, 512, 100000}) {
    // The number gets an entry among the fake sheets, so the switch has to turn it down by its
    // value and not because the sheet is missing.
    owners.sheets[sheet] = FakeSheet{};
    for (int command : {names::kCmdSave, names::kCmdCut, names::kCmdPaste, names::kCmdStartRun,
                        names::kCmdDrawingSize}) {
      Run(command, sheet);
      EXPECT_EQ(owners.calls.size(), 2u) << command << " on " << sheet;
    }
  }
}

// The clipboard commands the keys send (cut, copy, paste) and the run reset, as the sheet keys
// use them.
TEST_F(CommandSwitchTest, ClipboardAndResetCommandsOfTheKeys) {
  // 16 counts as running: paste is refused but copy still works.
  owners.sheets[kSheet].run_state = 16;
  Run(names::kCmdPaste);
  EXPECT_FALSE(owners.Called("PasteFromFile")) << "no paste into a running sheet";
  Run(names::kCmdCopy);
  EXPECT_TRUE(owners.Called("CopySelection"));
  Run(names::kCmdResetRun);
  EXPECT_TRUE(owners.Called("ResetRun"));
  owners.sheets[kSheet].run_state = 0;
  Run(names::kCmdResetRun);
  EXPECT_FALSE(owners.Called("ResetRun")) << "only a running sheet is reset";
  Run(names::kCmdCut);
  // The cut has to come first, or the redraw would still show the cut objects.
  EXPECT_EQ(owners.calls[0], "CutSelection 5 0");
  EXPECT_EQ(owners.calls[1], "RedrawSheetViews 5 0");
  // A type-10 sheet has no run to reset.
  owners.sheets[kSheet].type = 10;
  owners.sheets[kSheet].run_state = 16;
  Run(names::kCmdResetRun);
  EXPECT_FALSE(owners.Called("ResetRun"));
}

TEST_F(CommandSwitchTest, TheTailReturnsThePointerActionOfTheActiveSheet) {
  struct ActionOwners : RecordingOwners {
    int GetActionAtPoint(int sheet) override { return sheet * 10; }
  } action_owners;
  action_owners.active_sheet = 4;
  CommandSwitch s(action_owners);
  // The command names sheet 2, but the tail asks about active sheet 4: 4 * 10 = 40.
  EXPECT_EQ(s.ExecuteCommand(names::kCmdNothing2474, 2, 0, 0), 40);
}

TEST_F(CommandSwitchTest, EarlyReturnsSkipTheTail) {
  struct FailingOwners : RecordingOwners {
    int OpenNewCircuitSheet(const std::string&) override { return -7; }
  } failing;
  failing.sheets[kSheet] = FakeSheet{};
  CommandSwitch s(failing);
  // The owner's -7 comes back unchanged instead of the tail's pointer action.
  EXPECT_EQ(s.ExecuteCommand(names::kCmdNewCircuitInFolder, kSheet, 0, 0), -7);
  EXPECT_FALSE(failing.Called("UpdateCommandStates"));
  // A catalogue without reply ends the command at once.
  failing.calls.clear();
  EXPECT_EQ(s.ExecuteCommand(names::kCmdCatalogueFind, kSheet, 0, 0), 0);
  EXPECT_TRUE(failing.Called("QueryPartsCatalogue"));
  EXPECT_FALSE(failing.Called("UpdateCommandStates"));
}

TEST_F(CommandSwitchTest, OutOfMemoryWhileAligningLeavesNoTextOrOpenUndoEntry) {
  // Thrown while the undo entry is open, so the recovery has to close it and bring the status
  // depth back to 0.
  owners.align = [](int, int) -> int { throw OutOfMemory(); };
  EXPECT_EQ(Run(2166), 0);
  EXPECT_TRUE(owners.Called("BeginUndoGeometry"));
  EXPECT_EQ(owners.undo_geometry_open, 0);
  EXPECT_EQ(owners.status_depth, 0);
  EXPECT_FALSE(owners.Called("UpdateCommandStates")) << "the command ended at its recovery point";
  // A successful alignment marks the sheet edited, leaving 0x40 as it was.
  owners.align = nullptr;
  owners.sheets[kSheet].flags = 0x40;
  Run(2166);
  // The edited flag is 0x08: 0x40 | 0x08 = 0x48.
  EXPECT_EQ(owners.sheets[kSheet].flags, 0x48);
  EXPECT_EQ(owners.undo_geometry_open, 0);
  EXPECT_EQ(owners.status_depth, 0);
}

TEST_F(CommandSwitchTest, OptionsThatChangeWindowsFollowTheirNewState) {
  struct OptionOwners : RecordingOwners {
    int state = 1;
    // Records the call, then returns the new state, which decides what the switch does next.
    int ToggleOption(int command) override { return Note("ToggleOption", 0, command), state; }
  } options;
  CommandSwitch s(options);
  s.ExecuteCommand(names::kCmdLargeCursor, 0, 0, 0);
  s.ExecuteCommand(names::kCmdProtectTexts, 0, 0, 0);
  // State 1 is passed on as -1, state 0 as 0.
  EXPECT_TRUE(options.Called("SetAllSheetDisplayModes 0 -1"));
  EXPECT_TRUE(options.Called("DeselectCircuitTexts"));
  options.state = 0;
  options.calls.clear();
  s.ExecuteCommand(names::kCmdLargeCursor, 0, 0, 0);
  s.ExecuteCommand(names::kCmdProtectTexts, 0, 0, 0);
  EXPECT_TRUE(options.Called("SetAllSheetDisplayModes 0 0"));
  EXPECT_FALSE(options.Called("DeselectCircuitTexts")) << "switching protection off keeps it";
  // Turning the parts-list update on rebuilds the menu, off only refreshes the states.
  s.ExecuteCommand(names::kCmdPartsListUpdate, 0, 0, 0);
  // The state is still 0 from above.
  EXPECT_FALSE(options.Called("BuildMainMenu"));
  options.state = 1;
  s.ExecuteCommand(names::kCmdPartsListUpdate, 0, 0, 0);
  EXPECT_TRUE(options.Called("BuildMainMenu"));
}

TEST_F(CommandSwitchTest, AShortageTheHeapReportsEndsTheCommandWithTheMessage) {
  platform::testing::ScriptedMessageBox box;
  // Routes the shortage message to the scripted box, where it can be counted, for the rest of the
  // test.
  platform::ScopedMessageBoxService installed(&box);
  owners.align = [](int, int) -> int { throw std::bad_alloc(); };
  EXPECT_EQ(Run(2170), 0);
  EXPECT_EQ(owners.undo_geometry_open, 0);
  EXPECT_EQ(owners.status_depth, 0);
  EXPECT_EQ(box.asked().size(), 1u);
  // The shortage state is not part of the fixture and would carry over into later tests.
  ResetOutOfMemoryState();
}

TEST_F(CommandSwitchTest, GroupingMarksEditedAndRecordsItsUndo) {
  struct GroupingOwners : RecordingOwners {
    int GroupSelection(int sheet) override { return Note("GroupSelection", sheet), 1; }
  } grouping;
  grouping.sheets[kSheet] = FakeSheet{};
  grouping.sheets[kSheet].flags = 0x41;
  CommandSwitch s(grouping);
  s.ExecuteCommand(names::kCmdGroup, kSheet, 0, 0);
  // 0x41 becomes 0x09: 0x08 is set, 0x40 cleared and 0x01 kept. Aligning, in contrast, keeps 0x40.
  EXPECT_EQ(grouping.sheets[kSheet].flags, 0x09);
  EXPECT_TRUE(grouping.Called("RecordUndoGroupsCreated"));
  EXPECT_EQ(grouping.status_depth, 0);
  // Undo sets 0x1 and 0x2 and leaves 0x8 and 0x40 alone.
  grouping.sheets[kSheet].flags = 0x40;
  s.ExecuteCommand(names::kCmdUndo, kSheet, 0, 0);
  EXPECT_EQ(grouping.sheets[kSheet].flags, 0x43);
}

}  // namespace
