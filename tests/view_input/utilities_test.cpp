// Picture-file filters, text widths at damaged zooms, the tip colour and registry strings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "sheets/sheet_table.h"
#include "view/view_utilities.h"

namespace {

// A filter is a list of label and pattern pairs separated by bars. The extension is taken from the
// first pattern found, even one inside a label, and is cut to 30 characters.
TEST(ViewUtilitiesTest, FiltersGiveTheDefaultExtensionAndTheSelectedEntry) {
  const std::string filter = "Bitmaps (*.bmp)|*.bmp|Pictures (*.gif)|*.gif|All (*.*)|*.*|";
  EXPECT_EQ(DefaultExtensionFromFilter(filter), "bmp");
  EXPECT_EQ(DefaultExtensionFromFilter("Files|*.wmf|"), "wmf");
  EXPECT_EQ(DefaultExtensionFromFilter("no pattern"), "");
  EXPECT_EQ(DefaultExtensionFromFilter("X (*.abcdefghijklmnopqrstuvwxyz0123456789)|"),
            "abcdefghijklmnopqrstuvwxyz0123");
  // Entries count from 1 and case is ignored. An extension without an entry of its own, such as
  // png, selects entry 1 and not the *.* entry. A dot in a folder name is no extension.
  EXPECT_EQ(SelectedFilterIndex(filter, "/tmp/a.GIF"), 2);
  EXPECT_EQ(SelectedFilterIndex(filter, "/tmp/a.bmp"), 1);
  EXPECT_EQ(SelectedFilterIndex(filter, "/tmp/a.png"), 1);
  EXPECT_EQ(SelectedFilterIndex(filter, "/tmp.d/a"), 1);
  // The closing bar does not start a fourth entry.
  ASSERT_EQ(SplitFilter(filter).size(), 3u);
  EXPECT_EQ(SplitFilter(filter)[1].pattern, "*.gif");
}

// Gives the same window record for whichever sheet is asked, so a test sets the zoom in one place.
class ZoomWindows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

// A tip character is 11264 units wide at zoom 1, so "abc" gives 33792, and 16896 at zoom 2.
// Unusable zooms, infinity included, measure as zoom 1.
TEST(ViewUtilitiesTest, TextWidthsSurviveZoomsFromDamagedFiles) {
  ZoomWindows windows;
  ResetSheetTable(&windows);
  GetSheetTable().rows.resize(2);
  GetSheetTable().rows[1].type = kSheetCircuit;
  struct Case {
    double zoom;
    int tip_width;
  } cases[] = {
      {2.0, 3 * 11264 / 2},
      {0.0, 3 * 11264},
      {-1.0, 3 * 11264},
      {std::numeric_limits<double>::quiet_NaN(), 3 * 11264},
      {std::numeric_limits<double>::infinity(), 3 * 11264},
  };
  for (const Case& c : cases) {
    windows.info.zoom = c.zoom;
    EXPECT_EQ(MeasureTipTextWidth(1, "abc"), c.tip_width) << c.zoom;
    EXPECT_GE(MeasureSheetText(1, "abc"), 0) << c.zoom;
  }
  EXPECT_EQ(MeasureTipTextWidth(1, nullptr), 0);
  EXPECT_EQ(MeasureSheetText(1, nullptr), 0);
  // Resets the table while the local window layer still exists.
  ResetSheetTable();
}

// Blue is in the high byte, so 0xB0FFFF is yellow. Black is replaced for the tip background alone;
// a black window colour stays black.
TEST(ViewUtilitiesTest, BlackTipBackgroundReadsAsLightYellow) {
  EXPECT_EQ(AdjustSystemColor(kColorIndexInfoBackground, 0), 0xB0FFFFu);
  EXPECT_EQ(AdjustSystemColor(kColorIndexInfoBackground, 0xE1FFFF), 0xE1FFFFu);
  EXPECT_EQ(AdjustSystemColor(kColorIndexWindow, 0), 0u);
}

TEST(ViewUtilitiesTest, RegistryStringsComeFromTheIniSection) {
  // The process number keeps test runs in parallel from sharing a file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("view_registry_" + std::to_string(getpid()) + ".ini");
  {
    // The inner block closes the stream, so the text is on disk before it is read.
    std::ofstream out(path);
    // The same key stands in another section first, which shows that the section is respected.
    out << "[Other]\nSoftware\\Maker\\Path=wrong\n[Quorvel]\nSoftware\\Maker\\Path=/opt/x\n"
           "Software\\Maker\\Empty=\n";
  }
  std::string value = "old";
  EXPECT_EQ(ReadRegistryString(path.string(), "Software\\Maker", "Path", &value), 1);
  EXPECT_EQ(value, "/opt/x");
  // Keys match in any case. An entry with an empty value still counts as found and returns 1.
  EXPECT_EQ(ReadRegistryString(path.string(), "software\\maker", "EMPTY", &value), 1);
  EXPECT_EQ(value, "");
  value = "old";
  // A missing entry returns 0 and also empties the output, so the old value does not survive.
  EXPECT_EQ(ReadRegistryString(path.string(), "Software\\Maker", "Missing", &value), 0);
  EXPECT_EQ(value, "");
  EXPECT_EQ(ReadRegistryString((path.string() + ".none"), "Software\\Maker", "Path", &value), 0);
  std::filesystem::remove(path);
}

}  // namespace
