/*
 * Checks the wording, flags and order of the boxes that the report routines open, and the calls
 * they make to the host around them. The first tests read the fixture's scripted box. The last
 * installs its own box and host, which share the busy count, so that the count can be read while a
 * box is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/error_report.h"
#include "core/show_message.h"
#include "platform/message_box.h"
#include "tests/core/core_fixture.h"

namespace {

using ErrorReportTest = CoreTest;

TEST_F(ErrorReportTest, ErrorCodeNamesCodeAndModulesInAStopBox) {
  box_.AddAnswer(platform::kIdOk);
  EXPECT_EQ(ReportErrorCode(102, kKbModuleA, kKbModuleB), platform::kIdOk);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_EQ(box_.asked()[0].text, "Error Code 102 in Module 97098|Please report this.");
  EXPECT_EQ(box_.asked()[0].flags, 129u);
  // The module is the first number followed by the second padded to three digits: 3 and 5 give
  // 3005. It is not a sum, as the next case shows: 200 as a signed byte is -56, giving -56005,
  // where -56 * 1000 + 5 would be -55995.
  EXPECT_EQ(FormatErrorCode(7, 3, 5), "Error Code 7 in Module 3005|Please report this.");
  // Module numbers are bytes, printed signed.
  EXPECT_EQ(FormatErrorCode(7, 200, 5), "Error Code 7 in Module -56005|Please report this.");
  // Without a provider the code and module still appear, with nothing after the bar.
  SetMessageTextProvider(nullptr);
  EXPECT_EQ(FormatErrorCode(7, 3, 5), "Error Code 7 in Module 3005|");
}

TEST_F(ErrorReportTest, FailureAndFileErrorUseTheirTexts) {
  ReportFailure("no store");
  ReportFileError("/h/a b.ct");
  ASSERT_EQ(box_.asked().size(), 2u);
  EXPECT_EQ(box_.asked()[0].text, "Failure:|no store");
  EXPECT_EQ(box_.asked()[1].text, "Cannot write /h/a b.ct.");
  EXPECT_EQ(box_.asked()[1].flags, platform::kMbError);
}

// Asks for two texts and a %n, while a file error has only its name to give.
const char* HostileTexts(long number) { return number == 18 ? "%s%s%n" : nullptr; }

TEST_F(ErrorReportTest, AFileErrorFormatAskingForMoreShowsTextThenName) {
  SetMessageTextProvider(HostileTexts);
  ReportFileError("x.kb");
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_EQ(box_.asked()[0].text, "%s%s%n x.kb");
}

class TitledHost final : public MessageBoxHost {
 public:
  // Sheet 9 has no window, so no title.
  std::string SheetTitle(int sheet) override {
    return sheet == 9 ? std::string() : "Sheet " + std::to_string(sheet);
  }
  void RaiseBusy() override {
    ++busy;
    ++raised;
  }
  void LowerBusy() override { --busy; }
  int busy = 0;
  int raised = 0;
};

class BusyCheckingBox final : public platform::MessageBoxService {
 public:
  explicit BusyCheckingBox(TitledHost& host) : host_(host) {}
  int Show(int, const std::string& text, unsigned) override {
    // Has to be read here, since the count is back to 0 once the box has closed.
    busy_seen = host_.busy;
    texts.push_back(text);
    return platform::kIdOk;
  }
  int busy_seen = 0;
  std::vector<std::string> texts;

 private:
  TitledHost& host_;
};

TEST_F(ErrorReportTest, ASheetsTitleComesFirstAndTheFrameIsBusyWhileTheBoxIsOpen) {
  TitledHost host;
  BusyCheckingBox box(host);
  platform::ScopedMessageBoxService installed(&box);
  MessageBoxHost* previous = SetMessageBoxHost(&host);
  ShowMessageBox(0, "alone", platform::kMbOk);
  EXPECT_EQ(box.busy_seen, 1);
  // Sheet 3 has a title, which goes before the text. Sheet 9 gives an empty one, so its text
  // stands alone.
  ShowMessage("text", 3, platform::kMbOk);
  ShowMessage("untitled", 9, platform::kMbOk);
  SetMessageBoxHost(previous);
  EXPECT_EQ(box.texts, (std::vector<std::string>{"alone", "Sheet 3:||text", "untitled"}));
  EXPECT_EQ(host.busy, 0);
  EXPECT_EQ(host.raised, 3);
}

}  // namespace
