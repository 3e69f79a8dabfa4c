/*
 * Checks the sheet that stacks the row bands: its default layout, the size limits, and how
 * inserting or deleting a band moves the bands and free texts below it. Grid lines are checked
 * through exported records rather than a screen. Rows are 79 high and steps 20 wide unless a test
 * changes them, and most expected numbers follow from these two. Tests that look at messages or
 * use a tool install the host before they create the sheet.
 */
#include "wendrel/diagram_sheet.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/testing/recording_canvas.h"
#include "wendrel/diagram_row.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/row_band.h"
#include "wendrel/text_object.h"

namespace wendrel {
namespace {

class DiagramSheetTest : public wendrel_test::EditorTest {
 protected:
  // Without an installed host there is no root, and the sheet stays without a parent.
  DiagramSheet* NewSheet() {
    auto* sheet = new DiagramSheet();
    if (host_.root != nullptr) appendChild(host_.root, sheet);
    return sheet;
  }
  // Position and size are set before the text joins the sheet. The qualified calls use the base
  // class setters, bypassing any override in the text class.
  TextObject* FreeText(DiagramSheet* sheet, double y) {
    auto* text = new TextObject();
    text->setY(y);
    text->GraphicObject::setHeight(20);
    text->GraphicObject::setWidth(50);
    appendChild(sheet, text);
    return text;
  }
};

TEST_F(DiagramSheetTest, NewSheetHasHeadingAndOneSignalRow) {
  DiagramSheet* sheet = NewSheet();
  EXPECT_EQ(editorState().current_sheet, sheet);
  EXPECT_EQ(sheet->rowBandCount(), 2);
  EXPECT_DOUBLE_EQ(sheet->getHeight(), 158);
  EXPECT_DOUBLE_EQ(sheet->getX(), 10);
  EXPECT_DOUBLE_EQ(sheet->getY(), 10);
  // Fifty steps have 49 gaps of 20, hence 980.
  EXPECT_DOUBLE_EQ(sheet->diagramWidth(), 980);
  // The heading widths moved the description width by the same amounts.
  EXPECT_DOUBLE_EQ(sheet->descriptionWidth(), 4 * 128 + 2 * 75 + 595.0 / 7);
  // The description area is 512 + 150 + 85 = 747 wide, so the whole sheet is 1727.
  EXPECT_DOUBLE_EQ(sheet->getWidth(), sheet->descriptionWidth() + 980);
  RowBand* heading = sheet->firstRowBand();
  EXPECT_EQ(*heading->cell()->column(0)->text(), "Benennung");
  EXPECT_EQ(*heading->cell()->column(3)->text(), "Aus-\r\ng\xE4nge");
  EXPECT_EQ(heading->cell()->column(6)->getX() + heading->cell()->column(6)->getWidth(),
            sheet->descriptionWidth());
  EXPECT_EQ(heading->row()->numOfStates, 0);
  EXPECT_EQ(heading->row()->numOfNumbers, 49);
  EXPECT_FALSE(heading->row()->text(0)->isHidden());
  RowBand* signal = sheet->rowBands()[1];
  // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
  // and the c of the next part would be read as one.
  EXPECT_EQ(*signal->cell()->column(6)->text(),
            "vor-\r\n\r\nr\xFC"
            "ck");
  EXPECT_DOUBLE_EQ(signal->cell()->column(2)->getX(), heading->cell()->column(2)->getX());
  EXPECT_DOUBLE_EQ(signal->getY(), 79);
}

TEST_F(DiagramSheetTest, RowsBeyondTheDrawingAreaAreRefused) {
  InstallHost();
  DiagramSheet* sheet = NewSheet();
  // The sheet starts with two bands, so 39 insertions bring it to 41.
  for (int i = 2; i < 41; ++i) ASSERT_NE(sheet->insertRow(), nullptr) << i;
  EXPECT_EQ(sheet->rowBandCount(), 41);  // 41 x 79 = 3239
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(sheet->insertRow(), nullptr);  // 3318 > 3312
  EXPECT_EQ(host_.messages, std::vector<int>{kMsgTooHigh});
  EXPECT_EQ(sheet->rowBandCount(), 41);
  // The limit also holds for taller rows: 41 x 81 = 3321 is over 3312, and the old height stays.
  EXPECT_FALSE(sheet->setRowHeight(81));
  EXPECT_DOUBLE_EQ(sheet->rowHeight(), 79);
}

TEST_F(DiagramSheetTest, StepsBeyondTheDrawingAreaAreRefused) {
  InstallHost();
  DiagramSheet* sheet = NewSheet();
  // Narrowing the description area from 747 to 595 makes room for more steps; the columns are laid
  // out again to match.
  sheet->setDescriptionWidth(595);
  sheet->relayoutColumns();
  EXPECT_TRUE(sheet->setMaxSteps(205));  // 595 + 204 x 20 = 4675
  EXPECT_DOUBLE_EQ(sheet->getWidth(), 4675);
  EXPECT_DOUBLE_EQ(sheet->firstRowBand()->row()->getWidth(), 4080);
  EXPECT_FALSE(sheet->setMaxSteps(206));  // 4695 > 4678
  EXPECT_EQ(host_.messages, std::vector<int>{kMsgTooWide});
  EXPECT_EQ(sheet->maxSteps(), 205);
  // Wider steps meet the same limit: 595 + 204 x 30 = 6715.
  EXPECT_FALSE(sheet->setStepWidth(30));
}

TEST_F(DiagramSheetTest, DeleteRowTakesTheSelectedOrTheLastAndKeepsOne) {
  DiagramSheet* sheet = NewSheet();
  sheet->insertRow();
  RowBand* middle = sheet->rowBands()[1];
  RowBand* last = sheet->rowBands()[2];
  EXPECT_TRUE(sheet->deleteRow());
  EXPECT_EQ(sheet->rowBandCount(), 2);
  EXPECT_EQ(sheet->rowBands()[1], middle);
  (void)last;
  // Selecting the row inside a band is enough for the sheet to treat that band as selected.
  middle->row()->setSelected(true);
  EXPECT_EQ(sheet->selectedRowBand(), middle);
  EXPECT_TRUE(sheet->deleteRow());
  EXPECT_FALSE(sheet->deleteRow());  // the only band stays
  EXPECT_EQ(sheet->rowBandCount(), 1);
}

TEST_F(DiagramSheetTest, DeletingTheMiddleBandMovesTheNextUpAndDropsItsTexts) {
  DiagramSheet* sheet = NewSheet();
  sheet->insertRow();
  // The list is a copy taken before the deletion, so bands[2] still names the lower band
  // afterwards.
  auto bands = sheet->rowBands();
  TextObject* inside = FreeText(sheet, 90);  // wholly inside the middle band (79..158)
  TextObject* below = FreeText(sheet, 200);
  // The id is saved first because the text is gone after destroy and its pointer must not be used.
  const int32_t inside_id = inside->objectId();
  bands[1]->destroy();
  EXPECT_EQ(findObject(inside_id), nullptr);
  // Everything below moves up by one row height: the text from 200 to 121, the band from 158 to
  // 79.
  EXPECT_DOUBLE_EQ(below->getY(), 121);
  EXPECT_DOUBLE_EQ(bands[2]->getY(), 79);
  EXPECT_DOUBLE_EQ(sheet->getHeight(), 158);
}

TEST_F(DiagramSheetTest, InsertingAboveASelectedBandShiftsEverythingBelow) {
  DiagramSheet* sheet = NewSheet();
  RowBand* second = sheet->rowBands()[1];
  TextObject* text = FreeText(sheet, 100);
  TextObject* above = FreeText(sheet, 10);
  second->row()->setSelected(true);
  RowBand* inserted = sheet->insertRow();
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(sheet->rowBands()[1], inserted);
  EXPECT_DOUBLE_EQ(inserted->getY(), 79);
  EXPECT_DOUBLE_EQ(second->getY(), 158);
  EXPECT_DOUBLE_EQ(text->getY(), 179);
  EXPECT_DOUBLE_EQ(above->getY(), 10);
  // The new band at index 1 gets state letters.
  EXPECT_EQ(*inserted->cell()->column(6)->text(), "A\r\n\r\nB\r\n\r\nC");
  // A band at index 2 or later copies the last column of the band before it.
  deselectAll(sheet);
  RowBand* appended = sheet->insertRow();
  EXPECT_EQ(*appended->cell()->column(6)->text(), *second->cell()->column(6)->text());
}

// Draws the sheet into records and counts the lines between the given points, in sheet
// coordinates. Coordinates are written times 1024, so 148 becomes 151552. The wanted text stops
// before width, colour and style, and its final space keeps a number from matching the start of a
// longer one.
int CountLines(DiagramSheet* sheet, double x1, double y1, double x2, double y2) {
  LineWriter out;
  RecordTarget target{out, sheet, nullptr};
  sheet->draw(&target);
  char wanted[128];
  std::snprintf(wanted, sizeof wanted, "2 %ld %ld %ld %ld ", static_cast<long>(x1 * 1024),
                static_cast<long>(y1 * 1024), static_cast<long>(x2 * 1024),
                static_cast<long>(y2 * 1024));
  int count = 0;
  for (size_t at = 0; (at = out.output().find(wanted, at)) != std::string::npos; ++at) ++count;
  return count;
}

TEST_F(DiagramSheetTest, GridNeedsTwoStatesForItsLevelsAndThreeStepsForItsColumns) {
  DiagramSheet* sheet = NewSheet();
  // With a description area of 100 the diagram runs from x = 100 to 1080, and step 1 lies at 120.
  sheet->setDescriptionWidth(100);
  DiagramRow* row = sheet->rowBands()[1]->row();
  EXPECT_EQ(CountLines(sheet, 100, 79 + 69, 1080, 79 + 69), 1);  // state 0 of three
  EXPECT_EQ(CountLines(sheet, 120, 79, 120, 158), 1);            // step 1
  row->setNumOfStates(1);
  EXPECT_EQ(CountLines(sheet, 100, 79 + 69, 1080, 79 + 69), 0);
  EXPECT_EQ(CountLines(sheet, 120, 79, 120, 158), 1);
  // Two steps leave one gap, so step 1 falls on the diagram's right end and gets no column line.
  sheet->setMaxSteps(2);
  EXPECT_EQ(CountLines(sheet, 120, 79, 120, 158), 0);
  // The separator under the last band's description area lies on the frame's bottom edge.
  EXPECT_EQ(CountLines(sheet, 0, 158, 100, 158), 1);
}

TEST_F(DiagramSheetTest, TextToolPlacesAFreeText) {
  InstallHost();
  DiagramSheet* sheet = NewSheet();
  host_.tool = kToolText;
  ASSERT_EQ(sheet->mouseDown(3000, 2000), 1);  // outside every band
  ASSERT_EQ(sheet->freeTexts().size(), 1u);
  TextObject* text = sheet->freeTexts()[0];
  EXPECT_EQ(*text->text(), "Text");
  // The text starts 39 left of the press.
  EXPECT_DOUBLE_EQ(text->getX(), 2961);
  EXPECT_TRUE(text->isSelected());
  EXPECT_EQ(pressedObject(), text);
  EXPECT_FALSE(host_.is_saved);
}

}  // namespace
}  // namespace wendrel
