// The window list in the real program: three circuits, one minimised, listed top first in the
// order the main window stacks them; a click on a line names what its middle button does; a
// line's Activate brings its window to the top; closing windows from the list until none is
// left ends the list. Driven by clicks on the real dialog; its picture is kept.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/window_list_dialog.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using program_window_test::MessageEntry;
using program_window_test::SubWindows;
using program_window_test::Trigger;

const QString kOutput = KESTRANE_TEST_OUTPUT;

// The titles of the main window's sheet windows, the top one first.
std::vector<std::string> StackedTitles(CMainFrame& frame) {
  std::vector<std::string> titles;
  const QList<QMdiSubWindow*> stack = frame.MdiArea()->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    titles.push_back((*it)->windowTitle().toStdString());
  return titles;
}

std::vector<std::string> Lines(QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

void ClickLine(QListWidget& list, int line) {
  list.scrollToItem(list.item(line));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(line)).center());
}

void Press(CTableDialog& dialog, int control) {
  auto* button = qobject_cast<QAbstractButton*>(dialog.control(control));
  ASSERT_NE(button, nullptr) << control;
  QTest::mouseClick(button, Qt::LeftButton);
}

std::string Text(long number, const char* fallback) {
  const char* text = LocalizedResourceText(number);
  return text != nullptr ? text : fallback;
}

class WindowListWindowTest : public program_window_test::ProgramDialogTest {};

TEST_F(WindowListWindowTest, ListsByStackingActivatesAndEndsWithTheLastWindow) {
  const std::vector<std::string> files = {CopyOfDemo("first.ct"), CopyOfDemo("second.ct"),
                                          CopyOfDemo("third.ct")};
  ASSERT_TRUE(StartProgram(files));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1000, 700);
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  QMdiArea& area = *frame.MdiArea();
  QMdiSubWindow* minimised = area.subWindowList()[1];
  minimised->showMinimized();
  area.setActiveSubWindow(area.subWindowList()[0]);
  const std::vector<std::string> stacked = StackedTitles(frame);
  ASSERT_EQ(stacked.size(), 3u);

  const std::string minimise = Text(kWindowListMinimize, "Minimize");
  const std::string restore = Text(kWindowListRestoreText, "Restore");
  ASSERT_NE(minimise, restore);
  std::string second_line;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(dialog.control(kWindowListLines));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Lines(*list), stacked);
    EXPECT_EQ(list->currentRow(), 0);
    auto* middle = qobject_cast<QAbstractButton*>(dialog.control(kWindowListMinimize));
    ASSERT_NE(middle, nullptr);
    // The minimised window's line offers to restore it, any other line to minimise.
    for (int line = 0; line < list->count(); ++line) {
      ClickLine(*list, line);
      const bool is_minimised = list->item(line)->text() == minimised->windowTitle();
      EXPECT_EQ(middle->text().toStdString(), is_minimised ? restore : minimise) << line;
    }
    EXPECT_TRUE(dialog.grab().save(kOutput + "/window_list.png"));
    ClickLine(*list, 1);
    second_line = list->item(1)->text().toStdString();
    Press(dialog, kWindowListActivate);
  });
  ASSERT_TRUE(Trigger(MessageEntry(frame, names::kCmdWindowList), names::kCmdWindowList));
  EXPECT_TRUE(shown_);
  WAIT_UNTIL(QApplication::activeModalWidget() == nullptr);
  ASSERT_NE(area.activeSubWindow(), nullptr);
  EXPECT_EQ(area.activeSubWindow()->windowTitle().toStdString(), second_line);
  EXPECT_FALSE(area.activeSubWindow()->isMinimized());
  EXPECT_EQ(StackedTitles(frame).front(), second_line);

  // Close Window on the first line, again and again: the last one closed ends the list.
  int listed_at_end = -1;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(dialog.control(kWindowListLines));
    ASSERT_NE(list, nullptr);
    for (int left = 3; left > 0; --left) {
      WAIT_EQ(list->count(), left);
      ClickLine(*list, 0);
      Press(dialog, kWindowListClose);
      // Unsaved? The demo copies are as they were opened, so nothing asks.
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    listed_at_end = list->count();
  });
  ASSERT_TRUE(Trigger(MessageEntry(frame, names::kCmdWindowList), names::kCmdWindowList));
  EXPECT_TRUE(shown_);
  EXPECT_EQ(listed_at_end, 0);
  WAIT_UNTIL(QApplication::activeModalWidget() == nullptr);
  WAIT_EQ(SubWindows(*app_), 0);

  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
