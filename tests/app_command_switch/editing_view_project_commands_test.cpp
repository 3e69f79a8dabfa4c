// The View, Library and Project commands of the program's handlers, reached through the
// switch as a user's menu click reaches them, with their real dialogs played by a scripted
// user: display word, grid, layers, catalogue options, previous view, new project and its
// properties, the library entry of a file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_switch/command_switch.h"
#include "app/command_switch/program_command_owners.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/testing/file_command_services_defaults.h"
#include "commands/command_ids.h"
#include "dialogs/description_dialog.h"
#include "dialogs/state_display_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "names/resource_texts.h"
#include "platform/ini_file.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/library_index.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_view_words.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "view/line_widths.h"

// Defined elsewhere in the global namespace. Declared inside the unnamed namespace below, it would
// name a different function and fail to link.
void InstallTestMessageTexts();

namespace {

namespace fs = std::filesystem;

// Gives a test its own temporary folder and ini file, fake sheet windows, and the program's real
// command owners behind a real switch. Commands go either through Run, as from the menu, or
// straight to owners_ when the owner's own return value matters, since Run gives back the switch's
// result.
class EditingViewProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTestMessageTexts();
    // mkdtemp replaces the six X's in place, so it needs a writable string; the finished path is
    // read back from it.
    std::string pattern = (fs::temp_directory_path() / "kestrane-commands-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ini_ = (folder_ / "halvard.ini").string();
    ResetSheetTable(&windows_);
    view::SetLineWidthIni({ini_, "KESTROLM"});
    owners_ = std::make_unique<ProgramCommandOwners>(folder_.string(), ini_, "KESTROLM");
    commands_ = std::make_unique<CommandSwitch>(*owners_);
  }
  // The project record, library index, line widths and sheet table outlive the fixture, so they
  // are reset here for the next test. The sheet table is reset while windows_ still exists.
  void TearDown() override {
    ResetProjectRecord();
    ResetLibraryIndex();
    view::ResetLineWidths();
    ResetSheetTable();
    fs::remove_all(folder_);
  }
  int Open(const std::string& name, int type) {
    return OpenSheet((folder_ / name).string().c_str(), type, 10, 20, 300, 200, 5, 5, 1.0, 0, 0, 0);
  }
  int Run(int command, int sheet) { return commands_->ExecuteCommand(command, sheet, 0, 0); }
  std::string Ini(const char* key) {
    // A missing key reads as "-", which differs from the values the tests expect.
    return platform::GetProfileString("KESTROLM", key, "-", ini_);
  }
  // The view words in the table's options; knowledge base and program library windows change these
  // and not their own row.
  static SheetViewOptions& Defaults() { return GetSheetTable().options.view_options; }

  fs::path folder_;
  std::string ini_;
  sheets::testing::FakeSheetWindows windows_;
  std::unique_ptr<ProgramCommandOwners> owners_;
  std::unique_ptr<CommandSwitch> commands_;
};

// ---- display word ----------------------------------------------------------------------------

TEST_F(EditingViewProjectTest, SheetKeysCycleAQuantityAndToggleOtherValues) {
  const int sheet = Open("a.ct", kSheetCircuit);
  int& word = GetSheetRow(sheet)->view_options[kViewValues];
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // Noted before the key takes effect: none, selected, all, and none again.
    seen.push_back(word);
    EXPECT_EQ(ChangeSheetDisplayWord(sheet, kDisplayPressure.key_value), DisplayWordChange::kRow);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0x02, 0x04, 0}));
  word = 0x02;
  ChangeSheetDisplayWord(sheet, 0x0A);
  // The bits of 0x0A are switched over together: 0x02 goes off and 0x08 comes on.
  EXPECT_EQ(word, 0x08);
  ChangeSheetDisplayWord(sheet, kDisplayUnitsBit);
  EXPECT_EQ(word, 0x8008);
  EXPECT_EQ(ChangeSheetDisplayWord(sheet, 0), DisplayWordChange::kNone);
  EXPECT_EQ(ChangeSheetDisplayWord(99, 4), DisplayWordChange::kNone) << "a free row";
}

TEST_F(EditingViewProjectTest, KnowledgeBaseAndProgramLibraryWindowsChangeTheDefault) {
  const int kb = Open("k.kb", kSheetCircuit);
  // Opened as a circuit and then turned into the knowledge base by changing its row.
  GetSheetRow(kb)->type = kSheetKnowledgeBase;
  const int library = Open("lib1", kSheetLibrary);
  // Library number 1 makes this the program's library; the one opened next is left as it is and
  // counts as the user's.
  GetSheetRow(library)->library_number = 1;
  const int user_library = Open("lib7", kSheetLibrary);
  for (int sheet : {kb, library}) {
    Defaults()[kViewValues] = 0;
    EXPECT_EQ(ChangeSheetDisplayWord(sheet, 4), DisplayWordChange::kDefaults);
    EXPECT_EQ(Defaults()[kViewValues], 0x02);
    EXPECT_EQ(GetSheetRow(sheet)->view_options[kViewValues], 0);
  }
  EXPECT_EQ(ChangeSheetDisplayWord(user_library, 4), DisplayWordChange::kRow);
}

TEST_F(EditingViewProjectTest, DisplayDialogShowsTheWordAndOkSetsEveryQuantity) {
  const int sheet = Open("a.ct", kSheetCircuit);
  // 0x0025 is 0x20 + 0x04 + 0x01; 0x04 is pressure for all.
  GetSheetRow(sheet)->view_options[kViewValues] = 0x0025;
  bool pressure_all = false, current_selected = false;
  ScriptedDialogRunner user([&](FakeDialogSession& dialog) {
    // Rows: velocity, opening, pressure, flow, voltage, current, (force); none, selected, all.
    pressure_all = dialog.host.GetCheck(kStateRadioIds[2][2]);
    current_selected = dialog.host.GetCheck(kStateRadioIds[5][1]);
    dialog.Click(kStateRadioIds[3][2]);
    dialog.Click(kStateRadioIds[2][0]);
    dialog.Click(kStateShowUnits);
    dialog.Click(kIdOk);
  });
  EXPECT_EQ(owners_->SetSheetDisplayFlags(sheet), 1);
  EXPECT_TRUE(pressure_all);
  EXPECT_TRUE(current_selected);
  // 0x04 goes with pressure set to none, flow for all adds 0x10 and the units 0x8000; 0x20 and
  // 0x01 stay: 0x8000 + 0x20 + 0x10 + 0x01 = 0x8031.
  EXPECT_EQ(GetSheetRow(sheet)->view_options[kViewValues], 0x8031);
  // Through the menu: Cancel changes nothing; no window, nothing asked.
  ScriptedDialogRunner cancel([](FakeDialogSession& dialog) { dialog.Click(kIdCancel); });
  Run(names::kCmdDisplayFlags, sheet);
  EXPECT_EQ(cancel.runs, 1);
  EXPECT_EQ(GetSheetRow(sheet)->view_options[kViewValues], 0x8031);
  EXPECT_EQ(owners_->SetSheetDisplayFlags(0) + owners_->SetSheetDisplayFlags(77), 0);
  // Still 1: for sheets 0 and 77 no dialog was opened.
  EXPECT_EQ(cancel.runs, 1);
}

// ---- grid ------------------------------------------------------------------------------------

TEST_F(EditingViewProjectTest, GridDialogReadsWhereItsOkWrites) {
  ScriptedDialogRunner ok([](FakeDialogSession& dialog) { dialog.Click(kIdOk); });
  // A circuit with no spacing and no look set opens with medium and dots.
  const int circuit = Open("a.ct", kSheetCircuit);
  GetSheetRow(circuit)->view_options = {};
  Run(names::kCmdGridSettings, circuit);
  const SheetViewOptions& words = GetSheetRow(circuit)->view_options;
  EXPECT_EQ(words[kGridMedium] + words[kGridDots], 2);
  EXPECT_EQ(words[kGridCoarse] + words[kGridFine] + words[kGridCrosses] + words[kGridLines], 0);

  // The knowledge base's window shows and keeps the defaults, its row stays.
  const int kb = Open("k.kb", kSheetCircuit);
  GetSheetRow(kb)->type = kSheetKnowledgeBase;
  GetSheetRow(kb)->view_options = {};
  Defaults() = {};
  // Fine and lines differ from the dialog's own choice of medium and dots, so reading from the
  // wrong place would show.
  Defaults()[kGridFine] = 1;
  Defaults()[kGridLines] = 1;
  EXPECT_EQ(owners_->EditGridSettings(kb), 1);
  EXPECT_EQ(Defaults()[kGridFine] + Defaults()[kGridLines], 2);
  EXPECT_EQ(Defaults()[kGridMedium] + Defaults()[kGridDots], 0);
  EXPECT_EQ(GetSheetRow(kb)->view_options, SheetViewOptions{});

  // A picture window edits its own words, read from them as OK writes them back.
  const int picture = Open("p.gif", kSheetPicture);
  // Again not the fallback pair, so a dialog that missed the picture's words would write medium
  // and dots.
  GetSheetRow(picture)->view_options[kGridCoarse] = 1;
  GetSheetRow(picture)->view_options[kGridCrosses] = 1;
  EXPECT_EQ(owners_->EditGridSettings(picture), 1);
  EXPECT_EQ(GetSheetRow(picture)->view_options[kGridCoarse], 1);
  EXPECT_EQ(GetSheetRow(picture)->view_options[kGridMedium], 0);
  EXPECT_EQ(GetSheetRow(picture)->view_options[kGridCrosses], 1);
  EXPECT_EQ(owners_->EditGridSettings(55), 0) << "a free row";
}

// ---- layers ----------------------------------------------------------------------------------

TEST_F(EditingViewProjectTest, LayersFirstUseUnchangedOkAndALockedLayer) {
  // Layers 1 to 8 get the widths 2, 4, 6, 0, 2, 4, 6, 0. Neighbours differ, so a width read for
  // the layer next to it would be noticed.
  for (int i = 1; i <= 8; ++i)
    platform::WriteProfileString("KESTROLM", "WIDTH" + std::to_string(i),
                                 std::to_string(2 * (i % 4)), ini_);
  const int sheet = Open("a.ct", kSheetCircuit);
  // 0x40 is set first because an edit clears it, as the locked layer below shows.
  SetSheetFlags(sheet, 0x40);
  ScriptedDialogRunner unchanged([](FakeDialogSession& dialog) { dialog.Click(kIdOk); });
  EXPECT_EQ(Run(names::kCmdLayers, sheet), 0);
  // The first use creates the block even though OK changes nothing.
  const SheetLayerBlock* block = GetSheetRow(sheet)->layers.get();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->show_mask, 0xFF);
  EXPECT_EQ(block->edit_mask, 0xFF);
  EXPECT_EQ(block->current_layer, 0);
  // pens counts from 0 and the WIDTH keys from 1: pens[0] holds WIDTH1, which is 2.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block->pens[i], 2 * ((i + 1) % 4)) << i;
  // 0x48 picks out two flags: 0x40 is kept and 0x08, the edited flag, is not set.
  EXPECT_EQ(GetSheetFlags(sheet) & 0x48, 0x40) << "no change, no flag";

  // A name longer than the edit shows, left alone, stays whole.
  const std::string long_name(30, 'n');
  // 30 characters; if OK took the shortened text back from the edit, the name would lose its end.
  GetSheetRow(sheet)->layers->names[0] = long_name;
  EXPECT_EQ(owners_->EditSheetLayers(sheet), 0);
  EXPECT_EQ(GetSheetRow(sheet)->layers->names[0], long_name);

  // Layer 3 locked, layer 2's width to 6.
  ScriptedDialogRunner lock([](FakeDialogSession& dialog) {
    dialog.Click(2416);      // layer 3 editable
    dialog.Choose(2646, 3);  // layer 2's width list: 6
    dialog.Click(kIdOk);
  });
  EXPECT_EQ(owners_->EditSheetLayers(sheet), 1);
  // Layer 3 is bit 0x04: 0xFF - 0x04 = 0xFB.
  EXPECT_EQ(GetSheetRow(sheet)->layers->edit_mask, 0xFB);
  // Layer 2 had 4 from the ini file. The new width goes into the block and, as the next check
  // shows, back to the ini file as well.
  EXPECT_EQ(GetSheetRow(sheet)->layers->pens[1], 6);
  EXPECT_EQ(Ini("WIDTH2"), "6");
  // A real change sets 0x08 and clears 0x40.
  EXPECT_EQ(GetSheetFlags(sheet) & 0x48, 0x08);
  EXPECT_EQ(GetSheetRow(sheet)->layers->names[0], long_name);
  EXPECT_EQ(owners_->EditSheetLayers(0) + owners_->EditSheetLayers(66), 0);
}

// ---- catalogue options -----------------------------------------------------------------------

TEST_F(EditingViewProjectTest, CatalogueOptionsReadDefaultsAndWriteClampedValues) {
  ScriptedDialogRunner ok([](FakeDialogSession& dialog) { dialog.Click(kIdOk); });
  // Sheet 0 is enough, since these options live in the ini file and belong to no sheet. With the
  // keys missing, OK writes the defaults.
  Run(names::kCmdCatalogueOptions, 0);
  EXPECT_EQ(Ini("TYPE_ATTRIB_MODE"), "0");
  EXPECT_EQ(Ini("TYPE_ATTRIB_TEXT_SIZE"), "12");
  EXPECT_EQ(Ini("ORVIK_IMPORT_MAX_COUNT"), "5");

  // All three values are out of range. Mode 7 shows as always, which is written back as 0.
  platform::WriteProfileString("KESTROLM", "TYPE_ATTRIB_MODE", "7", ini_);
  platform::WriteProfileString("KESTROLM", "TYPE_ATTRIB_TEXT_SIZE", "500", ini_);
  platform::WriteProfileString("KESTROLM", "ORVIK_IMPORT_MAX_COUNT", "1200", ini_);
  bool always = false;
  std::string height;
  ScriptedDialogRunner shown([&](FakeDialogSession& dialog) {
    always = dialog.host.GetCheck(names::kRscModeAlways);
    height = dialog.host.GetText(2394);
    dialog.Click(kIdOk);
  });
  EXPECT_EQ(owners_->EditCatalogueOptions(0), 1);
  EXPECT_TRUE(always);
  // The stored 500 is shown as it is; the limit is applied when OK writes, giving 128 here and 999
  // for the count of 1200.
  EXPECT_EQ(height, "500");
  EXPECT_EQ(Ini("TYPE_ATTRIB_MODE"), "0");
  EXPECT_EQ(Ini("TYPE_ATTRIB_TEXT_SIZE"), "128");
  EXPECT_EQ(Ini("ORVIK_IMPORT_MAX_COUNT"), "999");
}

// ---- previous view ---------------------------------------------------------------------------

TEST_F(EditingViewProjectTest, SwapViewExchangesWithTheStoredViewAndBack) {
  const int sheet = Open("a.ct", kSheetCircuit);
  SheetWindowInfo& info = windows_.windows[sheet];
  info.zoom = 1.0;
  info.scroll_x = info.scroll_y = 0;
  SheetRow& row = *GetSheetRow(sheet);
  row.previous_scale = 2.0;
  row.previous_scroll_x = 10240;
  row.previous_scroll_y = 20480;
  // Window and row trade values, so nothing is lost and a second swap undoes the first.
  EXPECT_EQ(owners_->SwapSheetView(sheet), 1);
  EXPECT_EQ(info.zoom, 2.0);
  EXPECT_EQ(info.scroll_x, 10240);
  EXPECT_EQ(info.scroll_y, 20480);
  EXPECT_EQ(row.previous_scale, 1.0);
  EXPECT_EQ(row.previous_scroll_x, 0);
  EXPECT_EQ(owners_->SwapSheetView(sheet), 1);
  EXPECT_EQ(info.zoom, 1.0);
  EXPECT_EQ(info.scroll_y, 0);
  EXPECT_EQ(row.previous_scale, 2.0);
  // A stored scale of -1 means there is no view to go back to: the swap returns 0 and leaves the
  // window alone.
  row.previous_scale = -1;
  EXPECT_EQ(owners_->SwapSheetView(sheet), 0);
  EXPECT_EQ(info.zoom, 1.0);
  EXPECT_EQ(owners_->SwapSheetView(0), 0);
}

// ---- projects --------------------------------------------------------------------------------

class ChosenFile : public file_commands::testing::FileCommandServicesDefaults {
 public:
  // Plays the file name dialog: hands out the prepared answer and keeps the requests for checking.
  // An empty answer stands for Cancel.
  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override {
    requests.push_back(request);
    if (answer.empty()) return false;
    *chosen = answer;
    return true;
  }
  std::string answer;
  std::vector<FileDialogRequest> requests;
};

// Puts files_ in place of the file command services, so the question for a project's file name is
// answered by the test.
class NewProjectAndPropertiesTest : public EditingViewProjectTest {
 protected:
  void SetUp() override {
    EditingViewProjectTest::SetUp();
    ProjectSettings settings;
    settings.program_folder = "/nowhere";
    SetProjectSettings(settings);
    previous_ = SetFileCommandServices(&files_);
  }
  void TearDown() override {
    // files_ is a member, so the earlier services must be back before it is destroyed.
    SetFileCommandServices(previous_);
    EditingViewProjectTest::TearDown();
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ChosenFile files_;
  FileCommandServices* previous_ = nullptr;
};

TEST_F(NewProjectAndPropertiesTest, NewProjectHoldsTheOpenWindowsUnderTheChosenName) {
  const int circuit = Open("press.ct", kSheetCircuit);
  ASSERT_GE(circuit, 1);
  // Creating a project opens the description dialog; this user stays in place for the other
  // projects below.
  ScriptedDialogRunner described([](FakeDialogSession& dialog) {
    dialog.Type(kDescriptionEdit, "Press line");
    dialog.Click(kIdOk);
  });
  files_.answer = (folder_ / "plant").string();
  Run(names::kCmdNewProject, 0);
  ASSERT_EQ(files_.requests.size(), 1u);
  EXPECT_EQ(files_.requests[0].title_text, 423);
  ASSERT_NE(GetProjectRecord(), nullptr);
  EXPECT_EQ(GetProjectRecord()->base_name, (folder_ / "plant").string());
  // The chosen name had no extension; .prj is added for the file while base_name stays without it.
  const std::string text = Read(folder_ / "plant.prj");
  EXPECT_NE(text.find("press.ct"), std::string::npos) << text;
  EXPECT_NE(text.find("Press line"), std::string::npos) << text;

  // A name with a dot keeps it: the extension is added, nothing cut.
  files_.answer = (folder_ / "a.b").string();
  EXPECT_EQ(owners_->NewProject(), 1);
  EXPECT_EQ(GetProjectRecord()->base_name, (folder_ / "a.b").string());
  EXPECT_TRUE(fs::exists(folder_ / "a.b.prj"));
  files_.answer = (folder_ / "c.PRJ").string();
  EXPECT_EQ(owners_->NewProject(), 1);
  // An extension in capitals is recognised too: it is cut from the base name and the file is
  // written as c.prj.
  EXPECT_EQ(GetProjectRecord()->base_name, (folder_ / "c").string());
  EXPECT_TRUE(fs::exists(folder_ / "c.prj"));
}

TEST_F(NewProjectAndPropertiesTest, NewProjectThatCannotBeWrittenKeepsTheOpenOne) {
  MakeProjectRecord((folder_ / "old").string());
  ScriptedDialogRunner cancel([](FakeDialogSession& dialog) { dialog.Click(kIdCancel); });
  // The folder "missing" does not exist, so the file cannot be written, and the record must still
  // be the old one.
  files_.answer = (folder_ / "missing" / "plant").string();
  EXPECT_EQ(owners_->NewProject(), 0);
  EXPECT_EQ(GetProjectRecord()->base_name, (folder_ / "old").string());
  // An existing file is replaced only after Yes.
  std::ofstream(folder_ / "kept.prj") << "mine";
  platform::testing::ScriptedMessageBox box({platform::kIdNo});
  platform::ScopedMessageBoxService installed(&box);
  files_.answer = (folder_ / "kept").string();
  EXPECT_EQ(owners_->NewProject(), 0);
  EXPECT_EQ(box.asked().size(), 1u);
  EXPECT_EQ(Read(folder_ / "kept.prj"), "mine");
  files_.answer.clear();
  EXPECT_EQ(owners_->NewProject(), 0) << "cancelled";
}

TEST_F(NewProjectAndPropertiesTest, PropertiesRewriteTheFileAndKeepALongUntouchedText) {
  EXPECT_EQ(owners_->EditProjectProperties(), 0) << "no project";
  MakeProjectRecord((folder_ / "plant").string());
  const std::string long_text(300, 'd');
  // 300 characters, left alone by the user, must survive OK although another field is changed.
  GetProjectRecord()->descriptions[0] = long_text;
  ScriptedDialogRunner edit([](FakeDialogSession& dialog) {
    dialog.Type(kDescriptionCustomerEdit, "Acme");
    dialog.Click(kIdOk);
  });
  Run(names::kCmdProjectProperties, 0);
  EXPECT_EQ(GetProjectRecord()->descriptions[0], long_text);
  EXPECT_EQ(GetProjectRecord()->descriptions[2], "Acme");
  const std::string text = Read(folder_ / "plant.prj");
  EXPECT_NE(text.find(long_text), std::string::npos);
  EXPECT_NE(text.find("Acme"), std::string::npos);
  // Unchanged: nothing written.
  fs::remove(folder_ / "plant.prj");
  // With the file removed, any write would bring it back, so its absence below proves that nothing
  // was written.
  ScriptedDialogRunner ok([](FakeDialogSession& dialog) { dialog.Click(kIdOk); });
  EXPECT_EQ(owners_->EditProjectProperties(), 0);
  EXPECT_FALSE(fs::exists(folder_ / "plant.prj"));
}

// ---- library entry by file -------------------------------------------------------------------

TEST_F(EditingViewProjectTest, LibraryEntryByFileComparesThePartAfterTheLastSeparator) {
  // The first row ends in valve.ct but is another file; the third uses a backslash as separator.
  GetLibraryIndex().rows = {{"xvalve", "/b/sym/xvalve.ct", ""},
                            {"valve", "/b/sym/valve.ct", ""},
                            {"other", "x\\valve.ct", ""}};
  // Capitals in the name asked for make no difference.
  const std::optional<LibraryEntry> entry = owners_->FindLibraryEntryByFile("VALVE.CT");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->file, "/b/sym/valve.ct");
  GetLibraryIndex().rows.erase(GetLibraryIndex().rows.begin() + 1);
  // With /b/sym/valve.ct gone, the part after the backslash matches.
  EXPECT_EQ(owners_->FindLibraryEntryByFile("valve.ct")->file, "x\\valve.ct");
  // The end of a name is not enough: alve.ct matches neither xvalve.ct nor valve.ct.
  EXPECT_FALSE(owners_->FindLibraryEntryByFile("alve.ct"));
}

}  // namespace
