// Pointer feedback of the sheet and its description cells: cursors over edges, guide lines
// while column and row edges are dragged, the text tool's outline.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "feedback_fixture.h"

namespace wendrel {
namespace {

using Shapes = std::vector<std::string>;

class SheetFeedbackTest : public wendrel_test::FeedbackTest {};

// The pointer positions below are literals derived from these numbers. The first column ends at x
// 128, and the row that starts at y 79 is 79 high, so its bottom edge is at 158. If the default
// geometry changes, this test fails first and explains the failures in the others.
TEST_F(SheetFeedbackTest, NewSheetGeometryTheCasesRelyOn) {
  EXPECT_EQ(dw_, 747);  // the heading columns 128, 128, 75, 75, 128, 128 and 85
  EXPECT_DOUBLE_EQ(sheet_->rowBands()[1]->cell()->column(0)->getWidth(), 128);
  EXPECT_DOUBLE_EQ(sheet_->rowBands()[1]->getY(), 79);
}

TEST_F(SheetFeedbackTest, CursorAndOverlayByPointer) {
  struct Case {
    const char* what;
    int tool;
    // Left empty, the case is a plain hover; with a value, the move that follows is a drag.
    std::optional<PointD> press;  // hovered first, then pressed (select tool only)
    PointD move;
    int result;
    int cursor;
    Shapes shapes;
  };
  const std::string right = X(980);  // the diagram rows' right edge
  // Expected shapes follow from the pointer. The text outline reaches 39 to each side and 20 up
  // and down, so (1200, 300) gives 1161 280 1239 320. A dragged corner keeps the cell's origin (0,
  // 79) and ends one past the pointer, so (140, 170) gives 141 171.
  const Case cases[] = {
      {"empty canvas", kToolSelect, {}, {3000, 2000}, 0, kCursorNormal, {}},
      {"inside a cell", kToolSelect, {}, {60, 119}, 1, kCursorNormal, {}},
      {"cell's right edge", kToolSelect, {}, {128, 119}, 1, kCursorColumnWidth, {}},
      {"cell's bottom edge", kToolSelect, {}, {60, 158}, 1, kCursorRowHeight, {}},
      {"cell's bottom right corner", kToolSelect, {}, {128, 158}, 1, kCursorSizeNwSe, {}},
      {"heading cell's top right corner", kToolSelect, {}, {128, 0}, 1, kCursorSizeNeSw, {}},
      {"row's right edge", kToolSelect, {}, {dw_ + 980.0, 118}, 1, kCursorColumnWidth, {}},
      {"column edge dragged",
       kToolSelect,
       PointD{128, 119},
       {150, 119},
       1,
       kCursorColumnWidth,
       {"dot 000000 line 150 -1000 150 10000"}},
      {"row edge of a cell dragged",
       kToolSelect,
       PointD{60, 158},
       {60, 170},
       1,
       kCursorRowHeight,
       {"dot 000000 line -1000 170 10000 170"}},
      {"cell corner dragged",
       kToolSelect,
       PointD{128, 158},
       {140, 170},
       1,
       kCursorSizeNwSe,
       {"dot 000000 rect 0 79 141 171"}},
      {"row's right edge dragged beyond the row",
       kToolSelect,
       PointD{dw_ + 980.0, 118},
       {dw_ + 1000.0, 118},
       1,
       kCursorColumnWidth,
       {"dot 000000 line " + X(1000) + " -1000 " + X(1000) + " 10000"}},
      {"text tool on the free sheet",
       kToolText,
       {},
       {1200, 300},
       1,
       kCursorText,
       {"dot 000000 rect 1161 280 1239 320"}},
      {"text tool over a row",
       kToolText,
       {},
       {dw_ + 100.0, 120},
       1,
       kCursorText,
       {"dot 000000 rect " + X(61) + " 100 " + X(139) + " 140"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseTool(c.tool);
    // Starting from a different cursor proves that the move itself set the expected one, even
    // where that is the normal cursor.
    host_.cursor =
        c.tool == kToolSelect ? kCursorSizeVertical : c.tool;  // anything but the expected
    if (c.press) {
      Move(c.press->x, c.press->y);
      ASSERT_EQ(Press(c.press->x, c.press->y), 1);
    }
    EXPECT_EQ(Move(c.move.x, c.move.y), c.result);
    EXPECT_EQ(host_.cursor, c.cursor);
    EXPECT_EQ(OverlayShapes(), c.shapes);
    // All cases share one sheet and host, so this has to come before the next case picks its tool.
    Reset();
  }
}

TEST_F(SheetFeedbackTest, OldFeedbackIsDrawnAgainToEraseItBeforeTheNew) {
  UseTool(kToolText);
  Move(1200, 300);
  Move(1210, 300);
  // The pen inverts what is under it, so repeating a rectangle removes it: the first call draws,
  // the second erases the same place, the third draws 10 further right. Screen positions are the
  // overlay's plus 10 in both directions.
  EXPECT_EQ(host_.screen.CallsStartingWith("rectangle"),
            (std::vector<std::string>{"rectangle 1171 290 1249 330", "rectangle 1171 290 1249 330",
                                      "rectangle 1181 290 1259 330"}));
  EXPECT_EQ(host_.screen.CallsStartingWith("rop").front(), "rop notxorpen");
  // Leaving for a place without feedback erases the last outline and leaves the overlay empty.
  UseTool(kToolSelect);
  EXPECT_EQ(Move(3000, 2000), 0);
  // Three calls from before plus one that erases; no new outline is drawn.
  EXPECT_EQ(host_.screen.CallsStartingWith("rectangle").size(), 4u);
  EXPECT_TRUE(OverlayShapes().empty());
}

TEST_F(SheetFeedbackTest, AGuideLineNeedsARowOrATextPressed) {
  UseTool(kToolSelect);
  // Stands for a cursor left over from an edge.
  host_.cursor = kCursorColumnWidth;
  EXPECT_EQ(Move(3000, 2000), 0);  // nothing pressed: the tool's cursor comes back
  EXPECT_EQ(host_.cursor, kCursorNormal);
  EXPECT_TRUE(OverlayShapes().empty());
}

// Hit testing gives the same results as with a host, 0 on the empty canvas and 1 inside a cell,
// and no overlay is recorded.
TEST_F(SheetFeedbackTest, WithoutAHostMovesChangeNothing) {
  editorState().host = nullptr;
  EXPECT_EQ(Move(3000, 2000), 0);
  EXPECT_EQ(Move(60, 119), 1);
  EXPECT_TRUE(OverlayShapes().empty());
}

}  // namespace
}  // namespace wendrel
