#pragma once
// A fixture whose suite shares one fresh store, opened with every message box scripted so a
// test can see whether the store asked anything.
#include <gtest/gtest.h>

#include "kb/objects.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"

class StoreSuite : public ::testing::Test {
 protected:
  // Returns the new store's root, or null when the store could not be opened.
  static KbObject* OpenStore() {
    previous_ = platform::SetMessageBoxService(&boxes_);
    return InitKnowledgeBase();
  }
  static void TearDownTestSuite() {
    ShutdownKnowledgeBase();
    platform::SetMessageBoxService(previous_);
  }

  static inline platform::testing::ScriptedMessageBox boxes_;
  static inline platform::MessageBoxService* previous_ = nullptr;
};
