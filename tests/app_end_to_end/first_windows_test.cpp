// What a new user meets of the program's windows and keys, through the real program started
// in-process: windows that a file handed over by a second start, a dropped file and New open
// lie wholly inside the main window's work area; with no window open Ctrl+N and Ctrl+O still
// make and open circuits; and after Escape closed a menu the first Ctrl+Z undoes. Keys go to the
// main window as the window system hands them over, so they reach whichever widget has the
// focus. The demo opens fitted to its window. Each test keeps a PNG of the main window in the
// build tree.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/program/program_startup_services.h"
#include "app/program/sheet_view.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "platform/single_instance.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_row.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using FirstWindowsTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

void KeepPicture(CMainFrame& frame, const char* name) {
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/") + name);
}

// The components on sheet `row`: framed objects that are neither wires, ports, texts nor groups.
int ComponentsOn(int row) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    count += o != nullptr && o->sheet_row == row && IsFramedObject(o) && !IsConnectionObject(o) &&
             !IsTextObject(o) && !IsGroupObject(o);
  }
  return count;
}

// Every sheet window lies wholly inside the work area; the offenders otherwise.
::testing::AssertionResult AllInsideWorkArea(CMainFrame& frame) {
  const QRect area = frame.MdiArea()->viewport()->rect();
  std::string outside;
  for (const QMdiSubWindow* child : frame.MdiArea()->subWindowList()) {
    const QRect at = child->geometry();
    if (!area.contains(at))
      outside += " " + child->windowTitle().toStdString() + " at (" + std::to_string(at.x()) +
                 ", " + std::to_string(at.y()) + ") " + std::to_string(at.width()) + "x" +
                 std::to_string(at.height()) + ";";
  }
  if (outside.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "work area " << area.width() << "x" << area.height() << ", outside:" << outside;
}

TEST_F(FirstWindowsTest, WindowsOpenedLaterLieWhollyInsideTheWorkArea) {
  const std::string demo = CopyOfDemo("demo.ct");
  const std::string handed = (scratch_ / "work" / "gallery.ct").string();
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/gallery.ct", handed);
  const std::string dropped = CopyOfDemo("dropped.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  EXPECT_TRUE(AllInsideWorkArea(frame));

  // A second start hands its file over, as a second process would.
  const auto socket = platform::InstanceSocketPath(services_.BaseFolder());
  ASSERT_TRUE(socket.has_value());
  std::thread second([&] { platform::StartSingleInstance(*socket, {handed}); });
  const bool opened = QTest::qWaitFor([&] { return SubWindows(*app_) == 2; }, kGuiWaitMilliseconds);
  second.join();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(AllInsideWorkArea(frame));

  // A dropped file and new circuits step down the cascade and start it again at the top-left
  // rather than leave the area.
  frame.OnDropFiles({dropped});
  WAIT_EQ(SubWindows(*app_), 3);
  EXPECT_TRUE(AllInsideWorkArea(frame));
  KeepPicture(frame, "windows_inside_work_area.png");
  for (int windows = 4; windows <= 12; ++windows) {
    ASSERT_TRUE(Click(frame, names::kCmdNewCircuit));
    WAIT_EQ(SubWindows(*app_), windows);
    EXPECT_TRUE(AllInsideWorkArea(frame)) << windows << " windows";
  }
}

TEST_F(FirstWindowsTest, CtrlNAndCtrlOWorkWithNoWindowOpen) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);

  QTest::keyClick(frame.windowHandle(), Qt::Key_N, Qt::ControlModifier);
  WAIT_EQ(SubWindows(*app_), 1);
  // The new, unchanged circuit closes without a question: no window is open again.
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(*app_), 0);

  dialogs.names.push_back(demo);
  QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
  WAIT_EQ(SubWindows(*app_), 1);
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_GT(FindSheetByName(demo.c_str()), 0);
  KeepPicture(frame, "keys_without_window.png");
  SetFileCommandServices(program);
}

TEST_F(FirstWindowsTest, AfterEscapeClosesAMenuTheFirstCtrlZUndoes) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  ASSERT_GT(ComponentsOn(row), 0);
  ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
  ASSERT_TRUE(Click(frame, names::kCmdDelete));
  WAIT_UNTIL(ComponentsOn(row) == 0);
  const int deleted = GetSheetRow(row)->undo_current;

  // The Edit menu opened with the mouse and closed with Escape.
  QAction* edit = frame.menuBar()->actions().value(1);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->menu(), nullptr);
  QTest::mouseClick(frame.menuBar(), Qt::LeftButton, {},
                    frame.menuBar()->actionGeometry(edit).center());
  WAIT_UNTIL(QApplication::activePopupWidget() == edit->menu());
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  WAIT_UNTIL(QApplication::activePopupWidget() == nullptr);

  // The first Ctrl+Z takes the deletion back, and the view has the keys again.
  QTest::keyClick(frame.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  WAIT_EQ(GetSheetRow(row)->undo_current, deleted - 1);
  EXPECT_GT(ComponentsOn(row), 0);
  EXPECT_EQ(frame.focusWidget(), view);
  KeepPicture(frame, "undo_after_menu_escape.png");
}

TEST_F(FirstWindowsTest, TheDemoOpensFittedToItsWindow) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = program_window_test::ViewOf(frame, row);
  ASSERT_NE(view, nullptr);
  WAIT_UNTIL(view->Painted());
  EXPECT_TRUE(AllInsideWorkArea(frame));

  // The whole drawing is in sight, and it fills the window across or down, not a corner of it.
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  ASSERT_EQ(GetSheetExtents(row, &min_x, &min_y, &max_x, &max_y, nullptr, false, false, true), 1);
  const QRect drawing(program_window_test::PixelOf(view, min_x, min_y),
                      program_window_test::PixelOf(view, max_x, max_y));
  const QRect client = view->viewport()->rect();
  EXPECT_TRUE(client.contains(drawing))
      << drawing.x() << "," << drawing.y() << " " << drawing.width() << "x" << drawing.height()
      << " in " << client.width() << "x" << client.height();
  EXPECT_TRUE(drawing.width() * 4 >= client.width() * 3 ||
              drawing.height() * 4 >= client.height() * 3)
      << drawing.width() << "x" << drawing.height() << " in " << client.width() << "x"
      << client.height();
  KeepPicture(frame, "demo_fitted.png");
}

}  // namespace
