// Pointer feedback over diagram rows and step points: point, element and line-end previews,
// a dragged point's landing place, and the routes a signal line would take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback_fixture.h"

namespace wendrel {
namespace {

using Shapes = std::vector<std::string>;

// The first signal row lies at x = 747 and y = 79 in the sheet; with its 3 states in a height
// of 79, state 0 lies at y = 148, state 1 at 118.5 and state 2 at 89 in the sheet.
class RowFeedbackTest : public wendrel_test::FeedbackTest {
 protected:
  void SetUp() override {
    FeedbackTest::SetUp();
    host_.tool = kToolStepPoint;
    row_->placePoint(40, row_->stateY(0));   // A: step 2, state 0, centre (787, 148)
    row_->placePoint(100, row_->stateY(2));  // B: step 5, state 2, centre (847, 89)
    Reset();
  }
  StepPoint* Point(int index) {
    int seen = 0;
    for (int32_t i = 0; i < childCount(row_); ++i) {
      if (auto* point = objectAs<StepPoint>(childAt(row_, i)); point != nullptr && seen++ == index)
        return point;
    }
    return nullptr;
  }
  void PressObject(GraphicObject* object, double x, double y) {
    const PointD at = toAbsolute(sheet_, {x, y});
    setPressed(object, at.x, at.y);
  }
};

TEST_F(RowFeedbackTest, PreviewsOfTheRowTools) {
  struct Case {
    const char* what;
    int tool;
    int32_t signal_type;
    PointD move;
    int result;
    Shapes shapes;
  };
  const Case cases[] = {
      // x = 29 snaps to step 1; just above state 0 still snaps to it.
      {"point at step 1, state 0",
       kToolStepPoint,
       18,
       {dw_ + 29.0, 150},
       1,
       {"solid C0C0C0 ellipse 762 143 773 154"}},
      {"point at step 5, state 2",
       kToolStepPoint,
       18,
       {dw_ + 108.0, 91},
       1,
       {"solid C0C0C0 ellipse 842 84 853 95"}},
      {"heading row has no states", kToolStepPoint, 18, {dw_ + 100.0, 40}, 1, {}},
      {"off every row", kToolStepPoint, 18, {3000, 2000}, 0, {}},
      {"wide element snapped to step 2",
       kToolSignalElement,
       18,
       {dw_ + 29.0, 109},
       1,
       {"dot 000000 rect 747 107 808 132"}},
      {"small element snapped to step 2",
       kToolSignalElement,
       7,
       {dw_ + 29.0, 109},
       1,
       {"dot 000000 rect 767 109 788 130"}},
      {"line end, no line drawn",
       kToolSignalLine,
       18,
       {dw_ + 50.0, 119},
       1,
       {"solid C0C0C0 ellipse 793 115 802 124"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseTool(c.tool);
    editorState().default_signal_type = c.signal_type;
    EXPECT_EQ(Move(c.move.x, c.move.y), c.result);
    EXPECT_EQ(host_.cursor, c.tool);
    EXPECT_EQ(OverlayShapes(), c.shapes);
    Reset();
  }
}

TEST_F(RowFeedbackTest, APressedElementIsPreviewedUnderThePointer) {
  UseTool(kToolSignalElement);
  PressObject(row_, 0, 0);  // anything pressed: the box follows the pointer, unsnapped
  EXPECT_EQ(Move(dw_ + 29.0, 109), 1);
  EXPECT_EQ(OverlayShapes(), Shapes{"dot 000000 rect " + X(-1) + " 97 " + X(60) + " 122"});
}

TEST_F(RowFeedbackTest, DraggedPointsAndHovering) {
  struct Case {
    const char* what;
    int tool;
    int pressed;  // index of the pressed point, -1 for none
    PointD move;
    int cursor;
    Shapes shapes;
  };
  const Case cases[] = {
      {"A dragged to step 3, state 0",
       kToolSelect,
       0,
       {dw_ + 60.0, 148},
       kCursorMove,
       {"solid C0C0C0 ellipse 802 143 813 154"}},
      {"A dragged in the point tool",
       kToolStepPoint,
       0,
       {dw_ + 60.0, 148},
       kCursorMove,
       {"solid C0C0C0 ellipse 802 143 813 154"}},
      {"A dragged off its row", kToolSelect, 0, {dw_ + 60.0, 300}, kCursorNoDrop, {}},
      {"B dragged onto A", kToolSelect, 1, {787, 148}, kCursorNoDrop, {}},
      {"hovering A", kToolSelect, -1, {787, 148}, kCursorNormal, {}},
      {"hovering A in the point tool", kToolStepPoint, -1, {787, 148}, kCursorStepPoint, {}},
      {"line tool over A, no line drawn", kToolSignalLine, -1, {787, 148}, kCursorOverPoint, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseTool(c.tool);
    host_.cursor = kCursorSizeVertical;
    if (c.pressed >= 0)
      PressObject(Point(c.pressed), 787 + 60.0 * c.pressed, c.pressed == 0 ? 148 : 89);
    EXPECT_EQ(Move(c.move.x, c.move.y), 1);
    EXPECT_EQ(host_.cursor, c.cursor);
    EXPECT_EQ(OverlayShapes(), c.shapes);
    Reset();
  }
}

TEST_F(RowFeedbackTest, ALineBeingDrawnIsPreviewedToThePointer) {
  InstallSignalLines();
  signal_lines_.points = {{700, 50}};
  UseTool(kToolSignalLine);
  EXPECT_EQ(Move(dw_ + 50.0, 119), 1);
  EXPECT_EQ(OverlayShapes(),
            (Shapes{"solid C0C0C0 ellipse 793 115 802 124", "dot 000000 line 700 50 797 119"}));
  host_.shift = true;  // aligned as the point after the last one
  EXPECT_EQ(Move(dw_ + 50.0, 119), 1);
  EXPECT_EQ(OverlayShapes(),
            (Shapes{"solid C0C0C0 ellipse 793 46 802 55", "dot 000000 line 700 50 797 50"}));
  host_.shift = false;
  // Over a point the pointer gets the point cursor and the line runs to the pointer.
  EXPECT_EQ(Move(786, 147), 1);
  EXPECT_EQ(host_.cursor, kCursorOverPoint);
  EXPECT_EQ(OverlayShapes(), Shapes{"dot 000000 line 700 50 786 147"});
}

TEST_F(RowFeedbackTest, RoutesALineStartedAtAPointWouldTake) {
  InstallSignalLines();
  signal_lines_.points = {{787, 148}};  // started at A
  UseTool(kToolSignalLine);
  PressObject(Point(0), 787, 148);
  // Over B, which lies above: the route bends 20 units right of the middle.
  EXPECT_EQ(Move(847, 89), 1);
  EXPECT_EQ(host_.cursor, kCursorOverPoint);
  EXPECT_EQ(OverlayShapes(),
            (Shapes{"dot 000000 line 787 148 837 133", "dot 000000 line 837 133 837 104",
                    "dot 000000 line 837 104 847 89"}));
}

TEST_F(RowFeedbackTest, RoutesALineStartedAtAnElementWouldTake) {
  InstallSignalLines();
  signal_lines_.points = {{767, 40}};
  auto* element = new wendrel_test::TypedObject(kTypeSignalElement);
  element->setX(dw_ + 10.0);
  element->setY(20);
  appendChild(sheet_, element);
  UseTool(kToolSignalLine);
  PressObject(element, dw_ + 20.0, 30);
  struct Case {
    const char* what;
    PointD connection;  // relative to the element at (757, 20)
    Shapes shapes;
  };
  const Case cases[] = {
      {"from above: down, then across",
       {10, 20},
       {"dot 000000 line 767 40 767 74", "dot 000000 line 767 74 767 108",
        "dot 000000 line 767 108 847 148"}},
      {"from beside: across the middle",
       {10, 119},
       {"dot 000000 line 767 139 807 141", "dot 000000 line 807 141 807 146",
        "dot 000000 line 807 146 847 148"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    signal_lines_.connection = c.connection;
    EXPECT_EQ(Move(dw_ + 100.0, 146), 1);  // snaps to step 5, state 0 at (847, 148)
    EXPECT_EQ(OverlayShapes(), c.shapes);
  }
  // A release over a point, with an element pressed, previews nothing.
  EXPECT_EQ(Move(787, 148), 1);
  EXPECT_EQ(host_.cursor, kCursorOverPoint);
  EXPECT_TRUE(OverlayShapes().empty());
}

}  // namespace
}  // namespace wendrel
