/*
 * Sends single keys with modifier masks to HandleSheetKey and reads the outcome back from the
 * fixture's host_: commands executed at once, commands posted, display flags, grid state and
 * stamps. Each test starts with kRow as the active sheet, and the handler finds its target through
 * that value, so a test changes the sheet's type, run state or the active sheet to switch a key's
 * meaning. Effects add up within a test, so the expected values after a later key include those of
 * the earlier ones.
 */
#include <string>
#include <vector>

#include "kb/sheet_keys.h"
#include "tests/kb_selection/selection_fixture.h"
#include "commands/command_ids.h"

namespace {

class SheetKeysTest : public SelectionTest {
 protected:
  // The base set-up has to run first, because the active sheet is then set on the host it
  // prepares.
  void SetUp() override {
    SelectionTest::SetUp();
    host_.active_sheet = kRow;
  }
};

TEST_F(SheetKeysTest, ClipboardKeysFollowTheirModifiers) {
  struct Case {
    int key, modifiers;
    int command;  // executed, 0 none
  };
  const Case cases[] = {
      {'c', kModifierCtrl, names::kCmdCopy},
      {kKeyInsert, kModifierCtrl, names::kCmdCopy},
      {'C', kModifierCtrl | kModifierShift, 0},
      {kKeyDelete, kModifierShift, names::kCmdCut},
      {'x', kModifierCtrl, names::kCmdCut},
      {kKeyInsert, kModifierShift, names::kCmdPaste},
      {'v', kModifierCtrl, names::kCmdPaste},
      {'v', kModifierNone, 0},  // toggles display flag 0x400 instead
  };
  for (const Case& c : cases) {
    // The command list is emptied for each row, but the display flags are not, so the check after
    // the loop covers all rows together.
    host_.executed_commands.clear();
    HandleSheetKey(c.key, c.modifiers);
    const std::vector<std::pair<int, int>> expected =
        c.command ? std::vector<std::pair<int, int>>{{c.command, kRow}}
                  : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(host_.executed_commands, expected) << c.key << " " << c.modifiers;
  }
  // The exact value also shows that no other row toggled this flag: had Ctrl+V toggled it too, the
  // plain v that follows would have switched it back to 0.
  EXPECT_EQ(host_.sheet(kRow).display_flags, 0x400);
}

TEST_F(SheetKeysTest, ControlCharactersPostOnlyEnabledCommands) {
  // With no menu command enabled the three characters must post nothing. The same three are then
  // sent again with the commands enabled, so the enabling is the only difference.
  HandleSheetKey(kKeyCtrlC, kModifierCtrl);
  HandleSheetKey(kKeyCtrlV, kModifierCtrl);
  HandleSheetKey(kKeyCtrlX, kModifierCtrl);
  EXPECT_TRUE(host_.posted_commands.empty());
  host_.enabled_menu_commands = {names::kCmdCopy, names::kCmdPaste, names::kCmdCut};
  HandleSheetKey(kKeyCtrlC, kModifierCtrl);
  HandleSheetKey(kKeyCtrlV, kModifierCtrl);
  HandleSheetKey(kKeyCtrlX, kModifierCtrl);
  EXPECT_EQ(host_.posted_commands,
            (std::vector<int>{names::kCmdCopy, names::kCmdPaste, names::kCmdCut}));
}

TEST_F(SheetKeysTest, ArrowsMoveTheSelectionOnCircuitsOnly) {
  KbObject* a = Component("a", 10, 10, 20, 20);
  a->mark = kMarkSelected;
  HandleSheetKey(kKeyUp, kModifierNone);
  // Up takes 6 units off both y values, 10 to 4 and 20 to 14. The next key starts from there, so
  // Right changes x from 10 to 16 and leaves y at 4.
  EXPECT_EQ(BoxOf(a), UnitBox(10, 4, 20, 14));
  HandleSheetKey(kKeyRight, kModifierNone);
  EXPECT_EQ(BoxOf(a), UnitBox(16, 4, 26, 14));
  for (int type : {kHostSheetLibrary, kHostSheetPicture, kHostSheetKnowledgeBase}) {
    host_.sheet(kRow).type = type;
    HandleSheetKey(kKeyDown, kModifierNone);
    EXPECT_EQ(BoxOf(a), UnitBox(16, 4, 26, 14)) << type;
  }
  // Without an active sheet nothing moves.
  host_.sheet(kRow).type = kHostSheetCircuit;
  // The type is a circuit again, so the lack of an active sheet is the only thing left that can
  // stop the move.
  host_.active_sheet = 0;
  HandleSheetKey(kKeyDown, kModifierNone);
  EXPECT_EQ(BoxOf(a), UnitBox(16, 4, 26, 14));
}

TEST_F(SheetKeysTest, EscapeEndsTheToolAndClearsTheSelection) {
  KbObject* a = Component("a", 10, 10, 20, 20);
  a->mark = kMarkSelected;
  SetToolMode(6);
  HandleSheetKey(kKeyEscape, kModifierNone);
  EXPECT_EQ(ToolMode(), -1);
  EXPECT_EQ(a->mark, kMarkNone);
  // Only the two low bits are compared, so other sheet flags may change without failing this.
  EXPECT_EQ(host_.sheet(kRow).flags & 0x3, 0x3);
  EXPECT_EQ(host_.circuit_stamps, 1);
  EXPECT_EQ(host_.positive_shifts.size(), 1u);
}

TEST_F(SheetKeysTest, LettersToggleDisplayFlagsAndTheGrid) {
  HandleSheetKey('p', kModifierNone);
  // A capital letter with Shift counts as well as a plain small one, and the flags of both presses
  // are combined.
  HandleSheetKey('E', kModifierShift);
  EXPECT_EQ(host_.sheet(kRow).display_flags, 0x4 | 0x8000);
  // F needs its knowledge-base object.
  HandleSheetKey('f', kModifierNone);
  EXPECT_EQ(host_.sheet(kRow).display_flags, 0x4 | 0x8000);
  Run(Format("OCO(%s [])", StrText(names::kStrDisplayFlagObject)));
  HandleSheetKey('f', kModifierNone);
  EXPECT_EQ(host_.sheet(kRow).display_flags, 0x4 | 0x8000 | 0x1000);
  HandleSheetKey('g', kModifierNone);
  EXPECT_TRUE(host_.sheet(kRow).grid_visible);
  host_.sheet(kRow).run_state = 16;
  HandleSheetKey('g', kModifierNone);
  // The grid was switched on just before, so a toggle in run state 16 would show here as false.
  EXPECT_TRUE(host_.sheet(kRow).grid_visible);
}

TEST_F(SheetKeysTest, StepSheetKeysExecuteTheirCommands) {
  host_.sheet(kRow).type = kHostSheetStep;
  HandleSheetKey(kKeyPlus, kModifierNone);
  HandleSheetKey(kKeySpace, kModifierNone);
  HandleSheetKey(kKeyMinus, kModifierNone);
  EXPECT_EQ(
      host_.executed_commands,
      (std::vector<std::pair<int, int>>{
          {names::kCmdStepOn, kRow}, {names::kCmdStepOn, kRow}, {names::kCmdResetRun, kRow}}));
}

}  // namespace
