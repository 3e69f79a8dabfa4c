/*
 * Covers two points lying on each other, which end in one of two ways. Points of different classes
 * are reported as a fault, and the warning goes to the earlier one only. Points of one class on
 * different components are joined by the check itself, which changes the sheet, so those cases
 * read the peer link, the undo list and the sheet flags as well as the fault.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using PointsOnPoints = CircuitCheckTest;

TEST_F(PointsOnPoints, PointsOfTwoClassesOnEachOtherAreMarked) {
  struct Case {
    int distance;  // 1/1024 units, in x and in y
    const char* second_class;
    bool reported;
  } cases[] = {{1024, "HConnection", true},
               {1025, "HConnection", false},
               {0, "HConnection", true},
               {-1024, "PConnection", true},
               {1024, "EConnection", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " " << c.second_class);
    Component("c1", 0, 0, 20, 20);
    Component("c2", 40, 0, 60, 20);
    PlacePort("s", "c1", 30 * U, 10 * U, "EConnection");
    // The second point is shifted by the same distance in x and y, so both are at the limit
    // together: 1024 is still on the point, 1025 is not.
    KbObject* e = PlacePort("e", "c2", 30 * U + c.distance, 10 * U + c.distance, c.second_class);
    // Keeps a hydraulic or pneumatic point from counting as open.
    if (std::string(c.second_class) != "EConnection")
      SetSlotValue(e, SymText(names::kSymPortFlag), kKbBoolean, 1);
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kPointsOnPoints), c.reported);
    // Only the first point of the pair in table order is marked.
    EXPECT_EQ(Warning("s"), c.reported ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning("e"), 0);
    Restart();
  }
}

TEST_F(PointsOnPoints, PointsOfOneClassOnTwoComponentsAreJoinedNotReported) {
  struct Case {
    bool same_component;
    bool joined;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.same_component);
    Component("c1", 0, 0, 20, 20);
    Component("c2", 40, 0, 60, 20);
    KbObject* s = PlacePort("s", "c1", 30 * U, 10 * U, "EConnection");
    KbObject* e = PlacePort("e", c.same_component ? "c1" : "c2", 30 * U, 10 * U, "EConnection");
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_FALSE(faults.Has(CircuitFault::kPointsOnPoints));
    EXPECT_EQ(Peer(s) == e, c.joined);
    // Joining leaves one undo entry and sets both low flag bits of the sheet. Points on the same
    // component must leave the sheet untouched.
    EXPECT_EQ(host_.undo.size(), c.joined ? 1u : 0u);
    EXPECT_EQ(host_.sheet(kRow).flags & 3, c.joined ? 3 : 0);
    Restart();
  }
}

}  // namespace
