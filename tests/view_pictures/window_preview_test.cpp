// The window list's preview: a sheet scaled by its longer side and centred in the square; a
// back-buffer bitmap copied at its size, stretched plainly up to half size, smoothly beyond.
#include "view/window_preview.h"

#include <gtest/gtest.h>

namespace view {
namespace {

TEST(WindowPreviewTest, ASheetIsScaledByItsLongerSideAndCentred) {
  SheetPreviewPlacement p;
  ASSERT_TRUE(PlaceSheetPreview({130, 130}, {0, 0, 400 * 1024, 100 * 1024}, &p));
  EXPECT_EQ(p.units_per_pixel, 3150);  // 1,024 / 0.325
  EXPECT_EQ(p.origin_x, 0);            // spans the width
  EXPECT_EQ(p.origin_y, -48);          // 32.5 rows from row 48
  // A tall sheet away from the corner: centred across, its top at the preview's top.
  ASSERT_TRUE(PlaceSheetPreview({130, 130}, {1024 * 10, 1024 * 20, 1024 * 60, 1024 * 220}, &p));
  EXPECT_EQ(p.units_per_pixel, 1575);
  EXPECT_EQ(1024 * 10 / p.units_per_pixel - p.origin_x, 48);
  EXPECT_EQ(1024 * 20 / p.units_per_pixel - p.origin_y, 0);
  // No area, or too small a scale: nothing.
  EXPECT_FALSE(PlaceSheetPreview({130, 130}, {0, 0, 0, 1024}, &p));
  EXPECT_FALSE(PlaceSheetPreview({130, 130}, {0, 0, 1024LL * 200000, 1024}, &p));
  EXPECT_FALSE(PlaceSheetPreview({0, 130}, {0, 0, 1024, 1024}, &p));
}

TEST(WindowPreviewTest, BitmapsAreCopiedStretchedPlainlyOrSmoothly) {
  struct Case {
    int width, height;
    bool copied, smooth;
  };
  for (const Case& c :
       {Case{130, 50, true, false}, Case{65, 25, false, false}, Case{260, 100, false, true}}) {
    BitmapPreviewPlacement p;
    ASSERT_TRUE(PlaceBitmapPreview({130, 130}, c.width, c.height, &p)) << c.width;
    EXPECT_EQ(p.dest.left, 0) << c.width;
    EXPECT_EQ(p.dest.top, 40) << c.width;
    EXPECT_EQ(p.dest.right, 130) << c.width;
    EXPECT_EQ(p.dest.bottom, 90) << c.width;
    EXPECT_EQ(p.copied, c.copied) << c.width;
    EXPECT_EQ(p.smooth, c.smooth) << c.width;
  }
  BitmapPreviewPlacement p;
  EXPECT_FALSE(PlaceBitmapPreview({130, 130}, 0, 50, &p));
  EXPECT_FALSE(PlaceBitmapPreview({130, 130}, 200000, 50, &p));
}

}  // namespace
}  // namespace view
