// Pointer feedback over texts: resize cursors, the rubber band of a resize, the outline of a
// move, a row text dragged off its row, a signal-line text under its cross-hair; and the
// release that follows a drag.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "feedback_fixture.h"

namespace wendrel {
namespace {

using Shapes = std::vector<std::string>;

// A free text at (1200, 300) of the sheet, 100 x 40, movable and resizable. With no hit
// tolerance, a press must fall on the text itself: its edges are taken from just inside.
class TextFeedbackTest : public wendrel_test::FeedbackTest {
 protected:
  void SetUp() override {
    FeedbackTest::SetUp();
    text_ = new TextObject();
    text_->setX(1200);
    text_->setY(300);
    text_->GraphicObject::setWidth(100);
    text_->GraphicObject::setHeight(40);
    text_->addAttributes(kAttrMovable | kAttrResizable);
    appendChild(sheet_, text_);
  }
  TextObject* text_ = nullptr;
};

TEST_F(TextFeedbackTest, CursorAndOverlayByPointer) {
  struct Case {
    const char* what;
    std::optional<PointD> press;
    PointD move;
    int cursor;
    Shapes shapes;
  };
  const Case cases[] = {
      {"inside", {}, {1250, 320}, kCursorNormal, {}},
      {"right edge", {}, {1300, 320}, kCursorSizeHorizontal, {}},
      {"left edge", {}, {1201, 320}, kCursorSizeHorizontal, {}},
      {"bottom edge", {}, {1250, 340}, kCursorSizeVertical, {}},
      {"top left corner", {}, {1200, 300}, kCursorSizeNwSe, {}},
      {"bottom left corner", {}, {1200, 340}, kCursorSizeNeSw, {}},
      {"moved by the pointer's offset",
       PointD{1250, 320},
       {1270, 330},
       kCursorMove,
       {"dot 000000 rect 1220 310 1321 351"}},
      {"right edge dragged",
       PointD{1299, 320},
       {1330, 320},
       kCursorSizeHorizontal,
       {"dot 000000 rect 1200 300 1331 341"}},
      {"top edge dragged",
       PointD{1250, 301},
       {1250, 290},
       kCursorSizeVertical,
       {"dot 000000 rect 1200 290 1301 341"}},
      // A side may not get shorter than 3: the band keeps the old height.
      {"top edge dragged to the bottom",
       PointD{1250, 301},
       {1250, 339},
       kCursorSizeVertical,
       {"dot 000000 rect 1200 300 1301 341"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseTool(kToolSelect);
    host_.cursor = kCursorOverPoint;
    if (c.press) {
      Move(c.press->x, c.press->y);
      ASSERT_EQ(Press(c.press->x, c.press->y), 1);
      ASSERT_EQ(pressedObject(), text_);
    }
    EXPECT_EQ(Move(c.move.x, c.move.y), 1);
    EXPECT_EQ(host_.cursor, c.cursor);
    EXPECT_EQ(OverlayShapes(), c.shapes);
    Reset();
  }
}

TEST_F(TextFeedbackTest, TheTextToolOutlinesTheTextItJustPlaced) {
  UseTool(kToolText);
  ASSERT_EQ(Press(600, 400), 1);  // a new text at (561, 380), 100 x 40, pressed
  EXPECT_EQ(Move(620, 410), 1);
  EXPECT_EQ(host_.cursor, kCursorMove);
  EXPECT_EQ(OverlayShapes(), Shapes{"dot 000000 rect 581 390 682 431"});
}

TEST_F(TextFeedbackTest, ARowTextIsRefusedOffItsRow) {
  TextObject* label = row_->text(0);  // at (75, 2) of the row, 60 x 20: (822, 81) in the sheet
  label->clearAttributes(kAttrHidden);
  UseTool(kToolSelect);
  ASSERT_EQ(Press(850, 90), 1);
  ASSERT_EQ(pressedObject(), label);
  EXPECT_EQ(Move(860, 95), 1);
  EXPECT_EQ(host_.cursor, kCursorMove);
  EXPECT_EQ(OverlayShapes(), Shapes{"dot 000000 rect 832 86 893 107"});
  EXPECT_EQ(Move(850, 300), 1);
  EXPECT_EQ(host_.cursor, kCursorNoDrop);
  EXPECT_TRUE(OverlayShapes().empty());
}

TEST_F(TextFeedbackTest, ASignalLineTextIsCentredOnItsLine) {
  InstallSignalLines();
  signal_lines_.line_y = 500;
  auto* label = new TextObject();
  label->setX(1100);
  label->setY(500);
  label->GraphicObject::setWidth(40);
  label->GraphicObject::setHeight(20);
  label->setPosition(kTextOfSignalLine);
  label->addAttributes(kAttrMovable);
  appendChild(signal_lines_.line, label);
  UseTool(kToolSelect);
  ASSERT_EQ(Press(1110, 510), 1);
  EXPECT_EQ(Move(1130, 530), 1);
  EXPECT_EQ(host_.cursor, kCursorMove);
  EXPECT_EQ(OverlayShapes(),
            (Shapes{"dot 000000 line -1000 500 10000 500", "dot 000000 line 1130 -1000 1130 10000",
                    "dot 000000 rect 1110 490 1151 511"}));
}

// The sheet hands a released text the press and release points in the text's own coordinates,
// as every drag does: in its parent's, a text away from the parent's corner would miss its own
// edges and neither move nor resize.
TEST_F(TextFeedbackTest, ReleasingADraggedFreeTextMovesOrResizesIt) {
  struct Case {
    const char* what;
    PointD press, release;
    Box box;
  };
  const Case cases[] = {
      {"moved", {1250, 320}, {1270, 330}, {1220, 310, 100, 40}},
      {"right edge", {1299, 320}, {1330, 320}, {1200, 300, 130, 40}},
      {"bottom edge", {1250, 339}, {1250, 360}, {1200, 300, 100, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseTool(kToolSelect);
    text_->setX(1200);
    text_->setY(300);
    text_->GraphicObject::setWidth(100);
    text_->GraphicObject::setHeight(40);
    ASSERT_EQ(Press(c.press.x, c.press.y), 1);
    Move(c.release.x, c.release.y);
    EXPECT_EQ(sheet_->mouseUp(c.release.x, c.release.y), 1);
    EXPECT_DOUBLE_EQ(text_->getX(), c.box.x);
    EXPECT_DOUBLE_EQ(text_->getY(), c.box.y);
    EXPECT_DOUBLE_EQ(text_->getWidth(), c.box.width);
    EXPECT_DOUBLE_EQ(text_->getHeight(), c.box.height);
    EXPECT_EQ(pressedObject(), nullptr);
    Reset();
  }
}

}  // namespace
}  // namespace wendrel
