/*
 * Checks how a text is broken in two at a blank and how wide one-line and multi-line texts come
 * out. Both parts meet in the bar: the break writes it in place of a blank, and the multi-line
 * width takes it as the end of a line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kb/text_break.h"
#include "tests/kb_wiring/wiring_fixture.h"

namespace {

TEST(TextBreak, TheBlankNearestTheMiddleBecomesABar) {
  struct Case {
    const char* text;
    int middle;
    int length;  // -1: the text's own
    const char* result;
    int returned;
  } cases[] = {
      {"abc def ghi", 5, -1, "abc|def ghi", 1},
      {"abc def ghi", 6, -1, "abc def|ghi", 1},  // equally near: the left one is tested first
      {"abcdefghi", 4, -1, "abcdefghi", 0},
      {"ab cdefghijk", 8, -1, "ab cdefghijk", 0},  // the right cursor reaches the end first
      {"a b", 1, -1, "a|b", 1},
      {"ab", 1, -1, "ab", 0},
      {" ab", 1, -1, " ab", 0},  // a blank in front leaves no first line
      {"abc def", 7, -1, "abc def", 0},
      {"abc def", -1, -1, "abc def", 0},
      {"abc def", 40, -1, "abc def", 0},
  };
  for (const Case& c : cases) {
    // The bar is written into the text itself, so each case works on a writable copy of its
    // literal.
    std::string text = c.text;
    const int length = c.length < 0 ? static_cast<int>(text.size()) : c.length;
    EXPECT_EQ(BreakTextAtBlank(text.data(), c.middle, length), c.returned)
        << c.text << " " << c.middle;
    EXPECT_EQ(text, c.result) << c.text << " " << c.middle;
  }
  EXPECT_EQ(BreakTextAtBlank(nullptr, 1, 3), 0);
}

class TextMeasure : public WiringTest {};

TEST_F(TextMeasure, UnmeasuredTextsCountElevenUnitsACharacter) {
  // 33792 is 3 characters × 11 units × 1024.
  EXPECT_EQ(MeasureTextWidth(kRow, "abc"), 33792);
  EXPECT_EQ(MeasureTextWidth(kRow, nullptr), 0);
  // The widest line counts, here "bbb", plus a fixed 8192 once.
  EXPECT_EQ(MeasureMultilineTextWidth(kRow, "a|bbb|cc"), 3 * 11264 + 8192);
  // Once the host supplies a measure, it replaces the eleven-unit estimate.
  host_.measure_text = [](const char* text) { return static_cast<int>(std::strlen(text)) * 100; };
  EXPECT_EQ(MeasureTextWidth(kRow, "abc"), 300);
  EXPECT_EQ(MeasureMultilineTextWidth(kRow, "a|bbb|cc"), 300 + 8192);
  // Only the first 950 characters are looked at.
  const std::string long_text = std::string(960, 'x') + "|" + std::string(2000, 'y');
  // The bar at index 960 is never reached: 950 × 100 gives 95000.
  EXPECT_EQ(MeasureMultilineTextWidth(kRow, long_text.c_str()), 95000 + 8192);
}

}  // namespace
