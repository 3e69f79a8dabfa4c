/*
 * Pins the result codes of line and segment intersection, the corners of an arrow head and font
 * heights under zoom, with numbers that can be worked out by hand.
 */
#include "wendrel/geometry.h"

#include <gtest/gtest.h>

namespace wendrel {
namespace {

TEST(Geometry, IntersectLinesCodes) {
  PointD at;
  // Each line is a point and a direction, so {1, 0} and {2, 0} are parallel despite their
  // different lengths.
  EXPECT_EQ(intersectLines({0, 0}, {1, 0}, {0, 5}, {2, 0}, &at), 0);   // parallel
  EXPECT_EQ(intersectLines({0, 0}, {1, 0}, {5, 0}, {0, 1}, &at), -1);  // crosses at point 2
  EXPECT_DOUBLE_EQ(at.x, 5);
  EXPECT_DOUBLE_EQ(at.y, 0);
  EXPECT_EQ(intersectLines({0, 0}, {1, 0}, {5, -5}, {0, 1}, &at), 1);
  EXPECT_DOUBLE_EQ(at.x, 5);
  EXPECT_DOUBLE_EQ(at.y, 0);
  // Segments are given by their two end points instead.
  EXPECT_EQ(intersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, &at), 1);
  EXPECT_DOUBLE_EQ(at.x, 5);
  EXPECT_DOUBLE_EQ(at.y, 5);
}

TEST(Geometry, ArrowHeadCornersLieAcrossTheLine) {
  const ArrowCorners c = arrowHeadCorners(0, 0, 20, 0, 13, 6);
  // The tip is at x = 20 and the head is 13 long: 20 - 13 = 7.
  EXPECT_DOUBLE_EQ(c.left.x, 7);
  EXPECT_DOUBLE_EQ(c.right.x, 7);
  EXPECT_DOUBLE_EQ(std::abs(c.left.y - c.right.y), 6);
  const ArrowCorners degenerate = arrowHeadCorners(3, 4, 3, 4, 13, 6);  // no division by zero
  EXPECT_DOUBLE_EQ(degenerate.left.x, 3);
}

TEST(Geometry, FontHeightShrinksAboveZoomOne) {
  EXPECT_EQ(fontHeightAtZoom(1, 10), 10);
  EXPECT_EQ(fontHeightAtZoom(2, 10), 17);
  EXPECT_EQ(fontHeightAtZoom(0.5, 14), 7);
}

}  // namespace
}  // namespace wendrel
