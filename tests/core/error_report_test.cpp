#include <gtest/gtest.h>

#include <string>

#include "core/error_report.h"
#include "core/message_deferral.h"
#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "platform/testing/scripted_message_box.h"

namespace {

const char* FakeTexts(long number) {
  switch (number) {
    case 16: return "Not enough memory.";
    case 51: return "Please report this.";
    default: return nullptr;
  }
}

class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_box_ = platform::SetMessageBoxService(&box_);
    previous_texts_ = SetMessageTextProvider(FakeTexts);
  }
  void TearDown() override {
    platform::SetMessageBoxService(previous_box_);
    SetMessageTextProvider(previous_texts_);
  }
  platform::testing::ScriptedMessageBox box_;
  platform::MessageBoxService* previous_box_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
};

TEST_F(AppServicesTest, ErrorCodeNamesCodeAndModules) {
  box_.AddAnswer(platform::kIdOk);
  EXPECT_EQ(ReportErrorCode(2463, kKbModuleA, kKbModuleB), platform::kIdOk);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_EQ(box_.asked()[0].text, "Error Code 2463 in Module 97098|Please report this.");
  EXPECT_EQ(FormatErrorCode(7, 3, 5), "Error Code 7 in Module 3005|Please report this.");
  SetMessageTextProvider(nullptr);
  EXPECT_EQ(FormatErrorCode(7, 3, 5), "Error Code 7 in Module 3005|");
}

TEST_F(AppServicesTest, OutOfMemoryShowsMessageAndUnwinds) {
  AllocateMemoryReserve();
  EXPECT_THROW(HandleOutOfMemory(), OutOfMemory);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_EQ(box_.asked()[0].text, "Not enough memory.");
}

TEST_F(AppServicesTest, BoxesWaitForTheOutermostDeferralToEnd) {
  {
    ScopedMessageDeferral outer;
    EXPECT_EQ(ReportErrorCode(1, 2, 3), platform::kIdOk);
    {
      ScopedMessageDeferral inner;
      EXPECT_THROW(HandleOutOfMemory(), OutOfMemory);
    }
    EXPECT_TRUE(box_.asked().empty());
  }
  ASSERT_EQ(box_.asked().size(), 2u);
  EXPECT_EQ(box_.asked()[0].text, "Error Code 1 in Module 2003|Please report this.");
  EXPECT_EQ(box_.asked()[1].text, "Not enough memory.");
  ReportErrorCode(4, 5, 6);  // no deferral open: at once
  EXPECT_EQ(box_.asked().size(), 3u);
}

}  // namespace
