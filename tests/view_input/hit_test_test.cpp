// Hit boxes, resize handles, distances and what a rubber band holds.
#include <gtest/gtest.h>

#include "view/view_hit_test.h"

namespace {

// The margin is one pixel outside the box: 10240 - 1024 = 9216 still hits. With the last argument
// true the box shrinks by 4096 instead, and 14336 is the first x that hits.
TEST(HitTestTest, BoxesAreHitAUnitOutsideOrFourUnitsInsideOnLibraries) {
  const HitBox box{10240, 10240, 20480, 20480};
  EXPECT_TRUE(PointHitsBox(box, 9216, 15000, false));
  EXPECT_FALSE(PointHitsBox(box, 9215, 15000, false));
  EXPECT_TRUE(PointHitsBox(box, 21504, 21504, false));
  EXPECT_FALSE(PointHitsBox(box, 21505, 15000, false));
  EXPECT_TRUE(PointHitsBox(box, 14336, 15000, true));
  EXPECT_FALSE(PointHitsBox(box, 14335, 15000, true));
  // A line drawn upwards is hit like one drawn downwards.
  EXPECT_TRUE(
      PointHitsBox({55 * 1024, 55 * 1024, 55 * 1024, 30 * 1024}, 55 * 1024, 40 * 1024, false));
  // Far coordinates do not wrap.
  const HitBox far{2147480000, 0, 2147483000, 100};
  // In 32 bits the offset from the left edge would wrap from -4294963000 to 4296.
  EXPECT_FALSE(PointHitsBox(far, -2147483000, 50, false));
}

// Codes add up: 80 top, 20 bottom, 4 left, 6 right, so the top left corner is 84. An edge is 3072
// units deep, its last unit being 3071.
TEST(HitTestTest, HandlesOfEdgesAndCorners) {
  const HitBox box{0, 0, 20480, 10240};
  struct Case {
    int x, y, handle;
  } cases[] = {
      {1000, 5120, 4},  {19480, 5120, 6},  {10240, 1000, 80}, {10240, 9240, 20},
      {1000, 1000, 84}, {19480, 1000, 86}, {1000, 9240, 24},  {19480, 9240, 26},
      {10240, 5120, 0}, {3072, 5120, 0},   {3071, 5120, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(HandleCodeAt(box, c.x, c.y), c.handle) << c.x << "," << c.y;
}

TEST(HitTestTest, DistancesAreMeasuredIn64Bits) {
  const HitBox box{0, 0, 2048, 2048};
  EXPECT_EQ(HitDistance(box, 1024, 1024), 0);
  // The result is a squared distance in pixels from the middle: 3 * 3 + 4 * 4 = 25.
  EXPECT_EQ(HitDistance(box, 1024 + 3 * 1024, 1024 + 4 * 1024), 25);
  const HitBox huge{-2000000000, -2000000000, 2000000000, 2000000000};
  EXPECT_GT(HitDistance(huge, 2000000000, 2000000000), 2147483647LL);
  // A line box ranks by the smaller signed offset.
  const HitBox line{0, 0, 10240, 0};
  EXPECT_EQ(HitDistance(line, 0, -2048), 4);
}

TEST(HitTestTest, ABandHoldsABoxButForAThirdOnEachSide) {
  // A third of the width is 10240, leaving 40960 to 51200; a third of the height is 6826, leaving
  // 37546 to 44374. The band must cover that core, and one unit less on any side fails.
  const HitBox box{30720, 30720, 61440, 51200};
  EXPECT_TRUE(BandHoldsBox({40960, 37546, 51200, 44374}, box));
  EXPECT_TRUE(BandHoldsBox({51200, 44374, 40960, 37546}, box));  // corners either way
  EXPECT_FALSE(BandHoldsBox({40961, 37546, 51200, 44374}, box));
  EXPECT_FALSE(BandHoldsBox({40960, 37546, 51199, 44374}, box));
  EXPECT_FALSE(BandHoldsBox({40960, 37547, 51200, 44374}, box));
  EXPECT_FALSE(BandHoldsBox({40960, 37546, 51200, 44373}, box));
  EXPECT_FALSE(BandHoldsBox({-1, -1, -1, -1}, box));
}

}  // namespace
