/*
 * Runs Save, Save As and window closing on circuit sheets and checks what is left on disk, in the
 * sheet row and in the recorded dialogs. A test typically makes a row with unsaved changes, queues
 * the answers the user would give in services_ or windows_, runs a command and then reads the
 * files back. The row's kSheetModified flag ties the steps together: a completed save clears it,
 * while a failed or cancelled one must leave it set. Failures are brought about by injected
 * faults, by a file-size limit in a forked child and by killing a saving child.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <random>

#include "tests/app_file_commands/file_commands_fixture.h"

namespace {

using file_commands_test::FileCommandsTest;

class SaveCommandsTest : public FileCommandsTest {
 protected:
  // A modified circuit row named `path` holding one valve.
  int EditedRow(const std::string& path, const char* object = "edited_valve") {
    // The row gets its name here, but no file is written, so a test that needs an old file on disk
    // must write it itself.
    const int row = OpenCircuitRow(path);
    Make(object, "Valve", row);
    // Set by hand, so the tests do not depend on whether making an object marks the sheet.
    GetSheetRow(row)->flags |= kSheetModified;
    return row;
  }
  // Only the header is read, which is enough to tell a saved circuit from the plain text the tests
  // put in its place. A file that cannot be opened counts as no circuit.
  static bool IsCircuitFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The reader needs somewhere to put the stamp; its values are not checked.
    int stamp[6];
    // The user's own save writes the older type word while the circuit allows it.
    bool ok = ReadCircuitFileHeader(f, stamp, circuit_file::Text(names::kStrOldCircuitTypeWord), 0);
    // The first attempt has moved the read position, so without this the second would not start at
    // the header.
    std::rewind(f);
    ok = ok || ReadCircuitFileHeader(f, stamp, circuit_file_test::kCircuitType(), 0);
    std::fclose(f);
    return ok;
  }
};

TEST_F(SaveCommandsTest, BackupNameReplacesTheFilePartsExtensionOnly) {
  // Each pair is a path and the backup name expected for it. An empty result means the path gets
  // no backup name, because its file part has no '.'. In "/w/.hidden" the leading '.' does count,
  // so all of "hidden" is replaced.
  const std::pair<const char*, const char*> cases[] = {
      {"/w/x.ct", "/w/x.bak"},
      {"/w/a.b/x", ""},  // the '.' of a folder is no extension
      {"/w/a.b/x.y.ct", "/w/a.b/x.y.bak"},
      {"x.ct", "x.bak"},
      {"/w/.hidden", "/w/.bak"},
  };
  for (const auto& [path, backup] : cases) EXPECT_EQ(BackupFileName(path), backup) << path;
}

TEST_F(SaveCommandsTest, SaveOfANeverSavedSheetIsSaveAs) {
  const int row = EditedRow(Path("circuit.ct"));
  // The answer to the next file dialog, given without an extension on purpose.
  services_.names = {Path("mine")};
  ASSERT_EQ(SaveSheet(row), 1);
  ASSERT_EQ(services_.dialogs.size(), 1u);
  EXPECT_TRUE(services_.dialogs[0].save);
  EXPECT_EQ(services_.dialogs[0].proposed_name, "circuit.ct");
  EXPECT_EQ(services_.dialogs[0].folder, Path(""));
  EXPECT_EQ(*GetSheetRow(row)->name, Path("mine.ct")) << "the extension is added";
  EXPECT_TRUE(IsCircuitFile(Path("mine.ct")));
  // One comparison checks two things: the modified bit is gone and all of the saved bits are set.
  EXPECT_EQ(GetSheetRow(row)->flags & (kSheetModified | kSheetSavedBits), kSheetSavedBits);
  EXPECT_EQ(*GetRecentFileList()[0], Path("mine.ct"));
  EXPECT_EQ(windows_.autosave_deleted, std::vector<int>{row});
}

// New proposes a name no file holds; a file of that name made before the first Save (another
// program, another window's Save As) is not the new sheet's and is not written over unasked.
TEST_F(SaveCommandsTest, ANewSheetsFirstSaveAsksEvenWhenItsNameAppearedMeanwhile) {
  // The row already has a name here, though nothing was ever saved under it.
  const int row = NewSheet();
  ASSERT_GT(row, 0);
  const std::string proposed = *GetSheetRow(row)->name;
  Make("new_valve", "Valve", row);
  GetSheetRow(row)->flags |= kSheetModified;
  Write(proposed, "someone else's file\n");
  // No name is queued, which the fixture treats as a cancelled dialog.
  EXPECT_EQ(SaveSheet(row), 0) << "the dialog was cancelled";
  ASSERT_EQ(services_.dialogs.size(), 1u);
  EXPECT_TRUE(services_.dialogs[0].save);
  EXPECT_EQ(Read(proposed), "someone else's file\n");
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  // Once saved under a chosen name, Save writes there unasked.
  services_.names = {Path("chosen.ct")};
  ASSERT_EQ(SaveSheet(row), 1);
  ASSERT_EQ(services_.dialogs.size(), 2u);
  GetSheetRow(row)->flags |= kSheetModified;
  ASSERT_EQ(SaveSheet(row), 1);
  // Still two dialogs: the cancelled one and the one answered with chosen.ct. The last save added
  // none.
  EXPECT_EQ(services_.dialogs.size(), 2u);
  EXPECT_EQ(Read(proposed), "someone else's file\n");
}

TEST_F(SaveCommandsTest, SaveWithBackupsKeepsTheOldFileBesideTheNewOne) {
  std::filesystem::create_directories(Path("d"));
  const std::string path = Path("d/x.ct");
  Write(path, "OLD CONTENT");
  // A backup from an earlier save is in the way, and the new backup has to replace it.
  Write(Path("d/x.bak"), "OLDER");
  services_.backups = true;
  const int row = EditedRow(path);
  ASSERT_EQ(SaveSheet(row), 1);
  EXPECT_EQ(Read(Path("d/x.bak")), "OLD CONTENT");
  EXPECT_TRUE(IsCircuitFile(path));
  EXPECT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  EXPECT_EQ(windows_.autosave_deleted, std::vector<int>{row});
  EXPECT_EQ(path_.menus, 1);
  // No temporary is left beside them.
  int files = 0;
  // The cast only quiets the warning about an unused variable. The two files expected are x.ct and
  // x.bak.
  for (const auto& e : std::filesystem::directory_iterator(Path("d"))) (void)e, ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(SaveCommandsTest, SaveWithBackupsInADottedFolderTouchesNothingElse) {
  std::filesystem::create_directories(Path("a.b"));
  // Cutting the whole path at its last '.' would turn a.b/x into a.bak, so this file stands
  // exactly where a wrongly named backup would land.
  Write(Path("a.bak"), "someone else's file");
  const std::string path = Path("a.b/x");
  Write(path, "OLD");
  services_.backups = true;
  const int row = EditedRow(path);
  ASSERT_EQ(SaveSheet(row), 1);
  EXPECT_EQ(Read(Path("a.bak")), "someone else's file");
  EXPECT_TRUE(IsCircuitFile(path));
}

TEST_F(SaveCommandsTest, AFailedSaveKeepsTheFileAndItsBackup) {
  const std::string path = Path("kept.ct");
  Write(path, "OLD CONTENT");
  services_.backups = true;
  const int row = EditedRow(path);
  for (const bool fail_close : {false, true}) {
    // The first pass gives 10 and lets the close succeed; the second gives -1, which sets no such
    // fault, and makes the close fail instead.
    SetCircuitSaveFaults(fail_close ? -1 : 10, fail_close);
    EXPECT_EQ(SaveSheet(row), 0);
    // The faults outlive the call, so they are switched off before anything else can save.
    SetCircuitSaveFaults(-1, false);
    EXPECT_EQ(Read(path), "OLD CONTENT");
    // The backup is there although the save failed. In the second pass it is made again from the
    // same untouched file, so its text does not change.
    EXPECT_EQ(Read(Path("kept.bak")), "OLD CONTENT");
    EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0) << "still unsaved";
    EXPECT_TRUE(windows_.autosave_deleted.empty()) << "the backups are all there is";
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kept.bak", "kept.ct"})) << "no temporary is left";
}

// A save the file-size limit stops keeps the old file and leaves no temporary behind.
TEST_F(SaveCommandsTest, ASaveStoppedByTheFileSizeLimitKeepsTheOldFile) {
  // A folder of its own, so that the listing at the end holds nothing but this save's files.
  std::filesystem::create_directories(Path("limit"));
  const std::string path = Path("limit/big.ct");
  Write(path, "OLD CONTENT");
  services_.backups = true;
  const int row = EditedRow(path, "limited_valve");
  // The limit is set in a child because it applies to the whole process, and a lowered hard limit
  // cannot be raised again without privileges.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the child.
  // _exit leaves without running the exit handlers inherited from the test program.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The old content is 11 bytes long and fits under the limit of 64, so the backup can still be
    // made; only the new circuit is too long.
    const rlimit limit{64, 64};  // less than the header
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(SaveSheet(row) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save says it failed";
  EXPECT_EQ(Read(path), "OLD CONTENT");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(Path("limit")))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"big.bak", "big.ct"}));
}

// A save killed at any moment leaves the circuit and its backup each whole: the old or the
// new one, never a part.
TEST_F(SaveCommandsTest, ASaveKilledAtAnyMomentLeavesWholeFiles) {
  for (const bool backups : {false, true}) {
    const std::string path = Path(backups ? "killed_b.ct" : "killed.ct");
    Write(path, "not yet a circuit");
    const int row = EditedRow(path, backups ? "killed_valve_b" : "killed_valve");
    services_.backups = false;
    // This save runs without backups, so the plain text above is replaced and never becomes a
    // backup that would fail to load below.
    ASSERT_EQ(SaveSheet(row), 1);
    services_.backups = backups;
    ASSERT_EQ(SaveSheet(row), 1);  // the backup is a circuit too from here on
    // Fixed seeds repeat the same delays, from 2000 to 31999 microseconds, but the point where the
    // kill lands still varies from run to run.
    std::mt19937 random(backups ? 2501 : 2502);
    for (int round = 0; round < 12; ++round) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        for (;;) {
          // A finished save clears the flag, so it is set again for each turn. The loop has no
          // exit; only the parent's SIGKILL ends it.
          GetSheetRow(row)->flags |= kSheetModified;
          SaveSheet(row);
        }
      }
      ::usleep(static_cast<useconds_t>(2000 + random() % 30000));
      ::kill(child, SIGKILL);
      // Waiting for the child makes sure it is gone before its files are read.
      int status = 0;
      ::waitpid(child, &status, 0);
      for (const std::string& file : {path, BackupFileName(path)}) {
        if (file != path && !backups) continue;
        // A missing backup is accepted, but one that exists must be whole. The circuit itself gets
        // no such allowance: if it is missing, the load below fails.
        if (file != path && !std::filesystem::exists(file)) continue;
        const int check = OpenCircuitRow(Path("check.ct"));
        EXPECT_NE(LoadCircuitFile(check, file.c_str(), 0, 0, -1), 0) << file << " round " << round;
        EXPECT_EQ(CountSheetObjects(check, false), 1) << file << " round " << round;
        // Closed after each check, so that the next file's single object is counted on its own.
        CloseSheetContents(check);
      }
    }
  }
}

TEST_F(SaveCommandsTest, PendingSaveAsAsksOnceAndNamesTheRowAsWritten) {
  const std::string path = Path("first.ct");
  Write(path, "FIRST");
  const int row = EditedRow(path);
  GetSheetRow(row)->flags |= kSheetSaveAsDue;

  // Backups and copies are no save of the user's: written unasked.
  EXPECT_EQ(SaveDocument(row, Path("copy.ct").c_str(), 0, 0), 1);
  EXPECT_TRUE(services_.dialogs.empty());

  // Cancel: nothing written, still due.
  EXPECT_EQ(SaveSheet(row), 0);
  EXPECT_EQ(services_.dialogs.size(), 1u);
  // A cancelled dialog must not use up the request, or the next Save would write over first.ct
  // without asking.
  EXPECT_NE(GetSheetRow(row)->flags & kSheetSaveAsDue, 0);
  EXPECT_EQ(Read(path), "FIRST");

  services_.names = {Path("second.ct")};
  EXPECT_EQ(SaveSheet(row), 1);
  EXPECT_EQ(services_.dialogs.size(), 2u) << "one question for one save";
  EXPECT_EQ(*GetSheetRow(row)->name, Path("second.ct"));
  EXPECT_TRUE(IsCircuitFile(Path("second.ct")));
  EXPECT_EQ(Read(path), "FIRST") << "the old name is not written";
  EXPECT_EQ(GetSheetRow(row)->flags & (kSheetSaveAsDue | kSheetModified), 0);
}

TEST_F(SaveCommandsTest, SaveAsOntoAWindowsFileOrAnExistingFileAsksFirst) {
  const int row = EditedRow(Path("mine.ct"), "mine_valve");
  // The second row holds the name that the first is about to be saved under, which leads to the
  // question about the open window.
  const int other = OpenCircuitRow(Path("theirs.ct"));
  Write(Path("theirs.ct"), "THEIRS");

  services_.names = {Path("theirs.ct")};
  services_.message_answers = {kAnswerNo};
  EXPECT_EQ(SaveSheetAs(row), 0);
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].number, kMessageFileOpenElsewhere);
  EXPECT_EQ(services_.messages[0].flags, 12u);
  EXPECT_NE(GetSheetRow(other)->name, std::nullopt);

  // Yes closes the other window; then the existing file is asked about: No keeps it.
  services_.names = {Path("theirs.ct")};
  // Two answers for two questions in order: 4 agrees to close the other window, then No refuses to
  // replace the file.
  services_.message_answers = {4, kAnswerNo};
  EXPECT_EQ(SaveSheetAs(row), 0);
  EXPECT_EQ(services_.messages.back().number, kMessageFileExists);
  // Closing the other window is not undone when the second question is refused.
  EXPECT_EQ(GetSheetRow(other)->name, std::nullopt) << "the other window closed";
  EXPECT_EQ(Read(Path("theirs.ct")), "THEIRS");
  EXPECT_EQ(*GetSheetRow(row)->name, Path("mine.ct"));

  services_.names = {Path("theirs.ct")};
  // One answer is enough now: the other window is gone, so only the existing file is asked about.
  services_.message_answers = {4};
  EXPECT_EQ(SaveSheetAs(row), 1);
  EXPECT_TRUE(IsCircuitFile(Path("theirs.ct")));
}

TEST_F(SaveCommandsTest, KnowledgeBaseHasNoSaveAs) {
  ASSERT_EQ(OpenSheet("kb", kSheetKnowledgeBase, -1, -1, -1, -1, 60, 60, 1.0, 0, 0, 0), 0);
  // A name is waiting, so a dialog shown by mistake would be answered and not just look cancelled.
  services_.names = {Path("x.kb")};
  EXPECT_EQ(SaveSheetAs(0), 0);
  EXPECT_TRUE(services_.dialogs.empty());
}

TEST_F(SaveCommandsTest, CloseAsksForAnEditedCircuit) {
  const int row = EditedRow(Path("closing.ct"));
  // Whether to save on closing is answered through windows_, while the file name for a Save As
  // comes from services_.
  windows_.answers = {kAnswerCancel};
  EXPECT_EQ(CloseSheetWindow(row), 0);
  EXPECT_NE(GetSheetRow(row)->name, std::nullopt) << "Cancel keeps the window";

  // Yes saves; a failed save keeps the window too.
  windows_.answers = {kAnswerSave};
  services_.names = {};  // Save As (never saved) is cancelled
  EXPECT_EQ(CloseSheetWindow(row), 0);
  EXPECT_NE(GetSheetRow(row)->name, std::nullopt);

  windows_.answers = {kAnswerSave};
  services_.names = {Path("closing.ct")};
  EXPECT_NE(CloseSheetWindow(row), 0);
  EXPECT_EQ(GetSheetRow(row)->name, std::nullopt);
  EXPECT_TRUE(IsCircuitFile(Path("closing.ct")));
  EXPECT_EQ(windows_.closed, std::vector<int>{row});
  EXPECT_FALSE(windows_.autosave_deleted.empty());

  const int unedited = OpenCircuitRow(Path("plain.ct"));
  // The earlier closes have asked already, so the count is compared with its value before this
  // close and not with zero.
  const size_t asked = windows_.asked.size();
  EXPECT_NE(CloseSheetWindow(unedited), 0);
  EXPECT_EQ(windows_.asked.size(), asked) << "nothing to save: no question";
}

}  // namespace
