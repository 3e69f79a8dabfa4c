// The child frame's zoom and placement arithmetic: snapping, bounds, the point under the
// cursor, the remembered view and the placement a move records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "app/view_events/child_frame_math.h"

namespace {

// The sheet is 4,750,000 units on each side, which sets the upper end of the scroll range in these
// tests.
ChildFramePlacement At(double zoom, int scroll_x = 0, int scroll_y = 0) {
  ChildFramePlacement p;
  p.zoom = zoom;
  p.scroll_x = scroll_x;
  p.scroll_y = scroll_y;
  p.sheet_width = p.sheet_height = 4750000;
  return p;
}

// Frame of 400 × 300 pixels. The cursor fields keep their defaults, so a test that wants the point
// under the cursor held sets them itself.
FrameZoomRequest Factor(double factor, double min_zoom = kMinFrameZoom,
                        double max_zoom = kMaxFrameZoom) {
  FrameZoomRequest r;
  r.factor = factor;
  r.min_zoom = min_zoom;
  r.max_zoom = max_zoom;
  r.frame_pixel_width = 400;
  r.frame_pixel_height = 300;
  return r;
}

TEST(ChildFrameZoom, SnapsToTheTableTargetsOnly) {
  struct Case {
    double computed, expected;
  };
  // No target at 4; the tolerances differ per target.
  const Case cases[] = {{3.95, 3.95},   {7.95, 8.0},    {15.2, 16.0}, {0.12505, 0.125},
                        {0.126, 0.126}, {0.2495, 0.25}, {0.995, 1.0}, {1.95, 2.0},
                        {1.85, 1.85},   {16.9, 16.0},   {17.1, 17.1}};
  for (const Case& c : cases) {
    // From zoom 1 with limits widened, so the bounds do not decide.
    const FrameZoomOutcome out = ComputeFrameZoom(At(1.0), Factor(c.computed, 0.01, 100));
    // From zoom 1.0 the factor is the computed zoom. 16.9 still snaps down to 16 while 17.1 stays,
    // and 0.12505 snaps where 0.126, only 0.001 above its target, does not.
    EXPECT_DOUBLE_EQ(out.zoom, c.expected) << c.computed;
  }
}

TEST(ChildFrameZoom, HeldWithinTheDocumentLimits) {
  // 15.2 alone would snap to 16; the document's limit of 8 has the last word over the snap target.
  EXPECT_DOUBLE_EQ(ComputeFrameZoom(At(1.0), Factor(15.2, 0.125, 8.0)).zoom, 8.0);
  EXPECT_DOUBLE_EQ(ComputeFrameZoom(At(1.0), Factor(0.01, 0.125, 8.0)).zoom, 0.125);
}

TEST(ChildFrameZoom, AChangeWithinTheToleranceChangesNothing) {
  // 3.0 × 1.0000001 is 3.0000003. An unchanged outcome still carries the old zoom and scroll
  // position, so a caller can read them without looking at the changed flag first.
  const FrameZoomOutcome out = ComputeFrameZoom(At(3.0, 5000, 7000), Factor(1.0000001));
  EXPECT_FALSE(out.changed);
  EXPECT_DOUBLE_EQ(out.zoom, 3.0);
  EXPECT_EQ(out.scroll_x, 5000);
  // Clamped to the same limit: nothing changes either.
  EXPECT_FALSE(ComputeFrameZoom(At(8.0), Factor(2.0, 0.125, 8.0)).changed);
}

TEST(ChildFrameZoom, KeepsThePointUnderTheCursor) {
  FrameZoomRequest r = Factor(2.0);
  r.keep_cursor_point = true;
  r.cursor_x = 100 * 1024;
  r.cursor_y = 50 * 1024;
  const FrameZoomOutcome out = ComputeFrameZoom(At(1.0, 10240, 0), r);
  ASSERT_TRUE(out.changed);
  // The cursor is in 1,024ths of a pixel. The model point under it is 10,240 + 102,400 / 1 =
  // 112,640, so the new scroll is 112,640 - 102,400 / 2 = 61,440. Vertically 0 + 51,200 - 25,600
  // gives 25,600.
  EXPECT_EQ(out.scroll_x, 61440);
  EXPECT_EQ(out.scroll_y, 25600);
  EXPECT_EQ(out.units_per_pixel, 512);
  // The window size follows in model units: pixels × 1,024 / zoom.
  EXPECT_EQ(out.window_width, 400 * 512);
  EXPECT_EQ(out.window_height, 300 * 512);
}

TEST(ChildFrameZoom, RandomZoomsKeepTheCursorPointUnlessClamped) {
  // The seed is fixed, so a failure printed with its index can be run again with the same build.
  std::mt19937 random(20261212);
  std::uniform_real_distribution<double> factor(0.05, 20.0), zoom(0.1, 30.0);
  std::uniform_int_distribution<int> pixel(0, 2000), scroll(0, 3000000);
  for (int i = 0; i < 2000; ++i) {
    ChildFramePlacement p = At(zoom(random), scroll(random), scroll(random));
    FrameZoomRequest r = Factor(factor(random));
    r.keep_cursor_point = true;
    r.cursor_x = pixel(random) * 1024;
    r.cursor_y = pixel(random) * 1024;
    const FrameZoomOutcome out = ComputeFrameZoom(p, r);
    if (!out.changed) continue;
    EXPECT_GE(out.scroll_x, 0);
    EXPECT_LE(out.scroll_x, p.sheet_width);
    EXPECT_GE(out.scroll_y, 0);
    EXPECT_LE(out.scroll_y, p.sheet_height);
    // Scroll plus cursor over zoom is the model point under the cursor; it is worked out with the
    // old and the new view and compared.
    const double before_x = p.scroll_x + r.cursor_x / p.zoom;
    const double after_x = out.scroll_x + r.cursor_x / out.zoom;
    // A scroll position at either end of the sheet may have been cut off there, and then the point
    // cannot stay under the cursor. The tolerance of one unit leaves room for the scroll being a
    // whole number.
    const bool clamped_x = out.scroll_x == 0 || out.scroll_x == p.sheet_width;
    if (!clamped_x) EXPECT_NEAR(after_x, before_x, 1.0) << i;
    const double before_y = p.scroll_y + r.cursor_y / p.zoom;
    const double after_y = out.scroll_y + r.cursor_y / out.zoom;
    const bool clamped_y = out.scroll_y == 0 || out.scroll_y == p.sheet_height;
    if (!clamped_y) EXPECT_NEAR(after_y, before_y, 1.0) << i;
  }
}

TEST(ChildFrameZoom, UnusableZoomsAndFactorsAreSafe) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Zooms as records may hold them: 0, NaN, 2,000.
  EXPECT_DOUBLE_EQ(BoundedZoom(0.0), 1.0);
  EXPECT_DOUBLE_EQ(BoundedZoom(nan), 1.0);
  // Zero, negative and NaN zooms fall back to 1.0, not to the nearest bound; a tiny positive zoom
  // is raised to 1/64 instead.
  EXPECT_DOUBLE_EQ(BoundedZoom(-3.0), 1.0);
  EXPECT_DOUBLE_EQ(BoundedZoom(2000.0), 1024.0);
  EXPECT_DOUBLE_EQ(BoundedZoom(1e-9), 1.0 / 64);
  // A zoom above 1,024 would give 0 units per pixel, which the frame divides by.
  EXPECT_EQ(FrameUnitsPerPixel(2000.0), 1);
  EXPECT_EQ(FrameUnitsPerPixel(1024.0), 1);
  EXPECT_EQ(FrameUnitsPerPixel(0.0), 1024);
  // Units per pixel are 1,024 over the bounded zoom: 1,024 × 64 = 65,536 is the largest value.
  EXPECT_EQ(FrameUnitsPerPixel(1.0 / 64), 65536);
  // A factor that is not usable counts as 1.0: nothing changes.
  EXPECT_FALSE(ComputeFrameZoom(At(2.0), Factor(nan)).changed);
  EXPECT_FALSE(ComputeFrameZoom(At(2.0), Factor(0.0)).changed);
  EXPECT_FALSE(ComputeFrameZoom(At(2.0), Factor(inf)).changed);
  // Unusable document limits are left out; the program's bounds hold.
  const FrameZoomOutcome big = ComputeFrameZoom(At(512.0), Factor(4.0, nan, -1.0));
  // 512 × 4 is 2,048, cut to the upper bound of 1,024.
  EXPECT_DOUBLE_EQ(big.zoom, 1024.0);
  EXPECT_EQ(big.units_per_pixel, 1);
  // A zoom of NaN in the placement counts as 1.0.
  EXPECT_DOUBLE_EQ(ComputeFrameZoom(At(nan), Factor(2.0)).zoom, 2.0);
}

TEST(ChildFrameZoom, PixelProductsDoNotOverflow) {
  FrameZoomRequest r = Factor(1.0 / 64, kMinFrameZoom, kMaxFrameZoom);
  r.frame_pixel_width = 100000;
  r.frame_pixel_height = 100000;
  const FrameZoomOutcome out = ComputeFrameZoom(At(1.0 / 32), r);
  ASSERT_TRUE(out.changed);
  // Even at the starting zoom of 1/32, 100,000 pixels of 32,768 units make 3,276,800,000, past the
  // largest int. The product is held at that limit and must not wrap to a negative size.
  EXPECT_EQ(out.window_width, std::numeric_limits<int>::max());
  ChildFramePlacement p;
  // Position is scaled by 1,024: 3,000,000 pixels become 3,072,000,000, beyond int in both
  // directions. Width uses the units per pixel passed last.
  RecordFrameMove(p, FrameShowState::kNormal, 3000000, -3000000, 100000, 100000, 65536);
  EXPECT_EQ(p.x, std::numeric_limits<int>::max());
  EXPECT_EQ(p.y, std::numeric_limits<int>::min());
  EXPECT_EQ(p.window_width, std::numeric_limits<int>::max());
}

TEST(ChildFramePlacementRecord, MaximisedAndMinimisedWindows) {
  ChildFramePlacement p;
  RecordFrameMove(p, FrameShowState::kNormal, 10, 20, 300, 200, 512);
  // Position is in 1,024ths of a pixel whatever the zoom; size is in model units and so depends on
  // the 512 units per pixel.
  EXPECT_EQ(p.x, 10 * 1024);
  EXPECT_EQ(p.y, 20 * 1024);
  EXPECT_EQ(p.window_width, 300 * 512);
  EXPECT_EQ(p.shown, 1);
  RecordFrameMove(p, FrameShowState::kMaximised, 0, 0, 800, 600, 512);
  // A maximised window records the fixed position -10,240,000 in place of the one passed in, and
  // still counts as shown.
  EXPECT_EQ(p.x, -10240000);
  EXPECT_EQ(p.y, -10240000);
  EXPECT_EQ(p.shown, 1);
  RecordFrameMove(p, FrameShowState::kMinimised, 5, 500, 160, 24, 512);
  // Minimising ignores the position and size passed in and records zeros.
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.window_width, 0);
  EXPECT_EQ(p.window_height, 0);
  EXPECT_EQ(p.shown, 0);
}

TEST(ChildFramePreviousView, NothingRememberedGivesNothing) {
  PreviousView view;
  ChildFramePlacement p = At(2.0, 100, 200);
  EXPECT_FALSE(TakePreviousView(p, &view));
  p.previous_zoom = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(TakePreviousView(p, &view));
  p.previous_zoom = 0.5;
  p.previous_scroll_x = 7;
  ASSERT_TRUE(TakePreviousView(p, &view));
  // The ratio is the factor that leads from the present zoom back to the remembered one: 0.5 / 2.0
  // = 0.25.
  EXPECT_DOUBLE_EQ(view.ratio, 0.25);
  EXPECT_EQ(view.scroll_x, 7);
}

}  // namespace
