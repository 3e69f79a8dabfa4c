/*
 * Copies, cuts and pastes marked circuit objects through misc/clipbrd.ct in a scratch base folder.
 * Objects are created by command text, then get their sheet row, box and selection mark by hand,
 * because a copy goes by the marks. The sheet's marker carries the paste offset between calls, so
 * the order matters: a copy sets it back to 12 and the pastes after it move on from there.
 */
#include <filesystem>

#include "app/session/clipboard_file.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "workspace_fixture.h"

namespace {

class ClipboardTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // Framed objects move by their box.
    Run({std::string("OSV(rechteck ") + names::StringTableText(names::kSymDrawType) + " INT 5)"});
  }
  KbObject* Place(const char* name, const char* class_name, int row, int x) {
    Run({std::string("OCI(") + name + " [" + class_name + "])"});
    KbObject* o = FindObject(name);
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[0] = x;
    o->box[1] = x;
    o->box[2] = x + 10240;
    o->box[3] = x + 10240;
    o->mark = kMarkSelected;
    return o;
  }
  int Row() {
    return OpenSheet(base_.File("ct/a.ct").c_str(), kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0,
                     0, 0);
  }
  // The selected objects' smallest x after a paste.
  static int SelectedLeft(int row) {
    // Stays INT_MAX when nothing on the row is selected, so a paste that selects nothing fails the
    // offset check instead of passing as 0.
    int left = INT_MAX;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && o->mark == kMarkSelected)
        left = std::min(left, o->box[0]);
    return left;
  }
};

TEST_F(ClipboardTest, RepeatedPastesMoveOnByTwoGridStepsAndStartAgain) {
  const int row = Row();
  ASSERT_GT(row, 0);
  Place("v1", "Valve", row, 51200);
  ASSERT_EQ(CopySelection(row, nullptr), 1);
  EXPECT_TRUE(base_.Exists("misc/clipbrd.ct"));
  EXPECT_EQ(GetSheetRow(row)->marker, 12);  // grid step 6
  // Without a window the box is centred in its own size plus the margin.
  const int centred = kPasteMargin / 2;
  for (int k = 1; k <= 22; ++k) {
    ASSERT_NE(PasteFromFile(row, nullptr, 0, 0), 0) << k;
    // The 21st paste lies 12 * 21 = 252 units off; the 22nd falls back to 0 instead of 264. The
    // smallest x can only match if earlier pastes, which lie further left, are no longer selected.
    const int expected_offset = k <= 21 ? 12 * k : 0;
    EXPECT_EQ(SelectedLeft(row) - centred, expected_offset * 1024) << k;
  }
  // A copy starts the offsets again.
  ASSERT_EQ(CopySelection(row, nullptr), 1);
  EXPECT_EQ(GetSheetRow(row)->marker, 12);
}

TEST_F(ClipboardTest, WiresAloneLeaveNoClipboardFile) {
  const int row = Row();
  Place("w1", "Leitung", row, 0);
  EXPECT_EQ(CopySelection(row, nullptr), 1);
  EXPECT_FALSE(base_.Exists("misc/clipbrd.ct"));
}

TEST_F(ClipboardTest, AFailedCopyCutsNothingAndKeepsANamedFile) {
  const int row = Row();
  Place("v1", "Valve", row, 0);
  // A plain file named misc blocks the folder of that name, so the clipboard file cannot be
  // written.
  base_.Write("misc", "a file where the folder should be");
  EXPECT_EQ(CutSelection(row, nullptr), 0);
  EXPECT_NE(FindObject("v1"), nullptr);
  std::filesystem::remove(base_.File("misc"));
  EXPECT_EQ(CutSelection(row, nullptr), 1);
  EXPECT_EQ(FindObject("v1"), nullptr);
}

TEST_F(ClipboardTest, ARunningSheetTakesNothingIn) {
  const int row = Row();
  Place("v1", "Valve", row, 0);
  ASSERT_EQ(CopySelection(row, nullptr), 1);
  GetSheetRow(row)->run_state = kRunRunning;
  EXPECT_EQ(PasteFromFile(row, nullptr, 1, 1), 0);
  // Cleared so that the next refusal comes from the missing file alone.
  GetSheetRow(row)->run_state = 0;
  EXPECT_EQ(PasteFromFile(row, base_.File("misc/none.ct").c_str(), 1, 1), 0);
}

}  // namespace
