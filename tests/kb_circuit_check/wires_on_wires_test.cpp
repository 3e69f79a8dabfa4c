/*
 * Checks how far two straight wires on the same line may run over each other before it is a fault,
 * for both directions and for two lines held by one port.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using WiresOnWires = CircuitCheckTest;

TEST_F(WiresOnWires, WiresOverlappingOnOneLineByMoreThanFourUnitsAreMarked) {
  struct Case {
    bool vertical;
    int overlap;  // 1/1024 units
    bool same_wire;
    bool marked;
  } cases[] = {{false, 4096, false, false},
               {false, 4097, false, true},
               {true, 4096, false, false},
               {true, 4097, false, true},
               {false, 9000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << " " << c.overlap << " " << c.same_wire);
    // The component sits far from both lines, so it only supplies ports to hold them.
    Component("c", 500, 500, 520, 520);
    PointAt("pa", "c", 500, 505);
    PointAt("pb", "c", 520, 505);
    // The first line ends at 143360 and the second reaches back by the overlap, to 139263 for
    // 4097. The shared stretch is then exactly the overlap given, which must exceed 4096.
    const int start = 100 * U, end = 140 * U;
    auto line = [&](const char* name, const char* holder, int a, int b) {
      if (c.vertical) return LineAt(name, holder, 60 * U, a, 60 * U, b);
      return LineAt(name, holder, a, 60 * U, b, 60 * U);
    };
    line("l", "pa", start, end);
    // The second runs backwards, from past the first's end to inside it.
    line("m", c.same_wire ? "pa" : "pb", end + 50 * U, end - c.overlap);
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kWiresOnWires), c.marked);
    EXPECT_EQ(Warning("l"), c.marked ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning("m"), 0);  // only the earlier line is marked
    Restart();
  }
}

}  // namespace
