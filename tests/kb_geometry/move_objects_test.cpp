/*
 * Moves, snaps, turns and stretches objects on a sheet and compares the resulting boxes, slots and
 * line geometry with worked values. Coordinates count 1024 to the unit, and a port's box reaches
 * five units to each side of its centre, the point that turning and stretching carry along. The
 * fixture sets a grid step of 6 with snapping off, so a test that wants snapping switches it on
 * itself.
 */
#include <string>

#include "kb/move_objects.h"
#include "tests/kb_geometry/geometry_fixture.h"

namespace {

class MoveObjectsTest : public GeometryTest {
 protected:
  static Box BoxOf(const KbObject* o) { return {o->box[0], o->box[1], o->box[2], o->box[3]}; }
  void SetPortSlot(const char* owner, int number, const char* port) {
    Run(Format("OSV(%s gate%d OBJECT %s)", owner, number, port));
  }
};

// The expected values fit adding 8 and cutting towards zero to a multiple of 16: 7 + 8 = 15 gives
// 0, 8 + 8 gives 16, -9 + 8 = -1 gives 0 and -24 + 8 gives -16.
TEST_F(MoveObjectsTest, IconsMoveInSteps) {
  Run({"OCO(icon [])", Format("OSV(icon %s INT 1)", SymText(names::kSymDrawType))});
  KbObject* icon = Place("i", "icon", 0, 0, 0, 0);
  const char* x = SymText(names::kSymXFacet);
  struct Case {
    int dx, expected;
  };
  for (const Case& c : {Case{7, 0}, Case{8, 16}, Case{-9, 0}, Case{-24, -16}}) {
    // Icons keep their place in facets that MoveObject changes, so both go back to 0 or the cases
    // would add up.
    kb::SetFacet(icon, "position", x, 0);
    kb::SetFacet(icon, "position", SymText(names::kSymYFacet), 0);
    MoveObject(icon, kRow, c.dx, 0, 0);
    EXPECT_EQ(GetFacetValue(icon, "position", x), c.expected) << c.dx;
  }
}

TEST_F(MoveObjectsTest, LibraryWindowsPlaceObjectsOnCells) {
  constexpr int kLibrary = 9;
  host_.sheet(kLibrary).type = kHostSheetLibrary;
  KbObject* entry = Component("entry", 0, 0, 10, 20, kLibrary);
  // 69632 is 68 units; one less leaves the entry in its first cell.
  MoveObject(entry, kLibrary, 69631, 0, 0);
  EXPECT_EQ(BoxOf(entry), (Box{0, 0, 10 * U, 20 * U}));
  MoveObject(entry, kLibrary, 69632, 0, 0);
  EXPECT_EQ(BoxOf(entry), (Box{kLibraryCell, 0, kLibraryCell + 10 * U, 20 * U}));
}

TEST_F(MoveObjectsTest, SnapsThroughTheFirstPortWithTheMathematicalRemainder) {
  struct Case {
    int d, expected;
  };
  // A step of 6 is 6144, so the offset flips past 3072: 1000 falls back to 0 and 3100 goes up to
  // 6144.
  const Case cases[] = {{1000, 0}, {3100, 6144}, {-3100, -6144}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(GridSnapOffset(0, c.d, 6), c.expected) << c.d;
  // A grid step below 1 counts as 1 instead of dividing by zero.
  EXPECT_EQ(GridSnapOffset(0, 1000, 0), 1024);
  // Far coordinates from a file do not overflow.
  EXPECT_EQ(GridSnapOffset(2147483647, 2147483647, 6), 2147483647);

  host_.options.grid_snap = true;
  // The component's corner at 5 is off the grid and stays off it, at 11, because the port's corner
  // is what snaps.
  KbObject* c = Component("c", 5, 5, 25, 25);
  KbObject* port = PortAt("p", "c", 0, 12);
  MoveObject(c, kRow, 3100, -3100, 0);
  // x: from 0 by 6,144; y: 12,288 - 3,100 is nearer 6,144 than 12,288.
  EXPECT_EQ(BoxOf(port), (Box{6144, 6144, 6144 + 10 * U, 6144 + 10 * U}));
  EXPECT_EQ(BoxOf(c), (Box{5 * U + 6144, 5 * U - 6144, 25 * U + 6144, 25 * U - 6144}));
  EXPECT_EQ(host_.sheet(kRow).flags & kSheetFlagObjectsMoved, kSheetFlagObjectsMoved);
}

TEST_F(MoveObjectsTest, GroupMembersMoveOnlyWithTheirGroup) {
  KbObject* g = Place("g", "group", 0, 0, 20 * U, 20 * U);
  KbObject* m = Component("m", 0, 0, 20, 20);
  // Being its own member, the group must still move once, to 5 and not 10.
  Run({Format("OAV(g %s SET OBJECT m)", StrText(names::kStrMemberSlot)),
       Format("OAV(g %s SET OBJECT g)", StrText(names::kStrMemberSlot)),  // a damaged loop
       Format("OSV(m %s OBJECT g)", SymText(names::kSymGroup))});
  MoveObject(m, kRow, 5 * U, 0, 0);
  EXPECT_EQ(BoxOf(m), UnitBox(0, 0, 20, 20));
  MoveObject(g, kRow, 5 * U, 0, 0);
  EXPECT_EQ(BoxOf(m), UnitBox(5, 0, 25, 20));
  EXPECT_EQ(BoxOf(g), UnitBox(5, 0, 25, 20));
}

TEST_F(MoveObjectsTest, ADraggedSegmentKeepsItsNeighboursJoined) {
  struct Case {
    bool snap;
    int x;
  };
  // The vertical segment takes the x part of the drag and drops the 7 in y. Unsnapped, 10 + 5
  // gives 15. Snapped, 15 less half a port box is 10, nearer 12 than 6, and 12 + 5 gives 17.
  for (const Case& c : {Case{false, 15}, Case{true, 17}}) {
    SCOPED_TRACE(c.snap);
    const int row = c.snap ? 4 : 5;
    const std::string a = Format("a%d", row), b = Format("b%d", row);
    const std::string pa = Format("pa%d", row), pb = Format("pb%d", row);
    Component(a.c_str(), -20, -20, 0, 10, row);
    Component(b.c_str(), 30, 10, 50, 30, row);
    PlacePort(pa.c_str(), a.c_str(), 0, 0, "PConnection", row);
    PlacePort(pb.c_str(), b.c_str(), 30 * U, 20 * U, "PConnection", row);
    Wire(Format("w%d", row).c_str(), pa.c_str(), pb.c_str(),
         {Seg(0, 0, 10, 0), Seg(10, 0, 10, 20), Seg(10, 20, 30, 20)});
    UpdateConnections(row, 1);
    host_.options.grid_snap = c.snap;
    KbObject* middle = Segments(pa.c_str()).at(1);
    MoveObject(middle, row, 5 * U, 7 * U, 0);
    EXPECT_EQ(
        Geometry(pa.c_str()),
        (std::vector<LineSegment>{Seg(0, 0, c.x, 0), Seg(c.x, 0, c.x, 20), Seg(c.x, 20, 30, 20)}));
    EXPECT_EQ(BoxOf(middle), UnitBox(c.x, 0, c.x, 20));
  }
}

TEST_F(MoveObjectsTest, TurnsAboutTheCentreAndKeepsTheOrientationInRange) {
  KbObject* c = Component("c", 0, 0, 20, 10);
  // 450 counts as 90, which swaps the 20 by 10 box about its centre (10, 5). Later 80 - 90 = -10
  // is stored as 350.
  RotateObject(c, 450);
  EXPECT_EQ(BoxOf(c), UnitBox(5, -5, 15, 15));
  EXPECT_EQ(kb::ReadSlot<int>(c, SymText(names::kSymAngle)), 90);
  Run(Format("OSV(c %s INT 80)", SymText(names::kSymAngle)));
  RotateObject(c, 720);
  EXPECT_EQ(kb::ReadSlot<int>(c, SymText(names::kSymAngle)), 80);
  RotateObject(c, -90);
  EXPECT_EQ(kb::ReadSlot<int>(c, SymText(names::kSymAngle)), 350);
}

TEST_F(MoveObjectsTest, TurningTakesThePortsAndTheirLinesAlong) {
  KbObject* c = Component("c", 0, 0, 20, 10);
  KbObject* p = PortAt("p", "c", 15, 0);
  PortAt("q", nullptr, 40, 0);
  Wire("w", "p", "q", {Seg(20, 5, 30, 5), Seg(30, 5, 45, 5)});
  RotateObject(c, 90);
  // Centre (10, 5): (x, y) turns to (10 + y - 5, 5 - x + 10).
  EXPECT_EQ(BoxOf(p), UnitBox(5, -10, 15, 0));
  // The whole line turns with the port, its far end too: (45, 5) goes to (10, -30).
  EXPECT_EQ(Geometry("p"), (std::vector<LineSegment>{Seg(10, -5, 10, -15), Seg(10, -15, 10, -30)}));
  EXPECT_EQ(p->update, 1);
  EXPECT_TRUE(ConnectionsDirty(kRow));
}

TEST_F(MoveObjectsTest, StretchingMovesThePortsToTheirPlaceInTheNewBox) {
  KbObject* c = Component("c", 0, 0, 20, 10);
  KbObject* p = PortAt("p", "c", 15, 0);
  SetPortSlot("c", 1, "p");
  // The port's centre at 20 is the right edge of the old box, so it lands on 40, the new right
  // edge.
  StretchObjectPorts(c, 0, 0, 40 * U, 10 * U);
  EXPECT_EQ(BoxOf(p), UnitBox(35, 0, 45, 10));
  EXPECT_EQ(c->port_count, 1);
  EXPECT_EQ(p->update, 1);
  // A box of no width puts the ports on its left edge.
  KbObject* flat = Component("flat", 0, 0, 0, 10);
  KbObject* q = PortAt("q", "flat", 15, 0);
  SetPortSlot("flat", 1, "q");
  StretchObjectPorts(flat, 0, 0, 40 * U, 10 * U);
  EXPECT_EQ(q->box[0], -5 * U);
}

}  // namespace
