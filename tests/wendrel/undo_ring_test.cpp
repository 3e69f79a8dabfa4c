#include "wendrel/undo_ring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor_fixture.h"
#include "wendrel/diagram_sheet.h"

namespace wendrel {
namespace {

class UndoRingTest : public wendrel_test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    appendChild(host_.root, new DiagramSheet());
    resetUndo();
    host_.is_saved = true;
  }
  // One edit: the step count becomes 10 + n.
  void Edit(int n) {
    editorState().current_sheet->setMaxSteps(10 + n);
    recordUndoStep();
  }
  int Steps() { return editorState().current_sheet->maxSteps(); }
};

TEST_F(UndoRingTest, ResetLeavesBothButtonsOffAndTheLoadedDiagramInSnapshotZero) {
  EXPECT_FALSE(host_.undo_enabled);
  EXPECT_FALSE(host_.redo_enabled);
  EXPECT_EQ(editorState().undo_index, 0);
  EXPECT_EQ(editorState().undo_count, 0);
  EXPECT_TRUE(std::filesystem::exists(undoSnapshotPath(0)));
}

TEST_F(UndoRingTest, FiftyStepsBackAtMost) {
  for (int n = 1; n <= 60; ++n) Edit(n);
  EXPECT_EQ(editorState().undo_count, 50);
  EXPECT_EQ(editorState().undo_index, 60 % 51);
  EXPECT_FALSE(host_.is_saved);
  for (int i = 0; i < 50; ++i) undo();
  EXPECT_EQ(Steps(), 20);  // the state after the tenth edit
  EXPECT_FALSE(host_.undo_enabled);
  EXPECT_TRUE(host_.redo_enabled);
  undo();  // only disables Undo
  EXPECT_EQ(Steps(), 20);
  EXPECT_FALSE(host_.undo_enabled);
  for (int i = 0; i < 50; ++i) redo();
  EXPECT_EQ(Steps(), 70);
  EXPECT_FALSE(host_.redo_enabled);
  EXPECT_TRUE(host_.undo_enabled);
}

TEST_F(UndoRingTest, AnEditAfterUndoDropsTheRedoSteps) {
  Edit(1);
  Edit(2);
  undo();
  EXPECT_EQ(Steps(), 11);
  EXPECT_TRUE(host_.redo_enabled);
  Edit(5);
  EXPECT_EQ(editorState().redo_count, 0);
  EXPECT_FALSE(host_.redo_enabled);
  redo();  // nothing to redo: Redo stays off
  EXPECT_EQ(Steps(), 15);
  EXPECT_FALSE(host_.redo_enabled);
}

TEST_F(UndoRingTest, IndexWrapsBothWays) {
  for (int n = 1; n <= 50; ++n) Edit(n);
  EXPECT_EQ(editorState().undo_index, 50);
  Edit(51);
  EXPECT_EQ(editorState().undo_index, 0);
  undo();
  EXPECT_EQ(editorState().undo_index, 50);
  EXPECT_EQ(Steps(), 60);
}

TEST_F(UndoRingTest, AFailedSnapshotLeavesNoOldStateBehind) {
  for (int n = 1; n <= 51; ++n) Edit(n);  // slot 0 now holds the 51st edit
  ASSERT_TRUE(std::filesystem::exists(undoSnapshotPath(1)));
  // The folder becomes unusable: slot 1 is a folder now, so its snapshot cannot be written.
  std::filesystem::remove(undoSnapshotPath(1));
  std::filesystem::create_directory(undoSnapshotPath(1));
  Edit(52);
  std::filesystem::remove(undoSnapshotPath(1));
  EXPECT_EQ(editorState().undo_index, 1);
  undo();  // back to slot 0: the 51st edit
  EXPECT_EQ(Steps(), 61);
  redo();  // slot 1 has no snapshot: the sheet stays, counters still move
  EXPECT_EQ(Steps(), 61);
  EXPECT_EQ(editorState().undo_index, 1);
}

TEST_F(UndoRingTest, CleanUpRemovesEverySnapshot) {
  for (int n = 1; n <= 5; ++n) Edit(n);
  cleanUpUndoFiles();
  for (int i = 0; i < kUndoSlots; ++i)
    EXPECT_FALSE(std::filesystem::exists(undoSnapshotPath(i))) << i;
}

TEST_F(UndoRingTest, NothingIsRecordedWithoutAHost) {
  editorState().host = nullptr;
  const int index = editorState().undo_index;
  recordUndoStep();
  EXPECT_EQ(editorState().undo_index, index);
}

}  // namespace
}  // namespace wendrel
