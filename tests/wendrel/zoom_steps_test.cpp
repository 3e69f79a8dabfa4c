/*
 * Checks the zoom ladder in both directions, and the scroll positions and ranges that have to
 * follow each zoom change.
 */
#include "wendrel/zoom_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace wendrel;

// Each step multiplies by the square root of 2, and every second one must be exactly whole, as the
// values are compared without tolerance. The step from 8 passes 11 and is the last; zooming in
// again returns the same value.
TEST(ZoomSteps, InSnapsToWholeNumbersAndStopsAboveEleven) {
  std::vector<double> zooms;
  for (double zoom = 1.0; canZoomIn(zoom);) zooms.push_back(zoom = zoomedIn(zoom));
  const std::vector<double> expected = {1.4142135623730951, 2, 2.8284271247461903, 4,
                                        5.656854249492381,  8, 11.313708498984761};
  EXPECT_EQ(zooms, expected);
  EXPECT_EQ(zoomedIn(11.313708498984761), 11.313708498984761);
}

TEST(ZoomSteps, OutStopsBelowTheLowerLimit) {
  double zoom = 1.0;
  int steps = 0;
  while (canZoomOut(zoom)) {
    zoom = zoomedOut(zoom);
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  EXPECT_DOUBLE_EQ(zoom, 0.08838834764831839);
  EXPECT_EQ(zoomedOut(zoom), zoom);
  EXPECT_TRUE(isUnitZoom(zoomedOut(zoomedIn(1.0))));
}

// Results are rounded to the nearest whole number: 141 / 1.4142 is 99.7 and gives 100, so one step
// in and out returns to the start.
TEST(ZoomSteps, ScrollPositionsFollowTheZoom) {
  EXPECT_EQ(scrollAfterZoomIn(100), 141);
  EXPECT_EQ(scrollAfterZoomOut(141), 100);
  EXPECT_EQ(scrollAfterUnitZoom(400, 2.0), 200);
  EXPECT_EQ(scrollMaximum(4700, 1.4142135623730951), 6647);
}

TEST(ZoomSteps, ScrollBarSteps) {
  struct Case {
    int position, maximum, page, expected;
  };
  // The furthest position is the maximum less the page, 4700 - 400 = 4300. Where that is negative,
  // as with 415 - 587, the position is 0.
  const Case cases[] = {
      {-5, 4700, 400, 0},    {5000, 4700, 400, 4300},
      {100, 4700, 400, 100}, {30, 415, 587, 0},  // a page larger than the range (six zooms down)
      {0, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clampScroll(c.position, c.maximum, c.page), c.expected) << c.position;
  EXPECT_EQ(scrollLineStep(400), 20);
  EXPECT_EQ(scrollPageStep(400), 40);
}

}  // namespace
