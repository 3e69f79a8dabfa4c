/*
 * Checks how numbers become short texts and how values far below zero are limited.
 * FormatNumberTrimmed puts a prefix before the number, in one form that returns a string and one
 * that fills a caller's buffer.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "view/number_format.h"

namespace view {
namespace {

// 0.004 at 2 places is 0.00 and trims to 0, and -0.0001 loses its minus sign too, while the zeros
// of 10 and 1000000 stay. Precisions are held between 0 and 7: 12 gives 0.1234568, and -3 turns
// 1.5 into 2.
TEST(NumberFormat, TrimsZerosAndShowsSmallValuesAsZero) {
  const struct {
    double value;
    int precision;
    const char* shown;
  } cases[] = {{2.5, 2, "p=2.5"},
               {3.0, 3, "p=3"},
               {0.004, 2, "p=0"},
               {0.0, 0, "p=0"},
               {-1.25, 1, "p=-1.2"},
               {10.0, 0, "p=10"},
               {0.123456789, 12, "p=0.1234568"},
               {0.00000005, 12, "p=0"},
               {1.5, -3, "p=2"},
               {-0.0001, 3, "p=0"},
               {1e6, 2, "p=1000000"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumberTrimmed("p=", c.value, c.precision), c.shown) << c.value;
}

TEST(NumberFormat, BufferIsNeverOverrun) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // The size counts the end mark, so 6 leaves room for 5 characters.
  EXPECT_STREQ(FormatNumberTrimmed("pressure ", 12.75, 2, buffer, 6), "press");
  EXPECT_EQ(buffer[6], 'x');
  EXPECT_STREQ(FormatNumberTrimmed("", 12.75, 2, buffer, sizeof buffer), "12.75");
  EXPECT_EQ(FormatNumberTrimmed("", 1.0, 2, buffer, 0), buffer);
  EXPECT_EQ(buffer[0], '1');  // untouched with no room
}

TEST(NumberFormat, SoftLimitBelow) {
  EXPECT_DOUBLE_EQ(SoftLimitBelow(3.0), 3.0);
  EXPECT_DOUBLE_EQ(SoftLimitBelow(-0.5), -0.5);
  // From -0.5 up, values pass unchanged; below that they level off towards -5/6, about -0.8333.
  EXPECT_NEAR(SoftLimitBelow(-10.0), -0.8333, 1e-4);
  EXPECT_GT(SoftLimitBelow(-1e9), -5.0 / 6.0 - 1e-12);
  EXPECT_LT(SoftLimitBelow(-0.6), -0.5);
}

}  // namespace
}  // namespace view
