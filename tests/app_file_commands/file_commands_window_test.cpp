// The File and run commands in the real program, started in-process on the build's start
// folder with scratch folders: the windows a user sees open, ask, close, take their new names
// and run. File dialogs and message boxes are answered from a script.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/file_commands/run_commands.h"
#include "app/program/sheet_view.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/app_support/program_window_fixture.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

namespace fs = std::filesystem;

using FileCommandsWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;
using program_window_test::TitleOf;

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(FileCommandsWindowTest, OpenNewSaveAsCloseReopenAndRunAsAUserMeetsThem) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int demo_row = FindSheetByName(demo.c_str());
  ASSERT_GT(demo_row, 0);

  // Opening the shown file again brings its window up; no second one.
  int row = 0;
  EXPECT_EQ(OpenAnyFile(&row, demo.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1);
  EXPECT_EQ(row, demo_row);
  EXPECT_EQ(SubWindows(app), 1);

  // New, then Save As: the window takes the name it was written under.
  fs::current_path(scratch_ / "work");
  const int fresh = NewSheet();
  ASSERT_GT(fresh, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 2; }, 10000));
  const std::string saved = (scratch_ / "work" / "mine").string();
  dialogs.names = {saved};
  EXPECT_EQ(SaveSheetAs(fresh), 1);
  EXPECT_TRUE(fs::is_regular_file(saved + ".ct"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return TitleOf(app, fresh) == QString::fromStdString(saved + ".ct"); }, 10000))
      << TitleOf(app, fresh).toStdString();

  // An edited window asks before it closes: Cancel keeps it, Yes saves and closes it.
  const auto before = fs::last_write_time(demo);
  GetSheetRow(demo_row)->flags |= kSheetModified;
  box.AddAnswer(platform::kIdCancel);
  EXPECT_EQ(CloseSheetWindow(demo_row), 0);
  EXPECT_EQ(SubWindows(app), 2);
  box.AddAnswer(platform::kIdYes);
  EXPECT_NE(CloseSheetWindow(demo_row), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 1; }, 10000));
  EXPECT_EQ(box.asked().size(), 2u);
  EXPECT_NE(fs::last_write_time(demo), before) << "Yes saved it";
  EXPECT_EQ(dialogs.asked, 1) << "a saved file is saved where it is, unasked";

  // Save As entered its name in the recent list: closed, the list brings it back.
  EXPECT_NE(CloseSheetWindow(fresh), 0);
  EXPECT_EQ(box.asked().size(), 2u) << "not edited since the save: no question";
  EXPECT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 0; }, 10000));
  ASSERT_TRUE(GetRecentFileList()[0].has_value());
  EXPECT_EQ(*GetRecentFileList()[0], saved + ".ct");
  EXPECT_EQ(OpenRecentFile(0), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 1; }, 10000));
  EXPECT_GT(FindSheetByName((saved + ".ct").c_str()), 0);

  // The demo, saved on close, opens again with its objects.
  ASSERT_EQ(OpenAnyFile(&row, demo.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 2; }, 10000));
  const int reopened = row;
  ASSERT_GT(reopened, 0);
  EXPECT_GT(CountSheetObjects(reopened, false), 0);
  EXPECT_EQ(*GetRecentFileList()[0], demo);

  // Run and stop: whatever the check says, Stop leaves the sheet editing.
  ToggleRun(reopened);
  const int state = GetSheetRow(reopened)->run_state;
  EXPECT_TRUE(state == kRunRunning || state == kRunEditing) << state;
  StopSimulation(reopened);
  EXPECT_EQ(GetSheetRow(reopened)->run_state, kRunEditing);

  app.MainFrame()->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/file_commands_window.png");
  SetFileCommandServices(program);
  app.MainFrame()->RequestApplicationExit();
  app.MainFrame()->close();
  app.ExitInstance();
}

}  // namespace
