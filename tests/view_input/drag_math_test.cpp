// How far a dragged selection goes: port pitches, the origin limit and what counts as moved.
#include <gtest/gtest.h>

#include "view/view_drag_math.h"

namespace {

TEST(DragMathTest, DisplacementsRoundToTheNearestPortPitchOnBothSides) {
  struct Case {
    int d, rounded;
  } cases[] = {
      {32768, 30720}, {-4096, -6144}, {3071, 0},       {3072, 6144}, {-3071, 0},
      {-3072, -6144}, {-9215, -6144}, {-9216, -12288}, {0, 0},       {-6144, -6144},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToPortPitch(c.d), c.rounded) << c.d;
}

TEST(DragMathTest, TheOriginLimitHoldsAfterRounding) {
  struct Case {
    int pointer_x;
    bool limit, ports;
    int live_x;
    int dx;
  } cases[] = {
      {-20480, true, false, 0, -9216},   // a plain drawing stops at the limit
      {-20480, true, true, 0, -6144},    // with ports: the last pitch inside it
      {-20480, false, true, 0, -18432},  // no limit asked
      {-20480, false, false, 0, -20480},
      {-20480, true, false, -4096, -13312},  // already moved live: the limit counts from there
      {33000, true, true, 0, 30720},
  };
  for (const Case& c : cases) {
    DragInput in;
    in.pointer_x = c.pointer_x;
    in.limit_to_origin = c.limit;
    in.has_ports = c.ports;
    in.live_x = c.live_x;
    EXPECT_EQ(ComputeDragDisplacement(in).dx, c.dx) << c.pointer_x << c.limit << c.ports;
  }
  // A drawing already beyond the limit: no further out, and not pushed back either.
  DragInput beyond;
  beyond.limit_to_origin = true;
  beyond.extent_top = -20000;
  beyond.pointer_x = 32768;
  beyond.has_ports = true;
  EXPECT_EQ(ComputeDragDisplacement(beyond), (DragDisplacement{30720, 0}));
  beyond.pointer_y = -5000;
  EXPECT_EQ(ComputeDragDisplacement(beyond).dy, 0);
  beyond.pointer_y = 5000;
  EXPECT_EQ(ComputeDragDisplacement(beyond).dy, 6144);

  DragInput far;
  far.pointer_y = -2000000000;
  far.start_y = 2000000000;
  EXPECT_EQ(ComputeDragDisplacement(far).dy, -2147483648);  // no overflow, saturated
}

TEST(DragMathTest, MovedMeansMoreThanAUnit) {
  EXPECT_FALSE(DragMoved({1, 1}));
  EXPECT_FALSE(DragMoved({-1, -1}));
  EXPECT_TRUE(DragMoved({2, 0}));
  EXPECT_TRUE(DragMoved({0, 2}));
  EXPECT_TRUE(DragMoved({0, -2}));
}

}  // namespace
