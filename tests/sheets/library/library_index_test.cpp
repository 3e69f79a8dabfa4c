// The component index over scratch trees: the stamp and header, reuse and every cause of a
// rebuild, folder texts and titles, the walk's limits, damaged index files and links that
// lead back up the tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "sheets/library_index.h"
#include "tests/sheets/library/library_tree.h"

namespace {

namespace fs = std::filesystem;

// Names the scratch tree after the running test, so it is valid just while a test runs, which
// includes the construction of the fixture's members.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// The index lives in process-wide state outside the fixture, so it is reset on both sides of each
// test: rows left by one test would otherwise answer lookups in the next.
class LibraryIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibraryIndex(); }
  void TearDown() override { ResetLibraryIndex(); }

  LibraryIndexBuild Build(long language = 1) {
    return BuildLibraryIndex(tree_.Settings(language), kLibraryMenuId);
  }
  std::string IndexText(long language = 1) {
    return tree_.Read(LibraryIndexFilePath(tree_.misc(), language));
  }
  std::string MenuText(long language = 1) {
    return tree_.Read(LibraryMenuFilePath(tree_.misc(), language));
  }

  LibraryTree tree_{TestName()};
};

TEST_F(LibraryIndexTest, HashOfFileNames) {
  EXPECT_EQ(HashLibraryFileName("a.ct"), 16993u);
  EXPECT_EQ(HashLibraryFileName("abc"), 49249u);
  // A character of 128 or more fills the upper byte of its half-word.
  EXPECT_EQ(HashLibraryFileName("\xE4.ct"), 6628u);
  EXPECT_EQ(HashLibraryFileName(""), 0u);
}

TEST_F(LibraryIndexTest, HeaderOfOneFileAndReuseWritesNothing) {
  tree_.PlainFile("a.ct", 100, 1000000000);
  const LibraryIndexBuild first = Build();
  EXPECT_FALSE(first.reused);
  EXPECT_TRUE(first.written);
  const std::string index = IndexText();
  EXPECT_EQ(index.substr(0, index.find('\n')),
            "1 1 3 1000017095 1000000000 \"" + tree_.base() + "\"");
  // After the header a row takes three lines: the path and two texts. A plain file has no title,
  // so its file name stands in for both texts.
  EXPECT_EQ(index, "1 1 3 1000017095 1000000000 \"" + tree_.base() + "\"\n" + tree_.sym() +
                       "/a.ct\na.ct\na.ct\n");
  // A menu entry takes two lines: parent id, own id and kind, then the text. Here item 5001 hangs
  // directly under the menu 5000, with kind 0 for a symbol.
  EXPECT_EQ(MenuText(), "5000 5001 0\na.ct\n");
  ASSERT_NE(LibraryIndexRow(0), nullptr);
  EXPECT_EQ(LibraryIndexRow(0)->path, tree_.sym() + "/a.ct");
  EXPECT_EQ(LibraryIndexRow(1), nullptr);

  struct stat before {};
  ASSERT_EQ(stat(LibraryIndexFilePath(tree_.misc(), 1).c_str(), &before), 0);
  // Drops the rows in memory, so the second build has to get them from the files on disk.
  ResetLibraryIndex();
  const LibraryIndexBuild second = Build();
  EXPECT_TRUE(second.reused);
  EXPECT_FALSE(second.written);
  EXPECT_EQ(second.nodes, first.nodes);
  struct stat after {};
  ASSERT_EQ(stat(LibraryIndexFilePath(tree_.misc(), 1).c_str(), &after), 0);
  // An unchanged inode shows that the index was not replaced by a newly created file.
  EXPECT_EQ(after.st_ino, before.st_ino);
  ASSERT_NE(LibraryIndexRow(0), nullptr);
  EXPECT_EQ(LibraryIndexRow(0)->display_name, "a.ct");
  // EXPECT_EQ on two C strings compares addresses, so the lookup must return the row's own path
  // text and not a copy. "A.CT" finding a.ct shows that case is ignored.
  EXPECT_EQ(FindLibraryMenuEntry("A.CT"), LibraryIndexRow(0)->path.c_str());
  EXPECT_EQ(FindLibraryMenuEntry("b.ct"), nullptr);
}

TEST_F(LibraryIndexTest, EveryChangeRebuildsAndPositionsDoNot) {
  struct Case {
    const char* what;
    std::function<void(LibraryTree&)> change;
    long language;
    bool reused;
  };
  const Case cases[] = {
      {"unchanged", [](LibraryTree&) {}, 1, true},
      {"newer", [](LibraryTree& t) { LibraryTree::SetTime(t.sym() + "/b.ct", 1000000500); }, 1,
       false},
      {"added", [](LibraryTree& t) { t.PlainFile("c.ct", 10, 900000000); }, 1, false},
      {"removed", [](LibraryTree& t) { fs::remove(t.sym() + "/b.ct"); }, 1, false},
      {"renamed", [](LibraryTree& t) { fs::rename(t.sym() + "/b.ct", t.sym() + "/d.ct"); }, 1,
       false},
      {"resized", [](LibraryTree& t) { t.PlainFile("b.ct", 21, 1000000000); }, 1, false},
      {"language 49",
       [](LibraryTree& t) {
         // Both files are put in place under their names for language 49, so the rebuild cannot be
         // put down to a missing file: the content written for language 1 has to be recognised as
         // foreign.
         fs::copy_file(LibraryIndexFilePath(t.misc(), 1), LibraryIndexFilePath(t.misc(), 49));
         fs::copy_file(LibraryMenuFilePath(t.misc(), 1), LibraryMenuFilePath(t.misc(), 49));
       },
       49, false},
      {"bin", [](LibraryTree& t) { LibraryTree::SetTime(t.bin(), 5); }, 1, false},
      {"positions", [](LibraryTree& t) { t.Text("sub/pos.txt", "TITLE=Other\n"); }, 1, true},
      {"folder info",
       [](LibraryTree& t) { LibraryTree::SetTime(t.sym() + "/sub/dirinfo.ct", 1000000700); }, 1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LibraryTree tree(TestName() + "_case");
    tree.PlainFile("a.ct", 10);
    tree.PlainFile("b.ct", 20);
    tree.SymbolFile("sub/dirinfo.ct", "Sub");
    tree.Text("sub/pos.txt", "TITLE=Sub\n");
    ResetLibraryIndex();
    // Makes sure the index comes from this tree before it is changed; without a fresh first build,
    // the reuse result below would say nothing about the change.
    ASSERT_FALSE(BuildLibraryIndex(tree.Settings(), kLibraryMenuId).reused);
    c.change(tree);
    ResetLibraryIndex();
    EXPECT_EQ(BuildLibraryIndex(tree.Settings(c.language), kLibraryMenuId).reused, c.reused);
  }
}

TEST_F(LibraryIndexTest, AnotherBaseFolderRebuilds) {
  tree_.PlainFile("a.ct", 10);
  Build();
  LibraryIndexSettings settings = tree_.Settings();
  // The misc folder stays the same, so the earlier index file is found, but the base folder quoted
  // in its header no longer matches.
  settings.base_folder += "/other";
  EXPECT_FALSE(BuildLibraryIndex(settings, kLibraryMenuId).reused);
}

TEST_F(LibraryIndexTest, FolderTextsTitlesAndOrder) {
  tree_.SymbolFile("pneu/dirinfo.ct", "Pneumatics");
  tree_.SymbolFile("pneu/valves/dirinfo.ct", "Valves");
  tree_.SymbolFile("pneu/valves/v32.ct", "3/2-way valve");
  tree_.SymbolFile("pneu/valves/v52.ct", "5/2-way valve");
  tree_.SymbolFile("pneu/air.ct", "air supply");
  tree_.SymbolFile("pneu/Zylinder.ct", "");
  tree_.Text("pneu/pos.txt", "-1 -1 0 0 0.5\n");
  tree_.SymbolFile("ventile/dirinfo.ct", "Not used");
  tree_.Text("ventile/pos.txt", "TITLE=Ventile\n");
  tree_.SymbolFile("ventile/x.ct", "X valve");
  tree_.SymbolFile("top.ct", "Top");
  const LibraryIndexBuild build = Build();
  // Folders take ids from 8000 and symbols from 5001, in the order of the walk: folders before
  // files, then by name without regard to case, so "air" precedes "Zylinder". The empty title of
  // Zylinder.ct falls back to the file name. pneu/pos.txt has no TITLE line, so that submenu keeps
  // the text of its dirinfo.ct.
  const std::vector<LibraryMenuNode> expected = {
      {5000, 8000, 1, "Pneumatics"},    {8000, 8001, 1, "Valves"},
      {8001, 5001, 0, "3/2-way valve"}, {8001, 5002, 0, "5/2-way valve"},
      {8000, 5003, 0, "air supply"},    {8000, 5004, 0, "Zylinder.ct"},
      {5000, 8002, 1, "Ventile"},       {8002, 5005, 0, "X valve"},
      {5000, 5006, 0, "Top"},
  };
  EXPECT_EQ(build.nodes, expected);
  ASSERT_NE(LibraryIndexRow(0), nullptr);
  // Row n belongs to item 5001 + n. The folder texts follow the symbol's own title from the
  // outermost folder inwards.
  EXPECT_EQ(LibraryIndexRow(0)->menu_text, "3/2-way valve: Pneumatics, Valves");
  EXPECT_EQ(LibraryIndexRow(2)->menu_text, "air supply: Pneumatics");
  // A title from pos.txt names the submenu but is no folder text.
  EXPECT_EQ(LibraryIndexRow(4)->menu_text, "X valve");
  EXPECT_EQ(LibraryIndexRow(5)->menu_text, "Top");
  // Read back, the same nodes.
  ResetLibraryIndex();
  const LibraryIndexBuild again = Build();
  EXPECT_TRUE(again.reused);
  EXPECT_EQ(again.nodes, expected);
}

TEST_F(LibraryIndexTest, WalkStopsAfter1800Entries) {
  // The two sizes sit on either side of the limit: 1799 files all get in, and with 1800 the last
  // one is left out. Both runs therefore end with row 1798.
  for (int files : {1799, 1800}) {
    SCOPED_TRACE(files);
    LibraryTree tree(TestName() + std::to_string(files));
    for (int i = 0; i < files; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "s%04d.ct", i);
      tree.PlainFile(name, 1);
    }
    ResetLibraryIndex();
    const LibraryIndexBuild build = BuildLibraryIndex(tree.Settings(), kLibraryMenuId);
    EXPECT_EQ(build.nodes.size(), 1799u);
    EXPECT_NE(LibraryIndexRow(1798), nullptr);
    EXPECT_EQ(LibraryIndexRow(1799), nullptr);
  }
}

TEST_F(LibraryIndexTest, FoldersPast599GetNoSubmenuButRows) {
  // Creates f000 to f600. The first 600 folders use up the ids 8000 to 8599, so f600 gets no
  // submenu and t.ct inside it has no menu item, though it still has row 1.
  for (int i = 0; i < 601; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%03d", i);
    tree_.Folder(name);
  }
  tree_.PlainFile("f599/s.ct", 1);
  tree_.PlainFile("f600/t.ct", 1);
  const LibraryIndexBuild build = Build();
  int folders = 0, highest = 0;
  std::vector<int> items;
  for (const LibraryMenuNode& node : build.nodes) {
    if (node.kind == kMenuNodeFolder) {
      ++folders;
      highest = std::max(highest, node.id);
    } else {
      items.push_back(node.id);
    }
  }
  EXPECT_EQ(folders, 600);
  EXPECT_EQ(highest, 8599);
  EXPECT_EQ(items, std::vector<int>{5001});
  ASSERT_NE(LibraryIndexRow(1), nullptr);
  EXPECT_EQ(LibraryIndexRow(1)->path, tree_.sym() + "/f600/t.ct");
  ResetLibraryIndex();
  // A row without a menu item is a valid index and must be accepted when read back. The reverse,
  // an item without a row, counts as damage in DamagedIndexFilesRebuild.
  EXPECT_TRUE(Build().reused);
}

TEST_F(LibraryIndexTest, LinksBackUpTheTreeAreWalkedOnce) {
  tree_.PlainFile("a/s.ct", 1);
  // The first link leads from inside a back to the top, the second gives a another name. s.ct
  // could thus be reached as a/s.ct, b/s.ct and a/up/a/s.ct and so on without end, yet it must be
  // listed and counted once.
  fs::create_directory_symlink(tree_.sym(), tree_.sym() + "/a/up");
  fs::create_directory_symlink(tree_.sym() + "/a", tree_.sym() + "/b");
  const LibraryIndexBuild build = Build();
  int items = 0;
  for (const LibraryMenuNode& node : build.nodes) items += node.kind == kMenuNodeSymbol;
  EXPECT_EQ(items, 1);
  EXPECT_EQ(GetLibraryIndex().file_count, 1);
  ResetLibraryIndex();
  // The check for reuse must arrive at the same result as the build did, links included, or this
  // tree would be rebuilt at each start.
  EXPECT_TRUE(Build().reused);
}

TEST_F(LibraryIndexTest, DamagedIndexFilesRebuild) {
  tree_.SymbolFile("p/dirinfo.ct", "P");
  tree_.SymbolFile("p/a.ct", "A");
  tree_.SymbolFile("p/b.ct", "B");
  Build();
  const std::string index = IndexText();
  const std::string menu = MenuText();
  // Header and rows are split so that a case can spoil a row and keep the valid header; the
  // rebuild then has to come from the damage and not from a stamp that differs.
  const std::string header = index.substr(0, index.find('\n') + 1);
  const std::string body = index.substr(header.size());
  struct Case {
    const char* what;
    std::string index, menu;
  };
  // The tree has two symbols, items 5001 and 5002, so 5003 has no row; 8600 is one past the last
  // folder id, 8599. In the first case rfind starts before the final line feed and finds the one
  // ahead of the last line, which leaves the last row with two of its three lines. The empty path
  // replaces a line instead of removing it, so the rows after it stay aligned.
  const Case cases[] = {
      {"row cut short", index.substr(0, index.rfind('\n', index.size() - 2) + 1), menu},
      {"item without a path", index, menu + "8000 5003 0\nC\n"},
      {"id of another command", index, menu + "8000 2278 0\nC\n"},
      {"folder id past the range", index, menu + "5000 8600 1\nC\n"},
      {"unknown parent", index, menu + "8100 5001 0\nA\n"},
      {"not three integers", index, menu + "5001 x\nA\n"},
      {"text line missing", index, menu + "8000 5001 0\n"},
      {"empty path", header + "\n" + body.substr(body.find('\n') + 1), menu},
      {"header without quotes", "1 3 5 1 1 base\n" + body, menu},
      {"long path shifts rows", header + std::string(5000, 'p') + "\n" + body, menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary streams close at the end of their statements, so both files are complete on
    // disk before Build reads them.
    std::ofstream(LibraryIndexFilePath(tree_.misc(), 1), std::ios::binary) << c.index;
    std::ofstream(LibraryMenuFilePath(tree_.misc(), 1), std::ios::binary) << c.menu;
    ResetLibraryIndex();
    const LibraryIndexBuild build = Build();
    EXPECT_FALSE(build.reused);
    EXPECT_TRUE(build.written);
    // The rebuild must restore both files byte for byte, not merely return the right nodes.
    EXPECT_EQ(IndexText(), index);
    EXPECT_EQ(MenuText(), menu);
  }
}

TEST_F(LibraryIndexTest, UnwritableMiscGivesNodesFromTheWalk) {
  tree_.SymbolFile("a.ct", "A");
  // A misc that is a file cannot take the index, whoever runs the test.
  const std::string blocked = tree_.base() + "/blocked";
  std::ofstream(blocked) << "x";
  LibraryIndexSettings settings = tree_.Settings();
  settings.misc_folder = blocked + "/misc";
  const LibraryIndexBuild build = BuildLibraryIndex(settings, kLibraryMenuId);
  EXPECT_FALSE(build.written);
  ASSERT_EQ(build.nodes.size(), 1u);
  EXPECT_EQ(build.nodes[0].text, "A");
  ASSERT_NE(LibraryIndexRow(0), nullptr);
  // The failed write must not fall back to the tree's usual misc folder.
  EXPECT_TRUE(fs::is_empty(tree_.misc()));
}

TEST_F(LibraryIndexTest, EmptyTreeWritesNothing) {
  const LibraryIndexBuild build = Build();
  EXPECT_TRUE(build.nodes.empty());
  EXPECT_FALSE(build.written);
  EXPECT_TRUE(fs::is_empty(tree_.misc()));
  EXPECT_EQ(LibraryIndexRow(0), nullptr);
}

TEST_F(LibraryIndexTest, PositionsFileIsNeitherCountedNorListedAndFolderInfoIsNotListed) {
  tree_.SymbolFile("a.ct", "A");
  tree_.Text("POS.TXT", "TITLE=x\n");
  tree_.SymbolFile("DirInfo.ct", "Top");
  Build();
  // The two that count are a.ct and DirInfo.ct: folder info belongs to the stamp although it gets
  // no row. The spellings POS.TXT and DirInfo.ct show that these special names are matched without
  // regard to case.
  EXPECT_EQ(GetLibraryIndex().file_count, 2);
  ASSERT_NE(LibraryIndexRow(0), nullptr);
  EXPECT_EQ(LibraryIndexRow(1), nullptr);
}

}  // namespace

namespace {

// The entry order is a strict weak order a sort may rely on: a missing name sorts after every
// name, two missing names are equal, whatever the order of the arguments.
TEST(LibraryEntryOrderTest, MissingNamesSortLastInALargeSort) {
  EXPECT_EQ(CompareEntryNames("a", nullptr), -1);
  EXPECT_EQ(CompareEntryNames(nullptr, "a"), 1);
  EXPECT_EQ(CompareEntryNames(nullptr, nullptr), 0);
  EXPECT_EQ(CompareEntryNames("Valve", "vALVE"), 0);
  std::vector<std::string> texts;
  std::vector<const char*> names;
  texts.reserve(10000);
  // 7919 shares no factor with 10000, so the products modulo 10000 run through each number from 0
  // to 9999 once, in scattered order.
  for (int i = 0; i < 10000; ++i) texts.push_back("n" + std::to_string((i * 7919) % 10000));
  // Taken in a second loop, once texts has stopped growing, because the pointers refer to its
  // strings. Each third entry is null, 3334 in all.
  for (int i = 0; i < 10000; ++i) names.push_back(i % 3 == 0 ? nullptr : texts[i].c_str());
  // std::sort has undefined behaviour when its comparison is not a strict weak order, so the many
  // null entries put the rule for missing names to the test.
  std::sort(names.begin(), names.end(),
            [](const char* a, const char* b) { return CompareEntryNames(a, b) < 0; });
  const auto first_null = std::find(names.begin(), names.end(), nullptr);
  // As many nulls as there are entries from the first null to the end means that no name comes
  // after a missing one.
  EXPECT_EQ(std::count(first_null, names.end(), nullptr), names.end() - first_null);
  EXPECT_TRUE(std::is_sorted(names.begin(), first_null, [](const char* a, const char* b) {
    return CompareEntryNames(a, b) < 0;
  }));
}

}  // namespace
