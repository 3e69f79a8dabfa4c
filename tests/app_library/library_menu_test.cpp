// The library menu in the run-time menus, where the symbol folder is found, what seeds the
// stamp, and which numbered library folders the menu lists.
#include "app/library/library_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/menus/run_time_menus.h"
#include "app/services/settings_file.h"
#include "platform/ini_file.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a base folder of its own with empty sym and misc folders, and a location that
// points at it. The library index is shared by the whole process, so it is reset both before and
// after a test.
class LibraryMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs that run at the same time out of each
    // other's folders.
    base_ = fs::temp_directory_path() /
            ("kestrane_library_menu_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left behind.
    fs::remove_all(base_);
    fs::create_directories(base_ / "sym");
    fs::create_directories(base_ / "misc");
    location_.base_folder = base_.string();
    location_.ini_path = (base_ / "halvard.ini").string();
    ResetLibraryIndex();
  }
  void TearDown() override {
    ResetLibraryIndex();
    fs::remove_all(base_);
  }
  // Writes to the test's own settings file. A changed key shows up at the next
  // LibraryIndexSettingsFor call.
  void Setting(const char* key, const std::string& value) {
    platform::WriteProfileString(kProgramSection, key, value, location_.ini_path);
  }

  fs::path base_;
  LibraryLocation location_;
};

TEST_F(LibraryMenuTest, SymbolFolderAndStampFolders) {
  LibraryIndexSettings settings = LibraryIndexSettingsFor(location_);
  EXPECT_EQ(settings.symbol_folder, (base_ / "sym").string());
  EXPECT_EQ(settings.misc_folder, (base_ / "misc").string());
  EXPECT_EQ(settings.stamp_folders, std::vector<std::string>{(base_ / "bin").string()});
  // This value does not take effect: the symbol folder stays the base folder's sym.
  Setting(kSymbolDirectoryKey, "a");
  Setting(kExecutableDirectoryKey, "b");
  EXPECT_EQ(LibraryIndexSettingsFor(location_).symbol_folder, (base_ / "sym").string());
  Setting(kSymbolDirectoryKey, "/x/y");
  Setting(kExecutableDirectoryKey, "/opt/k");
  location_.program_folder = "/usr/lib/k";
  settings = LibraryIndexSettingsFor(location_);
  EXPECT_EQ(settings.symbol_folder, "/x/y");
  // The order matters in this comparison. The base folder and the executable folder from the
  // settings get "bin" added, while the program folder is taken as it stands.
  EXPECT_EQ(settings.stamp_folders,
            (std::vector<std::string>{(base_ / "bin").string(), "/opt/k/bin", "/usr/lib/k"}));
  // The symbol folder below becomes /alt/sym, although the base folder has a sym of its own.
  location_.alternative_data_folder = "/alt";
  Setting(kSymbolDirectoryKey, "");
  EXPECT_EQ(LibraryIndexSettingsFor(location_).symbol_folder, "/alt/sym");
}

TEST_F(LibraryMenuTest, NodesGoIntoTheMenuWithTheStatusTextAround) {
  fs::create_directories(base_ / "sym/pneu");
  std::ofstream(base_ / "sym/pneu/v.ct") << "x";
  RunTimeMenus menus;
  ASSERT_TRUE(menus.CreateMenuTree(1));
  menus.AddTopLevelMenu("Library", kLibraryMenuId);
  std::vector<int> shown;
  const LibraryIndexBuild build =
      BuildLibraryMenu(menus, kLibraryMenuId, location_, [&](int text) { shown.push_back(text); });
  // The building text comes first and -1 follows as the last call.
  EXPECT_EQ(shown, (std::vector<int>{kStatusBuildingLibraryMenu, -1}));
  // One node for the folder pneu and one for the file in it; the folder is found under 8000 and
  // the file under 5001.
  ASSERT_EQ(build.nodes.size(), 2u);
  const MenuNode* folder = menus.FindMainNode(8000);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->text, "pneu");
  ASSERT_NE(menus.FindMainNode(5001), nullptr);
  EXPECT_EQ(menus.FindMainNode(5001)->text, "v.ct");
}

TEST_F(LibraryMenuTest, NumberedFoldersThreeToNinetyNine) {
  // Created out of order and with numbers on both sides of the range: 0, 1, 2 and 100 must be left
  // out, and 99 must still come last.
  for (const char* name : {"lib0", "lib1", "lib2", "lib3", "lib7", "lib100", "lib99"})
    fs::create_directories(base_ / name);
  std::ofstream(base_ / "lib3/pos.txt") << "-1 -1 0 0 0.5\nTITLE=My valves\n";
  // The number 8 is in range, but a plain file of that name must not be listed.
  std::ofstream(base_ / "lib8") << "a file, not a folder";
  const std::vector<LibraryFolderMenuEntry> folders = ListLibraryFolders(base_.string(), 1);
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0].number, 3);
  // The text comes from the TITLE line in pos.txt. lib7 has no such file, so its full path is
  // shown instead.
  EXPECT_EQ(folders[0].text, "My valves");
  EXPECT_EQ(folders[1].number, 7);
  EXPECT_EQ(folders[1].text, (base_ / "lib7").string());
  EXPECT_EQ(folders[2].number, 99);
}

}  // namespace
