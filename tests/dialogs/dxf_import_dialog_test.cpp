/*
 * Drives the DXF import dialog through its launcher with scripted user input and compares the
 * settings record afterwards. Each test fills a record, constructs a runner holding the script,
 * then calls the launcher, whose answer is 1 for OK and 0 for Cancel. The script checks what the
 * dialog displays before it types and clicks, so one run covers both directions of the transfer.
 * The record holds the scale as a factor while the dialog edits it as a percentage.
 */
#include "dialogs/dxf_import_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/launchers.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Sets just the drawing's measurements; the remaining fields keep their defaults, which the tests
// rely on, such as a scale of 1.0 that appears as "100".
DxfImportSettings Measured() {
  DxfImportSettings s;
  s.drawing_width = 12.34;
  s.drawing_height = 7;
  return s;
}

TEST_F(DialogFixture, DxfImportOpensWithTheRecordAndStoresThePercentage) {
  DxfImportSettings settings = Measured();
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[kDxfScaleEdit].text, "100");
    EXPECT_EQ(s.host.controls[kDxfScaleEdit].limit, kDxfScaleEditLimit);
    EXPECT_EQ(s.host.controls[kDxfScaleSpin].slider_min, 1);
    EXPECT_EQ(s.host.controls[kDxfScaleSpin].slider_max, 10000);
    EXPECT_TRUE(s.host.controls[kDxfEachBlockCheck].checked);
    EXPECT_FALSE(s.host.controls[kDxfWholeDrawingCheck].checked);
    EXPECT_FALSE(s.host.controls[kDxfIgnoreUngroupedCheck].checked);
    EXPECT_EQ(s.host.controls[kDxfWidthField].text, "12.34");
    EXPECT_EQ(s.host.controls[kDxfHeightField].text, "7");
    s.Type(kDxfScaleEdit, "50");
    s.Click(kDxfEachBlockCheck);
    s.Click(kDxfWholeDrawingCheck);
    s.Click(kDxfIgnoreUngroupedCheck);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunDxfImportDialog(settings), 1);
  // The percentage is divided by 100, so "50" becomes 0.5, while the typed text is kept beside it
  // unchanged.
  EXPECT_DOUBLE_EQ(settings.scale, 0.5);
  EXPECT_STREQ(settings.scale_text, "50");
  EXPECT_EQ(settings.each_block_is_object, 0);
  EXPECT_EQ(settings.whole_drawing_is_object, 1);  // kept, though it decides nothing
  EXPECT_EQ(settings.ignore_ungrouped, 1);
}

TEST_F(DialogFixture, DxfImportCancelKeepsTheChoices) {
  DxfImportSettings settings = Measured();
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    s.Type(kDxfScaleEdit, "7");
    s.Click(kDxfEachBlockCheck);
    s.Click(kIdCancel);
  });
  EXPECT_EQ(RunDxfImportDialog(settings), 0);
  // The typed "7" would have become 0.07, so an unchanged 1.0 shows that nothing was copied back.
  EXPECT_EQ(settings.scale, 1.0);
  EXPECT_EQ(settings.each_block_is_object, 1);
}

TEST_F(DialogFixture, DxfImportScaleTextsThatAreNoNumberReadAsZero) {
  // Floating-point parsers such as strtod accept "nan" and "inf", so these two need their own
  // handling to end up as 0 like plain letters and an empty field.
  for (const std::string typed : {"nan", "inf", "abc", ""}) {
    DxfImportSettings settings = Measured();
    ScriptedDialogRunner runner([&](FakeDialogSession& s) {
      s.Type(kDxfScaleEdit, typed);
      s.Click(kIdOk);
    });
    EXPECT_EQ(RunDxfImportDialog(settings), 1);
    EXPECT_EQ(settings.scale, 0.0) << typed;
  }
}

TEST_F(DialogFixture, DxfImportTakesTheLanguagesCaption) {
  // Entry n of the resource table belongs to id 3000 + n. The entries are filled before the launch
  // because the script reads the texts as soon as the dialog is open.
  Resources()[26] = "DXF Import";
  Resources()[28] = "Each block as one object";
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.caption, "DXF Import");
    EXPECT_EQ(s.host.controls[kDxfEachBlockCheck].text, "Each block as one object");
    s.Click(kIdCancel);
  });
  DxfImportSettings settings;
  RunDxfImportDialog(settings);
}

}  // namespace
