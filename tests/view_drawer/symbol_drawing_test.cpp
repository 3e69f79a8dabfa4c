/*
 * Checks the symbol drawing functions on a recording canvas, from the rotation they rest on to the
 * outline lists they can record. Each shape is given relative to an origin with an angle in
 * degrees, turned, moved and then drawn in pixels of 1024 units. While an outline is being
 * recorded the same calls also add text lines, which DrawOutlineList can turn back into drawing.
 * The paint options are shared state set by single tests.
 */
#include <cmath>

#include "kb/rotate_coordinate.h"
#include "tests/view_drawer/drawer_fixture.h"
#include "view/symbol_drawing.h"

using SymbolDrawingTest = DrawerTest;
using Calls = std::vector<std::string>;

// The first argument picks the result: 1 gives the new x, 0 the new y. At 90 degrees (3.5, 7.25)
// becomes (7.25, -3.5). Quarter turns are compared with EXPECT_EQ because a floating-point cosine
// of 90 degrees is not exactly zero and would leave a small remainder; other angles only need to
// be close.
TEST(RotateCoordinateTest, QuarterTurnsAreExact) {
  EXPECT_EQ(RotateCoordinate(1, 90, 3.5, 7.25), 7.25);
  EXPECT_EQ(RotateCoordinate(0, 90, 3.5, 7.25), -3.5);
  EXPECT_EQ(RotateCoordinate(1, 180, 3.5, 7.25), -3.5);
  EXPECT_EQ(RotateCoordinate(0, 270, 3.5, 7.25), 3.5);
  EXPECT_DOUBLE_EQ(RotateCoordinate(1, 45, 1.0, 0.0), std::cos(M_PI / 4));
}

TEST_F(SymbolDrawingTest, LineTurnedAboutTheOrigin) {
  // Added to the origin, the turned end is (10, 5). The line is then drawn from the smaller y, so
  // the origin comes last.
  DrawSymbolLine({0, 90, 0, {10240, 10240}}, {0, 0}, {5120, 0}, {0, 1, kPenStyleSolid});
  EXPECT_EQ(Shapes(), Calls({"moveto 10 5", "lineto 10 10"}));  // (5, 0) turned to (0, -5)
}

TEST_F(SymbolDrawingTest, DashedLineOfFiveUnitsInLineWidthMode) {
  GetSymbolPaintOptions().line_width_mode = true;
  DrawDashedLine({0, 0, 0, {0, 0}}, {0, 0}, {5120, 0}, 0);
  // One dash over the whole length and the final half.
  EXPECT_EQ(canvas.CallsStartingWith("lineto"), Calls({"lineto 5 0", "lineto 5 0"}));
  // The final half starts at 2560 units, 2.5 pixels, which comes out as 2.
  EXPECT_EQ(canvas.CallsStartingWith("moveto"), Calls({"moveto 0 0", "moveto 2 0"}));
}

TEST_F(SymbolDrawingTest, PatternedLinesOfNoLengthDrawNothing) {
  GetSymbolPaintOptions().line_width_mode = true;
  // The solid style is included, so no style may leave even a single dot when both ends coincide.
  for (int style : {kPenStyleDash, kPenStyleDot, kPenStyleDashDot, kPenStyleSolid}) {
    DrawPatternedLine(0, 0, {4096, 4096}, {4096, 4096}, {0, 0, style});
  }
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(SymbolDrawingTest, DashesBecomeDotsInPreview) {
  GetSymbolPaintOptions().preview_mode = true;
  DrawDashedLine({0, 0, 0, {0, 0}}, {0, 0}, {10240, 0}, 0x0000FF);
  EXPECT_EQ(canvas.pen.style, platform::PenStyle::kDot);
  EXPECT_EQ(canvas.pen.color, 0u);  // preview: black
}

TEST_F(SymbolDrawingTest, ArcBelowOneDegreeIsAStraightLine) {
  // Angles count 1024 to a degree, so this arc runs from 10 to 10.5 degrees. Half a degree is
  // under the limit, and one line joins its ends.
  DrawSymbolArc({0, 0, 0, {0, 0}}, {0, 0}, 20480, {10 * 1024, 10 * 1024 + 512}, 0);
  EXPECT_TRUE(canvas.CallsStartingWith("arc").empty());
  EXPECT_EQ(canvas.CallsStartingWith("lineto").size(), 1u);
}

TEST_F(SymbolDrawingTest, LabelAtHalfTurnIsUpright) {
  DrawSymbolLabel({0, 180, 0, {0, 0}}, {1024, 0}, "P1", {12, kAlignLeft},
                  {0, kColourNone, 0, false, 0});
  // Text at 180 degrees would stand on its head, so it is drawn unturned. A quarter turn is kept,
  // and the font counts it in tenths of a degree: 90 becomes 900.
  EXPECT_EQ(canvas.font.escapement, 0);
  DrawSymbolLabel({0, 90, 0, {0, 0}}, {1024, 0}, "P1", {12, kAlignLeft},
                  {0, kColourNone, 0, false, 0});
  EXPECT_EQ(canvas.font.escapement, 900);
}

TEST_F(SymbolDrawingTest, RectangleAtZeroAndHalfTurn) {
  DrawRotatedRect({0, 0, 0, {10240, 10240}}, {0, 0, 4096, 2048}, {0, 0, kPenStyleSolid},
                  {kColourNone, kFillSolid});
  DrawRotatedRect({0, 180, 0, {10240, 10240}}, {0, 0, 4096, 2048}, {0, 0, kPenStyleSolid},
                  {kColourNone, kFillSolid});
  // Unturned, the box spans 10 to 14 and 10 to 12, plus one for the exclusive edge. The half turn
  // puts the far corner at (6, 8), so the corners are sorted again and the origin's 10 becomes the
  // right and bottom 11.
  EXPECT_EQ(Shapes(), Calls({"rectangle 10 10 15 13", "rectangle 6 8 11 11"}));
  // A fill colour of kColourNone wins over the solid fill kind.
  EXPECT_TRUE(canvas.brush.hollow);
}

TEST_F(SymbolDrawingTest, OutlineKeepsAtMostTwoHundredLines) {
  BeginOutlineRecording(0, 0, 1024);
  for (int i = 0; i < 199; ++i)
    DrawSymbolLine({0, 0, 0, {0, 0}}, {0, 0}, {10240, 0}, {0, 1, kPenStyleSolid});
  ASSERT_EQ(OutlineLines().size(), 199u);
  // A pair does not fit into the last line: neither half is kept.
  DrawQuadrilateral(
      {0, 0, 0, {0, 0}},
      {SymbolPoint{0, 0}, SymbolPoint{10240, 0}, SymbolPoint{10240, 10240}, SymbolPoint{0, 10240}},
      0, 0);
  EXPECT_EQ(OutlineLines().size(), 199u);
  // The refused pair must not close the list: a shape of one line still takes the last place.
  DrawSymbolLine({0, 0, 0, {0, 0}}, {0, 0}, {10240, 0}, {0, 1, kPenStyleSolid});
  ASSERT_EQ(OutlineLines().size(), 200u);
  canvas.calls.clear();
  DrawSymbolLine({0, 0, 0, {0, 0}}, {0, 0}, {10240, 0}, {0, 1, kPenStyleSolid});  // the 201st
  EXPECT_EQ(OutlineLines().size(), 200u);
  EXPECT_EQ(canvas.CallsStartingWith("lineto").size(), 1u);  // still drawn
}

TEST_F(SymbolDrawingTest, OutlineDrawsBackWhatWasRecorded) {
  BeginOutlineRecording(0, 0, 1024);
  DrawSymbolLine({0, 0, 0, {0, 0}}, {1024, 2048}, {20480, 2048}, {0, 1, kPenStyleSolid});
  DrawSymbolCircle({0, 0, 0, {0, 0}}, {10240, 10240}, 5120, 0);
  DrawRotatedRect({0, 0, 0, {0, 0}}, {0, 0, 4096, 2048}, {0, 0, kPenStyleSolid},
                  {kColourNone, kFillSolid});
  DrawQuadrilateral(
      {0, 0, 0, {0, 0}},
      {SymbolPoint{0, 0}, SymbolPoint{10240, 0}, SymbolPoint{10240, 10240}, SymbolPoint{0, 10240}},
      0, 0);
  DrawSymbolLabel({0, 0, 0, {0, 0}}, {1024, 0}, "Label text", {12, kAlignLeft},
                  {0, kColourNone, 0, false, 0});
  // Holds the strings themselves, since the pointers collected below are valid only as long as
  // these are alive and unchanged.
  const std::vector<std::string> lines = OutlineLines();
  // Recording ends before the list is drawn back, so the redrawing does not record itself.
  EndOutlineRecording();
  // The line, circle and rectangle take one line each, the quadrilateral and the label two each: 3
  // + 4 = 7.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "1 1 2 20 2");
  EXPECT_EQ(lines[1], "3 10 10 5");
  EXPECT_EQ(lines[2], "9 0 0 4 2 16777216");
  std::vector<const char*> pointers;
  for (const auto& l : lines) pointers.push_back(l.c_str());
  canvas.calls.clear();
  DrawOutlineList(0, 0, pointers.data(), static_cast<int>(pointers.size()), 0, 0);
  const Calls shapes = Shapes();
  EXPECT_EQ(shapes[0], "moveto 1 2");
  EXPECT_EQ(shapes[1], "lineto 20 2");
  // Centre 10 and radius 5 give 5 to 15, and the exclusive edge makes it 16.
  EXPECT_EQ(shapes[2], "ellipse 5 5 16 16");
  EXPECT_EQ(canvas.CallsStartingWith("polygon").size(), 1u);
  ASSERT_EQ(canvas.CallsStartingWith("textout").size(), 1u);
  EXPECT_NE(canvas.CallsStartingWith("textout")[0].find("Label text"), std::string::npos);
}

TEST_F(SymbolDrawingTest, OutlineReaderStopsAtTheCount) {
  // The second half of the pair lies past the count: it must not be read.
  const char* lines[] = {"5 0 0 10 0", "10 10 0 10", "7 0 0 10 10"};
  // The count of 1 ends inside the pair, and half a quadrilateral draws nothing.
  DrawOutlineList(0, 0, lines, 1, 0, 0);
  EXPECT_TRUE(Shapes().empty());
  const char* broken[] = {"x", "", "1 2", "7 0 0 10 10", "no text"};
  DrawOutlineList(0, 0, broken, 5, 0, 0);
  EXPECT_TRUE(Shapes().empty());
}

// The second line shows how near the limit is: 2100000 * 1024 = 2150400000, just over 2147483647.
TEST_F(SymbolDrawingTest, OutlineNumbersPastTheIntRangeAreNotDrawn) {
  // Outline numbers are scaled by 1024: these would overflow, so their lines are dropped and
  // only the sound line is drawn.
  const char* lines[] = {"1 2147483647 0 5 5", "3 0 0 2100000", "1 1 2 20 2"};
  DrawOutlineList(0, 0, lines, 3, 0, 0);
  const auto shapes = Shapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0], "moveto 1 2");
  EXPECT_EQ(shapes[1], "lineto 20 2");
}
