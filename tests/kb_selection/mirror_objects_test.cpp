/*
 * Mirrors ellipses, drawings and ports with their lines, and checks the resulting angles,
 * coordinates and bookkeeping. Single objects go through MirrorObject; MirrorSelection works on
 * the marked objects of a sheet and also records the undo step and the changed flag. Expected
 * values follow from reflecting within the object's box, so a coordinate x in a width w becomes w
 * - x.
 */
#include <vector>

#include "kb/edit_selection.h"
#include "kb/mirror_objects.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

class MirrorObjectsTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Run({"OCO(DXF [rechteck])", "OCO(CAD_ELLIPSE [rechteck])"});
  }
  KbObject* Drawing(int angle) {
    KbObject* d = Place("d", "DXF", 0, 0, 40 * U, 20 * U);
    kb::SetSlot(d, SymText(names::kSymAngle), angle);
    // The slot holds only the address of list_, which is the key to the host's drawing lines; the
    // int's value plays no part. The fixture member keeps that address valid for the whole test.
    SetSlotValue(d, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(&list_));
    host_.drawing_lines[&list_] = {{1, 5 * U, 10 * U, 15 * U, 2 * U}};
    return d;
  }
  int list_ = 0;
};

TEST_F(MirrorObjectsTest, EllipseArcsMirrorByAxis) {
  struct Case {
    int horizontal, vertical;
    double start, end;
  };
  // Mirroring on one axis swaps the ends as well as reflecting them, so start stays below end. For
  // the arc 30 to 90, vertical gives 360 - 90 = 270 and 360 - 30 = 330, and horizontal gives 180 -
  // 90 = 90 and 180 - 30 = 150. Both together are a half turn: 210 and 270.
  const Case cases[] = {{0, 1, 270, 330}, {1, 0, 90, 150}, {1, 1, 210, 270}};
  for (const Case& c : cases) {
    KbObject* e = Place("e", "CAD_ELLIPSE", 0, 0, 10 * U, 10 * U);
    SetSlotReal(e, StrText(names::kStrStartAngleSlot), 30.0);
    SetSlotReal(e, StrText(names::kStrEndAngleSlot), 90.0);
    EXPECT_EQ(MirrorObject(e, c.horizontal, c.vertical), 1);
    EXPECT_EQ(kb::ReadSlot<double>(e, StrText(names::kStrStartAngleSlot)), c.start)
        << c.horizontal << c.vertical;
    EXPECT_EQ(kb::ReadSlot<double>(e, StrText(names::kStrEndAngleSlot)), c.end)
        << c.horizontal << c.vertical;
    // Removes the ellipse so that the next case can place a fresh one under the same name.
    Run("ODO(e)");
  }
}

TEST_F(MirrorObjectsTest, DrawingsMirrorTheirListWithinTheirBox) {
  KbObject* d = Drawing(90);
  // Turned by 90 degrees the drawing is 20 x 40: a horizontal mirror flips its y.
  MirrorObject(d, 1, 0);
  // The turned height is 40 units, so y1 goes from 10 to 40 - 10 = 30 while x1 stays at 5. A
  // second mirror brings back 10.
  EXPECT_EQ(host_.drawing_lines[&list_].front().y1, 30 * U);
  EXPECT_EQ(host_.drawing_lines[&list_].front().x1, 5 * U);
  MirrorObject(d, 1, 0);
  EXPECT_EQ(host_.drawing_lines[&list_].front().y1, 10 * U);
  // Both axes twice: unchanged, box included.
  const DrawingLine before = host_.drawing_lines[&list_].front();
  MirrorObject(d, 1, 1);
  MirrorObject(d, 1, 1);
  const DrawingLine after = host_.drawing_lines[&list_].front();
  EXPECT_EQ(std::vector<int>({after.x1, after.y1, after.x2, after.y2}),
            std::vector<int>({before.x1, before.y1, before.x2, before.y2}));
  EXPECT_EQ(BoxOf(d), UnitBox(0, 0, 40, 20));
}

TEST_F(MirrorObjectsTest, PortsAndTheirLinesMirrorAboutTheCentre) {
  KbObject* d = Drawing(0);
  KbObject* p = PortAt("p", "d", 0, 5);
  AppendLineSegment(p, Seg(5, 10, 5, 30));
  d->mark = kMarkSelected;
  EXPECT_EQ(MirrorSelection(kRow, 1, 0), 1);
  // The port follows the drawing's centre line, not its own: in a width of 40 its edges 0 and 10
  // become 40 and 30, and its line moves from x 5 to 40 - 5 = 35.
  EXPECT_EQ(BoxOf(p), UnitBox(30, 5, 40, 15));
  EXPECT_EQ(Geometry("p"), (std::vector<LineSegment>{Seg(35, 10, 35, 30)}));
  EXPECT_EQ(host_.undo.front(), "mirror 3 10");
  // Other objects and other sheets are not mirrored.
  EXPECT_EQ(MirrorObject(Component("c", 0, 0, 10, 10), 1, 0), 0);
  host_.sheet(kRow).type = kHostSheetKnowledgeBase;
  EXPECT_EQ(MirrorSelection(kRow, 1, 0), 0);
}

// Only what mirroring changes counts: a selection of symbol-drawn components alone is left
// unmodified and records no undo step; one drawing among them mirrors the lot.
TEST_F(MirrorObjectsTest, ASelectionThatWouldNotChangeIsLeftAlone) {
  KbObject* c = Component("c", 0, 0, 10, 10);
  KbObject* bare_group = Place("g", "group", 0, 0, 10, 10);
  KbObject* ellipse = Place("e", "CAD_ELLIPSE", 20 * U, 0, 30 * U, 10 * U);
  EXPECT_FALSE(ChangesWhenMirrored(c));
  EXPECT_FALSE(ChangesWhenMirrored(bare_group));
  EXPECT_TRUE(ChangesWhenMirrored(ellipse));
  // This drawing is never marked, so it has no influence on the selection results below.
  EXPECT_TRUE(ChangesWhenMirrored(Drawing(0)));
  c->mark = bare_group->mark = kMarkSelected;
  EXPECT_EQ(MirrorSelection(kRow, 1, 0), 0);
  EXPECT_TRUE(host_.undo.empty());
  EXPECT_EQ(host_.sheet(kRow).flags & kSheetFlagChanged, 0);
  // The component and the empty group are still marked, so three objects are mirrored under a
  // single undo step.
  ellipse->mark = kMarkSelected;
  EXPECT_EQ(MirrorSelection(kRow, 1, 0), 1);
  EXPECT_EQ(host_.undo.size(), 1u);
  EXPECT_NE(host_.sheet(kRow).flags & kSheetFlagChanged, 0);
}

}  // namespace
