/*
 * Checks how drawing a component reads its state from knowledge base slots, picks a symbol and a
 * marker, and in some cases moves the object and writes slots back. The tests build objects with
 * commands, wrap one in a ComponentFrame and call a view function on it. They then compare the
 * returned symbol name, the object's box and slots, and the calls kept by the recorders drawing_
 * and details_. What one draw writes is input to the next, so loops delete their objects or clear
 * the recorder between rounds. U is 1,024, so 40 units are 40,960.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/sensor_rail.h"
#include "view/state_symbols.h"
#include "view/switched_positions.h"

namespace {

using Strings = std::vector<std::string>;

// Switched-position components, state symbols with their marker, and sensor rails, drawn
// directly from a frame onto the recorders.
class ComponentStatesTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    // The Marker class has to exist before the loop below places the three markers, so the class
    // commands run first.
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrSwitchedPositionKindClass)),
         Format("OCO(%s [rechteck])", StrText(names::kStrSecondSwitchedPositionKindClass)),
         Format("OCO(%s [rechteck])", StrText(names::kStrSensorRailClass)), "OCO(Marker [])"});
    for (int m : {names::kStrFirstMarkerObject, names::kStrSecondMarkerObject,
                  names::kStrThirdMarkerObject})
      Place(StrText(m), "Marker", 0, 0, U, U, 0);
  }
  // The order of the markers matters. The tests below expect entry 0 to the left of a switched
  // component, entry 2 to its right, and entry 1 for a marked state or a compact right actuation.
  ComponentFrame Frame(KbObject* o, int angle, int kind) {
    ComponentFrame f = FrameOf(o, angle);
    f.kind = kind;
    f.circuit_sheet = true;
    f.markers[0] = FindObject(StrText(names::kStrFirstMarkerObject));
    f.markers[1] = FindObject(StrText(names::kStrSecondMarkerObject));
    f.markers[2] = FindObject(StrText(names::kStrThirdMarkerObject));
    return f;
  }
  // A kind-24 component 40 x 30 units at (100, 100) units in position "a", whose width facet
  // is `facet_width` and whose width slot holds `slot_width`.
  KbObject* Switched(int facet_width, int slot_width, int angle) {
    // The box is 40 units wide whatever `slot_width` says. The slot stands for the width the
    // symbol had when last drawn, so a difference between it and the facet is what makes the draw
    // move the object.
    KbObject* o = Place("sw", StrText(names::kStrSwitchedPositionKindClass), 100 * U, 100 * U,
                        140 * U, 130 * U);
    const char* position = StrText(names::kStrSwitchPositionSlot);
    // A facet's name is a prefix followed by a position: in position a the width and the symbol
    // come from the two facets ending in a. The CROSSED facet names the symbol shown when there is
    // no position.
    Run({Format("OSV(sw %s SYMBOL a)", position),
         Format("OSFV(sw %s %sa INT %d)", position, StrText(names::kStrWidthPrefix), facet_width),
         Format("OSFV(sw %s %sa STRING sym_a)", position, StrText(names::kStrStatePrefix)),
         Format("OSFV(sw %s %sCROSSED STRING sym_x)", position, StrText(names::kStrStatePrefix)),
         Format("OSV(sw %s INT %d)", StrText(names::kStrSymbolWidthSlot), slot_width),
         Format("OSV(sw %s INT %d)", SymText(names::kSymAngle), angle)});
    return o;
  }
};

// The object moves by the facet's width less the slot's, along the direction its angle gives. A
// facet of 40 counts as 40 x 1,024 = 40,960, so against a slot of 30,720 the move is 10,240: right
// at 0 degrees, left at 180, up at 90 and down at 270. A facet of 40,960 is taken as it is and
// gives the same move.
TEST_F(ComponentStatesTest, WidthChangeMovesTheSymbolSoThatItStaysAnchored) {
  struct Case {
    int angle, facet, slot, dx, dy;
  };
  const Case cases[] = {
      {0, 40, 30720, 10240, 0},    {180, 40, 30720, -10240, 0}, {90, 40, 30720, 0, -10240},
      {270, 40, 30720, 0, 10240},  {0, 40, 40960, 0, 0},  // equal widths: neither moved nor resized
      {0, 40960, 30720, 10240, 0},                        // a width of 1,024 or more is in units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    KbObject* o = Switched(c.facet, c.slot, c.angle);
    ComponentFrame f = Frame(o, c.angle, 24);
    const char* symbol = view::DrawSwitchedPosition(f);
    EXPECT_STREQ(symbol, "sym_a");
    EXPECT_EQ(o->box[0], 100 * U + c.dx);
    EXPECT_EQ(o->box[1], 100 * U + c.dy);
    // The draw also updates the frame it is given. If x and y kept the old corner, later drawing
    // from the same frame would miss the moved object.
    EXPECT_EQ(f.x, o->box[0]);
    EXPECT_EQ(f.y, o->box[1]);
    // The new width is stored in units, also when the facet held the plain 40. This makes the
    // difference zero on the next draw, so the object does not creep.
    EXPECT_EQ(kb::ReadSlot<int>(o, StrText(names::kStrSymbolWidthSlot)), 40960);
    // The next round places an object of the same name, so this one is removed first.
    Run("ODO(sw)");
  }
}

// A configurable valve 72 x 24 units at (100, 100) units, drawn at its first position's offset
// of 12 units and now in its second position, whose offset is -12: its port "cv_body" lies on
// its body, off the grid, and "cv_side" is named as a side port. The offsets are the position
// slot's facets; `offset_slots` keeps them in slots of their own instead, as a file does.
class ValveSlideTest : public ComponentStatesTest {
 protected:
  void SetUp() override {
    ComponentStatesTest::SetUp();
    Run({Format("OCO(%s [rechteck])", kb_class::kDxf),
         Format("OCO(%s [%s])", StrText(names::kStrCombiValveClass), kb_class::kDxf),
         Format("OCO(%s [Connection])", SymText(names::kSymPneumaticPoint))});
  }
  // The slot for the drawn offset holds 12 x 1,024, while the offsets per position are plain 12
  // and -12. The move to p2 is therefore (-12 - 12) x 1,024 = -24,576, or 24 units to the left at
  // angle 0.
  KbObject* Valve(int angle, bool offset_slots) {
    KbObject* o =
        Place("cv", StrText(names::kStrCombiValveClass), 100 * U, 100 * U, 172 * U, 124 * U);
    Place("cv_body", SymText(names::kSymPneumaticPoint), 130 * U, 110 * U, 140 * U, 120 * U);
    Place("cv_side", SymText(names::kSymPneumaticPoint), 95 * U, 107 * U, 105 * U, 117 * U);
    const char* pos = StrText(names::kStrValvePositionSlot);
    const char* marker = StrText(names::kStrValveOffsetMarker);
    Run({Format("OSV(cv %s SYMBOL p2)", pos),
         Format("OSV(cv %s INT %d)", SymText(names::kSymRestOffset), 12 * U),
         Format("OSV(cv %s INT %d)", SymText(names::kSymAngle), angle),
         Format("OAV(cv %s SET OBJECT cv_body)", SymText(names::kSymPortList)),
         Format("OAV(cv %s SET OBJECT cv_side)", SymText(names::kSymPortList)),
         Format("OAV(cv %s SET SYMBOL cv_side)", StrText(names::kStrLeftPortsSlot))});
    // Both ways of keeping an offset use the same name, marker plus position. They differ only in
    // whether it is a slot of the valve or a facet of its position slot.
    for (const auto& [position, offset] : {std::pair{"p1", 12}, std::pair{"p2", -12}})
      Run(offset_slots ? Format("OSV(cv %s%s INT %d)", marker, position, offset)
                       : Format("OSFV(cv %s %s%s INT %d)", pos, marker, position, offset));
    return o;
  }
  // Copies the coordinates, so a box taken before the draw keeps its old values when the object
  // moves.
  static std::vector<int> Box(const KbObject* o) {
    return {o->box[0], o->box[1], o->box[2], o->box[3]};
  }
  // Shifts both corners by the same amount, so a comparison with the result also shows that the
  // size has not changed.
  static std::vector<int> Moved(std::vector<int> box, int dx, int dy) {
    return {box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy};
  }
  void Remove() { Run({"ODO(cv)", "ODO(cv_body)", "ODO(cv_side)"}); }
};

// The slide of -24 units runs along the valve's own axis: left at 0 degrees, right at 180, down at
// 90 and up at 270. A side port has to go with the body to stay on its edge, while cv_body keeps
// its place.
TEST_F(ValveSlideTest, TheBodySlidesByTheOffsetAndOnlyItsSidePortsGoWithIt) {
  host_.options.grid_snap = true;  // the slide is exact even where moves snap to the grid
  struct Case {
    int angle, dx, dy;
  };
  for (const Case& c :
       {Case{0, -24 * U, 0}, Case{180, 24 * U, 0}, Case{90, 0, 24 * U}, Case{270, 0, -24 * U}}) {
    SCOPED_TRACE(c.angle);
    KbObject* valve = Valve(c.angle, false);
    KbObject* body = FindObject("cv_body");
    KbObject* side = FindObject("cv_side");
    const std::vector<int> at_rest = Box(valve), body_box = Box(body), side_box = Box(side);
    ComponentFrame f = Frame(valve, c.angle, 0);
    // Emptied after the valve is built, so that the count below covers the slide alone.
    host_.rect_redraws.clear();
    view::FollowValvePosition(f);
    EXPECT_EQ(Box(valve), Moved(at_rest, c.dx, c.dy));
    EXPECT_EQ(f.x, valve->box[0]);
    EXPECT_EQ(f.y, valve->box[1]);
    EXPECT_EQ(kb::ReadSlot<int>(valve, SymText(names::kSymRestOffset)), -12 * U);
    EXPECT_EQ(Box(body), body_box);
    EXPECT_EQ(Box(side), Moved(side_box, c.dx, c.dy));
    // What it left and where it went are painted again, after the paint under way.
    ASSERT_EQ(host_.rect_redraws.size(), 1u);
    const auto& r = host_.rect_redraws[0];
    EXPECT_FALSE(r.update_now);
    // The rectangle must cover both the old box and the new one, or a part of the valve would stay
    // behind on screen. The comparisons leave room for a margin around them.
    EXPECT_LE(r.x0, std::min(at_rest[0], valve->box[0]));
    EXPECT_LE(r.y0, std::min(at_rest[1], valve->box[1]));
    EXPECT_GE(r.x1, std::max(at_rest[2], valve->box[2]));
    EXPECT_GE(r.y1, std::max(at_rest[3], valve->box[3]));
    // Drawn again in the same position, it stays.
    view::FollowValvePosition(f);
    // The first call stored -12 units as the drawn offset. The second finds the same offset for
    // p2, so the difference is 0 and no further redraw is asked for.
    EXPECT_EQ(Box(valve), Moved(at_rest, c.dx, c.dy));
    EXPECT_EQ(host_.rect_redraws.size(), 1u);
    Remove();
  }
}

TEST_F(ValveSlideTest, ARereadValveFindsItsOffsetsInTheirSlotsAndOneWithoutStays) {
  struct Case {
    const char* what;
    bool offset_slots;
    bool drawn_offset;  // the slot of the offset it is drawn at
    int dx;
  };
  for (const Case& c :
       {Case{"offset slots", true, true, -24 * U}, Case{"no drawn offset", false, false, 0},
        Case{"no drawn offset, offset slots", true, false, 0}}) {
    SCOPED_TRACE(c.what);
    KbObject* valve = Valve(0, c.offset_slots);
    // Without the drawn offset there is nothing to subtract the position's offset from. The valve
    // then has to stay where it is, wherever the offsets are kept.
    if (!c.drawn_offset) Run(Format("ORS(cv %s)", SymText(names::kSymRestOffset)));
    const std::vector<int> at_rest = Box(valve);
    ComponentFrame f = Frame(valve, 0, 0);
    view::FollowValvePosition(f);
    EXPECT_EQ(Box(valve), Moved(at_rest, c.dx, 0));
    Remove();
  }
}

TEST_F(ComponentStatesTest, NoPositionIsCrossedAndAMissingWidthFacetKeepsTheWidth) {
  KbObject* o = Switched(40, 30720, 0);
  Run(Format("ORS(sw %s)", StrText(names::kStrSwitchPositionSlot)));
  // Only the CROSSED facet is put back after the slot is removed. The slot then has a symbol for
  // the crossed state but neither a position nor a width.
  Run(Format("OSFV(sw %s %sCROSSED STRING sym_x)", StrText(names::kStrSwitchPositionSlot),
             StrText(names::kStrStatePrefix)));
  ComponentFrame f = Frame(o, 0, 24);
  EXPECT_STREQ(view::DrawSwitchedPosition(f), "sym_x");
  EXPECT_EQ(o->box[0], 100 * U);
  // The width facet of 40 went with the slot, so the 30,720 stays and the box is not moved.
  EXPECT_EQ(kb::ReadSlot<int>(o, StrText(names::kStrSymbolWidthSlot)), 30720);
}

TEST_F(ComponentStatesTest, PositionAWhileEditingDrawsTheMarkerBesideTheComponent) {
  // Facet and slot agree on 40 units here, so the component does not move and the marker's place
  // follows from the original corner: 102,400 - 18,432 = 83,968.
  KbObject* o = Switched(40, 40960, 0);
  Run(Format("OSV(sw %s SYMBOL a)", StrText(names::kStrPositionASlot)));
  ComponentFrame f = Frame(o, 0, 24);
  // The mark of the frame is passed on to the marker's draw call, which is why m1 is expected here
  // and m0 in the other tests.
  o->mark = 1;
  f.mark = 1;
  view::DrawSwitchedPosition(f);
  EXPECT_EQ(drawing_.Starting("component"),
            Strings{Format("component MARKER_1 %d,%d m1", 100 * U - 18432, 100 * U)});
  // Running shows no marker.
  drawing_.calls.clear();
  f.running = true;
  view::DrawSwitchedPosition(f);
  EXPECT_TRUE(drawing_.Starting("component").empty());
}

// The marker appears because the state on equals the value of the marked state slot. Its place is
// taken from the middle of one side of the box, a different side for each angle. At 0 degrees that
// gives x = 102,400 - 10,240 = 92,160 and y = 102,400 + 15,360 - 18,432 = 99,328.
TEST_F(ComponentStatesTest, MarkedStateDrawsTheSecondMarkerAtEachQuarterTurn) {
  KbObject* o = Place("v", "Valve", 100 * U, 100 * U, 140 * U, 130 * U);
  Run({Format("OSV(v %s SYMBOL pos)", SymText(names::kSymSwitchSlot)), "OSV(v pos SYMBOL on)",
       Format("OSFV(v pos %son STRING sym_on)", StrText(names::kStrStatePrefix)),
       Format("OSV(v %s SYMBOL on)", StrText(names::kStrMarkedStateSlot))});
  struct Case {
    int angle, x, y;
  };
  const int x = 100 * U, y = 100 * U, hw = 20 * U, hh = 15 * U;
  const Case cases[] = {{0, x - 10240, y + hh - 18432},
                        {90, x + hw - 18432, y + 2 * hh + 10240},
                        {180, x + 2 * hw + 3072, y + hh - 18432},
                        {270, x + hw + 18432, y - 10240}};
  for (const Case& c : cases) {
    drawing_.calls.clear();
    EXPECT_STREQ(view::StateSymbolName(Frame(o, c.angle, 1)), "sym_on");
    EXPECT_EQ(drawing_.Starting("component"),
              Strings{Format("component MARKER_2 %d,%d m0", c.x, c.y)});
    KbObject* marker = FindObject("MARKER_2");
    // The draw writes the component's angle to the marker, except that at 180 degrees the marker
    // stays upright and only changes sides.
    EXPECT_EQ(kb::ReadSlot<int>(marker, SymText(names::kSymAngle)), c.angle == 180 ? 0 : c.angle);
  }
  // Another state: no marker.
  Run("OSV(v pos SYMBOL off)");
  drawing_.calls.clear();
  // The state off has no symbol facet, so the result is null and callers have to expect that. It
  // also differs from the marked state.
  EXPECT_EQ(view::StateSymbolName(Frame(o, 0, 1)), nullptr);
  EXPECT_TRUE(drawing_.Starting("component").empty());
}

// The switch slot names pos, whose value is on, but the override sends the read to other, whose
// value is off. The symbol still comes from the facets of pos, so the result is sym_off.
TEST_F(ComponentStatesTest, OverrideSlotNamesWhereTheStateIs) {
  KbObject* o = Place("v", "Valve", 0, 0, 40 * U, 30 * U);
  Run({Format("OSV(v %s SYMBOL pos)", SymText(names::kSymSwitchSlot)), "OSV(v pos SYMBOL on)",
       "OSV(v other SYMBOL off)",
       Format("OSFV(v pos %son STRING sym_on)", StrText(names::kStrStatePrefix)),
       Format("OSFV(v pos %soff STRING sym_off)", StrText(names::kStrStatePrefix)),
       Format("OSV(v %s SYMBOL other)", StrText(names::kStrStateOverrideSlot))});
  EXPECT_STREQ(view::StateSymbolName(Frame(o, 0, 1)), "sym_off");
}

TEST_F(ComponentStatesTest, ContactTakesTheFacetOfItsActuatingElement) {
  Run({Format("OCO(%s [rechteck])", StrText(names::kStrMakeContactKindClass)),
       Format("OCO(%s [rechteck])", StrText(names::kStrRelayKindClass))});
  KbObject* contact = Place("k", StrText(names::kStrMakeContactKindClass), 0, 0, 10 * U, 20 * U);
  // The slot on the contact is named after the class of the element that actuates it. Its facets
  // hold the symbols to use once an element of that class with the designation K1 is found.
  const char* relay_class = StrText(names::kStrRelayKindClass);
  Run({Format("OSV(k %s STRING K1)", StrText(names::kStrDesignationSlot)),
       Format("OSV(k %s SYMBOL pos)", SymText(names::kSymSwitchSlot)), "OSV(k pos SYMBOL on)",
       Format("OSFV(k pos %son STRING own_on)", StrText(names::kStrStatePrefix)),
       Format("OSV(k %s STRING x)", relay_class),
       Format("OSFV(k %s %son STRING relay_on)", relay_class, StrText(names::kStrStatePrefix))});
  // No element of that designation: the state slot's own facet.
  EXPECT_STREQ(view::StateSymbolName(Frame(contact, 0, 15)), "own_on");
  Place("relay", relay_class, 50 * U, 0, 60 * U, 20 * U);
  Run(Format("OSV(relay %s STRING K1)", StrText(names::kStrDesignationSlot)));
  EXPECT_STREQ(view::StateSymbolName(Frame(contact, 0, 15)), "relay_on");
  // Kinds other than the contacts and limit switches never ask the element.
  EXPECT_STREQ(view::StateSymbolName(Frame(contact, 0, 1)), "own_on");
}

// The slot for port B names portB, which holds the port pb of designation S2. The valve lv carries
// the same label and has its piston at 0, so the port counts as sensed and position c is taken
// instead of the default a.
TEST_F(ComponentStatesTest, TwoSidedComponentShowsTheRightMarkerAtItsSensedPosition) {
  Run({Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5)),
       Format("OCO(%s [rechteck])", StrText(names::kStrRollerValveKindClass))});
  KbObject* o = Place("sw", StrText(names::kStrSecondSwitchedPositionKindClass), 100 * U, 100 * U,
                      140 * U, 130 * U);
  Place("pb", StrText(names::kStrPortClassKind5), 130 * U, 130 * U, 140 * U, 140 * U);
  Place("lv", StrText(names::kStrRollerValveKindClass), 0, 0, 20 * U, 20 * U);
  const char* position = StrText(names::kStrSwitchPositionSlot);
  Run({Format("OSV(pb %s STRING S2)", StrText(names::kStrDesignationSlot)),
       Format("OAV(sw %s SET OBJECT pb)", SymText(names::kSymPortList)), "OSV(sw portB OBJECT pb)",
       Format("OSV(sw %s STRING portA)", StrText(names::kStrPositionPortSlotA)),
       Format("OSV(sw %s STRING portB)", StrText(names::kStrPositionPortSlotB)),
       Format("OSV(sw %s SYMBOL a)", StrText(names::kStrDefaultPositionSlot)),
       Format("OSV(sw %s SYMBOL b)", StrText(names::kStrPositionASlot)),
       "OSV(sw SWITCHED_POS_R SYMBOL c)",
       Format("OSV(sw %s SYMBOL %s)", StrText(names::kStrActuationTypeSlot),
              StrText(names::kStrSensorActuationValue)),
       Format("OSFV(sw %s %sc STRING sym_c)", position, StrText(names::kStrStatePrefix)),
       Format("OSV(lv %s STRING S2)", StrText(names::kStrLabelSlot1))});
  SetFloat("lv", StrText(names::kStrPistonPositionSlot), 0);
  ComponentFrame f = Frame(o, 0, 38);
  EXPECT_STREQ(view::DrawSwitchedPosition(f), "sym_c");
  // The right marker starts at the right edge, 140 units, whereas the left one below ends up
  // 18,432 to the left of the box.
  EXPECT_EQ(drawing_.Starting("component"),
            Strings{Format("component MARKER_3 %d,%d m0", 140 * U, 100 * U)});
  // A compact right actuation shows the small marker instead.
  Run(Format("OSV(sw %s SYMBOL %s)", StrText(names::kStrRightActuationSlot),
             StrText(names::kStrCompactActuationValue)));
  drawing_.calls.clear();
  view::DrawSwitchedPosition(f);
  EXPECT_EQ(drawing_.Starting("component"),
            Strings{Format("component MARKER_2 %d,%d m0", 140 * U, 100 * U)});
  // Without the sensor's actuation type position B is not read: the sensed port gives
  // position A, shown with the left marker.
  Run(Format("OSV(sw %s SYMBOL other)", StrText(names::kStrActuationTypeSlot)));
  drawing_.calls.clear();
  view::DrawSwitchedPosition(f);
  EXPECT_EQ(drawing_.Starting("component"),
            Strings{Format("component MARKER_1 %d,%d m0", 100 * U - 18432, 100 * U)});
}

// A rail of 100 x 10 units over a cylinder of stroke 100: L = 50 units.
class SensorRailTest : public ComponentStatesTest {
 protected:
  void SetUp() override {
    ComponentStatesTest::SetUp();
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrCombiValveClass)),
         Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5))});
    rail_ = Place("rail", StrText(names::kStrSensorRailClass), 0, 0, 100 * U, 10 * U);
    cylinder_ = Place("cyl", "Valve", 0, 20 * U, 100 * U, 50 * U);
    SetFloat("cyl", StrText(names::kStrCylinderStrokeSlot), 100);
  }
  // A mark is spread over two slots whose names are made from its index, one for the name and one
  // for the position. The position is on the scale of the cylinder's stroke, not in drawing units.
  void Mark(int i, const char* name, double q) {
    Run({Format("OSV(rail %s STRING %s)", Format(StrText(names::kStrMarkNameFormat), i).c_str(),
                name)});
    SetFloat("rail", Format(StrText(names::kStrMarkPositionFormat), i).c_str(), q);
  }
  ComponentFrame RailFrame() { return Frame(rail_, 0, 1); }
  KbObject* rail_ = nullptr;
  KbObject* cylinder_ = nullptr;
};

// A mark at q lies at q / stroke x 2L - L from the middle of the rail. With a stroke of 100 and L
// = 50 units, marks at 0, 50 and 100 fall on -50, 0 and 50 units, and the one at 120 falls on 70,
// past the rail's end.
TEST_F(SensorRailTest, MarksSitAlongTheStrokeAndOnePastItDrawsOnlyItsArrow) {
  Mark(0, "S0", 0);
  Mark(1, "S1", 50);
  Mark(2, "S2", 100);
  Mark(3, "S3", 120);
  // S3 is borne by a mechanical port of a configurable valve actuated from the left.
  Place("valve", StrText(names::kStrCombiValveClass), 200 * U, 0, 240 * U, 30 * U);
  Place("port", StrText(names::kStrPortClassKind5), 200 * U, 0, 210 * U, 10 * U);
  // S3 gets its bearer through the port's designation. The port and the valve refer to each other,
  // and the valve's side slot says Left.
  Run({Format("OSV(port %s STRING S3)", StrText(names::kStrDesignationSlot)),
       Format("OSV(port %s OBJECT valve)", SymText(names::kSymOwner)),
       Format("OAV(valve %s SET OBJECT port)", SymText(names::kSymPortList)),
       Format("OSV(valve %s STRING Left)", StrText(names::kStrValveSideSlot))});
  ComponentFrame f = RailFrame();
  f.running = true;  // no ruler; marks without a bearer are skipped
  view::DrawSensorRail(f, cylinder_);
  EXPECT_TRUE(details_.TurnedTexts().empty());
  const auto triangles = details_.Turned("triangle");
  ASSERT_EQ(triangles.size(), 1u);
  const int xq = 70 * U;  // 50 x 1.2 x 2 - 50 units
  EXPECT_EQ(triangles[0].a, (platform::Point{xq - 4096, 16384}));
  EXPECT_EQ(triangles[0].b, (platform::Point{xq, 18432}));

  details_.Clear();
  f.running = false;
  // While editing, marks without a bearer are drawn too, so S0 to S2 appear with tick and label.
  // S3 still has no text, as it lies beyond the stroke.
  view::DrawSensorRail(f, cylinder_);
  EXPECT_EQ(details_.TurnedTexts(), (Strings{"S0", "S1", "S2"}));
  const auto labels = details_.Turned("label");
  const int places[] = {-50 * U, 0, 50 * U};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(labels[i].a, (platform::Point{places[i], 8192}));
  // Three ticks, the arrow's line, 16 ruler ticks and the base line.
  EXPECT_EQ(details_.Turned("line").size(), 3u + 1u + 16u + 1u);
  EXPECT_EQ(details_.Turned("triangle").size(), 1u);
}

// The rail has no marks here, so the lines are the ruler alone: 16 ticks and the base line. They
// start at the rail's upper edge, 5 units above its middle, and run from -50 to 50 units. The
// first tick is 8,192 long and the second 5,120.
TEST_F(SensorRailTest, RulerOnlyWhileEditingOnScreen) {
  ComponentFrame f = RailFrame();
  view::DrawSensorRail(f, cylinder_);
  const auto lines = details_.Turned("line");
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0].a, (platform::Point{-50 * U, -5 * U}));
  EXPECT_EQ(lines[0].b, (platform::Point{-50 * U, 8192 - 5 * U}));
  EXPECT_EQ(lines[1].b.y, 5120 - 5 * U);
  EXPECT_EQ(lines[15].a.x, 50 * U);
  details_.Clear();
  GetSymbolPaintOptions().fixed_size_output = true;
  view::DrawSensorRail(f, cylinder_);
  EXPECT_TRUE(details_.Turned("line").empty());
}

}  // namespace
