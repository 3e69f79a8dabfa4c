/*
 * Drives the commands for drawing size, descriptions, library folders, symbol files, the language
 * manager and projects through CommandSwitch, and checks the stored state together with the
 * recorded handler calls. Where a test needs special answers, it derives its own owners from
 * RecordingOwners. Folders and files are sets in memory in some of them; commands that look at
 * files on disk get a ScratchFolder. A test sets up sheet and dialog answers, runs the command and
 * then reads the calls. Calls and messages pile up until they are cleared, so they are emptied
 * between steps.
 */
#include "app/command_switch/sheet_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "commands/command_ids.h"
#include "app/command_switch/command_switch.h"
#include "dialogs/option_dialogs.h"
#include "recording_owners.h"

namespace {

constexpr int kSheet = 4;

class SheetCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTestMessageTexts();
    owners.sheets[kSheet] = FakeSheet{};
  }
  // Clears the calls first, so that Called speaks of this command alone. Messages and ini values
  // stay, and a test that counts messages over several runs empties them itself.
  void Run(int command) {
    owners.calls.clear();
    commands.ExecuteCommand(command, kSheet, 0, 0);
  }
  RecordingOwners owners;
  // The switch is built from owners, so it has to be declared after it: members are initialised in
  // the order of their declaration.
  CommandSwitch commands{owners};
};

// The dialog answers with the typed sizes, one run after the other.
std::function<int(PaperFormatRecord&)> Typing(std::vector<PaperFormatRecord> answers, int* runs) {
  // The answers are copied into the function, but the counter stays the caller's and has to live
  // as long as the dialog is in use.
  return [answers, runs](PaperFormatRecord& record) {
    // A refused size makes the command ask again, so running out of answers has to cancel;
    // otherwise a test with one bad size would not end.
    if (*runs >= static_cast<int>(answers.size())) return 0;  // then cancelled
    // The whole record is replaced, including what the command had filled in from the sheet.
    record = answers[(*runs)++];
    return 1;
  };
}

PaperFormatRecord Custom(const char* width, const char* height, int metric, int landscape) {
  PaperFormatRecord r;
  // Marks the typed width and height as the chosen size, in place of a listed format.
  r.custom = 1;
  r.width = width;
  r.height = height;
  r.metric = metric;
  r.landscape = landscape;
  // Portrait and landscape are separate fields of the record and have to be kept opposite to each
  // other.
  r.portrait = !landscape;
  return r;
}

TEST_F(SheetCommandsTest, DrawingSizeWidthHalfACentimetreAsksAgain) {
  int runs = 0;
  // 0.5 lies below the lower limit of 1 and is refused. The second answer passes, and its decimal
  // comma is read like a point: "29,7" is 29.7.
  owners.paper_dialog = Typing({Custom("0.5", "29.7", 1, 1), Custom("21", "29,7", 1, 1)}, &runs);
  owners.sheets[kSheet].flags = 0x40;
  Run(names::kCmdDrawingSize);
  EXPECT_EQ(runs, 2) << "the dialog runs again after the refusal";
  ASSERT_EQ(owners.messages.size(), 1u);
  EXPECT_EQ(owners.messages[0], "Width|The value must lie between 1 and 120.");
  const SheetPaper& paper = owners.sheets[kSheet].paper;
  // Typed sizes are stored as format 6 and in tenths of the unit: 21 gives 210 and 29.7 gives 297.
  EXPECT_EQ(paper.format, 6);
  EXPECT_EQ(paper.width_tenths, 210);
  EXPECT_EQ(paper.height_tenths, 297);
  EXPECT_EQ(paper.landscape, 1);
  EXPECT_EQ(paper.metric, 1);
  // The 0x40 set above is gone and 0x08, 0x02 and 0x01 have been added.
  EXPECT_EQ(owners.sheets[kSheet].flags, 0x0B);
  // The numbers are written back in plain form with a point, followed by metric and landscape.
  EXPECT_EQ(owners.ini["DRAWING_SIZE"], "6 21 29.7 1 1");
  EXPECT_TRUE(owners.Called("SetHelpContext 0 24683"));
  EXPECT_TRUE(owners.Called("RedrawSheetViews"));
}

// The limit follows the unit, not the orientation: the dialog stores formats upright, so a
// metric A1 (59.4 x 84.1) passes in portrait, while 46 inches is more than US E's 44.
TEST_F(SheetCommandsTest, DrawingSizeLimitFollowsTheUnit) {
  // A stored case has no message. A refused one names the first side that fails, with the limit of
  // its unit: 120 for metric sizes and 45 for inches. So 118.8 passes in both orientations, while
  // 121 does not. Text that is no number gets the same message as a number out of range. "nan"
  // needs its own case because comparisons with NaN are false, so a test for too small or too
  // large alone would let it through.
  struct Case {
    PaperFormatRecord record;
    bool stored;
    const char* message;
  } cases[] = {
      {Custom("59.4", "84.1", 1, 0), true, nullptr},
      {Custom("84.1", "118.8", 1, 0), true, nullptr},
      {Custom("84.1", "118.8", 1, 1), true, nullptr},
      {Custom("34", "44", 0, 1), true, nullptr},
      {Custom("46", "20", 0, 0), false, "Width|The value must lie between 1 and 45."},
      {Custom("20", "46", 0, 1), false, "Height|The value must lie between 1 and 45."},
      {Custom("20", "121", 1, 0), false, "Height|The value must lie between 1 and 120."},
      {Custom("abc", "20", 1, 0), false, "Width|The value must lie between 1 and 120."},
      {Custom("nan", "20", 1, 0), false, "Width|The value must lie between 1 and 120."},
  };
  for (const Case& c : cases) {
    owners.messages.clear();
    // Back to an empty paper, so that a size stored by the case before cannot make this one count
    // as unchanged.
    owners.sheets[kSheet].paper = SheetPaper{};
    int runs = 0;
    // One answer per case: after a refusal the dialog runs again and finds none left, which
    // cancels the command.
    owners.paper_dialog = Typing({c.record}, &runs);
    Run(names::kCmdDrawingSize);
    EXPECT_EQ(owners.Called("SetSheetPaper"), c.stored) << c.record.width << " " << c.record.height;
    if (c.message) {
      ASSERT_EQ(owners.messages.size(), 1u);
      EXPECT_EQ(owners.messages[0], c.message);
    } else {
      EXPECT_TRUE(owners.messages.empty());
    }
  }
}

TEST_F(SheetCommandsTest, DrawingSizeUnchangedOrCancelledOrNotACircuitDoesNothing) {
  int runs = 0;
  owners.paper_dialog = [&runs](PaperFormatRecord&) { return ++runs, 1; };  // OK, unchanged
  Run(names::kCmdDrawingSize);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(owners.Called("SetSheetPaper"));
  // The width is changed, yet the result is 2. Only a result of 1 may store the record, whatever
  // the dialog has left in it.
  owners.paper_dialog = [](PaperFormatRecord& r) { return r.width = "30", 2; };  // cancelled
  Run(names::kCmdDrawingSize);
  EXPECT_FALSE(owners.Called("SetSheetPaper"));
  // Type 9 is a library window, and there the command ends before the dialog is shown.
  owners.sheets[kSheet].type = 9;
  Run(names::kCmdDrawingSize);
  EXPECT_FALSE(owners.Called("RunPaperFormatDialog"));
  // The record shows the sheet's format: A3 landscape in centimetres.
  owners.sheets[kSheet].type = 3;
  // Format 3 turns up as din[2], since the list counts from 0, and the width is shown as tenths
  // divided by ten: 4200 gives "420".
  owners.sheets[kSheet].paper = {3, 1, 1, 4200, 2970};
  PaperFormatRecord shown;
  // Copies the record as the dialog receives it, then answers 2 so that nothing is stored.
  owners.paper_dialog = [&shown](PaperFormatRecord& r) { return shown = r, 2; };
  Run(names::kCmdDrawingSize);
  EXPECT_EQ(shown.din[2], 1);
  EXPECT_EQ(shown.custom, 0);
  EXPECT_EQ(shown.landscape, 1);
  EXPECT_EQ(shown.width, "420");
  EXPECT_EQ(shown.metric, 1);
}

TEST_F(SheetCommandsTest, DescriptionStoresOnlyChangedTextsAndSetsEdited) {
  struct TranslatingOwners : RecordingOwners {
    // One text has a translation. No value means that there is none, and the text is shown as it
    // is stored.
    std::optional<std::string> TranslateSymbolText(const std::string& text) override {
      if (text == "Steuerung") return std::string("Control");
      return std::nullopt;
    }
  } translating;
  translating.sheets[kSheet] = FakeSheet{};
  translating.sheets[kSheet].flags = 0x40;
  // One text that is translated, one that is not and one that is missing, so that a single run
  // covers the three cases.
  translating.sheets[kSheet].descriptions = {std::string("Steuerung"), std::string("Ann"),
                                             std::nullopt};
  SheetDescriptions shown;
  // Leaves the first text as shown, empties the second and fills the third.
  translating.description_dialog = [&shown](SheetDescriptions& texts) {
    shown = texts;
    texts[1] = "";
    texts[2] = "Customer B";
    return 1;
  };
  CommandSwitch s(translating);
  s.ExecuteCommand(names::kCmdDescription, kSheet, 0, 0);
  EXPECT_EQ(shown[0], "Control") << "the first text is shown translated";
  // The dialog works on plain texts, so a missing one arrives as an empty text.
  EXPECT_EQ(shown[2], "");
  const SheetDescriptions& stored = translating.sheets[kSheet].descriptions;
  // What counts as a change is measured against the text shown, not the text stored. "Control"
  // comes back as it was shown, so "Steuerung" stays; comparing it with the stored text would
  // write the translation into the sheet.
  EXPECT_EQ(stored[0], "Steuerung") << "the untouched translation is not stored over it";
  EXPECT_EQ(stored[1], std::nullopt) << "an emptied text is none";
  EXPECT_EQ(stored[2], "Customer B");
  // 0x08 joins the 0x40 that was there, giving 0x48; unlike the drawing size, this command leaves
  // 0x40 alone.
  EXPECT_EQ(translating.sheets[kSheet].flags, 0x48);

  // OK without a change and Cancel store nothing.
  translating.calls.clear();
  translating.description_dialog = [](SheetDescriptions&) { return 1; };
  s.ExecuteCommand(names::kCmdDescription, kSheet, 0, 0);
  // The text is changed but the result is 0, so the change has to be dropped.
  translating.description_dialog = [](SheetDescriptions& t) { return t[0] = "x", 0; };
  s.ExecuteCommand(names::kCmdDescription, kSheet, 0, 0);
  EXPECT_FALSE(translating.Called("SetSheetDescriptions"));
}

// Folders are a set of paths in memory, so the commands make and remove them without touching the
// disk. Creating one that is there, or removing one that is not, returns false. The library path
// is fixed to /base/lib7, whichever sheet is asked for.
struct FolderOwners : RecordingOwners {
  std::set<std::string> folders;
  bool FolderExists(const std::string& path) override { return folders.count(path) > 0; }
  bool CreateFolder(const std::string& path) override {
    Note("CreateFolder", 0, 0, path);
    return folders.insert(path).second;
  }
  bool RemoveFolder(const std::string& path) override {
    Note("RemoveFolder", 0, 0, path);
    return folders.erase(path) > 0;
  }
  bool WriteTextFile(const std::string& path, const std::string& text) override {
    // Path and text share one line with a bar between them, so one search checks both.
    Note("WriteTextFile", 0, 0, path + "|" + text);
    return true;
  }
  std::string GetLibraryFolderPath(int) override { return "/base/lib7"; }
  std::string GetSheetTitle(int) override { return "My parts"; }
};

TEST(LibraryFolderCommandsTest, NewFolderTakesTheFirstFreeNumber) {
  InstallTestMessageTexts();
  FolderOwners owners;
  // Fills the numbers 3 to 99 without a gap.
  for (int n = 3; n <= 99; ++n) owners.folders.insert("/base/lib" + std::to_string(n));
  CommandSwitch s(owners);
  s.ExecuteCommand(names::kCmdNewLibraryFolder, 0, 0, 0);
  EXPECT_FALSE(owners.Called("CreateFolder")) << "folders 3 to 99 all there: nothing is made";
  EXPECT_FALSE(owners.Called("RunNewLibraryDialog"));

  // Opens a single gap, so the first free number has to be 7.
  owners.folders.erase("/base/lib7");
  owners.library_dialog = [](std::string& title) {
    // The dialog starts with a suggested title, which the typed one then replaces.
    EXPECT_EQ(title, "New Library");
    title = "Valves";
    return 1;
  };
  s.ExecuteCommand(names::kCmdNewLibraryFolder, 0, 0, 0);
  EXPECT_TRUE(owners.Called("CreateFolder 0 0 /base/lib7"));
  // The typed title goes into pos.txt of the new folder, ahead of a line of starting values.
  EXPECT_TRUE(owners.Called("WriteTextFile 0 0 /base/lib7/pos.txt|TITLE=Valves\n-1 -1 0 0 0.5\n"));
  EXPECT_TRUE(owners.Called("BuildMainMenu"));
  EXPECT_TRUE(owners.Called("OpenLibraryFolder 0 0 /base/lib7"));

  // Cancel takes the new folder away again.
  owners.folders.erase("/base/lib7");
  owners.library_dialog = nullptr;
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdNewLibraryFolder, 0, 0, 0);
  // The folder is made before the dialog runs, so a cancel has to remove it or its number would
  // stay taken.
  EXPECT_TRUE(owners.Called("RemoveFolder 0 0 /base/lib7"));
  EXPECT_FALSE(owners.folders.count("/base/lib7"));
  EXPECT_FALSE(owners.Called("OpenLibraryFolder"));
}

// Deleting or renaming a library folder does not trust the menu state: a library of the
// program's own (kinds 1 to 3) or a circuit keeps its files even when the command comes.
TEST(LibraryFolderCommandsTest, OnlyAUserLibraryIsDeletedOrRenamed) {
  InstallTestMessageTexts();
  FolderOwners owners;
  owners.folders.insert("/base/lib7");
  owners.sheets[2] = FakeSheet{};
  // The message box would say yes and the dialog OK, so nothing but the command's own check can
  // stop it in the loop below.
  owners.message_answer = 4;  // yes
  owners.library_dialog = [](std::string& t) { return t = "New", 1; };
  CommandSwitch s(owners);
  // Pairs of type and kind: a library of the program's own, a library window of kind 0, and a
  // circuit whose kind alone would pass. Both type 9 and a kind above 3 are needed.
  for (auto [type, kind] : {std::pair{9, 2}, std::pair{9, 0}, std::pair{3, 5}}) {
    owners.sheets[2].type = type;
    owners.sheets[2].library_kind = kind;
    owners.calls.clear();
    s.ExecuteCommand(names::kCmdDeleteLibraryFolder, 2, 0, 0);
    s.ExecuteCommand(names::kCmdRenameLibrary, 2, 0, 0);
    EXPECT_FALSE(owners.Called("DeleteFolderFiles")) << type << " " << kind;
    EXPECT_FALSE(owners.Called("ShowMessage"));
    EXPECT_FALSE(owners.Called("RunNewLibraryDialog"));
  }
  owners.sheets[2].type = 9;
  owners.sheets[2].library_kind = 4;
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdDeleteLibraryFolder, 2, 0, 0);
  // The messages are not cleared after the loop, so a count of 1 also shows that the refused cases
  // asked nothing.
  ASSERT_EQ(owners.messages.size(), 1u);
  EXPECT_EQ(owners.messages[0], "Delete the library folder My parts with all its files?");
  // 12 is 4 + 8, the yes and no answers together.
  EXPECT_EQ(owners.message_flags[0], 12u);
  EXPECT_TRUE(owners.Called("DeleteFolderFiles 0 0 /base/lib7"));
  EXPECT_TRUE(owners.Called("RemoveFolder 0 0 /base/lib7"));
  // A status text shown during the deletion has been cleared again.
  EXPECT_EQ(owners.status_depth, 0);
  // A window of a user kind over a folder that is no numbered library folder keeps its files.
  struct OtherFolder : FolderOwners {
    std::string GetLibraryFolderPath(int) override { return "/base/sym/"; }
  } other;
  // The same sheet of type 9 and kind 4 that was deleted above, so the folder path is the one
  // thing that differs.
  other.sheets[2] = owners.sheets[2];
  other.message_answer = 4;
  CommandSwitch other_switch(other);
  other_switch.ExecuteCommand(names::kCmdDeleteLibraryFolder, 2, 0, 0);
  EXPECT_FALSE(other.Called("DeleteFolderFiles"));
  EXPECT_FALSE(other.Called("RemoveFolder"));
  // "No" keeps everything.
  owners.message_answer = 8;
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdDeleteLibraryFolder, 2, 0, 0);
  // The question comes before the window's contents are closed, so No leaves the window as it was.
  EXPECT_FALSE(owners.Called("CloseSheetContents"));
  // Renaming to an empty text captions the window with its path.
  owners.library_dialog = [](std::string& t) { return t.clear(), 1; };
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdRenameLibrary, 2, 0, 0);
  EXPECT_TRUE(owners.Called("SetSheetCaption 2 0 /base/lib7"));
  EXPECT_TRUE(owners.Called("WriteLibraryPositions"));
}

// A folder on disk for one test, removed with its contents when the object goes. Owners take its
// path as plain text, so it has to live until the last command has run.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-switch-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name, const std::string& bytes) const {
    const std::string p = (path_ / name).string();
    // Binary mode keeps line ends and NUL bytes as given. The stream is a temporary that closes at
    // the end of the statement, so the bytes are in the file when the path is returned. Folders on
    // the way are not made.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // An empty name gives the folder itself with a separator at the end, the form the tests use as
  // base folder.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct SymbolFileOwners : RecordingOwners {
  std::optional<std::string> picked;
  bool delete_result = true;
  std::optional<std::string> AskSymbolFileToDelete() override { return picked; }
  // Records the path and answers delete_result but leaves the file on disk, so the same file can
  // serve several cases.
  bool DeleteFile(const std::string& path) override {
    Note("DeleteFile", 0, 0, path);
    return delete_result;
  }
};

// "Opens for reading" means a readable regular file: a folder or an empty file is reported.
TEST(SymbolFileCommandTest, DeletesOnlyAReadableFileWithBytes) {
  InstallTestMessageTexts();
  ScratchFolder folder;
  SymbolFileOwners owners;
  CommandSwitch s(owners);
  const std::string valve = folder.File("valve.ct", "CT");
  // The first three cases answer yes, so the file check is what keeps them from deleting. The last
  // two share one sound file and differ in the answer alone.
  struct Case {
    std::string picked;
    int answer;
    bool deleted;
    const char* message;
  } cases[] = {
      {folder.Path(""), 4, false, "does not exist or is empty"},
      {folder.File("empty.ct", ""), 4, false, "does not exist or is empty"},
      {folder.Path("missing.ct"), 4, false, "does not exist or is empty"},
      {valve, 8, false, "Delete the file"},
      {valve, 4, true, "Delete the file"},
  };
  for (const Case& c : cases) {
    owners.picked = c.picked;
    owners.message_answer = c.answer;
    owners.messages.clear();
    owners.calls.clear();
    s.ExecuteCommand(names::kCmdDeleteSymbolFile, 0, 0, 0);
    EXPECT_EQ(owners.Called("DeleteFile"), c.deleted) << c.picked;
    EXPECT_EQ(owners.Called("RemoveLibraryEntryOfFile"), c.deleted) << c.picked;
    ASSERT_FALSE(owners.messages.empty()) << c.picked;
    EXPECT_NE(owners.messages[0].find(c.message), std::string::npos) << owners.messages[0];
    EXPECT_TRUE(owners.Called("BuildMainMenu")) << "the menu is rebuilt in every case";
  }
  // The picked file is still valve.ct from the last case. The question is answered yes and the
  // deletion fails, so a second message follows the first.
  owners.delete_result = false;
  owners.message_answer = 4;
  owners.messages.clear();
  s.ExecuteCommand(names::kCmdDeleteSymbolFile, 0, 0, 0);
  ASSERT_EQ(owners.messages.size(), 2u);
  EXPECT_EQ(owners.messages[1], "The file " + valve + " cannot be deleted.");
}

TEST(LanguageManagerCommandTest, ShowsTheRequestedFileOnlyForARequestThatIsAReadableFile) {
  ScratchFolder folder;
  RecordingOwners owners;
  owners.base_folder = folder.Path("");
  CommandSwitch s(owners);
  s.ExecuteCommand(names::kCmdLanguageManager, 0, 0, 0);
  EXPECT_FALSE(owners.Called("OpenLanguageManagerSheet"));
  // Makes tmp as well as the folder that takes the request's name.
  std::filesystem::create_directories(folder.Path("tmp/langman.$$$"));
  s.ExecuteCommand(names::kCmdLanguageManager, 0, 0, 0);
  EXPECT_FALSE(owners.Called("OpenLanguageManagerSheet")) << "a folder of that name is no request";
  // Removes the inner folder alone. tmp has to stay, because File below does not make folders.
  std::filesystem::remove(folder.Path("tmp/langman.$$$"));

  const std::string circuit = folder.File("valve.ct", "CT");
  // The request is the first line without its line end; "more" must not become part of the file
  // name.
  folder.File("tmp/langman.$$$", circuit + "\r\nmore\n");
  s.ExecuteCommand(names::kCmdLanguageManager, 0, 0, 0);
  EXPECT_TRUE(owners.Called("OpenLanguageManagerSheet 0 0 x:\\tmp\\lm.ct"));
  EXPECT_TRUE(owners.Called("SetSheetCaption 1 0 LanguageManager"));
  EXPECT_TRUE(owners.Called("DeleteSelection 1"));
  EXPECT_TRUE(owners.Called("LoadCircuitFile 1 0 " + circuit));
  EXPECT_TRUE(owners.Called("SetSheetCaption 1 0 " + circuit));
  // The request file is removed once it is taken, so running the command again would not load the
  // circuit a second time.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("tmp/langman.$$$"))) << "the request is done";

  // A name ends at a NUL byte: the file loaded is the one the caption names.
  owners.calls.clear();
  // The length is given because a plain character pointer would end at the NUL at once: one NUL
  // and four letters make 5 bytes.
  folder.File("tmp/langman.$$$", circuit + std::string("\0junk", 5) + "\r\n");
  s.ExecuteCommand(names::kCmdLanguageManager, 0, 0, 0);
  // The recorded lines are compared as whole strings, so a NUL and "junk" left on the name would
  // make both searches fail.
  EXPECT_TRUE(owners.Called("LoadCircuitFile 1 0 " + circuit));
  EXPECT_TRUE(owners.Called("SetSheetCaption 1 0 " + circuit));

  // "dirinfo.ct" is never loaded.
  owners.calls.clear();
  // Written in capitals, so the comparison with the barred name has to ignore case. The caption is
  // still set.
  folder.File("tmp/langman.$$$", "DIRINFO.CT\n");
  s.ExecuteCommand(names::kCmdLanguageManager, 0, 0, 0);
  EXPECT_FALSE(owners.Called("LoadCircuitFile"));
  EXPECT_TRUE(owners.Called("SetSheetCaption 1 0 DIRINFO.CT"));
}

}  // namespace

namespace {

struct ProjectOwners : RecordingOwners {
  // No value means that no project is open; an empty list is an open project without members.
  std::optional<std::vector<std::string>> members = std::vector<std::string>{};
  std::map<int, std::string> files;
  bool saved = true;
  std::optional<std::vector<std::string>> GetProjectMembers() override { return members; }
  void SetProjectMembers(const std::vector<std::string>& m) override {
    Note("SetProjectMembers", static_cast<int>(m.size()));
    members = m;
  }
  // The call is recorded first, then saved is returned; it is set to false to play a failed write.
  bool SaveProjectFile() override { return Note("SaveProjectFile", 0), saved; }
  std::string GetProjectName() override { return "/p/plant"; }
  std::string GetSheetFileName(int sheet) override { return files[sheet]; }
};

TEST(ProjectMemberCommandsTest, AddsOnceIgnoringCaseAndRemovesTheEqualName) {
  ProjectOwners owners;
  owners.sheets[2] = FakeSheet{};
  owners.sheets[3] = FakeSheet{};
  owners.sheets[3].type = 8;  // a picture window is no member
  owners.files = {{2, "/c/Press.ct"}, {3, "/c/pic.bmp"}};
  CommandSwitch s(owners);
  s.ExecuteCommand(names::kCmdAddToProject, 2, 0, 0);
  s.ExecuteCommand(names::kCmdAddToProject, 3, 0, 0);
  // The same file as before in other case, so adding it must find the member already in the list.
  owners.files[2] = "/C/PRESS.CT";
  s.ExecuteCommand(names::kCmdAddToProject, 2, 0, 0);
  EXPECT_EQ(*owners.members, std::vector<std::string>{"/c/Press.ct"});
  // Of the three commands one changed the list, so the file is saved and the menu built once. The
  // picture window and the repeated name stop before that.
  EXPECT_EQ(owners.Count("SaveProjectFile"), 1);
  EXPECT_EQ(owners.Count("BuildMainMenu"), 1);
  // The sheet's name is in capitals by now and still removes "/c/Press.ct".
  s.ExecuteCommand(names::kCmdRemoveFromProject, 2, 0, 0);
  EXPECT_TRUE(owners.members->empty());

  // A full list takes no more; a project file not written whole is reported.
  owners.members = std::vector<std::string>(1023, "x");
  s.ExecuteCommand(names::kCmdAddToProject, 2, 0, 0);
  EXPECT_EQ(owners.members->size(), 1023u);
  owners.members = std::vector<std::string>{"/c/press.ct"};
  owners.saved = false;
  // The list can be changed although the file cannot be written, so the failure has to be reported
  // under the project's name.
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdRemoveFromProject, 2, 0, 0);
  EXPECT_TRUE(owners.Called("ReportFileError 0 0 /p/plant"));
  // Without a project nothing happens.
  owners.members.reset();
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdAddToProject, 2, 0, 0);
  EXPECT_FALSE(owners.Called("SetProjectMembers"));
}

}  // namespace

namespace {

// File names are a set in memory, and writing a file adds to it, so a name written once is taken
// in the next search. A positive opened_row makes a sheet of that number; 0 or less plays a failed
// open.
struct NewCircuitOwners : RecordingOwners {
  std::set<std::string> files;
  int opened_row = 6;
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  bool WriteTextFile(const std::string& path, const std::string& text) override {
    Note("WriteTextFile", 0, 0, path + "|" + text);
    files.insert(path);
    return true;
  }
  int OpenNewCircuitSheet(const std::string& path) override {
    Note("OpenNewCircuitSheet", 0, 0, path);
    if (opened_row > 0) sheets[opened_row] = FakeSheet{};
    return opened_row;
  }
  // The library window's own file names the folder: new circuits go next to lib.pos in
  // /lib/valves.
  std::string GetSheetFileName(int) override { return "/lib/valves/lib.pos"; }
};

TEST(NewCircuitInFolderTest, TakesTheFirstFreeNameSavesAndCloses) {
  NewCircuitOwners owners;
  owners.sheets[2] = FakeSheet{};
  owners.sheets[2].type = 9;
  // The plain name comes first and then numbers of two digits. new.ct and new01.ct are taken,
  // which leaves new02.ct.
  owners.files = {"/lib/valves/new.ct", "/lib/valves/new01.ct"};
  CommandSwitch s(owners);
  s.ExecuteCommand(names::kCmdNewCircuitInFolder, 2, 0, 0);
  EXPECT_TRUE(owners.Called("OpenNewCircuitSheet 0 0 /lib/valves/new02.ct"));
  EXPECT_TRUE(owners.Called("SaveSheet 6"));
  EXPECT_TRUE(owners.Called("CloseSheetWindow 6"));
  EXPECT_FALSE(owners.Called("RunCircuitDescriptionDialog"));

  // In a library of kind 1 or more: a symbol, its empty file first, described before saving.
  owners.sheets[2].library_kind = 1;
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdNewCircuitInFolder, 2, 0, 0);
  ASSERT_GE(owners.calls.size(), 3u);
  // Nothing follows the bar: the file is written without any text.
  EXPECT_TRUE(owners.Called("WriteTextFile 0 0 /lib/valves/symbol0.ct|"));
  EXPECT_TRUE(owners.Called("RunCircuitDescriptionDialog"));
  EXPECT_TRUE(owners.Called("SaveSheet 6"));

  // OpenSheet's failure comes back at once, without the tail.
  owners.opened_row = -3;
  owners.calls.clear();
  // The negative row is returned unchanged, and neither saving nor the update of the command
  // states may follow it.
  EXPECT_EQ(s.ExecuteCommand(names::kCmdNewCircuitInFolder, 2, 0, 0), -3);
  EXPECT_FALSE(owners.Called("SaveSheet"));
  EXPECT_FALSE(owners.Called("UpdateCommandStates"));
}

}  // namespace

namespace {

TEST(ProjectCommandsTest, OpeningTakesTheProjectFileOfTheChosenName) {
  ScratchFolder folder;
  struct Owners : RecordingOwners {
    std::optional<std::string> chosen;
    std::optional<std::string> AskProjectFileName() override { return chosen; }
    bool IsSoundProjectFile(const std::string& base_name) override {
      // Runs the base handler for its recording and drops its result; the answer comes from
      // project_file.
      RecordingOwners::IsSoundProjectFile(base_name);
      return project_file;
    }
    bool project_file = true;
  } owners;
  owners.base_folder = folder.Path("");
  CommandSwitch s(owners);
  folder.File("plant.prj", "[x]\n");
  // plant.txt does not exist, but plant.prj does. The extension chosen is dropped, .prj is used to
  // look for the file, and the handlers get the name without an extension.
  owners.chosen = folder.Path("plant.txt");
  s.ExecuteCommand(names::kCmdOpenProject, 0, 0, 0);
  const std::string base = folder.Path("plant");
  EXPECT_TRUE(owners.Called("CloseProject"));
  EXPECT_TRUE(owners.Called("LoadProject 0 0 " + base));
  EXPECT_TRUE(owners.Called("ReadSettingsFile 0 0 " + base));
  EXPECT_TRUE(owners.Called("OpenWorkspace 0 0 " + base));
  EXPECT_TRUE(owners.Called("BuildMainMenu"));

  // A project file that is not there is reported and nothing is loaded.
  owners.calls.clear();
  owners.chosen = folder.Path("other.prj");
  s.ExecuteCommand(names::kCmdOpenProject, 0, 0, 0);
  EXPECT_TRUE(owners.Called("ReportFileError 0 0 " + folder.Path("other.prj")));
  EXPECT_FALSE(owners.Called("LoadProject"));

  // A file that is there but is no project file is named too; nothing of it is taken.
  owners.calls.clear();
  // plant.prj exists, so the refusal can come only from the check of its contents. That check has
  // to run before the open project is closed.
  owners.project_file = false;
  owners.chosen = folder.Path("plant.prj");
  s.ExecuteCommand(names::kCmdOpenProject, 0, 0, 0);
  EXPECT_TRUE(owners.Called("ReportFileError 0 0 " + folder.Path("plant.prj")));
  EXPECT_FALSE(owners.Called("ReadSettingsFile"));
  EXPECT_FALSE(owners.Called("OpenWorkspace"));
  // The open project is not packed for it: packing may take its member files away.
  EXPECT_FALSE(owners.Called("CloseProject"));
  EXPECT_FALSE(owners.Called("LoadProject"));

  // Closing brings back the program's own settings and workspace.
  owners.calls.clear();
  s.ExecuteCommand(names::kCmdCloseProject, 0, 0, 0);
  EXPECT_TRUE(owners.Called("FreeProjectRecord"));
  // The workspace path starts at the base folder, which this test has set to the scratch folder.
  EXPECT_TRUE(owners.Called("OpenWorkspace 0 0 " + folder.Path("misc/Pelvane")));
}

}  // namespace
