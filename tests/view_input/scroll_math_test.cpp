// Scroll sizes, zoom guards, the wheel's step, the zoom to a dragged rectangle, the area a
// paint covers and how a back-buffer picture is stretched.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/view_scroll_math.h"

namespace {

TEST(ScrollMathTest, ScrollSizesFollowZoomAndGridSteps) {
  const ScrollSizes s = ComputeScrollSizes(1.5, 100, 80, 5000, 10240);
  EXPECT_EQ(s.total_x, 150);
  EXPECT_EQ(s.total_y, 120);
  EXPECT_EQ(s.page_x, 58);  // 1.5 × (40,000 / 1,024 = 39)
  EXPECT_EQ(s.line_x, 6);   // 1.5 × (5,000 / 1,024 = 4)
  EXPECT_EQ(s.page_y, 120);
  EXPECT_EQ(s.line_y, 15);
}

TEST(ScrollMathTest, ZoomsFromFilesAreKeptUsable) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double zoom, min, max, expected;
  } cases[] = {
      {2.0, 0.125, 8.0, 2.0},    {0.0, 0.125, 8.0, 1.0},  {-3.0, 0.125, 8.0, 1.0},
      {kNan, 0.125, 8.0, 1.0},   {kInf, 0.125, 8.0, 1.0}, {100.0, 0.125, 8.0, 8.0},
      {0.01, 0.125, 8.0, 0.125}, {3.0, kNan, 0.0, 3.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SanitizeZoom(c.zoom, c.min, c.max), c.expected) << c.zoom;
  }
  EXPECT_EQ(UnitsPerPixelForZoom(1.0), 1024);
  EXPECT_EQ(UnitsPerPixelForZoom(2.0), 512);
  EXPECT_EQ(UnitsPerPixelForZoom(5000.0), 1);  // never 0: it is a divisor
  EXPECT_EQ(UnitsPerPixelForZoom(0.0), 1024);
  EXPECT_EQ(UnitsPerPixelForZoom(kNan), 1024);
  const ScrollSizes bad = ComputeScrollSizes(kNan, 100, 100, 5120, 5120);
  EXPECT_EQ(bad.total_x, 100);
}

TEST(ScrollMathTest, WheelStepsStayInsideTheScrollRange) {
  struct Case {
    int keys, notches, pos_x, pos_y, max_x, max_y, dx, dy;
  } cases[] = {
      {0, -2, 0, 0, 500, 500, 0, 20},      // two notches down, 10 pixels each
      {0, -2, 0, 495, 500, 500, 0, 5},     // stops at the end of the range
      {0, -1, 0, 500, 500, 500, 0, 0},     // already at the end
      {0, 1, 0, 0, 500, 500, 0, 0},        // up at 0: nothing
      {0, 3, 0, 12, 500, 500, 0, -12},     // up, no further than 0
      {4, -1, 0, 0, 500, 500, 5, 0},       // Shift alone: sideways by grid x
      {4 | 8, -1, 0, 0, 500, 500, 0, 10},  // Ctrl+Shift is not Shift alone
      {0, -1, 0, 0, 0, 0, 0, 0},           // nothing to scroll
  };
  for (const Case& c : cases) {
    const WheelScroll w =
        ComputeWheelScroll(c.keys, c.notches, 5120, 10240, {c.pos_x, c.pos_y, c.max_x, c.max_y});
    EXPECT_EQ(w.dx, c.dx) << c.keys << " " << c.notches << " " << c.pos_y;
    EXPECT_EQ(w.dy, c.dy) << c.keys << " " << c.notches << " " << c.pos_y;
  }
}

TEST(ScrollMathTest, WheelDeltasAddUpToNotches) {
  WheelAccumulator wheel;
  EXPECT_EQ(wheel.Add(60), 0);
  EXPECT_EQ(wheel.Add(60), 1);
  EXPECT_EQ(wheel.Add(-240), -2);
  EXPECT_EQ(wheel.Add(-100), 0);
  EXPECT_EQ(wheel.Add(-20), -1);
  EXPECT_EQ(wheel.Add(360), 3);
}

TEST(ScrollMathTest, ZoomToRectFillsTheClientArea) {
  const ZoomToRectResult r = ComputeZoomToRect(100, 100, 300, 200, 800, 600, 1.0, 0.125, 8.0, 0, 0);
  ASSERT_TRUE(r.applies);
  EXPECT_DOUBLE_EQ(r.zoom, 4.0);
  EXPECT_EQ(r.scroll_x, 102400);
  EXPECT_EQ(r.scroll_y, 102400);

  // Held within the maximum; corners in any order; negative corners count from 0.
  const ZoomToRectResult big =
      ComputeZoomToRect(300, 200, 290, 195, 800, 600, 1.0, 0.125, 8.0, 5000, 0);
  EXPECT_DOUBLE_EQ(big.zoom, 8.0);
  EXPECT_EQ(big.scroll_x, 5000 + 300 * 1024);
  const ZoomToRectResult negative =
      ComputeZoomToRect(-50, -50, 100, 100, 800, 600, 2.0, 0.1, 8.0, 0, 0);
  EXPECT_EQ(negative.scroll_x, 0);
  EXPECT_DOUBLE_EQ(negative.zoom, 8.0);  // 6 × 2, held at the maximum

  EXPECT_FALSE(ComputeZoomToRect(10, 10, 10, 50, 800, 600, 1.0, 0.1, 8.0, 0, 0).applies);
  // A zoom read from a damaged file does not divide by zero.
  const ZoomToRectResult from_zero =
      ComputeZoomToRect(10, 10, 20, 20, 800, 600, 0.0, 0.1, 8.0, 0, 0);
  EXPECT_EQ(from_zero.scroll_x, 10 * 1024);
}

TEST(ScrollMathTest, PaintAreaIsTheRepaintRectangleWithinTheClient) {
  struct Case {
    int l, t, r, b, u, sx, sy, cw, ch;
    PaintArea expected;
  } cases[] = {
      {0, 0, 0, 0, 1024, 30, 40, 800, 600, {30, 40, 800, 600}},              // empty: all
      {0, 0, -5, 100, 1024, 0, 0, 800, 600, {0, 0, 800, 600}},               // right < 0: all
      {10240, 20480, 20480, 30720, 1024, 0, 0, 800, 600, {10, 20, 12, 12}},  // + 2 pixels
      {10240, 20480, 20480, 30720, 512, 0, 0, 800, 600, {20, 40, 22, 22}},
      {0, 0, 2000000000, 2000000000, 1, 0, 0, 800, 600, {0, 0, 800, 600}},  // clipped
      {1024000, 0, 2048000, 1024, 1024, 0, 0, 800, 600, {0, 0, 0, 0}},      // off the window
      {0, 0, 1024, 1024, 0, 0, 0, 800, 600, {0, 0, 800, 600}},              // u 0 guarded
  };
  for (const Case& c : cases) {
    const PaintArea a = ComputePaintArea(c.l, c.t, c.r, c.b, c.u, c.sx, c.sy, c.cw, c.ch);
    EXPECT_EQ(a.x, c.expected.x) << c.l << " " << c.u;
    EXPECT_EQ(a.y, c.expected.y) << c.l << " " << c.u;
    EXPECT_EQ(a.w, c.expected.w) << c.l << " " << c.u;
    EXPECT_EQ(a.h, c.expected.h) << c.l << " " << c.u;
  }
}

TEST(ScrollMathTest, BackBufferCopyByScale) {
  EXPECT_EQ(BackBufferCopyFor(1024), BackBufferCopy::kOneToOne);
  EXPECT_EQ(BackBufferCopyFor(512), BackBufferCopy::kNearest);
  EXPECT_EQ(BackBufferCopyFor(2048), BackBufferCopy::kSmooth);
  EXPECT_EQ(BackBufferCopyFor(600), BackBufferCopy::kSmooth);
}

}  // namespace
