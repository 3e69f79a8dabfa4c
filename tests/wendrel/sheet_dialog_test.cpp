/*
 * Checks the unit, font size and colour conversions of the dialog fields, then runs the sheet
 * properties dialog with a scripted user. Each dialog test first stores a lambda in dialogs_.user,
 * which reads or changes the fake controls and returns true to accept or false to cancel.
 * editSheetProperties() then runs it, and the test looks at the sheet, the reported problem or
 * message, and the saved and undo flags.
 */
#include "wendrel/sheet_dialog.h"

#include <gtest/gtest.h>

#include "dialog_runner_fixture.h"
#include "editor_fixture.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/dialog_fields.h"
#include "wendrel/editor_state.h"
#include "wendrel/undo_ring.h"

namespace {

using namespace wendrel;

TEST(DialogFields, MillimetresAndPoints) {
  EXPECT_EQ(millimetresShown(127), 32);
  // The stored value goes in with the entry because whole millimetres lose precision: 32 is what
  // 127 already shows, so 127 comes back instead of 32 * 100 / 25.4 = 125.98.
  EXPECT_EQ(unitsFromMillimetres(32, 127), 127);
  EXPECT_DOUBLE_EQ(unitsFromMillimetres(33, 127), 129.9212598425197);
  struct FontCase {
    int entered;
    int32_t expected;
  };
  EXPECT_EQ(pointsShown(14), 9);
  // Points scale by 1.6 to a whole number (49 gives 78), while 4 and 50 fall outside the accepted
  // sizes and keep the current 14.
  for (const FontCase c : {FontCase{50, 14}, {4, 14}, {10, 16}, {49, 78}, {5, 8}})
    EXPECT_EQ(fontSizeFromPoints(c.entered, 14), c.expected) << c.entered;
  EXPECT_EQ(colourIndex(0x123456), 0);
  EXPECT_EQ(colourIndex(0x000080), 14);
}

using SheetDialogTest = wendrel_test::SheetDialogsTest;

TEST_F(SheetDialogTest, ShowsTheSheetInMillimetresAndKeepsUnchangedLengthsExact) {
  dialogs_.user = [](FakeDialogHost& host) {
    EXPECT_EQ(host.controls[1019].text, "7");
    EXPECT_EQ(host.controls[5054].text, "27");  // 747 / 7 = 106.7 units
    EXPECT_EQ(host.controls[5056].text, "20");  // 79 units
    // The field holds one less than maxSteps(), here 49 for 50; typing 30 therefore stores 31.
    EXPECT_EQ(host.controls[1022].text, "49");
    EXPECT_EQ(host.controls[5051].text, "5");     // 20 units
    EXPECT_EQ(host.controls[5010].selection, 7);  // grey
    return true;
  };
  const double width = sheet_->descriptionWidth();
  EXPECT_DOUBLE_EQ(width, 747);
  editSheetProperties();
  EXPECT_EQ(dialogs_.last_dialog, 143);
  // Converting the shown 27 back would give about 744.1 for seven columns, not 747.
  EXPECT_DOUBLE_EQ(sheet_->descriptionWidth(), width);
  EXPECT_DOUBLE_EQ(sheet_->rowHeight(), 79);
  EXPECT_DOUBLE_EQ(sheet_->stepWidth(), 20);
  EXPECT_EQ(sheet_->maxSteps(), 50);
}

TEST_F(SheetDialogTest, ChangedValuesAreAppliedAndRecorded) {
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(1022, "30");
    host.Type(5051, "6");
    host.SetComboSelection(5010, 15);
    return true;
  };
  editSheetProperties();
  EXPECT_EQ(sheet_->maxSteps(), 31);
  EXPECT_NEAR(sheet_->stepWidth(), 6 * kUnitsPerMillimetre, 1e-9);
  EXPECT_EQ(sheet_->gridColor(), 0x000000u);
  EXPECT_FALSE(host_.is_saved);
  EXPECT_TRUE(host_.undo_enabled);
}

TEST_F(SheetDialogTest, TooWideIsRefusedButTheOtherValuesStayRecorded) {
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(5054, "1000");
    host.Type(5056, "30");
    return true;
  };
  const double width = sheet_->descriptionWidth();
  editSheetProperties();
  // Seven columns of 1000 mm come to about 27559 units.
  EXPECT_EQ(host_.messages, std::vector<int>{kMsgTooWide});
  EXPECT_DOUBLE_EQ(sheet_->descriptionWidth(), width);
  EXPECT_NEAR(sheet_->rowHeight(), 30 * kUnitsPerMillimetre, 1e-9);
  // The row height changed: the diagram is no longer the saved one.
  EXPECT_FALSE(host_.is_saved);
  EXPECT_TRUE(host_.undo_enabled);
}

TEST_F(SheetDialogTest, OutOfRangeOrCancelChangesNothing) {
  struct Case {
    int control;
    const char* text;
  };
  for (const Case c : {Case{1019, "0"}, {1019, "31"}, {5054, "x"}, {1022, "1001"}, {5051, ""}}) {
    dialogs_.user = [c](FakeDialogHost& host) {
      host.Type(c.control, c.text);
      return true;
    };
    editSheetProperties();
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(dialogs_.problem.has_value()) << c.text;
    EXPECT_EQ(dialogs_.problem->control, c.control);
  }
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(1019, "3");
    return false;
  };
  editSheetProperties();
  EXPECT_EQ(sheet_->descriptionColumns(), 7);
  // Still saved after five refused entries and one cancel.
  EXPECT_TRUE(host_.is_saved);
}

}  // namespace
