// A circuit window closed by any of the ways a user closes a window (its title bar's close
// button, its window menu, the keys, File > Close) through the real program started in-process:
// the circuit leaves the program with its window, so another file opened next shows only its
// own parts, and the closed file opens again. Each way keeps a PNG of the main window.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using WindowCloseWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;
using program_window_test::ViewOf;

// Matches by row number alone, so it still works with the number of a row whose sheet has been
// closed, which is how the test looks for parts left behind. Table entries 0 and 1 are not
// counted, and empty slots are skipped.
int ObjectsOn(int row) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (const KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row) ++count;
  return count;
}

// Relies on the view being the direct child of its sub-window. Gives null when the row has no view
// or the view's parent is some other widget.
QMdiSubWindow* WindowOf(CMainFrame& frame, int row) {
  SheetView* view = ViewOf(frame, row);
  return view != nullptr ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
}

// The middle of the close button the window's style draws in its title bar.
QPoint CloseButtonOf(QMdiSubWindow& window) {
  QStyle* style = window.style();
  QStyleOptionTitleBar option;
  // Fills in the general state and the whole window's rectangle. The rectangle is narrowed to the
  // title bar's strip below.
  option.initFrom(&window);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = window.windowFlags();
  option.titleBarState = static_cast<int>(window.windowState());
  option.text = window.windowTitle();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
  // The height can depend on the flags in the option, so these are set before it is asked for.
  const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
  // In window coordinates: with a border of 4 and a window 400 wide, the strip starts at (4, 4)
  // and is 392 wide. The button's centre can therefore be used directly as a mouse position in the
  // window.
  option.rect = QRect(border, border, window.width() - 2 * border, height);
  return style
      ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window)
      .center();
}

QAction* CloseEntryOf(QMdiSubWindow& window) {
  QMenu* menu = window.systemMenu();
  if (menu == nullptr) return nullptr;
  // Either the standard close shortcut or the bare text is enough, so "&Close" matches even
  // without a shortcut. The first match wins.
  for (QAction* action : menu->actions())
    if (action->shortcuts().contains(QKeySequence(QKeySequence::Close)) ||
        action->text().remove('&') == "Close")
      return action;
  return nullptr;
}

struct CloseWay {
  const char* name;
  const char* picture;
  std::function<void(CMainFrame&, QMdiSubWindow&)> close;
};

// The key goes to the main window as a whole and names no circuit, so the sub-window is made
// active and focused first. Ctrl is added here; callers pass just the other key.
void PressKeys(CMainFrame& frame, QMdiSubWindow& window, int key) {
  frame.MdiArea()->setActiveSubWindow(&window);
  window.widget()->setFocus();
  QTest::keyClick(frame.windowHandle(), static_cast<Qt::Key>(key), Qt::ControlModifier);
}

TEST_F(WindowCloseWindowTest, EveryWayOfClosingReleasesTheCircuit) {
  const std::string demo = CopyOfDemo("demo.ct");
  const std::string other = CopyOfDemo("other.ct");
  const std::string gallery = (scratch_ / "work" / "gallery.ct").string();
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/gallery.ct", gallery);
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  WAIT_UNTIL(frame.isVisible());
  // Built on the services in force, so it has to be created before it is installed in their place.
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  const int demo_row = FindSheetByName(demo.c_str());
  ASSERT_GT(demo_row, 0);
  const int demo_objects = ObjectsOn(demo_row);
  // With no parts in the demo, the later comparisons against this count would prove nothing.
  ASSERT_GT(demo_objects, 0);

  const std::vector<CloseWay> ways = {
      {"title-bar close button", "closed_by_button.png",
       [](CMainFrame&, QMdiSubWindow& window) {
         // A maximised sub-window has no title bar of its own to click. Restoring it also changes
         // its size, so the button's place is worked out afterwards.
         window.showNormal();
         // The pointer comes over the button before it presses it, as a hand moves a mouse.
         const QPoint button = CloseButtonOf(window);
         QTest::mouseMove(&window, button);
         QMouseEvent hover(QEvent::MouseMove, button, window.mapToGlobal(button), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
         // The sub-window takes the control to press from the last pointer move it handled, so the
         // move is delivered before the click.
         QApplication::sendEvent(&window, &hover);
         QTest::mouseClick(&window, Qt::LeftButton, {}, button);
       }},
      {"window menu", "closed_by_window_menu.png",
       [](CMainFrame&, QMdiSubWindow& window) {
         QAction* close = CloseEntryOf(window);
         // A failed assertion leaves just this lambda; the loop then goes on to its wait for the
         // window count.
         ASSERT_NE(close, nullptr);
         close->trigger();
       }},
      {"Ctrl+F4", "closed_by_ctrl_f4.png",
       [](CMainFrame& frame, QMdiSubWindow& w) { PressKeys(frame, w, Qt::Key_F4); }},
      {"Ctrl+W", "closed_by_ctrl_w.png",
       [](CMainFrame& frame, QMdiSubWindow& w) { PressKeys(frame, w, Qt::Key_W); }},
      {"File > Close", "closed_by_file_close.png",
       [](CMainFrame& frame, QMdiSubWindow& window) {
         frame.MdiArea()->setActiveSubWindow(&window);
         ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
       }},
  };
  // Each pass starts with the demo alone and takes the window count 1, 2, 1, 2, 1, so the ways
  // don't affect one another.
  for (const CloseWay& way : ways) {
    SCOPED_TRACE(way.name);
    // Ctrl+O the gallery, then close its window this way.
    dialogs.names.push_back(gallery);
    QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    WAIT_EQ(SubWindows(*app_), 2);
    const int gallery_row = FindSheetByName(gallery.c_str());
    ASSERT_GT(gallery_row, 0);
    ASSERT_GT(ObjectsOn(gallery_row), 0);
    QMdiSubWindow* window = WindowOf(frame, gallery_row);
    ASSERT_NE(window, nullptr);
    way.close(frame, *window);
    WAIT_EQ(SubWindows(*app_), 1);
    EXPECT_LE(FindSheetByName(gallery.c_str()), 0) << "the closed file is still loaded";
    // Checked before the next file opens, since that file's parts would be counted here if it were
    // given the same row.
    EXPECT_EQ(ObjectsOn(gallery_row), 0) << "the closed file's parts stayed behind";

    // Another file opened next shows its own parts only.
    dialogs.names.push_back(other);
    QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    WAIT_EQ(SubWindows(*app_), 2);
    const int other_row = FindSheetByName(other.c_str());
    ASSERT_GT(other_row, 0);
    // Both files are copies of the same demo, so the counts must agree. If the demo had 20 parts
    // and 3 of the gallery's stayed on this row, this would read 23.
    EXPECT_EQ(ObjectsOn(other_row), demo_objects);
    frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/") + way.picture);
    ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
    WAIT_EQ(SubWindows(*app_), 1);
  }
  // The demo stayed open through all the passes, so closing its neighbours must not have taken any
  // of its parts.
  EXPECT_EQ(ObjectsOn(demo_row), demo_objects);
  SetFileCommandServices(program);
}

}  // namespace
