/*
 * Exercises ConnectPorts with the three kinds of target it handles here: another port, a junction,
 * and a wire segment. A plain link gives the two ports a common wire; a drop on a segment splits
 * that wire around a new junction; and two segments joined get one junction each, linked together.
 * The tests build wires through the fixture, make the call, then read back peers, wires, line
 * geometry and object counts. The call returns the junction it made and null for a plain link as
 * well as for a refusal, so success of a plain link has to be read from Peer.
 */
#include <gtest/gtest.h>

#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/wire_links.h"
#include "tests/kb_wiring/wiring_fixture.h"

namespace {

using Wiring = WiringTest;

TEST_F(Wiring, APortLinkedToItselfOrAnotherMediumChangesNothing) {
  Component("c1", 0, 0, 20, 20);
  Component("c2", 50, 0, 70, 20);
  KbObject* p = PointAt("p", "c1", 25, 10);
  KbObject* h = PointAt("h", "c2", 45, 10, "HConnection");
  // Counted after the objects are placed, so an equal count at the end shows that the refused
  // calls left no wire or helper object behind.
  const int objects = ObjectTableCount();
  EXPECT_EQ(ConnectPorts(p, p, 0, 0, 0), nullptr);
  EXPECT_EQ(ConnectPorts(p, h, 0, 0, 0), nullptr);
  EXPECT_EQ(Peer(p), nullptr);
  EXPECT_EQ(Peer(h), nullptr);
  EXPECT_EQ(ObjectTableCount(), objects);
}

TEST_F(Wiring, APlainLinkRunsTheLinkStepAndNamesTheWire) {
  Component("c1", 0, 0, 20, 20);
  Component("c2", 50, 0, 70, 20);
  KbObject* p = PointAt("0003p1", "c1", 25, 10);
  KbObject* q = PointAt("0003q1", "c2", 45, 10);
  host_.sheet(kRow).new_object_layer = 5;
  EXPECT_EQ(ConnectPorts(p, q, 0, 0, 0), nullptr);
  KbObject* wire = WireOf(p);
  // The checks below read through the wire pointer, so the test has to stop here if there is none.
  ASSERT_NE(wire, nullptr);
  EXPECT_STREQ(wire->name, "0003p1-q1");
  EXPECT_EQ(IsInstanceOf(wire, "PLine"), 1);
  EXPECT_EQ(WireOf(q), wire);
  EXPECT_EQ(Peer(p), q);
  EXPECT_EQ(Peer(q), p);
  // The wire's peer slot and its first port slot both hold the first argument and the second port
  // slot holds the second, so the order of the arguments matters.
  EXPECT_EQ(kb::SlotObject(wire, SymText(names::kSymPeer)), p);
  EXPECT_EQ(kb::SlotObject(wire, SymText(names::kSymTPort1)), p);
  EXPECT_EQ(kb::SlotObject(wire, SymText(names::kSymTPort2)), q);
  EXPECT_EQ(kb::ReadSlot<int>(wire, SymText(names::kSymLayer)), 5);
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(Wiring, WireNamesDropTheSheetNumberOfTheSecondName) {
  // The second name loses its first four characters, whatever is left being appended: 0003b gives
  // b and 00049 gives 9. A name of four characters or fewer adds nothing, but the dash stays.
  struct Case {
    const char* first;
    const char* second;
    const char* name;
  } cases[] = {{"0003a", "0003b", "0003a-b"},
               {"x", "0003", "x-"},
               {"x", "abc", "x-"},
               {"x", "", "x-"},
               {"", "00049", "-9"}};
  for (const Case& c : cases) {
    // The two objects carry nothing but a name, so the result has to come from the names alone.
    KbObject a{}, b{};
    a.name = const_cast<char*>(c.first);
    b.name = const_cast<char*>(c.second);
    EXPECT_EQ(wiring::WireName(&a, &b), c.name) << c.first << " " << c.second;
  }
}

TEST_F(Wiring, ADropOnALinkedPortCutsItsOldWireAndKeepsTheMovedGeometry) {
  WiredPair("m", {{0, 0}, {40, 0}, {40, 30}});
  WiredPair("o", {{100, 0}, {140, 0}});
  KbObject* moved = Obj("ma");
  KbObject* target = Obj("oa");
  // Taken before the call, because the wire between ma and mb is removed by it and the moved end
  // must keep this path.
  const std::vector<LineSegment> geometry = Geometry("ma");
  ConnectPorts(moved, target, 0, 0, 0);
  EXPECT_EQ(Peer(moved), target);
  EXPECT_EQ(Peer(target), moved);
  EXPECT_EQ(Geometry("ma"), geometry);
  // The far ends of both old wires, mb and ob, must lose their peer, their wire and their line
  // geometry together, since a leftover of any of them would describe a wire that is gone.
  for (const char* cut : {"mb", "ob"}) {
    EXPECT_EQ(Peer(Obj(cut)), nullptr) << cut;
    EXPECT_EQ(WireOf(Obj(cut)), nullptr) << cut;
    EXPECT_TRUE(Geometry(cut).empty()) << cut;
  }
  EXPECT_EQ(FindObject("mw"), nullptr);
  EXPECT_EQ(FindObject("ow"), nullptr);
}

TEST_F(Wiring, AJunctionGoesIntoTheWireAndSplitsItsGeometry) {
  WiredPair("", {{0, 0}, {80, 0}, {80, 40}, {120, 40}});
  KbObject* segment = SegmentAt("s0", "a", 0, 0, 80, 0);
  Component("c", 100, 100, 120, 120);
  KbObject* p = PointAt("p", "c", 105, 95);
  host_.undo.clear();
  // The pointer is 7 units off the segment in y, yet the junction must land on the line at y 0.
  // The port's x of 105 is 65 units from the drop at 40, too far to pull the junction sideways.
  KbObject* junction = ConnectPorts(p, segment, 0, 40 * U, 7 * U);
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(IsInstanceOf(junction, "PTriconnection"), 1);
  EXPECT_EQ(Centre(junction), std::make_pair(40 * U, 0));
  // The holder keeps the cut first segment as two halves; the junction's second port the rest.
  EXPECT_EQ(Geometry("a"), (std::vector<LineSegment>{Seg(0, 0, 20, 0), Seg(20, 0, 40, 0)}));
  // The rest begins with the second part of the cut segment, from 40 to 80, followed by the two
  // untouched segments.
  KbObject* x = JunctionPort(junction, 1);
  EXPECT_EQ(ReadLineGeometry(x), (std::vector<LineSegment>{Seg(40, 0, 80, 0), Seg(80, 0, 80, 40),
                                                           Seg(80, 40, 120, 40)}));
  // The junction's ports have fixed roles after a split: index 0 faces the old holder a, index 1
  // the far end b, index 2 takes the dropped port, and index 3 stays free for a later link.
  EXPECT_EQ(Peer(Obj("a")), JunctionPort(junction, 0));
  EXPECT_EQ(Peer(Obj("b")), x);
  EXPECT_EQ(Peer(p), JunctionPort(junction, 2));
  EXPECT_EQ(Peer(JunctionPort(junction, 3)), nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(JunctionPort(junction, i)->mark, kMarkInternal);
  // The halves' wires: the first from a, the second held by the junction's port.
  EXPECT_EQ(kb::SlotObject(WireOf(x), SymText(names::kSymTPort1)), x);
  EXPECT_EQ(kb::ReadSlot<int>(WireOf(x), SymText(names::kSymLineWidth)), 1);
  EXPECT_EQ(FindObject("w"), nullptr);  // the old wire object went
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(Wiring, AJunctionSnapsInLineWithAPortWithinSixteenUnits) {
  // The drop is at x 40 and the limit itself is excluded: 55 is 15 away and pulls the junction to
  // 55, while 56 and 24 are 16 away and leave it at 40.
  struct Case {
    int port_x;  // whole units
    int junction_x;
  } cases[] = {{55, 55}, {56, 40}, {45, 45}, {24, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port_x);
    WiredPair("", {{0, 0}, {80, 0}});
    KbObject* segment = SegmentAt("s0", "a", 0, 0, 80, 0);
    Component("c", 100, 100, 120, 120);
    KbObject* p = PointAt("p", "c", c.port_x, 35);
    KbObject* junction = ConnectPorts(p, segment, 0, 40 * U, 0);
    ASSERT_NE(junction, nullptr);
    EXPECT_EQ(Centre(junction), std::make_pair(c.junction_x * U, 0));
    TearDown();
    SetUp();
  }
}

TEST_F(Wiring, OnAVerticalSegmentTheJunctionStaysOnTheSegment) {
  WiredPair("", {{0, 0}, {0, 80}});
  KbObject* segment = SegmentAt("s0", "a", 0, 0, 0, 80);
  Component("c", 100, 100, 120, 120);
  // The port's x is only 3 units from the segment, but snapping in x would take the junction off a
  // vertical line, so x must stay 0.
  KbObject* p = PointAt("p", "c", 3, 55);
  KbObject* junction = ConnectPorts(p, segment, 0, 30 * U, 40 * U);
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(Centre(junction).first, 0);
  // In y the port is 15 units from the pointer: in line with it.
  EXPECT_EQ(Centre(junction).second, 55 * U);
}

TEST_F(Wiring, TheNearestFreePortOfAJunctionIsTakenTiesToTheFirst) {
  // The expected value is an index from 0. The box starts at x 40, so offset 10 means x 50, where
  // the first two ports tie and the first wins unless it is linked. Offset 5 means x 45, which is
  // 5 from the first three ports, and again the first wins.
  struct Case {
    int x_offset;  // whole units from the junction's box corner
    int linked_first;
    int expected;
  } cases[] = {{10, 0, 0}, {10, 1, 1}, {0, 0, 2}, {20, 0, 3}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_offset);
    KbObject* j = PlaceJunction("j", 50 * U, 50 * U);  // box 40..60
    // Ports 1 and 2 at the centre, port 3 at the left edge, port 4 at the right edge.
    const int xs[4] = {50, 50, 40, 60};
    for (int i = 0; i < 4; ++i) {
      KbObject* port = JunctionPort(j, i);
      port->box[0] = xs[i] * U - kPortHalfBox;
      port->box[2] = xs[i] * U + kPortHalfBox;
    }
    Component("c0", 0, 0, 10, 10);
    // Links port index 0 beforehand, so the same drop at offset 10 has to fall to index 1.
    if (c.linked_first)
      ConnectPorts(PointAt("busy", "c0", 20, 20), JunctionPort(j, 0), 0, 10 * U, 0);
    Component("c", 100, 0, 120, 20);
    KbObject* p = PointAt("p", "c", 95, 10);
    ConnectPorts(p, j, 0, c.x_offset * U, 0);
    EXPECT_EQ(Peer(p), JunctionPort(j, c.expected));
    TearDown();
    SetUp();
  }
}

TEST_F(Wiring, NullAndDeadEntriesOfAPortListArePassedOver) {
  KbObject* j = PlaceJunction("j", 50 * U, 50 * U);
  // The null entry goes to the front of the list, so a walk over the ports meets it before any
  // real one.
  kb::InsertSlot(j, SymText(names::kSymPortList), 0, static_cast<KbObject*>(nullptr));
  Component("c", 100, 0, 120, 20);
  KbObject* p = PointAt("p", "c", 95, 10);
  ConnectPorts(p, j, 0, 0, 0);
  EXPECT_EQ(Peer(p), JunctionPort(j, 0));
}

TEST_F(Wiring, TwoPneumaticWiresJoinedGetTwoLinkedJunctions) {
  WiredPair("h", {{0, 0}, {80, 0}});
  WiredPair("v", {{40, -40}, {40, 40}});
  KbObject* horizontal = SegmentAt("sh", "ha", 0, 0, 80, 0);
  KbObject* vertical = SegmentAt("sv", "va", 40, -40, 40, 40);
  // The last click differs from the drop point with x and y swapped, which lets the undo text
  // below tell them apart.
  GetSelectionState().last_click_point = {0, 40 * U};
  host_.undo.clear();
  KbObject* first = ConnectPorts(vertical, horizontal, 0, 40 * U, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(IsInstanceOf(first, "PTriconnection"), 1);
  EXPECT_EQ(Centre(first), std::make_pair(40 * U, 0));
  EXPECT_EQ(CountInstances("PTriconnection"), 2);
  // The wires have four end points and the two junctions four ports each, which makes twelve. Any
  // point made just for the join would raise the count.
  EXPECT_EQ(CountInstances("PConnection"), 4 + 8);  // no temporary point is left
  KbObject* free_port = JunctionPort(first, 2);
  // The second junction is reached from the first: its port at index 2 is linked to a port whose
  // owner is the second junction.
  KbObject* second = Owner(Peer(free_port));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(IsInstanceOf(second, "PTriconnection"), 1);
  EXPECT_EQ(Centre(second), std::make_pair(40 * U, 0));
  EXPECT_EQ(Peer(Obj("va")), JunctionPort(second, 0));
  EXPECT_EQ(Peer(Obj("vb")), JunctionPort(second, 1));
  ASSERT_EQ(host_.undo.size(), 1u);
  // The last two numbers match the last click point, 0 and 40 * 1024 = 40960, and not the drop
  // point, which would read 40960 0. One entry covers both splits and the link.
  EXPECT_EQ(host_.undo[0], "connection 3 0 40960");
}

TEST_F(Wiring, AWireOfNoMediumClassOrAHalfLinkedWireIsNotJoinedAndLeavesNothing) {
  for (int half_linked = 0; half_linked < 2; ++half_linked) {
    SCOPED_TRACE(half_linked);
    WiredPair("h", {{0, 0}, {80, 0}});
    // The first pass gives the second wire a class of no medium. The second pass uses a proper
    // class but removes the peer slot from one end of the first wire.
    WiredPair("v", {{40, -40}, {40, 40}}, half_linked ? "PLine" : "Wire");
    if (half_linked) circuit_slots::DeleteOwnSlotNamed(Obj("ha"), SymText(names::kSymPeer));
    KbObject* horizontal = SegmentAt("sh", "ha", 0, 0, 80, 0);
    KbObject* vertical = SegmentAt("sv", "va", 40, -40, 40, 40);
    // Both refusals must leave the table at this size, so a junction or helper made before the
    // refusal would show.
    const int objects = ObjectTableCount();
    EXPECT_EQ(ConnectPorts(vertical, horizontal, 0, 40 * U, 0), nullptr);
    EXPECT_EQ(ObjectTableCount(), objects);
    EXPECT_EQ(CountInstances("PTriconnection"), 0);
    TearDown();
    SetUp();
  }
}

TEST_F(Wiring, ALongWireSplitKeepsEverySegment) {
  // 600 segments, a staircase from (0,0); the cut is made in segment 550.
  std::vector<LineSegment> steps;
  int x = 0, y = 0;
  for (int i = 0; i < 600; ++i) {
    // Even segments run across and odd ones down, so number 550 is horizontal and can be cut by an
    // x offset.
    const bool across = i % 2 == 0;
    const LineSegment s = across ? Seg(x, y, x + 10, y) : Seg(x, y, x, y + 10);
    steps.push_back(s);
    (across ? x : y) += 10;
  }
  Component("ca", -30, -10, -10, 10);
  Component("cb", x + 10, y - 10, x + 30, y + 10);
  PointAt("a", "ca", 0, 0);
  PointAt("b", "cb", x, y);
  Wire("w", "a", "b", steps);
  const LineSegment cut = steps[550];
  KbObject* segment = Segment("s550", "a");
  segment->box[0] = cut.x1;
  segment->box[1] = cut.y1;
  segment->box[2] = cut.x2;
  segment->box[3] = cut.y2;
  Component("c", -100, -100, -80, -80);
  KbObject* p = PointAt("p", "c", -90, -75);
  // The offset counts from the segment's own corner: 5 units is the middle of this 10 unit line,
  // which itself begins at x 2750.
  KbObject* junction = ConnectPorts(p, segment, 0, 5 * U, 0);
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(Geometry("a").size(), 551u);
  EXPECT_EQ(ReadLineGeometry(JunctionPort(junction, 1)).size(), 50u);
  EXPECT_EQ(ReadLineGeometry(JunctionPort(junction, 1)).back(), steps.back());
}

}  // namespace
