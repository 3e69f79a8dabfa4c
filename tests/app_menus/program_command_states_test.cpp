// The program's command-state facts over a real knowledge base and sheet table: the selection
// as the counts see it, the run state a sub-window takes from its parent, the undo entries.
#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/program_command_states.h"
#include "app/program/program_menu_sources.h"
#include "sheets/sheet_table.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

class ProgramStatesTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    ResetSheetTable();
    auto& rows = GetSheetTable().rows;
    rows.resize(kRow + 2);
    rows[kRow].type = 3;
    rows[kRow].name = "circuit.ct";
    rows[kRow + 1].type = 7;
    rows[kRow + 1].parent = kRow;
  }
  void TearDown() override {
    ResetSheetTable();
    SelectionTest::TearDown();
  }
  ProgramCommandStates states;
};

TEST_F(ProgramStatesTest, AMemberPickedOutOfItsGroupAndTheWholeGroup) {
  Component("v1", 0, 0, 10, 10);
  Component("v2", 20, 0, 30, 10);
  KbObject* group = MakeGroup("g1", {"v1", "v2"});
  Obj("v1")->mark = 1;
  CommandStateFacts f = states.Facts(kRow);
  EXPECT_TRUE(f.has_objects);
  EXPECT_EQ(f.type, 3);
  ASSERT_EQ(f.objects.size(), 1u);
  EXPECT_TRUE(f.objects[0].group_member);
  EXPECT_TRUE(f.objects[0].group_unselected);
  EXPECT_EQ(CountSelection(f.objects, false).selected, 0);

  group->mark = 1;
  Obj("v2")->mark = 1;
  f = states.Facts(kRow);
  const SelectionCounts c = CountSelection(f.objects, false);
  EXPECT_EQ(c.selected, 1);  // the group; its members are not counted
  EXPECT_TRUE(c.group_selected);
  EXPECT_EQ(c.ungrouped, 1);
}

// The selected objects carry their picture slot (own or their class's), which the component
// picture command's rule compares.
TEST_F(ProgramStatesTest, TheSelectionsPictureFiles) {
  KbObject* v1 = Component("v1", 0, 0, 10, 10);
  KbObject* v2 = Component("v2", 20, 0, 30, 10);
  v1->mark = v2->mark = 1;
  CommandStateFacts f = states.Facts(kRow);
  ASSERT_EQ(f.objects.size(), 2u);
  EXPECT_EQ(f.objects[0].picture, "");
  EXPECT_FALSE(CountSelection(f.objects, false).picture);

  Run(Format("OSV(Valve %s SYMBOL valve.bmp)", SymText(names::kSymPictureFile)));
  f = states.Facts(kRow);
  EXPECT_EQ(f.objects[0].picture, "valve.bmp");
  EXPECT_TRUE(CountSelection(f.objects, false).picture);

  Run(Format("OSV(v2 %s STRING other.bmp)", SymText(names::kSymPictureFile)));
  f = states.Facts(kRow);
  EXPECT_EQ(f.objects[1].picture, "other.bmp");
  EXPECT_FALSE(CountSelection(f.objects, false).picture);
  v1->mark = 0;
  EXPECT_TRUE(CountSelection(states.Facts(kRow).objects, false).picture);
}

TEST_F(ProgramStatesTest, RowsRunStatesAndUndo) {
  EXPECT_EQ(states.Facts(0).row, 0);
  EXPECT_EQ(states.Facts(kRow + 5).type, 0);  // no such row: no window
  SheetRow& row = *GetSheetRow(kRow);
  row.run_state = 0x10;
  row.undo.resize(3);
  row.undo[1].kind = 2;
  row.undo[2].kind = 5;
  row.undo_current = 1;
  row.undo_top = 2;
  CommandStateFacts f = states.Facts(kRow);
  EXPECT_FALSE(f.has_objects);
  EXPECT_EQ(f.run_state, 0x10);
  EXPECT_TRUE(f.has_undo_array);
  EXPECT_EQ(f.undo_kind, 2);
  EXPECT_EQ(f.redo_kind, 5);
  // A sub-window runs as its parent does.
  f = states.Facts(kRow + 1);
  EXPECT_EQ(f.type, 7);
  EXPECT_EQ(f.run_state, 0x10);
  EXPECT_TRUE(f.parent_running);
}

}  // namespace

namespace {

TEST(ProgramMenuSources, RecentFilesByTitleElsePath) {
  SetRecentFileList({"/no/such/folder/first.ct", "/no/such/folder/second.ct"});
  ProgramMenuSources sources;
  EXPECT_EQ(sources.RecentFileTitles(),
            (std::vector<std::string>{"/no/such/folder/first.ct", "/no/such/folder/second.ct"}));
  SetRecentFileList({});
  EXPECT_TRUE(sources.RecentFileTitles().empty());
}

}  // namespace
