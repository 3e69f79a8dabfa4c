/*
 * Places ports on drawings and rectangles by clicking with the port tool. On a drawing the click
 * must lie close enough to a line end, within a tolerance derived from the sheet's zoom, and the
 * port lands on that end; a rectangle takes the clicked point itself. Each test starts with the
 * tool active, and a successful placement may end it, so the order of clicks within a test
 * matters.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "kb/port_tool.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

class PortToolTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Run({"OCO(DXF [rechteck])", "OCO(CAD_RECT [rechteck])"});
    SetToolMode(6);
  }
  // A DXF drawing 100 x 100 units whose list holds one line from (10, 10) to (50, 10) units.
  KbObject* Drawing() {
    KbObject* d = Place("d", "DXF", 0, 0, 100 * U, 100 * U);
    // The address of list_ links the slot to the host's line list; the int itself is never read.
    SetSlotValue(d, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(&list_));
    host_.drawing_lines[&list_] = {{1, 10 * U, 10 * U, 50 * U, 10 * U}};
    return d;
  }
  // The point of the object's newest port relative to the object's box corner.
  std::pair<int, int> LastPortPoint(KbObject* o) {
    auto ports = kb::ReadSlotElements<KbObject*>(o, SymText(names::kSymPortList));
    // A pair that no real port point matches makes a comparison fail cleanly, where back() on an
    // empty vector would be undefined.
    if (ports.empty()) return {INT_MIN, INT_MIN};
    KbObject* p = ports.back();
    return {(p->box[0] + p->box[2]) / 2 - o->box[0], (p->box[1] + p->box[3]) / 2 - o->box[1]};
  }
  int list_ = 0;
};

TEST_F(PortToolTest, TheToleranceFollowsTheZoomWithinItsBounds) {
  struct Case {
    double scale;
    int tolerance;
  };
  // The finite values fit 3072 / scale held between 1024 and INT_MAX: scale 4 gives 768, raised to
  // 1024, and 1e-9 overflows an int, so it is capped. Zero, NaN and infinity count as scale 1.
  const Case cases[] = {{1.0, 3072},
                        {4.0, 1024},
                        {0.0, 3072},
                        {std::numeric_limits<double>::quiet_NaN(), 3072},
                        {std::numeric_limits<double>::infinity(), 3072},
                        {1e-9, INT_MAX},
                        {-2.0, 1024}};
  for (const Case& c : cases) EXPECT_EQ(PortSnapTolerance(c.scale), c.tolerance) << c.scale;
}

TEST_F(PortToolTest, APortOnADrawingSnapsToALineEnd) {
  KbObject* d = Drawing();
  // The limit is exclusive: 3072 away is refused and stops the sound, 3071 is accepted.
  EXPECT_EQ(AddPortAtPoint(kRow, d, 10 * U + 3072, 10 * U, 0, 1), 0);
  EXPECT_EQ(host_.stop_sound_calls, 1);
  EXPECT_EQ(AddPortAtPoint(kRow, d, 10 * U + 3071, 10 * U, 1, 1), 1);  // test only
  EXPECT_TRUE(kb::ReadSlotElements<KbObject*>(d, SymText(names::kSymPortList)).empty());

  // Distance is judged per axis: 3071 off in both x and y still snaps, although the straight
  // distance is about 4343.
  EXPECT_EQ(AddPortAtPoint(kRow, d, 10 * U + 3071, 10 * U - 3071, 0, 1), 1);
  EXPECT_EQ(LastPortPoint(d), std::make_pair(10 * U, 10 * U));
  EXPECT_EQ(ToolMode(), -1);  // the tool ends
  EXPECT_EQ(host_.undo.front(), "point 3");
  EXPECT_NE(kb::SlotObject(d, Format(StrText(names::kStrNumberedPortFormat), 1L).c_str()), nullptr);
}

TEST_F(PortToolTest, AtATinyZoomAnyClickSnapsToTheFirstLinesSecondEnd) {
  KbObject* d = Drawing();
  host_.sheet(kRow).scale = 1e-9;
  EXPECT_EQ(AddPortAtPoint(kRow, d, 90 * U, 90 * U, 0, 0), 1);
  // The tolerance is now INT_MAX, so both ends of the only line are in reach and the second one,
  // (50, 10), is taken.
  EXPECT_EQ(LastPortPoint(d), std::make_pair(50 * U, 10 * U));
  // Ctrl alone keeps the tool for the next port and clears the selection.
  EXPECT_EQ(ToolMode(), 6);
  EXPECT_EQ(d->mark, kMarkNone);
}

TEST_F(PortToolTest, ARectangleAcceptsAnyPointTurnedBack) {
  KbObject* r = Place("r", "CAD_RECT", 0, 0, 40 * U, 20 * U);
  kb::SetSlot(r, SymText(names::kSymAngle), 90);
  // The 0 returned here does not mean refusal; the port's position on the next line shows that it
  // was placed.
  EXPECT_EQ(ClickObject(Index(r), 30 * U, 5 * U, 0, kModifierNone), 0);
  EXPECT_EQ(LastPortPoint(r), std::make_pair(30 * U, 5 * U));
  // Without a tool nothing is placed.
  EXPECT_EQ(AddPortAtPoint(kRow, r, U, U, 0, 1), 0);
}

}  // namespace
