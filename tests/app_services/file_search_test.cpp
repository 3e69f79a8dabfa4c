/*
 * Exercises wildcard folder searches that are kept as a stack of levels: a begin opens a level,
 * next reads further matches and an end closes it. The tests share that stack, so each one closes
 * what it opened and checks that the open count is back at 0.
 */
#include "app/services/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/app_services/scratch_folder.h"

namespace {

std::set<std::string> AllMatches(const std::string& pattern, int kind) {
  std::set<std::string> names;
  FileSearchEntry entry;
  // A begin that answers nonzero skips the loop, yet the end below still runs; with no level open
  // it does nothing.
  for (int r = BeginFileSearch(pattern, entry, kind); r == 0; r = NextFileSearch(entry)) {
    names.insert(entry.name + (entry.kind == 2 ? "/" : ""));
  }
  EndFileSearch();
  return names;
}

TEST(FileSearchTest, MatchesByPatternAndKind) {
  ScratchFolder folder;
  folder.Write("a.SYM", "");
  folder.Write("b.sym", "");
  folder.Write("c.txt", "");
  std::filesystem::create_directories(folder.File("d.sym"));
  EXPECT_EQ(AllMatches(folder.File("*.sym"), 1), (std::set<std::string>{"a.SYM", "b.sym"}));
  EXPECT_EQ(AllMatches(folder.File("*.sym"), kSearchFilesAndFolders),
            (std::set<std::string>{"a.SYM", "b.sym", "d.sym/"}));
  EXPECT_EQ(AllMatches(folder.File("*"), 1).count(".."), 0u);
  EXPECT_EQ(AllMatches(folder.File("none/*"), 1), std::set<std::string>{});
  EXPECT_EQ(OpenFileSearchLevels(), 0);
}

TEST(FileSearchTest, TheSixtyFifthLevelIsRefusedAndOpensNothing) {
  ScratchFolder folder;
  folder.Write("x.kb", "");
  FileSearchEntry entry;
  // Levels count from 0, so the last one granted is kMaxFileSearchLevels - 1 and the begin after
  // it answers -1.
  for (int i = 0; i < kMaxFileSearchLevels; ++i) {
    ASSERT_EQ(BeginFileSearch(folder.File("*.kb"), entry, 1), 0);
    EXPECT_EQ(entry.level, i);
  }
  EXPECT_EQ(BeginFileSearch(folder.File("*.kb"), entry, 1), -1);
  EXPECT_EQ(OpenFileSearchLevels(), kMaxFileSearchLevels);
  for (int i = 0; i < kMaxFileSearchLevels; ++i) EndFileSearch();
  EXPECT_EQ(OpenFileSearchLevels(), 0);
  EndFileSearch();  // nothing open: nothing happens
}

}  // namespace
