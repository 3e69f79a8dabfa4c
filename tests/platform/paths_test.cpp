/*
 * Checks path handling that takes both '\\' and '/' as separators, finds files whatever the case
 * of their names, and places the settings file. The splitting tests work on strings alone, while
 * the search runs against a small tree built anew for each test. The current folder and the
 * environment belong to the whole process, so the tests that change them set them back.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/platform/temp_dir.h"

namespace {

using namespace platform;
using platform_test::TempDir;
using platform_test::WriteBytes;

// The extension starts at the last dot of the file name, even when that dot comes first: ".hidden"
// is all extension with an empty stem, where std::filesystem would call it all stem.
TEST(PathsTest, SplitsAndJoins) {
  EXPECT_EQ(NormalizeSeparators("LIB\\Pumps\\p1.sym"), "LIB/Pumps/p1.sym");

  const struct {
    const char* path;
    const char* directory;
    const char* file;
    const char* extension;
    const char* stem;
  } cases[] = {
      {"a/b/c.txt", "a/b", "c.txt", ".txt", "c"},
      {"a\\b\\c.txt", "a\\b", "c.txt", ".txt", "c"},
      {"c.txt", "", "c.txt", ".txt", "c"},
      {"/c.txt", "/", "c.txt", ".txt", "c"},
      {"a/b.tar.gz", "a", "b.tar.gz", ".gz", "b.tar"},
      {"a.d/file", "a.d", "file", "", "file"},
      {"a/b/", "a/b", "", "", ""},
      {"a/.hidden", "a", ".hidden", ".hidden", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryName(c.path), c.directory) << c.path;
    EXPECT_EQ(FileName(c.path), c.file) << c.path;
    EXPECT_EQ(Extension(c.path), c.extension) << c.path;
    EXPECT_EQ(Stem(c.path), c.stem) << c.path;
  }

  EXPECT_EQ(JoinPath("a", "b"), "a/b");
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
  // An absolute second part replaces the first.
  EXPECT_EQ(JoinPath("a", "/abs"), "/abs");
  EXPECT_EQ(JoinPath("", "b"), "b");
  EXPECT_EQ(JoinPath("a", ""), "a");

  // Only a dot after the last separator counts, so the one in "dir.v2" must survive.
  EXPECT_EQ(ReplaceExtension("dir.v2/x.cir", ".bak"), "dir.v2/x.bak");
  EXPECT_EQ(ReplaceExtension("dir.v2/x", ".bak"), "dir.v2/x.bak");
  EXPECT_EQ(ReplaceExtension("x.cir", ""), "x");
}

class ResolveTest : public ::testing::Test {
 protected:
  // The tree needs a file system that tells case apart; elsewhere "data" would name the folder
  // Data and could not be written as a file.
  void SetUp() override {
    std::filesystem::create_directories(dir_.File("Data/Symbols"));
    WriteBytes(dir_.File("Data/Symbols/Pump.SYM"), "p");
    // A file and a folder whose names differ only in case: the search must try both.
    WriteBytes(dir_.File("data"), "file, not the folder");
    std::filesystem::create_directories(dir_.File("lang"));
    WriteBytes(dir_.File("lang/LANG007.BIN"), "x");
    WriteBytes(dir_.File("lang/lang007.bin"), "y");
  }
  TempDir dir_;
};

TEST_F(ResolveTest, FindsFilesIgnoringCase) {
  const std::string& root = dir_.path();
  EXPECT_EQ(ResolveCaseInsensitive(root + "/Data/Symbols/Pump.SYM"),
            root + "/Data/Symbols/Pump.SYM");
  EXPECT_EQ(ResolveCaseInsensitive(root + "/DATA/symbols/pump.sym"),
            root + "/Data/Symbols/Pump.SYM");
  // "data" matches the plain file exactly, but nothing can lie below a file, so the search has to
  // go back and try Data.
  EXPECT_EQ(ResolveCaseInsensitive(root + "\\data\\SYMBOLS\\PUMP.sym"),
            root + "/Data/Symbols/Pump.SYM");
  EXPECT_EQ(ResolveCaseInsensitive(root + "/DATA"), root + "/Data");  // first in byte order
  // An exact name wins although LANG007.BIN sorts before it; the next lookup matches neither file
  // exactly and so gets the first in byte order.
  EXPECT_EQ(ResolveCaseInsensitive(root + "/lang/lang007.bin"), root + "/lang/lang007.bin");
  EXPECT_EQ(ResolveCaseInsensitive(root + "/Lang/Lang007.bin"), root + "/lang/LANG007.BIN");
  // The ".." step is kept in the result and not folded away.
  EXPECT_EQ(ResolveCaseInsensitive(root + "/data/Symbols/../Symbols/pump.sym"),
            root + "/Data/Symbols/../Symbols/Pump.SYM");
  EXPECT_EQ(ResolveCaseInsensitive(root + "/Data/Missing.sym"), std::nullopt);
  EXPECT_EQ(ResolveCaseInsensitive(root + "/Nowhere/pump.sym"), std::nullopt);
  EXPECT_EQ(ResolveCaseInsensitive(""), std::nullopt);
}

TEST_F(ResolveTest, RelativePathsStayRelative) {
  const std::string old_dir = std::filesystem::current_path();
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  // Both lookups must run while the process stands in the test folder, and it must leave before
  // the fixture deletes that folder.
  const auto resolved = ResolveCaseInsensitive("data\\symbols\\pump.sym");
  const auto dotted = ResolveCaseInsensitive("./DATA/SYMBOLS");
  ASSERT_EQ(chdir(old_dir.c_str()), 0);
  EXPECT_EQ(resolved, "Data/Symbols/Pump.SYM");
  EXPECT_EQ(dotted, "./Data/Symbols");
}

}  // namespace

TEST(SettingsFile, FollowsTheConfigFolderThenHome) {
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied at once, because setenv may overwrite or free the text that getenv points to. Later the
  // pointers serve only to tell a variable that was set from one that was not.
  const std::string saved_config = old_config ? old_config : "";
  const std::string saved_home = old_home ? old_home : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(platform::SettingsFilePath(), "/cfg/kestrane/halvard.ini");
  // An empty variable counts as unset, so the path falls back to HOME.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/user", 1);
  EXPECT_EQ(platform::SettingsFilePath(), "/home/user/.config/kestrane/halvard.ini");
  if (old_config)
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (old_home)
    setenv("HOME", saved_home.c_str(), 1);
  else
    unsetenv("HOME");
}
