#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/edit_selection.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

using Names = std::vector<std::string>;

class EditSelectionTest : public SelectionTest {};

TEST_F(EditSelectionTest, DeletingAGroupDeletesItsMembers) {
  Component("a", 0, 0, 10, 10);
  Component("b", 20, 0, 30, 10);
  Component("keep", 40, 0, 50, 10);
  KbObject* group = MakeGroup("g", {"a", "b"});
  group->mark = kMarkSelected;
  DeleteSelection(kRow, 1);
  EXPECT_EQ(Obj("a"), nullptr);
  EXPECT_EQ(Obj("b"), nullptr);
  EXPECT_EQ(Obj("g"), nullptr);
  EXPECT_NE(Obj("keep"), nullptr);
  EXPECT_EQ(host_.undo, (std::vector<std::string>{"deleted 3"}));
  const int flags = host_.sheet(kRow).flags;
  EXPECT_EQ(flags & (kSheetFlagMoved | kSheetFlagChanged), kSheetFlagMoved | kSheetFlagChanged);
  EXPECT_EQ(host_.status_texts.front(), kStatusDeleting);
  EXPECT_EQ(host_.status_texts.back(), 0);
}

TEST_F(EditSelectionTest, DeletionIsRefusedOnRunningAndProtectedSheets) {
  struct Case {
    int type, run_state, library, kb_file_mode;
    bool deleted;
  };
  const Case cases[] = {
      {kHostSheetCircuit, 16, 0, 0, false},       // runs: sound stopped, nothing deleted
      {kHostSheetKnowledgeBase, 0, 0, 0, false},  // message 8
      {kHostSheetKnowledgeBase, 0, 0, 1, true},   // while the knowledge base loads
      {kHostSheetType2, 0, 0, 0, false},         {kHostSheetCircuit, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    host_.sheet(kRow).type = c.type;
    host_.sheet(kRow).run_state = c.run_state;
    SetKbFileMode(c.kb_file_mode);
    Component("x", 0, 0, 10, 10)->mark = kMarkSelected;
    DeleteSelection(kRow, 0);
    EXPECT_EQ(Obj("x") == nullptr, c.deleted) << c.type << " " << c.run_state;
    if (Obj("x")) Run("ODO(x)");
  }
}

TEST_F(EditSelectionTest, ArrowMovesWithinASheet) {
  KbObject* a = Component("a", 10, 10, 20, 20);
  PlaceJunction("j", 50 * U, 50 * U);
  // Nothing selected: nothing moves, but the geometry undo entry is balanced.
  MoveOrCopySelection(kRow, kRow, 0, -6144, 1, 0, 0);
  EXPECT_EQ(BoxOf(a), UnitBox(10, 10, 20, 20));
  EXPECT_EQ(host_.undo, (std::vector<std::string>{"begin 3 0 -6144", "end 3"}));

  // A selected port of an unselected junction moves the junction (once).
  Obj("j_1")->mark = kMarkSelected;
  Obj("j_2")->mark = kMarkSelected;
  a->mark = kMarkSelected;
  MoveOrCopySelection(kRow, kRow, 6144, 0, 1, 0, 0);
  EXPECT_EQ(BoxOf(a), UnitBox(16, 10, 26, 20));
  EXPECT_EQ(BoxOf(Obj("j")), UnitBox(46, 40, 66, 60));
}

TEST_F(EditSelectionTest, MovingToAnotherSheetLosesNothingWhenThePasteIsRefused) {
  constexpr int kTarget = 5;
  Component("a", 0, 0, 10, 10)->mark = kMarkSelected;
  host_.paste_result = false;
  MoveOrCopySelection(kRow, kTarget, 0, 0, 1, 0, 0);
  EXPECT_NE(Obj("a"), nullptr);
  host_.paste_result = true;
  MoveOrCopySelection(kRow, kTarget, 0, 0, 1, 0, 0);
  EXPECT_EQ(Obj("a"), nullptr);
  EXPECT_EQ(host_.clipboard, (std::vector<std::pair<char, int>>{
                                 {'C', kRow}, {'V', kTarget}, {'C', kRow}, {'V', kTarget}}));
}

TEST_F(EditSelectionTest, TargetsThatTakeNoObjects) {
  constexpr int kTarget = 5;
  Component("a", 0, 0, 10, 10)->mark = kMarkSelected;
  // A knowledge-base target is refused with the sound stopped.
  host_.sheet(kTarget).type = kHostSheetKnowledgeBase;
  MoveOrCopySelection(kRow, kTarget, 0, 0, 1, 0, 0);
  EXPECT_EQ(host_.stop_sound_calls, 1);
  // A full target.
  host_.sheet(kTarget).type = kHostSheetCircuit;
  host_.options.max_object_number = 0;
  Component("t", 0, 0, 10, 10, kTarget);
  MoveOrCopySelection(kRow, kTarget, 0, 0, 1, 0, 0);
  EXPECT_EQ(CopySelectionToSheet(kRow, kTarget, 0, 0, 0), 0);
  EXPECT_TRUE(host_.clipboard.empty());
  EXPECT_NE(Obj("a"), nullptr);
}

TEST_F(EditSelectionTest, CopyingFromAKnowledgeBaseSheetKeepsBoxesOnTheSheet) {
  constexpr int kKbSheet = 1;
  constexpr int kTarget = 5;
  host_.sheet(kKbSheet).type = kHostSheetKnowledgeBase;
  Run("OCO(Bauteil [rechteck])");
  Run("OCO(Part [Bauteil])");
  KbObject* source = Place("s", "Part", -10 * U, 0, 10 * U, 10 * U, kKbSheet);
  source->mark = kMarkSelected;
  CopySelectionToSheet(kKbSheet, kTarget, 4 * U, 0, 1);
  KbObject* copy = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i)->sheet_row == kTarget) copy = ObjectTableEntry(i);
  ASSERT_NE(copy, nullptr);
  // The offset 4 is raised to 10 so that x1 = -10 lands on 0.
  EXPECT_EQ(copy->box[0], 0);
  EXPECT_EQ(host_.undo.back(), "inserted 5");
}

TEST_F(EditSelectionTest, RotateAndResize) {
  KbObject* a = Component("a", 0, 0, 20, 10);
  a->mark = kMarkSelected;
  RotateSelection(kRow, 90);
  EXPECT_EQ(kb::ReadSlot<int>(a, SymText(names::kSymAngle)).value_or(0), 90);
  EXPECT_EQ(host_.undo.front(), "rotation 3 90");
  // Only circuits turn.
  host_.sheet(kRow).type = kHostSheetKnowledgeBase;
  RotateSelection(kRow, 90);
  EXPECT_EQ(kb::ReadSlot<int>(a, SymText(names::kSymAngle)).value_or(0), 90);

  host_.sheet(kRow).type = kHostSheetCircuit;
  ResizeObject(Index(a), 30 * U, 40 * U, 10 * U, 20 * U);
  EXPECT_EQ(BoxOf(a), UnitBox(10, 20, 30, 40));
  host_.sheet(kRow).run_state = 16;
  ResizeObject(Index(a), 0, 0, U, U);
  EXPECT_EQ(BoxOf(a), UnitBox(10, 20, 30, 40));
}

}  // namespace
