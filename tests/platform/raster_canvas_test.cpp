// The surface in memory keeps the canvas's edge rules, so a picture painted through it matches
// what the window's surfaces paint.
#include "platform/raster_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// The surface as rows of '#' (black), '.' (white) and 'o' (any other colour).
std::vector<std::string> Rows(RasterCanvas& canvas) {
  const Size size = canvas.SurfaceSize();
  std::vector<std::string> rows;
  for (int y = 0; y < size.cy; ++y) {
    std::string row;
    for (int x = 0; x < size.cx; ++x) {
      const ColorRef c = canvas.PixelAt(x, y);
      row += c == kColorBlack ? '#' : c == kColorWhite ? '.' : 'o';
    }
    rows.push_back(row);
  }
  return rows;
}

// One drawing on a fresh white surface five pixels wide and four high, hence four strings of five
// characters.
struct Case {
  const char* what;
  bool monochrome;
  std::function<void(RasterCanvas&)> draw;
  std::vector<std::string> expected;
};

TEST(RasterCanvas, DrawsByTheCanvasEdgeRules) {
  // Captured by reference in some of the rows, so it has to outlive the loop that runs them.
  const Brush black_brush{false, kColorBlack, kHatchNone};
  const std::vector<Case> cases = {
      {"a line leaves out its last pixel",
       false,
       [](RasterCanvas& c) {
         c.MoveTo(0, 1);
         c.LineTo(4, 1);
       },
       {".....", "####.", ".....", "....."}},
      {"a diagonal steps one pixel a row",
       false,
       [](RasterCanvas& c) {
         c.MoveTo(0, 0);
         c.LineTo(3, 3);
       },
       {"#....", ".#...", "..#..", "....."}},
      {"a rectangle leaves out its right and bottom edge",
       false,
       [](RasterCanvas& c) {
         // Right and bottom are excluded, so the outline runs over columns 0 to 3 and rows 0 to 2.
         c.Rectangle({0, 0, 4, 3});
       },
       {"####.", "#..#.", "####.", "....."}},
      {"with the null pen a filled rectangle loses one more row and column",
       false,
       [&](RasterCanvas& c) {
         c.SelectPen(Pen{PenStyle::kNull, 1, kColorBlack});
         c.SelectBrush(black_brush);
         // Without an outline the fill covers only columns 0 to 2 and rows 0 to 1, one less each
         // way than the same box drawn with a pen.
         c.Rectangle({0, 0, 4, 3});
       },
       {"###..", "###..", ".....", "....."}},
      {"a monochrome surface turns dark colours black, light ones white",
       true,
       [](RasterCanvas& c) {
         // The low byte of a colour is red, so 0x0000FF is pure red and 0x00FFFF is red with
         // green.
         c.SetPixel(0, 0, 0x0000FF);  // red
         c.SetPixel(1, 0, 0x00FFFF);  // yellow
         c.SetPixel(2, 0, 0x404040);
       },
       {"#.#..", ".....", ".....", "....."}},
      {"a colour surface keeps colours",
       false,
       [](RasterCanvas& c) { c.SetPixel(1, 1, 0x0000FF); },
       {".....", ".o...", ".....", "....."}},
      {"the clip holds drawing in",
       false,
       [](RasterCanvas& c) {
         // The clip's right edge is excluded too: of the line's pixels 0 to 4 only 1 and 2 remain.
         c.SetClipRect({1, 0, 3, 4});
         c.MoveTo(0, 2);
         c.LineTo(5, 2);
       },
       {".....", ".....", ".##..", "....."}},
      {"a polygon is filled inside its outline",
       false,
       [&](RasterCanvas& c) {
         c.SelectBrush(black_brush);
         // Unlike a rectangle's far edges, a polygon's corners are themselves drawn, so points at
         // column 4 and row 3 fill the whole surface. The outline closes by itself, without the
         // first point being repeated.
         const Point points[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
         c.Polygon(points, 4);
       },
       {"#####", "#####", "#####", "#####"}},
      {"an ellipse outline closes round its box",
       false,
       [](RasterCanvas& c) {
         c.SelectBrush(Brush{true, kColorWhite, kHatchNone});
         c.Ellipse({0, 0, 5, 4});
       },
       {".###.", "#...#", "#...#", ".###."}},
      {"a blit ANDs black pixels in",
       false,
       [](RasterCanvas& c) {
         RasterCanvas source(2, 2, true);
         source.SetPixel(0, 0, kColorBlack);
         source.SetPixel(1, 1, kColorBlack);
         c.SetPixel(3, 0, kColorBlack);
         // Each source pixel becomes a block of two by two, so the black diagonal covers the upper
         // left and lower right quarters. The pixel at (3, 0) lies under a white source pixel and
         // stays black, since AND with white changes nothing; a plain copy would have erased it.
         c.StretchBlit({0, 0, 4, 4}, source, {0, 0, 2, 2}, BlitOp::kSrcAnd);
       },
       {"##.#.", "##...", "..##.", "..##."}},
      {"text is not drawn",
       false,
       [](RasterCanvas& c) { c.TextOut(0, 0, "valve"); },
       {".....", ".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RasterCanvas canvas(5, 4, c.monochrome);
    c.draw(canvas);
    EXPECT_EQ(Rows(canvas), c.expected);
  }
}

TEST(RasterCanvas, ReadsBackOnlyWhatItHolds) {
  RasterCanvas canvas(3, 2, true);
  canvas.SetPixel(2, 1, kColorBlack);
  std::vector<ColorRef> pixels;
  // The area covers columns 1 and 2 of row 1, so it yields two pixels, the white one first.
  ASSERT_TRUE(canvas.ReadPixels({1, 1, 3, 2}, &pixels));
  EXPECT_EQ(pixels, (std::vector<ColorRef>{kColorWhite, kColorBlack}));
  // An area that reaches past the surface on any side is refused whole, not cut down to the part
  // that exists.
  EXPECT_FALSE(canvas.ReadPixels({0, 0, 4, 2}, &pixels));
  EXPECT_FALSE(canvas.ReadPixels({-1, 0, 2, 2}, &pixels));
  // A line from far outside draws what crosses the surface, and nothing hangs on the way.
  canvas.MoveTo(-2000000000, 0);
  // The line spans 4,000,000,000 pixels, more than a 32-bit int can hold, so its length cannot be
  // worked out in that type.
  canvas.LineTo(2000000000, 0);
  EXPECT_EQ(canvas.PixelAt(0, 0), kColorBlack);
  // A surface with no width gives null, so callers have to check before they draw.
  EXPECT_EQ(canvas.CreateCompatibleCanvas(0, 5, true), nullptr);
  EXPECT_EQ(canvas.CreateCompatibleCanvas(4, 5, true)->SurfaceSize(), (Size{4, 5}));
}

}  // namespace
}  // namespace platform
