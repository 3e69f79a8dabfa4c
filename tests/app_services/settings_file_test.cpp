// The window settings in halvard.ini: damaged files and out-of-range numbers leave the
// defaults, and writing keeps every line the program does not own.
#include "app/services/settings_file.h"

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace {

// Positions and sizes are held as the ini file's numbers times 1024, so this x corresponds to 40
// in a WINDOW line. toolbarShown keeps its initial value, which the cases below expect to be 0.
AppSettings Defaults() {
  AppSettings s;
  s.x = 40 * 1024;
  s.y = 40 * 1024;
  s.width = 1024 * 1024;
  s.height = 700 * 1024;
  s.statusBarShown = 1;
  return s;
}

TEST(SettingsFile, ReadsPlacementAndIgnoresWhatDoesNotFit) {
  struct Case {
    const char* name;
    // A std::string with an explicit length, since the binary case begins with a zero byte that
    // would end a C string at once.
    std::string ini;
    int x, y, width, height, toolbar;
  };
  const int M = kMaximisedPosition;
  // A WINDOW line is taken whole or not at all: 3000000 * 1024 is 3,072,000,000, too large for a
  // 32-bit int, so the valid 0 10 10 beside it are dropped too. Negative sizes are accepted, and
  // -1 is read as -1024.
  const Case cases[] = {
      {"saved", "[KESTROLM]\nWINDOW=10 20 300 200\nTOOLBAR=1\n", 10240, 20480, 300 * 1024,
       200 * 1024, 1},
      {"maximised", "[KESTROLM]\nWINDOW=-10000 -10000 -1 -1\n", M, M, -1024, -1024, 0},
      {"geometry too large", "[KESTROLM]\nWINDOW=3000000 0 10 10\n", 40960, 40960, 1024 * 1024,
       700 * 1024, 0},
      {"three numbers", "[KESTROLM]\nWINDOW=1 2 3\n", 40960, 40960, 1024 * 1024, 700 * 1024, 0},
      {"no section", "WINDOW=1 2 3 4\n", 40960, 40960, 1024 * 1024, 700 * 1024, 0},
      {"binary", std::string("\x00\xff[KESTROLM\x01\nWINDOW=\xfe\n", 22), 40960, 40960, 1024 * 1024,
       700 * 1024, 0},
      {"1 MB line", "[KESTROLM]\nX=" + std::string(1 << 20, 'a') + "\nWINDOW=5 6 7 8\n", 5120, 6144,
       7168, 8192, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("halvard.ini", c.ini);
    AppSettings s = Defaults();
    ReadWindowSettings(folder.File("halvard.ini"), &s);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.toolbarShown, c.toolbar);
  }
}

TEST(SettingsFile, WritingKeepsOtherLinesAndReadsBack) {
  ScratchFolder folder;
  folder.Write("halvard.ini", "; note\n[KESTROLM]\nLANGUAGE=-7\n[OTHER]\nA=1\n");
  AppSettings s = Defaults();
  s.x = s.y = kMaximisedPosition;
  s.width = s.height = -1;
  s.toolbarShown = 1;
  ASSERT_EQ(WriteSettingsFile(folder.File("halvard.ini"), s), 1);
  const std::string text = folder.Read("halvard.ini");
  EXPECT_NE(text.find("; note\n"), std::string::npos);
  // This key sits in the section that also receives the window settings, yet it has to survive as
  // text, minus sign included.
  EXPECT_NE(text.find("LANGUAGE=-7\n"), std::string::npos);
  EXPECT_NE(text.find("[OTHER]\nA=1\n"), std::string::npos);
  AppSettings back = Defaults();
  ReadWindowSettings(folder.File("halvard.ini"), &back);
  EXPECT_EQ(back.x, kMaximisedPosition);
  EXPECT_EQ(back.y, kMaximisedPosition);
  // Only the sign is checked: -1 is less than one unit of 1024, so it need not come back as the
  // same number.
  EXPECT_LE(back.width, 0);
  EXPECT_EQ(back.toolbarShown, 1);

  // A settings file that cannot be read is not replaced by one holding less.
  folder.Write("locked/halvard.ini", "[KESTROLM]\nLANGUAGE=7\n");
  std::filesystem::permissions(folder.File("locked/halvard.ini"), std::filesystem::perms::none);
  if (!std::ifstream(folder.File("locked/halvard.ini"))) {  // root reads anything
    EXPECT_EQ(WriteSettingsFile(folder.File("locked/halvard.ini"), s), 0);
    // Read access has to return before the test can compare the content.
    std::filesystem::permissions(folder.File("locked/halvard.ini"),
                                 std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.Read("locked/halvard.ini"), "[KESTROLM]\nLANGUAGE=7\n");
  }
}

}  // namespace
