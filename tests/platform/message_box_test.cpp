/*
 * Checks which button a message box answers when no window is shown. The default service prints
 * the text to stderr and picks the first button the flags offer, while a scripted one returns
 * prepared answers and records the questions. The installed service is shared state, so each test
 * that replaces it has to put the default back.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/testing/scripted_message_box.h"

namespace {

using namespace platform;

// Icon and top-most bits do not count as buttons, and flags that name no button at all still
// answer OK.
TEST(MessageBoxTest, DefaultServiceAnswersTheFirstButton) {
  const struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {kMbOk, kIdOk},
      {kMbOkCancel | kMbIconStop, kIdOk},
      {kMbYesNoCancel | kMbIconInformation, kIdYes},
      {kMbNo | kMbCancel, kIdNo},
      {kMbCancel | kMbButton32, kId32},
      {kMbCancel | kMbHelp | kMbTopMost, kIdCancel},
      {0, kIdOk},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox(3, "Pump \xE9tage failed", c.flags), c.answer) << c.flags;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Pump \xE9tage failed"),
              std::string::npos);
  }
}

TEST(MessageBoxTest, ScriptedServiceAnswersAndRecords) {
  platform::testing::ScriptedMessageBox box({kIdNo, kIdCancel});
  {
    ScopedMessageBoxService installed(&box);
    EXPECT_EQ(ShowMessageBox(1, "Save changes?", kMbYesNoCancel | kMbIconStop), kIdNo);
    EXPECT_EQ(ShowMessageBox(2, "Retry?", kMbOkCancel), kIdCancel);
    EXPECT_EQ(box.unscripted(), 0);
    // Running out of answers is counted but still gives a usable reply.
    EXPECT_EQ(ShowMessageBox(0, "More?", kMbYesNo), kIdYes);  // script used up: first button
    EXPECT_EQ(box.unscripted(), 1);
  }
  ASSERT_EQ(box.asked().size(), 3u);
  EXPECT_EQ(box.asked()[0].owner_sheet, 1);
  EXPECT_EQ(box.asked()[0].text, "Save changes?");
  EXPECT_EQ(box.asked()[0].flags, kMbYesNoCancel | kMbIconStop);
  EXPECT_EQ(box.asked()[1].owner_sheet, 2);

  // Uninstalled: questions no longer reach the fake.
  ::testing::internal::CaptureStderr();
  ShowMessageBox(0, "after", kMbOk);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(box.asked().size(), 3u);
}

TEST(MessageBoxTest, SetReturnsThePreviousService) {
  platform::testing::ScriptedMessageBox first, second;
  EXPECT_EQ(SetMessageBoxService(&first), nullptr);  // the default was installed
  EXPECT_EQ(SetMessageBoxService(&second), &first);
  // Null brings the default back, and must do so before first and second are destroyed, as they
  // were installed by address.
  EXPECT_EQ(SetMessageBoxService(nullptr), &second);
}

}  // namespace
