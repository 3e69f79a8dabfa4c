/*
 * Checks the tolerance for overlapping components: they are marked only if the overlap exceeds
 * 2048, two units, in both directions. Members of one group may overlap freely.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using Overlap = CircuitCheckTest;

TEST_F(Overlap, ComponentsOverlappingByMoreThanTwoUnitsAreBothMarked) {
  struct Case {
    int overlap_x, overlap_y;  // 1/1024 units
    bool grouped;
    bool marked;
  } cases[] = {{2048, 9000, false, false},
               {2049, 9000, false, true},
               {9000, 2048, false, false},
               {9000, 2049, false, true},
               {9000, 9000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.overlap_x << " " << c.overlap_y << " " << c.grouped);
    // Components with a port each (the candidates); boxes given upside down on purpose.
    Place("k", "Valve", 40 * U, 40 * U, 0, 0);
    // k ends at 40 * U on both axes, so n, starting that much earlier, overlaps it by exactly the
    // case's amounts: 2048 passes, 2049 is a fault.
    Place("n", "Valve", 40 * U - c.overlap_x, 40 * U - c.overlap_y, 80 * U, 80 * U);
    PlacePort("kp", "k", 200 * U, 200 * U)->mark = 4;
    PlacePort("np", "n", 210 * U, 200 * U)->mark = 4;
    // Membership is recorded on both sides, in the group's member slot and in each member's group
    // slot.
    if (c.grouped) {
      Place("g", "group", 0, 0, 80 * U, 80 * U);
      for (const char* member : {"k", "n"}) {
        Run(Format("OAV(g %s SET OBJECT %s)", StrText(names::kStrMemberSlot), member));
        Run(Format("OSV(%s %s OBJECT g)", member, SymText(names::kSymGroup)));
      }
    }
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kOverlap), c.marked);
    EXPECT_EQ(Warning("k"), c.marked ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning("n"), c.marked ? kWarningDrawingFault : 0);
    Restart();
  }
}

}  // namespace
