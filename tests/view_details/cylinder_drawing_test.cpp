/*
 * Checks where pistons and springs are drawn for two families of cylinders, through DrawCylinder
 * and DrawDrawnCylinder. A test creates the object cyl with its geometry facets, sets stroke and
 * position, and draws it at some angle. Piston calls are then read from drawing_ and spring lines
 * from details_, both emptied before each draw by the helpers. Slots of the cylinder and its
 * pistons outlast a draw, so repeated draws also show what is kept, such as the piston found and
 * the report already made.
 */
#include <cmath>
#include <limits>

#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/cylinder_drawing.h"
#include "view/paint_reports.h"

namespace {

using Strings = std::vector<std::string>;

// A cylinder 80 x 30 units at (100, 100) units whose piston sits 10 units in from its left
// wall and 3 down, with a travel of 70 units.
class CylinderDrawingTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrCylinderClass)),
         Format("OCO(%s [%s])", StrText(names::kStrSpringCylinderClass),
                StrText(names::kStrCylinderClass)),
         "OCO(Piston [rechteck])"});
    Place("pst", "Piston", 0, 0, U, U, 0);
    Place(StrText(names::kStrDefaultPistonObject), "Piston", 0, 0, U, U, 0);
  }
  // The geometry facets are in plain units, as the expected places multiply them by U. The piston
  // is given by name, so the draw has to look the object up.
  KbObject* Cylinder(const char* class_name) {
    KbObject* c = Place("cyl", class_name, 100 * U, 100 * U, 180 * U, 130 * U);
    const char* geometry = StrText(names::kStrPistonGeometrySlot);
    Run({Format("OSV(cyl %s INT 0)", geometry),
         Format("OSFV(cyl %s %s INT 10)", geometry, StrText(names::kStrPistonXFacet)),
         Format("OSFV(cyl %s %s INT 3)", geometry, StrText(names::kStrPistonYFacet)),
         Format("OSFV(cyl %s %s INT 70)", geometry, StrText(names::kStrPistonTravelFacet)),
         "OSV(cyl piston STRING pst)"});
    return c;
  }
  // Writes the doubles straight to the slots, so a NaN arrives as it is without passing through
  // command text.
  void Set(double stroke, double position) {
    KbObject* c = FindObject("cyl");
    kb::SetSlot(c, StrText(names::kStrCylinderStrokeSlot), stroke);
    kb::SetSlot(c, StrText(names::kStrPistonPositionSlot), position);
  }
  // The corner is read from the object's box at the time of the call. The half sizes are fixed to
  // the 80 x 30 units that Cylinder places, so both have to change together.
  ComponentFrame Frame(int angle) {
    KbObject* o = FindObject("cyl");
    ComponentFrame f;
    f.sheet = kRow;
    f.object = o;
    f.x = o->box[0];
    f.y = o->box[1];
    f.half_width = 40 * U;
    f.half_height = 15 * U;
    f.angle = angle;
    return f;
  }
  void Draw(int angle) {
    drawing_.calls.clear();
    details_.Clear();
    view::DrawCylinder(Frame(angle));
  }
};

// The piston's x is the wall plus 10 units plus position / stroke of the 70 units of travel.
// Position 50 of 100 gives 102,400 + 10,240 + 35,840 = 148,480. Negative positions and NaN count
// as 0.
TEST_F(CylinderDrawingTest, PistonFollowsPositionClampedToTheStroke) {
  Cylinder(StrText(names::kStrCylinderClass));
  struct Case {
    double stroke, position;
    int angle;
    const char* call;
  };
  const int x = 100 * U, y = 100 * U;
  const Case cases[] = {
      {100, 0, 0, "component pst %d,%d m0"},
      {100, 50, 0, "component pst %d,%d m0"},
      {100, 150, 0, "component pst %d,%d m0"},  // beyond the stroke: full travel
      {0, 50, 0, "component pst %d,%d m0"},     // a stroke of 0 counts as 100
      {100, -5, 0, "component pst %d,%d m0"},
      {100, std::numeric_limits<double>::quiet_NaN(), 0, "component pst %d,%d m0"},
  };
  // Read with the same index as `cases`, so a new case needs its travel at the same place here.
  const double travel[] = {0, 35 * U, 70 * U, 35 * U, 0, 0};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Set(c.stroke, c.position);
    Draw(c.angle);
    EXPECT_EQ(drawing_.Starting("component"),
              Strings{Format(c.call, x + 10 * U + static_cast<int>(travel[i]), y + 3 * U)})
        << c.stroke << " " << c.position;
  }
  // The piston lies turned with the cylinder; 45 degrees places none.
  Set(100, 0);
  struct Turn {
    int angle;
    int px, py;
  };
  // The inset of 10 units turns with the cylinder: at position 0 it points up at 90 degrees, left
  // at 180 and down at 270. At 180 degrees y is 102,400 - 3,072 + 6,144 = 105,472.
  for (const Turn& t : {Turn{90, x + 3 * U, y - 10 * U}, Turn{180, x - 10 * U, y - 3 * U + 6144},
                        Turn{270, x - 3 * U + 6144, y + 10 * U}}) {
    Draw(t.angle);
    EXPECT_EQ(drawing_.Starting("component"), Strings{Format("component pst %d,%d m0", t.px, t.py)})
        << t.angle;
    EXPECT_EQ(kb::ReadSlot<int>(FindObject("pst"), SymText(names::kSymAngle)), t.angle);
  }
  Draw(45);
  EXPECT_TRUE(drawing_.Starting("component").empty());
}

TEST_F(CylinderDrawingTest, MissingPistonReportsOnceAndTakesTheDefault) {
  KbObject* c = Cylinder(StrText(names::kStrCylinderClass));
  Run("ORS(cyl piston)");
  Set(100, 0);
  Draw(0);
  Draw(0);
  EXPECT_EQ(boxes_.asked().size(), 1u);
  // The first draw reports the missing piston and keeps the default object in piston_obj. The
  // second finds it there, so there is neither a new search nor a second message box.
  EXPECT_EQ(kb::SlotObject(c, "piston_obj"), FindObject(StrText(names::kStrDefaultPistonObject)));
  EXPECT_EQ(drawing_.Starting("component").size(), 1u);
  // The kept piston goes with its object: the next draw looks again.
  Run(Format("ODO(%s)", StrText(names::kStrDefaultPistonObject)));
  Run("OSV(cyl piston STRING pst)");
  Draw(0);
  EXPECT_EQ(kb::SlotObject(c, "piston_obj"), FindObject("pst"));
}

TEST_F(CylinderDrawingTest, SpringOfElevenLinesSpansSevenPitches) {
  Cylinder(StrText(names::kStrSpringCylinderClass));
  Set(100, 30);
  for (int angle : {0, 45}) {
    Draw(angle);
    const auto lines = details_.Turned("line");
    ASSERT_EQ(lines.size(), 11u) << angle;
    // p = 0.7 x 70 units / 7 = 7,168; the spring starts at s and ends at s + 7p.
    const int p = 7168;
    // Position 30 of 100 moves the piston 21 units, so s = 10 + 21 + 6 - 40 = -3 units, or -3,072
    // from the origin. The spring's far end is then -3,072 + 50,176 = 47,104.
    const int s = 10 * U + 21 * U + 6144 - 40 * U;
    int low = lines[0].a.x, high = lines[0].a.x;
    for (const auto& l : lines) {
      low = std::min({low, l.a.x, l.b.x});
      high = std::max({high, l.a.x, l.b.x});
      // Points are given unturned, with the angle beside them, so the same extent is expected at 0
      // and 45 degrees. Only the origin differs. At 45 degrees the spring is drawn although no
      // piston is placed.
      EXPECT_EQ(l.angle, angle);
      EXPECT_EQ(l.origin.x, 100 * U + (angle == 0 ? 40 : 15) * U);
    }
    EXPECT_EQ(low, s);
    EXPECT_EQ(high, s + 7 * p);
  }
}

// Drawn cylinders: one of 80 x 30 units at (100, 100) units with the same geometry.
class DrawnCylinderTest : public CylinderDrawingTest {
 protected:
  void SetUp() override {
    CylinderDrawingTest::SetUp();
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrDrawnCylinderClass)),
         Format("OCO(%s [%s])", StrText(names::kStrDrawnSpringCylinderClass),
                StrText(names::kStrDrawnCylinderClass)),
         Format("OCO(%s [rechteck])", StrText(names::kStrDoublePistonCylinderClass))});
    Place("pst1", "Piston", 0, 0, U, U, 0);
    FindObject("pst")->box[2] = 20 * U;  // pistons 20 x 1 units
    FindObject("pst1")->box[2] = 20 * U;
  }
  void DrawDrawn(int angle) {
    drawing_.calls.clear();
    details_.Clear();
    KbObject* c = FindObject("cyl");
    // The angle goes into the object's slot as well as the frame, so the two agree in each draw.
    kb::SetSlot(c, SymText(names::kSymAngle), angle);
    view::DrawDrawnCylinder(Frame(angle));
  }
};

// At 90 and 180 degrees the piston's length is taken off too, because its corner is then at the
// far end of the stroke. At 90 degrees y is 100 + 30 - 20 - 70 - 10 = 30 units.
TEST_F(DrawnCylinderTest, PistonPlacedAlongTheStrokeAtEachQuarterTurn) {
  Cylinder(StrText(names::kStrDrawnCylinderClass));
  Set(100, 150);  // beyond the stroke: the full travel
  const int x = 100 * U, y = 100 * U, d = 70 * U, l = 20 * U;
  struct Case {
    int angle, px, py, w, h;
  };
  const Case cases[] = {{0, x + 10 * U + d, y + 3 * U, l, U},
                        {90, x + 3 * U, y + 30 * U - l - d - 10 * U, U, l},
                        {180, x + 80 * U - l - d - 10 * U, y + 6144, l, U},
                        {270, x + 6144, y + 10 * U + d, U, l}};
  for (const Case& c : cases) {
    DrawDrawn(c.angle);
    EXPECT_EQ(drawing_.Starting("component"),
              Strings{Format("component pst %d,%d m0", c.px, c.py)})
        << c.angle;
    KbObject* p = FindObject("pst");
    // The pistons were placed at 0,0, so the second corner equals the size. Length and height
    // change places at 90 and 270 degrees and must change back at 180.
    EXPECT_EQ(p->box[2], c.w);
    EXPECT_EQ(p->box[3], c.h);
  }
  DrawDrawn(45);
  EXPECT_TRUE(drawing_.Starting("component").empty());
}

TEST_F(DrawnCylinderTest, SpringOfSevenLinesGrowsWithThePosition) {
  Cylinder(StrText(names::kStrDrawnSpringCylinderClass));
  Set(100, 30);
  DrawDrawn(0);
  const auto lines = details_.Turned("line");
  ASSERT_EQ(lines.size(), 7u);
  const int p = 3 * U;  // 0.3 x 70 units / 7
  // The spring begins at the left wall, 40 units left of the middle, and its seven lines of 3
  // units end where the piston has moved to, at -19 units.
  EXPECT_EQ(lines.front().a.x, -40 * U);
  EXPECT_EQ(lines.back().b.x, -40 * U + 7 * p);
  EXPECT_EQ(lines.front().a.y, 3 * U - 15 * U + 24576);
}

TEST_F(DrawnCylinderTest, TwoPistonsFoundByNameOnEveryDraw) {
  Cylinder(StrText(names::kStrDoublePistonCylinderClass));
  const char* geometry1 = StrText(names::kStrFirstPistonGeometrySlot);
  Run({"OSV(cyl piston1 STRING pst1)", Format("OSV(cyl %s INT 0)", geometry1),
       Format("OSFV(cyl %s %s INT 5)", geometry1, StrText(names::kStrPistonXFacet)),
       Format("OSFV(cyl %s %s INT 40)", geometry1, StrText(names::kStrPistonTravelFacet))});
  // The first piston has slots of its own: 50 of 100 over 40 units is 20 units, plus its inset of
  // 5. It has no y facet, so it lies at the cylinder's top edge. The second reads the position
  // given to Set.
  SetFloat("cyl", StrText(names::kStrFirstPistonPositionSlot), 50);
  SetFloat("cyl", StrText(names::kStrFirstStrokeSlot), 100);
  SetFloat("cyl", StrText(names::kStrSecondStrokeSlot), 0);  // counts as 100
  Set(100, 100);
  DrawDrawn(0);
  const int x = 100 * U, y = 100 * U;
  EXPECT_EQ(drawing_.Starting("component"),
            (Strings{Format("component pst1 %d,%d m0", x + 5 * U + 20 * U, y),
                     Format("component pst %d,%d m0", x + 10 * U + 70 * U, y + 3 * U)}));
  // A second one with other pistons draws its own; a removed piston is none (reported).
  Run("OSV(cyl piston STRING pst1)");
  // Both names now lead to pst1, so one object is drawn twice, the second time with the other
  // piston's geometry.
  Run("ODO(pst)");
  DrawDrawn(0);
  EXPECT_EQ(drawing_.Starting("component").size(), 2u);
  EXPECT_EQ(drawing_.Starting("component")[1],
            Format("component pst1 %d,%d m0", x + 10 * U + 70 * U, y + 3 * U));
  Run("ODO(pst1)");
  DrawDrawn(0);
  // No default piston steps in here, although the fixture has placed one.
  EXPECT_TRUE(drawing_.Starting("component").empty());
  EXPECT_EQ(boxes_.asked().size(), 1u);  // 246 once
}

}  // namespace
