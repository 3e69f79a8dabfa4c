/*
 * Checks how a session's workspace is turned into text lines and back, first for single lines,
 * then for whole files. The whole-file tests lay files below the fixture's base folder, call
 * WriteWorkspace or OpenWorkspace, and compare the resulting files, sheet rows and records of the
 * host double with what they expect. Rows, the active window and the double's answers have to be
 * set before the call, as they steer it. What a reopening does depends on the workspace file, on
 * whether a knowledge base is already loaded and on the arguments handed over.
 */
#include <filesystem>
#include <limits>

#include "app/session/settings_files.h"
#include "app/session/workspace_file.h"
#include "workspace_fixture.h"
#include "commands/command_ids.h"

namespace {

using session::WorkspaceLine;
using session::WorkspaceLineKind;

std::string WorkspaceLeaf() { return "misc/Pelvane.wsp"; }

// A line of the right shape with one number out of range still parses, but its left and width then
// become -1 and its scale 1.0 together: a scale of 0 also discards the good 10 and 300. A line
// with a number missing, a word too many or an unknown kind is refused outright.
TEST(WorkspaceLines, NumbersOutsideTheirLimitsOpenAtTheFramesChoice) {
  struct Case {
    const char* line;
    bool parsed;
    int left, width;
    double scale;
  };
  const Case cases[] = {
      {"SHEET a.ct 10 20 300 200 2.000000", true, 10, 300, 2.0},
      {"SHEET a.ct 10 20 300 200 0", true, -1, -1, 1.0},
      {"SHEET a.ct 10 20 300 200 nan", true, -1, -1, 1.0},
      {"SHEET a.ct 10 20 300 200 1e308", true, -1, -1, 1.0},
      {"SHEET a.ct 10 20 300 200 0.001", true, -1, -1, 1.0},
      {"SHEET a.ct 99999999999 20 300 200 1", true, -1, -1, 1.0},
      {"SHEET a.ct 10 20 -5 200 1", true, -1, -1, 1.0},
      {"SHEET a.ct 10 20 300 200", false, 0, 0, 0},
      {"SHEET a.ct 10 20 300 200 1 extra", false, 0, 0, 0},
      {"OTHER a.ct 10 20 300 200 1", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WorkspaceLine line;
    EXPECT_EQ(session::ParseWorkspaceLine(c.line, &line), c.parsed) << c.line;
    // A refused line has no fields to compare; the zeros in its row merely fill the struct.
    if (!c.parsed) continue;
    EXPECT_EQ(line.left, c.left) << c.line;
    EXPECT_EQ(line.width, c.width) << c.line;
    EXPECT_DOUBLE_EQ(line.scale, c.scale) << c.line;
  }
}

TEST(WorkspaceLines, NamesKeepTheirBytes) {
  // Writing escapes a name: a blank becomes a colon, a colon %3A and a percent sign %25. The last
  // name holds %3A as plain text, so it has to be written as %253A, or it would come back as a
  // colon. The name with \xff\xfe is not valid UTF-8 and must survive as well.
  for (const std::string name : {"/w/a b/c d.ct", "/w/x:y.ct", "/w/100%.ct", "/w/\xff\xfe bad.ct",
                                 "/w/tab\there.ct", "/w/%3A.ct"}) {
    WorkspaceLine line;
    line.name = name;
    line.left = 1;
    line.top = 2;
    line.width = 3;
    line.height = 4;
    WorkspaceLine back;
    ASSERT_TRUE(session::ParseWorkspaceLine(session::FormatWorkspaceLine(line), &back)) << name;
    EXPECT_EQ(back.name, name);
  }
  // A name below the base folder is stored with a backslash in place of the folder and its slash.
  // /base2 merely begins with the same letters and /BASE differs in case, so both stay whole.
  // Reading joins the rest to whichever base folder is given and turns backslashes into slashes.
  EXPECT_EQ(session::StoredWorkspaceName("/base/ct/a.ct", "/base"), "\\ct/a.ct");
  EXPECT_EQ(session::StoredWorkspaceName("/base2/ct/a.ct", "/base"), "/base2/ct/a.ct");
  EXPECT_EQ(session::StoredWorkspaceName("/BASE/ct/a.ct", "/base"), "/BASE/ct/a.ct");
  EXPECT_EQ(session::WorkspaceNamePath("\\ct\\a.ct", "/moved"), "/moved/ct/a.ct");
}

TEST_F(WorkspaceTest, WritesTheDefaultKnowledgeBaseLineThenTheActiveWindowLast) {
  const int first = SavedCircuit("ct/first.ct", "v1");
  const int active = SavedCircuit("ct/with blank:%.ct", "v2");
  const int third =
      OpenSheet("/elsewhere/third.ct", kSheetCircuit, 1, 2, 3, 4, 60, 60, 0.5, 0, 0, 0);
  const int library =
      OpenSheet(base_.File("lib").c_str(), kSheetLibrary, 5, 6, 7, 8, 68, 68, 1.0, 0, 0, 0);
  const int picture = OpenSheet("/pics/valve.bmp", kSheetPicture, 9, 9, 9, 9, 60, 60, 1.0, 0, 0, 0);
  // With an object known for the picture, its row is written as COMPPICT with the object's name
  // instead of the path.
  session_host_.picture_objects["/pics/valve.bmp"] = "Valve";
  ASSERT_GT(third, 0);
  ASSERT_GT(library, 0);
  ASSERT_GT(picture, 0);
  (void)first;
  // This is the second row opened, yet its line is expected last, after the other rows in their
  // opening order.
  windows_.active = active;

  ASSERT_EQ(WriteWorkspace(SessionBaseName().c_str()), 1);
  const std::vector<std::string> lines = BodyLines(base_.Read(WorkspaceLeaf()));
  const std::vector<std::string> expected = {
      "SHEET basis.kb 0 0 307200 409600 1.000000",
      "SHEET \\ct/first.ct 10 20 300 200 1.000000",
      "SHEET /elsewhere/third.ct 1 2 3 4 0.500000",
      "LIBRARY \\lib 5 6 7 8 1.000000",
      "COMPPICT Valve 9 9 9 9 1.000000",
      "SHEET \\ct/with:blank%3A%25.ct 10 20 300 200 1.000000",
  };
  EXPECT_EQ(lines, expected);
  // Writing the workspace also leaves the .opt and .ini files of the same base name beside it.
  EXPECT_TRUE(base_.Exists("misc/Pelvane.opt"));
  EXPECT_TRUE(base_.Exists("misc/Pelvane.ini"));
}

TEST_F(WorkspaceTest, RestoresTheWindowsAfterTheBaseFolderMoved) {
  SavedCircuit("ct/a b.ct", "v1");
  SavedCircuit("ct/broken.ct", "v2");
  SavedCircuit("ct/c.ct", "v3");
  windows_.active = 3;
  ASSERT_EQ(WriteWorkspace(SessionBaseName().c_str()), 1);
  // A damaged circuit among them.
  base_.Write("ct/broken.ct", "Kestrane Schaltkreis2 1.1.2024 1:1:1\nOBJ 1\ngarbage line\n");

  // The whole base folder moves; its workspace still names the circuits below it.
  ScratchFolder moved;
  // The folder is taken away so that its path is free as the target of the rename; remove deletes
  // a folder only while it is empty.
  std::filesystem::remove(moved.path());
  std::filesystem::rename(base_.path(), moved.path());
  // From here a leading backslash in the workspace stands for the new place. The rows still open
  // carry names in the old folder, so they are closed before the reopening.
  SetSessionFolders(moved.path(), "");
  for (int r = 1; r < SheetRowCount(); ++r) CloseSheetContents(r);
  session_host_.closed.clear();

  EXPECT_EQ(OpenWorkspace(nullptr, SessionBaseName().c_str(), 1), 1);
  EXPECT_EQ(session_host_.kb_loads, std::vector<std::string>{moved.File("aq/basis.kb")});
  // The double starts with loading_phase true, so false here shows that the phase was switched
  // off.
  EXPECT_FALSE(session_host_.loading_phase);
  // An ASSERT, because front() and back() below must not be called on an empty vector.
  ASSERT_EQ(session_host_.ensured.size(), 19u);
  EXPECT_EQ(session_host_.ensured.front(), "schalter_schliesser>E_S031");
  EXPECT_EQ(session_host_.ensured.back(), "PAR1>Schwenkmotor");
  // The damaged circuit costs its own window and one message: the circuit after it still opens,
  // and only the two good ones reach the recent files.
  EXPECT_EQ(OpenNames(),
            (std::vector<std::string>{moved.File("ct/a b.ct"), moved.File("ct/c.ct")}));
  ASSERT_EQ(session_host_.Count(kMessageCircuitUnreadable), 1);
  EXPECT_EQ(session_host_.messages[0].second, moved.File("ct/broken.ct"));
  EXPECT_EQ(session_host_.recent,
            (std::vector<std::string>{moved.File("ct/a b.ct"), moved.File("ct/c.ct")}));
  // Ask the base back where the fixture cleans it up.
  std::filesystem::rename(moved.path(), base_.path());
}

TEST_F(WorkspaceTest, AKeptWindowStopsTheRestore) {
  SavedCircuit("ct/a.ct", "v1");
  // The host refuses to close the circuit's window. The workspace itself has a good knowledge-base
  // line, so an empty kb_loads comes from the refusal, which has to take effect before the
  // loading.
  session_host_.keep_windows = true;
  base_.Write(WorkspaceLeaf(),
              session::HeaderLines("Arbeitsbereich") + "SHEET basis.kb 0 0 1 1 1\n");
  EXPECT_EQ(OpenWorkspace(nullptr, SessionBaseName().c_str(), 1), 0);
  EXPECT_TRUE(session_host_.kb_loads.empty());
}

TEST_F(WorkspaceTest, WithoutReadAllOnlyTheKnowledgeBaseLoads) {
  base_.Write("ct/a.ct", "x");
  base_.Write(WorkspaceLeaf(), session::HeaderLines("Arbeitsbereich") +
                                   "SHEET mine.kb 0 0 1 1 1\nSHEET \\ct/a.ct 0 0 1 1 1\n");
  EXPECT_EQ(OpenWorkspace(nullptr, SessionBaseName().c_str(), 0), 1);
  EXPECT_EQ(session_host_.kb_loads, std::vector<std::string>{base_.File("aq/mine.kb")});
  EXPECT_TRUE(OpenNames().empty());
}

// What can go wrong with the knowledge-base line or the file itself: the default knowledge
// base serves, nothing ends the program while the default can be read, nothing is lost.
TEST_F(WorkspaceTest, AMissingOrDamagedWorkspaceLoadsTheDefaultKnowledgeBase) {
  // One workspace file and its outcome. `loads` lists the knowledge bases tried, in order and with
  // the failed ones, as paths below the base folder; `damaged` tells whether the file must be kept
  // under the .damaged name.
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    std::vector<std::string> loads;
    bool damaged;
  };
  const std::string header = session::HeaderLines("Arbeitsbereich");
  // Only a bad header counts as damage; bad lines under a good header are passed over. gone.kb is
  // tried and fails before the default, while ../../x.kb is not even tried, as it leads out of aq.
  // The NUL line needs its length of 25 spelled out, since a std::string made from the bare
  // literal would end at the NUL.
  const std::vector<Case> cases = {
      {"missing", "", {"aq/basis.kb"}, false},
      {"other type",
       session::HeaderLines("Optionen") + "SHEET x.kb 0 0 1 1 1\n",
       {"aq/basis.kb"},
       true},
      {"random", std::string("\x01\x02\xff\n\n\n", 6), {"aq/basis.kb"}, true},
      {"header only", header, {"aq/basis.kb"}, false},
      {"gone", header + "SHEET gone.kb 0 0 1 1 1\n", {"aq/gone.kb", "aq/basis.kb"}, false},
      {"leaves aq", header + "SHEET ../../x.kb 0 0 1 1 1\n", {"aq/basis.kb"}, false},
      {"cut mid-line", header + "SHEET mine.kb 0 0", {"aq/basis.kb"}, false},
      {"1 MiB line",
       header + std::string(1 << 20, 'x') + "\nSHEET mine.kb 0 0 1 1 1\n",
       {"aq/mine.kb"},
       false},
      // The line ends at its NUL and is no line of the file; the next one is the first.
      {"NUL bytes",
       header + std::string("SHEET mi\0ne.kb 0 0 1 1 1\n", 25) + "SHEET mine.kb 0 0 1 1 1\n",
       {"aq/mine.kb"},
       false},
      {"unknown kinds",
       header + "LATER x 0 0 1 1 1\nSHEET mine.kb 0 0 1 1 1\n",
       {"aq/mine.kb"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the workspace and any .damaged copy of the case before, which would otherwise be
    // found again.
    std::filesystem::remove_all(base_.File("misc"));
    // Assigning a fresh double clears the records in place; the pointer registered in SetUp still
    // points to the same object.
    session_host_ = WorkspaceHost();
    // Just basis.kb and mine.kb can be loaded, which is what makes gone.kb fail.
    session_host_.kb_all_readable = false;
    session_host_.kb_readable[base_.File("aq/basis.kb")] = true;
    session_host_.kb_readable[base_.File("aq/mine.kb")] = true;
    if (!c.bytes.empty()) base_.Write(WorkspaceLeaf(), c.bytes);
    EXPECT_EQ(OpenWorkspace(nullptr, SessionBaseName().c_str(), 1), 1);
    std::vector<std::string> expected;
    for (const std::string& leaf : c.loads) expected.push_back(base_.File(leaf));
    EXPECT_EQ(session_host_.kb_loads, expected);
    EXPECT_EQ(session_host_.exit_requests, 0);
    EXPECT_EQ(base_.Exists(WorkspaceLeaf() + ".damaged"), c.damaged);
    if (c.damaged) EXPECT_EQ(base_.Read(WorkspaceLeaf() + ".damaged"), c.bytes);
  }
  // Without even the default the program cannot go on.
  session_host_ = WorkspaceHost();
  // The new double has an empty kb_readable, so every load fails, that of the default included.
  session_host_.kb_all_readable = false;
  std::filesystem::remove_all(base_.File("misc"));
  EXPECT_EQ(OpenWorkspace(nullptr, SessionBaseName().c_str(), 1), 0);
  EXPECT_EQ(session_host_.exit_requests, 1);
  EXPECT_EQ(session_host_.file_errors, std::vector<std::string>{base_.File("aq/basis.kb")});
}

TEST_F(WorkspaceTest, PictureLinesOpenPicturesOnlyAndKnownObjects) {
  // With a knowledge base already loaded the expected result is 0, where the tests that load one
  // expect 1.
  session_host_.kb_loaded = true;
  base_.Write(WorkspaceLeaf(), session::HeaderLines("Arbeitsbereich") +
                                   "SHEET basis.kb 0 0 1 1 1\n"
                                   "PICTFILE /p/x.dat 0 0 100 100 1\n"
                                   "PICTFILE /p/player.avi 0 0 100 100 1\n"
                                   "PICTFILE /p/plan.dxf 0 0 100 100 1\n"
                                   "PICTFILE /p/valve.BMP 1 2 100 100 1\n"
                                   "COMPPICT NoSuchObject 0 0 100 100 1\n"
                                   "COMPPICT Valve 0 0 100 100 1\n");
  EXPECT_EQ(OpenWorkspace(nullptr, SessionBaseName().c_str(), 1), 0);
  // Of the four PICTFILE lines, the .dat and .avi ones open nothing. The .BMP one shows that
  // capitals in the ending do no harm.
  ASSERT_EQ(session_host_.opened.size(), 2u);
  EXPECT_EQ(session_host_.opened[0].name, "/p/plan.dxf");  // imported as File > Open does
  EXPECT_EQ(session_host_.opened[1].name, "/p/valve.BMP");
  // The line gives 100 x 100; the double's frame extras of 8 and 30 are taken off, which leaves 92
  // x 70.
  EXPECT_EQ(session_host_.opened[1].width, 92);
  EXPECT_EQ(session_host_.opened[1].height, 70);
  ASSERT_EQ(session_host_.pictures.size(), 1u);
  EXPECT_EQ(session_host_.pictures[0], FindObject("Valve"));
}

TEST_F(WorkspaceTest, AHandedOverListOpensItsFilesAndClosesNothing) {
  session_host_.kb_loaded = true;
  const int open = SavedCircuit("ct/open.ct", "v1");
  // --run reaches both the circuit that is already open and the one newly opened. The null base
  // name in the call means that no workspace is read, so no window has to make room.
  const std::vector<std::string> args = {"--run", base_.File("ct/open.ct"), "/w/new.ct", "x"};
  EXPECT_EQ(OpenWorkspace(&args, nullptr, 1), 0);
  EXPECT_TRUE(session_host_.closed.empty());
  ASSERT_EQ(session_host_.opened.size(), 1u);  // the open one is found, "x" is too short
  EXPECT_EQ(session_host_.opened[0].name, "/w/new.ct");
  ASSERT_EQ(session_host_.commands.size(), 2u);
  // The extra parentheses keep the commas of the pair from splitting the macro's arguments.
  EXPECT_EQ(session_host_.commands[0], (std::pair<int, int>{names::kCmdRunMode1, open}));
  EXPECT_EQ(session_host_.commands[1].first, names::kCmdRunMode1);

  // A path holding "/x" is a path: nothing runs.
  session_host_.commands.clear();
  const std::vector<std::string> plain = {"/x/y.ct", "/tmp/x"};
  OpenWorkspace(&plain, nullptr, 1);
  EXPECT_TRUE(session_host_.commands.empty());
}

TEST_F(WorkspaceTest, AStartWithoutWorkspaceStillOpensItsFiles) {
  const std::vector<std::string> args = {"/w/demo.ct"};
  // A base name is given, but no workspace file was written. The knowledge base still loads, hence
  // the 1, and the file of the list opens all the same.
  EXPECT_EQ(OpenWorkspace(&args, SessionBaseName().c_str(), 1), 1);
  ASSERT_EQ(session_host_.opened.size(), 1u);
  EXPECT_EQ(session_host_.opened[0].name, "/w/demo.ct");
}

TEST_F(WorkspaceTest, FiveHundredUnreadableCircuitsLeaveNoWindowBehind) {
  session_host_.kb_loaded = true;
  std::string text = session::HeaderLines("Arbeitsbereich") + "SHEET basis.kb 0 0 1 1 1\n";
  for (int i = 0; i < 500; ++i) text += "SHEET /none/" + std::to_string(i) + ".ct 0 0 1 1 1\n";
  base_.Write(WorkspaceLeaf(), text);
  OpenWorkspace(nullptr, SessionBaseName().c_str(), 1);
  EXPECT_TRUE(OpenNames().empty());  // every one unreadable, every window gone again
  // The exact number is left open: the test asks for at least one message, not for one per
  // circuit.
  EXPECT_GE(session_host_.Count(kMessageCircuitUnreadable), 1);
}

}  // namespace
