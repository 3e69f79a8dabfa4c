/*
 * Checks where a component starts to count as reaching the page margin. Each case sets the sheet's
 * page record, places one component whose far corner is just past or just short of the limit, runs
 * FindCircuitFaults, and reads both the fault kind returned and the warning left on the component.
 * A connection point far outside the page is placed beside it to show that points do not trigger
 * the rule.
 */
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using PageCheck = CircuitCheckTest;

TEST_F(PageCheck, ObjectsReachingThePageMarginAreMarked) {
  // The limits match 102400 box units to the inch. A4 across is 210 mm less 8 mm, and 202 / 25.4 *
  // 102400 is 814362.2, so 814363 is marked and 814362 is not. A user width of 100 tenths gives
  // 1024000 less 32252 for the same 8 mm, about 991748.
  struct Case {
    int format;
    bool landscape, metric;
    int user_width, user_height;
    int x2, y2;
    bool marked;
  } cases[] = {
      // A4 upright: 8 mm margin across, 20 mm down.
      {2, false, true, 0, 0, 814363, 1000, true},
      {2, false, true, 0, 0, 814362, 1000, false},
      {2, false, true, 0, 0, 1000, 1116725, true},
      {2, false, true, 0, 0, 1000, 1116724, false},
      // Landscape swaps them.
      {2, true, true, 0, 0, 1116725, 1000, true},
      {2, true, true, 0, 0, 1116724, 1000, false},
      {2, true, true, 0, 0, 1000, 814363, true},
      {2, true, true, 0, 0, 1000, 814362, false},
      // The user's size: millimetres, or tenths of an inch without the metric flag.
      {6, false, true, 100, 50, 370898, 1000, true},
      {6, false, true, 100, 50, 370897, 120944, false},
      {6, false, true, 100, 50, 1000, 120945, true},
      {6, false, false, 100, 50, 991749, 1000, true},
      {6, false, false, 100, 50, 991748, 431370, false},
      {6, false, false, 100, 50, 1000, 431371, true},
      // Landscape swaps the user's values and the margins.
      {6, true, false, 50, 100, 943371, 1000, true},
      {6, true, false, 50, 100, 943370, 479748, false},
      {6, true, false, 50, 100, 1000, 479749, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.landscape << " " << c.metric << " "
                                    << c.x2 << " " << c.y2);
    host_.sheet(kRow).page = {c.format, c.landscape, c.metric, c.user_width, c.user_height};
    Place("v", "Valve", 0, 0, c.x2, c.y2);
    // A connection point is never beyond the page.
    KbObject* p = Place("p", "PConnection", 0, 0, 2000000, 2000000);
    SetSlotValue(p, SymText(names::kSymPortFlag), kKbBoolean, 1);  // not open
    const CircuitFaults faults = FindCircuitFaults(kRow);
    EXPECT_EQ(faults.Has(CircuitFault::kPage), c.marked);
    EXPECT_EQ(Warning("v"), c.marked ? kWarningDrawingFault : 0);
    EXPECT_EQ(Warning("p"), 0);
    // The next case places v and p again under the same names, so it needs a fresh sheet.
    Restart();
  }
}

TEST_F(PageCheck, ASheetWithoutAKnownPageSizeHasNoPageFault) {
  host_.sheet(kRow).page = {0, false, true, 0, 0};
  Place("v", "Valve", 0, 0, 10, 10);
  EXPECT_FALSE(FindCircuitFaults(kRow).Has(CircuitFault::kPage));
}

}  // namespace
