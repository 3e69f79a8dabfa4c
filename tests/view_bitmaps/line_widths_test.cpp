// The line-width table in the ini file and the width an object selects.
#include <fstream>
#include <gtest/gtest.h>

#include "names/predefined_symbols.h"
#include "platform/ini_file.h"
#include "tests/kb/kb_fixture.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/line_widths.h"

namespace view {
namespace {

// Gives each test a line-width table backed by its own ini file, with width n under key WIDTHn,
// and a Wire class whose instances carry a width number.
class LineWidthsTest : public KbTest {
 protected:
  void SetUp() override {
    KbTest::SetUp();
    // The table outlives a test, so it is cleared before and after each one.
    ResetLineWidths();
    // The path is set before the file is written, so the widths have to be read when first asked
    // for and not here.
    SetLineWidthIni({ini_, "Kestrane"});
    std::ofstream(ini_) << "[Kestrane]\nWIDTH1=1\nWIDTH2=2\nWIDTH3=3\nWIDTH4=4\nWIDTH5=5\nWIDTH6="
                           "6\nWIDTH7=7\nWIDTH8=8\n";
    const char* const parents[] = {"", ""};
    CreateObject("Wire", parents);
  }
  void TearDown() override {
    ResetLineWidths();
    KbTest::TearDown();
  }
  KbObject* WireWithNumber(long number, int row = 1) {
    KbObject* wire = CreateSheetInstance("Wire", row);
    wire->sheet_row = static_cast<std::uint8_t>(row);
    SetSlotValue(wire, PredefinedSymbol(names::kSymLineWidth), kKbInt, number);
    return wire;
  }

  // Must stay above ini_: members are initialised in the order of declaration, and ini_ asks the
  // folder for its path.
  testing::TempFolder folder_;
  std::string ini_ = folder_.File("halvard.ini");
};

TEST_F(LineWidthsTest, TableComesFromTheIniFile) {
  EXPECT_EQ(GetLineWidth(0), 1);
  EXPECT_EQ(GetLineWidth(7), 8);
  // Indexes run from 0 to 7, for WIDTH1 to WIDTH8; outside them the width is 0.
  EXPECT_EQ(GetLineWidth(8), 0);
  EXPECT_EQ(GetLineWidth(-1), 0);
  // Opening the file for writing empties it first, so WIDTH2 to WIDTH8 are gone after this.
  std::ofstream(ini_) << "[Kestrane]\nWIDTH1=9\n";
  EXPECT_EQ(GetLineWidth(0), 1);  // kept until read again
  ReadLineWidths();
  EXPECT_EQ(GetLineWidth(0), 9);
  EXPECT_EQ(GetLineWidth(1), 0);  // missing keys read as 0
}

TEST_F(LineWidthsTest, WrittenWidthsReachTableAndFile) {
  EXPECT_EQ(WriteLineWidths(nullptr), 0);
  const int widths[kLineWidthCount] = {11, 12, 13, 14, 15, 16, 17, 18};
  EXPECT_EQ(WriteLineWidths(widths), 1);
  EXPECT_EQ(GetLineWidth(4), 15);
  EXPECT_EQ(platform::GetProfileInt("Kestrane", "WIDTH8", 0, ini_), 18);
}

TEST_F(LineWidthsTest, ObjectsPickTheirWidthByNumber) {
  const struct {
    // Numbers count from 1, so number 2 takes table entry 1. Those below 1 fall back to the first
    // width, and those above 8 give 0.
    long number;
    int width;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {8, 8}, {9, 0}, {-4, 1}};
  for (const auto& c : cases) {
    SelectObjectLineWidth(WireWithNumber(c.number));
    EXPECT_EQ(CurrentLineWidth(), c.width) << c.number;
  }
  SelectObjectLineWidth(nullptr);
  EXPECT_EQ(CurrentLineWidth(), 0);
}

TEST_F(LineWidthsTest, SheetLayerPensComeBeforeTheTable) {
  // Static, because the lambda below captures nothing and hands out the address of this array.
  static const LinePens pens = {21, 22, 23, 24, 25, 26, 27, 28};
  SetSheetPensLookup([](int row) { return row == 2 ? &pens : nullptr; });
  SelectObjectLineWidth(WireWithNumber(3, 2));
  EXPECT_EQ(CurrentLineWidth(), 23);
  // For row 1 the lookup returns null, so number 3 comes from the ini table again: 3 and not 23.
  SelectObjectLineWidth(WireWithNumber(3, 1));
  EXPECT_EQ(CurrentLineWidth(), 3);
}

}  // namespace
}  // namespace view
