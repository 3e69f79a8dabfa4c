/*
 * Exercises DeleteCircuitObject on small wired sheets built with the link fixture. Deleting a
 * junction between two wires joins them into one, while a third wire makes it unwire its
 * neighbours instead. Other tests delete segments, components and ports, and read what was
 * removed, which links were cleared and what the host was told. The last two delete objects in
 * many orders or on looped links, then call CleanUpObjectLinks before looking for links to
 * vanished objects.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kb/delete_objects.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"

namespace {

constexpr int U = 1024;  // one unit

// Adds a sheet where a junction joins exactly two wires, the starting point for the merge tests.
class DeleteObjectsTest : public CircuitLinksTest {
 protected:
  // Valve a (port pa at (5, 5)) and valve b (port pb at (100, 50)) wired to a junction at
  // (50, 50): wire 1 from pa over (30, 5) and (30, 50), wire 2 straight along y = 50.
  void TwoWireJunction(bool first_held_by_valve, bool second_held_by_valve, int width_a = 1,
                       int width_b = 1) {
    Place("va", "Valve", 0, 0, 20 * U, 20 * U);
    Place("vb", "Valve", 95 * U, 40 * U, 115 * U, 60 * U);
    PlacePort("pa", "va", 5 * U, 5 * U);
    PlacePort("pb", "vb", 100 * U, 50 * U);
    PlaceJunction("j", 50 * U, 50 * U);
    std::vector<LineSegment> line1 = {{5 * U, 5 * U, 30 * U, 5 * U},
                                      {30 * U, 5 * U, 30 * U, 50 * U},
                                      {30 * U, 50 * U, 50 * U, 50 * U}};
    std::vector<LineSegment> line2 = {{50 * U, 50 * U, 100 * U, 50 * U}};
    if (!first_held_by_valve) line1 = Backwards(line1);
    if (second_held_by_valve) line2 = Backwards(line2);
    Wire("w1", first_held_by_valve ? "pa" : "j_1", first_held_by_valve ? "j_1" : "pa", line1,
         width_a);
    Wire("w2", second_held_by_valve ? "pb" : "j_2", second_held_by_valve ? "j_2" : "pb", line2,
         width_b);
  }
  static std::vector<LineSegment> Backwards(const std::vector<LineSegment>& line) {
    std::vector<LineSegment> out;
    // The order of the segments and the ends of each one are both reversed. Doing only one of
    // these would leave a line whose pieces no longer join up.
    for (auto it = line.rbegin(); it != line.rend(); ++it) out.push_back(Reversed(*it));
    return out;
  }
};

// One way of storing the two wires: which end holds each line, the two widths, and the width
// expected after the merge. Widths 3 and 1 give 3, but 2 and 4 give 4.
struct MergeCase {
  bool first_held_by_valve, second_held_by_valve;
  int width_a, width_b, expected_width;
};

TEST_F(DeleteObjectsTest, JunctionBetweenTwoWiresBecomesOneWireWithoutCollinearBreak) {
  const MergeCase cases[] = {
      {true, false, 1, 1, 1},
      {false, false, 3, 1, 3},
      {true, true, 2, 4, 4},  // a width of 2 on A's side gives way to B's
      {false, true, 2, 2, 2},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.first_held_by_valve << c.second_held_by_valve << c.width_a);
    // Each case starts from an empty knowledge base. Calling the pair in this order keeps it
    // balanced with the SetUp the framework ran before the test and the TearDown it runs after.
    TearDown();
    SetUp();
    TwoWireJunction(c.first_held_by_valve, c.second_held_by_valve, c.width_a, c.width_b);
    EXPECT_EQ(DeleteCircuitObject(Obj("j")), 1);
    EXPECT_EQ(Obj("j"), nullptr);
    for (const char* port : {"j_1", "j_2", "j_3", "j_4", "w1", "w2"})
      EXPECT_EQ(Obj(port), nullptr) << port;

    // The four segments become three, because the last piece of wire 1 (30 to 50) and wire 2 (50
    // to 100) lie on the same height and are fused. The result is the same whichever ports held
    // the lines, as it starts at pa.
    const std::vector<LineSegment> expected = {{5 * U, 5 * U, 30 * U, 5 * U},
                                               {30 * U, 5 * U, 30 * U, 50 * U},
                                               {30 * U, 50 * U, 100 * U, 50 * U}};
    const std::vector<LineSegment> merged = ReadLineGeometry(Obj("pa"));
    EXPECT_EQ(merged, expected);
    EXPECT_FALSE(HasCollinearBreak(merged));
    // Only one of the two ports may hold the geometry of the joined line.
    EXPECT_TRUE(ReadLineGeometry(Obj("pb")).empty());
    EXPECT_EQ(Link("pa", names::kSymPeer), Obj("pb"));
    EXPECT_EQ(Link("pb", names::kSymPeer), Obj("pa"));
    KbObject* wire = Link("pa", names::kSymWire);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(Link("pb", names::kSymWire), wire);
    EXPECT_TRUE(IsInstanceOf(wire, StrText(names::kStrPneumaticWireClass)));
    EXPECT_EQ(std::string(wire->name), "pa-pb")
        << "second name shorter than a sheet number is used whole";
    // The new wire object points to its two ports through slots 1 and 2, in the same order as the
    // names in its own name.
    EXPECT_EQ(Link(wire->name, names::kSymTPort1), Obj("pa"));
    EXPECT_EQ(Link(wire->name, names::kSymTPort2), Obj("pb"));
    EXPECT_EQ(GetSlotValue(wire, SymText(names::kSymLineWidth)), c.expected_width);
    EXPECT_EQ(wire->sheet_row, kRow);
    EXPECT_TRUE(Obj("pa")->update && Obj("pb")->update);
  }
}

// With three wires there is no single pair to join, so the valves' ports survive unwired, without
// geometry, and with the default value back in kExType.
TEST_F(DeleteObjectsTest, JunctionWithThreeWiresUnwiresThemAll) {
  TwoWireJunction(true, false);
  Place("vc", "Valve", 40 * U, 90 * U, 60 * U, 110 * U);
  PlacePort("pc", "vc", 50 * U, 100 * U);
  Wire("w3", "pc", "j_3", {{50 * U, 100 * U, 50 * U, 50 * U}});
  EXPECT_EQ(DeleteCircuitObject(Obj("j")), 1);
  for (const char* port : {"pa", "pb", "pc"}) {
    SCOPED_TRACE(port);
    ASSERT_NE(Obj(port), nullptr);
    EXPECT_EQ(Link(port, names::kSymPeer), nullptr);
    EXPECT_EQ(Link(port, names::kSymWire), nullptr);
    EXPECT_EQ(LineGeometryCount(Obj(port)), 0);
    EXPECT_EQ(GetSlotValue(Obj(port), kb_slot::kExType),
              kb::WordOf(InternSymbol(StrText(names::kStrDefaultExType), 0)));
  }
  for (const char* gone : {"j_1", "j_2", "j_3", "j_4", "w1", "w2", "w3"})
    EXPECT_EQ(Obj(gone), nullptr) << gone;
}

TEST_F(DeleteObjectsTest, MergedWiresLongerThanAThousandSegmentsStayWhole) {
  TwoWireJunction(true, false);
  // Zigzag lines of 600 segments each, so only the joint can be tidied.
  auto zigzag = [](int from_x, int y, int count) {
    std::vector<LineSegment> line;
    int x = from_x;
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0)
        line.push_back({x, y, x + U, y}), x += U;
      else
        line.push_back({x, y, x, y + U}), y += U;
    }
    return line;
  };
  std::vector<LineSegment> line1 = zigzag(5 * U, 5 * U, 600);
  line1.push_back({line1.back().x2, line1.back().y2, line1.back().x2 + U, line1.back().y2});
  KbObject* j1 = Obj("j_1");
  // The port's point is the centre of its box, so the box is moved until that centre matches the
  // line's new end. The box of pb is moved below for the same reason.
  j1->box[0] = line1.back().x2 - kPortHalfBox;
  j1->box[1] = line1.back().y2 - kPortHalfBox;
  // Segments are appended to what the port already holds, so the short line from the setup has to
  // go first.
  DeleteLineGeometry(Obj("pa"));
  for (const LineSegment& s : line1) AppendLineSegment(Obj("pa"), s);
  std::vector<LineSegment> line2 = zigzag(line1.back().x2, line1.back().y2, 600);
  KbObject* pb = Obj("pb");
  pb->box[0] = line2.back().x2 - kPortHalfBox;
  pb->box[1] = line2.back().y2 - kPortHalfBox;
  DeleteLineGeometry(Obj("j_2"));
  for (const LineSegment& s : line2) AppendLineSegment(Obj("j_2"), s);

  EXPECT_EQ(DeleteCircuitObject(Obj("j")), 1);
  const std::vector<LineSegment> merged = ReadLineGeometry(Obj("pa"));
  // 601 and 600 segments with one fused at the joint make 1200, so nothing may be cut off at a
  // thousand.
  EXPECT_EQ(merged.size(), line1.size() + line2.size() - 1);
  EXPECT_TRUE(IsContinuous(merged));
  EXPECT_FALSE(HasCollinearBreak(merged));
}

TEST_F(DeleteObjectsTest, WireNameDropsTheSheetNumberOfLongNamesOnly) {
  // The second name loses its first four characters when it is long enough: 0003O7 becomes O7,
  // while abc has only three and stays whole. The first name is kept as it is in each case.
  const std::array<std::array<const char*, 3>, 3> cases = {{
      {"0003O5", "0003O7", "0003O5-O7"},
      {"pa", "0003O7", "pa-O7"},
      {"pa", "abc", "pa-abc"},
  }};
  for (const auto& [a, b, expected] : cases) {
    TearDown();
    SetUp();
    Place("va", "Valve", 0, 0, 20 * U, 20 * U);
    Place("vb", "Valve", 95 * U, 40 * U, 115 * U, 60 * U);
    PlacePort(a, "va", 5 * U, 50 * U);
    PlacePort(b, "vb", 100 * U, 50 * U);
    PlaceJunction("j", 50 * U, 50 * U);
    Wire("w1", a, "j_1", {{5 * U, 50 * U, 50 * U, 50 * U}});
    // This line is held by the valve's port and runs towards the junction, so the merge has to
    // turn it round to get one line from 5 to 100.
    Wire("w2", b, "j_2", {{100 * U, 50 * U, 50 * U, 50 * U}});
    DeleteCircuitObject(Obj("j"));
    KbObject* wire = Link(a, names::kSymWire);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(std::string(wire->name), expected);
    EXPECT_EQ(ReadLineGeometry(Obj(a)),
              (std::vector<LineSegment>{{5 * U, 50 * U, 100 * U, 50 * U}}));
  }
}

// The ports belong to the base class directly, so none of the three derived connection classes
// applies to them.
TEST_F(DeleteObjectsTest, MergeOfPortsOfNoKnownMediumReportsAndUsesTheFallbackClass) {
  Place("va", "Valve", 0, 0, 20 * U, 20 * U);
  Place("vb", "Valve", 95 * U, 40 * U, 115 * U, 60 * U);
  PlacePort("pa", "va", 5 * U, 50 * U, "Connection");
  PlacePort("pb", "vb", 100 * U, 50 * U, "Connection");
  // The junction is built by hand because PlaceJunction would give it ports of the default class.
  // Two ports are enough for a merge.
  KbObject* junction = Place("j", "Triconnection", 40 * U, 40 * U, 60 * U, 60 * U);
  PlacePort("j_1", "j", 50 * U, 50 * U, "Connection");
  PlacePort("j_2", "j", 50 * U, 50 * U, "Connection");
  Run({Format("OSV(j %s OBJECT j_1)", SymText(names::kSymTPort1)),
       Format("OSV(j %s OBJECT j_2)", SymText(names::kSymTPort2))});
  Wire("w1", "pa", "j_1", {{5 * U, 50 * U, 50 * U, 50 * U}});
  Wire("w2", "pb", "j_2", {{100 * U, 50 * U, 50 * U, 50 * U}});
  EXPECT_EQ(DeleteCircuitObject(junction), 1);
  // The merge asks exactly one message, whose text contains 926, and still goes through with the
  // fallback wire class.
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find("926"), std::string::npos);
  EXPECT_TRUE(IsInstanceOf(Link("pa", names::kSymWire), StrText(names::kStrFallbackWireClass)));
}

TEST_F(DeleteObjectsTest, DeletingASegmentRemovesTheWholeLineAndKeepsBothPorts) {
  Place("va", "Valve", 0, 0, 20 * U, 20 * U);
  Place("vb", "Valve", 95 * U, 40 * U, 115 * U, 60 * U);
  PlacePort("pa", "va", 5 * U, 50 * U);
  PlacePort("pb", "vb", 100 * U, 50 * U);
  Wire("w", "pa", "pb", {{5 * U, 50 * U, 100 * U, 50 * U}});
  // Both slots get values other than the defaults, so the checks below show that they were really
  // reset and not just never set.
  Run({Format("OSV(pa %s SYMBOL custom)", kb_slot::kExType),
       Format("OSV(pa %s BOOLEAN TRUE)", SymText(names::kSymPortFlag))});
  KbObject* segment = Segment("seg0", "pa");
  segment->mark = 1;
  // Here the return value is 0 and the segment object itself stays, so its pointer can still be
  // read. What goes is the wire object, the geometry and the links of both ports.
  EXPECT_EQ(DeleteCircuitObject(segment), 0);
  EXPECT_EQ(segment->mark, 0);
  EXPECT_EQ(Obj("w"), nullptr);
  for (const char* port : {"pa", "pb"}) {
    SCOPED_TRACE(port);
    ASSERT_NE(Obj(port), nullptr);
    EXPECT_EQ(Link(port, names::kSymPeer), nullptr);
    EXPECT_EQ(LineGeometryCount(Obj(port)), 0);
    // Both ports are flagged for update, not only the one that held the line.
    EXPECT_EQ(Obj(port)->update, 1);
    EXPECT_EQ(GetSlotValue(Obj(port), kb_slot::kExType),
              kb::WordOf(InternSymbol(StrText(names::kStrDefaultExType), 0)));
  }
  EXPECT_EQ(GetSlotValue(Obj("pa"), SymText(names::kSymPortFlag)), 0);
  EXPECT_EQ(GetSlotReal(Obj("pa"), kb_slot::kResetValue), 0.0);
  EXPECT_TRUE(ConnectionsDirty(kRow));
}

TEST_F(DeleteObjectsTest, DeletingAComponentTakesItsPortsWireAndSegmentsAlong) {
  Place("va", "Valve", 0, 0, 20 * U, 20 * U);
  Place("vb", "Valve", 95 * U, 40 * U, 115 * U, 60 * U);
  PlacePort("pa", "va", 5 * U, 50 * U);
  PlacePort("pb", "vb", 100 * U, 50 * U);
  Wire("w", "pa", "pb", {{5 * U, 50 * U, 100 * U, 50 * U}});
  Segment("seg0", "pa");
  // Deletion spreads from the component to its port and from there to the wire and the segment. It
  // stops at the port on the far side, which is kept but loses its peer.
  EXPECT_EQ(DeleteCircuitObject(Obj("va")), 1);
  for (const char* gone : {"va", "pa", "w", "seg0"}) EXPECT_EQ(Obj(gone), nullptr) << gone;
  ASSERT_NE(Obj("pb"), nullptr);
  EXPECT_EQ(Link("pb", names::kSymPeer), nullptr);
  EXPECT_EQ(host_.touched_sheets.front(), kRow);
  ASSERT_FALSE(host_.diagram_removals.empty());
  EXPECT_EQ(host_.diagram_removals.front().first, kRow);
}

// The number in the cylinder's window slot is handed to the host as the sheet to close, here 7.
TEST_F(DeleteObjectsTest, DeletingACylinderClosesItsWindowRow) {
  Run("OCO(Cylinder [rechteck])");
  Place("cyl", "Cylinder", 0, 0, 20 * U, 20 * U);
  Run(Format("OSV(cyl %s INT 7)", StrText(names::kStrCylinderWindowSlot)));
  EXPECT_EQ(DeleteCircuitObject(Obj("cyl")), 1);
  EXPECT_EQ(host_.closed_sheets, std::vector<int>{7});
}

TEST_F(DeleteObjectsTest, OwnDrawingListsAreHandedBackAndInheritedOnesKept) {
  Run("OCO(Shape [rechteck])");
  Place("s", "Shape", 0, 0, 20 * U, 20 * U);
  static int list_a, list_b, class_list;
  // The instance inherits this list from its class. It must not be handed back with the instance,
  // since other instances of the class would still refer to it.
  SetSlotValue(Obj("Shape"), StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(&class_list));
  SetSlotValue(Obj("s"), StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(&list_a));
  SetSlotValue(Obj("s"), Format(StrText(names::kStrDrawingListFormat), 2).c_str(), kKbNone,
               kb::WordOf(&list_b));
  EXPECT_EQ(DeleteCircuitObject(Obj("s")), 1);
  // The exact list is compared, so the class's pointer must be absent and the plain slot's list
  // must come before the numbered one.
  EXPECT_EQ(host_.freed_drawing_lists, (std::vector<void*>{&list_a, &list_b}));
}

// A null pointer and the nil object both give 0 and leave the host's list of touched sheets empty.
// The deletion order test relies on the null case.
TEST_F(DeleteObjectsTest, InvalidObjectsAreLeftAlone) {
  EXPECT_EQ(DeleteCircuitObject(nullptr), 0);
  EXPECT_EQ(DeleteCircuitObject(KbNil()), 0);
  EXPECT_TRUE(host_.touched_sheets.empty());
}

// Any order of deleting the objects of a wired sheet, then cleaning up, reads no freed
// object (the address sanitizer watches) and leaves no link to a vanished one.
TEST_F(DeleteObjectsTest, DeletionInAnyOrderLeavesConsistentLinks) {
  std::vector<std::string> names = {"va", "j", "pb", "w1", "seg0"};
  // next_permutation stops after the last order in sorting sequence, so starting from the sorted
  // names is what makes the loop cover all 120 orders.
  std::sort(names.begin(), names.end());
  do {
    SCOPED_TRACE(testing::Message() << names[0] << names[1] << names[2] << names[3] << names[4]);
    TearDown();
    SetUp();
    TwoWireJunction(true, false);
    Segment("seg0", "pa");
    // An earlier deletion may already have taken this object along. The name is therefore looked
    // up afresh each time, and a name no longer found gives null, which the deletion ignores.
    for (const std::string& name : names) DeleteCircuitObject(Obj(name.c_str()));
    CleanUpObjectLinks();
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* object = ObjectTableEntry(i);
      for (int symbol : {names::kSymPeer, names::kSymWire, names::kSymOwner, names::kSymGate}) {
        // Only links stored on the object itself are followed. Slots holding something other than
        // an object, and values inherited from a class, are skipped.
        if (GetSlotValueType(object, SymText(symbol)) != kKbObjectValue) continue;
        if (FindOwnSlot(object, SymText(symbol)) < 0) continue;
        EXPECT_TRUE(IsValidObject(kb::SlotObject(object, SymText(symbol))))
            << object->name << " " << SymText(symbol);
      }
    }
  } while (std::next_permutation(names.begin(), names.end()));
}

// Loops a damaged sheet's links can close (the first as a fuzzed sheet had it: a port whose
// wire is a segment of the line that port holds): deleting any object on the loop ends, the
// component goes with its port, and no link is left to a vanished object.
TEST_F(DeleteObjectsTest, WiringLoopsOfADamagedSheetAreWalkedOnce) {
  // One kind of damage: a label for the trace and the commands that create it on the common sheet.
  struct Loop {
    const char* name;
    std::vector<std::string> links;  // OSV/OAV lines closing the loop
  };
  const std::string wire = SymText(names::kSymWire), gate = SymText(names::kSymGate),
                    ports = SymText(names::kSymPortList);
  const Loop loops[] = {
      {"wire is a segment of its own line",
       {"OSV(pa " + wire + " OBJECT s1)", "OSV(s1 " + gate + " OBJECT pa)"}},
      {"two ports each wired to the other's segment",
       {"OSV(pa " + wire + " OBJECT s1)", "OSV(s1 " + gate + " OBJECT pb)",
        "OSV(pb " + wire + " OBJECT s2)", "OSV(s2 " + gate + " OBJECT pa)"}},
      {"wire is the component that owns the port", {"OSV(pa " + wire + " OBJECT va)"}},
      {"wire is a component listing the port",
       {"OSV(pa " + wire + " OBJECT vb)", "OAV(vb " + ports + " SET OBJECT pa)"}},
  };
  for (const Loop& loop : loops) {
    // Each loop is entered from four objects, since the walk through the links may fail from one
    // starting point and not from another.
    for (const char* first : {"va", "pa", "s1", "vb"}) {
      SCOPED_TRACE(testing::Message() << loop.name << ", deleting " << first);
      TearDown();
      SetUp();
      Place("va", "Valve", 0, 0, 20 * U, 20 * U);
      Place("vb", "Valve", 95 * U, 40 * U, 115 * U, 60 * U);
      PlacePort("pa", "va", 5 * U, 50 * U);
      PlacePort("pb", "vb", 100 * U, 50 * U);
      // Only pa names its peer; pb has no link back, so the deletion also meets a one-sided link.
      Run(Format("OSV(pa %s OBJECT pb)", SymText(names::kSymPeer)));
      Segment("s1", "pb");
      Segment("s2", "pb");
      // Run after the common links, so these replace the gates set by Segment and leave the loop
      // as the final state.
      for (const std::string& link : loop.links) Run(link);
      DeleteCircuitObject(Obj(first));
      if (std::string(first) == "va") {
        EXPECT_EQ(Obj("va"), nullptr);
        EXPECT_EQ(Obj("pa"), nullptr) << "the port goes with its component";
      }
      // Deleting a port directly unwires it but keeps the object, unlike deleting its component,
      // which removes it.
      if (std::string(first) == "pa") {
        ASSERT_NE(Obj("pa"), nullptr) << "a port is unwired and kept";
        EXPECT_EQ(Link("pa", names::kSymWire), nullptr);
      }
      // The component is deleted next, whatever was deleted first. If it is already gone, the
      // lookup gives null and the call does nothing.
      DeleteCircuitObject(Obj("va"));
      CleanUpObjectLinks();
      EXPECT_EQ(Obj("va"), nullptr);
      // The same walk as in the test above: each link stored on a remaining object must lead to an
      // object that still exists.
      for (int i = 2; i < ObjectTableCount(); ++i) {
        KbObject* object = ObjectTableEntry(i);
        for (int symbol : {names::kSymPeer, names::kSymWire, names::kSymOwner, names::kSymGate}) {
          if (GetSlotValueType(object, SymText(symbol)) != kKbObjectValue) continue;
          if (FindOwnSlot(object, SymText(symbol)) < 0) continue;
          EXPECT_TRUE(IsValidObject(kb::SlotObject(object, SymText(symbol))))
              << object->name << " " << SymText(symbol);
        }
      }
    }
  }
}

}  // namespace
