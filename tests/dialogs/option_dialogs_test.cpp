/*
 * Runs the throttle, catalogue, grid, drawing-size and new-library dialogs through their launchers
 * with scripted input. Each launcher reads the record when the dialog opens and writes it back on
 * OK only, which the tests see from the answer 1 or 0 and from the record itself. The scripts also
 * check how controls influence each other while the dialog is open. Several tests reuse a record
 * from one launch to the next, so the order of the launches matters.
 */
#include "dialogs/option_dialogs.h"

#include <gtest/gtest.h>

#include "dialogs/launchers.h"
#include "dialogs/new_library_dialog.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "dialogs/throttle_dialog.h"
#include "names/resource_texts.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

TEST_F(DialogFixture, ThrottleFollowsEveryMoveOfTheSliderAndClampsTheNumber) {
  ParameterRecord record;
  record.values[0] = 20;
  record.slider_maximum = 100;
  record.slider_position = 20;
  const ParameterRecord before = record;
  ScriptedDialogRunner cancelled([](FakeDialogSession& s) {
    // The number is limited to the slider's maximum of 100 for the slider only; the typed text is
    // not rewritten under the user's hands.
    s.Type(kThrottleEdit, "150");
    EXPECT_EQ(s.host.controls[kThrottleSlider].slider_position, 100);
    EXPECT_EQ(s.host.controls[kThrottleEdit].text, "150");
    s.MoveSlider(kThrottleSlider, 30);  // a release of the mouse at 30
    EXPECT_EQ(s.host.controls[kThrottleEdit].text, "30");
    s.Click(kIdCancel);
  });
  EXPECT_EQ(RunThrottleDialog(record, "T"), 0);
  // The slider was moved to 30 before Cancel, so equality with the copy shows that moves are not
  // written through to the record.
  EXPECT_EQ(record, before);

  ScriptedDialogRunner keyed([](FakeDialogSession& s) {
    s.Type(kThrottleEdit, "150");
    // The move comes after the typed 150 and replaces it, so OK stores 40.
    s.MoveSlider(kThrottleSlider, 40);  // an arrow key: shown and stored like a drag
    EXPECT_EQ(s.host.controls[kThrottleEdit].text, "40");
    s.Click(kThrottleShowOpening);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunThrottleDialog(record, "T"), 1);
  EXPECT_EQ(record.values[0], 40);
  EXPECT_EQ(record.flag_a, 1);

  ScriptedDialogRunner typed([](FakeDialogSession& s) {
    s.Type(kThrottleEdit, "150");
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunThrottleDialog(record, "T"), 1);
  // Without a slider move in between, OK stores the limited value and not the 150 that the field
  // still shows.
  EXPECT_EQ(record.values[0], 100);
}

TEST_F(DialogFixture, CatalogueNumbersComeBackAsTypedAndUnreadableIsZero) {
  Resources()[100] = "Options - Parts Catalogue";
  const struct {
    const char* height;
    const char* count;
    int stored_height, stored_count;
  } cases[] = {{"abc", "7", 0, 7}, {"200", "-3", 200, -3}, {"99999999999999", "12", INT_MAX, 12}};
  // A number too large for an int ends at INT_MAX, text without digits gives 0, and negative
  // numbers pass unchanged; no lower limit is applied.
  for (const auto& c : cases) {
    // The first three fields are the mode buttons, of which the second, "never", is set; the other
    // two are the height and the count.
    CatalogueOptionsRecord record{0, 1, 0, 12, 5};
    ScriptedDialogRunner runner([&](FakeDialogSession& s) {
      EXPECT_EQ(s.host.caption, "Options - Parts Catalogue");
      EXPECT_TRUE(s.host.controls[names::kRscModeNever].checked);
      EXPECT_EQ(s.host.controls[2394].text, "12");
      EXPECT_EQ(s.host.controls[2396].text, "5");
      s.Type(2394, c.height);
      s.Type(2396, c.count);
      s.Click(names::kRscModeAutomatic);
      s.Click(kIdOk);
    });
    EXPECT_EQ(RunCatalogueOptionsDialog(record), 1);
    // Choosing "automatic" sets the third field and also clears the second, so one mode remains
    // set.
    EXPECT_EQ(record, (CatalogueOptionsRecord{0, 0, 1, c.stored_height, c.stored_count}));
  }
}

TEST_F(DialogFixture, GridButtonsGoBackAsChosen) {
  GridOptionsRecord record{1, 0, 0, 0, 0, 1, 0};
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    s.Click(3059);
    s.Click(3061);
    s.Click(3063);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunGridDialog(record), 1);
  // Fields 2, 4 and 6 are set by the three clicks, and fields 0 and 5, set at the start, go back
  // to 0 because another button of their group was chosen.
  EXPECT_EQ(record, (GridOptionsRecord{0, 0, 1, 0, 1, 0, 1}));
}

TEST_F(DialogFixture, DrawingSizeMatchesStoredSizesAndStoresCentimetres) {
  PaperFormatRecord a4;
  // The record claims a custom size, but 21 by 29.7 cm is a listed format. The dialog goes by the
  // measurements, so the check box opens cleared and the edit fields are disabled.
  a4.custom = 1;
  a4.width = "21";
  a4.height = "29.7";
  a4.metric = 1;
  a4.portrait = 1;
  ScriptedDialogRunner opened([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[kPaperFormatList].selection, 1);
    EXPECT_FALSE(s.host.controls[kPaperCustomCheck].checked);
    EXPECT_FALSE(s.host.controls[kPaperWidthEdit].enabled);
    EXPECT_EQ(s.host.controls[kPaperUnitList].items, (std::vector<std::string>{"mm", "cm", "in"}));
    s.Choose(kPaperFormatList, 2);
    s.Click(kPaperLandscape);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunPaperFormatDialog(a4), 1);
  // The chosen format is stored as 29.7 by 42 even with landscape selected: the orientation goes
  // into its own flags and does not swap width and height.
  EXPECT_EQ(a4.width, "29.7");
  EXPECT_EQ(a4.height, "42");
  EXPECT_EQ(a4.landscape, 1);
  EXPECT_EQ(a4.portrait, 0);

  PaperFormatRecord typed;
  typed.custom = 1;
  typed.width = "12";
  typed.height = "13";
  ScriptedDialogRunner custom([](FakeDialogSession& s) {
    // No listed format measures 12 by 13, so the list has no selection and the size counts as
    // custom.
    EXPECT_EQ(s.host.controls[kPaperFormatList].selection, -1);
    EXPECT_TRUE(s.host.controls[kPaperCustomCheck].checked);
    s.Type(kPaperWidthEdit, "297");
    s.Type(kPaperHeightEdit, "420");
    // Entry 0 is millimetres. The typed numbers are read in the unit chosen at the end, so 297 and
    // 420 mm are stored as 29.7 and 42 cm.
    s.Choose(kPaperUnitList, 0);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunPaperFormatDialog(typed), 1);
  EXPECT_EQ(typed.width, "29.7");
  EXPECT_EQ(typed.height, "42");
  EXPECT_EQ(typed.metric, 1);

  // The copy already holds 29.7 by 42, which would match a format; a width of 1 makes it custom
  // again.
  PaperFormatRecord none = typed;
  none.width = "1";
  ScriptedDialogRunner unchecked([](FakeDialogSession& s) {
    s.Click(kPaperCustomCheck);  // unchecked with nothing remembered
    // With no earlier format to return to, clearing the check box selects entry 1, the one that 21
    // by 29.7 matched above.
    EXPECT_EQ(s.host.controls[kPaperFormatList].selection, 1);
    s.Click(kIdCancel);
  });
  EXPECT_EQ(RunPaperFormatDialog(none), 0);
  EXPECT_EQ(none.width, "1");
}

}  // namespace

namespace {

TEST_F(DialogFixture, NewLibraryLauncherStoresOnOkOnly) {
  NewLibraryRecord record{"old"};
  ScriptedDialogRunner cancelled([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[kNewLibraryDescriptionEdit].text, "old");
    s.Type(kNewLibraryDescriptionEdit, "new");
    s.Click(kIdCancel);
  });
  EXPECT_EQ(RunNewLibraryDialog(record, "Library"), 0);
  // The second launch below starts from this same record, so Cancel must have left it complete.
  EXPECT_EQ(record.description, "old");
  ScriptedDialogRunner accepted([](FakeDialogSession& s) {
    s.Type(kNewLibraryDescriptionEdit, std::string(100, 'v'));
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunNewLibraryDialog(record, "Library"), 1);
  // The launcher keeps the 80-character limit too: 100 characters typed, 80 stored.
  EXPECT_EQ(record.description, std::string(80, 'v'));
}

}  // namespace
