/*
 * These tests call the New, Open and Save As commands directly and check the outcome from three
 * sides: the rows of the sheet table, the files in the scratch folder, and the calls recorded by
 * the fixture's windows and services. Most cases queue answers or ini values first, run one
 * command and then count rows, since a refused open must leave no sheet behind. Relative names
 * given to Open are looked up in the ct folder, while New names its circuits after the current
 * folder; in the fixture the first lies inside the second.
 */
#include <sys/stat.h>

#include <filesystem>

#include "tests/app_file_commands/file_commands_fixture.h"

namespace {

using file_commands_test::FileCommandsTest;

// Counting starts at row 1, so row 0, which holds the knowledge base, is never included.
int RowsOfType(int type) {
  int n = 0;
  for (int i = 1; i < SheetRowCount(); ++i)
    if (GetSheetRow(i)->type == type) ++n;
  return n;
}

// A name is passed over if either a row or a file has it. circuit02.ct exists only on disk here,
// so both reasons are met in turn.
TEST_F(FileCommandsTest, NewTakesTheFirstFreeNameInTheCurrentFolder) {
  const int first = NewSheet();
  ASSERT_GT(first, 0);
  EXPECT_EQ(*GetSheetRow(first)->name, Path("circuit.ct"));
  const int second = NewSheet();
  EXPECT_EQ(*GetSheetRow(second)->name, Path("circuit01.ct")) << "a row holds the first";
  Write(Path("circuit02.ct"), "x");
  const int third = NewSheet();
  EXPECT_EQ(*GetSheetRow(third)->name, Path("circuit03.ct")) << "a file holds the second";
}

// A backup brought back after an unclean end is named after its circuit: Save then writes the
// user's file, not a new one in the current folder.
TEST_F(FileCommandsTest, ABackupsSheetTakesItsCircuitsName) {
  std::filesystem::create_directories(Path("docs"));
  const std::string circuit = Path("docs/plant.ct");
  // The content is no circuit: only the naming is under test.
  Write(circuit, "x");
  // No window shows the file: the sheet takes its name.
  const int alone = NewSheetForBackup(circuit);
  ASSERT_GT(alone, 0);
  EXPECT_EQ(*GetSheetRow(alone)->name, circuit);
  // A window shows it unchanged: that window gives way.
  const int again = NewSheetForBackup(circuit);
  ASSERT_GT(again, 0);
  EXPECT_EQ(*GetSheetRow(again)->name, circuit);
  // Two calls have opened a sheet for this file, so a count of 1 shows that the unchanged one was
  // closed.
  EXPECT_EQ(RowsOfType(kSheetCircuit), 1);
  // A window shows it changed: it stays, and the backup comes up beside the file.
  GetSheetRow(again)->flags |= kSheetModified;
  const int beside = NewSheetForBackup(circuit);
  ASSERT_GT(beside, 0);
  // The fallback name is sought in the circuit's own folder, not in the current one. That is why
  // circuit.ct is still free for the unnamed backup below.
  EXPECT_EQ(*GetSheetRow(beside)->name, Path("docs/circuit.ct"));
  EXPECT_EQ(*GetSheetRow(again)->name, circuit);
  // No name known, or a name that is no plain file: a new sheet in the current folder.
  const int unnamed = NewSheetForBackup("");
  ASSERT_GT(unnamed, 0);
  EXPECT_EQ(*GetSheetRow(unnamed)->name, Path("circuit.ct"));
  const int folder = NewSheetForBackup(Path("docs"));
  ASSERT_GT(folder, 0);
  EXPECT_EQ(*GetSheetRow(folder)->name, Path("circuit01.ct"));
}

TEST_F(FileCommandsTest, NewWithEveryNumberTakenSaysSoAndOpensNothing) {
  Write(Path("circuit.ct"), "x");
  // With circuit.ct this fills all 1000 candidates. The stem shortens at 100: circuit99.ct is
  // followed by circ100.ct.
  for (int i = 1; i <= 999; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i < 100 ? "circuit%02d.ct" : "circ%03d.ct", i);
    Write(Path(name), "x");
  }
  EXPECT_EQ(NewSheet(), -1);
  EXPECT_EQ(windows_.too_many, 1);
  EXPECT_EQ(RowsOfType(kSheetCircuit), 0);

  // A DXF drawing has no sheet to go into: nothing opens, nothing is imported.
  Write(Path("ct/plan.dxf"), "0\nEOF\n");
  // The odd start value shows that a failed open leaves the caller's row untouched.
  int row = -5;
  EXPECT_EQ(OpenAnyFile(&row, "plan.dxf", nullptr, -1, -1, -1, -1, 1.0), 0);
  EXPECT_EQ(row, -5);
  EXPECT_TRUE(services_.dxf_imports.empty());
  EXPECT_EQ(windows_.too_many, 2);
}

TEST_F(FileCommandsTest, NewTakesTheIniDrawingSizeOnlyWhenItFits) {
  // The fields are format, width, height and two page values, with sizes ten times smaller than
  // the millimetres stored: 42.0 becomes 420. The refused lines have an oversized width, nan,
  // format 0, height 0, missing fields or a number too big for a 32-bit int.
  struct Case {
    const char* text;
    bool taken;
  } cases[] = {{"3 42.0 29.7 1 2", true},
               {"3 7000 29.7 1 2", false},
               {"3 nan 29.7 1 2", false},
               {"0 42.0 29.7 1 2", false},
               {"3 42.0 0 1 2", false},
               {"3 42", false},
               {"3 42.0 29.7 1 9999999999", false},
               {"3 ", false}};
  for (const Case& c : cases) {
    services_.ini[std::string("KESTROLM/DRAWING_SIZE")] = c.text;
    const int row = NewSheet();
    ASSERT_GT(row, 0) << c.text;
    const SheetRow& r = *GetSheetRow(row);
    if (c.taken) {
      EXPECT_EQ(r.paper_format, 3);
      EXPECT_EQ(r.paper_width_mm, 420);
      EXPECT_EQ(r.paper_height_mm, 297);
      EXPECT_EQ(r.page_value, 1);
      EXPECT_EQ(r.page_third, 2);
    } else {
      // One bad field discards the whole line: even where the format 3 is fine, the sheet falls
      // back to format 2 at 210 by 297.
      EXPECT_EQ(r.paper_format, 2) << c.text;
      EXPECT_EQ(r.paper_width_mm, 210) << c.text;
      EXPECT_EQ(r.paper_height_mm, 297) << c.text;
    }
    CloseSheetContents(row);
  }
}

TEST_F(FileCommandsTest, OpenActivatesAFileAlreadyShown) {
  const std::string path = WriteCircuit("shown.ct");
  int row = 0;
  ASSERT_EQ(OpenAnyFile(&row, path.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1);
  // The first open may write settings itself, so the count is taken after it and compared, not
  // expected to be zero.
  const int writes = services_.settings_writes;
  int again = 0;
  EXPECT_EQ(OpenAnyFile(&again, path.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1);
  EXPECT_EQ(again, row);
  // Exactly one entry means that the first open did not go through activation, only the second.
  EXPECT_EQ(windows_.activated, std::vector<int>{row});
  EXPECT_EQ(RowsOfType(kSheetCircuit), 1);
  EXPECT_EQ(services_.settings_writes, writes) << "activating is no new open";
}

TEST_F(FileCommandsTest, OpenOfAMissingFileAsksBeforeMakingAnEmptyCircuit) {
  // The first open takes the 8 and gives up; the second takes the 4 and makes the circuit.
  services_.message_answers = {8, 4};
  int row = 0;
  EXPECT_EQ(OpenAnyFile(&row, "new.ct", nullptr, -1, -1, -1, -1, 1.0), 0);
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].number, kMessageFileMissing);
  EXPECT_EQ(services_.messages[0].flags, 12u);
  EXPECT_EQ(services_.messages[0].file, Path("ct/new.ct")) << "a relative name lies in ct";
  EXPECT_EQ(RowsOfType(kSheetCircuit), 0);

  EXPECT_EQ(OpenAnyFile(&row, "\"new.ct\"", nullptr, -1, -1, -1, -1, 1.0), 1) << "quotes go";
  ASSERT_GT(row, 0);
  EXPECT_EQ(GetSheetRow(row)->type, kSheetCircuit);
  EXPECT_EQ(*GetSheetRow(row)->name, Path("ct/new.ct"));
  EXPECT_EQ(*GetRecentFileList()[0], Path("ct/new.ct"));
  EXPECT_FALSE(std::filesystem::exists(Path("ct/new.ct"))) << "nothing is written yet";
}

TEST_F(FileCommandsTest, OpenSizesTheWindowFromThePositionLine) {
  // A width or height of -1 means that the caller's own -1 came through because the line was
  // refused; the scale is then the caller's 1.0. In the first case the missing last field adds 16
  // and 24, so 400 by 300 becomes 416 by 324. One bad field drops the good ones with it, as with
  // scale 0 beside a valid size.
  struct Case {
    const char* line;
    int width, height;
    double scale;
  } cases[] = {
      {"POS 400 300 2.0", 416, 324, 2.0},    // older files: the frame is added
      {"POS 400 300 2.0 1", 400, 300, 2.0},  // newer: as stored
      {"POS 400 300 0 1", -1, -1, 1.0},      // scale 0 would divide by zero
      {"POS 400 300 nan 1", -1, -1, 1.0},
      {"POS 400 300 1e308 1", -1, -1, 1.0},
      {"POS 400 300 0.001 1", -1, -1, 1.0},  // below 1/64
      {"POS 99999999999 300 1.0 1", -1, -1, 1.0},
      {"POS -7 300 1.0 1", -1, -1, 1.0},
      {"VIEWOPT 0 0", -1, -1, 1.0},  // no position line at all
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "pos" + std::to_string(n++) + ".ct";
    const std::string path = WriteCircuit(name, c.line);
    int row = 0;
    ASSERT_EQ(OpenAnyFile(&row, path.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1) << c.line;
    const SheetWindowInfo& info = windows_.windows.at(row);
    // Window sizes are held in 1/1024 units, so 416 is expected as 425984, but -1 is passed on
    // unscaled.
    EXPECT_EQ(info.width, c.width == -1 ? -1 : c.width * 1024) << c.line;
    EXPECT_EQ(info.height, c.height == -1 ? -1 : c.height * 1024) << c.line;
    EXPECT_DOUBLE_EQ(info.zoom, c.scale) << c.line;
    EXPECT_EQ(CountSheetObjects(row, false), 1) << "the circuit is read: " << c.line;
  }
}

TEST_F(FileCommandsTest, OpenOfAFolderAsksNothingAndOpensNothing) {
  std::filesystem::create_directories(Path("ct/folder.ct"));
  // A null row pointer is allowed when the caller does not want the row.
  EXPECT_EQ(OpenAnyFile(nullptr, "folder.ct", nullptr, -1, -1, -1, -1, 1.0), 0);
  EXPECT_TRUE(services_.messages.empty()) << "no offer of an empty circuit named as a folder";
  EXPECT_EQ(services_.file_errors, std::vector<std::string>{Path("ct/folder.ct")});
  EXPECT_EQ(RowsOfType(kSheetCircuit), 0);
  EXPECT_FALSE(GetRecentFileList()[0].has_value());
}

TEST_F(FileCommandsTest, OpenRefusesAFileOfAnotherKind) {
  Write(Path("ct/other.ct"), "this is no circuit\nat all\n");
  // The count before and after must agree: a file with the wrong header is refused without a call
  // to ReportFileError, unlike the folder above.
  const int messages = static_cast<int>(services_.file_errors.size());
  int row = 0;
  EXPECT_EQ(OpenAnyFile(&row, "other.ct", nullptr, -1, -1, -1, -1, 1.0), 0);
  EXPECT_EQ(RowsOfType(kSheetCircuit), 0);
  EXPECT_EQ(static_cast<int>(services_.file_errors.size()), messages);
  EXPECT_EQ(Read(Path("ct/other.ct")), "this is no circuit\nat all\n");
}

TEST_F(FileCommandsTest, OpenShowsPicturesInPictureWindowsAndFallsThroughOtherwise) {
  Write(Path("ct/photo.gif"), "GIF89a....");
  services_.picture_readable = true;
  // Open gets no name below, so it takes this one from the file dialog.
  services_.names = {Path("ct/photo.gif")};
  int row = 0;
  ASSERT_EQ(OpenAnyFile(&row, nullptr, nullptr, -1, -1, -1, -1, 1.0), 1);
  EXPECT_EQ(GetSheetRow(row)->type, kSheetPicture);
  EXPECT_EQ(windows_.windows.at(row).width, 300 * 1024);
  EXPECT_EQ(windows_.windows.at(row).height, 200 * 1024);
  EXPECT_EQ(services_.picture_kinds.at(row), 1);
  EXPECT_EQ(GetOpenFilter(), "*.gif") << "asked for: the filter follows the kind opened";

  // A picture that does not read is tried as a circuit file, whose header refuses it.
  services_.picture_readable = false;
  Write(Path("ct/broken.wmf"), "garbage");
  EXPECT_EQ(OpenAnyFile(&row, "broken.wmf", nullptr, -1, -1, -1, -1, 1.0), 0);
  ASSERT_FALSE(services_.measured.empty());
  // The kind was chosen from the .wmf ending, and the file was measured before the circuit reader
  // got its turn.
  EXPECT_EQ(services_.measured.back().second, PictureKind::kMetafile);
  // The one picture row left is photo.gif's from the first half.
  EXPECT_EQ(RowsOfType(kSheetPicture), 1);
}

TEST_F(FileCommandsTest, OpenImportsDxfIntoANewSheetAndDropsItWhenTheImportFails) {
  Write(Path("ct/plan.dxf"), "0\nEOF\n");
  int row = 0;
  ASSERT_EQ(OpenAnyFile(&row, "plan.dxf", "*.dxf", -1, -1, -1, -1, 1.0), 1);
  EXPECT_EQ(GetOpenFilter(), "*.dxf");
  ASSERT_EQ(services_.dxf_imports.size(), 1u);
  EXPECT_EQ(services_.dxf_imports[0].first, row);
  // From here the import reports failure, and the row opened for it has to go again. The first
  // drawing's sheet stays, hence the count of 1 below.
  services_.dxf_result = 0;
  Write(Path("ct/plan2.dxf"), "0\nEOF\n");
  int failed = 0;
  EXPECT_EQ(OpenAnyFile(&failed, "plan2.dxf", nullptr, -1, -1, -1, -1, 1.0), 0);
  EXPECT_EQ(RowsOfType(kSheetCircuit), 1) << "the failed import's sheet is closed again";
}

TEST_F(FileCommandsTest, OpenHandsMediaToThePlayerThenTheDesktop) {
  Write(Path("ct/clip.avi"), "RIFF");
  services_.ini["MULTIMEDIA/MM2PATH"] = "good-player";
  // The result is 0 although the player started, because it tells whether a sheet was opened.
  EXPECT_EQ(OpenAnyFile(nullptr, "clip.avi", nullptr, -1, -1, -1, -1, 1.0), 0);
  ASSERT_EQ(services_.started.size(), 1u);
  EXPECT_EQ(services_.started[0], (std::vector<std::string>{"good-player", Path("ct/clip.avi")}));

  services_.ini["MULTIMEDIA/WMPATH"] = "broken player";
  Write(Path("ct/film $(rm -rf x).dat"), "data");
  EXPECT_EQ(OpenAnyFile(nullptr, "film $(rm -rf x).dat", nullptr, -1, -1, -1, -1, 1.0), 0);
  // One start came from the first half. The .dat file adds two: the program under WMPATH, which
  // answers 2, and then the desktop's opener. The player's name stays one argument despite its
  // blank.
  ASSERT_EQ(services_.started.size(), 3u);
  EXPECT_EQ(services_.started[1][0], "broken player");
  EXPECT_EQ(services_.started[2],
            (std::vector<std::string>{"xdg-open", Path("ct/film $(rm -rf x).dat")}))
      << "the name is one argument, no shell reads it";
  EXPECT_EQ(RowsOfType(kSheetCircuit), 0);
}

// The outside viewer's two kinds, in any case, go to the desktop's opener and open no window;
// the media player's keys are not read for them.
TEST_F(FileCommandsTest, OpenHandsTheViewersKindsToTheDesktopsOpener) {
  services_.ini["MULTIMEDIA/MM2PATH"] = "good-player";
  for (const char* name : {"plan.pdf", "Sketch.SVG"}) {
    SCOPED_TRACE(name);
    // Each name starts with an empty record, so the count of 1 below also rules out a second
    // program being tried.
    services_.started.clear();
    Write(Path(std::string("ct/") + name), "document");
    EXPECT_EQ(OpenAnyFile(nullptr, name, nullptr, -1, -1, -1, -1, 1.0), 0);
    ASSERT_EQ(services_.started.size(), 1u);
    EXPECT_EQ(services_.started[0],
              (std::vector<std::string>{"xdg-open", Path(std::string("ct/") + name)}));
  }
  EXPECT_EQ(RowsOfType(kSheetCircuit), 0);
  EXPECT_TRUE(services_.file_errors.empty());
}

TEST_F(FileCommandsTest, OpenWithoutANameAsksAndCancelOpensNothing) {
  // No name is queued, so the dialog comes back as cancelled.
  EXPECT_EQ(OpenAnyFile(nullptr, nullptr, nullptr, -1, -1, -1, -1, 1.0), 0);
  ASSERT_EQ(services_.dialogs.size(), 1u);
  EXPECT_FALSE(services_.dialogs[0].save);
  EXPECT_EQ(services_.dialogs[0].filter, "*.ct");
  EXPECT_EQ(services_.dialogs[0].title_text, kTextOpenTitle);
  SetKbFileMode(1);
  EXPECT_EQ(OpenAnyFile(nullptr, nullptr, nullptr, -1, -1, -1, -1, 1.0), 0);
  EXPECT_EQ(services_.dialogs[1].filter, "*.kb");
  // Only a null name brings up the dialog. An empty one opens nothing and asks nothing, so the
  // count stays at 2.
  EXPECT_EQ(OpenAnyFile(nullptr, "", nullptr, -1, -1, -1, -1, 1.0), 0);
  EXPECT_EQ(services_.dialogs.size(), 2u);
  SetKbFileMode(0);
}

}  // namespace

namespace {

using file_commands_test::FileCommandsTest;

// Names are as long as the file system lets them be: no buffer of the commands cuts them.
TEST_F(FileCommandsTest, OpenAndSaveAsKeepNamesLongerThanAnyBuffer) {
  std::filesystem::path folder = dir_;
  // Each folder name has 200 letters, within the usual limit of 255 bytes for one name, while the
  // four together push the path past 800.
  for (int i = 0; i < 4; ++i) folder /= std::string(200, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  // The byte \xE4 is not valid UTF-8 on its own, so the name must pass through as plain bytes,
  // without conversion.
  const std::string path = (folder / "long name with blanks, 'quotes' and \xE4.ct").string();
  ASSERT_GT(path.size(), 800u);
  std::filesystem::copy_file(WriteCircuit("short.ct"), path);
  int row = 0;
  ASSERT_EQ(OpenAnyFile(&row, path.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1);
  EXPECT_EQ(*GetSheetRow(row)->name, path);
  EXPECT_EQ(*GetRecentFileList()[0], path);

  // The 240 letters leave room for the ".ct" that Save As appends: 243 bytes still fit into one
  // file name.
  const std::string copy = (folder / std::string(240, 'z')).string();
  services_.names = {copy};
  ASSERT_EQ(SaveSheetAs(row), 1);
  EXPECT_EQ(*GetSheetRow(row)->name, copy + ".ct");
  EXPECT_TRUE(std::filesystem::exists(copy + ".ct"));
}

TEST_F(FileCommandsTest, WhileTheKnowledgeBaseLoadsNewAndOpenWorkOnIt) {
  SetKbFileMode(1);
  const int row = NewSheet();
  EXPECT_EQ(row, 0) << "the knowledge base has no window: row 0";
  EXPECT_EQ(GetSheetRow(0)->type, kSheetKnowledgeBase);
  EXPECT_EQ(*GetSheetRow(0)->name, Path("aq/knowledge.kb"));
  // The second call reuses row 0 but takes a new name, because the row itself still holds
  // knowledge.kb at that moment.
  EXPECT_EQ(NewSheet(), 0);
  EXPECT_EQ(*GetSheetRow(0)->name, Path("aq/knowledge1.kb")) << "the first name is held";

  // A name with neither marker goes into a new sheet too, and a file of another kind reads
  // nothing.
  Write(Path("ct/notes.txt"), "plain text\n");
  EXPECT_EQ(OpenAnyFile(nullptr, "notes.txt", nullptr, -1, -1, -1, -1, 1.0), 0);
  // The mode is set outside the fixture object, so it is put back for whatever runs next.
  SetKbFileMode(0);
}

}  // namespace
