// The description dialog on the fake host: what it shows, what OK stores (only what the user
// changed), Cancel, and the launchers.
#include "dialogs/description_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/testing/fake_dialog_session.h"

namespace {

// Checks the description dialog through a fake host, with no window on screen. A test builds a
// record, hands it to the dialog by reference, drives the controls through a session and then
// reads the same record to see what OK or Cancel did to it. The 200-character first text is longer
// than the 80-character field, so a cut copy written back would show up as a shortened record. The
// launcher test lets the launchers create the dialog themselves and supplies the user's actions as
// a script.
DescriptionRecord Stored() {
  DescriptionRecord r;
  r.texts = {std::string(200, 'd'), "Editor", "Customer"};
  return r;
}

TEST(DescriptionDialog, ShowsTheTitleAndTheTextsCutToTheField) {
  DescriptionRecord record = Stored();
  CDescriptionDlg dialog(record, "Circuit Description");
  FakeDialogSession session(dialog);
  EXPECT_EQ(session.host.caption, "Circuit Description");
  EXPECT_EQ(session.host.GetText(kDescriptionEdit), std::string(80, 'd'));
  EXPECT_EQ(session.host.GetText(kDescriptionEditorEdit), "Editor");
  EXPECT_EQ(session.host.GetText(kDescriptionCustomerEdit), "Customer");
  // Reading the limit by control id checks each field separately; the id is printed on failure
  // because the three share one expectation.
  for (int id : {kDescriptionEdit, kDescriptionEditorEdit, kDescriptionCustomerEdit}) {
    EXPECT_EQ(session.host.controls[id].limit, 80) << id;
  }
}

TEST(DescriptionDialog, OkStoresOnlyTheChangedFields) {
  DescriptionRecord record = Stored();
  CDescriptionDlg dialog(record, "t");
  FakeDialogSession session(dialog);
  // 81 typed characters store 80; the untouched 200-character description stays whole.
  session.Type(kDescriptionEditorEdit, std::string(81, 'e'));
  session.Click(kIdOk);
  EXPECT_EQ(session.host.result, kDialogOk);
  // The field showed only 80 of the 200 characters. Storing every field on OK would cut this text
  // to 80.
  EXPECT_EQ(record.texts[0], std::string(200, 'd'));
  EXPECT_EQ(record.texts[1], std::string(80, 'e'));
  EXPECT_EQ(record.texts[2], "Customer");
}

// What counts as changed is the text itself, not whether the user typed. Retyping the 80 visible
// characters equals what was shown, so the 200 stored ones survive, while emptying a field is a
// real change and stores the empty text.
TEST(DescriptionDialog, ATextRetypedAsItWasShownStaysWhole) {
  DescriptionRecord record = Stored();
  CDescriptionDlg dialog(record, "t");
  FakeDialogSession session(dialog);
  session.Type(kDescriptionEdit, std::string(80, 'd'));
  session.Type(kDescriptionCustomerEdit, "");
  session.Click(kIdOk);
  EXPECT_EQ(record.texts[0], std::string(200, 'd'));
  EXPECT_EQ(record.texts[2], "");
}

TEST(DescriptionDialog, LaunchersAnswerOkAndCancel) {
  // Both launchers have the same signature, so one loop runs the same script against each, with a
  // fresh record per launcher.
  for (int (*launcher)(DescriptionRecord&, const std::string&) :
       {&RunCircuitDescriptionDialog, &RunLibraryDescriptionDialog}) {
    DescriptionRecord record = Stored();
    {
      // The inner block ends this runner's life before the second one is constructed, so the two
      // scripts never overlap.
      ScriptedDialogRunner runner([](FakeDialogSession& s) {
        s.Type(kDescriptionCustomerEdit, "New customer");
        s.Click(kIdCancel);
      });
      EXPECT_EQ(launcher(record, "Project"), 0);
      EXPECT_EQ(runner.runs, 1);
      EXPECT_EQ(runner.last_host.caption, "Project");
      EXPECT_EQ(record.texts[2], "Customer");
    }
    ScriptedDialogRunner runner([](FakeDialogSession& s) {
      s.Type(kDescriptionCustomerEdit, "New customer");
      s.Click(kIdOk);
    });
    // The record is the one the cancelled run left alone, so the new customer text can only come
    // from this second run. A launcher answers 1 for OK and 0 for Cancel.
    EXPECT_EQ(launcher(record, "Project"), 1);
    EXPECT_EQ(record.texts[2], "New customer");
    EXPECT_EQ(record.texts[0], std::string(200, 'd'));
  }
}

TEST(DescriptionDialog, LabelsTakeTheirOwnResourceNumbers) {
  DescriptionRecord record;
  CDescriptionDlg dialog(record, "t");
  int labels = 0;
  // Walks the template rather than the host, so the numbers are checked as declared. The final
  // count of 3 keeps the loop from passing when no label is found.
  for (const ControlSpec& c : dialog.Template().controls) {
    if (c.kind != ControlKind::kLabel) continue;
    ++labels;
    EXPECT_GE(c.id, 3153);
    EXPECT_LE(c.id, 3169);
  }
  EXPECT_EQ(labels, 3);
  EXPECT_EQ(dialog.Template().id, 2022);
}

}  // namespace
