/*
 * Deletes, moves, copies, turns and resizes the selection, first on circuit and knowledge-base
 * sheets, then in library windows. The tests mark objects, make the call and read the effect from
 * the object table and from the fake host, which records undo entries, status texts, clipboard
 * steps and library file requests. The host's scripted answers, such as a refused paste or a reply
 * to a deletion, decide the path taken. The sheet's type, run state and library number decide
 * whether an edit is allowed at all.
 */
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
  // One undo entry covers the group and both members.
  EXPECT_EQ(host_.undo, (std::vector<std::string>{"deleted 3"}));
  const int flags = host_.sheet(kRow).flags;
  EXPECT_EQ(flags & (kSheetFlagMoved | kSheetFlagChanged), kSheetFlagMoved | kSheetFlagChanged);
  // The status text is set while deleting and cleared to 0 at the end.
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
    // Set in each round, so the loading mode of the third case does not reach the later ones; the
    // last case leaves it at 0.
    SetKbFileMode(c.kb_file_mode);
    Component("x", 0, 0, 10, 10)->mark = kMarkSelected;
    DeleteSelection(kRow, 0);
    EXPECT_EQ(Obj("x") == nullptr, c.deleted) << c.type << " " << c.run_state;
    // A refused deletion leaves x on the sheet, and the next round needs its name again.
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
  // 6144 is six units. Both ports of j are selected, yet its left edge goes from 40 to 46 and not
  // to 52.
  MoveOrCopySelection(kRow, kRow, 6144, 0, 1, 0, 0);
  EXPECT_EQ(BoxOf(a), UnitBox(16, 10, 26, 20));
  EXPECT_EQ(BoxOf(Obj("j")), UnitBox(46, 40, 66, 60));
}

TEST_F(EditSelectionTest, MovingToAnotherSheetLosesNothingWhenThePasteIsRefused) {
  constexpr int kTarget = 5;
  Component("a", 0, 0, 10, 10)->mark = kMarkSelected;
  host_.paste_result = false;
  // Between sheets a move is a copy to the clipboard, a paste and then the deletion. The source
  // may go only after the paste has succeeded, or a refused paste would lose it.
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
  // With a limit of 0 the single object t already fills the target.
  host_.options.max_object_number = 0;
  Component("t", 0, 0, 10, 10, kTarget);
  MoveOrCopySelection(kRow, kTarget, 0, 0, 1, 0, 0);
  EXPECT_EQ(CopySelectionToSheet(kRow, kTarget, 0, 0, 0), 0);
  // All these refusals come before the clipboard is touched.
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
  // The copy's name is not known here, so it is found as the object on the target sheet.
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
  // The angle stays 90 instead of going on to 180.
  RotateSelection(kRow, 90);
  EXPECT_EQ(kb::ReadSlot<int>(a, SymText(names::kSymAngle)).value_or(0), 90);

  host_.sheet(kRow).type = kHostSheetCircuit;
  // The corners are given in reverse; the stored box must still have its smaller coordinates
  // first.
  ResizeObject(Index(a), 30 * U, 40 * U, 10 * U, 20 * U);
  EXPECT_EQ(BoxOf(a), UnitBox(10, 20, 30, 40));
  host_.sheet(kRow).run_state = 16;
  // A running sheet ignores the new size.
  ResizeObject(Index(a), 0, 0, U, U);
  EXPECT_EQ(BoxOf(a), UnitBox(10, 20, 30, 40));
}

// Sets up two library windows. Their numbers, 4 and 5, lie outside 1 to 3, the libraries that
// refuse deletion.
class LibraryEditTest : public SelectionTest {
 protected:
  static constexpr int kOther = kRow + 1;
  void SetUp() override {
    SelectionTest::SetUp();
    host_.sheet(kRow).type = kHostSheetLibrary;
    host_.sheet(kRow).library_number = 4;
    host_.sheet(kOther).type = kHostSheetLibrary;
    host_.sheet(kOther).library_number = 5;
  }
  // Places a selected card of 133 by 133 units that carries a file name. The name \"..\" marks the
  // entry for the parent folder.
  KbObject* Entry(const char* name, const char* file, int x) {
    KbObject* entry = Component(name, x, 0, x + 133, 133);
    Run(Format("OSV(%s %s STRING %s)", name, SymText(names::kSymFileName), file));
    entry->mark = kMarkSelected;
    return entry;
  }
};

// The host answers each request with a code: 0 failed, 2 cancel, 4 deleted, 8 no, 16 delete all.
// The number recorded beside a name is 1 when the user is to be asked and 0 once 16 has been
// answered. After cancel, b is not reached, both cards stay selected and the menu is not rebuilt.
TEST_F(LibraryEditTest, DeleteFollowsEachAnswer) {
  struct Case {
    const char* what;
    std::vector<int> answers;
    std::vector<std::pair<std::string, int>> asked;
    Names selected_after;
    int stops, menus;
  };
  const Case cases[] = {
      {"failed: sound stopped, on", {0, 0}, {{"a", 1}, {"b", 1}}, {"a", "b"}, 2, 1},
      {"deleted: from the start", {4, 4}, {{"a", 1}, {"b", 1}}, {}, 0, 1},
      {"all: asks no more", {16, 4}, {{"a", 1}, {"b", 0}}, {}, 0, 1},
      {"cancel: stops", {2}, {{"a", 1}}, {"a", "b"}, 0, 0},
      {"no: unselected", {8, 4}, {{"a", 1}, {"b", 1}}, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entry("a", "a.ct", 0);
    Entry("b", "b.ct", 200);
    host_.library_delete_answers = c.answers;
    host_.library_deletes.clear();
    host_.stop_sound_calls = 0;
    host_.main_menu_builds = 0;
    DeleteSelection(kRow, 1);
    EXPECT_EQ(host_.library_deletes, c.asked);
    EXPECT_EQ(Selected(), c.selected_after);
    EXPECT_EQ(host_.stop_sound_calls, c.stops);
    EXPECT_EQ(host_.main_menu_builds, c.menus);
    // Deleting library files makes no undo entry.
    EXPECT_TRUE(host_.undo.empty());
    // Both cards are made anew under the same names in the next round.
    Run("ODO(a)");
    Run("ODO(b)");
  }
}

TEST_F(LibraryEditTest, BaseLibrariesRefuseDeletion) {
  // The refusal comes before the host is asked about any file.
  for (int library : {1, 2, 3}) {
    host_.sheet(kRow).library_number = library;
    Entry("a", "a.ct", 0);
    DeleteSelection(kRow, 1);
    EXPECT_TRUE(host_.library_deletes.empty());
    EXPECT_NE(Obj("a"), nullptr);
    Run("ODO(a)");
  }
}

TEST_F(LibraryEditTest, MovesWithinAWindowKeepTheParentAndWritePositions) {
  KbObject* parent = Entry("up", "..", 0);
  KbObject* valve = Entry("v", "valve.ct", 200);
  // Both cards are selected and the offset is 136 units, but the parent entry keeps its place. The
  // new positions are written once for the window, and no file is copied.
  MoveOrCopySelection(kRow, kRow, 136 * 1024, 0, 1, 0, 0);
  EXPECT_EQ(parent->box[0], 0);
  EXPECT_GT(valve->box[0], 200 * 1024);
  EXPECT_EQ(host_.library_positions_written, std::vector<int>{kRow});
  EXPECT_TRUE(host_.library_copies.empty());
}

TEST_F(LibraryEditTest, BetweenWindowsTheFilesAreCopiedOrMoved) {
  Entry("v", "valve.ct", 0);
  MoveOrCopySelection(kRow, kOther, 5, 6, 1, 0, 0);
  CopySelectionToSheet(kRow, kOther, 7, 8, 0);
  // Within one window a copy is made only for a user's library.
  CopySelectionToSheet(kRow, kRow, 9, 9, 0);
  host_.sheet(kRow).library_number = 2;
  CopySelectionToSheet(kRow, kRow, 1, 1, 0);
  // A row holds the source, the target, 1 for a move or 0 for a copy, and the drop offset. The
  // copy at (1, 1) is absent because library 2 is not a user's.
  EXPECT_EQ(host_.library_copies,
            (std::vector<std::vector<int>>{
                {kRow, kOther, 1, 5, 6}, {kRow, kOther, 0, 7, 8}, {kRow, kRow, 0, 9, 9}}));
  // Four calls give four menu builds, although the last one copied nothing.
  EXPECT_EQ(host_.main_menu_builds, 4);
}

TEST_F(LibraryEditTest, LibraryToCircuitKeepsTheEntriesPlacesInOneUndo) {
  constexpr int kCircuit = kRow + 2;
  host_.sheet(kCircuit).type = kHostSheetCircuit;
  Entry("up", "..", 0);
  Entry("v", "valve.ct", 136);
  Entry("w", "other.ct", 272);
  Entry("x", "broken.ct", 408);
  // Each symbol lands at 1000, 1000 selected; the broken one inserts nothing.
  int made = 0;
  // Parts are numbered by successful pastes, so v becomes p0 and w becomes p1; the parent entry
  // and the broken file use up no number.
  host_.paste_library_entry = [&](KbObject* entry, int target) {
    const std::string file = kb::SlotText(entry, SymText(names::kSymFileName));
    if (file == ".." || file == "broken.ct") return false;
    const std::string name = "p" + std::to_string(made++);
    KbObject* part = Component(name.c_str(), 1000, 1000, 1040, 1040, target);
    part->mark = kMarkSelected;
    return true;
  };
  host_.undo.clear();
  // Dropped 10 units right and 5 down of where the cards were picked up.
  CopySelectionToSheet(kRow, kCircuit, 10 * 1024, 5 * 1024, 0);
  ASSERT_EQ(made, 2);
  // Each part centred on the grid point nearest its card's middle carried by the drop.
  const auto centre_x = [](KbObject* o) { return (o->box[0] + o->box[2]) / 2; };
  const auto centre_y = [](KbObject* o) { return (o->box[1] + o->box[3]) / 2; };
  // The cards' middles lie half a unit off the grid: 136 + 66.5 + 10 goes up to 213.
  EXPECT_EQ(centre_x(Obj("p0")), 213 * 1024);
  // 272 + 66.5 + 10 = 348.5 goes up to 349, so the two parts stay 136 units apart like their
  // cards. In y, 66.5 + 5 = 71.5 goes up to 72.
  EXPECT_EQ(centre_x(Obj("p1")), 349 * 1024);
  EXPECT_EQ(centre_y(Obj("p0")), 72 * 1024);
  EXPECT_EQ(Obj("p0")->mark, kMarkSelected);
  EXPECT_EQ(Obj("p1")->mark, kMarkSelected);
  // Undo must be running again after the pastes, so that the whole drop can be entered as one
  // insertion.
  EXPECT_EQ(host_.undo_suspended, 0);
  ASSERT_FALSE(host_.undo.empty());
  EXPECT_EQ(host_.undo.back(), "inserted " + std::to_string(kCircuit));
}

TEST_F(LibraryEditTest, CircuitToLibrarySavesTheSelectionAtTheDropCell) {
  constexpr int kCircuit = kRow + 2;
  host_.sheet(kCircuit).type = kHostSheetCircuit;
  // The corner takes its x of 30 from this object and its y of 20 from the next. The unselected
  // one at (0, 0) must not draw it to the origin.
  Component("left", 30, 50, 40, 60, kCircuit)->mark = kMarkSelected;
  Component("low", 45, 20, 55, 25, kCircuit)->mark = kMarkSelected;
  Component("unselected", 0, 0, 5, 5, kCircuit);
  // The save result is handed back unchanged as the result of the copy.
  host_.library_save_result = 7;
  // The drop point is the selection's top-left corner (30, 20) moved by the drop offset.
  EXPECT_EQ(CopySelectionToSheet(kCircuit, kOther, 100, -4, 0), 7);
  ASSERT_EQ(host_.library_saves.size(), 1u);
  EXPECT_EQ(host_.library_saves[0],
            (std::vector<long long>{kCircuit, kOther, 30LL * U + 100, 20LL * U - 4}));
  // Nothing selected: no file is made.
  Run("ODO(left)");
  Run("ODO(low)");
  EXPECT_EQ(CopySelectionToSheet(kCircuit, kOther, 0, 0, 0), 0);
  // The count is still that of the first call, so the empty selection was refused before any save.
  EXPECT_EQ(host_.library_saves.size(), 1u);
  EXPECT_TRUE(host_.library_copies.empty());
}

}  // namespace
