// The history frame: slot claim, dropping the oldest entries, the limit's clamp, the redo
// tail, empty slots, suspension and the clean-up of undo's files.
#include <fstream>

#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

// Drives the undo history of one sheet row and checks its indices, slot contents and return
// values. Many tests record rectangle entries whose x carries a serial number, then read the slots
// back to see which entries survived. Recording advances the current index, undo lowers it and
// redo raises it, so the filled slots above it are what redo can still replay. Later tests turn to
// nested suspension, status texts and the temporary files that entries own.
class UndoHistoryTest : public UndoTest {
 protected:
  // Records one rectangle entry whose x tells it apart.
  int RecordNumbered(KbObject* o, int number) {
    // box[0] is the left edge, so number 7 leaves x = 7 * U in the entry, which is how a slot is
    // matched to its recording later.
    o->box[0] = number * U;
    return RecordUndoObjectRect(kRow, nullptr, o);
  }
  // The option is set between closing and opening because the history is sized when the sheet
  // opens; windows_.next steers the new sheet back to kRow.
  int ReopenWithLimit(int limit) {
    CloseSheet(kRow);
    GetSheetTable().options.max_undo_level = limit;
    windows_.next = kRow;
    return OpenSheet("limited", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0);
  }
};

TEST_F(UndoHistoryTest, EmptyHistoryUndoesNothing) {
  KbObject* v = Make("V1", "Valve", 10, 10);
  host_.status_texts.clear();
  EXPECT_EQ(UndoLastEdit(kRow), 0);
  EXPECT_EQ(RedoLastEdit(kRow), 0);
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(v->box[0], 10 * U);
  EXPECT_TRUE(undo_host_.status_texts.empty());
}

// Limit 128: numbers 0 to 127 fill slots 0 to 127. Number 128 finds the history full, so 0 to 3
// go, 4 to 127 move down to slots 0 to 123, and the new entry takes 124.
TEST_F(UndoHistoryTest, TheEntryAfterTheLimitDropsTheFourOldest) {
  KbObject* v = Make("V1", "Valve", 10, 10);
  for (int n = 0; n < 128; ++n) EXPECT_EQ(RecordNumbered(v, n), n);
  EXPECT_EQ(Current(), 127);
  EXPECT_EQ(RecordNumbered(v, 128), 124);
  EXPECT_EQ(Current(), 124);
  EXPECT_EQ(Slot(0).x, 4 * U);  // the fifth recorded
  EXPECT_EQ(Slot(123).x, 127 * U);
  EXPECT_EQ(Slot(124).x, 128 * U);
  for (int i = 125; i < 132; ++i) EXPECT_EQ(Slot(i).kind, kUndoEmpty) << i;
}

// Limits below 5 act as 5 and 20000 acts as 10000, and the slot vector is four longer than the
// limit: option 0 gives 9 slots, 20000 gives 10004.
TEST_F(UndoHistoryTest, HandEditedLimitsAreClampedWhereUsed) {
  struct Case {
    int option;
    int limit;
  };
  for (const Case c :
       {Case{0, 5}, Case{1, 5}, Case{3, 5}, Case{-7, 5}, Case{20000, 10000}, Case{6, 6}}) {
    SCOPED_TRACE(c.option);
    const int row = ReopenWithLimit(c.option);
    ASSERT_EQ(row, kRow);
    EXPECT_EQ(Row().undo.size(), static_cast<size_t>(c.limit + 4));
    EXPECT_EQ(GetSheetTable().options.max_undo_level, c.option);  // the option keeps its value
    KbObject* v = Make("V" + std::to_string(c.option + 100), "Valve", 1, 1);
    for (int n = 0; n < 40; ++n) {
      const int index = RecordNumbered(v, n);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, c.limit);
    }
    // Undo all leaves the newest entries kept; every step lands on a recorded one.
    int undone = 0;
    while (UndoLastEdit(kRow)) ++undone;
    EXPECT_GE(undone, std::min(40, c.limit - 4));
    EXPECT_LE(undone, c.limit);
  }
}

// Six entries plus the four extra slots make 10. The limit in force dates from opening, so 500 set
// later does not let an index reach 6.
TEST_F(UndoHistoryTest, ARaisedOptionKeepsTheOpenHistorysLimit) {
  ASSERT_EQ(ReopenWithLimit(6), kRow);
  GetSheetTable().options.max_undo_level = 500;
  KbObject* v = Make("V1", "Valve", 1, 1);
  for (int n = 0; n < 30; ++n) ASSERT_LT(RecordNumbered(v, n), 6);
  EXPECT_EQ(Row().undo.size(), 10u);
}

TEST_F(UndoHistoryTest, ARowWithoutHistoryRecordsNothing) {
  KbObject* v = Make("V1", "Valve", 1, 1);
  Row().undo.clear();
  EXPECT_EQ(RecordNumbered(v, 3), -1);
  EXPECT_EQ(UndoLastEdit(kRow), 0);
  Select({"V1"});
  EXPECT_EQ(RecordUndoDeletedObjects(kRow, nullptr), -1);
  EXPECT_TRUE(TempFiles().empty());
}

// Undo exchanges the entry's box with the object's, so slot 1 then holds the resized box for redo.
// The new recording takes that slot and becomes the top, which leaves redo nothing to replay.
TEST_F(UndoHistoryTest, UndoThenANewEditDropsTheRedo) {
  KbObject* v = Make("V1", "Valve", 1, 1, 20, 10);
  RecordUndoObjectRect(kRow, nullptr, v);
  ResizeObject(LocateObject(v), 1 * U, 1 * U, 40 * U, 30 * U);
  ASSERT_EQ(Current(), 1);  // ResizeObject recorded through the host too
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(v->box[2], 21 * U);
  EXPECT_EQ(Slot(1).kind, kUndoObjectRect);  // holds the redo
  RecordNumbered(v, 7);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Row().undo_top, 1);
  EXPECT_EQ(Slot(1).x, 7 * U);
  EXPECT_EQ(Slot(2).kind, kUndoEmpty);
  EXPECT_EQ(RedoLastEdit(kRow), 0);
}

TEST_F(UndoHistoryTest, EmptySlotsRestoreNoViewAndMarkNothing) {
  KbObject* v = Make("V1", "Valve", 1, 1);
  RecordNumbered(v, 1);
  RecordNumbered(v, 2);
  Row().undo[0] = UndoEntry();  // an empty slot below a filled one
  SetSheetFlags(kRow, 0);
  // Redo at the top stops there and changes nothing.
  EXPECT_EQ(RedoLastEdit(kRow), 0);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(GetSheetFlags(kRow) & kSheetModified, 0);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Current(), 0);
  SetSheetFlags(kRow, 0);
  const double scale = GetSheetScale(kRow);
  // Undo moves the index past an empty slot yet returns 0 and leaves flags and scale alone; the
  // redo below does not move the index at all.
  EXPECT_EQ(UndoLastEdit(kRow), 0);  // passes the empty slot
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(GetSheetFlags(kRow) & kSheetModified, 0);
  EXPECT_EQ(GetSheetScale(kRow), scale);
  EXPECT_EQ(RedoLastEdit(kRow), 0);  // stops at it
  EXPECT_EQ(Current(), -1);
}

TEST_F(UndoHistoryTest, SuspensionNestsAndSurvivesUndo) {
  struct Step {
    int n;
    int state;
  };
  // An argument of 1 adds a level, 0 takes one off and -1 just asks; the result is 1 while a level
  // is left. Extra zeros must not push the depth below none, or the later 1 would not suspend.
  for (const std::vector<Step>& steps :
       {std::vector<Step>{{1, 1}, {1, 1}, {0, 1}, {-1, 1}, {0, 0}},
        std::vector<Step>{{0, 0}, {0, 0}, {1, 1}, {0, 0}},
        std::vector<Step>{{-1, 0}, {1, 1}, {-1, 1}, {0, 0}, {-1, 0}}}) {
    ResetUndoContext(&services_);
    for (const Step& s : steps) EXPECT_EQ(SuspendUndoRecording(s.n), s.state) << s.n;
  }
  KbObject* v = Make("V1", "Valve", 1, 1);
  RecordNumbered(v, 1);
  RecordNumbered(v, 2);
  SuspendUndoRecording(1);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(SuspendUndoRecording(-1), 1);  // the outer suspension holds
  EXPECT_EQ(RecordNumbered(v, 9), 0);      // and records nothing
  SuspendUndoRecording(0);
  EXPECT_EQ(SuspendUndoRecording(-1), 0);
}

TEST_F(UndoHistoryTest, StepsShowTheirStatusAndMarkTheSheet) {
  KbObject* v = Make("V1", "Valve", 1, 1);
  RecordNumbered(v, 1);
  SetSheetFlags(kRow, 0x40);
  undo_host_.status_texts.clear();
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  // 0x40 was set beforehand, so the mask shows the step clearing it as well as setting the
  // modified flag.
  EXPECT_EQ(GetSheetFlags(kRow) & (0x40 | kSheetModified), kSheetModified);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(undo_host_.status_texts, (std::vector<int>{kStatusUndo, 0, kStatusRedo, 0}));
}

TEST_F(UndoHistoryTest, CleanUpSparesFilesThatAreNotUndos) {
  std::filesystem::create_directories(TempFolder());
  for (const char* leaf : {"kestrane-undo-3.ct", "kestrane-undo-12.geo", "autosave-1.ct",
                           "sheet.bak", "kestrane-undo-.ct", "kestrane-undo-x1.ct"})
    std::ofstream(TempFolder() / leaf) << "x";
  // The 1 is no count, since two files go: number 3 and number 12. Names without digits right
  // after the prefix stay.
  EXPECT_EQ(DeleteUndoTempFiles(), 1);
  EXPECT_EQ(TempFiles(), (std::vector<std::string>{"autosave-1.ct", "kestrane-undo-.ct",
                                                   "kestrane-undo-x1.ct", "sheet.bak"}));
}

TEST_F(UndoHistoryTest, NewFilesNeverReplaceExistingOnes) {
  Make("V1", "Valve", 1, 1);
  std::filesystem::create_directories(TempFolder());
  std::ofstream(TempFolder() / "kestrane-undo-0.ct") << "live";
  Select({"V1"});
  RecordUndoDeletedObjects(kRow, nullptr);
  EXPECT_NE(Slot(0).file_name, (TempFolder() / "kestrane-undo-0.ct").string());
  std::ifstream live(TempFolder() / "kestrane-undo-0.ct");
  std::string text;
  live >> text;
  EXPECT_EQ(text, "live");
  // Freeing an entry deletes its file; the next file still takes a new number.
  const std::string first = Slot(0).file_name;
  // Freeing leaves the index at 0, so the next recording lands in slot 1.
  FreeUndoEntry(kRow, 0);
  EXPECT_FALSE(std::filesystem::exists(first));
  Select({"V1"});
  RecordUndoDeletedObjects(kRow, nullptr);
  EXPECT_NE(Slot(1).file_name, first);
}

TEST_F(UndoHistoryTest, ClosingASheetDeletesItsEntriesFiles) {
  Make("V1", "Valve", 1, 1);
  Select({"V1"});
  RecordUndoDeletedObjects(kRow, nullptr);
  ASSERT_EQ(TempFiles().size(), 1u);
  CloseSheet(kRow);
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
}  // namespace undo_test
