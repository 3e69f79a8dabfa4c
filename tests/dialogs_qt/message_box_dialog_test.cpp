/*
 * These tests drive the message box with synthetic keys and clicks and check which buttons a flag
 * word produces and which answer comes back. A button's id is 10000 plus its flag bit, and
 * pressing it returns that bit, so Cancel is 10002 and answers 2. Most tests build the dialog
 * directly and show it without blocking. The service test instead calls the modal Show, so it
 * queues its key press beforehand and records error reports through a separate scripted box.
 */
#include "dialogs/qt/message_box_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include <gtest/gtest.h>

#include "core/error_report.h"
#include "platform/testing/scripted_message_box.h"

namespace {

// Child order need not be screen order, so the buttons are sorted by x before their ids are read
// from the object names. The box must already be shown, because the layout has not placed the
// buttons before that.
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
  // Flag 76 is 64 + 8 + 4 and gives buttons 10064, 10008 and 10004, with the 4 button leftmost and
  // focused. Having no 2 button, it ignores Escape. Flags 129 and 641 differ only by 512, and that
  // bit alone takes Escape away from an OK box.
  const Case cases[] = {
      {1, {10001}, 10001, true, 1},
      {3, {10001, 10002}, 10001, true, 2},
      {12, {10004, 10008}, 10004, true, 0},
      {14, {10004, 10008, 10002}, 10004, true, 2},
      {76, {10004, 10008, 10064}, 10004, true, 0},
      {129, {10001}, 10001, true, 1},
      {641, {10001}, 10001, true, 0},
      {0x20, {10032}, 0, false, 0},
      // A word that names no button is the plain OK box; icons or Help alone get OK too.
      {0, {10001}, 10001, true, 1},
      {0x80, {10001}, 10001, true, 1},
      {0x40, {10001, 10064}, 10001, true, 0},
  };
  ButtonTexts texts = DefaultButtonTexts();
  texts[5] = "Further";
  for (const Case& c : cases) {
    CMessageBoxDlg box("Question?", "Kestrolm", c.flags, nullptr, texts);
    box.show();
    EXPECT_EQ(ButtonsLeftToRight(box), c.buttons) << c.flags;
    // A focus of 0 means the row makes no claim about focus.
    if (c.focus) {
      EXPECT_EQ(box.focusWidget(), box.button(c.focus)) << c.flags;
    }
    EXPECT_EQ(box.findChild<QLabel*>("icon") != nullptr, c.icon) << c.flags;
    // The title bar's close box is offered exactly when Escape has an answer, so both ways out
    // agree.
    EXPECT_EQ(bool(box.windowFlags() & Qt::WindowCloseButtonHint), c.escape != 0) << c.flags;
    QTest::keyClick(&box, Qt::Key_Escape);
    if (c.escape) {
      EXPECT_FALSE(box.isVisible()) << c.flags;
      EXPECT_EQ(box.result(), c.escape) << c.flags;
    } else {
      EXPECT_TRUE(box.isVisible()) << c.flags;
      // close() is the programmatic form of the close box, and the dialog must refuse it as well.
      box.close();
      EXPECT_TRUE(box.isVisible()) << c.flags;  // no close box either
    }
  }
}

// Whatever word a caller passes, the box the user meets has a button that ends it, and Return
// presses it.
TEST(MessageBoxDialogTest, EveryBoxClosesOnReturn) {
  for (unsigned flags : {0u, 0x80u, 0x40u, 0x200u, 0x1000u, 1u, 3u, 12u}) {
    CMessageBoxDlg box("The file has an unknown format.", "Kestrolm", flags, nullptr,
                       DefaultButtonTexts());
    box.show();
    ASSERT_FALSE(box.findChildren<QPushButton*>().isEmpty()) << flags;
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible()) << flags;
    // Only flag word 12 has bits 4 or 8 set, and its first button answers 4. The others, even
    // those that name no button, end with OK's answer of 1.
    EXPECT_EQ(box.result(), (flags & 12u) ? 4 : 1) << flags;
  }
  CMessageBoxDlg plain("x.ct:||The file has an unknown format.", "Kestrolm", 0, nullptr,
                       DefaultButtonTexts());
  plain.show();
  EXPECT_EQ(plain.button(10001)->text(), "&OK");
  QDir().mkpath(KESTRANE_PNG_DIR);
  EXPECT_TRUE(plain.grab().save(QString(KESTRANE_PNG_DIR) + "/message_box_flags_0.png"));
  QTest::keyClick(&plain, Qt::Key_Escape);
  EXPECT_FALSE(plain.isVisible());
  EXPECT_EQ(plain.result(), 1);
}

// The window layer's service: a flag word the box cannot show is an internal error, reported
// once however often it is asked, and the box still shows and closes.
TEST(MessageBoxDialogTest, AnUnshowableFlagWordIsReportedOnceAndTheBoxStillCloses) {
  platform::testing::ScriptedMessageBox reports;
  // The scripted box catches the error report, while the service under test is called directly and
  // opens a real dialog, so the two kinds of box never mix.
  platform::ScopedMessageBoxService installed(&reports);
  QtMessageBoxService service(nullptr, "Kestrolm");
  std::vector<unsigned> shown_flags;
  int stuck = 0;
  const auto answer_with_return = [&] {
    // Show blocks in its own event loop, so the answer is queued before the call and runs inside
    // that loop.
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
      auto* box = dynamic_cast<CMessageBoxDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown_flags.push_back(box->flags());
      QTest::keyClick(box, Qt::Key_Return);
      // A box Return does not close is the fault itself: end it so the test can say so.
      if (box->isVisible()) {
        ++stuck;
        box->done(0);
      }
    });
  };
  for (int i = 0; i < 2; ++i) {
    answer_with_return();
    EXPECT_EQ(service.Show(0, "Two questions?", 0x1080u), 1);
  }
  answer_with_return();
  EXPECT_EQ(service.Show(0, "Plain.", 0), 1);
  EXPECT_EQ(stuck, 0);
  // 0x1080 is shown as 0x81: the 0x1000 bit is dropped, 0x80 stays and OK's bit 1 is added. The
  // plain 0 becomes 1 and is not reported.
  EXPECT_EQ(shown_flags, (std::vector<unsigned>{0x81u, 0x81u, 0x01u}));
  ASSERT_EQ(reports.asked().size(), 1u);
  EXPECT_EQ(reports.asked()[0].text,
            FormatErrorCode(kErrorUnshowableMessageBox, kKbModuleA, kKbModuleB));
  EXPECT_EQ(reports.asked()[0].flags, 129u);
}

TEST(MessageBoxDialogTest, ButtonsAnswerTheirBitAndHelpStaysOpen) {
  int help_calls = 0;
  CMessageBoxDlg box("Save?", "Kestrolm", 76, nullptr, DefaultButtonTexts(), 1252,
                     [&] { ++help_calls; });
  box.show();
  EXPECT_EQ(box.button(10004)->text(), "&Yes");
  QTest::mouseClick(box.button(10064), Qt::LeftButton);
  // Help runs the callback instead of ending the box, so the 8 button can still be pressed
  // afterwards.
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
  // Byte C4 is "Ä" in code page 1252, which is C3 84 in UTF-8.
  CMessageBoxDlg code_page("\xC4pfel", "K", 1, nullptr, DefaultButtonTexts(), 1252);
  EXPECT_EQ(code_page.textLabel()->text(), QString::fromUtf8("\xC3\x84pfel"));
  // The buttons sit below the text and inside the box.
  EXPECT_GT(three.button(10001)->y(), three.textLabel()->geometry().bottom());
  EXPECT_LE(three.button(10001)->geometry().right(), three.width());
}

}  // namespace
