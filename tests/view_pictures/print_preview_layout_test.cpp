// The print dialog's fit to paper and page preview: scales from the printable area and the
// smaller dpi as a real, the page rectangle in the frame, n × n tiles, and nothing for a page
// or frame under a pixel.
#include "view/print_preview_layout.h"

#include <gtest/gtest.h>

#include "view/print_job.h"

namespace view {
namespace {

TEST(PrintPreviewLayoutTest, FitToPaperUsesThePrintableAreaAndTheSmallerDpi) {
  const PrinterMetrics a4{600, 600, {4800, 6600}};
  EXPECT_EQ(FitScalePercent(a4, 409600, 307200, false), 199);
  EXPECT_EQ(FitScalePercent(a4, 409600, 307200, true), 265);
  EXPECT_EQ(FitScalePercent({72, 72, {612, 792}}, 409600, 307200, false), 211);
  EXPECT_EQ(FitScalePercent(a4, 4096000, 3072000, false), 19);
  // Under 100 dpi the dots per hundred are a fraction, not 0.
  EXPECT_GT(FitScalePercent({50, 50, {400, 550}}, 409600, 307200, false), 0);
  // No dpi, no page or no sheet: nothing worked out.
  EXPECT_EQ(FitScalePercent({0, 600, {4800, 6600}}, 409600, 307200, false), 0);
  EXPECT_EQ(FitScalePercent({600, 600, {1, 6600}}, 409600, 307200, false), 0);
  EXPECT_EQ(FitScalePercent(a4, 0, 307200, false), 0);
}

TEST(PrintPreviewLayoutTest, TheTypedScaleIsHeldInTheZoomLimits) {
  EXPECT_EQ(HeldScalePercent(1000, 0.1, 4), 400);
  EXPECT_EQ(HeldScalePercent(5, 0.1, 4), 10);
  EXPECT_EQ(HeldScalePercent(0, 0, 0), 1);
}

TEST(PrintPreviewLayoutTest, ThePageSitsInTheFrameWithTilesForALargeSheet) {
  const PrinterMetrics printer{100, 100, {2000, 1000}};
  PrintPreviewLayout l;
  ASSERT_TRUE(ComputePrintPreview(printer, {210, 210}, 400, 2048000, 1024000, false, 0, 0, &l));
  EXPECT_EQ(l.page.right - l.page.left, 200);
  EXPECT_EQ(l.page.bottom - l.page.top, 95);
  EXPECT_EQ(l.tiles, 5);
  ASSERT_TRUE(ComputePrintPreview(printer, {210, 210}, 100, 2048000, 1024000, false, 0, 0, &l));
  EXPECT_EQ(l.tiles, 2);
  EXPECT_GE(l.units_per_pixel, 1);
  // The margin moves the sheet by its share of one tile.
  ASSERT_TRUE(ComputePrintPreview(printer, {210, 210}, 100, 2048000, 1024000, false, 10, 0, &l));
  EXPECT_GT(l.margin_x, 0);
  EXPECT_EQ(l.margin_y, 0);

  // A frame too small for a page, or no printable area: a blank frame.
  EXPECT_FALSE(ComputePrintPreview(printer, {10, 10}, 100, 2048000, 1024000, false, 0, 0, &l));
  EXPECT_FALSE(ComputePrintPreview({100, 100, {0, 1000}}, {210, 210}, 100, 1, 1, false, 0, 0, &l));
  // A huge sheet at a large scale: tiles stop at the page's pixel width.
  ASSERT_TRUE(
      ComputePrintPreview(printer, {210, 210}, 40000, INT32_MAX, INT32_MAX, false, 0, 0, &l));
  EXPECT_EQ(l.tiles, 200);
}

}  // namespace
}  // namespace view
