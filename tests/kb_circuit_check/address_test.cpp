/*
 * Checks when the address of one component clashes with the label of another, and what a clash
 * does to the run. Object b carries A1 as its tag while a gets an address in varying slots and
 * types. FindCircuitFaults shows the fault and the warnings on both objects, CheckCircuit the
 * messages and the refusal.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using Addresses = CircuitCheckTest;

TEST_F(Addresses, AnAddressAnotherObjectCarriesAsLabelMarksBothBlue) {
  struct Case {
    const char* what;
    bool clash;
  } cases[] = {{"address", true},
               {"symbol address", true},
               {"excluded by number", false},
               {"number address", false},
               {"six labels", true},
               {"dde output", true},
               {"dde output, other mode", false},
               {"different", false}};
  for (const Case& c : cases) {
    const std::string what = c.what;
    SCOPED_TRACE(what);
    // The class decides which slots count as addresses: address_3 is tried on an AttachableSwitch,
    // the output's own label slot on a DDEOutput.
    const char* a_class = what == "six labels"        ? "AttachableSwitch"
                          : what.rfind("dde", 0) == 0 ? "DDEOutput"
                                                      : "Valve";
    Place("a", a_class, 0, 0, 20 * U, 20 * U);
    Component("b", 100, 0, 120, 20);
    Run(Format("OSV(b %s STRING A1)", SymText(names::kSymTag)));
    const char* address = StrText(names::kStrAddressSlot);
    if (what == "address" || what == "excluded by number")
      Run(Format("OSV(a %s STRING A1)", address));
    if (what == "symbol address") Run(Format("OSV(a %s SYMBOL A1)", address));
    if (what == "number address") Run(Format("OSV(a %s INT 41)", address));
    if (what == "different") Run(Format("OSV(a %s STRING A2)", address));
    // b's exclude list names a's own number, 5, so the equal texts no longer clash.
    if (what == "excluded by number")
      Run({Format("OSV(a %s INT 5)", SymText(names::kSymOwnNumber)),
           Format("OSV(b %s INT 5)", SymText(names::kSymExcludeList))});
    if (what == "six labels") Run("OSV(a address_3 STRING A1)");
    if (what.rfind("dde", 0) == 0) {
      Run(Format("OSV(a %s STRING A1)", StrText(names::kStrDuvLabelSlot)));
      // The output's label counts only in mode 1; in mode 0 the same A1 is ignored.
      host_.options.dde_duv_mode = what == "dde output" ? 1 : 0;
    }
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kAddress), c.clash);
    EXPECT_EQ(Warning("a"), c.clash ? kWarningAddressClash : 0);
    EXPECT_EQ(Warning("b"), c.clash ? kWarningAddressClash : 0);
    Restart();
  }
}

TEST_F(Addresses, AClashBarsTheRunWhateverTheAnswers) {
  Component("a", 0, 0, 20, 20);
  Component("b", 100, 0, 120, 20);
  Run({Format("OSV(b %s STRING A1)", SymText(names::kSymTag)),
       Format("OSV(a %s STRING A1)", StrText(names::kStrAddressSlot))});
  // Answer 6 lets a run go ahead despite drawing faults, but here both answers end in 0 and no
  // further question follows message 41.
  for (int answer : {1, 6}) {
    host_.sheet(kRow).flags = 0;
    boxes_.AddAnswer(answer);
    EXPECT_EQ(CheckCircuit(kRow, 1), 0);
  }
  EXPECT_EQ(Messages(), (std::vector<std::pair<int, unsigned>>{{41, 131}, {41, 131}}));
}

}  // namespace
