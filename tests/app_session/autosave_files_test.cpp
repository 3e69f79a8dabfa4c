#include <filesystem>

#include "app/session/autosave_files.h"
#include "kb/objects.h"
#include "sheets/undo_history.h"
#include "workspace_fixture.h"

namespace {

class AutosaveTest : public WorkspaceTest {
 protected:
  std::string Tmp(const std::string& leaf) const { return "tmp/" + leaf; }
  void SetUp() override {
    WorkspaceTest::SetUp();
    session::ResetBackupRecovery();
  }
  // The backup and info line an earlier run left of `file` in row 1 when it was killed.
  struct LeftBackup {
    std::string backup, info;
  };
  // An earlier run backs `file` up in row 1 and is killed; the next start begins with an
  // empty sheet table and nothing offered yet.
  LeftBackup KilledAfterABackupOf(const std::string& file) {
    const int earlier = SavedCircuit(file, "v1");
    EXPECT_EQ(earlier, 1);
    GetSheetRow(earlier)->flags = kSheetModified | kSheetModifiedSeen;
    AutosaveSheet(earlier, 1);
    CloseSheetContents(earlier);
    LeftBackup left{base_.Read(Tmp("bak001.sav")), base_.Read(Tmp("inf001.sav"))};
    SheetTableOptions options;
    options.base_folder = base_.path();
    ResetSheetTable(&windows_, options);
    windows_.windows.clear();
    windows_.next = 1;
    session::ResetBackupRecovery();
    return left;
  }
};

TEST_F(AutosaveTest, ABackupOnlyForAModifiedCircuitChangedSinceTheLast) {
  const int row = SavedCircuit("ct/a.ct", "v1");
  struct Case {
    int flags, run_state;
    bool written;
  };
  for (const Case& c :
       {Case{0, 0, false}, Case{kSheetModified, 0, false}, Case{kSheetModifiedSeen, 0, false},
        Case{kSheetModified | kSheetModifiedSeen, kRunStateStep | kRunRunning, false},
        Case{kSheetModified | kSheetModifiedSeen, 0, true}}) {
    std::filesystem::remove_all(base_.File("tmp"));
    GetSheetRow(row)->flags = c.flags;
    GetSheetRow(row)->run_state = c.run_state;
    AutosaveSheet(row, 1);
    EXPECT_EQ(base_.Exists(Tmp("bak001.sav")), c.written) << c.flags;
    EXPECT_EQ(base_.Exists(Tmp("inf001.sav")), c.written) << c.flags;
  }
  EXPECT_EQ(GetSheetFlags(row) & kSheetModifiedSeen, 0);
  EXPECT_EQ(base_.Read(Tmp("inf001.sav")), base_.File("ct/a.ct") + " 12.12.2026 10:00\n");
  // Unchanged since: nothing is written again.
  std::filesystem::remove(base_.File(Tmp("bak001.sav")));
  AutosaveSheet(row, 1);
  EXPECT_FALSE(base_.Exists(Tmp("bak001.sav")));
  // Closing the row takes its files with it.
  DeleteAutosaveFiles(row);
  EXPECT_FALSE(base_.Exists(Tmp("inf001.sav")));
}

TEST_F(AutosaveTest, AFailedBackupIsTriedAgainAtTheNextRequest) {
  const int row = SavedCircuit("ct/a.ct", "v1");
  GetSheetRow(row)->flags = kSheetModified | kSheetModifiedSeen;
  base_.Write("tmp", "a file where the folder should be");
  AutosaveSheet(row, 1);
  EXPECT_NE(GetSheetFlags(row) & kSheetModifiedSeen, 0);
  std::filesystem::remove(base_.File("tmp"));
  AutosaveSheet(row, 1);
  EXPECT_TRUE(base_.Exists(Tmp("bak001.sav")));
  EXPECT_EQ(GetSheetFlags(row) & kSheetModifiedSeen, 0);
}

TEST_F(AutosaveTest, BackupsAreOfferedOnceAndYesOpensAModifiedWindow) {
  const int first = SavedCircuit("ct/a.ct", "v1");
  const int second = SavedCircuit("ct/b.ct", "v2");
  for (int row : {first, second}) {
    GetSheetRow(row)->flags = kSheetModified | kSheetModifiedSeen;
    AutosaveSheet(row, 1);
  }
  std::filesystem::remove(base_.File(Tmp("inf002.sav")));
  // Names that only look like backups are not offered.
  for (const char* odd :
       {"bak1.sav", "bak0001.sav", "bakabc.sav", "xbak001.sav", "bak001.sav.tmp", "BAK003.sav"})
    base_.Write(Tmp(odd), "x");
  // Unclean end: the rows are gone, the backups stay; the next start offers them.
  CloseSheetContents(first);
  CloseSheetContents(second);
  session::ResetBackupRecovery();

  session_host_.answers = {session::kAnswerYes, session::kAnswerNo};
  int nested = 0;
  session_host_.during_message = [&] {
    ++nested;
    RecoverAutosavedSheets();  // a tick while the question is open offers nothing
  };
  RecoverAutosavedSheets();
  ASSERT_EQ(session_host_.messages.size(), 2u);
  EXPECT_EQ(session_host_.messages[0].first, kMessageRecoverBackup);
  EXPECT_EQ(session_host_.messages[0].second, base_.File("ct/a.ct") + " 12.12.2026 10:00");
  EXPECT_EQ(session_host_.messages[1].second, base_.File(Tmp("inf002.sav")));
  EXPECT_EQ(session_host_.message_flags,
            (std::vector<int>{kRecoverQuestionFlags, kRecoverQuestionFlags}));
  EXPECT_EQ(nested, 2);
  ASSERT_EQ(session_host_.new_sheets, 1);
  const int recovered = FindSheetByName("new1");
  ASSERT_GT(recovered, 0);
  EXPECT_NE(GetSheetFlags(recovered) & kSheetModified, 0);
  EXPECT_EQ(session_host_.redrawn, std::vector<int>{recovered});
  int loaded_objects = 0;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == recovered) ++loaded_objects;
  EXPECT_EQ(loaded_objects, 1);
  // No keeps the backup until a clean end; the next tick asks nothing.
  EXPECT_TRUE(base_.Exists(Tmp("bak002.sav")));
  RecoverAutosavedSheets();
  EXPECT_EQ(session_host_.messages.size(), 2u);
}

// A run that backs a circuit up before its first tick offered what an earlier run left (a
// check in the first moments): the earlier backup under the same row's name is kept, and
// the offer names only what the earlier run left, never this run's own backups.
TEST_F(AutosaveTest, ThisRunsBackupsNeitherOverwriteNorJoinTheEarlierRunsOffer) {
  const auto [left_backup, left_info] = KilledAfterABackupOf("ct/a.ct");

  // This run opens another circuit in row 1 and a third in row 2 and checks both at once.
  const int first = SavedCircuit("ct/b.ct", "v2");
  const int second = SavedCircuit("ct/c.ct", "v3");
  ASSERT_EQ(first, 1);
  for (int row : {first, second}) {
    GetSheetRow(row)->flags = kSheetModified | kSheetModifiedSeen;
    AutosaveSheet(row, 1);
  }
  EXPECT_EQ(base_.Read(Tmp("bak001.sav")), left_backup);
  EXPECT_EQ(base_.Read(Tmp("inf001.sav")), left_info);
  EXPECT_NE(GetSheetFlags(first) & kSheetModifiedSeen, 0) << "row 1 is backed up later";
  EXPECT_TRUE(base_.Exists(Tmp("bak002.sav")));
  // Row 1 saved (or closed) before the offer: the earlier backup still waits for it.
  DeleteAutosaveFiles(first);
  EXPECT_EQ(base_.Read(Tmp("bak001.sav")), left_backup);

  session_host_.answers = {session::kAnswerYes};
  RecoverAutosavedSheets();
  ASSERT_EQ(session_host_.messages.size(), 1u);
  EXPECT_EQ(session_host_.messages[0].second, base_.File("ct/a.ct") + " 12.12.2026 10:00");
  const int recovered = FindSheetByName("new1");
  ASSERT_GT(recovered, 0);
  EXPECT_EQ(CountSheetObjects(recovered, false), 1) << "the earlier run's circuit came back";
  // Offered, the earlier backup gives way to row 1's own at its next request.
  AutosaveSheet(first, 1);
  EXPECT_NE(base_.Read(Tmp("bak001.sav")), left_backup);
  EXPECT_EQ(GetSheetFlags(first) & kSheetModifiedSeen, 0);
  DeleteAutosaveFiles(second);
  EXPECT_FALSE(base_.Exists(Tmp("bak002.sav")));
}

// Brought back into a row of another number (the row of its name holds a circuit opened at
// the start), the backup moves to the new row's name with its info line: the row of the old
// name backs up its own circuit without overwriting the only copy of the recovered one on
// disk, and a later start offers each once.
TEST_F(AutosaveTest, ARecoveredBackupMovesToItsNewRowsName) {
  const auto [left_backup, left_info] = KilledAfterABackupOf("ct/a.ct");

  const int opened = SavedCircuit("ct/b.ct", "v2");  // the start's own file in row 1
  ASSERT_EQ(opened, 1);
  session_host_.answers = {session::kAnswerYes};
  RecoverAutosavedSheets();
  const int recovered = FindSheetByName("new1");
  ASSERT_EQ(recovered, 2);
  EXPECT_EQ(base_.Read(Tmp("bak002.sav")), left_backup);
  EXPECT_EQ(base_.Read(Tmp("inf002.sav")), left_info) << "the line names the circuit it was";
  EXPECT_FALSE(base_.Exists(Tmp("bak001.sav")));
  EXPECT_FALSE(base_.Exists(Tmp("inf001.sav")));

  GetSheetRow(opened)->flags |= kSheetModified | kSheetModifiedSeen;
  AutosaveSheet(opened, 1);
  EXPECT_EQ(base_.Read(Tmp("bak002.sav")), left_backup);
  EXPECT_EQ(base_.Read(Tmp("inf001.sav")), base_.File("ct/b.ct") + " 12.12.2026 10:00\n");
  // The recovered circuit saved or closed: its backup goes.
  DeleteAutosaveFiles(recovered);
  EXPECT_FALSE(base_.Exists(Tmp("bak002.sav")));
  EXPECT_TRUE(base_.Exists(Tmp("bak001.sav")));
}

TEST(BackupCircuitName, TheNameBeforeTheDateAndTime) {
  struct Case {
    const char* line;
    int date_fields;
    const char* name;
  };
  for (const Case& c :
       {Case{"/docs/plant.ct 14.12.2026 18:40:00", 2, "/docs/plant.ct"},
        Case{"/my docs/a b.ct 14.12.2026 18:40:00", 2, "/my docs/a b.ct"},
        Case{"/docs/plant.ct 12.12.2026", 1, "/docs/plant.ct"}, Case{"14.12.2026 18:40:00", 2, ""},
        Case{" 14.12.2026 18:40:00", 2, ""}, Case{"plant.ct", 2, ""}, Case{"", 2, ""}})
    EXPECT_EQ(session::BackupCircuitName(c.line, c.date_fields), c.name) << c.line;
}

TEST_F(AutosaveTest, EachCleanerDeletesItsOwnKindOnly) {
  const std::vector<std::string> kinds = {"bak004.sav", "inf004.sav", "dsd$$$.tmp",
                                          "kestrane-undo-7.ct", "notes.txt"};
  auto present = [&] {
    std::vector<std::string> found;
    for (const std::string& k : kinds)
      if (base_.Exists(Tmp(k))) found.push_back(k);
    return found;
  };
  auto refill = [&] {
    for (const std::string& k : kinds) base_.Write(Tmp(k), "x");
  };
  refill();
  DeleteTempFiles();
  EXPECT_EQ(present(), (std::vector<std::string>{"dsd$$$.tmp", "kestrane-undo-7.ct", "notes.txt"}));
  refill();
  EXPECT_EQ(ClearTempFolder(), 1);
  EXPECT_EQ(present(), (std::vector<std::string>{"bak004.sav", "inf004.sav", "kestrane-undo-7.ct",
                                                 "notes.txt"}));
  refill();
  DeleteUndoTempFiles();
  EXPECT_EQ(present(),
            (std::vector<std::string>{"bak004.sav", "inf004.sav", "dsd$$$.tmp", "notes.txt"}));
}

TEST(BackupNames, TheQuestionNamesTheInfoFilesFirstLine) {
  const std::string path = "/b/tmp/inf001.sav";
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"/c/a.ct 12.12.2026 10:00\r\nmore\n", "/c/a.ct 12.12.2026 10:00"},
      {"/c/a.ct", "/c/a.ct"},
      {"", path},
      {"\nthe second line", path},
      {std::string(300, 'x'), std::string(250, 'x')},
      // A NUL ends the line as the question's C-string text would end it.
      {std::string("/c/a.ct\0junk\n", 13), "/c/a.ct"},
      {std::string("\0junk", 5), path},
  };
  for (const auto& c : cases)
    EXPECT_EQ(session::BackupQuestionName(&c.text, path), c.shown) << c.text;
  EXPECT_EQ(session::BackupQuestionName(nullptr, path), path);
}

TEST(BackupNames, TheInfoFileFollowsFromTheBackupName) {
  EXPECT_EQ(session::InfoPathOfBackup("/b/tmp/bak012.sav"), "/b/tmp/inf012.sav");
  EXPECT_TRUE(session::IsBackupFileName("bak127.sav"));
  EXPECT_FALSE(session::IsBackupFileName("bak12.sav"));
  EXPECT_TRUE(session::IsBackupInfoFileName("inf000.sav"));
  EXPECT_EQ(session::InfoPathOfBackup("short"), "");
}

}  // namespace
