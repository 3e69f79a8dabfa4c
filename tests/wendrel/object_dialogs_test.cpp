// The text and row dialogs, opened by a double-click on their objects and run on the fake host.

#include <gtest/gtest.h>

#include <string>

#include "dialog_runner_fixture.h"
#include "editor_fixture.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/dialog_fields.h"
#include "wendrel/row_band.h"
#include "wendrel/row_dialog.h"
#include "wendrel/text_dialog.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace {

using namespace wendrel;

// Each case sets dialogs_.user, which acts as the person at the open dialog: it checks the
// controls, types into them, and returns true for OK or false for Cancel. The double-click returns
// after the dialog has ended, so the object can be checked straight away.
class ObjectDialogsTest : public wendrel_test::SheetDialogsTest {
 protected:
  TextObject* FreeText(int32_t font_attributes) {
    auto* text = new TextObject();
    text->setX(100);
    text->setY(400);
    text->setWidth(127);
    text->setHeight(40);
    text->setFontAttributes(font_attributes);
    text->setText("hello");
    appendChild(sheet_, text);
    return text;
  }
  // A double-click at the middle of `object`, as the canvas sends it to the root.
  int DoubleClickOn(GraphicObject* object) {
    const PointD at = toAbsolute(object, {object->getWidth() / 2, object->getHeight() / 2});
    return host_.root->doubleClick(at.x, at.y);
  }
};

// Control 5048 shows the width in whole millimetres: 127 units / 3.937 is about 32.3, shown as 32.
// Typing 33 stores 33 * 3.937007874 = 129.92 units. Control 5019 shows the font size in points,
// where 9 stands for a stored 14 and 10 for 16.
TEST_F(ObjectDialogsTest, TextDialogShowsAndTakesItsValues) {
  TextObject* text = FreeText(kFontHCenter | kFontRight | kFontBottom);
  dialogs_.user = [](FakeDialogHost& host) {
    EXPECT_EQ(host.controls[1030].text, "hello");
    EXPECT_EQ(host.controls[5048].text, "32");
    EXPECT_EQ(host.controls[5019].text, "9");
    EXPECT_EQ(host.controls[5016].selection, 1);  // centred wins over right
    EXPECT_EQ(host.controls[5008].selection, 2);
    EXPECT_TRUE(host.controls[5012].shown);
    host.Type(1030, "one\r\ntwo");
    host.Type(5048, "33");
    host.Type(5019, "10");
    host.SetCheck(5012, true);
    return true;
  };
  EXPECT_EQ(DoubleClickOn(text), 1);
  EXPECT_EQ(dialogs_.last_dialog, 137);
  EXPECT_EQ(text->text(), "one\r\ntwo");
  EXPECT_DOUBLE_EQ(text->getWidth(), 129.9212598425197);
  EXPECT_EQ(text->fontSize(), 16);
  // The selected alignment replaces the old flags, so the right flag that lost to centred is gone
  // after OK.
  EXPECT_EQ(text->fontAttributes(), kFontHCenter | kFontBottom);
  EXPECT_NE(text->attributes() & kAttrFramed, 0);
  EXPECT_FALSE(host_.is_saved);
}

TEST_F(ObjectDialogsTest, TextDialogKeepsWhatWasNotChanged) {
  struct Case {
    const char* font_points;
    int32_t expected_size;
  };
  // The first three entries are not taken and leave the size as it was; 9 is the value already
  // shown.
  for (const Case c : {Case{"50", 14}, {"4", 14}, {"x", 14}, {"9", 14}}) {
    TextObject* text = FreeText(0);
    const std::string long_text(3000, 'a');
    text->setText(long_text);
    dialogs_.user = [c](FakeDialogHost& host) {
      host.Type(5019, c.font_points);
      return true;
    };
    DoubleClickOn(text);
    EXPECT_EQ(text->fontSize(), c.expected_size) << c.font_points;
    // A plain OK keeps a long text whole and the exact width.
    EXPECT_EQ(text->text(), long_text);
    // The shown 32 mm would convert to only 125.98 units, so an untouched field must not be
    // written back.
    EXPECT_DOUBLE_EQ(text->getWidth(), 127);
    EXPECT_EQ(text->fontAttributes(), kFontLeft | kFontTop);
    // Every text is placed at the same spot, so one left behind would lie under the next
    // double-click.
    text->destroy();
  }
  TextObject* edited = FreeText(0);
  edited->setText(std::string(3000, 'a'));
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(1030, std::string(2999, 'b'));
    return true;
  };
  DoubleClickOn(edited);
  // Once edited, the text comes from the control and is cut to the dialog's limit; only an
  // unedited one may be longer.
  EXPECT_EQ(edited->text(), std::string(kMaxDialogTextLength, 'b'));
}

TEST_F(ObjectDialogsTest, CancelOrNoRunnerChangesNothing) {
  TextObject* text = FreeText(0);
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(1030, "changed");
    return false;
  };
  EXPECT_EQ(DoubleClickOn(text), 1);
  EXPECT_EQ(text->text(), "hello");
  editorState().dialogs = nullptr;
  // Even with no dialog runner the double-click counts as handled, and the diagram stays marked as
  // saved.
  EXPECT_EQ(DoubleClickOn(text), 1);
  EXPECT_EQ(text->text(), "hello");
  EXPECT_TRUE(host_.is_saved);
}

TEST_F(ObjectDialogsTest, RowDialogAppliesStatesNumberingAndTexts) {
  DiagramRow* row = sheet_->rowBands().back()->row();
  ASSERT_NE(row, nullptr);
  dialogs_.user = [](FakeDialogHost& host) {
    EXPECT_EQ(host.controls[1018].text, "3");
    EXPECT_EQ(host.controls[1020].text, "1");
    EXPECT_TRUE(host.controls[1031].checked);
    host.Type(1018, "5");
    host.Type(1020, "2");
    host.Type(1015, "10");
    host.SetCheck(1028, true);
    host.SetCheck(1030, true);
    host.SetComboSelection(5007, 6);
    return true;
  };
  EXPECT_EQ(DoubleClickOn(row), 1);
  EXPECT_EQ(dialogs_.last_dialog, 138);
  EXPECT_EQ(row->numOfStates, 5);
  // The dialog counts states from 1 and the row from 0, so the typed 2 is stored as 1.
  EXPECT_EQ(row->baseState, 1);
  EXPECT_EQ(row->numOfNumbers, 10);
  EXPECT_EQ(row->rowFlags, kRowGrid | kRowAxisArrows);
  EXPECT_EQ(row->lineColor, 0x0000FFu);
  EXPECT_FALSE(row->text(0)->isHidden());
  EXPECT_TRUE(row->text(1)->isHidden());
  EXPECT_FALSE(host_.is_saved);

  // The second run enters a step width that is refused. The problem names the control at fault,
  // and the row keeps its earlier width of 2.
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(1025, "11");
    return true;
  };
  DoubleClickOn(row);
  ASSERT_TRUE(dialogs_.problem.has_value());
  EXPECT_EQ(dialogs_.problem->control, 1025);
  EXPECT_EQ(row->numberingStepWidth, 2);
}

}  // namespace
