#include <limits>
#include <map>
#include <string>

#include "tests/kb_geometry/geometry_fixture.h"

namespace {

class ConnectionPassTest : public GeometryTest {
 protected:
  // Components (60,40)-(110,70) and (200,70)-(250,100) with one port each, joined bare.
  void TwoComponents(bool right_port_first, int row = kRow) {
    const std::string left = Format("left%d", row), right = Format("right%d", row);
    Component(left.c_str(), 60, 40, 110, 70, row);
    Component(right.c_str(), 200, 70, 250, 100, row);
    const std::string pa = Format("pa%d", row), pb = Format("pb%d", row);
    if (right_port_first) {
      PortAt(pb.c_str(), right.c_str(), 245, 80, row);
      PortAt(pa.c_str(), left.c_str(), 55, 45, row);
    } else {
      PortAt(pa.c_str(), left.c_str(), 105, 50, row);
      PortAt(pb.c_str(), right.c_str(), 195, 80, row);
    }
    Wire(Format("w%d", row).c_str(), pa.c_str(), pb.c_str(), {});
  }

  // Names, boxes, indexes and marks of every segment of the sheet.
  std::map<std::string, std::vector<int>> SheetSegments(int row = kRow) {
    std::map<std::string, std::vector<int>> out;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o->sheet_row != row || !IsInstanceOf(o, "Leitung")) continue;
      out[o->name] = {
          o->box[0], o->box[1],
          o->box[2], o->box[3],
          o->mark,   kb::ReadSlot<int>(o, SymText(names::kSymSegmentIndex)).value_or(-1)};
    }
    return out;
  }
};

TEST_F(ConnectionPassTest, RoutesABareWireFromTheFirstPortMetAtGridSix) {
  TwoComponents(false);
  UpdateConnections(kRow, 1);
  EXPECT_EQ(SegmentBoxes("pa3"), Path({{110, 55}, {152, 55}, {152, 85}, {200, 85}}));
  EXPECT_EQ(Geometry("pa3").size(), 3u);
  EXPECT_TRUE(Geometry("pb3").empty());
  EXPECT_EQ(Link("pa3", names::kSymSegmentLink), Segments("pa3").front());
  EXPECT_EQ(Link("pb3", names::kSymSegmentLink), Segments("pa3").back());
}

// Ports moved to the far end of the coordinate range (a damaged file, a long drag) keep their
// wire's ends there; the port centre must not wrap round to the other end of the sheet.
TEST_F(ConnectionPassTest, PortsAtTheEndOfTheCoordinateRangeKeepTheirWireThere) {
  TwoComponents(false);
  constexpr int kFar = std::numeric_limits<int>::max();
  for (const char* name : {"pa3", "pb3"}) {
    KbObject* port = FindObject(name);
    ASSERT_NE(port, nullptr);
    port->box[0] = kFar;
    port->box[1] = kFar;
  }
  EXPECT_EQ(PortPoint(FindObject("pa3")), (LinePoint{kFar, kFar}));
  UpdateConnections(kRow, 1);
  for (const LineSegment& s : Geometry("pa3")) {
    EXPECT_GT(s.x1, 0);
    EXPECT_GT(s.y2, 0);
  }
}

// The route's middle, at y 73, would run through the right component (70 to 100): it steps
// down by whole grid steps until it passes below it.
TEST_F(ConnectionPassTest, RoutesFromTheRightComponentWhenItsPortComesFirst) {
  TwoComponents(true);
  UpdateConnections(kRow, 1);
  EXPECT_EQ(SegmentBoxes("pb3"), Path({{250, 85}, {250, 103}, {60, 103}, {60, 50}}));
  EXPECT_TRUE(Geometry("pa3").empty());
  // The routed geometry is kept and rebuilt unchanged by the next passes.
  const std::vector<LineSegment> stored = Geometry("pb3");
  UpdateConnections(kRow, 1);
  EXPECT_EQ(Geometry("pb3"), stored);
  EXPECT_EQ(SegmentBoxes("pb3"), Path({{250, 85}, {250, 103}, {60, 103}, {60, 50}}));
}

TEST_F(ConnectionPassTest, AnIdleCallChangesNothingNotEvenTheStatusText) {
  TwoComponents(false);
  UpdateConnections(kRow, 1);
  const auto before = SheetSegments();
  const std::size_t objects = ObjectTableCount();
  host_.status_texts.clear();
  UpdateConnections(kRow, 0);
  EXPECT_TRUE(host_.status_texts.empty());
  EXPECT_EQ(SheetSegments(), before);
  EXPECT_EQ(static_cast<std::size_t>(ObjectTableCount()), objects);
  // A pass that runs shows status text 28 and clears it.
  UpdateConnections(kRow, 1);
  EXPECT_EQ(host_.status_texts, (std::vector<int>{kStatusUpdatingConnections, 0}));
}

TEST_F(ConnectionPassTest, ASingleSegmentGetsThreeMoreAndTheNextPassBuildsFour) {
  TwoComponents(false);
  AppendLineSegment(Obj("pa3"), Seg(110, 55, 200, 85));
  MarkConnectionsForUpdate(Obj("pa3"));
  UpdateConnections(kRow, 0);
  EXPECT_EQ(Geometry("pa3").size(), 4u);
  EXPECT_EQ(Segments("pa3").size(), 3u);
  MarkConnectionsForUpdate(Obj("pa3"));
  UpdateConnections(kRow, 0);
  EXPECT_EQ(Segments("pa3").size(), 4u);
}

TEST_F(ConnectionPassTest, AZeroLengthMiddleSegmentJoinsItsNeighboursUnlessDragging) {
  const std::vector<LineSegment> five = {Seg(110, 55, 150, 55), Seg(150, 55, 150, 70),
                                         Seg(150, 70, 150, 70), Seg(150, 70, 150, 85),
                                         Seg(150, 85, 200, 85)};
  for (bool dragging : {true, false}) {
    SCOPED_TRACE(dragging);
    const int row = dragging ? 4 : 5;
    TwoComponents(false, row);
    const std::string pa = Format("pa%d", row);
    for (const LineSegment& s : five) AppendLineSegment(Obj(pa.c_str()), s);
    host_.view_dragging = dragging;
    UpdateConnections(row, 1);
    if (dragging) {
      EXPECT_EQ(Geometry(pa.c_str()).size(), 5u);
    } else {
      EXPECT_EQ(SegmentBoxes(pa.c_str()), Path({{110, 55}, {150, 55}, {150, 85}, {200, 85}}));
      EXPECT_EQ(Geometry(pa.c_str()).size(), 3u);
    }
  }
}

// A straight drop between two ports in line, stored as two zero-length segments and the drop
// (as a fresh route between ports in line comes out): moved along the line, the wire stays
// whole, the end segment running from the port to where the next segment begins.
TEST_F(ConnectionPassTest, AWireOfZeroLengthSegmentsStaysWholeWhenItsComponentMovesAlongIt) {
  for (int dy : {-6, 6}) {
    SCOPED_TRACE(dy);
    const int row = dy < 0 ? 4 : 5;
    const std::string top = Format("top%d", row), low = Format("low%d", row);
    const std::string pt = Format("pt%d", row), pl = Format("pl%d", row);
    Component(top.c_str(), 80, 30, 120, 50, row);
    Component(low.c_str(), 90, 57, 110, 67, row);
    PortAt(pt.c_str(), top.c_str(), 95, 45, row);
    PortAt(pl.c_str(), low.c_str(), 95, 52, row);
    Wire(Format("w%d", row).c_str(), pt.c_str(), pl.c_str(), {});
    for (const LineSegment& s :
         {Seg(100, 50, 100, 50), Seg(100, 50, 100, 50), Seg(100, 50, 100, 57)})
      AppendLineSegment(Obj(pt.c_str()), s);
    UpdateConnections(row, 1);
    MoveObject(Obj(top.c_str()), row, 0, dy * U, 0);
    MarkConnectionsForUpdate(Obj(top.c_str()));
    UpdateConnections(row, 0);
    EXPECT_EQ(SegmentBoxes(pt.c_str()), Path({{100, 50 + dy}, {100, 50}, {100, 50}, {100, 57}}));
    EXPECT_TRUE(IsContinuous(Geometry(pt.c_str())));
  }
}

TEST_F(ConnectionPassTest, ASelectedSegmentIsReselectedOnlyWhenItsBoxIsUnchanged) {
  TwoComponents(false);
  UpdateConnections(kRow, 1);
  Segments("pa3")[0]->mark = 1;
  Segments("pa3")[2]->mark = 1;
  KbObject* pb = Obj("pb3");
  pb->box[1] += 6 * U;
  pb->box[3] += 6 * U;
  MarkConnectionsForUpdate(pb);
  UpdateConnections(kRow, 0);
  const std::vector<KbObject*> segments = Segments("pa3");
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0]->mark, 1);
  EXPECT_EQ(segments[1]->mark, 0);
  EXPECT_EQ(segments[2]->mark, 0);
  EXPECT_EQ(SegmentBoxes("pa3"), Path({{110, 55}, {152, 55}, {152, 91}, {200, 91}}));
}

TEST_F(ConnectionPassTest, TeeJunctionsWithoutACommonFreeDirectionRouteVerticallyFirst) {
  PlaceJunction("ta", 100 * U, 100 * U);
  PlaceJunction("tb", 100 * U, 150 * U);
  // Block every direction of ta but left and of tb but right.
  AppendLineSegment(Obj("ta_2"), Seg(100, 100, 110, 100));
  AppendLineSegment(Obj("ta_3"), Seg(100, 100, 100, 90));
  AppendLineSegment(Obj("ta_4"), Seg(100, 100, 100, 110));
  AppendLineSegment(Obj("tb_2"), Seg(100, 150, 90, 150));
  AppendLineSegment(Obj("tb_3"), Seg(100, 150, 100, 140));
  AppendLineSegment(Obj("tb_4"), Seg(100, 150, 100, 160));
  Join("w", "ta_1", "tb_1");
  UpdateConnections(kRow, 1);
  const std::vector<Box> boxes = SegmentBoxes("ta_1");
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], UnitBox(100, 100, 100, 124));
  EXPECT_EQ(boxes[2], UnitBox(100, 124, 100, 150));
}

TEST_F(ConnectionPassTest, ATeeSegmentBlocksItsDirectionOnlyWhenLongerThanThreeUnits) {
  struct Case {
    LineSegment segment;
    bool holds;  // the junction's port holds it, else its peer (run backwards)
    int left, right, up, down;
  };
  const Case cases[] = {
      {{0, 0, 3072, 0}, true, 1, 1, 1, 1},
      {{0, 0, 3073, 0}, true, 1, 0, 1, 1},
      {{0, 0, -3073, 0}, true, 0, 1, 1, 1},
      {{0, 0, 0, 3073}, true, 1, 1, 1, 0},
      {{0, 0, 0, -3073}, true, 1, 1, 0, 1},
      // The peer's wire ends at the junction: (0,-5000) -> (0,0) leaves the junction upward.
      {{0, -5000, 0, 0}, false, 1, 1, 0, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::string name = Format("t%d", n++);
    PlaceJunction(name.c_str(), 0, 0);
    const std::string port = name + "_1";
    if (c.holds) {
      AppendLineSegment(Obj(port.c_str()), {0, 0, 0, 0});  // zero-length: skipped
      AppendLineSegment(Obj(port.c_str()), c.segment);
    } else {
      const std::string far = name + "_far";
      PlacePort(far.c_str(), nullptr, 0, -5000);
      Wire((name + "_w").c_str(), far.c_str(), port.c_str(), {c.segment});
    }
    int l = -1, r = -1, u = -1, d = -1;
    GetFreeTeeDirections(Obj(name.c_str()), &l, &r, &u, &d);
    EXPECT_EQ((std::vector<int>{l, r, u, d}), (std::vector<int>{c.left, c.right, c.up, c.down}));
  }
}

// Each sheet keeps its own marks: a pass on one sheet leaves another's pending, and that
// sheet's own pass rebuilds them.
TEST_F(ConnectionPassTest, MarksOnOneSheetSurviveAPassOnAnother) {
  TwoComponents(false, 3);
  TwoComponents(false, 4);
  UpdateConnections(3, 1);
  UpdateConnections(4, 1);
  KbObject* pb4 = Obj("pb4");
  pb4->box[1] += 6 * U;
  pb4->box[3] += 6 * U;
  MarkConnectionsForUpdate(pb4);
  MarkConnectionsForUpdate(Obj("pa3"));
  EXPECT_TRUE(ConnectionsDirty(3));
  EXPECT_TRUE(ConnectionsDirty(4));
  UpdateConnections(3, 0);
  EXPECT_FALSE(ConnectionsDirty(3));
  EXPECT_TRUE(ConnectionsDirty(4));
  EXPECT_EQ(pb4->update, 1);
  UpdateConnections(4, 0);
  EXPECT_FALSE(ConnectionsDirty(4));
  EXPECT_EQ(SegmentBoxes("pa4"), Path({{110, 55}, {152, 55}, {152, 91}, {200, 91}}));
}

TEST_F(ConnectionPassTest, SegmentNamesNeverReadPastAShortPeerNameNorTakeAnotherObject) {
  Component("l", 60, 40, 110, 70);
  Component("r", 200, 70, 250, 100);
  PortAt("pa", "l", 105, 50);
  PortAt("pb", "r", 195, 80);
  Join("w", "pa", "pb");
  // A damaged file gave a component the name the middle segment would get.
  KbObject* squatter = Component("pa~~1", 0, 0, 10, 10);
  UpdateConnections(kRow, 1);
  const std::vector<KbObject*> segments = Segments("pa");
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_STREQ(segments[0]->name, "pa~~0");
  EXPECT_STREQ(segments[2]->name, "pa~~2");
  EXPECT_NE(segments[1], squatter);
  EXPECT_EQ(Obj("pa~~1"), squatter);
  EXPECT_EQ(squatter->box[2], 10 * U);
  EXPECT_EQ(kb::SlotObject(squatter, SymText(names::kSymGate)), nullptr);
}

TEST_F(ConnectionPassTest, UnequalGeometryListsAreReadToTheShortest) {
  TwoComponents(false);
  for (const LineSegment& s : {Seg(110, 55, 150, 55), Seg(150, 55, 150, 85), Seg(150, 85, 200, 85)})
    AppendLineSegment(Obj("pa3"), s);
  Run(Format("OAV(pa3 %s SET INT 0)", SymText(names::kSymGeometryX1)));  // a fourth x1 only
  UpdateConnections(kRow, 1);
  EXPECT_EQ(SegmentBoxes("pa3"), Path({{110, 55}, {150, 55}, {150, 85}, {200, 85}}));
}

TEST_F(ConnectionPassTest, WithoutASegmentClassNothingIsBuilt) {
  TwoComponents(false);
  DeleteObject(Obj("Leitung"));
  UpdateConnections(kRow, 1);
  EXPECT_TRUE(Geometry("pa3").empty());
  EXPECT_FALSE(ConnectionsDirty(kRow));
}

TEST_F(ConnectionPassTest, OwnerlessPortsGetAJoinedRouteBetweenTheirPoints) {
  PlacePort("pa", nullptr, 10 * U, 10 * U);
  PlacePort("pb", nullptr, 70 * U, 40 * U);
  Join("w", "pa", "pb");
  UpdateConnections(kRow, 1);
  const std::vector<LineSegment> route = Geometry("pa");
  ASSERT_EQ(route.size(), 3u);
  EXPECT_TRUE(IsContinuous(route));
  EXPECT_EQ(route.front().x1, 10 * U);
  EXPECT_EQ(route.front().y1, 10 * U);
  EXPECT_EQ(route.back().x2, 70 * U);
  EXPECT_EQ(route.back().y2, 40 * U);
}

}  // namespace
