// Picture windows in the real program, in-process on the offscreen platform: File > Open of a
// GIF, a JPEG, a BMP and a placeable WMF made here gives four picture windows, each painted as
// its picture's pixels; a workspace written then reopens the GIF's window after it closed.
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/session/workspace_file.h"
#include "app/program/sheet_view.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/halves_pictures.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using PictureWindowsTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::ExpectHalves;
using program_window_test::HalvesPicture;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;
using program_window_test::WriteHalvesPictures;

TEST_F(PictureWindowsTest, OpenOfEachPictureKindShowsItsPixels) {
  const std::vector<HalvesPicture> cases = WriteHalvesPictures((scratch_ / "work").string());
  ASSERT_EQ(cases.size(), 4u);

  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);

  int windows = 1;
  for (const HalvesPicture& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs.names = {c.file};
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    ++windows;
    ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == windows; }, kGuiWaitMilliseconds));
    const int row = FindSheetByName(c.file.c_str());
    ASSERT_GT(row, 0);
    ASSERT_EQ(GetSheetRow(row)->type, kSheetPicture);
    EXPECT_EQ(GetSheetRow(row)->picture_kind, c.kind_word);
    SheetView* view = ShownView(frame, row);
    ASSERT_NE(view, nullptr);
    ExpectHalves(view, KESTRANE_TEST_OUTPUT, c.file.substr(c.file.rfind('/') + 1), c.tolerance);
  }

  // The workspace names the GIF's window: closed, it comes back from there.
  ASSERT_EQ(WriteWorkspace("pictures"), 1);
  const int gif_row = FindSheetByName(cases[0].file.c_str());
  ASSERT_NE(CloseSheetWindow(gif_row), 0);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return SubWindows(app) == windows - 1; }, kGuiWaitMilliseconds));
  ASSERT_LE(FindSheetByName(cases[0].file.c_str()), 0);
  OpenWorkspace(nullptr, "pictures", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == windows; }, kGuiWaitMilliseconds));
  const int reopened = FindSheetByName(cases[0].file.c_str());
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(GetSheetRow(reopened)->type, kSheetPicture);
  SheetView* view = ShownView(frame, reopened);
  ASSERT_NE(view, nullptr);
  ExpectHalves(view, KESTRANE_TEST_OUTPUT, "reopened.gif", 0);

  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
