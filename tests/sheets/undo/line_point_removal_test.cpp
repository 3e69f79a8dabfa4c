#include "sheets/line_point_removal.h"

#include <vector>

#include "kb/kb_value.h"
#include "kb/port_tool.h"
#include "kb/ports.h"
#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

class LinePointRemovalTest : public UndoTest {
 protected:
  // A CAD rectangle with four points placed by the port tool, at its corners' quarter marks.
  KbObject* RectangleWithFourPoints() {
    KbObject* r = Make("R1", "CAD_RECT", 10, 10, 40, 20);
    SetToolMode(kPortPneumatic);
    const int places[4][2] = {{0, 10}, {10, 0}, {40, 10}, {20, 20}};
    for (const auto& p : places) {
      // The tool stays for the next point and the new one is not left selected.
      EXPECT_EQ(AddPortAtPoint(kRow, r, p[0] * U, p[1] * U, 0, 0), 1);
    }
    return r;
  }
  static KbObject* PointIn(KbObject* shape, int number) {
    return kb::SlotObject(shape, ShapePointSlot(number).c_str());
  }
  static std::vector<KbObject*> Points(KbObject* shape) {
    std::vector<KbObject*> points;
    for (int n = 1; n <= 4; ++n) points.push_back(PointIn(shape, n));
    return points;
  }
  static std::vector<int> Corners(const std::vector<KbObject*>& points) {
    std::vector<int> corners;
    for (KbObject* p : points) {
      corners.push_back(p ? p->box[0] : -1);
      corners.push_back(p ? p->box[1] : -1);
    }
    return corners;
  }
};

TEST_F(LinePointRemovalTest, TheFirstPointGoesAndTheOthersMoveDownInOrder) {
  KbObject* r = RectangleWithFourPoints();
  const std::vector<KbObject*> before = Points(r);
  ASSERT_EQ(r->port_count, 4);
  for (KbObject* p : before) ASSERT_NE(p, nullptr);
  const std::vector<int> places = Corners(before);

  before[0]->mark = kMarkSelected;
  EXPECT_EQ(RemoveLinePoint(kRow), 1);
  EXPECT_EQ(Points(r), (std::vector<KbObject*>{before[1], before[2], before[3], nullptr}));
  EXPECT_EQ(r->port_count, 3);
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(r, circuit_file::PortListSlot()).size(), 3u);
  EXPECT_EQ(Slot(Current()).kind, kUndoPointRemoved);

  // A second removal reads the count the first one left: points 1 and 2 stay whole.
  before[1]->mark = kMarkSelected;
  EXPECT_EQ(RemoveLinePoint(kRow), 1);
  EXPECT_EQ(Points(r), (std::vector<KbObject*>{before[2], before[3], nullptr, nullptr}));
  EXPECT_EQ(r->port_count, 2);

  // Undo brings each back to its number and place; redo takes them out again.
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(r->port_count, 4);
  EXPECT_EQ(Corners(Points(r)), places);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(r->port_count, 3);
  std::vector<int> after_one(places.begin() + 2, places.end());
  after_one.insert(after_one.end(), {-1, -1});
  EXPECT_EQ(Corners(Points(r)), after_one);
}

TEST_F(LinePointRemovalTest, OnlyASelectedPointOfADrawnShapeIsRemoved) {
  KbObject* r = RectangleWithFourPoints();
  EXPECT_EQ(RemoveLinePoint(kRow), 0) << "nothing selected";
  Make("V1", "Valve", 60, 10);
  KbObject* port =
      PlacePort(Full("P1").c_str(), Full("V1").c_str(), 80 * U, 15 * U, "PConnection", kRow);
  port->mark = kMarkSelected;
  EXPECT_EQ(RemoveLinePoint(kRow), 0) << "a component's port";
  EXPECT_NE(FindObject(Full("P1").c_str()), nullptr);
  EXPECT_EQ(r->port_count, 4);
  EXPECT_EQ(RemoveLinePoint(0), 0);
  EXPECT_EQ(RemoveLinePoint(99), 0);
}

}  // namespace
}  // namespace undo_test
