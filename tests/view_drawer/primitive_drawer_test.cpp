/*
 * Draws hand-made primitive records through DrawSymbolPrimitives and compares the calls that reach
 * a recording canvas, each kept as text such as "lineto 20 5". Record coordinates count 1024 to a
 * pixel at zoom one, so 20480 comes out as 20. The tests steer the drawing through the shared
 * state behind GetPaintState and through the draw target, and clear canvas.calls between drawings
 * whose output must be told apart. The return value is checked separately from the shapes: 1 also
 * comes back for records that draw nothing, 0 for those left out by culling or by their mark.
 */
#include <limits>

#include "tests/service_defaults/paint_services_defaults.h"
#include "tests/view_drawer/drawer_fixture.h"

using PrimitiveDrawerTest = DrawerTest;
using Calls = std::vector<std::string>;

TEST_F(PrimitiveDrawerTest, RecordTypes) {
  int five_points[] = {0, 0, 10240, 0, 10240, 10240, 0, 10240, 0, 0};
  struct Case {
    const char* name;
    DrawPrimitive record;
    Calls shapes;
  };
  // The ends are given right to left, 20480 to 2048, yet the expected calls start at 2 and finish
  // at 20, so the ends are put in order before drawing. The upright line below is swapped in the
  // same way, from 9 to 2 into 2 to 9.
  DrawPrimitive reversed_line = Record(DrawPrimitiveType::kLine, 20480, 5120, 2048, 5120);
  DrawPrimitive upward_line = Record(DrawPrimitiveType::kLine, 1024, 9216, 1024, 2048);
  // Pixels 4 and 5 still belong to the rectangle while the canvas takes an exclusive right and
  // bottom, so 4096 and 5120 become 5 and 6. The focus flag changes which call is made, not these
  // numbers.
  DrawPrimitive focus = Record(DrawPrimitiveType::kRectangle, 1024, 2048, 4096, 5120);
  focus.flags = kPrimFlagFocusRect;
  DrawPrimitive polygon = Record(DrawPrimitiveType::kPolygon, 0, 0, 0, 0);
  SetPointCount(polygon, 5);
  SetPoints(polygon, five_points);
  DrawPrimitive cross = Record(DrawPrimitiveType::kMarkers, 0, 0, 0, 0);
  SetPointCount(cross, 1);
  // Skipping two ints skips one x, y pair, so the single marker sits at (10240, 0), pixel (10, 0).
  // The cross reaches one pixel to each side, y from -1 to 1 and x from 9 to 11, and each lineto
  // names the pixel after the last: 2 and 12.
  SetPoints(cross, five_points + 2);
  SetMarkerKind(cross, 1);
  DrawPrimitive dots = cross;
  SetMarkerKind(dots, 0);
  dots.line_color = 0x0000FF;
  Case cases[] = {
      {"line runs left to right", reversed_line, {"moveto 2 5", "lineto 20 5"}},
      {"upright line runs down", upward_line, {"moveto 1 2", "lineto 1 9"}},
      {"rectangle covers X2 and Y2",
       Record(DrawPrimitiveType::kRectangle, 1024, 2048, 4096, 5120),
       {"rectangle 1 2 5 6"}},
      {"focus rectangle", focus, {"focusrect 1 2 5 6"}},
      {"ellipse", Record(DrawPrimitiveType::kEllipse, 0, 0, 10240, 5120), {"ellipse 0 0 11 6"}},
      {"polygon", polygon, {"polygon 0 0 10 0 10 10 0 10 0 0"}},
      {"cross marker", cross, {"moveto 10 -1", "lineto 10 2", "moveto 9 0", "lineto 12 0"}},
      {"pixel marker", dots, {"pixel 10 0 0000FF"}},
      {"gif picture", Record(DrawPrimitiveType::kGifPicture, 0, 0, 1024, 1024), {}},
      {"bitmap picture", Record(DrawPrimitiveType::kBitmapPicture, 0, 0, 1024, 1024), {}},
      {"metafile file", Record(DrawPrimitiveType::kMetafileFile, 0, 0, 1024, 1024), {}},
      {"embedded metafile", Record(DrawPrimitiveType::kEmbeddedMetafile, 0, 0, 1024, 1024), {}},
      {"unknown type", Record(static_cast<DrawPrimitiveType>(99), 0, 0, 1024, 1024), {}},
  };
  // Five rows expect no shapes and still a return of 1: pictures, metafiles and an unknown type
  // count as handled here, so a caller can't read 1 as "something was drawn".
  for (Case& c : cases) {
    canvas.calls.clear();
    EXPECT_EQ(DrawSymbolPrimitives(c.record), 1) << c.name;
    EXPECT_EQ(Shapes(), c.shapes) << c.name;
  }
}

TEST_F(PrimitiveDrawerTest, PolygonLongerThanTheBufferIsNotDrawn) {
  // Forty points of two ints each. The whole polygon is dropped rather than cut to the points that
  // would fit, and the record still reports 1.
  std::vector<int> points(2 * 40, 1024);
  DrawPrimitive r = Record(DrawPrimitiveType::kPolygon, 0, 0, 0, 0);
  SetPointCount(r, 40);
  SetPoints(r, points.data());
  EXPECT_EQ(DrawSymbolPrimitives(r), 1);
  EXPECT_TRUE(canvas.CallsStartingWith("polygon").empty());
}

TEST_F(PrimitiveDrawerTest, ScaleOriginAndShift) {
  // At 2048 units to a pixel, 20480 and 40960 become 10 and 20. The origin is in pixels: 10 - 3 =
  // 7 and 20 - 3 + 1 = 18. The shift counts 1024 to a pixel whatever the zoom, so it takes off 5,
  // not 2.5: 10 - 5 = 5 and 20 - 5 + 1 = 16.
  GetPaintState().units_per_pixel = 2048;  // zoom 0.5
  GetPaintState().origin_x = 3;
  GetPaintState().origin_shift_y = 5 * 1024;
  DrawPrimitive r = Record(DrawPrimitiveType::kRectangle, 20480, 20480, 40960, 40960);
  DrawSymbolPrimitives(r);
  EXPECT_EQ(Shapes(), Calls({"rectangle 7 5 18 16"}));
}

TEST_F(PrimitiveDrawerTest, MarkersOnlyOnTheScreen) {
  int point[] = {1024, 1024};
  DrawPrimitive r = Record(DrawPrimitiveType::kMarkers, 0, 0, 0, 0);
  SetPointCount(r, 1);
  SetPoints(r, point);
  SetDrawTarget(kDrawTargetOther);
  EXPECT_EQ(DrawSymbolPrimitives(r), 1);
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(PrimitiveDrawerTest, MarkedCopyLeavesUnmarkedRecordsOut) {
  // Only this target is shown to look at the mark: the same line gives 0 while unmarked and 1 once
  // marked.
  SetDrawTarget(kDrawTargetMarkedCopy);
  DrawPrimitive r = Record(DrawPrimitiveType::kLine, 0, 0, 10240, 0);
  r.mark = 0;
  EXPECT_EQ(DrawSymbolPrimitives(r), 0);
  r.mark = 1;
  EXPECT_EQ(DrawSymbolPrimitives(r), 1);
}

TEST_F(PrimitiveDrawerTest, CullingOfLinesAndTexts) {
  PaintState& s = GetPaintState();
  s.visible_left = 0;
  s.visible_right = 100;
  s.visible_top = 0;
  s.visible_bottom = 100;
  DrawPrimitive outside = Record(DrawPrimitiveType::kLine, 200 * 1024, 0, 300 * 1024, 0);
  EXPECT_EQ(DrawSymbolPrimitives(outside), 0);
  // Both ends share one x and one y, so the record tells nothing about how far the text reaches.
  // Setting justify makes its coordinates count for culling, and the same record is then left out.
  DrawPrimitive text = Record(DrawPrimitiveType::kText, 200 * 1024, 0, 200 * 1024, 0);
  text.text = const_cast<char*>("T");
  EXPECT_EQ(DrawSymbolPrimitives(text), 1);  // a point text is not culled
  text.justify = 1;
  EXPECT_EQ(DrawSymbolPrimitives(text), 0);
  // With symbol_bitmap set the visible range no longer applies: the line that gave 0 above now
  // gives 1.
  s.symbol_bitmap = 1;
  EXPECT_EQ(DrawSymbolPrimitives(outside), 1);
}

TEST_F(PrimitiveDrawerTest, Arcs) {
  // An arc one pixel across is accepted but leaves no call on the canvas.
  DrawPrimitive tiny = Record(DrawPrimitiveType::kArc, 0, 0, 1024, 1024);
  EXPECT_EQ(DrawSymbolPrimitives(tiny), 1);
  EXPECT_TRUE(Shapes().empty());
  DrawPrimitive arc = Record(DrawPrimitiveType::kArc, 0, 0, 20 * 1024, 20 * 1024);
  // The first radial point is 10 + 10 * 100 = 1010 across at height 10. y grows downwards, so 90
  // degrees points up, to 10 - 10 * 100 = -990.
  SetArcAngles(arc, 0, 90);
  DrawSymbolPrimitives(arc);
  // a = b = 10, centre (10, 10); small radii are extended 100 times for the radial points.
  EXPECT_EQ(Shapes(), Calls({"arc 0 0 21 21 1010 10 10 -990"}));
  // A filled arc goes out as a pie with the same eight numbers; only the call differs.
  arc.fill_kind = kFillSolid;
  canvas.calls.clear();
  DrawSymbolPrimitives(arc);
  EXPECT_EQ(Shapes(), Calls({"pie 0 0 21 21 1010 10 10 -990"}));
}

TEST_F(PrimitiveDrawerTest, DamagedArcsAreDrawnWithoutWrapping) {
  // INT_MIN passes for a small angle when its magnitude is taken in an int, and so does a
  // half-width of 2^31 wrapped into one.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  PaintState& s = GetPaintState();
  // Turning the page makes the drawer work on the angles too, which is where INT_MIN matters: its
  // negation has no int value.
  s.page_rotation_height = 100 * 1024;
  DrawPrimitive turned = Record(DrawPrimitiveType::kArc, 0, 0, 20 * 1024, 20 * 1024);
  SetArcAngles(turned, kMin, kMin);
  EXPECT_EQ(DrawSymbolPrimitives(turned), 1);
  EXPECT_EQ(Shapes().size(), 1u);
  s.page_rotation_height = 0;
  canvas.calls.clear();
  // The width is 2147483647 + 2147483648 = 4294967295, and half of that is already past the int
  // range. Only the return value is checked, so the shape of such an arc is left open.
  DrawPrimitive wide = Record(DrawPrimitiveType::kArc, kMin, kMin, kMax, kMax);
  SetArcAngles(wide, kMin, 90);
  EXPECT_EQ(DrawSymbolPrimitives(wide), 1);
}

TEST_F(PrimitiveDrawerTest, PageTransformsLeaveTheRecordUnchanged) {
  PaintState& s = GetPaintState();
  // Rotation, mirroring and offset are all switched on at once, so a transform that wrote its
  // result back into the record would show up whichever one did it.
  s.page_rotation_height = 100 * 1024;
  s.page_mirror_width = 200 * 1024;
  s.page_offset_x = 10 * 1024;
  int points[] = {1024, 2048, 3072, 4096, 5120, 6144};
  DrawPrimitive records[] = {Record(DrawPrimitiveType::kLine, 1024, 2048, 3072, 4096),
                             Record(DrawPrimitiveType::kArc, 0, 0, 20480, 10240),
                             Record(DrawPrimitiveType::kText, 0, 0, 40960, 10240),
                             Record(DrawPrimitiveType::kPolygon, 0, 0, 0, 0)};
  SetArcAngles(records[1], 45, 0);
  records[2].alignment = kAlignLeft;
  records[2].text = const_cast<char*>("Abc");
  SetPointCount(records[3], 3);
  SetPoints(records[3], points);
  for (DrawPrimitive& r : records) {
    // The copy is taken before drawing and compared byte by byte, which covers every field without
    // naming them.
    const DrawPrimitive before = r;
    DrawSymbolPrimitives(r);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << static_cast<int>(r.type);
  }
  // The byte comparison sees the record alone, so the caller's point array gets a check of its
  // own.
  EXPECT_EQ(points[0], 1024);
  canvas.calls.clear();
  // A mirror width of -1 and no offset leave the rotation alone, with H = 100 pixels: (1, 2) goes
  // to (2, 99) and (3, 4) to (4, 97).
  s.page_mirror_width = -1;
  s.page_offset_x = 0;
  DrawSymbolPrimitives(records[0]);  // (x, y) -> (y, H - x)
  EXPECT_EQ(Shapes(), Calls({"moveto 2 99", "lineto 4 97"}));
}

// A quarter turn moves the side bits round the ring 1, 8, 2, 4 and back to 1; half and
// three-quarter turns take two and three steps, so 4 at 180 gives 8. Angles from 360 up wrap,
// making 450 act like 90, while -90 and 45 give 0. Of 16 | 32, only 16 is left after a turn.
TEST_F(PrimitiveDrawerTest, RotateTextAlignment) {
  struct Case {
    int angle, in, out;
  } cases[] = {{0, 1 | 4 | 64, 1 | 4 | 64},
               {90, 1, 8},
               {90, 2, 4},
               {90, 4, 1},
               {90, 8, 2},
               {180, 1, 2},
               {180, 4, 8},
               {270, 1, 4},
               {270, 2, 8},
               {270, 4, 2},
               {270, 8, 1},
               {90, 16 | 32, 16},
               {360, 1, 1},
               {450, 1, 8},
               {-90, 1, 0},
               {45, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(RotateTextAlignment(c.angle, c.in), c.out) << c.angle << " " << c.in;
}

TEST_F(PrimitiveDrawerTest, PointTextDrawnOnceWithoutClip) {
  for (int angle : {0, 900, 2700}) {
    canvas.calls.clear();
    DrawPrimitive r = Record(DrawPrimitiveType::kText, 10240, 10240, 10240, 10240);
    r.text = const_cast<char*>("Hello");
    r.fill_color = kColourNone;
    SetFontSize(r, 12);
    r.angle = angle;
    r.alignment = kAlignLeft | kAlignTop;
    DrawSymbolPrimitives(r);
    EXPECT_EQ(canvas.CallsStartingWith("textout").size(), 1u) << angle;
    EXPECT_TRUE(canvas.CallsStartingWith("clip").empty()) << angle;
  }
}

TEST_F(PrimitiveDrawerTest, TextFittingMargins) {
  struct Case {
    int box_units, advance, expected_height;
  } cases[] = {
      {16, 5, 12},  // 16 units or less: the whole box, 15 of 16 pixels fit
      {20, 5, 12},  // wider: a margin of 4 units leaves 16 pixels
      {20, 6, 1},   // 18 pixels do not fit into 16: the font shrinks to its least
  };
  for (const Case& c : cases) {
    // The text and font size are the same in each case and only the box or the advance changes, so
    // nothing cached from the case before may carry over.
    ResetGdiCaches();
    canvas.calls.clear();
    canvas.char_advance = c.advance;
    DrawPrimitive r = Record(DrawPrimitiveType::kText, 0, 0, c.box_units * 1024, 10240);
    r.text = const_cast<char*>("ABC");
    r.fill_color = kColourNone;
    SetFontSize(r, 12);
    r.alignment = kAlignLeft;
    DrawSymbolPrimitives(r);
    EXPECT_EQ(canvas.CallsStartingWith("clip 0 0").size(), 1u);
    EXPECT_EQ(canvas.CallsStartingWith("textout").size(), 1u);
    EXPECT_EQ(canvas.font.height, c.expected_height) << c.box_units << " " << c.advance;
  }
}

TEST_F(PrimitiveDrawerTest, JustifiedTextSpreadsOverTheBox) {
  canvas.char_advance = 8;
  // The 4-unit margin leaves 56 of the 60 pixels, and the expected advances fill them exactly: 8 +
  // 40 + 8 = 56.
  DrawPrimitive r = Record(DrawPrimitiveType::kText, 0, 0, 60 * 1024, 10240);
  r.text = const_cast<char*>("A B");
  SetFontSize(r, 12);
  r.justify = 1;
  r.alignment = kAlignLeft;
  r.fill_color = kColourNone;
  DrawSymbolPrimitives(r);
  // 24 pixels in a 56-pixel span: the one space takes the 32 extra pixels.
  EXPECT_EQ(canvas.CallsStartingWith("textadv"), Calls({"textadv 0 11 A B 8,40,8"}));
}

TEST_F(PrimitiveDrawerTest, TextBackgroundsAndRestoredModes) {
  DrawPrimitive r = Record(DrawPrimitiveType::kText, 0, 0, 0, 0);
  r.text = const_cast<char*>("X");
  r.line_color = 0x0000FF;
  r.fill_color = kColourWindow;
  DrawSymbolPrimitives(r);
  EXPECT_EQ(canvas.CallsStartingWith("bkcolor").front(), "bkcolor FFFFFF");
  EXPECT_EQ(canvas.text_color, platform::kColorBlack);  // put back
  EXPECT_EQ(canvas.background_mode, platform::BackgroundMode::kOpaque);
}

namespace {
// Stands in for a view at zoom two: 512 units make a pixel, so 10240 is drawn at 20. It lends its
// own recording canvas, which keeps these calls apart from those of the fixture's canvas, and
// counts the releases.
class OneView : public PaintServicesDefaults {
 public:
  bool AcquireViewCanvas(int, ViewCanvas* view) override {
    view->canvas = &canvas;
    view->units_per_pixel = 512;
    ++acquired;
    return true;
  }
  void ReleaseViewCanvas(int, platform::Canvas*) override { ++released; }
  platform::testing::RecordingCanvas canvas;
  int acquired = 0, released = 0;
};
}  // namespace

TEST_F(PrimitiveDrawerTest, OutsideAPaintDrawsIntoTheFirstView) {
  GetPaintState().drawing = nullptr;
  DrawPrimitive r = Record(DrawPrimitiveType::kLine, 0, 0, 10240, 0);
  EXPECT_EQ(DrawSymbolPrimitives(r), 1);  // no view: nothing, no failure
  OneView view;
  SetPaintServices(&view);
  // Taken before the drawing so that the pen can be compared after the canvas has been handed
  // back.
  const platform::Pen before = view.canvas.pen;
  EXPECT_EQ(DrawSymbolPrimitives(r), 1);
  EXPECT_EQ(view.canvas.CallsStartingWith("lineto"), Calls({"lineto 20 0"}));
  EXPECT_EQ(view.canvas.pen, before);  // the view's pen is put back
  EXPECT_EQ(view.released, 1);
  // The borrowed canvas and its 512 units per pixel must not stay in the shared state, or a later
  // draw would use a canvas already released.
  EXPECT_EQ(GetPaintState().drawing, nullptr);
  EXPECT_EQ(GetPaintState().units_per_pixel, 0);
}

TEST_F(PrimitiveDrawerTest, NoUnitsPerPixelDrawsAtZoomOne) {
  // Zero can't serve as a divisor; it is taken as 1024, which gives 1 and 2 + 1 = 3.
  GetPaintState().units_per_pixel = 0;
  DrawPrimitive r = Record(DrawPrimitiveType::kRectangle, 1024, 1024, 2048, 2048);
  EXPECT_EQ(DrawSymbolPrimitives(r), 1);
  EXPECT_EQ(Shapes(), Calls({"rectangle 1 1 3 3"}));
}
