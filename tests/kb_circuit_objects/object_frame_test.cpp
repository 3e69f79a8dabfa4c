/*
 * Checks how an object's slots, class and sheet state become the drawing record that the view
 * paints. GetObjectPrimitive builds the record in the object on the first call and refreshes it
 * quickly on later ones, and it copies the result out when given a destination. The tests place
 * objects, set slots by command, change the fake sheet's locks, run state or visible area, and
 * then read the record. Order keys, status colours and the run colours of lines are covered, as is
 * the walk to the outermost group.
 */
#include <climits>

#include "kb/object_frame.h"
#include "kb/object_kind.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"

namespace {

class ObjectFrameTest : public CircuitTest {
 protected:
  void SetUp() override {
    CircuitTest::SetUp();
    Run({"OCO(valve [rechteck])", "OCO(wire [])"});
  }
  void SetType(const std::string& name, DrawPrimitiveType type) {
    Run({"OSV(" + name + " " + Sym(names::kSymDrawType) + " INT " +
         std::to_string(static_cast<int>(type)) + ")"});
  }
  // The first call builds the frame (full refresh), the second is the quick refresh.
  DrawPrimitive Frame(KbObject* object) {
    GetObjectPrimitive(nullptr, object);
    DrawPrimitive copy;
    // With a destination given, the caller's own copy is returned and not the record kept in the
    // object.
    EXPECT_EQ(GetObjectPrimitive(&copy, object), &copy);
    return copy;
  }
};

TEST_F(ObjectFrameTest, BoxOrderKeyIsComputedIn64Bits) {
  struct Case {
    int x1, y1, x2, y2, key;
  };
  // The key is 100000000 minus the area in units of 1024, so larger boxes get lower keys. 10240 /
  // 1024 = 10 on both sides gives 100, and 100 x 50 gives 5000. In the third case 50000 x 40000
  // gives 2000000000 and a key of -1900000000, while the step 50000 x 40960000 needs 64 bits.
  const Case cases[] = {
      {0, 0, 10240, 10240, 100000000 - 100},
      {0, 0, 102400, 51200, 100000000 - 5000},
      // ((x2 - x1) / 1024) x (y2 - y1) overflows 32 bits; the key itself still fits.
      {0, 0, 51200000, 40960000, 100000000 - 2000000000},
      // A box wider than the int range clamps to the lowest key.
      {-2000000000, -2000000000, 2000000000, 2000000000, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(BoxOrderKey(c.x1, c.y1, c.x2, c.y2), c.key) << c.x2;
}

TEST_F(ObjectFrameTest, BoxFrameFromTheTemplate) {
  KbObject* v = Place("v1", "valve", 1, 0, 0, 10240, 20480);
  SetType("v1", DrawPrimitiveType::kRectangle);
  DrawPrimitive* r = GetObjectPrimitive(nullptr, v);
  ASSERT_NE(r, nullptr);
  // Without a destination the result is the object's own record, so later refreshes change what r
  // points to.
  EXPECT_EQ(r, v->drawing);
  EXPECT_EQ(r->type, DrawPrimitiveType::kRectangle);
  EXPECT_EQ(r->object_index, LocateObject(v));
  EXPECT_EQ(r->sheet_row, 1);
  // 10 units wide and 20 high: 10 x 20 = 200.
  EXPECT_EQ(r->order_key, 100000000 - 200);
  EXPECT_EQ(r->fill_kind, 2);
  EXPECT_EQ(r->pen_style, 2);
  EXPECT_EQ(r->fill_color, 0xFFFFFF);
  EXPECT_EQ(r->flags, kPrimitiveEditable | kPrimitiveCircuitSheet);
  EXPECT_EQ(r->x2, 10240);
  EXPECT_EQ(r->y2, 20480);
}

TEST_F(ObjectFrameTest, OrderKeysByKind) {
  struct Case {
    std::string parent;
    int key;
  };
  // All four objects get the same default box, so the differences come from the class alone. The
  // first three kinds have fixed keys; CAD_RECT falls back to the area, 10 x 10 = 100.
  const Case cases[] = {{"Connection", kOrderKeyConnection},
                        {Str(names::kStrJunctionClass), kOrderKeyJunction},
                        {Sym(names::kSymGroup), kOrderKeyGroup},
                        {"CAD_RECT", 100000000 - 100}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "k" + std::to_string(n++);
    KbObject* object = Place(name, c.parent, 1);
    SetType(name, DrawPrimitiveType::kRectangle);
    EXPECT_EQ(GetObjectPrimitive(nullptr, object)->order_key, c.key) << c.parent;
  }
  EXPECT_TRUE(FindObject("k3")->drawing->flags & kPrimitiveCadFrame);
  EXPECT_EQ(FindObject("k2")->drawing->fill_kind, 5);  // a group keeps the template's fill
}

TEST_F(ObjectFrameTest, PortStatusColours) {
  Place("owner", "valve", 1);
  struct Case {
    bool peer;
    int flag;
    double reset;
    bool locked;
    int run_state;
    int status;
  };
  // The first case is the open port: no peer, flag 0 and reset value 0 give green. Changing any
  // one of the three gives red. A locked layer or run state 16 removes the status colour
  // altogether.
  const Case cases[] = {
      {false, 0, 0.0, false, 0, kStatusGreen}, {true, 0, 0.0, false, 0, kStatusRed},
      {false, 1, 0.0, false, 0, kStatusRed},   {false, 0, 1.5, false, 0, kStatusRed},
      {false, 0, 0.0, true, 0, kStatusNone},   {false, 0, 0.0, false, 16, kStatusNone},
  };
  // The colours keep red in the lowest byte. kStatusNone lies above the 24 colour bits, so it
  // cannot collide with a real colour.
  EXPECT_EQ(kStatusGreen, 0x00FF00);
  EXPECT_EQ(kStatusRed, 0x0000FF);
  EXPECT_EQ(kStatusNone, 0x1000000);
  int n = 0;
  for (const Case& c : cases) {
    const std::string port = "p" + std::to_string(n++);
    KbObject* object = Place(port, "Connection", 1);
    SetType(port, DrawPrimitiveType::kRectangle);
    Run({"OSV(" + port + " " + Sym(names::kSymOwner) + " OBJECT owner)",
         "OSV(" + port + " " + Sym(names::kSymPortFlag) + " INT " + std::to_string(c.flag) + ")",
         "OSV(" + port + " " + kb_slot::kResetValue + " FLOAT " + std::to_string(c.reset) + ")"});
    if (c.peer) Run({"OSV(" + port + " " + Sym(names::kSymPeer) + " OBJECT owner)"});
    // The cases share sheet 1, so lock and run state are set afresh before the frame is built.
    host_.sheet(1).locked_layers.clear();
    // The port is given no layer here, yet a lock on layer 1 reaches it.
    if (c.locked) host_.sheet(1).locked_layers.insert(1);
    host_.sheet(1).run_state = c.run_state;
    const DrawPrimitive frame = Frame(object);
    EXPECT_EQ(frame.status_color, c.status) << port;
    // Only the lock takes away the editable bit; run state 16 leaves it set.
    EXPECT_EQ((frame.flags & kPrimitiveEditable) != 0, !c.locked) << port;
  }
}

TEST_F(ObjectFrameTest, PortOutOfSightKeepsItsColour) {
  Place("owner", "valve", 1);
  KbObject* port = Place("p", "Connection", 1, 102400, 102400, 103424, 103424);
  SetType("p", DrawPrimitiveType::kRectangle);
  Run({"OSV(p " + Sym(names::kSymOwner) + " OBJECT owner)"});
  host_.sheet(1).has_window = true;
  // The area is an origin and a size: this one spans 100000 to 151200 on both axes and contains
  // the port at 102400. The area {0, 0, 51200, 51200} used below ends well before it.
  host_.sheet(1).area = {100000, 100000, 51200, 51200};
  ASSERT_EQ(Frame(port).status_color, kStatusGreen);
  // Its layer is locked, but out of sight the port is not looked at again.
  host_.sheet(1).locked_layers.insert(1);
  host_.sheet(1).area = {0, 0, 51200, 51200};
  EXPECT_EQ(Frame(port).status_color, kStatusGreen);
  host_.sheet(1).area = {100000, 100000, 51200, 51200};
  // Back in sight the port is examined again, and only now does the lock show.
  EXPECT_EQ(Frame(port).status_color, kStatusNone);
}

TEST_F(ObjectFrameTest, JunctionIsGreenWhileAPortIsOpen) {
  KbObject* t = Place("t", "Triconnection", 1);
  SetType("t", DrawPrimitiveType::kRectangle);
  const int ports[] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3, names::kSymTPort4};
  // Every port gets a peer, so the junction starts with no open port and is red.
  for (int i = 0; i < 4; ++i) {
    const std::string p = "tp" + std::to_string(i);
    Place(p, "Connection", 1);
    Run({"OSV(t " + Sym(ports[i]) + " OBJECT " + p + ")",
         "OSV(" + p + " " + Sym(names::kSymPeer) + " OBJECT t)"});
  }
  EXPECT_EQ(Frame(t).status_color, kStatusRed);
  // Emptying the peer of one port out of four is enough to turn the junction green.
  Run({"ORS(tp2 " + Sym(names::kSymPeer) + ")"});
  EXPECT_EQ(Frame(t).status_color, kStatusGreen);
}

TEST_F(ObjectFrameTest, MovedObjectGetsAFullRefresh) {
  KbObject* v = Place("v", "valve", 1);
  SetType("v", DrawPrimitiveType::kIcon);
  Run({"OSV(v IconNo INT 17)", "OSV(v " + Sym(names::kSymIconText) + " STRING icon)",
       "set_facet_value(v position " + Sym(names::kSymXFacet) + " INT 500)"});
  EXPECT_EQ(Frame(v).type, DrawPrimitiveType::kIcon);
  // The record is spoiled by hand to tell the two refreshes apart: the quick one leaves the wrong
  // type standing, the full one reads type and icon number back from the slots.
  v->drawing->type = DrawPrimitiveType::kNone;
  v->drawing->icon_number = 0;
  EXPECT_EQ(Frame(v).type, DrawPrimitiveType::kNone);  // the quick refresh takes the type as known
  v->drawing->object_index = 999;                      // the record belongs to another table index
  const DrawPrimitive frame = *GetObjectPrimitive(nullptr, v);
  EXPECT_EQ(frame.type, DrawPrimitiveType::kIcon);
  EXPECT_EQ(frame.icon_number, 17);
  EXPECT_STREQ(frame.text, "icon");
  // 500 comes from the position facet; Place had set the box to start at 0.
  EXPECT_EQ(frame.x1, 500);
  EXPECT_EQ(frame.object_index, LocateObject(v));
}

TEST_F(ObjectFrameTest, GroupedFramedObjectOrdersFirstInEditMode) {
  Place("g", Sym(names::kSymGroup), 1);
  KbObject* v = Place("v", "valve", 1, 0, 0, 10240, 10240);
  SetType("v", DrawPrimitiveType::kRectangle);
  Run({"OSV(v " + Sym(names::kSymGroup) + " OBJECT g)"});
  // Inside a group the framed object gets key 0 while the sheet is being edited. In run state 16
  // the area key returns, 100000000 - 100 for a box of 10 x 10.
  EXPECT_EQ(Frame(v).order_key, 0);
  host_.sheet(1).run_state = 16;
  EXPECT_EQ(Frame(v).order_key, 100000000 - 100);
  EXPECT_EQ(Frame(v).status_color, kStatusNone);
}

// A line segment of a pneumatic or electric port, coloured from the port's state in run mode.
TEST_F(ObjectFrameTest, RunColouringOfLines) {
  host_.options.sim_color_p1 = 0x111111;
  host_.options.sim_color_p2 = 0x222222;
  host_.options.sim_color_e = 0x333333;
  host_.sheet(1).reference_value = 2.0;
  struct Case {
    int point;
    double value;
    int colour, kind;
  };
  // The reference is 2.0, so the limit for kind 3 is 0.8333 x 2.0, about 1.67: 1.8 lies above it
  // and 1.5 below, though both take the second colour. The electric value -2.0 gets its colour and
  // kind 3 despite the minus sign.
  const Case cases[] = {
      {names::kSymPneumaticPoint, 0.05, 0x111111, 1},
      {names::kSymPneumaticPoint, 1.8, 0x222222, 3},  // 0.9 x the reference
      {names::kSymPneumaticPoint, 1.5, 0x222222, 1},  // below 0.8333 x the reference
      {names::kSymElectricPoint, 0.005, 0, 1},
      {names::kSymElectricPoint, -2.0, 0x333333, 3},
  };
  const std::string colour_slot = Str(names::kStrRunColorSlot);
  const std::string kind_slot = Sym(names::kSymLineKind);
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = std::to_string(n++);
    const bool pneumatic = c.point == names::kSymPneumaticPoint;
    const std::string state = Sym(pneumatic ? names::kSymPneumaticState : names::kSymElectricState);
    Place("port" + id, Sym(c.point), 1);
    Place("w" + id, "wire", 1);
    KbObject* segment = Place("s" + id, "Leitung", 1, 0, 0, 51200, 0);
    SetType("s" + id, DrawPrimitiveType::kLine);
    // The segment reaches its state in two steps: its gate slot names the port, which holds the
    // state and names the wire. Run colour and line kind are written to the wire, while the wire's
    // line colour and layer come back to the segment.
    Run({"OSV(s" + id + " " + Sym(names::kSymGate) + " OBJECT port" + id + ")",
         "OSV(port" + id + " " + Sym(names::kSymWire) + " OBJECT w" + id + ")",
         "OSV(port" + id + " " + state + " FLOAT " + std::to_string(c.value) + ")",
         "OSV(w" + id + " " + Sym(names::kSymLineColor) + " INT 255)",
         "OSV(w" + id + " " + Sym(names::kSymLayer) + " INT 3)"});
    host_.sheet(1).run_state = 16;
    DrawPrimitive frame;
    GetObjectPrimitive(&frame, segment);
    KbObject* wire = FindObject(("w" + id).c_str());
    EXPECT_EQ(GetSlotValue(wire, colour_slot.c_str()), c.colour) << id;
    EXPECT_EQ(GetSlotValue(wire, kind_slot.c_str()), c.kind) << id;
    EXPECT_EQ(frame.order_key, kOrderKeyLineSegment);
    EXPECT_EQ(frame.pen_style, 2);
    // The record carries the wire's own colour, 255; the run colour is stored in a separate slot
    // of the wire. The line kind does reach the record, as the pen width.
    EXPECT_EQ(frame.line_color, 255);
    EXPECT_EQ(frame.pen_width, c.kind);
    EXPECT_EQ(frame.has_ports, 1);
    EXPECT_EQ(frame.status_color, kStatusNone);
    EXPECT_EQ(GetSlotValue(segment, Sym(names::kSymLayer).c_str()), 3);
    // Set back so that the next case creates its objects outside run mode.
    host_.sheet(1).run_state = 0;
  }
}

TEST_F(ObjectFrameTest, MarkedPortStateOnlyMarksTheWire) {
  Place("port", Sym(names::kSymPneumaticPoint), 1);
  Place("w", "wire", 1);
  KbObject* segment = Place("s", "Leitung", 1);
  SetType("s", DrawPrimitiveType::kLine);
  const std::string state = Sym(names::kSymPneumaticState);
  const std::string marker = Sym(names::kSymMarkerFacet);
  Run({"OSV(s " + Sym(names::kSymGate) + " OBJECT port)",
       "OSV(port " + Sym(names::kSymWire) + " OBJECT w)", "OSV(port " + state + " FLOAT 5.0)",
       "set_facet_value(port " + state + " " + marker + " BOOLEAN TRUE)"});
  GetObjectPrimitive(nullptr, segment);
  KbObject* wire = FindObject("w");
  const std::string colour_slot = Str(names::kStrRunColorSlot);
  // The marker on the port's state is passed on to both slots of the wire. The value 5.0 is not
  // turned into a colour, so the colour slot still has no value.
  EXPECT_EQ(GetFacetValue(wire, colour_slot.c_str(), marker.c_str()), 1);
  EXPECT_EQ(GetFacetValue(wire, Sym(names::kSymLineKind).c_str(), marker.c_str()), 1);
  EXPECT_EQ(GetSlotValueType(wire, colour_slot.c_str()), kKbNone);
  // Edit mode: pen width from the wire, 2 when it has none; status from the line colour.
  const DrawPrimitive frame = *GetObjectPrimitive(nullptr, segment);
  EXPECT_EQ(frame.pen_style, 2);
  EXPECT_EQ(frame.status_color, kStatusGreen);
}

TEST_F(ObjectFrameTest, GroupCycleEndsTheOuterGroupWalk) {
  Place("g1", Sym(names::kSymGroup), 1);
  Place("g2", Sym(names::kSymGroup), 1);
  KbObject* v = Place("v", "valve", 1);
  const std::string group = Sym(names::kSymGroup);
  // v lies in g1, g1 in g2 and g2 in g1 again, so following the group slots without a check would
  // never end.
  Run({"OSV(v " + group + " OBJECT g1)", "OSV(g1 " + group + " OBJECT g2)",
       "OSV(g2 " + group + " OBJECT g1)"});
  KbObject* outer = OutermostGroupOf(v);
  // Either group is accepted; what matters is that the walk stops inside the cycle.
  EXPECT_TRUE(outer == FindObject("g1") || outer == FindObject("g2"));
  EXPECT_EQ(OutermostGroupOf(FindObject("owner_none")), nullptr);
}

}  // namespace
