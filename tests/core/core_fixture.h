/*
 * Swaps the message box service and the message text provider for test ones before each test and
 * puts the earlier ones back afterwards, so that box_ records what the report routines ask.
 */
#pragma once
// Message texts and a scripted message box for the shell's report routines.
#include <gtest/gtest.h>

#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "platform/testing/scripted_message_box.h"

inline const char* CoreFakeTexts(long number) {
  switch (number) {
    case 16:
      return "Not enough memory.";
    case 18:
      return "Cannot write %s.";
    case 51:
      return "Please report this.";
    case 264:
      return "Failure";
    default:
      // A number without a text gives null.
      return nullptr;
  }
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each setter hands back what was installed before, which TearDown needs.
    previous_box_ = platform::SetMessageBoxService(&box_);
    previous_texts_ = SetMessageTextProvider(CoreFakeTexts);
    ResetOutOfMemoryState();
  }
  void TearDown() override {
    ResetOutOfMemoryState();
    platform::SetMessageBoxService(previous_box_);
    SetMessageTextProvider(previous_texts_);
  }
  platform::testing::ScriptedMessageBox box_;
  platform::MessageBoxService* previous_box_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
};
