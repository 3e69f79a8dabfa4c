/*
 * Checks which connection points count as open and which object gets the warning. Each case builds
 * one point, varies its class, owner, flag, R_H or link, and compares the complete list of warned
 * objects, so a stray mark fails too.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using OpenPoints = CircuitCheckTest;

TEST_F(OpenPoints, OpenHydraulicAndPneumaticPointsAreMarked) {
  struct Case {
    const char* what;
    const char* marked;  // the object marked, or "" for none
  } cases[] = {
      {"hydraulic", "p"},
      {"pneumatic", "p"},
      {"electric", ""},
      {"wired flag", ""},
      {"flag cleared by unwiring", "p"},
      {"R_H 0.5", ""},
      {"R_H 0", "p"},
      {"linked", ""},
      {"hydraulic tee end", "j"},
      {"pneumatic tee end", ""},
      {"internal tee port", ""},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    SCOPED_TRACE(what);
    Component("c", 0, 0, 20, 20);
    const char* point_class = what == "hydraulic" || what == "hydraulic tee end" ? "HConnection"
                              : what == "electric"                               ? "EConnection"
                                                                                 : "PConnection";
    const char* owner = "c";
    // At a tee the warning goes to the tee j, not to its point, and only the hydraulic kind is
    // marked.
    if (what.find("tee") != std::string::npos) {
      Place("j", what == "hydraulic tee end" ? "HTriconnection" : "PTriconnection", 40 * U, 0,
            50 * U, 10 * U);
      owner = "j";
    }
    KbObject* p = PointAt("p", owner, 20, 10, point_class);
    if (what == "internal tee port") p->mark = 4;
    if (what == "wired flag") SetSlotValue(p, SymText(names::kSymPortFlag), kKbBoolean, 1);
    // The flag's value decides, not its presence: a slot holding 0 leaves the point as open as one
    // without the slot.
    if (what == "flag cleared by unwiring")
      SetSlotValue(p, SymText(names::kSymPortFlag), kKbBoolean, 0);
    // A positive R_H stands in for a connection, whereas 0 leaves the point open.
    if (what == "R_H 0.5") SetSlotReal(p, "R_H", 0.5);
    if (what == "R_H 0") SetSlotReal(p, "R_H", 0.0);
    if (what == "linked") {
      Component("d", 100, 0, 120, 20);
      // Linking closes both ends, so q must not appear in the list either.
      ConnectPorts(p, PointAt("q", "d", 95, 10), 0, 0, 0);
    }
    const CircuitFaults faults = FindCircuitFaults(kRow);
    const std::string marked = c.marked;
    EXPECT_EQ(faults.Has(CircuitFault::kOpenPoint), !marked.empty());
    EXPECT_EQ(Warned(),
              marked.empty() ? std::vector<std::string>{} : std::vector<std::string>{marked});
    Restart();
  }
}

}  // namespace
