/*
 * Checks when a wire meeting a point is a fault, which depends on how the wire's port is linked to
 * that point. Each case builds the same small circuit, adds one line, and expects the warning on
 * both the line and the point or on neither.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using WireThroughPoint = CircuitCheckTest;

TEST_F(WireThroughPoint, AWireThroughOrIntoAForeignPointMarksBoth) {
  struct Case {
    const char* what;
    const char* holder;  // the port whose line it is
    const char* target;  // where the line ends, "" for the crossing line
    bool marked;
  } cases[] = {
      {"crossing a foreign point", "pa", "", true},
      {"ending in a foreign point", "pa", "u", true},
      {"ending in its own port", "pa", "pa", false},
      {"ending in its peer", "pa", "pb", false},
      {"ending in a junction's point", "pa", "j_1", false},
      {"ending in a foreign junction", "pa", "j", true},
      {"ending in its own junction", "j_2", "j", false},
      {"ending in its peer's junction", "pc", "j", false},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    SCOPED_TRACE(what);
    Component("a", 0, 40, 20, 60);
    Component("b", 200, 40, 220, 60);
    ConnectPorts(PointAt("pa", "a", 20, 50), PointAt("pb", "b", 200, 50), 0, 0, 0);
    Component("c", 100, 100, 120, 120);
    // Placed at y = 50, halfway along the straight run from pa to pb, so the crossing case passes
    // right through it.
    SetSlotValue(PointAt("u", "c", 100, 50), SymText(names::kSymPortFlag), kKbBoolean, 1);
    KbObject* j = PlaceJunction("j", 150 * U, 150 * U);
    ConnectPorts(PointAt("pc", "c", 120, 110), Obj("j_1"), 0, 0, 0);
    if (what == "ending in a junction's point") {
      // A junction's point not internal, its junction out of the way.
      Obj("j_1")->mark = 0;
      j->box[0] += 100 * U;
      j->box[2] += 100 * U;
    }
    if (!*c.target) {
      LineAt("l", c.holder, 20 * U, 50 * U, 200 * U, 50 * U);
    } else {
      KbObject* t = Obj(c.target);
      // Aiming at the centre puts the end well inside the target. The slant rules out the straight
      // crossing test, so only the line's end can cause a fault.
      const int cx = t->box[0] + (t->box[2] - t->box[0]) / 2;
      const int cy = t->box[1] + (t->box[3] - t->box[1]) / 2;
      LineAt("l", c.holder, 300 * U, 300 * U, cx, cy);  // slanted, ending inside the target
    }
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kWireThroughPoint), c.marked);
    EXPECT_EQ(Warning("l"), c.marked ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning(*c.target ? c.target : "u"), c.marked ? kWarningDrawingFault : 0);
    Restart();
  }
}

}  // namespace
