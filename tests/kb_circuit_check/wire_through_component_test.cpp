#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using WireThroughComponent = CircuitCheckTest;

TEST_F(WireThroughComponent, AWireCrossingAWholeComponentIsMarked) {
  struct Case {
    int x1, y1, x2, y2;  // the line, whole units; the component spans (40,40)-(60,60)
    bool marked;
  } cases[] = {
      {0, 50, 100, 50, true},  {100, 50, 0, 50, true},
      {50, 0, 50, 100, true},  {0, 40, 100, 50 - 10, false},  // along the edge: not strictly inside
      {0, 50, 59, 50, false},                                 // ends inside the component
      {40, 50, 60, 50, true},                                 // exactly as wide as the component
      {0, 30, 100, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    Component("k", 40, 40, 60, 60);
    PlacePort("kp", "k", 300 * U, 300 * U)->mark = 4;
    Component("e", 300, 0, 320, 20);
    PointAt("ep", "e", 300, 10)->mark = 4;
    LineAt("l", "ep", c.x1 * U, c.y1 * U, c.x2 * U, c.y2 * U);
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kWireThroughComponent), c.marked);
    EXPECT_EQ(Warning("l"), c.marked ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning("k"), 0);
    Restart();
  }
}

}  // namespace
