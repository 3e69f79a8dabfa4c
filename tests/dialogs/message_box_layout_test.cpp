/*
 * Checks the pure calculations behind the message box, without any window. One flag word decides
 * the buttons, the focus, the icon and the answer to Escape, and further functions split the
 * message into lines and work out sizes.
 */
#include "dialogs/message_box_layout.h"

#include <gtest/gtest.h>

namespace {

// Reduces the buttons to their control ids, in display order.
std::vector<int> Ids(unsigned flags) {
  std::vector<int> ids;
  for (const MessageBoxButton& b : MessageBoxButtons(flags)) ids.push_back(b.control_id);
  return ids;
}

TEST(MessageBoxLayoutTest, FlagWordsChooseButtonsFocusIconAndEscape) {
  struct Case {
    // Each low bit asks for one button, whose control id is 10000 plus the bit: 12 is 4 + 8,
    // giving 10004 and 10008. The button for bit 2 comes last, as 14 shows. Focus and escape hold
    // the bare bit.
    unsigned flags;
    std::vector<int> buttons;
    unsigned focus;
    MessageBoxIcon icon;
    std::optional<int> escape;
  };
  const Case cases[] = {
      {1, {10001}, 1, MessageBoxIcon::kExclamation, 1},
      {3, {10001, 10002}, 1, MessageBoxIcon::kExclamation, 2},
      {12, {10004, 10008}, 4, MessageBoxIcon::kQuestion, std::nullopt},
      {14, {10004, 10008, 10002}, 4, MessageBoxIcon::kQuestion, 2},
      {76, {10004, 10008, 10064}, 4, MessageBoxIcon::kQuestion, std::nullopt},
      {129, {10001}, 1, MessageBoxIcon::kStop, 1},
      {641, {10001}, 1, MessageBoxIcon::kStop, std::nullopt},  // top-most: not a plain box
      {257, {10001}, 1, MessageBoxIcon::kInformation, 1},
      {0x3F, {10001, 10004, 10008, 10016, 10032, 10002}, 4, MessageBoxIcon::kExclamation, 2},
      {0, {}, 0, MessageBoxIcon::kNone, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ids(c.flags), c.buttons) << c.flags;
    EXPECT_EQ(FocusButton(c.flags), c.focus) << c.flags;
    EXPECT_EQ(IconFor(c.flags), c.icon) << c.flags;
    EXPECT_EQ(EscapeAnswer(c.flags), c.escape) << c.flags;
    // The close box exists exactly when Escape has an answer, since closing the window needs an
    // answer too.
    EXPECT_EQ(HasCloseBox(c.flags), c.escape.has_value()) << c.flags;
  }
  const std::vector<MessageBoxButton> six = MessageBoxButtons(0x30);
  EXPECT_EQ(six[0].text_entry, 6);
  EXPECT_EQ(six[1].text_entry, 5);
}

TEST(MessageBoxLayoutTest, LinesWidthsAndHeights) {
  EXPECT_EQ(MessageLines("a|b|c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(MessageLines("a||b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(MessageLines("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(MessageLines(""), std::vector<std::string>{""});
  // The widths fit 4 added to the text width and rounded up to a multiple of 36, with 72 as the
  // minimum: 68 + 4 = 72 still fits, 69 + 4 = 73 needs 108.
  EXPECT_EQ(ButtonWidth(0), 72);
  EXPECT_EQ(ButtonWidth(68), 72);
  EXPECT_EQ(ButtonWidth(69), 108);
  EXPECT_EQ(ButtonWidth(104), 108);
  EXPECT_EQ(ButtonWidth(105), 144);
  // The middle term is the sum of the button widths, 72 + 72 here and 72 + 108 below.
  EXPECT_EQ(ButtonRowWidth(3, {72, 72}), 28 + 144 + 6);
  EXPECT_EQ(ButtonRowWidth(12, {72, 108}), 22 + 180 + 6);
  EXPECT_EQ(ButtonHeight(96), 23);
  // Exactly twice 23, although 200 / 96 is more than 2: the height grows in whole multiples.
  EXPECT_EQ(ButtonHeight(200), 46);
  EXPECT_EQ(DefaultButtonTexts()[7], "&Help");
  EXPECT_EQ(DefaultButtonTexts()[5], "");
}

}  // namespace
