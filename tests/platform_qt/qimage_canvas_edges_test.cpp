// The device edge rules on the QImage canvas, pixel by pixel.
#include <gtest/gtest.h>

#include "tests/platform_qt/canvas_pixels.h"

namespace platform::qt {
namespace {

using testing::InkBox;
using testing::Picture;
using testing::PixelAt;

// The outline for {2, 2, 6, 5} runs through columns 2 to 5 and rows 2 to 4. The white brush leaves
// the inside looking empty.
TEST(QImageCanvasEdges, RectangleCoversLeftAndTopButNotRightAndBottom) {
  QImageCanvas canvas(8, 7);
  canvas.SelectBrush({false, kColorWhite, kHatchNone});
  canvas.Rectangle({2, 2, 6, 5});
  EXPECT_EQ(Picture(canvas, {0, 0, 8, 7}),
            (std::vector<std::string>{"........", "........", "..####..", "..#..#..", "..####..",
                                      "........", "........"}));
}

// Put in order the box is {2, 1, 6, 5}. An outline would take columns 2 to 5 and rows 1 to 4;
// without a pen the fill also gives up the last column and row, leaving 2 to 4 and 1 to 3.
TEST(QImageCanvasEdges, RectangleWithNullPenFillsOneLessEachWay) {
  QImageCanvas canvas(8, 6);
  canvas.SelectPen({PenStyle::kNull, 1, kColorBlack});
  canvas.SelectBrush({false, kColorBlack, kHatchNone});
  canvas.Rectangle({6, 5, 2, 1});  // given the wrong way round: put in order first
  EXPECT_EQ(InkBox(canvas), (Rect{2, 1, 5, 4}));
}

TEST(QImageCanvasEdges, FilledRectangleFillsInsideTheOutline) {
  QImageCanvas canvas(6, 6);
  canvas.SelectPen({PenStyle::kSolid, 1, 0x0000FF});
  canvas.SelectBrush({false, 0x00FF00, kHatchNone});
  // The red outline sits on columns and rows 1 and 4, the green fill on 2 and 3, and 5 is already
  // outside.
  canvas.Rectangle({1, 1, 5, 5});
  EXPECT_EQ(PixelAt(canvas, 1, 1), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 4, 4), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 2, 2), 0x00FF00u);
  EXPECT_EQ(PixelAt(canvas, 3, 3), 0x00FF00u);
  EXPECT_EQ(PixelAt(canvas, 5, 5), kColorWhite);
}

// One line and the 6 x 4 picture it must leave, one string per row.
struct LineCase {
  const char* name;
  Point from, to;
  std::vector<std::string> picture;
};

// The fixture holds nothing of its own; it only hands a LineCase to the test below, which runs
// once for each.
class QImageCanvasLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(QImageCanvasLines, LineLeavesOutItsLastPixel) {
  const LineCase& c = GetParam();
  QImageCanvas canvas(6, 4);
  canvas.MoveTo(c.from.x, c.from.y);
  canvas.LineTo(c.to.x, c.to.y);
  EXPECT_EQ(Picture(canvas, {0, 0, 6, 4}), c.picture);
}

// The function at the end names each test after its case, so names must differ and hold only
// characters GoogleTest accepts. The case "left" shows that the end point is dropped by direction
// and not by side: from 5 to 1, column 1 stays empty. A line to its own start draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Directions, QImageCanvasLines,
    ::testing::Values(LineCase{"right", {1, 1}, {5, 1}, {"......", ".####.", "......", "......"}},
                      LineCase{"left", {5, 1}, {1, 1}, {"......", "..####", "......", "......"}},
                      LineCase{"down", {2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "......"}},
                      LineCase{
                          "diagonal", {0, 0}, {3, 3}, {"#.....", ".#....", "..#...", "......"}},
                      LineCase{"point", {2, 2}, {2, 2}, {"......", "......", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QImageCanvasEdges, PolylineDrawsEveryCornerOnceAndNotTheEnd) {
  QImageCanvas canvas(5, 5);
  canvas.SetRasterOp(RasterOp::kXorPen);
  canvas.SelectPen({PenStyle::kSolid, 1, kColorWhite});  // xor with white inverts
  const Point path[] = {{0, 0}, {3, 0}, {3, 3}};
  // Each stretch leaves out its last pixel and the next one begins with it: the first draws
  // columns 0 to 2 of the top row, the second starts at the corner (3, 0) and stops before (3, 3).
  canvas.Polyline(path, 3);
  // A corner drawn twice would have been inverted back to white.
  EXPECT_EQ(Picture(canvas, {0, 0, 5, 4}),
            (std::vector<std::string>{"####.", "...#.", "...#.", "....."}));
}

TEST(QImageCanvasEdges, XorLineDrawnTwiceLeavesNothing) {
  QImageCanvas canvas(10, 10);
  // This operation gives the inverse of pen xor surface. With a black pen, which is 0, that simply
  // inverts the surface, so a second pass undoes the first.
  canvas.SetRasterOp(RasterOp::kNotXorPen);
  canvas.SelectPen({PenStyle::kSolid, 1, kColorBlack});
  for (int i = 0; i < 2; ++i) {
    // LineTo moves the current position to its end, so the start must be set again for the second
    // pass to hit the same pixels.
    canvas.MoveTo(1, 1);
    canvas.LineTo(8, 6);
  }
  // InkBox returns an empty Rect when it finds no ink.
  EXPECT_EQ(InkBox(canvas), Rect{});
}

TEST(QImageCanvasEdges, DashedPenRunsOnAcrossJoinedLinesAndRestartsOnMove) {
  QImageCanvas canvas(40, 3);
  canvas.SetBackgroundMode(BackgroundMode::kTransparent);
  canvas.SelectPen({PenStyle::kDot, 1, kColorBlack});
  canvas.MoveTo(0, 1);
  canvas.LineTo(2, 1);
  canvas.LineTo(8, 1);
  // The dot pattern is three pixels on, three off. The first line uses up two, so the second
  // begins with the last dark one, then the gap at 3 to 5, then 6 and 7. Starting afresh at x = 2
  // would give five dark pixels in a row.
  EXPECT_EQ(Picture(canvas, {0, 1, 9, 2})[0], "###...##.");
  canvas.MoveTo(20, 1);
  canvas.LineTo(26, 1);
  // After MoveTo the pattern begins anew: 20 to 22 are dark, 23 to 25 are gap, and 26 is the end
  // point left out.
  EXPECT_EQ(Picture(canvas, {20, 1, 27, 2})[0], "###....");
}

TEST(QImageCanvasEdges, OpaqueStyledPenFillsItsGapsWithTheBackground) {
  QImageCanvas canvas(10, 1);
  canvas.SetBackgroundColor(0x0000FF);
  canvas.SelectPen({PenStyle::kDot, 1, kColorBlack});
  canvas.MoveTo(0, 0);
  canvas.LineTo(9, 0);
  EXPECT_EQ(PixelAt(canvas, 0, 0), kColorBlack);
  // Pixel 3 is the first of the gap and takes the background colour. The end point at 9 belongs to
  // neither dash nor gap and stays white.
  EXPECT_EQ(PixelAt(canvas, 3, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 9, 0), kColorWhite);
}

TEST(QImageCanvasEdges, ClipExcludesItsRightAndBottomEdge) {
  QImageCanvas canvas(10, 10);
  canvas.SetClipRect({2, 2, 5, 6});
  canvas.FillRect({0, 0, 10, 10}, kColorBlack);
  EXPECT_EQ(InkBox(canvas), (Rect{2, 2, 5, 6}));
}

TEST(QImageCanvasEdges, SavedStateBringsBackClipAndPen) {
  QImageCanvas canvas(10, 10);
  canvas.SaveState();
  canvas.IntersectClipRect({0, 0, 3, 3});
  canvas.SelectPen({PenStyle::kNull, 1, kColorBlack});
  canvas.RestoreState();
  canvas.MoveTo(0, 5);
  // The line runs outside the narrowed clip and would be invisible with the null pen, so it
  // appears in full only if both were brought back.
  canvas.LineTo(9, 5);
  EXPECT_EQ(InkBox(canvas), (Rect{0, 5, 9, 6}));
}

TEST(QImageCanvasEdges, FocusRectangleTwiceRestoresThePicture) {
  QImageCanvas canvas(12, 12);
  canvas.FillRect({3, 3, 6, 6}, 0x123456);
  const QImage before = canvas.image();
  canvas.DrawFocusRect({1, 1, 10, 9});
  // This makes sure the first call drew something; otherwise the comparison after the second would
  // pass with a function that does nothing.
  EXPECT_EQ(InkBox(canvas), (Rect{1, 1, 10, 9}));
  canvas.DrawFocusRect({1, 1, 10, 9});
  EXPECT_EQ(canvas.image(), before);
}

TEST(QImageCanvasEdges, EllipseStaysInsideItsBox) {
  QImageCanvas canvas(20, 20);
  canvas.SelectBrush({false, kColorBlack, kHatchNone});
  canvas.Ellipse({3, 4, 13, 16});
  // The ink must also reach all four sides of the box, with right and bottom left out as for
  // rectangles.
  EXPECT_EQ(InkBox(canvas), (Rect{3, 4, 13, 16}));
}

TEST(QImageCanvasEdges, ArcRunsCounterClockwiseFromStartRayToEndRay) {
  QImageCanvas canvas(41, 41);
  // From the ray to the right to the ray upwards: the upper right quarter only.
  canvas.Arc({0, 0, 41, 41}, {40, 20}, {20, 0});
  // The centre is (20, 20), and y grows downwards, so the quarter lies at x from 20 and y up to
  // 20. The limits leave a pixel or so of play for rounding.
  const Rect ink = InkBox(canvas);
  EXPECT_GE(ink.left, 19);
  EXPECT_LE(ink.bottom, 22);
  EXPECT_GE(ink.right, 40);
  EXPECT_LE(ink.top, 1);
  // The other way round: three quarters, reaching the lower left.
  QImageCanvas other(41, 41);
  // Swapping the two points keeps the direction of travel, so the arc now goes from the top
  // through left and bottom to the right.
  other.Arc({0, 0, 41, 41}, {20, 0}, {40, 20});
  EXPECT_EQ(InkBox(other).left, 0);
  EXPECT_GE(InkBox(other).bottom, 40);
}

TEST(QImageCanvasEdges, PieIsFilledWithTheBrush) {
  QImageCanvas canvas(41, 41);
  canvas.SelectBrush({false, 0x00FF00, kHatchNone});
  canvas.Pie({0, 0, 41, 41}, {40, 20}, {20, 0});
  // This point is 8 right of and 8 above the centre, well inside the slice. Its counterpart to the
  // lower left must stay untouched.
  EXPECT_EQ(PixelAt(canvas, 28, 12), 0x00FF00u);
  EXPECT_EQ(PixelAt(canvas, 12, 28), kColorWhite);
}

TEST(QImageCanvasEdges, WidePenLineHasItsWidth) {
  QImageCanvas canvas(30, 30);
  canvas.SelectPen({PenStyle::kSolid, 5, kColorBlack});
  canvas.MoveTo(5, 15);
  canvas.LineTo(25, 15);
  const Rect ink = InkBox(canvas);
  // One pixel more than the pen width is allowed across the line. Its length is not checked, since
  // a wide pen's ends may reach past the points.
  EXPECT_GE(ink.Height(), 5);
  EXPECT_LE(ink.Height(), 6);
}

TEST(QImageCanvasEdges, HatchBrushLeavesGapsInTransparentMode) {
  QImageCanvas canvas(16, 16);
  canvas.SetBackgroundMode(BackgroundMode::kTransparent);
  canvas.SelectPen({PenStyle::kNull, 1, kColorBlack});
  canvas.SelectBrush({false, kColorBlack, kHatchHorizontal});
  // With the null pen one column and row are lost, so 17 is needed to cover the whole 16 x 16
  // canvas.
  canvas.Rectangle({0, 0, 17, 17});
  int dark_rows = 0;
  for (const std::string& row : Picture(canvas, {0, 0, 16, 16}))
    dark_rows += row == std::string(16, '#');
  // A row counts only if it is dark from end to end. At least one shows the hatch was drawn, at
  // most four of 16 show the gaps stayed open.
  EXPECT_GE(dark_rows, 1);
  EXPECT_LE(dark_rows, 4);
}

TEST(QImageCanvasEdges, RasterOpsCombinePenAndSurface) {
  struct Case {
    RasterOp op;
    ColorRef pen, under, expected;
  };
  const Case cases[] = {{RasterOp::kCopyPen, 0x0000FF, 0x00FF00, 0x0000FF},
                        {RasterOp::kMaskPen, 0x0000FF, 0x00FFFF, 0x0000FF},
                        {RasterOp::kXorPen, 0x0000FF, 0x00FFFF, 0x00FF00},
                        {RasterOp::kNotXorPen, 0x0000FF, 0x00FFFF, 0xFF00FF},
                        {RasterOp::kWhite, 0x0000FF, 0x00FF00, 0xFFFFFF},
                        {RasterOp::kBlack, 0x0000FF, 0x00FF00, 0x000000}};
  for (const Case& c : cases) {
    QImageCanvas canvas(3, 1);
    canvas.FillRect({0, 0, 3, 1}, c.under);
    canvas.SetRasterOp(c.op);
    canvas.SelectPen({PenStyle::kSolid, 1, c.pen});
    canvas.MoveTo(0, 0);
    canvas.LineTo(2, 0);
    // The line covers pixels 0 and 1, so 1 is the last one the pen touches. For kNotXorPen,
    // 0x0000FF ^ 0x00FFFF is 0x00FF00, and its inverse is 0xFF00FF.
    EXPECT_EQ(PixelAt(canvas, 1, 0), c.expected) << static_cast<int>(c.op);
  }
}

}  // namespace
}  // namespace platform::qt
