/*
 * Checks that boxes reported inside a deferral scope are held back, and when they come out. A
 * plain outermost scope shows them as it ends, while one built with a posting function hands over
 * a single function that shows them when it is run. A nested scope passes its boxes outwards in
 * both cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/error_report.h"
#include "core/message_deferral.h"
#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "platform/testing/scripted_message_box.h"

namespace {

const char* FakeTexts(long number) {
  switch (number) {
    case 16:
      return "Not enough memory.";
    case 51:
      return "Please report this.";
    default:
      return nullptr;
  }
}

class MessageDeferralTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_box_ = platform::SetMessageBoxService(&box_);
    previous_texts_ = SetMessageTextProvider(FakeTexts);
    ResetOutOfMemoryState();
  }
  void TearDown() override {
    platform::SetMessageBoxService(previous_box_);
    SetMessageTextProvider(previous_texts_);
    ResetOutOfMemoryState();
  }
  platform::testing::ScriptedMessageBox box_;
  platform::MessageBoxService* previous_box_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
};

TEST_F(MessageDeferralTest, BoxesWaitForTheOutermostDeferralToEnd) {
  {
    ScopedMessageDeferral outer;
    // The answer comes back at once, although no box has been shown yet.
    EXPECT_EQ(ReportErrorCode(1, 2, 3), platform::kIdOk);
    {
      ScopedMessageDeferral inner;
      // Only the box is put off: the exception still leaves immediately, so the caller's recovery
      // does not wait.
      EXPECT_THROW(HandleOutOfMemory(), OutOfMemory);
    }
    EXPECT_TRUE(box_.asked().empty());
  }
  // Both boxes come out in the order they were reported, whichever scope they were reported in.
  ASSERT_EQ(box_.asked().size(), 2u);
  EXPECT_EQ(box_.asked()[0].text, "Error Code 1 in Module 2003|Please report this.");
  EXPECT_EQ(box_.asked()[1].text, "Not enough memory.");
  ReportErrorCode(4, 5, 6);  // no deferral open: at once
  EXPECT_EQ(box_.asked().size(), 3u);
}

TEST_F(MessageDeferralTest, AnOuterScopeInsideAPaintEventPostsItsBoxesForLater) {
  std::vector<std::function<void()>> posted;
  {
    // The lambda stands in for an event loop: it stores the function without running it, so the
    // test decides when the box appears.
    ScopedMessageDeferral paint_event(
        [&](std::function<void()> show) { posted.push_back(std::move(show)); });
    {
      ScopedMessageDeferral painter;  // the painter's own scope ends first, inside the event
      ReportErrorCode(683, 97, 98);
    }
    EXPECT_TRUE(box_.asked().empty());
  }
  EXPECT_TRUE(box_.asked().empty());  // not even when the event's scope ends
  ASSERT_EQ(posted.size(), 1u);
  posted[0]();  // the event loop runs it
  EXPECT_EQ(box_.asked().size(), 1u);
}

}  // namespace
