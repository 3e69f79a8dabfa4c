#include <filesystem>

#include "app/session/library_symbols.h"
#include "workspace_fixture.h"

namespace {

class LibraryHost : public WorkspaceHost {
 public:
  std::vector<session::LibraryEntry> SelectedLibraryEntries(int row) override {
    (void)row;
    return entries;
  }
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
  int user_row = -1;
  std::vector<KbObject*> removed;
  std::vector<std::pair<int, std::vector<std::string>>> relisted;
};

class LibrarySymbolsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    session::SetSessionHost(&library_host_);
    source_ = OpenSheet(base_.File("lib").c_str(), kSheetLibrary, 0, 0, 1, 1, 68, 68, 1.0, 0, 0, 0);
    target_ = OpenSheet(base_.File("user").c_str(), kSheetLibrary, 0, 0, 1, 1, 68, 68, 1.0, 0, 0, 0);
    ASSERT_GT(source_, 0);
    ASSERT_GT(target_, 0);
    base_.Write("lib/a.ct", "symbol a");
    base_.Write("lib/b.ct", "symbol b");
    base_.Write("lib/empty.ct", "");
    std::filesystem::create_directories(base_.File("user"));
  }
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
  EXPECT_EQ(base_.Read("user/pos.txt"), "3 1 a.ct\n4 2 b.ct\n1 1 a_0.ct\n");
}

TEST_F(LibrarySymbolsTest, OntoItselfTheFileIsKept) {
  library_host_.entries = {Entry("a.ct", 0, 0)};
  ASSERT_EQ(CopyLibrarySymbols(source_, source_, nullptr, 0, 0, 0, 0), 1);
  EXPECT_EQ(base_.Read("lib/a.ct"), "symbol a");
  EXPECT_FALSE(base_.Exists("lib/pos.txt"));
}

TEST_F(LibrarySymbolsTest, AnExistingTargetIsReplacedOnlyWhenTheUserSaysSo) {
  base_.Write("user/a.ct", "old a");
  base_.Write("user/b.ct", "old b");
  library_host_.entries = {Entry("a.ct", 0, 0), Entry("b.ct", 0, 0)};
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
  EXPECT_EQ(DeleteLibrarySymbol(gone.object, 1), session::kAnswerNo);
  library_host_.answers = {session::kAnswerCancel};
  EXPECT_EQ(DeleteLibrarySymbol(a.object, 1), session::kAnswerCancel);
  EXPECT_TRUE(base_.Exists("lib/a.ct"));
  EXPECT_EQ(library_host_.messages.back(), (std::pair<int, std::string>{kMessageDeleteFile, "a.ct"}));
  EXPECT_EQ(DeleteLibrarySymbol(a.object, 0), kAnswerYesToAll);
  EXPECT_FALSE(base_.Exists("lib/a.ct"));
  EXPECT_EQ(library_host_.removed, std::vector<KbObject*>{a.object});
}

TEST(LibraryCells, RoundToTheNearestCell) {
  EXPECT_EQ(session::LibraryCell(2LL * kLibraryCellUnits + 0x10000), 3);
  EXPECT_EQ(session::LibraryCell(2LL * kLibraryCellUnits + 0x12000), 4);
  EXPECT_EQ(session::LibraryCell(0), 1);
  EXPECT_EQ(session::LibraryCell(-kLibraryCellUnits), 0);
}

}  // namespace
