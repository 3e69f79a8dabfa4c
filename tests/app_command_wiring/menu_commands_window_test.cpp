// The real program, started in-process on the build's start folder with scratch folders, driven
// as a user drives it: menu entries and toolbar buttons (their QActions) and the frame's menu
// messages. Each must do its work: New opens a window, Save As writes and renames it, Close
// closes it, the recent list reopens it, Run and Stop change the run state, Check reports, the
// zoom rows zoom and return, and dropped files open. File dialogs and message boxes are
// answered from a script.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/services/command_path.h"
#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/menus/menus_part.h"
#include "app/qt/qt_menu_surface.h"
#include "app/program/sheet_view.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/app_support/program_window_fixture.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWait = 10000;

using MenuCommandsWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::LeafActions;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;
using program_window_test::TitleOf;
using program_window_test::Trigger;
using program_window_test::ViewOf;
using program_window_test::ZoomOf;

// The toolbar's button of `command`, null when the toolbar has none.
QAction* Button(CMainFrame& frame, int command) {
  for (QAction* button : frame.ToolBar()->actions()) {
    const int index = button->property(kMessageIdProperty).toInt() - kFirstToolbarButtonId;
    const CommandEntry* entry = GetMenusPart().Menus().FindCommandEntry(index);
    if (entry != nullptr && entry->commandId == command) return button;
  }
  return nullptr;
}

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(MenuCommandsWindowTest, MenusAndButtonsDoTheirWorkAsAUserMeetsThem) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  frame.resize(1100, 700);
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int demo_row = FindSheetByName(demo.c_str());
  ASSERT_GT(demo_row, 0);
  fs::current_path(scratch_ / "work");

  // File > New: a second window, the active one.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdNewCircuit), names::kCmdNewCircuit));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 2; }, kWait));
  const int fresh = GetSheetTable().windows->GetActiveSheet();
  ASSERT_GT(fresh, 0);
  ASSERT_NE(fresh, demo_row);

  // File > Save As through the frame's menu message: the dialog asks with the Save As title,
  // the file is written and the window takes its name.
  const std::string saved = (scratch_ / "work" / "mine").string();
  dialogs.names = {saved};
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdSaveAs);
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_TRUE(dialogs.last_request.save);
  EXPECT_EQ(dialogs.last_request.title_text, kTextSaveAsTitle);
  EXPECT_TRUE(fs::is_regular_file(saved + ".ct"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return TitleOf(app, fresh) == QString::fromStdString(saved + ".ct"); }, kWait))
      << TitleOf(app, fresh).toStdString();

  // File > Close: saved just now, it closes without a question.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdCloseWindow), names::kCmdCloseWindow));
  EXPECT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 1; }, kWait));
  EXPECT_TRUE(box.asked().empty());

  // The recent list on the File menu names the saved file first; its entry reopens it.
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr) << "the menu was rebuilt with the recent list";
  EXPECT_TRUE(recent->text().contains("mine")) << recent->text().toStdString();
  ASSERT_TRUE(Trigger(recent, names::kCmdRecentFileFirst));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 2; }, kWait));
  EXPECT_GT(FindSheetByName((saved + ".ct").c_str()), 0);
  EXPECT_EQ(dialogs.asked, 1) << "a recent file opens unasked";

  // Run and Stop on the demo circuit, from the toolbar or the menu as shown.
  ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(demo_row), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetSheetTable().windows->GetActiveSheet() == demo_row; },
                              kWait));
  ASSERT_EQ(GetSheetRow(demo_row)->run_state, kRunEditing);
  QAction* run = MenuEntry(frame, names::kCmdStartRun);
  if (run == nullptr) run = Button(frame, names::kCmdStartRun);
  ASSERT_TRUE(Trigger(run, names::kCmdStartRun));
  EXPECT_EQ(GetSheetRow(demo_row)->run_state, kRunRunning) << "the demo passes its check";
  QAction* stop = MenuEntry(frame, names::kCmdStopRun);
  if (stop == nullptr) stop = Button(frame, names::kCmdStopRun);
  ASSERT_TRUE(Trigger(stop, names::kCmdStopRun));
  EXPECT_EQ(GetSheetRow(demo_row)->run_state, kRunEditing);

  // Check: a sound circuit is reported as passed, and it stays editing.
  const size_t questions = box.asked().size();
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdCheckCircuit);
  EXPECT_EQ(box.asked().size(), questions + 1) << "the check reports";
  EXPECT_EQ(GetSheetRow(demo_row)->run_state, kRunEditing);

  // View: zoom in and out by the square-root factors, and back to the view before the zoom.
  const double start_zoom = ZoomOf(demo_row);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdZoomIn);
  EXPECT_NEAR(ZoomOf(demo_row), start_zoom * 1.4142135623730951, 1e-9);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdZoomIn);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdSwapView);
  EXPECT_NEAR(ZoomOf(demo_row), start_zoom * 1.4142135623730951, 1e-9);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdZoomOut);
  EXPECT_NEAR(ZoomOf(demo_row), start_zoom, 1e-9);
  // Reset view: scale 1.0 from the origin; previous view returns to the zoom before it.
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdZoomIn);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdResetView);
  EXPECT_EQ(ZoomOf(demo_row), 1.0);
  EXPECT_EQ(GetSheetTable().windows->GetSheetWindowInfo(demo_row)->scroll_x, 0);
  EXPECT_EQ(GetSheetTable().windows->GetSheetWindowInfo(demo_row)->scroll_y, 0);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdSwapView);
  EXPECT_NEAR(ZoomOf(demo_row), start_zoom * 1.4142135623730951, 1e-9);
  // The view-mode row switches the active view between modes 2 and 0.
  SheetView* demo_view = ViewOf(frame, demo_row);
  ASSERT_NE(demo_view, nullptr);
  const int mode = demo_view->ViewMode();
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdEditMode);
  EXPECT_EQ(demo_view->ViewMode(), mode == 2 ? 0 : 2);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdEditMode);
  EXPECT_EQ(demo_view->ViewMode(), mode == 2 ? 2 : 0);

  // File > Save on the edited demo writes it where it is, unasked.
  const auto before_save = fs::last_write_time(demo);
  GetSheetRow(demo_row)->flags |= kSheetModified;
  CurrentCommandPath().UpdateCommandStates(demo_row);
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdSave), names::kCmdSave));
  EXPECT_NE(fs::last_write_time(demo), before_save);
  EXPECT_EQ(dialogs.asked, 1);

  // File > Open asks for the file and opens it in a window of its own.
  const std::string opened = CopyOfDemo("opened.ct");
  dialogs.names = {opened};
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdOpenFile), names::kCmdOpenFile));
  EXPECT_EQ(dialogs.asked, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 3; }, kWait));
  EXPECT_GT(FindSheetByName(opened.c_str()), 0);

  // The keys of the menu texts reach the same commands: Ctrl+N in a sheet view opens a new
  // sheet, and File > Close closes it again.
  QTest::keyClick(demo_view, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 4; }, kWait));
  const int keyed = GetSheetTable().windows->GetActiveSheet();
  EXPECT_GT(keyed, 0);
  EXPECT_NE(keyed, demo_row) << "the new sheet's window is the active one";
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdCloseWindow), names::kCmdCloseWindow));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 3; }, kWait));

  // Dropped files: a folder and a missing name are skipped, the circuit after them opens.
  const std::string dropped = CopyOfDemo("dropped.ct");
  frame.OnDropFiles(
      {(scratch_ / "work").string(), (scratch_ / "work" / "gone.ct").string(), dropped});
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 4; }, kWait));
  EXPECT_GT(FindSheetByName(dropped.c_str()), 0);
  EXPECT_EQ(box.unscripted(), static_cast<int>(box.asked().size()))
      << "only the check's report was shown";

  // Window > Tile side by side: the four windows share the area in columns.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdTileSideBySide), names::kCmdTileSideBySide));
  for (QMdiSubWindow* child : frame.MdiArea()->subWindowList()) {
    EXPECT_EQ(child->geometry().top(), 0);
    EXPECT_NEAR(child->width(), frame.MdiArea()->viewport()->width() / 4, 1);
  }

  QTest::qWait(0);
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/menu_commands_window.png");
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
