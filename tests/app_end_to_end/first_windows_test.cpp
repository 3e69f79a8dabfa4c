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
#include <QStatusBar>
#include <QToolBar>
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
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_window.h"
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

// The whole drawing of sheet `row` is in sight, and it fills the window across or down, not a
// corner of it.
::testing::AssertionResult ShownWholeAndFitted(SheetView* view, int row) {
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  if (GetSheetExtents(row, &min_x, &min_y, &max_x, &max_y, nullptr, false, false, true) != 1)
    return ::testing::AssertionFailure() << "nothing drawn";
  const QRect drawing(program_window_test::PixelOf(view, min_x, min_y),
                      program_window_test::PixelOf(view, max_x, max_y));
  const QRect client = view->viewport()->rect();
  if (client.contains(drawing) &&
      (drawing.width() * 4 >= client.width() * 3 || drawing.height() * 4 >= client.height() * 3))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << drawing.x() << "," << drawing.y() << " " << drawing.width() << "x" << drawing.height()
         << " in " << client.width() << "x" << client.height();
}

TEST_F(FirstWindowsTest, TheShippedCircuitsOpenFittedToTheirWindows) {
  const std::string demo = CopyOfDemo("demo.ct");
  const std::string gallery = (scratch_ / "work" / "gallery.ct").string();
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/gallery.ct", gallery);
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo, gallery}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  for (const std::string& file : {demo, gallery}) {
    SCOPED_TRACE(file);
    const int row = FindSheetByName(file.c_str());
    ASSERT_GT(row, 0);
    SheetView* view = program_window_test::ViewOf(frame, row);
    ASSERT_NE(view, nullptr);
    WAIT_UNTIL(view->Painted());
    EXPECT_TRUE(ShownWholeAndFitted(view, row));
  }
  EXPECT_TRUE(AllInsideWorkArea(frame));
  KeepPicture(frame, "demo_fitted.png");
}

// The View menu's bar entries are ticked exactly while their bar shows.
::testing::AssertionResult BarEntriesAgree(CMainFrame& frame) {
  QAction* toolbar = program_window_test::MenuEntry(frame, names::kCmdToggleToolbar);
  QAction* status = program_window_test::MenuEntry(frame, names::kCmdToggleStatusBar);
  if (toolbar == nullptr || status == nullptr) return ::testing::AssertionFailure() << "no entry";
  const bool toolbar_shown = !frame.ToolBar()->isHidden();
  const bool status_shown = !frame.statusBar()->isHidden();
  if (toolbar->isChecked() == toolbar_shown && status->isChecked() == status_shown)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "toolbar " << toolbar_shown << " ticked " << toolbar->isChecked() << ", status bar "
         << status_shown << " ticked " << status->isChecked();
}

TEST_F(FirstWindowsTest, TheBarsShowAndTheirEntriesFollowThemThroughARunAndAZoom) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  WAIT_UNTIL(frame.isVisible());
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  ASSERT_NE(ShownView(frame, row), nullptr);
  // A first start (no settings yet) shows the toolbar and ticks it.
  EXPECT_FALSE(frame.ToolBar()->isHidden());
  EXPECT_TRUE(BarEntriesAgree(frame));

  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
  EXPECT_TRUE(BarEntriesAgree(frame)) << "running";
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
  // Zoomed out below 1.0 (the demo opens zoomed in).
  for (int step = 0; step < 3 && program_window_test::ZoomOf(row) >= 1.0; ++step)
    ASSERT_TRUE(Click(frame, names::kCmdZoomOut));
  ASSERT_LT(program_window_test::ZoomOf(row), 1.0);
  EXPECT_TRUE(BarEntriesAgree(frame)) << "stopped and zoomed out";
  // A file opened builds the menus again (its recent list): the entries still follow the bars.
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  dialogs.names.push_back(CopyOfDemo("second.ct"));
  QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
  WAIT_EQ(SubWindows(*app_), 2);
  SetFileCommandServices(program);
  EXPECT_TRUE(BarEntriesAgree(frame)) << "after a file opened";
  ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(row), 1);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), row);
  QAction* normal_view = program_window_test::MenuEntry(frame, names::kCmdResetView);
  ASSERT_NE(normal_view, nullptr);
  EXPECT_TRUE(normal_view->isEnabled()) << "Normal View greyed while zoomed out";
  KeepPicture(frame, "bars_after_run_and_zoom.png");

  // A click on the ticked Status Bar hides the bar and takes the tick away.
  ASSERT_TRUE(Click(frame, names::kCmdToggleStatusBar));
  WAIT_UNTIL(frame.statusBar()->isHidden());
  EXPECT_TRUE(BarEntriesAgree(frame));
  ASSERT_TRUE(Click(frame, names::kCmdResetView));
  WAIT_EQ(program_window_test::ZoomOf(row), 1.0);
}

// What a user sees of each sheet window: its title bar below the area's top edge and a
// window big enough to work in (half the area at least).
::testing::AssertionResult Usable(CMainFrame& frame, const QMdiSubWindow* child) {
  const QRect area = frame.MdiArea()->viewport()->rect();
  const QRect at = child->geometry();
  if (area.contains(at) && at.width() * 2 >= area.width() && at.height() * 2 >= area.height())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << child->windowTitle().toStdString() << " at (" << at.x() << ", " << at.y() << ") "
         << at.width() << "x" << at.height() << " in " << area.width() << "x" << area.height();
}

TEST_F(FirstWindowsTest, CircuitsOpenApartAndCascadeAndTileToUsableWindows) {
  const std::string demo = CopyOfDemo("demo.ct");
  const std::string other = (scratch_ / "work" / "other.ct").string();
  const std::string gallery = (scratch_ / "work" / "gallery.ct").string();
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/gallery.ct", gallery);
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  WAIT_UNTIL(frame.isVisible());
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  // The circuit saved as `other` from where its window stands, and on as a third name: `other`
  // holds the place of the window that is still open. Opened again, and the gallery after it,
  // no window lies exactly over another.
  const std::string third = (scratch_ / "work" / "third.ct").string();
  for (const std::string& name : {other, third}) {
    dialogs.names.push_back(name);
    ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
    WAIT_UNTIL(fs::exists(name));
  }
  for (const std::string& file : {other, gallery}) {
    dialogs.names.push_back(file);
    const int before = SubWindows(*app_);
    QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    WAIT_EQ(SubWindows(*app_), before + 1);
  }
  const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
  for (int i = 0; i < windows.size(); ++i)
    for (int j = i + 1; j < windows.size(); ++j)
      EXPECT_NE(windows[i]->pos(), windows[j]->pos())
          << windows[i]->windowTitle().toStdString() << " lies over "
          << windows[j]->windowTitle().toStdString();
  KeepPicture(frame, "opened_apart.png");

  ASSERT_TRUE(Click(frame, names::kCmdCascade));
  QMdiSubWindow* top = frame.MdiArea()->activeSubWindow();
  ASSERT_NE(top, nullptr);
  for (const QMdiSubWindow* child : windows) {
    EXPECT_TRUE(Usable(frame, child));
    // Each title shows below the one behind it; the active window is in front, furthest down.
    if (child != top) EXPECT_LT(child->y(), top->y()) << child->windowTitle().toStdString();
  }
  KeepPicture(frame, "cascaded.png");

  for (const int tile : {names::kCmdTileSideBySide, names::kCmdTileStacked}) {
    SCOPED_TRACE(tile);
    ASSERT_TRUE(Click(frame, tile));
    for (QMdiSubWindow* child : windows) {
      auto* view = qobject_cast<SheetView*>(child->widget());
      ASSERT_NE(view, nullptr);
      // The view fills its window, and paints all of it.
      const QImage shown = view->viewport()->grab().toImage();
      int grey = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
          const QRgb pixel = shown.pixel(x, y);
          grey += qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) &&
                  qRed(pixel) > 150 && qRed(pixel) < 250;
        }
      EXPECT_LT(grey * 20, shown.width() * shown.height())
          << child->windowTitle().toStdString() << ": " << grey << " grey pixels of "
          << shown.width() * shown.height();
    }
    KeepPicture(frame,
                tile == names::kCmdTileSideBySide ? "tiled_side_by_side.png" : "tiled_stacked.png");
  }
  SetFileCommandServices(program);
}

}  // namespace
