/*
 * Copies, moves, deletes and saves symbols between two library folders on disk and checks both the
 * files and the pos.txt lines that place them. The host double stands in for the library windows:
 * a test fills its entries and answers, calls the function, then reads back what was removed,
 * relisted or opened. A pos line is the column, the row and the file name, with cells counted from
 * 1. The later calls within a test build on the files and pos lines the earlier ones left.
 */
#include <cstdio>
#include <filesystem>

#include "commands/command_ids.h"

#include "app/session/library_symbols.h"
#include "workspace_fixture.h"

namespace {

// Plays the library window: entries is both the current selection and the list that single objects
// are looked up in, while removed and relisted record what the code under test told the window to
// do.
class LibraryHost : public WorkspaceHost {
 public:
  std::vector<session::LibraryEntry> SelectedLibraryEntries(int row) override {
    (void)row;
    return entries;
  }
  // Finds the entry by object pointer, so a test that deletes a symbol has to set object on its
  // entry first; an unlisted object gives false and leaves *entry alone.
  bool DescribeLibraryEntry(KbObject* object, session::LibraryEntry* entry) override {
    for (const session::LibraryEntry& e : entries)
      if (e.object == object) {
        *entry = e;
        return true;
      }
    return false;
  }
  int LibraryKind(int row) override { return row == user_row ? 1 : 0; }
  void RemoveLibraryEntry(KbObject* object) override { removed.push_back(object); }
  void RelistLibraryWindow(int row, const std::vector<std::string>& selected) override {
    relisted.push_back({row, selected});
  }
  std::vector<session::LibraryEntry> entries;
  // -1 matches no opened row, since the rows in use are above 0, so every library counts as kind 0
  // until a test names its user library here.
  int user_row = -1;
  std::vector<KbObject*> removed;
  std::vector<std::pair<int, std::vector<std::string>>> relisted;
};

class LibrarySymbolsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // Comes after the base SetUp so that this host is the one in place while the test runs.
    session::SetSessionHost(&library_host_);
    source_ = OpenSheet(base_.File("lib").c_str(), kSheetLibrary, 0, 0, 1, 1, 68, 68, 1.0, 0, 0, 0);
    target_ =
        OpenSheet(base_.File("user").c_str(), kSheetLibrary, 0, 0, 1, 1, 68, 68, 1.0, 0, 0, 0);
    ASSERT_GT(source_, 0);
    ASSERT_GT(target_, 0);
    base_.Write("lib/a.ct", "symbol a");
    base_.Write("lib/b.ct", "symbol b");
    base_.Write("lib/empty.ct", "");
    // Writing the symbols creates lib on the way, but user starts without files and needs its
    // folder made here.
    std::filesystem::create_directories(base_.File("user"));
  }
  int OpenCircuit() {
    return OpenSheet(base_.File("circuit.ct").c_str(), kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0,
                     0, 0, 0);
  }
  // An entry of the source library at the drop position x, y; object stays unset, which is enough
  // for copying.
  session::LibraryEntry Entry(const char* file, int x, int y) {
    session::LibraryEntry e;
    e.row = source_;
    e.symbol_file = file;
    e.display_name = std::string("Name of ") + file;
    e.x = x;
    e.y = y;
    return e;
  }

  LibraryHost library_host_;
  int source_ = 0, target_ = 0;
};

TEST_F(LibrarySymbolsTest, CopiesLandInTheirCellsWithAPosLineEach) {
  // The x values fall either side of half a cell: two cells plus 0x10000 rounds to column 3, two
  // cells plus 0x12000 to column 4. The empty and the absent file are passed over without failing
  // the call, and get neither a pos line nor a place in the relisted selection.
  library_host_.entries = {Entry("a.ct", 2 * kLibraryCellUnits + 0x10000, 0),
                           Entry("b.ct", 2 * kLibraryCellUnits + 0x12000, kLibraryCellUnits),
                           Entry("empty.ct", 0, 0), Entry("gone.ct", 0, 0)};
  ASSERT_EQ(CopyLibrarySymbols(source_, target_, nullptr, 0, 0, 0, 0), 1);
  EXPECT_EQ(base_.Read("user/a.ct"), "symbol a");
  EXPECT_EQ(base_.Read("user/pos.txt"), "3 1 a.ct\n4 2 b.ct\n");
  EXPECT_TRUE(base_.Exists("lib/a.ct"));
  ASSERT_EQ(library_host_.relisted.size(), 1u);
  EXPECT_EQ(library_host_.relisted[0].second, (std::vector<std::string>{"a.ct", "b.ct"}));

  // Onto a user library that holds the name: a numbered name, unasked.
  library_host_.user_row = target_;
  library_host_.entries = {Entry("a.ct", 0, 0)};
  ASSERT_EQ(CopyLibrarySymbols(source_, target_, nullptr, 1, 0, 0, 1), 1);
  EXPECT_EQ(base_.Read("user/a_0.ct"), "symbol a");
  EXPECT_FALSE(base_.Exists("lib/a.ct"));  // moved
  EXPECT_TRUE(session_host_.messages.empty());
  // The new line is appended; the two older ones keep their text and order, and the name written
  // is the numbered one.
  EXPECT_EQ(base_.Read("user/pos.txt"), "3 1 a.ct\n4 2 b.ct\n1 1 a_0.ct\n");
}

TEST_F(LibrarySymbolsTest, OntoItselfTheFileIsKept) {
  library_host_.entries = {Entry("a.ct", 0, 0)};
  // Source and target are the same path here, so a plain replace would destroy the only copy. The
  // call still reports 1.
  ASSERT_EQ(CopyLibrarySymbols(source_, source_, nullptr, 0, 0, 0, 0), 1);
  EXPECT_EQ(base_.Read("lib/a.ct"), "symbol a");
  EXPECT_FALSE(base_.Exists("lib/pos.txt"));
}

TEST_F(LibrarySymbolsTest, AnExistingTargetIsReplacedOnlyWhenTheUserSaysSo) {
  base_.Write("user/a.ct", "old a");
  base_.Write("user/b.ct", "old b");
  library_host_.entries = {Entry("a.ct", 0, 0), Entry("b.ct", 0, 0)};
  // The answers are used up in entry order: No keeps the old a.ct, Yes replaces b.ct.
  library_host_.answers = {session::kAnswerNo, session::kAnswerYes};
  ASSERT_EQ(CopyLibrarySymbols(source_, target_, nullptr, 0, 0, 0, 0), 1);
  EXPECT_EQ(base_.Read("user/a.ct"), "old a");
  EXPECT_EQ(base_.Read("user/b.ct"), "symbol b");
  // A copy that cannot be made leaves the old file and writes no pos line.
  std::filesystem::remove(base_.File("user/pos.txt"));
  std::filesystem::permissions(base_.File("lib/a.ct"), std::filesystem::perms::none);
  library_host_.answers = {session::kAnswerYes};
  library_host_.entries = {Entry("a.ct", 0, 0)};
  std::FILE* probe = std::fopen(base_.File("lib/a.ct").c_str(), "rb");
  if (probe != nullptr) std::fclose(probe);
  if (probe == nullptr) {  // root reads anything; the check needs an ordinary user
    ASSERT_EQ(CopyLibrarySymbols(source_, target_, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(base_.Read("user/a.ct"), "old a");
    EXPECT_FALSE(base_.Exists("user/pos.txt"));
  }
}

TEST_F(LibrarySymbolsTest, DeletingAskAndFailureAnswers) {
  Run({"OCI(entry_a [Valve])", "OCI(entry_gone [Valve])"});
  session::LibraryEntry a = Entry("a.ct", 0, 0);
  a.object = FindObject("entry_a");
  session::LibraryEntry gone = Entry("gone.ct", 0, 0);
  gone.object = FindObject("entry_gone");
  library_host_.entries = {a, gone};
  library_host_.answers = {session::kAnswerOk};
  // gone.ct was never written, so even after an OK the deletion fails, and the failure is told as
  // kAnswerNo.
  EXPECT_EQ(DeleteLibrarySymbol(gone.object, 1), session::kAnswerNo);
  library_host_.answers = {session::kAnswerCancel};
  EXPECT_EQ(DeleteLibrarySymbol(a.object, 1), session::kAnswerCancel);
  EXPECT_TRUE(base_.Exists("lib/a.ct"));
  EXPECT_EQ(library_host_.messages.back(),
            (std::pair<int, std::string>{kMessageDeleteFile, "a.ct"}));
  // With 0 as the second argument nothing is asked, and success is told as kAnswerYesToAll.
  EXPECT_EQ(DeleteLibrarySymbol(a.object, 0), kAnswerYesToAll);
  EXPECT_FALSE(base_.Exists("lib/a.ct"));
  // Only the deletion that succeeded takes its entry out of the window; the failed and the
  // cancelled one leave theirs.
  EXPECT_EQ(library_host_.removed, std::vector<KbObject*>{a.object});
}

TEST_F(LibrarySymbolsTest, ASavedSelectionTakesTheFirstFreeName) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    const char* expected;
  };
  // Takes the plain name and 01 to 99, so that the next free number is the first with three
  // digits.
  std::vector<std::pair<std::string, std::string>> all_taken = {{"Symbol.ct", "x"}};
  for (int n = 1; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Symbol%02d.ct", n);
    all_taken.emplace_back(name, "x");
  }
  const Case cases[] = {
      {"empty folder", {}, "Symbol.ct"},
      {"plain name taken", {{"Symbol.ct", "x"}}, "Symbol01.ct"},
      {"an empty file is no symbol", {{"Symbol.ct", ""}}, "Symbol.ct"},
      {"gap", {{"Symbol.ct", "x"}, {"Symbol01.ct", "x"}, {"Symbol03.ct", "x"}}, "Symbol02.ct"},
      {"past 99", all_taken, "Symbol100.ct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // c refers into the array, so the pointer difference is the case's index; a folder for each
    // case keeps its files out of the next one's search.
    const std::string folder = "names_" + std::to_string(&c - cases);
    std::filesystem::create_directories(base_.File(folder));
    for (const auto& [name, content] : c.files) base_.Write(folder + "/" + name, content);
    EXPECT_EQ(session::FreeSelectionSymbolName(base_.File(folder)), c.expected);
  }
}

TEST_F(LibrarySymbolsTest, ASelectionSavedIntoALibraryIsSavedFullAndPlaced) {
  const int kCircuit = OpenCircuit();
  Make("v1", "Valve", kCircuit, 0, 0, 40 * 1024, 40 * 1024)->mark = 1;
  // Left unmarked on the same sheet, so that the object count of 1 below shows that only the
  // selection is saved.
  Make("v2", "Valve", kCircuit, 100 * 1024, 0, 140 * 1024, 40 * 1024);
  // Column 3 (two cells and less than half of another) and row 2 (exactly one cell down), which
  // gives the pos line "3 2".
  const long long drop_x = 2LL * kLibraryCellUnits + 0x10000;
  const long long drop_y = kLibraryCellUnits;
  EXPECT_EQ(SaveSelectionAsLibrarySymbol(kCircuit, target_, drop_x, drop_y), 1);
  const std::string first = base_.File("user/Symbol.ct");
  ASSERT_TRUE(base_.Exists("user/Symbol.ct"));
  // A circuit file of the one selected object.
  EXPECT_NE(base_.Read("user/Symbol.ct").find("\nOBJ 1\n"), std::string::npos);
  EXPECT_EQ(base_.Read("user/pos.txt"), "3 2 Symbol.ct\n");
  // Opened as a circuit, saved the user's way, closed; the library lists it selected.
  ASSERT_EQ(library_host_.opened.size(), 1u);
  EXPECT_EQ(library_host_.opened[0].name, first);
  ASSERT_EQ(library_host_.commands.size(), 1u);
  EXPECT_EQ(library_host_.commands[0].first, names::kCmdSave);
  // The window closed has to be the one that got the save command, not the circuit the selection
  // came from.
  EXPECT_EQ(library_host_.closed, std::vector<int>{library_host_.commands[0].second});
  ASSERT_EQ(library_host_.relisted.size(), 1u);
  EXPECT_EQ(library_host_.relisted[0],
            (std::pair<int, std::vector<std::string>>{target_, {"Symbol.ct"}}));

  // The next one takes the next name and adds its own line.
  library_host_.keep_windows = true;
  // With keep_windows set the call returns 0 instead of 1, yet the symbol file and its pos line
  // are already there and stay.
  EXPECT_EQ(SaveSelectionAsLibrarySymbol(kCircuit, target_, 0, 0), 0);
  EXPECT_TRUE(base_.Exists("user/Symbol01.ct"));
  EXPECT_EQ(base_.Read("user/pos.txt"), "3 2 Symbol.ct\n1 1 Symbol01.ct\n");
}

TEST_F(LibrarySymbolsTest, OnlyACircuitIsSavedIntoALibrary) {
  const int kCircuit = OpenCircuit();
  Make("v1", "Valve", kCircuit, 0, 0, 40 * 1024, 40 * 1024)->mark = 1;
  // Both refusals return -1 before a file, a pos line or a window comes about.
  EXPECT_EQ(SaveSelectionAsLibrarySymbol(source_, target_, 0, 0), -1);    // a library
  EXPECT_EQ(SaveSelectionAsLibrarySymbol(kCircuit, kCircuit, 0, 0), -1);  // not a library
  EXPECT_FALSE(base_.Exists("user/Symbol.ct"));
  EXPECT_FALSE(base_.Exists("user/pos.txt"));
  EXPECT_TRUE(library_host_.opened.empty());
}

// Cells count from 1, so position 0 is cell 1 and one whole cell to the left of it is cell 0. The
// change to the next cell lies between 0x10000 and 0x12000 past a cell's start.
TEST(LibraryCells, RoundToTheNearestCell) {
  EXPECT_EQ(session::LibraryCell(2LL * kLibraryCellUnits + 0x10000), 3);
  EXPECT_EQ(session::LibraryCell(2LL * kLibraryCellUnits + 0x12000), 4);
  EXPECT_EQ(session::LibraryCell(0), 1);
  EXPECT_EQ(session::LibraryCell(-kLibraryCellUnits), 0);
}

}  // namespace
