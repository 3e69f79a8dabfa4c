#include "dialogs/qt/message_box_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

std::vector<int> ButtonsLeftToRight(const CMessageBoxDlg& box) {
  QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
  std::sort(buttons.begin(), buttons.end(),
            [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  std::vector<int> ids;
  for (QPushButton* b : buttons) ids.push_back(b->objectName().toInt());
  return ids;
}

TEST(MessageBoxDialogTest, FlagsGiveButtonsFocusIconAndEscape) {
  struct Case {
    unsigned flags;
    std::vector<int> buttons;
    int focus;
    bool icon;
    int escape;  // 0: Escape is ignored and the box stays open
  };
  const Case cases[] = {
      {1, {10001}, 10001, true, 1},
      {3, {10001, 10002}, 10001, true, 2},
      {12, {10004, 10008}, 10004, true, 0},
      {14, {10004, 10008, 10002}, 10004, true, 2},
      {76, {10004, 10008, 10064}, 10004, true, 0},
      {129, {10001}, 10001, true, 1},
      {641, {10001}, 10001, true, 0},
      {0x20, {10032}, 0, false, 0},
  };
  ButtonTexts texts = DefaultButtonTexts();
  texts[5] = "Further";
  for (const Case& c : cases) {
    CMessageBoxDlg box("Question?", "Kestrolm", c.flags, nullptr, texts);
    box.show();
    EXPECT_EQ(ButtonsLeftToRight(box), c.buttons) << c.flags;
    if (c.focus) {
      EXPECT_EQ(box.focusWidget(), box.button(c.focus)) << c.flags;
    }
    EXPECT_EQ(box.findChild<QLabel*>("icon") != nullptr, c.icon) << c.flags;
    EXPECT_EQ(bool(box.windowFlags() & Qt::WindowCloseButtonHint), c.escape != 0) << c.flags;
    QTest::keyClick(&box, Qt::Key_Escape);
    if (c.escape) {
      EXPECT_FALSE(box.isVisible()) << c.flags;
      EXPECT_EQ(box.result(), c.escape) << c.flags;
    } else {
      EXPECT_TRUE(box.isVisible()) << c.flags;
      box.close();
      EXPECT_TRUE(box.isVisible()) << c.flags;  // no close box either
    }
  }
}

TEST(MessageBoxDialogTest, ButtonsAnswerTheirBitAndHelpStaysOpen) {
  int help_calls = 0;
  CMessageBoxDlg box("Save?", "Kestrolm", 76, nullptr, DefaultButtonTexts(), 1252,
                     [&] { ++help_calls; });
  box.show();
  EXPECT_EQ(box.button(10004)->text(), "&Yes");
  QTest::mouseClick(box.button(10064), Qt::LeftButton);
  EXPECT_EQ(help_calls, 1);
  EXPECT_TRUE(box.isVisible());
  QTest::mouseClick(box.button(10008), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), 8);

  CMessageBoxDlg ok_cancel("x", "Kestrolm", 3, nullptr, DefaultButtonTexts());
  ok_cancel.show();
  QTest::mouseClick(ok_cancel.button(10001), Qt::LeftButton);
  EXPECT_EQ(ok_cancel.result(), 1);
}

TEST(MessageBoxDialogTest, BarsBreakLines) {
  CMessageBoxDlg three("a|b|c", "K", 1, nullptr, DefaultButtonTexts());
  EXPECT_EQ(three.textLabel()->text(), "a\nb\nc");
  CMessageBoxDlg empty_middle("a||b", "K", 1, nullptr, DefaultButtonTexts());
  EXPECT_EQ(empty_middle.textLabel()->text(), "a\n\nb");
  CMessageBoxDlg code_page("\xC4pfel", "K", 1, nullptr, DefaultButtonTexts(), 1252);
  EXPECT_EQ(code_page.textLabel()->text(), QString::fromUtf8("\xC3\x84pfel"));
  // The buttons sit below the text and inside the box.
  EXPECT_GT(three.button(10001)->y(), three.textLabel()->geometry().bottom());
  EXPECT_LE(three.button(10001)->geometry().right(), three.width());
}

}  // namespace
