// A library folder opened as a window of the program: the real main frame, sheet windows and
// views, over a small library tree the test lays out.
#include "app/library/library_windows.h"

#include <QApplication>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "../app_support/gtest_wait.h"
#include "app/view_events/child_frame.h"
#include "app/command_switch/library/program_library_handlers.h"
#include "app/shell/main_frame.h"
#include "app/program/program_view_host.h"
#include "app/program/sheet_windows.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/kb_types.h"
#include "kb/kb_value.h"
#include "kb/library_entry_picture.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/library_layout.h"
#include "sheets/file_header_readers.h"
#include "sheets/file_shell.h"
#include "sheets/library_positions.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"
#include "tests/sheets/library/library_tree.h"
#include "view/view_host.h"

namespace {

constexpr int kUnit = kModelUnitsPerGrid;

class LibraryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    CreateObject("rechteck", nullptr);
    const char* framed[] = {"rechteck", ""};
    CreateObject("Ventil", framed);
    frame_ = std::make_unique<CMainFrame>();
    frame_->resize(1100, 800);
    windows_ = std::make_unique<ProgramSheetWindows>(frame_.get());
    host_ = std::make_unique<ProgramViewHost>(frame_.get(), windows_.get());
    previous_host_ = SetViewHost(host_.get());
    ResetSheetTable(windows_.get());
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    tree_.Text("../misc/pelvane.ini", "");
    Symbol("a.ct", "Ventil", "Valve A");
    Symbol("b.ct", "Ventil", "Valve B");
    Symbol("unknown.ct", "Nichtda", "Unknown class");
    Symbol("pneu/dirinfo.ct", "", "Pneumatics");
    Symbol("pneu/c.ct", "Ventil", "Valve C");
    tree_.Text("notes.txt", "not a symbol");
    tree_.Text("foreign.ct", "no circuit header\n");
  }
  void TearDown() override {
    for (int row = 1; row < SheetRowCount(); ++row) {
      const SheetRow* r = GetSheetRow(row);
      if (r && r->type > 0) windows_->CloseSheetWindow(row);
    }
    ResetSheetTable();
    SetViewHost(previous_host_);
    host_.reset();
    windows_.reset();
    frame_.reset();
    ShutdownKnowledgeBase();
  }
  void Symbol(const std::string& relative, const std::string& klass, const std::string& title) {
    CircuitFileParts parts;
    parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
    parts.enciphered = false;
    parts.compressed = false;
    parts.preview = false;
    if (!klass.empty()) parts.header_lines.push_back("CLASS " + klass);
    parts.header_lines.push_back("DESCR1 " + title);
    tree_.Folder(std::filesystem::path(relative).parent_path().string());
    ASSERT_TRUE(WriteCircuitFileByHand(tree_.sym() + "/" + relative, parts));
  }
  std::map<std::string, KbObject*> Entries(int sheet) {
    std::map<std::string, KbObject*> entries;
    for (KbObject* e : LibraryEntries(sheet)) entries[LibraryEntryFile(e)] = e;
    return entries;
  }
  void Grab(const char* name) {
    frame_->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/" + name + ".png");
  }

  LibraryTree tree_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ProgramSheetWindows> windows_;
  std::unique_ptr<ProgramViewHost> host_;
  ViewHost* previous_host_ = nullptr;
};

TEST_F(LibraryWindowTest, AFolderOpensAsASheetWindowOfItsEntries) {
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  const int sheet = FindLibrarySheet(tree_.sym());
  ASSERT_GT(sheet, 0);
  EXPECT_EQ(GetSheetRow(sheet)->type, kSheetLibrary);
  ASSERT_NE(windows_->Frame(sheet), nullptr);
  WAIT_EQ(windows_->GetActiveSheet(), sheet);
  // The top folder lists no parent entry; unknown classes, foreign headers and other files
  // are not listed.
  auto entries = Entries(sheet);
  std::vector<std::string> files;
  for (const auto& [file, entry] : entries) files.push_back(file);
  ASSERT_EQ(files, (std::vector<std::string>{"a.ct", "b.ct", "pneu"}));
  // The folder comes first, 16 units lower than a symbol, with the same top.
  KbObject* folder = entries["pneu"];
  KbObject* a = entries["a.ct"];
  EXPECT_TRUE(IsLibraryFolderEntry(folder));
  EXPECT_EQ(folder->box[0], 0);
  EXPECT_EQ(folder->box[1], a->box[1]);
  EXPECT_EQ(folder->box[3] - folder->box[1], kLibraryFolderEntryGrid * kUnit);
  EXPECT_EQ(a->box[3] - a->box[1], kLibraryEntryGrid * kUnit);
  EXPECT_EQ(a->box[0], kLibraryCellGrid * kUnit);
  EXPECT_STREQ(kb::SlotText(folder, names::StringTableText(names::kStrLibraryNameSlot)),
               "Pneumatics");
  EXPECT_STREQ(kb::SlotText(a, names::StringTableText(names::kStrLibraryComponentSlot)), "Ventil");
  Grab("library_window_top");

  // Opening it again lists it in the same window, not a second one.
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  EXPECT_EQ(FindLibrarySheet(tree_.sym()), sheet);
  EXPECT_EQ(Entries(sheet).size(), 3u);

  // A sub-folder lists its parent entry first; its dirinfo.ct is no entry.
  ASSERT_EQ(OpenLibraryWindow(tree_.sym() + "/pneu", false, true, true), 1);
  const int sub = FindLibrarySheet(tree_.sym() + "/pneu");
  ASSERT_GT(sub, sheet);
  auto sub_entries = Entries(sub);
  ASSERT_EQ(sub_entries.size(), 2u);
  ASSERT_EQ(sub_entries.count(".."), 1u);
  EXPECT_EQ(sub_entries[".."]->box[0], 0);
  EXPECT_EQ(sub_entries["c.ct"]->box[0], kLibraryCellGrid * kUnit);
  Grab("library_window_sub_folder");
}

// A folder reached again through a link (back up the tree, or to itself) gets no second
// window: opening with sub-folder windows ends with one window per folder.
TEST_F(LibraryWindowTest, LinksBackUpTheTreeOpenNoFurtherWindows) {
  std::filesystem::create_directory_symlink(tree_.sym(), tree_.sym() + "/pneu/back");
  std::filesystem::create_directory_symlink(".", tree_.sym() + "/pneu/self");
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), true, true, true), 1);
  int libraries = 0;
  for (int row = 1; row < SheetRowCount(); ++row)
    if (const SheetRow* r = GetSheetRow(row); r && r->type == kSheetLibrary) ++libraries;
  EXPECT_EQ(libraries, 2);
  const int sub = FindLibrarySheet(tree_.sym() + "/pneu");
  ASSERT_GT(sub, 0);
  // The links are still listed as the folders they are.
  EXPECT_EQ(Entries(sub).count("back"), 1u);
  EXPECT_EQ(Entries(sub).count("self"), 1u);
  // A second open from the top finds the windows it made and makes none.
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), true, true, true), 1);
  int again = 0;
  for (int row = 1; row < SheetRowCount(); ++row)
    if (const SheetRow* r = GetSheetRow(row); r && r->type == kSheetLibrary) ++again;
  EXPECT_EQ(again, 2);
}

TEST_F(LibraryWindowTest, AMovedEntryKeepsItsCellWhenReopened) {
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  const int sheet = FindLibrarySheet(tree_.sym());
  ASSERT_GT(sheet, 0);
  KbObject* b = Entries(sheet)["b.ct"];
  // b into column 2 of row 3.
  const int dx = kLibraryCellGrid * kUnit - b->box[0];
  const int dy = 2 * kLibraryCellGrid * kUnit - b->box[1];
  b->box[0] += dx, b->box[2] += dx, b->box[1] += dy, b->box[3] += dy;
  ASSERT_EQ(WriteLibraryPositions(sheet), 1);
  const std::string text = tree_.Read(tree_.sym() + "/pos.txt");
  const LibraryPositions positions = ParseLibraryPositions(text);
  ASSERT_TRUE(positions.window.has_value());
  EXPECT_DOUBLE_EQ(positions.window->zoom, GetSheetScale(sheet));
  EXPECT_NE(text.find("2 3 b.ct\n"), std::string::npos) << text;
  // The caption is the folder's path: the fixed title is stored.
  EXPECT_EQ(positions.title.value_or(""), kLibraryFixedTitle);

  ReloadLibraryWindows();
  b = Entries(sheet)["b.ct"];
  EXPECT_EQ(b->box[0], kLibraryCellGrid * kUnit);
  EXPECT_EQ(b->box[1], 2 * kLibraryCellGrid * kUnit);
  Grab("library_window_moved_entry");

  // A saved symbol refreshes its entry; a new one is listed in the window of its folder.
  Symbol("a.ct", "Ventil", "Valve A2");
  RefreshLibraryEntry(tree_.sym() + "/a.ct");
  EXPECT_STREQ(
      kb::SlotText(Entries(sheet)["a.ct"], names::StringTableText(names::kStrLibraryNameSlot)),
      "Valve A2");
  Symbol("d.ct", "Ventil", "Valve D");
  RefreshLibraryEntry(tree_.sym() + "/d.ct");
  EXPECT_EQ(Entries(sheet).count("d.ct"), 1u);
}

// A symbol without a title line and a folder without a picture file go by their file names;
// an entry keeps the preview its file holds, bytes of every value intact, and a folder entry
// takes its dirinfo.ct's picture (not its class) whatever class that file names.
TEST_F(LibraryWindowTest, CardsWithoutATitleGoByTheirFileNameAndKeepTheirPreview) {
  const std::string preview("\x01\x00\x09\x00\x00\x03\xff\x10", 8);
  CircuitFileParts parts;
  parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
  parts.enciphered = false;
  parts.compressed = false;
  parts.header_lines = {"CLASS Ventil"};
  parts.preview_count = static_cast<long>(preview.size());
  parts.preview_bytes = preview;
  ASSERT_TRUE(WriteCircuitFileByHand(tree_.sym() + "/untitled.ct", parts));
  tree_.Folder("plain");
  parts.header_lines = {"CLASS Nichtda", "DESCR1 Drawn folder"};
  tree_.Folder("drawn");
  ASSERT_TRUE(WriteCircuitFileByHand(tree_.sym() + "/drawn/dirinfo.ct", parts));
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  auto entries = Entries(FindLibrarySheet(tree_.sym()));
  const char* name_slot = names::StringTableText(names::kStrLibraryNameSlot);
  const char* picture_slot = names::StringTableText(names::kStrLibraryPictureSlot);
  const char* size_slot = names::StringTableText(names::kStrLibraryPictureSizeSlot);
  ASSERT_EQ(entries.count("untitled.ct"), 1u);
  EXPECT_STREQ(kb::SlotText(entries["untitled.ct"], name_slot), "untitled.ct");
  ASSERT_EQ(entries.count("plain"), 1u);
  EXPECT_STREQ(kb::SlotText(entries["plain"], name_slot), "plain");
  EXPECT_EQ(kb::ReadSlot<int>(entries["plain"], size_slot), std::nullopt);
  for (const char* file : {"untitled.ct", "drawn"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(kb::ReadSlot<int>(entries[file], size_slot), 8);
    const std::vector<std::uint8_t> bytes =
        LibraryPictureBytes(kb::SlotText(entries[file], picture_slot));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), preview);
  }
  EXPECT_STREQ(kb::SlotText(entries["drawn"], name_slot), "Drawn folder");
  // The class its picture file names is no component of the folder's card.
  EXPECT_EQ(kb::SlotText(entries["drawn"], names::StringTableText(names::kStrLibraryComponentSlot)),
            nullptr);
  // A symbol saved again shows the preview its writer made, and none once it makes none.
  RefreshLibraryEntry(tree_.sym() + "/untitled.ct", {0x01, 0x02});
  EXPECT_EQ(kb::ReadSlot<int>(Entries(FindLibrarySheet(tree_.sym()))["untitled.ct"], size_slot), 2);
  RefreshLibraryEntry(tree_.sym() + "/untitled.ct", {});
  EXPECT_EQ(kb::ReadSlot<int>(Entries(FindLibrarySheet(tree_.sym()))["untitled.ct"], size_slot),
            std::nullopt);
}

// A window line without a size, as a new folder's pos.txt has it, keeps the start size: a
// library sheet's drawing is as wide as its window, and one 0 wide showed no entry at all.
TEST_F(LibraryWindowTest, AWindowLineWithoutASizeOpensAtTheStartSize) {
  struct Case {
    const char* line;
    int width, height;
  };
  const Case cases[] = {{"-1 -1 0 0 0.5", kLibraryDefaultWidth, kLibraryDefaultHeight},
                        {"-1 -1 700 0 0.5", kLibraryDefaultWidth, kLibraryDefaultHeight},
                        {"-1 -1 600 400 0.5", 600, 400}};
  const std::string folder = tree_.sym() + "/pneu";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tree_.Text("pneu/pos.txt", std::string("TITLE=Pneumatik\n") + c.line + "\n2 1 c.ct\n");
    ASSERT_EQ(OpenLibraryWindow(folder, false, true, true), 1);
    const int sheet = FindLibrarySheet(folder);
    ASSERT_GT(sheet, 0);
    EXPECT_EQ(GetSheetRow(sheet)->width, c.width);
    EXPECT_EQ(GetSheetRow(sheet)->height, c.height);
    const SheetWindowInfo* info = windows_->GetSheetWindowInfo(sheet);
    ASSERT_NE(info, nullptr);
    EXPECT_GT(info->drawing_width, 0);
    // The stored cell is kept, whatever the size.
    KbObject* c_entry = Entries(sheet)["c.ct"];
    ASSERT_NE(c_entry, nullptr);
    EXPECT_EQ(c_entry->box[0], kLibraryCellGrid * kUnit);
    ASSERT_TRUE(windows_->CloseSheetWindow(sheet));
    WAIT_EQ(FindLibrarySheet(folder), 0);
  }
}

// Resetting forgets the cells: a moved entry goes back to its sorted place, the title and
// window lines stay; a file that does not start with the title line is emptied.
TEST_F(LibraryWindowTest, ResettingTheLayoutForgetsTheCells) {
  tree_.Text("pos.txt", "TITLE=Ventile\n-1 -1 0 0 0.5\n4 3 a.ct\n");
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  const int sheet = FindLibrarySheet(tree_.sym());
  ASSERT_GT(sheet, 0);
  EXPECT_EQ(Entries(sheet)["a.ct"]->box[1], 2 * kLibraryCellGrid * kUnit);
  ASSERT_EQ(ResetLibraryLayout(sheet), 1);
  EXPECT_EQ(tree_.Read(tree_.sym() + "/pos.txt"), "TITLE=Ventile\n-1 -1 0 0 0.5\n");
  KbObject* a = Entries(sheet)["a.ct"];
  EXPECT_EQ(a->box[0], kLibraryCellGrid * kUnit);
  EXPECT_EQ(a->box[1], Entries(sheet)["pneu"]->box[1]);

  tree_.Text("pos.txt", "-1 -1 0 0 0.5\n1 1 b.ct\n");
  ASSERT_EQ(ResetLibraryLayout(sheet), 1);
  EXPECT_EQ(tree_.Read(tree_.sym() + "/pos.txt"), "");
  // A row that is no library window is left alone.
  EXPECT_EQ(ResetLibraryLayout(sheet + 50), 0);
}

// A deleted symbol file's entry leaves the window that shows it; another file's leaves none.
TEST_F(LibraryWindowTest, ADeletedSymbolFileLeavesItsWindow) {
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  const int sheet = FindLibrarySheet(tree_.sym());
  ASSERT_GT(sheet, 0);
  ProgramLibraryHandlers handlers{std::string(), "KESTROLM"};
  handlers.RemoveLibraryEntryOfFile(tree_.sym() + "/elsewhere/a.ct");
  EXPECT_EQ(Entries(sheet).count("a.ct"), 1u);
  handlers.RemoveLibraryEntryOfFile(tree_.sym() + "/a.ct");
  EXPECT_EQ(Entries(sheet).count("a.ct"), 0u);
  EXPECT_EQ(Entries(sheet).count("b.ct"), 1u);
}

TEST_F(LibraryWindowTest, APositionsFileThatCannotBeWrittenStaysAsItWas) {
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  const int sheet = FindLibrarySheet(tree_.sym());
  const std::string old_text = "TITLE=Old\n-1 -1 0 0 0.5\n";
  tree_.Text("pos.txt", old_text);
  // Files may grow to 8 bytes only, in a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(WriteLibraryPositions(sheet) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(tree_.Read(tree_.sym() + "/pos.txt"), old_text);
  // A folder that is not there opens nothing.
  EXPECT_EQ(OpenLibraryWindow(tree_.sym() + "/missing", false, true, true), 0);
}

TEST_F(LibraryWindowTest, ANarrowedWindowFlowsItsEntriesIntoOneColumn) {
  tree_.Text("pos.txt", "TITLE=Ventile\n-1 -1 0 0 0.5\n");
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  const int sheet = FindLibrarySheet(tree_.sym());
  ASSERT_GT(sheet, 0);
  // The window layer gives the folder's stored title.
  std::string title;
  ASSERT_TRUE(GetSheetTable().windows->ReadLibraryTitle(tree_.sym(), &title));
  EXPECT_EQ(title, "Ventile");
  EXPECT_EQ(Entries(sheet)["b.ct"]->box[1], 0);
  // The user narrows the window below two cells.
  windows_->Frame(sheet)->resize(120, 400);
  const auto narrow = [&] {
    int width = 0, height = 0;
    return GetSheetLimits(sheet, &width, &height) && width > 0 &&
           LibraryLayoutWidth(width, height) < 2 * kLibraryCellGrid;
  };
  WAIT_UNTIL(narrow());
  ArrangeLibraryWindow(sheet);
  auto entries = Entries(sheet);
  EXPECT_EQ(entries["pneu"]->box[1], 0);
  EXPECT_EQ(entries["a.ct"]->box[0], 0);
  EXPECT_EQ(entries["a.ct"]->box[1], kLibraryCellGrid * kUnit);
  EXPECT_EQ(entries["b.ct"]->box[1], 2 * kLibraryCellGrid * kUnit);
  Grab("library_window_narrow");
  // Written through the window layer, the stored title stays.
  GetSheetTable().windows->WriteLibraryPositions(sheet);
  EXPECT_EQ(ParseLibraryPositions(tree_.Read(tree_.sym() + "/pos.txt")).title.value_or(""),
            "Ventile");
}

// Records the status texts the listing shows.
class StatusPaneHost : public kb::testing::CircuitHostDefaults {
 public:
  void SetStatusPaneText(const std::string& text, int pane) override {
    if (pane == 0) texts.push_back(text);
  }
  std::vector<std::string> texts;
};

std::time_t LastWrite(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
}

const char* EnglishLibraryTexts(long number) {
  switch (number) {
    case kMessageSizeLabel:
      return "Size";
    case kMessageSizeUnit:
      return "bytes";
    case kMessageEntriesRead:
      return "entries read";
    default:
      return nullptr;
  }
}

TEST_F(LibraryWindowTest, EntriesCarryTheirFileInformationAndTheListingCountsThem) {
  constexpr std::time_t kWhen = 1000000000;
  LibraryTree::SetTime(tree_.sym() + "/a.ct", kWhen);
  StatusPaneHost status;
  struct Installed {
    explicit Installed(CircuitHost* host)
        : circuit_host(SetCircuitHost(host)), texts(SetMessageTextProvider(EnglishLibraryTexts)) {}
    ~Installed() {
      SetMessageTextProvider(texts);
      SetCircuitHost(circuit_host);
    }
    CircuitHost* circuit_host;
    MessageTextProvider texts;
  } installed(&status);
  const auto information = [&](const std::string& file) {
    const std::string path = tree_.sym() + "/" + file;
    return "Size: " + std::to_string(std::filesystem::file_size(path)) + " bytes, " +
           GetFileShell().FormatLocalDate(std::filesystem::exists(path) ? LastWrite(path) : 0);
  };
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  // One count per listed entry (pneu, a.ct, b.ct), in the language's words.
  EXPECT_EQ(status.texts,
            (std::vector<std::string>{"1 entries read", "2 entries read", "3 entries read"}));
  const int sheet = FindLibrarySheet(tree_.sym());
  const char* slot = names::StringTableText(names::kStrLibraryInfoSlot);
  const char* info = kb::SlotText(Entries(sheet)["a.ct"], slot);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(std::string(info), information("a.ct"));
  EXPECT_NE(std::string(info).find(GetFileShell().FormatLocalDate(kWhen)), std::string::npos);

  // The information follows a rewritten file; a second open counts afresh.
  Symbol("a.ct", "Ventil", "Valve A with a longer title");
  LibraryTree::SetTime(tree_.sym() + "/a.ct", kWhen + 86400);
  RefreshLibraryEntry(tree_.sym() + "/a.ct");
  info = kb::SlotText(Entries(sheet)["a.ct"], slot);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(std::string(info), information("a.ct"));
  status.texts.clear();
  ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
  EXPECT_EQ(status.texts.size(), 3u);
  EXPECT_EQ(status.texts.front(), "1 entries read");
  EXPECT_EQ(LibraryFileInformation(tree_.sym() + "/gone.ct"), std::nullopt);
}

TEST_F(LibraryWindowTest, TheTopFolderIsKnownByItsSettingsFileInAnyCase) {
  struct Case {
    const char* marker;
    bool top;
  };
  const Case cases[] = {
      {"pelvane.ini", true}, {"Pelvane.ini", true}, {"PELVANE.INI", true}, {"other.ini", false}};
  const std::string misc = tree_.sym() + "/../misc";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    std::filesystem::remove_all(misc);
    tree_.Text(std::string("../misc/") + c.marker, "");
    EXPECT_EQ(IsLibraryTopFolder(tree_.sym()), c.top);
    ASSERT_EQ(OpenLibraryWindow(tree_.sym(), false, true, true), 1);
    // Only below the top does a window lead out to its parent.
    EXPECT_EQ(Entries(FindLibrarySheet(tree_.sym())).count(".."), c.top ? 0u : 1u);
  }
  // A folder of that name is no settings file.
  std::filesystem::remove_all(misc);
  tree_.Folder("../misc/pelvane.ini");
  EXPECT_FALSE(IsLibraryTopFolder(tree_.sym()));
}

}  // namespace
