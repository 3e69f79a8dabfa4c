/*
 * Checks which equal labels count as a fault and mark both components. The label's text is
 * compared with regard to case, whether it was stored as a string or a symbol. A component takes
 * part only if it has transitions or is framed by its kind, and one with a tag is left out.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using Labels = CircuitCheckTest;

TEST_F(Labels, EqualLabelsMarkBothComponents) {
  struct Case {
    const char* first;  // the second label's command value, after "label"
    const char* second;
    bool tag_on_second;
    bool marked;
  } cases[] = {
      {"STRING K1", "STRING K1", false, true},
      {"STRING K1", "SYMBOL K1", false, true},
      {"STRING A", "STRING a", false, false},
      {"STRING K1", "STRING K1", true, false},
      {"STRING K1", "STRING K2", false, false},
      {"INT 7", "INT 7", false, false},  // a number is no label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " / " << c.second << " " << c.tag_on_second);
    Component("a", 0, 0, 20, 20);
    Component("b", 100, 0, 120, 20);
    // Both get all_trans, since otherwise their labels would not be compared at all and the
    // unmarked cases would prove nothing.
    Run({Format("OSV(a %s %s)", SymText(names::kSymLabel), c.first),
         Format("OSV(b %s %s)", SymText(names::kSymLabel), c.second),
         Format("OSV(a all_trans INT 1)"), Format("OSV(b all_trans INT 1)")});
    if (c.tag_on_second) Run(Format("OSV(b %s STRING T)", SymText(names::kSymTag)));
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kLabels), c.marked);
    EXPECT_EQ(Warning("a"), c.marked ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning("b"), c.marked ? kWarningDrawingFault : 0);
    Restart();
  }
}

TEST_F(Labels, OnlyObjectsWithTransitionsCountUnlessTheyAreFramedByKind) {
  Component("a", 0, 0, 20, 20);
  Component("b", 100, 0, 120, 20);
  Run({Format("OSV(a %s STRING K1)", SymText(names::kSymLabel)),
       Format("OSV(b %s STRING K1)", SymText(names::kSymLabel)), "OSV(a all_trans INT 1)"});
  // b has the same label but no transitions, so a has no partner to clash with. Changing b's class
  // code alone brings the fault.
  EXPECT_FALSE(FindCircuitFaults(kRow).Has(CircuitFault::kLabels));
  Obj("b")->class_code = 0;  // a framed object by its kind needs no transitions
  EXPECT_TRUE(FindCircuitFaults(kRow).Has(CircuitFault::kLabels));
}

}  // namespace
