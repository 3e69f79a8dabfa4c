/*
 * Exercises text objects alone and as the columns of description cells. The first group splits
 * text into lines, paints it onto a recording canvas to compare the exact rectangles, and sends it
 * through the record writer and reader. The second builds a sheet of several bands and resizes
 * columns by direct calls and by drags. A change made through one column must show in every band,
 * because the bands share their column layout and row height.
 */
#include "wendrel/text_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/recording_canvas.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/record_io.h"
#include "wendrel/row_band.h"

namespace wendrel {
namespace {

class TextObjectTest : public wendrel_test::EditorTest {
 protected:
  // The text is drawn without a canvas first; paintCached then puts it on the recording canvas at
  // scale 1 with no offset, so the coordinates in the results are those of the text's own box.
  std::vector<std::string> DrawnTexts(TextObject* text) {
    text->draw(nullptr);
    platform::testing::RecordingCanvas canvas;
    paintCached(text, canvas, 0, 0, 1.0, platform::RasterOp::kCopyPen);
    return canvas.CallsStartingWith("drawtext");
  }
  // The qualified calls reach the base class setters directly, past any override, so the box gets
  // exactly the given size.
  TextObject* NewText(const char* value, double width, double height, int32_t attributes) {
    auto* text = new TextObject();
    text->GraphicObject::setWidth(width);
    text->GraphicObject::setHeight(height);
    text->setFontAttributes(attributes);
    text->setText(value);
    return text;
  }
};

// Two different break characters in a row, in either order, are one break; the same character
// twice is two breaks with an empty line between. Empty text still gives one empty line.
TEST(TextLines, EveryLineBreakFormSplitsOnce) {
  struct Case {
    const char* text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {{"A\r\nB", {"A", "B"}},         {"A\nB", {"A", "B"}},
                        {"A\rB", {"A", "B"}},           {"A\n\rB", {"A", "B"}},
                        {"A\r\n\r\nB", {"A", "", "B"}}, {"", {""}},
                        {"A\n\nB", {"A", "", "B"}},     {"A\r\rB", {"A", "", "B"}}};
  for (const auto& c : cases) EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text;
}

TEST_F(TextObjectTest, LinesAreDrawnOnlyWhenTheyFitTheBox) {
  TextObject* tall = NewText("A\r\n\r\nB", 100, 50, kFontVCenter);
  EXPECT_EQ(DrawnTexts(tall),
            (std::vector<std::string>{"drawtext 3 4 98 19 8024 A", "drawtext 3 32 98 47 8024 B"}));
  TextObject* low = NewText("A\r\n\r\nB", 100, 40, kFontVCenter);
  EXPECT_TRUE(DrawnTexts(low).empty());
  TextObject* unix_lines = NewText("A\n\nB", 100, 50, kFontVCenter);  // the same with LF alone
  EXPECT_EQ(DrawnTexts(unix_lines).size(), 2u);
}

// A width of 106 less 3 on each side leaves 100, so the two cells start at 3 and 53. Each
// rectangle ends one past its cell, at 54 and 104.
TEST_F(TextObjectTest, ATabSplitsALineIntoEqualCells) {
  TextObject* text = NewText("L\tR", 106, 30, 0);
  EXPECT_EQ(DrawnTexts(text),
            (std::vector<std::string>{"drawtext 3 3 54 18 8000 L", "drawtext 53 3 104 18 8000 R"}));
}

TEST_F(TextObjectTest, SetTextCutsTrailingLineBreaks) {
  TextObject* text = NewText("Ventil\r\n\n", 50, 20, 0);
  EXPECT_EQ(*text->text(), "Ventil");
  text->setText(std::nullopt);
  EXPECT_FALSE(text->text());
}

TEST_F(TextObjectTest, StringIsWrittenAsHexWithItsZeroAndReadBack) {
  TextObject* text = NewText("Text", 50, 20, 0);
  LineWriter out;
  text->writeText(out);
  // The record is still pending until this call; output() is read only after it, while the check
  // on the empty text below looks at pending() instead.
  out.flushPending();
  EXPECT_NE(out.output().find(" string 5 5465787400"), std::string::npos);
  TokenReader in(out.output());
  // readText expects the type and its number to be consumed already.
  ASSERT_EQ(*in.nextToken(), "type");
  ASSERT_EQ(*in.nextInteger(), kTypeText);
  TextObject back(true);
  ASSERT_TRUE(back.readText(in));
  EXPECT_EQ(*back.text(), "Text");

  LineWriter none;
  auto* empty = new TextObject();
  empty->writeText(none);
  EXPECT_NE(none.pending().find(" string 0"), std::string::npos);
}

TEST_F(TextObjectTest, DamagedStringsAreRefused) {
  const std::string head =
      "id 4 attributes 0 x 0 y 0 width 1 height 1 super -1 subs 0 boundingBoxTolerance 0 "
      "fontAttributes 0 fontSize 14 pos -1 textColor 0 string ";
  // In turn: a last byte that is not zero, fewer bytes than the length says, a negative length, a
  // huge length with one byte behind it, and a short string followed by the next record's words.
  const char* bad[] = {"3 414243", "2 41", "-1", "99999999 00", "3 41 type 11"};
  for (const char* tail : bad) {
    const std::string record = head + tail;
    TokenReader in(record);
    TextObject text(true);
    EXPECT_FALSE(text.readText(in)) << tail;
    // The record gives id 4 ahead of the string, but a refused record must not leave that id on
    // the object.
    EXPECT_EQ(text.objectId(), -1) << tail;
  }
}

class DescriptionCellTest : public TextObjectTest {
 protected:
  void SetUp() override {
    TextObjectTest::SetUp();
    InstallHost();
    sheet_ = new DiagramSheet();
    appendChild(host_.root, sheet_);
    // The tests below count on three bands, 0 to 2, being there after this.
    sheet_->insertRow();
    sheet_->setDescriptionWidth(595);
    sheet_->relayoutColumns();  // seven columns of 85
  }
  TextObject* Column(int band, int j) {
    return sheet_->rowBands()[static_cast<size_t>(band)]->cell()->column(j);
  }
  DiagramSheet* sheet_ = nullptr;
};

// The first band splits 100 into thirds. The second takes over those starts, so its last column
// runs from 66.7 to 120 and is 53.3 wide instead of 40.
TEST_F(DescriptionCellTest, ColumnCountsAndLayout) {
  DescriptionCell* first = sheet_->firstRowBand()->cell();
  first->GraphicObject::setWidth(100);
  first->setColumnCount(3);
  EXPECT_DOUBLE_EQ(first->column(1)->getX(), 100.0 / 3);
  EXPECT_DOUBLE_EQ(first->column(2)->getX(), 200.0 / 3);
  EXPECT_DOUBLE_EQ(first->column(2)->getX() + first->column(2)->getWidth(), 100);
  DescriptionCell* second = sheet_->rowBands()[1]->cell();
  second->GraphicObject::setWidth(120);
  second->setColumnCount(3);  // copies the first band's columns, ends at its own edge
  EXPECT_DOUBLE_EQ(second->column(1)->getX(), 100.0 / 3);
  EXPECT_DOUBLE_EQ(second->column(2)->getX() + second->column(2)->getWidth(), 120);
  // Ids are kept rather than pointers, since going from four columns to two destroys the objects
  // at indexes 2 and 3 and only a lookup by id can show that they are gone.
  const int32_t fourth_id = second->column(2)->objectId();
  second->setColumnCount(4);
  const int32_t gone = second->column(3)->objectId();
  second->setColumnCount(2);
  EXPECT_EQ(second->columnCount(), 2);
  EXPECT_EQ(findObject(fourth_id), nullptr);
  EXPECT_EQ(findObject(gone), nullptr);
}

// A refused width gives one message and leaves the area at 595. Widening by 10 is accepted: column
// 3 moves from 3 * 85 = 255 to 265 and the area grows to 605.
TEST_F(DescriptionCellTest, WideningACellBeyondTheDrawingAreaIsRefused) {
  const double before = sheet_->descriptionWidth();
  Column(0, 2)->setWidth(85 + 4678);
  EXPECT_EQ(host_.messages, std::vector<int>{kMsgTooWide});
  EXPECT_DOUBLE_EQ(sheet_->descriptionWidth(), before);
  Column(0, 2)->setWidth(95);  // every band: this column wider, the later ones further right
  EXPECT_DOUBLE_EQ(Column(2, 2)->getWidth(), 95);
  EXPECT_DOUBLE_EQ(Column(2, 3)->getX(), 265);
  EXPECT_DOUBLE_EQ(sheet_->descriptionWidth(), 605);
}

// dragTo takes the press point, then the release point, in the column's own coordinates. An inner
// edge only shifts width between neighbours: 85 and 85 become 95 and 75, and the total stays 595.
TEST_F(DescriptionCellTest, DraggingColumnEdges) {
  TextObject* first = Column(1, 0);
  // Right edge of the first of seven columns, 10 units right.
  EXPECT_EQ(first->dragTo(85, 40, 95, 40), 1);
  for (int band = 0; band < 3; ++band) {
    EXPECT_DOUBLE_EQ(Column(band, 0)->getWidth(), 95) << band;
    EXPECT_DOUBLE_EQ(Column(band, 1)->getX(), 95) << band;
    EXPECT_DOUBLE_EQ(Column(band, 1)->getWidth(), 75) << band;
  }
  EXPECT_DOUBLE_EQ(sheet_->descriptionWidth(), 595);
  // Two units left of the column's left edge: the narrowest column.
  EXPECT_EQ(first->dragTo(95, 40, -2, 40), 1);
  EXPECT_DOUBLE_EQ(Column(0, 0)->getWidth(), 3);
}

// The first column stays at 0 and gives up the 10 units itself, so the whole area shrinks to 585
// and the rows beside it start there.
TEST_F(DescriptionCellTest, DraggingTheLeftEdgeOfTheFirstColumnNarrowsTheArea) {
  EXPECT_EQ(Column(1, 0)->dragTo(0, 40, 10, 40), 1);
  for (int band = 0; band < 3; ++band) {
    EXPECT_DOUBLE_EQ(Column(band, 0)->getX(), 0);
    EXPECT_DOUBLE_EQ(Column(band, 0)->getWidth(), 75);
    EXPECT_DOUBLE_EQ(Column(band, 1)->getX(), 75);
  }
  EXPECT_DOUBLE_EQ(sheet_->descriptionWidth(), 585);
  EXPECT_DOUBLE_EQ(sheet_->rowBands()[1]->row()->getX(), 585);
  // A left edge of any other column changes nothing.
  EXPECT_EQ(Column(1, 3)->dragTo(0, 40, 10, 40), 0);
}

// The row height belongs to the sheet, so an edge dragged in the middle band changes all three: a
// height of 3 makes the sheet 9 high, and a height of 5 puts the third band at 10.
TEST_F(DescriptionCellTest, DraggingTopAndBottomEdgesSetTheRowHeight) {
  EXPECT_EQ(Column(1, 2)->dragTo(40, 79, 40, 1), 1);
  EXPECT_DOUBLE_EQ(sheet_->rowHeight(), 3);
  EXPECT_DOUBLE_EQ(sheet_->getHeight(), 9);
  // Back to a tall row, since the drag before left it only 3 high.
  sheet_->setRowHeight(79);
  EXPECT_EQ(Column(1, 2)->dragTo(40, 0, 40, 77), 1);
  EXPECT_DOUBLE_EQ(sheet_->rowHeight(), 5);
  EXPECT_DOUBLE_EQ(sheet_->rowBands()[2]->getY(), 10);
}

}  // namespace
}  // namespace wendrel
