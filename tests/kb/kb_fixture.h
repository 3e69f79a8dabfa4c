#pragma once
// A fresh knowledge base for every test, with every error report answered and recorded.
#include <gtest/gtest.h>

#include <memory>

#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"

class KbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetMessageBoxService(&boxes_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
  }
  void TearDown() override {
    ShutdownKnowledgeBase();
    platform::SetMessageBoxService(previous_);
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_ = nullptr;
};
