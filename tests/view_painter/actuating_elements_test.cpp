/*
 * Checks how contacts and valves find what actuates them, and how ports and point markers are
 * placed. Objects are built by script commands and tied together by equal designation strings: a
 * contact to its relay, a sensor to a mark on a rail. The piston position of the cylinder then
 * decides which symbol or valve position applies. The results are read back from return values,
 * slots, boxes and the recorded drawing calls.
 */
#include "view/actuating_elements.h"

#include <gtest/gtest.h>

#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "tests/view_painter/painter_fixture.h"
#include "view/component_state.h"

namespace {

// Answers the search for the nearest cylinder with whatever the test has set, whichever object is
// asked about; null means none was found.
class CylinderParts : public ComponentParts {
 public:
  KbObject* cylinder = nullptr;
  KbObject* AlignWithNearestCylinder(KbObject*) override { return cylinder; }
};

class ActuatingElementsTest : public PainterTest {
 protected:
  void SetUp() override {
    // The base fixture has to be ready before the script commands below can run.
    PainterTest::SetUp();
    SetComponentParts(&parts_);
    // The classes must exist before Place can make objects of them. The tests use kind 2 as the
    // cylinder, 7 as the relay and 15 as the contact.
    for (int kind : {2, 7, 15, 31}) Run(Format("OCO(%s [rechteck])", DrawKindClass(kind)));
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrSensorRailClass)),
         Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5)),
         Format("OCO(%s [Connection])", SymText(names::kSymPneumaticPoint))});
  }
  // Writes the designation by script. The text goes into the command unquoted, so it should be a
  // single word.
  void Designate(const char* object, const char* designation) {
    Run(Format("OSV(%s %s STRING %s)", object, StrText(names::kStrDesignationSlot), designation));
  }
  const char* Link() { return StrText(names::kStrActuatorLinkSlot); }

  CylinderParts parts_;
};

// Looking up the relay also stores it in the contact's link slot. Once the relay is gone, the next
// lookup returns null and removes the slot itself.
TEST_F(ActuatingElementsTest, DeletedRelayLosesTheLink) {
  KbObject* contact = Place("k", DrawKindClass(15), 0, 0, U, U);
  KbObject* relay = Place("r", DrawKindClass(7), 0, 0, U, U);
  Designate("k", "K1");
  Designate("r", "K1");
  // This call has to come before the slot check below, since it is what fills the link.
  EXPECT_EQ(FindVariantObject(contact, "K1"), relay);
  EXPECT_EQ(kb::SlotObject(contact, Link()), relay);
  DeleteObject(relay);
  EXPECT_EQ(FindVariantObject(contact, "K1"), nullptr);
  EXPECT_FALSE(circuit_slots::HasOwnSlot(contact, Link()));
}

// The sensor switches when a mark with its designation lies at the piston position within a small
// tolerance: with the piston at 0.5, a mark at 0.50005 switches and one at 0.5002 does not. Run
// state 0x2 gives the rest symbol even at a matching mark.
TEST_F(ActuatingElementsTest, SensorAtThePistonSwitchesToTheMarkedState) {
  KbObject* contact = Place("k", DrawKindClass(15), 0, 0, U, U);
  Designate("k", "S1");
  KbObject* rail = Place("rail", StrText(names::kStrSensorRailClass), 0, 0, U, U);
  parts_.cylinder = Place("cyl", DrawKindClass(2), 0, 0, U, U);
  // The mark's name and its position are separate slots, mark2 and mark2_pos, tied by the number.
  Run(Format("OSV(rail mark2 STRING S1)"));
  SetFloat("cyl", StrText(names::kStrPistonPositionSlot), 0.5);
  const char* sensor = StrText(names::kStrSensorRailClass);
  Run({Format("OSV(k %s STRING any)", sensor),
       Format("OSFV(k %s st_off SYMBOL rest_symbol)", sensor),
       Format("OSFV(k %s st_on SYMBOL switched_symbol)", sensor)});
  struct Case {
    double mark;
    int run_state;
    const char* symbol;
  };
  for (const Case& c : {Case{0.50005, 0, "switched_symbol"}, Case{0.5002, 0, "rest_symbol"},
                        Case{0.50005, 0x2, "rest_symbol"}}) {
    SetFloat("rail", "mark2_pos", c.mark);
    // Set for each row, as the sheet keeps its run state from one to the next.
    host_.sheet(kRow).run_state = c.run_state;
    const char* state = "off";
    const char* symbol = SelectActuatorFacet(contact, rail, "state", "on", "st_off", &state);
    ASSERT_NE(symbol, nullptr) << c.mark;
    EXPECT_STREQ(symbol, c.symbol) << c.mark << " " << c.run_state;
  }
}

// The type number is part of the slot name: type 1 reads st_on from SWITCH_TYPE_1 and gives
// "typed". Type 0 returns the caller's fallback even though a typed slot exists.
TEST_F(ActuatingElementsTest, SwitchTypeZeroIgnoresTheTypedSlots) {
  KbObject* contact = Place("k", DrawKindClass(15), 0, 0, U, U);
  Run({"OSV(k SWITCH_TYPE_1 STRING x)", "OSFV(k SWITCH_TYPE_1 st_on SYMBOL typed)"});
  SetInt("k", StrText(names::kStrSwitchTypeSlot), 0);
  EXPECT_STREQ(SelectSwitchTypeFacet(contact, "st_on", "plain"), "plain");
  SetInt("k", StrText(names::kStrSwitchTypeSlot), 1);
  EXPECT_STREQ(SelectSwitchTypeFacet(contact, "st_on", "plain"), "typed");
}

// Each port is compared with the rail by its designation. One active port selects its position;
// both or neither give the rest position.
TEST_F(ActuatingElementsTest, SwitchedPositionFromBothPorts) {
  KbObject* valve = Place("v", "Valve", 0, 0, 10 * U, 10 * U);
  const char* mech = StrText(names::kStrPortClassKind5);
  for (const char* port : {"pa", "pb"}) {
    Place(port, mech, 0, 0, U, U);
    Run(Format("OAV(v %s SET OBJECT %s)", SymText(names::kSymPortList), port));
  }
  Run({"OSV(v port_a OBJECT pa)", "OSV(v port_b OBJECT pb)"});
  Designate("pa", "A1");
  Designate("pb", "B1");
  KbObject* rail = Place("rail", StrText(names::kStrSensorRailClass), 0, 0, U, U);
  parts_.cylinder = Place("cyl", DrawKindClass(2), 0, 0, U, U);
  SetFloat("cyl", StrText(names::kStrPistonPositionSlot), 1.0);
  struct Case {
    bool a;
    bool b;
    const char* position;
  };
  for (const Case& c : {Case{true, false, "posA"}, Case{false, true, "posB"},
                        Case{true, true, "rest"}, Case{false, false, "rest"}}) {
    // Both marks sit at 1.0, where the piston is, so the names alone decide. "none" matches
    // neither A1 nor B1.
    Run({Format("OSV(rail mark0 STRING %s)", c.a ? "A1" : "none"), "OSV(rail mark0_pos FLOAT 1.0)",
         Format("OSV(rail mark1 STRING %s)", c.b ? "B1" : "none"),
         "OSV(rail mark1_pos FLOAT 1.0)"});
    EXPECT_STREQ(ResolveSensorSwitchedPosition(valve, "rest", "posA", "posB", "port_a", "port_b"),
                 c.position)
        << c.a << c.b;
    // The result is also stored on the valve, and has to agree with what was returned.
    EXPECT_STREQ(kb::SlotText(valve, StrText(names::kStrSwitchPositionSlot)), c.position);
  }
  (void)rail;
}

// The shift of 10240 equals 30720 - 20480, and the angle gives its direction: at 0 the left edge
// goes from 40 * U to 30 * U, at 90 the top goes to 50 * U. The port keeps its size.
TEST_F(ActuatingElementsTest, FlowPortsMoveWithTheWidthByAngle) {
  struct Case {
    int angle;
    int dx;
    int dy;
  };
  for (const Case& c :
       {Case{0, -10240, 0}, Case{180, 10240, 0}, Case{90, 0, 10240}, Case{270, 0, -10240}}) {
    // Each angle needs a fresh valve and an unmoved port under the same names, so the fixture is
    // rebuilt within the loop.
    SetUp();
    KbObject* valve = Place("v", "Valve", 0, 0, 100 * U, 100 * U);
    KbObject* port = Place("p", SymText(names::kSymPneumaticPoint), 40 * U, 40 * U, 50 * U, 50 * U);
    Run(Format("OAV(v %s SET OBJECT p)", SymText(names::kSymPortList)));
    EXPECT_EQ(ShiftPortsForWidth(valve, c.angle, 20480, 30720), 0);
    EXPECT_EQ(port->box[0], 40 * U + c.dx) << c.angle;
    EXPECT_EQ(port->box[1], 40 * U + c.dy) << c.angle;
    EXPECT_EQ(port->box[2] - port->box[0], 10 * U);
    TearDown();
  }
  // The loop ends with a teardown, so this gives the framework's own TearDown a fixture to take
  // down.
  SetUp();
}

// The dot lies 6144 units right of and below the given point: 100 becomes 6244, and 200 becomes
// 6344. Marking the object doubles the radius from 3072 to 6144 and turns black to grey.
TEST_F(ActuatingElementsTest, PointMarkerBySelection) {
  KbObject* t = Place("t", "Triconnection", 0, 0, U, U);
  DrawPointMarker(kRow, t, 100, 200);
  t->mark = 1;
  DrawPointMarker(kRow, t, 100, 200);
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"dot m0 6244,6344 r3072 f000000 o000000",
                                                      "dot m1 6244,6344 r6144 fC0C0C0 oC0C0C0"}));
}

}  // namespace
