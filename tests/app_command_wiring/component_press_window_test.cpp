// A press on a component of the demo selects that component, on the demo as first opened and
// after it has been edited, saved, closed and reopened from the recent list, and the reopened
// component can be dragged. The press after the reopen is the first hit test of the reopened
// sheet: the components' frames are made from what the file held, so a component whose frame
// came back without its drawing type was missed and the drawing frame around the demo taken.
// The real program, started in-process on a scratch base, driven with the mouse and the menus.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using ComponentPressWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::Marked;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

// The first object of the row that is an instance of `class_name` (framed ones only when asked).
KbObject* FirstOf(int row, const char* class_name, bool framed) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && (!framed || IsFramedObject(o)) &&
        IsInstanceOf(o, class_name))
      return o;
  }
  return nullptr;
}

TEST_F(ComponentPressWindowTest, APressOnTheReopenedDemosCylinderSelectsTheCylinder) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  frame.resize(1100, 760);
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  const int units = std::max(1, view->UnitsPerPixel());

  // As first opened: a press at the cylinder's centre selects it, not the frame around the
  // demo; dragged 32 pixels right, the cylinder moves and the sheet is modified.
  KbObject* cylinder = FirstOf(row, "Cylinder", true);
  KbObject* drawing_frame = FirstOf(row, "CAD_RECT", false);
  ASSERT_NE(cylinder, nullptr) << "the demo holds a cylinder";
  ASSERT_NE(drawing_frame, nullptr) << "the demo is framed by a drawn rectangle";
  const int left = cylinder->box[0];
  const QPoint start = CentreOf(view, cylinder);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
  WAIT_EQ(cylinder->mark, 1);
  EXPECT_EQ(drawing_frame->mark, 0);
  for (int step = 8; step <= 32; step += 8)
    QTest::mouseMove(view->viewport(), start + QPoint(step, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(32, 0));
  WAIT_UNTIL(cylinder->box[0] > left);
  EXPECT_LE(cylinder->box[0] - left, 40 * units) << "about the 32 pixels dragged, on the grid";
  ASSERT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  const int moved_left = cylinder->box[0];

  // File > Save, File > Close, and the recent list opens it again.
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  EXPECT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(app), 0);
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  WAIT_EQ(SubWindows(app), 1);
  const int reopened = FindSheetByName(demo.c_str());
  ASSERT_GT(reopened, 0);
  view = ShownView(frame, reopened);
  ASSERT_NE(view, nullptr);
  cylinder = FirstOf(reopened, "Cylinder", true);
  drawing_frame = FirstOf(reopened, "CAD_RECT", false);
  ASSERT_NE(cylinder, nullptr);
  ASSERT_NE(drawing_frame, nullptr);
  EXPECT_EQ(cylinder->box[0], moved_left) << "the drag was saved";
  ASSERT_EQ(Marked(reopened), 0);

  // The reopened demo's first press, at the cylinder's centre, selects the cylinder alone;
  // dragged back left, it moves again.
  const QPoint again = CentreOf(view, cylinder);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, again);
  WAIT_EQ(cylinder->mark, 1);
  EXPECT_EQ(drawing_frame->mark, 0) << "the press took the drawing frame around the demo";
  EXPECT_EQ(Marked(reopened), 1);
  for (int step = 8; step <= 32; step += 8) {
    QTest::mouseMove(view->viewport(), again - QPoint(step, 0));
  }
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, again - QPoint(32, 0));
  WAIT_UNTIL(cylinder->box[0] < moved_left);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/component_press_reopened.png"));
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;

  SetFileCommandServices(program);
}

}  // namespace
