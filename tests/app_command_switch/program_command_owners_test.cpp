/*
 * Runs commands by id through a real CommandSwitch into ProgramCommandOwners and checks the sheet
 * rows, files, ini values and questions that come out of it. The fixture makes a scratch folder
 * first, then the sheet table over fake windows, then the owners and last the switch that works on
 * them. Tests open sheets with Open and script the paper dialog, the file dialogs or the message
 * box. The sheet table, the project record and the file command services are reached through free
 * functions and outlive a test, so whoever sets them puts them back.
 */
#include "sheets/testing/fake_sheet_windows.h"
#include "app/command_switch/program_command_owners.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "commands/command_ids.h"
#include "app/command_switch/command_switch.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/testing/file_command_services_defaults.h"
#include "sheets/sheet_documents.h"
#include "dialogs/option_dialogs.h"
#include "platform/ini_file.h"
#include "platform/testing/scripted_message_box.h"
#include "recording_owners.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"

namespace {

namespace fs = std::filesystem;

using Windows = sheets::testing::FakeSheetWindows;

// The program's owners with the dialogs answered by the test.
class Owners : public ProgramCommandOwners {
 public:
  using ProgramCommandOwners::ProgramCommandOwners;
  // Left unset, the dialog answers 0, which counts as a cancel.
  std::function<int(PaperFormatRecord&)> paper_dialog;
  int RunPaperFormatDialog(PaperFormatRecord& record) override {
    return paper_dialog ? paper_dialog(record) : 0;
  }
};

class ProgramCommandOwnersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTestMessageTexts();
    std::string pattern = (fs::temp_directory_path() / "kestrane-owners-XXXXXX").string();
    // mkdtemp writes the final name into the buffer it is given, so the string has to be writable
    // and is read back after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The table takes the fake windows here, before a test can open a sheet in it.
    ResetSheetTable(&windows_);
    owners_ =
        std::make_unique<Owners>(folder_.string(), (folder_ / "halvard.ini").string(), "KESTROLM");
    commands_ = std::make_unique<CommandSwitch>(*owners_);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the table is reset while
    // windows_ still exists.
    ResetSheetTable();
    fs::remove_all(folder_);
  }
  // Returns the sheet's row, 1 or more on success. The tests vary the name and the type; the other
  // arguments stay fixed.
  int Open(const std::string& name, int type) {
    return OpenSheet(name.c_str(), type, 10, 20, 300, 200, 5, 5, 1.0, 0, 0, 0);
  }

  fs::path folder_;
  Windows windows_;
  // The switch is declared after the owners it refers to, so it is destroyed before them.
  std::unique_ptr<Owners> owners_;
  std::unique_ptr<CommandSwitch> commands_;
};

TEST_F(ProgramCommandOwnersTest, DrawingSizeGoesIntoThePageGroupAndTheIniFile) {
  const int sheet = Open("a.ct", 3);
  ASSERT_GE(sheet, 1);
  owners_->paper_dialog = [](PaperFormatRecord& r) {
    r = PaperFormatRecord{};
    r.custom = 1;
    r.width = "59.4";
    r.height = "84.1";
    r.portrait = 1;
    r.metric = 1;
    return 1;
  };
  // 0x40 is set beforehand so that the mask 0x4B below can show it going away: 0x40 has to be
  // clear and 0x08, 0x02 and 0x01 set, which gives 0x0B.
  SetSheetFlags(sheet, 0x40);
  commands_->ExecuteCommand(names::kCmdDrawingSize, sheet, 0, 0);
  const SheetRow* row = GetSheetRow(sheet);
  // A custom size is stored as format 6, and the typed centimetres become millimetres: 59.4 gives
  // 594 and 84.1 gives 841.
  EXPECT_EQ(row->paper_format, 6);
  EXPECT_EQ(row->paper_width_mm, 594);
  EXPECT_EQ(row->paper_height_mm, 841);
  EXPECT_EQ(row->page_value, 0);
  EXPECT_EQ(row->page_third, 1);
  EXPECT_EQ(GetSheetFlags(sheet) & 0x4B, 0x0B);
  // The value lists format, width, height, metric and landscape, so a portrait size in centimetres
  // ends in 1 0.
  EXPECT_EQ(platform::GetProfileString("KESTROLM", "DRAWING_SIZE", "",
                                       (folder_ / "halvard.ini").string()),
            "6 59.4 84.1 1 0");
}

// A new user's settings folder does not exist before the first close: the drawing size is
// still written, into a folder made for it, and no error is shown.
TEST_F(ProgramCommandOwnersTest, DrawingSizeMakesANewUsersSettingsFolder) {
  // Neither config nor kestrane exists in the scratch folder, so two levels have to be made before
  // the file can be written.
  const std::string ini = (folder_ / "config" / "kestrane" / "halvard.ini").string();
  owners_ = std::make_unique<Owners>(folder_.string(), ini, "KESTROLM");
  // The fixture's switch still refers to the owners replaced above, so a new one has to take its
  // place before a command runs.
  commands_ = std::make_unique<CommandSwitch>(*owners_);
  const int sheet = Open("a.ct", 3);
  ASSERT_GE(sheet, 1);
  owners_->paper_dialog = [](PaperFormatRecord& r) {
    r.custom = 1;
    r.width = "29.7";
    r.height = "42";
    r.metric = 1;
    return 1;
  };
  commands_->ExecuteCommand(names::kCmdDrawingSize, sheet, 0, 0);
  EXPECT_EQ(GetSheetRow(sheet)->paper_height_mm, 420);
  EXPECT_EQ(platform::GetProfileString("KESTROLM", "DRAWING_SIZE", "", ini), "6 29.7 42 1 0");
}

TEST_F(ProgramCommandOwnersTest, RunModesAndDisplayWordsChangeTheRows) {
  const int parent = Open("p.ct", 3);
  const int sub = Open("s.ct", 3);
  // With type 7 and a parent, the row passes its run mode on: the 2 lands in the parent's run_word
  // and the row's own stays 0.
  GetSheetRow(sub)->type = 7;
  GetSheetRow(sub)->parent = parent;
  commands_->ExecuteCommand(names::kCmdRunMode2, sub, 0, 0);
  EXPECT_EQ(GetSheetRow(parent)->run_word, 2);
  EXPECT_EQ(GetSheetRow(sub)->run_word, 0);
  const int grid = GetSheetRow(parent)->view_options[kGridVisible];
  commands_->ExecuteCommand(names::kCmdGridVisible, parent, 0, 0);
  // The command toggles, so the expected value follows from the one read before it: nonzero
  // becomes 0 and 0 becomes 1.
  EXPECT_EQ(GetSheetRow(parent)->view_options[kGridVisible], grid ? 0 : 1);
}

TEST_F(ProgramCommandOwnersTest, DeletingAUserLibraryFolderRemovesItsFilesOnlyAfterYes) {
  const fs::path library = folder_ / "lib7";
  fs::create_directories(library);
  std::ofstream(library / "valve.ct") << "x";
  std::ofstream(library / "pos.txt") << "TITLE=Mine\n";
  const int sheet = Open(library.string(), 9);
  ASSERT_GE(sheet, 1);
  // The answers are used up in order. The first command asks nothing, so 8 goes to the second and
  // 4 to the third.
  platform::testing::ScriptedMessageBox box({8, 4});  // no, then yes
  platform::ScopedMessageBoxService installed(&box);
  GetSheetRow(sheet)->library_number = 2;  // one of the program's own libraries
  commands_->ExecuteCommand(names::kCmdDeleteLibraryFolder, sheet, 0, 0);
  EXPECT_TRUE(box.asked().empty()) << "not even asked";
  // Number 4 lies past the program's own libraries, so from here the command gets as far as the
  // question.
  GetSheetRow(sheet)->library_number = 4;
  commands_->ExecuteCommand(names::kCmdDeleteLibraryFolder, sheet, 0, 0);
  EXPECT_TRUE(fs::exists(library / "valve.ct"));
  commands_->ExecuteCommand(names::kCmdDeleteLibraryFolder, sheet, 0, 0);
  EXPECT_FALSE(fs::exists(library));
  EXPECT_EQ(box.asked().size(), 2u);
}

TEST_F(ProgramCommandOwnersTest, ProjectMembersAreWrittenToTheProjectFile) {
  const int sheet = Open((folder_ / "press.ct").string(), 3);
  ProjectSettings settings;
  settings.program_folder = folder_.string();
  SetProjectSettings(settings);
  // The record takes the path without an extension; the file written for it is plant.prj.
  MakeProjectRecord((folder_ / "plant").string());
  commands_->ExecuteCommand(names::kCmdAddToProject, sheet, 0, 0);
  ASSERT_EQ(GetProjectRecord()->members.size(), 1u);
  EXPECT_TRUE(fs::exists(folder_ / "plant.prj"));

  // A project whose file cannot be written says so.
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService installed(&box);
  // The folder "missing" is not there, so the project file cannot be created and one message is
  // shown.
  MakeProjectRecord((folder_ / "missing" / "plant").string());
  commands_->ExecuteCommand(names::kCmdAddToProject, sheet, 0, 0);
  EXPECT_EQ(box.asked().size(), 1u);
  // The project record outlives the test, so it is dropped for the tests that follow.
  ResetProjectRecord();
}

}  // namespace

// The File commands' dialog answered by the test: every request is cancelled.
class CancellingDialogs : public file_commands::testing::FileCommandServicesDefaults {
 public:
  // Keeps a copy of the request and returns false without touching the file name.
  bool AskFileName(const FileDialogRequest& request, std::string*) override {
    requests.push_back(request);
    return false;
  }
  std::string BaseFolder() override { return base; }
  std::vector<FileDialogRequest> requests;
  std::string base;
};

TEST_F(ProgramCommandOwnersTest, FileAndRecentFileRowsReachTheFileCommands) {
  CancellingDialogs dialogs;
  dialogs.base = folder_.string();
  // The services now point at a local object, so the previous ones are kept and go back before
  // dialogs is destroyed.
  FileCommandServices* previous = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);

  // A sheet that was never named is saved through Save As: the dialog asks, and a cancel
  // writes nothing.
  const int sheet = Open((folder_ / "fresh.ct").string(), 3);
  ASSERT_GE(sheet, 1);
  // The flag is added to those the sheet already has. With it set, Save asks for a name although
  // the sheet was opened with a path.
  SetSheetFlags(sheet, GetSheetFlags(sheet) | kSheetSaveAsDue);
  commands_->ExecuteCommand(names::kCmdSave, sheet, 0, 0);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].save);
  EXPECT_FALSE(fs::exists(folder_ / "fresh.ct"));
  commands_->ExecuteCommand(names::kCmdOpenFile, sheet, 0, 0);
  ASSERT_EQ(dialogs.requests.size(), 2u);
  EXPECT_FALSE(dialogs.requests[1].save);

  // Recent file 0 names a file that is gone: Open asks whether to make it, No opens nothing;
  // an empty slot asks nothing.
  const std::string gone = (folder_ / "gone.ct").string();
  // With one entry in the list, slot 0 is filled and slot 1 is empty.
  SetRecentFileList({gone});
  box.AddAnswer(platform::kIdNo);
  commands_->ExecuteCommand(names::kCmdRecentFileFirst, sheet, 0, 0);
  ASSERT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find(gone), std::string::npos);
  // Sheet rows start at 1, so a result below 1 means that no sheet of that name is open.
  EXPECT_LT(FindSheetByName(gone.c_str()), 1) << "No opens nothing";
  commands_->ExecuteCommand(names::kCmdRecentFileFirst + 1, sheet, 0, 0);
  EXPECT_EQ(box.asked().size(), 1u);
  // Answering No leaves the entry in the list. An empty slot, a negative one and 8 give no value
  // rather than an empty text.
  EXPECT_EQ(owners_->GetRecentFile(0), gone);
  EXPECT_EQ(owners_->GetRecentFile(1), std::nullopt);
  EXPECT_EQ(owners_->GetRecentFile(-1), std::nullopt);
  EXPECT_EQ(owners_->GetRecentFile(8), std::nullopt);

  // The run owners on a free row change nothing and report nothing.
  EXPECT_EQ(owners_->ToggleRun(99) + owners_->StopSimulation(99) + owners_->ResetRun(99) +
                owners_->CheckCircuitCommand(99),
            0);
  // The count covers the whole test: it is still the one question about the missing file.
  EXPECT_EQ(box.asked().size(), 1u);
  EXPECT_EQ(owners_->TranslateSymbolText(""), std::nullopt);
  ResetFileCommandState();
  SetFileCommandServices(previous);
}
