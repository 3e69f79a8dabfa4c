// The drawing list of a DXF-drawn object as the circuit model reads and mirrors it: the line
// ends the port tool snaps to, and a mirror that keeps every record inside the object's box and
// every arc on the same points of the mirrored drawing.
#include "sheets/drawing_list_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A point of an arc at `angle` (1/1024 degrees, counter-clockwise with Y up) in the list's Y-down
// coordinates.
struct Point {
  long x, y;
};
Point OnArc(const DxfArcPrimitive& arc, long long angle) {
  const double a = static_cast<double>(angle) / 1024.0 * kPi / 180.0;
  return {std::lround(arc.cx + arc.radius * std::cos(a)),
          std::lround(arc.cy - arc.radius * std::sin(a))};
}
Point Mid(const DxfArcPrimitive& arc) {
  long long end = arc.end;
  if (end < arc.start) end += 360 * 1024;
  return OnArc(arc, (arc.start + end) / 2);
}

DxfArcPrimitive Arc(int cx, int cy, int radius, int start, int end) {
  DxfArcPrimitive arc{};
  arc.type = kDxfPrimitiveArc;
  arc.cx = cx, arc.cy = cy, arc.radius = radius, arc.start = start, arc.end = end;
  return arc;
}

TEST(DrawingListLines, GivesThePlainAndStyledLinesInOrderAndStopsAtAStrangeRecord) {
  DxfLinePrimitive plain{};
  plain.type = kDxfPrimitiveLine;
  plain.x1 = 1, plain.y1 = 2, plain.x2 = 3, plain.y2 = 4;
  DxfCirclePrimitive circle{};
  circle.type = kDxfPrimitiveCircle;
  DxfStyledLinePrimitive styled{};
  styled.type = kDxfPrimitiveStyledLine;
  styled.x1 = 5, styled.y1 = 6, styled.x2 = 7, styled.y2 = 8;
  DxfLinePrimitive strange{};
  strange.type = 99;
  DxfLinePrimitive after{};
  after.type = kDxfPrimitiveLine;
  plain.next = &circle;
  circle.next = &styled;
  styled.next = &strange;
  strange.next = &after;

  const std::vector<DrawingLine> lines = DrawingListLines(&plain);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].type, 1);
  EXPECT_EQ(lines[0].x1, 1);
  EXPECT_EQ(lines[0].y2, 4);
  EXPECT_EQ(lines[1].type, 2);
  EXPECT_EQ(lines[1].x1, 5);
  EXPECT_EQ(lines[1].y2, 8);
  EXPECT_TRUE(DrawingListLines(nullptr).empty());
}

TEST(MirrorDrawingListRecords, MovesEveryKindOfRecordToItsImage) {
  DxfStyledLinePrimitive line{};
  line.type = kDxfPrimitiveStyledLine;
  line.x1 = 10, line.y1 = 20, line.x2 = 30, line.y2 = 40;
  DxfSolidPrimitive solid{};
  solid.type = kDxfPrimitiveSolid;
  solid.x1 = 1, solid.y1 = 2, solid.x2 = 3, solid.y2 = 4;
  solid.x3 = 5, solid.y3 = 6, solid.x4 = 7, solid.y4 = 8;
  DxfDotPrimitive dot{};
  dot.type = kDxfPrimitiveDot;
  dot.cx = 25, dot.cy = 5;
  DxfTextPrimitive text{};
  text.type = kDxfPrimitiveText;
  text.x = 12, text.y = 34, text.h_justify = 0;
  line.next = &solid;
  solid.next = &dot;
  dot.next = &text;

  MirrorDrawingListRecords(&line, 100, 50, true, false);
  EXPECT_EQ(line.x1, 90);
  EXPECT_EQ(line.x2, 70);
  EXPECT_EQ(line.y1, 20) << "a left-right mirror leaves y alone";
  EXPECT_EQ(solid.x4, 93);
  EXPECT_EQ(dot.cx, 75);
  EXPECT_EQ(text.x, 88);
  EXPECT_EQ(text.h_justify, 2) << "left-justified text now ends at its anchor";

  MirrorDrawingListRecords(&line, 100, 50, false, true);
  EXPECT_EQ(line.y1, 30);
  EXPECT_EQ(line.x1, 90);
  EXPECT_EQ(solid.y4, 42);
  EXPECT_EQ(dot.cy, 45);
  EXPECT_EQ(text.y, 16);
  EXPECT_EQ(text.h_justify, 2) << "an upside-down mirror keeps the justification";
}

// An arc's ends and middle land on the mirror images of the old ones, whatever the axis, for
// arcs across 0 degrees and arcs of a mirrored insertion (negative radius).
TEST(MirrorDrawingListRecords, KeepsArcsOnTheMirroredPoints) {
  struct Case {
    const char* name;
    DxfArcPrimitive arc;
    bool horizontal, vertical;
  };
  const Case cases[] = {
      {"quarter, left-right", Arc(300, 400, 100, 0, 90 * 1024), true, false},
      {"quarter, upside down", Arc(300, 400, 100, 0, 90 * 1024), false, true},
      {"across 0, both", Arc(300, 400, 100, 300 * 1024, 60 * 1024), true, true},
      {"negative radius, left-right", Arc(300, 400, -100, 10 * 1024, 80 * 1024), true, false},
  };
  const int w = 1000, h = 800;
  for (const Case& c : cases) {
    DxfArcPrimitive arc = c.arc;
    // The points the original passes through, with a negative radius read as drawn.
    const DxfArcSweep drawn = PositiveDxfArc(arc.radius, arc.start, arc.end);
    const DxfArcPrimitive before = Arc(arc.cx, arc.cy, drawn.radius, drawn.start, drawn.end);
    const auto image = [&](Point p) {
      return Point{c.horizontal ? w - p.x : p.x, c.vertical ? h - p.y : p.y};
    };
    MirrorDrawingListRecords(&arc, w, h, c.horizontal, c.vertical);
    ASSERT_GT(arc.radius, 0) << c.name;
    const Point mid = Mid(arc), want = image(Mid(before));
    EXPECT_NEAR(mid.x, want.x, 1) << c.name;
    EXPECT_NEAR(mid.y, want.y, 1) << c.name;
    const Point start = OnArc(arc, arc.start), end = OnArc(arc, arc.end);
    Point old_start = image(OnArc(before, before.start));
    Point old_end = image(OnArc(before, before.end));
    // One reflection reverses the sense, so the new start is the old end's image; two make a
    // half turn, which keeps it.
    if (c.horizontal != c.vertical) std::swap(old_start, old_end);
    EXPECT_NEAR(start.x, old_start.x, 1) << c.name;
    EXPECT_NEAR(start.y, old_start.y, 1) << c.name;
    EXPECT_NEAR(end.x, old_end.x, 1) << c.name;
    EXPECT_NEAR(end.y, old_end.y, 1) << c.name;
    EXPECT_GE(arc.start, 0) << c.name;
    EXPECT_LT(arc.start, 360 * 1024) << c.name;
  }
}

}  // namespace
