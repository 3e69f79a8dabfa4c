/*
 * Checks that a message number is turned into text, shown in a box and answered with the button
 * pressed. Texts supplies the wording, boxes_ hands out prepared answers and records what was
 * asked, and host_ records the help contexts. Provider and box host are installed globally, so the
 * previous ones are put back afterwards.
 */
#include "core/message_texts.h"
#include "core/show_message.h"
#include "kb/message_boxes.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"

namespace {

constexpr int kSaveChangesMessage = 7;
constexpr int kNoTextMessage = 600;

// Any number but 7 yields null, which is how kNoTextMessage stands for a message without text.
const char* Texts(long number) { return number == kSaveChangesMessage ? "Save changes?" : nullptr; }

class MessageBoxesTest : public CircuitTest {
 protected:
  void SetUp() override {
    CircuitTest::SetUp();
    previous_provider_ = SetMessageTextProvider(&Texts);
  }
  void TearDown() override {
    SetMessageTextProvider(previous_provider_);
    CircuitTest::TearDown();
  }
  MessageTextProvider previous_provider_ = nullptr;
};

TEST_F(MessageBoxesTest, ShowsTheNumberedTextAndReturnsTheButton) {
  struct Case {
    unsigned flags;
    int answer;
  };
  const Case cases[] = {{platform::kMbOkCancel, platform::kIdCancel},
                        {platform::kMbYesNoCancel, platform::kIdNo},
                        {platform::kMbYesNo | platform::kMbTopMost, platform::kIdYes}};
  for (const Case& c : cases) {
    // The answer must be queued before the call, which takes it as the button pressed.
    boxes_.AddAnswer(c.answer);
    EXPECT_EQ(ShowMessageById(kSaveChangesMessage, 3, c.flags), c.answer);
    ASSERT_FALSE(boxes_.asked().empty());
    EXPECT_EQ(boxes_.asked().back().text, "Save changes?");
    EXPECT_EQ(boxes_.asked().back().owner_sheet, 3);
    EXPECT_EQ(boxes_.asked().back().flags, c.flags);
  }
  EXPECT_EQ(boxes_.asked().size(), std::size(cases));
  // One help context, 0, is recorded per message shown.
  EXPECT_EQ(host_.help_contexts, std::vector<int>(std::size(cases), 0));
}

// The shell's box: the sheet's title comes first, so a question asked for each circuit in turn
// (the save question at exit) says which one it means.
TEST_F(MessageBoxesTest, AMessageAboutASheetNamesIt) {
  class Titles final : public MessageBoxHost {
   public:
    std::string SheetTitle(int sheet) override { return sheet == 3 ? "plant.ct" : ""; }
  } titles;
  // titles lives on this test's stack, so it must be replaced before the test ends.
  MessageBoxHost* previous = SetMessageBoxHost(&titles);
  ShowMessageById(kSaveChangesMessage, 3, platform::kMbYesNoCancel);
  ShowMessageById(kSaveChangesMessage, 0, platform::kMbYesNoCancel);
  SetMessageBoxHost(previous);
  ASSERT_EQ(boxes_.asked().size(), 2u);
  // Title and text are joined by a colon and two bars; sheet 0 has an empty title and gets the
  // bare text.
  EXPECT_EQ(boxes_.asked()[0].text, "plant.ct:||Save changes?");
  EXPECT_EQ(boxes_.asked()[1].text, "Save changes?");
}

TEST_F(MessageBoxesTest, AMessageWithoutTextShowsNothingAndAnswersTwo) {
  EXPECT_EQ(ShowMessageById(kNoTextMessage, 1, platform::kMbYesNo), kNoMessageShown);
  EXPECT_TRUE(boxes_.asked().empty());
  // The help context is set even though no box appears.
  EXPECT_EQ(host_.help_contexts, std::vector<int>{0});
}

}  // namespace
