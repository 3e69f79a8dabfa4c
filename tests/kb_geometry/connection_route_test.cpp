/*
 * Checks, with hand-worked values, which side of its component a wire leaves by when two sides are
 * equally near, and how a length is rounded down to the grid.
 */
#include <gtest/gtest.h>

#include "kb/connection_route.h"

namespace {

constexpr int U = 1024;

RouteBox PortBoxAt(int x, int y) { return {x * U, y * U, x * U + 10 * U, y * U + 10 * U}; }

TEST(ConnectionRouteTest, ExitTiesFollowTheOwnersShape) {
  struct Case {
    RouteBox owner;
    int port_x, port_y;
    PortDirections expected;
  };
  // The first port box spans -5 to 5 units, so left and top are both 5 away, and the square owner
  // settles for left.
  const Case cases[] = {
      {{0, 0, 20 * U, 20 * U}, -5, -5, {true, false, false, false}},
      {{0, 0, 20 * U, 20 * U}, 5, 5, {false, true, false, false}},
      {{0, 0, 10 * U, 20 * U}, 0, 0, {false, false, true, false}},
      {{0, 0, 10 * U, 20 * U}, 0, 10, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.port_x << "," << c.port_y);
    const PortDirections d = ExitDirection(PortBoxAt(c.port_x, c.port_y), c.owner, false);
    EXPECT_EQ(d, c.expected);
  }
  // A side port of an unturned combination valve stays horizontal.
  EXPECT_EQ(ExitDirection(PortBoxAt(0, 0), {0, 0, 10 * U, 20 * U}, true),
            (PortDirections{false, true, false, false}));
}

TEST(ConnectionRouteTest, TruncatesTowardZeroToTheGridAndTakesAtLeastOneUnit) {
  // 46080 is 45 units, which holds seven steps of 6: 42 units, or 43008.
  EXPECT_EQ(TruncateToGrid(46080, 6), 43008);
  EXPECT_EQ(TruncateToGrid(-46080, 6), -43008);
  EXPECT_EQ(TruncateToGrid(1500, 0), 1024);
  EXPECT_EQ(TruncateToGrid(-1500, -3), -1024);
  EXPECT_EQ(TruncateToGrid(std::int64_t{1} << 40, 6), 2147483647);  // clamped where stored
}

}  // namespace
