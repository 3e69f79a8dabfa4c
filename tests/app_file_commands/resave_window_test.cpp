// The demo saved and reopened in the real program, started in-process on the build's start
// folder: shown (the paint puts its sensor rail beside the cylinder), saved with Save As,
// opened again, shown and saved again. Both saves are the same, the rail where it was.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "kb/objects.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;

using ResaveWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::AfterStamp;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

// The box of the sheet's sensor rail (the demo has one).
std::array<int, 4> RailBox(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && IsInstanceOf(o, "Wegaufnehmer"))
      return {o->box[0], o->box[1], o->box[2], o->box[3]};
  }
  return {};
}

TEST_F(ResaveWindowTest, TheShownDemoSavedAndReopenedSavesTheSame) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int demo_row = FindSheetByName(demo.c_str());
  ASSERT_GT(demo_row, 0);
  ASSERT_NE(ShownView(frame, demo_row), nullptr);
  const std::array<int, 4> rail = RailBox(demo_row);

  const std::string first = (scratch_ / "work" / "first.ct").string();
  dialogs.names = {first};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  ASSERT_TRUE(fs::is_regular_file(first));

  const std::string again = (scratch_ / "work" / "again.ct").string();
  fs::copy_file(first, again);
  int row = 0;
  ASSERT_EQ(OpenAnyFile(&row, again.c_str(), nullptr, -1, -1, -1, -1, 1.0), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 2; }, kGuiWaitMilliseconds));
  ASSERT_NE(ShownView(frame, row), nullptr);
  EXPECT_EQ(RailBox(row), rail);

  const std::string second = (scratch_ / "work" / "second.ct").string();
  dialogs.names = {second};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  ASSERT_TRUE(fs::is_regular_file(second));
  EXPECT_EQ(AfterStamp(second), AfterStamp(first));
  EXPECT_EQ(box.asked().size(), 0u);

  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/resave_window.png");
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
