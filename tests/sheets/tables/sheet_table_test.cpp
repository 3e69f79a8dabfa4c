/*
 * Drives the sheet table through its public functions against an in-memory window layer, then
 * checks both sides: what the rows hold, and which calls and records reached the fake. The window
 * number the fake picks becomes the sheet's row number, so a test can steer rows through
 * next_number. The table is shared state, so the fixture resets it around each test, and a test
 * that needs other options resets it again. The fake returns 7 from applying a window record,
 * which lets a test tell an answer passed on from the window layer from one the table gave by
 * itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"

namespace {

// A window layer that keeps window records in a map and hands out the first free number.
class FakeWindows : public SheetWindowLayer {
 public:
  // The search starts at next_number, or at 1 when that is zero or less, and steps over numbers
  // still in the map: with only sheet 1 open the next gets 2, or 3 if next_number is 3. A number
  // past last_number refuses the window and stores nothing.
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    int n = next_number > 0 ? next_number : 1;
    while (windows.count(n)) ++n;
    if (n > last_number) return false;
    // The number goes into the caller's record before the copy is stored, so both carry it.
    info.sheet = n;
    windows[n] = info;
    return true;
  }
  // The pointer leads into the map, so a caller edits the stored record itself. std::map keeps it
  // valid while other sheets come and go, until this sheet's own record is erased.
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    auto it = windows.find(sheet);
    return it == windows.end() ? nullptr : &it->second;
  }
  int ApplySheetWindowInfo(SheetWindowInfo* info) override {
    // The text is copied at the call because a caption is not kept for a later look.
    applied.push_back(info->second_name.empty() ? info->title : info->second_name);
    return 7;
  }
  int ActivateSheetWindow(int sheet) override {
    activated.push_back(sheet);
    return 1;
  }
  int CloseSheetWindow(int sheet) override {
    if (refuse_close) return 0;
    windows.erase(sheet);
    return 1;
  }
  // Unlike CloseSheetWindow, the result tells whether there was a record to erase.
  int CloseSheetWindows(int sheet) override { return windows.erase(sheet) ? 1 : 0; }
  void ReportTooManySheets() override { ++too_many; }
  int ShowMessageById(int number, int, int) override {
    asked.push_back(number);
    return answer;
  }
  int SaveSheet(int) override { return save_ok; }
  void ClearWarnings(int sheet) override { cleared.push_back(sheet); }

  std::map<int, SheetWindowInfo> windows;
  std::vector<std::string> applied;
  std::vector<int> activated, asked, cleared;
  int next_number = 0;  // the window layer's own numbering may start elsewhere
  int last_number = 511, too_many = 0, answer = 2, save_ok = 1;
  bool refuse_close = false;
};

class SheetTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSheetTable(&windows_, options_); }
  // Runs before the fixture's members are destroyed, so the table is reset while the fake it was
  // given still exists.
  void TearDown() override { ResetSheetTable(); }
  int Open(const char* name, int type = kSheetCircuit) {
    return OpenSheet(name, type, 10, 20, 300, 200, 5, 5, 1.0, 0, 0, 0);
  }
  FakeWindows windows_;
  SheetTableOptions options_;
};

TEST_F(SheetTableTest, OpenFindAndClose) {
  EXPECT_EQ(FindSheetByName("a.ct"), -1) << "no table yet";
  const int kb = Open("base.kb", kSheetKnowledgeBase);
  const int a = Open("/x/a.ct");
  const int b = Open("/x/b.ct");
  // The knowledge base takes row 0 and uses up no window number: the first circuit still gets 1.
  EXPECT_EQ(kb, 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(FindSheetByName("/X/A.CT"), a);
  windows_.windows[b].second_name = "Second Title";
  EXPECT_EQ(FindSheetByName("second title"), b) << "by window title when no path matches";
  EXPECT_EQ(GetSheetFlags(a), kCircuitOpenFlags);
  EXPECT_EQ(GetSheetRow(a)->undo.size(), 128u + 4);
  // The row keeps the position as passed, 10, while the window record holds it in 1/1024 units,
  // 10240.
  EXPECT_EQ(GetSheetRow(a)->left, 10);
  EXPECT_EQ(windows_.windows[a].x, 10 * 1024);
  EXPECT_EQ(CloseSheet(a), 1);
  EXPECT_EQ(GetSheetName(a), nullptr);
  EXPECT_EQ(GetSheetRow(a)->type, kSheetFree);
  EXPECT_EQ(GetSheetRow(a)->parent, -1);
  EXPECT_EQ(CloseSheet(-1), 0);
}

TEST_F(SheetTableTest, ReopeningAnUnmodifiedCircuitOnlyActivatesIt) {
  const int a = Open("/x/a.ct");
  EXPECT_EQ(Open("/x/a.ct"), -1);
  EXPECT_EQ(windows_.activated, std::vector<int>{a});
  SetSheetFlags(a, GetSheetFlags(a) | kSheetModified);
  // Open passes a zoom of 1.0, so finding 2.0 after the reopening shows that it came from the old
  // window.
  windows_.windows[a].zoom = 2.0;
  const int again = Open("/x/a.ct");
  EXPECT_GE(again, 1);
  EXPECT_DOUBLE_EQ(windows_.windows[again].zoom, 2.0) << "keeps the old zoom";
  EXPECT_EQ(windows_.windows[again].x, 10 * 1024) << "and the old place";
  // Marked modified again so that the refusal must come from run_state, not from the rule for
  // unmodified sheets.
  GetSheetRow(again)->flags |= kSheetModified;
  GetSheetRow(again)->run_state = kRunRunning;
  EXPECT_EQ(Open("/x/a.ct"), -1) << "a running sheet is never reopened";
}

TEST_F(SheetTableTest, TableFullAndGrowth) {
  ResetSheetTable(&windows_, [] {
    SheetTableOptions o;
    o.max_window_number = 4;
    return o;
  }());
  EXPECT_EQ(Open("a"), 1);
  EXPECT_EQ(SheetRowCount(), 4);
  // Four rows are numbered 0 to 3, so number 3 lands in the last one and sets off the growth.
  windows_.next_number = 3;
  EXPECT_EQ(Open("b"), 3);
  EXPECT_EQ(SheetRowCount(), 3 + kSheetRowGrowth) << "the last row was handed out: grown";
  EXPECT_STREQ(GetSheetName(3), "b");
  ResetSheetTable(&windows_, [] {
    SheetTableOptions o;
    o.max_window_number = 2;
    return o;
  }());
  // next_number is still 3, so the fake offers 3 or more, beyond the limit of 2.
  EXPECT_EQ(Open("c"), -1);
  EXPECT_EQ(windows_.too_many, 1);
  ResetSheetTable(&windows_, [] {
    SheetTableOptions o;
    o.max_window_number = 1000;
    return o;
  }());
  Open("d");
  EXPECT_EQ(SheetRowCount(), kMaxSheetRows);
}

TEST_F(SheetTableTest, ClosingClosesChildrenEvenThroughACycle) {
  const int a = Open("a"), b = Open("b"), c = Open("c");
  // The parents run from a to c to b and back to a. Closing a leads to its child b, then to c,
  // whose child is a again, so the walk has to end there.
  GetSheetRow(b)->parent = a;
  GetSheetRow(c)->parent = b;
  GetSheetRow(a)->parent = c;  // damaged links: a cycle
  CloseSheet(a);
  for (int row : {a, b, c}) EXPECT_EQ(GetSheetName(row), nullptr) << row;
}

TEST_F(SheetTableTest, AccessorsRejectRowsOutsideTheTable) {
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService installed(&box);
  Open("a");
  // SheetRowCount() is the first row past the end, which a check that is off by one would let
  // through.
  const int outside[] = {-1, SheetRowCount(), 100000};
  for (int row : outside) {
    EXPECT_EQ(GetSheetFlags(row), 0);
    SetSheetFlags(row, 8);
    ClearSheetFlags(row, 8);
    TouchSheet(row);
    EXPECT_TRUE(IsLayerShown(row, 3));
    EXPECT_EQ(GetSheetName(row), nullptr);
    EXPECT_EQ(GetSheetTitle(row), nullptr);
    EXPECT_DOUBLE_EQ(GetSheetScale(row), 1.0);
    EXPECT_EQ(GetSheetPageValue(row), 0);
    EXPECT_EQ(GetLibrarySheetNumber(row), 0);
    EXPECT_EQ(ConfirmSaveSheet(row), 0);
    SetSheetWindowRect(row, 1, 2, 3, 4);
  }
  EXPECT_EQ(box.asked().size(), 3u) << "each bad row in SetSheetWindowRect is reported";
  EXPECT_NE(box.asked()[0].text.find("Error Code 660"), std::string::npos);
}

TEST_F(SheetTableTest, FlagsLayersAndScale) {
  const int a = Open("a");
  // With warnings_shown set, marking the sheet modified also has the window layer clear its
  // warnings. kSheetModifiedSeen is added at the same time and stays when kSheetModified is
  // cleared.
  GetSheetRow(a)->warnings_shown = 1;
  SetSheetFlags(a, kSheetModified);
  EXPECT_EQ(GetSheetFlags(a), kSheetModified | kSheetModifiedSeen);
  EXPECT_EQ(windows_.cleared, std::vector<int>{a});
  ClearSheetFlags(a, kSheetModified);
  EXPECT_EQ(GetSheetFlags(a), kSheetModifiedSeen);

  EXPECT_TRUE(IsLayerShown(a, 5)) << "no layer block: all shown";
  GetSheetRow(a)->layers = std::make_unique<SheetLayerBlock>();
  GetSheetRow(a)->layers->show_mask = 0b0110;
  GetSheetRow(a)->layers->edit_mask = 0b0010;
  // Layers 2 and 3 answer to bits 1 and 2: 0b0110 shows both, 0b0010 lets only layer 2 be edited.
  // Layer 9 counts as shown and editable although neither mask has a bit 8, while 0 and -4 count
  // as neither.
  const struct {
    int layer;
    bool shown, editable;
  } layers[] = {{0, false, false}, {1, false, false}, {2, true, true},
                {3, true, false},  {9, true, true},   {-4, false, false}};
  for (const auto& c : layers) {
    EXPECT_EQ(IsLayerShown(a, c.layer), c.shown) << c.layer;
    EXPECT_EQ(IsLayerEditable(a, c.layer), c.editable) << c.layer;
  }
  // The scale is cut to two decimals, not rounded: 1.239 gives 1.23, where rounding would give
  // 1.24.
  SetSheetScrollAndScale(a, 1.239, 5, 6);
  EXPECT_DOUBLE_EQ(GetSheetScale(a), 1.23);
  int x = 0, y = 0;
  EXPECT_EQ(GetSheetScrollPosition(a, &x, &y), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(SetSheetExtent(a, 4750000, 4750000), 0) << "unchanged";
  EXPECT_EQ(SetSheetExtent(a, 100, 200), 7);
}

TEST_F(SheetTableTest, LibraryWindowsLayoutFlagOnlyOnResize) {
  options_.base_folder = "/base";
  // SetUp passed options_ while the folder was still unset, so the table is reset to take it in.
  ResetSheetTable(&windows_, options_);
  const int lib = OpenSheet("/base/lib3", kSheetLibrary, 0, 0, 100, 100, 1, 1, 1.0, 0, 0, 0);
  // A numbered library folder gives its digit plus one, so lib3 gives 4; below, SYM gives 1 and
  // lib without a digit gives 2.
  EXPECT_EQ(GetSheetRow(lib)->library_number, 4);
  EXPECT_EQ(GetSheetRow(lib)->flags, 0);
  SetSheetWindowRect(lib, 50, 60, 100, 100);
  EXPECT_EQ(GetSheetRow(lib)->flags & kSheetLayoutDue, 0);
  SetSheetWindowRect(lib, 50, 60, 120, 100);
  EXPECT_NE(GetSheetRow(lib)->flags & kSheetLayoutDue, 0);
  const int sym = OpenSheet("/base/SYM/x", kSheetLibrary, 0, 0, 100, 100, 1, 1, 1.0, 0, 0, 0);
  EXPECT_EQ(GetSheetRow(sym)->library_number, 1);
  const int lib0 = OpenSheet("/base/lib", kSheetLibrary, 0, 0, 100, 100, 1, 1, 1.0, 0, 0, 0);
  EXPECT_EQ(GetSheetRow(lib0)->library_number, 2);
}

TEST_F(SheetTableTest, DisplayModes) {
  const int a = Open("a");
  // Each case lists the four modes a kind must leave in the window record; -1 gives the same four
  // as 0.
  const struct {
    int kind;
    int modes[4];
  } cases[] = {{1, {1, 9, 10, 4}},
               {3, {1, 9, 10, 11}},
               {2, {6, 0, 4, 7}},
               {0, {1, 3, 4, 4}},
               {-1, {1, 3, 4, 4}}};
  for (const auto& c : cases) {
    SetSheetDisplayMode(a, c.kind);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(windows_.windows[a].modes[i], c.modes[i]) << c.kind;
  }
  // The last case left the modes of kind 0 in place, so 1 comes back and not the fake's 7.
  EXPECT_EQ(SetSheetDisplayMode(a, 0), 1) << "nothing changed";
}

TEST_F(SheetTableTest, SaveQuestion) {
  const int a = Open("a");
  EXPECT_EQ(ConfirmSaveSheet(a), 0) << "not modified: no question";
  GetSheetRow(a)->flags |= kSheetModified;
  // With answer 4 the result follows SaveSheet: 0 after a good save, 1 after a failed one. Answers
  // 2 and 7 give 1 and 0.
  const struct {
    int answer, save_ok, result;
  } cases[] = {{4, 1, 0}, {4, 0, 1}, {2, 1, 1}, {7, 1, 0}};
  for (const auto& c : cases) {
    windows_.answer = c.answer;
    windows_.save_ok = c.save_ok;
    EXPECT_EQ(ConfirmSaveSheet(a), c.result) << c.answer << " " << c.save_ok;
  }
  EXPECT_EQ(windows_.asked.back(), kMessageSaveCircuit);
}

TEST_F(SheetTableTest, RenameAndCaption) {
  const int a = Open("a");
  EXPECT_EQ(RenameSheet(a, "a"), 1);
  EXPECT_EQ(RenameSheet(a, "b"), 7);
  EXPECT_STREQ(GetSheetName(a), "b");
  SetSheetCaption(a, "Shown");
  EXPECT_EQ(windows_.applied.back(), "Shown");
  EXPECT_STREQ(GetSheetTitle(a), "b") << "the caption is not kept";
}

}  // namespace
