/*
 * Adds and opens recent files, then reads the list back to check its order and content. Listed
 * turns the slots into plain strings so that a whole list can be compared at once, while the
 * fixture's counters show whether a call also wrote the settings or touched the menus.
 */
#include "tests/app_file_commands/file_commands_fixture.h"

namespace {

using file_commands_test::FileCommandsTest;

// A slot without a path becomes "-", so the entries after it keep their index.
std::vector<std::string> Listed() {
  std::vector<std::string> out;
  for (const auto& entry : GetRecentFileList()) out.push_back(entry ? *entry : "-");
  return out;
}

TEST_F(FileCommandsTest, RecentListKeepsEightNewestFirstAndMovesKnownPaths) {
  for (int i = 1; i <= 9; ++i) AddRecentFile(("/c/" + std::to_string(i) + ".ct").c_str(), 0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"/c/9.ct", "/c/8.ct", "/c/7.ct", "/c/6.ct",
                                                "/c/5.ct", "/c/4.ct", "/c/3.ct", "/c/2.ct"}))
      << "the ninth pushes the oldest out";
  AddRecentFile("/c/5.ct", 0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"/c/5.ct", "/c/9.ct", "/c/8.ct", "/c/7.ct",
                                                "/c/6.ct", "/c/4.ct", "/c/3.ct", "/c/2.ct"}))
      << "a known path only moves to the front";
  AddRecentFile("/c/5.CT", 0);
  EXPECT_EQ(Listed()[0], "/c/5.CT");
  EXPECT_EQ(Listed()[1], "/c/5.ct") << "file names differ by case on Linux";
  // Every add above passed 0 as its second argument, so the list changed eleven times without a
  // settings write or a menu update.
  EXPECT_EQ(services_.settings_writes, 0);
  EXPECT_EQ(path_.menus, 0);
}

TEST_F(FileCommandsTest, RecentListTakesEveryPathAndWritesWhenAsked) {
  AddRecentFile("a/x.ct", 1);
  AddRecentFile("B:/y.ct", 1);
  // An empty or null path takes no slot and causes no write even with 1 passed: four calls leave
  // two entries and two writes.
  AddRecentFile("", 1);
  AddRecentFile(nullptr, 1);
  EXPECT_EQ(Listed()[0], "B:/y.ct");
  EXPECT_EQ(Listed()[1], "a/x.ct");
  EXPECT_EQ(Listed()[2], "-");
  EXPECT_EQ(services_.settings_writes, 2);
  EXPECT_EQ(path_.menus, 2);
}

TEST_F(FileCommandsTest, RecentItemOpensItsEntry) {
  const std::string path = WriteCircuit("recent.ct");
  // Two entries fill slots 0 and 1, so 5 is empty while -1 and 8 lie outside the eight slots.
  SetRecentFileList({"/nowhere/gone/x.ct", path});
  EXPECT_EQ(OpenRecentFile(5), 0) << "an empty slot";
  EXPECT_EQ(OpenRecentFile(-1), 0);
  EXPECT_EQ(OpenRecentFile(8), 0);
  EXPECT_EQ(OpenRecentFile(1), 1);
  EXPECT_GT(FindSheetByName(path.c_str()), 0);
  EXPECT_EQ(*GetRecentFileList()[0], path) << "the opened entry comes first";
  EXPECT_EQ(OpenRecentFile(0), 1) << "shown already: activated";
  EXPECT_EQ(windows_.activated.size(), 1u);
}

}  // namespace
