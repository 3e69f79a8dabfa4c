/*
 * Runs the dialogs for signal elements, connections and signal lines with a scripted user and
 * checks what they write back. Each test fills a values struct and sets dialogs_.user before
 * calling the dialog function; the lambda sees the prepared controls, changes some, and its return
 * value accepts or cancels. Several tests reuse one struct, so a later call starts from the
 * earlier result.
 */
#include "wendrel/signal_dialogs.h"

#include <gtest/gtest.h>

#include "dialog_runner_fixture.h"
#include "editor_fixture.h"

namespace {

using namespace wendrel;

class SignalDialogsTest : public wendrel_test::EditorTest {
 protected:
  // The base set-up runs first so that it cannot overwrite the dialogs pointer.
  void SetUp() override {
    EditorTest::SetUp();
    editorState().dialogs = &dialogs_;
  }
  wendrel_test::ScriptedDialogs dialogs_;
};

TEST_F(SignalDialogsTest, ElementKindsAreButtonsInOrder) {
  const int32_t kinds[] = {16, 9, 7, 8, 17, 18, 19, 20, 21, 22, 23};
  // The button number is the position in the list, not the kind's value: 16 is button 0 and 7 is
  // button 2.
  for (int button = 0; button < 11; ++button) EXPECT_EQ(signalTypeButton(kinds[button]), button);
  EXPECT_EQ(signalTypeButton(24), -1);
  EXPECT_EQ(connectionKindButton(24), 2);

  SignalElementDialogValues values{7, 0x123456, true};
  dialogs_.user = [](FakeDialogHost& host) {
    EXPECT_TRUE(host.controls[1000].checked);
    EXPECT_EQ(host.controls[5010].selection, 0);  // not a list colour: the first
    host.SetCheck(1000, false);
    host.SetCheck(1011, true);
    host.SetCheck(5087, false);
    return true;
  };
  EXPECT_TRUE(editSignalElementDialog(values));
  EXPECT_EQ(values.type, 23);
  EXPECT_FALSE(values.text_shown);
  // The unlisted colour is not kept: accepting with entry 0 selected stores that entry's white.
  EXPECT_EQ(values.color, 0xFFFFFFu);
}

TEST_F(SignalDialogsTest, KindWithoutAButtonStaysUnlessChosen) {
  SignalElementDialogValues element{24, 0, true};
  dialogs_.user = [](FakeDialogHost&) { return true; };
  EXPECT_TRUE(editSignalElementDialog(element));
  EXPECT_EQ(element.type, 24);

  ConnectionDialogValues connection{24};
  dialogs_.user = [](FakeDialogHost& host) {
    EXPECT_TRUE(host.controls[1028].checked);
    EXPECT_FALSE(host.controls[1024].checked);
    // With 1028 cleared and no other button set, accepting keeps kind 24.
    host.SetCheck(1028, false);
    return true;
  };
  EXPECT_TRUE(editConnectionDialog(connection));
  EXPECT_EQ(connection.kind, 24);
  dialogs_.user = [](FakeDialogHost& host) {
    host.SetCheck(1028, false);
    host.SetCheck(1027, true);
    return true;
  };
  EXPECT_TRUE(editConnectionDialog(connection));
  EXPECT_EQ(connection.kind, 14);
}

TEST_F(SignalDialogsTest, LineDialogUsesTheTextsOfItsCheckBoxes) {
  std::string lines[] = {"363\tDescription\t", "364\tStart arrow\t", "365\tEnd arrow\t"};
  // The entries point into the strings above, and the null pointer ends the list.
  char* texts[] = {lines[0].data(), lines[1].data(), lines[2].data(), nullptr};
  dialogs_.texts.build(texts);
  SignalLineDialogValues values{true, false, true, 0x0000FF};
  dialogs_.user = [](FakeDialogHost& host) {
    EXPECT_EQ(host.controls[1021].text, "Description");
    EXPECT_EQ(host.controls[1023].text, "Start arrow");
    EXPECT_EQ(host.controls[1026].text, "End arrow");
    EXPECT_EQ(host.controls[5007].selection, 6);
    host.SetCheck(1023, true);
    return true;
  };
  EXPECT_TRUE(editSignalLineDialog(values));
  EXPECT_TRUE(values.arrow_at_start && values.arrow_at_end && values.description_shown);
  dialogs_.user = [](FakeDialogHost& host) {
    host.SetCheck(1021, false);
    return false;
  };
  EXPECT_FALSE(editSignalLineDialog(values));
  // The box was cleared before the cancel, yet the value stays.
  EXPECT_TRUE(values.description_shown);
}

}  // namespace
