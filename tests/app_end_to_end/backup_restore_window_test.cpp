// The backup an unclean end left behind, offered back by the real program's first tick: the
// question says it is a backup and of which file, with Yes, No and Help; Yes
// shows it under the circuit's own name (in place of that file's window when the start opened
// it unchanged), and Save writes it into the user's file, nothing into the data folder.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_end_to_end/menu_walk.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::SubWindows;

struct Start {
  const char* what;
  bool circuit_opened;  // the start opens the circuit itself, unchanged
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.what; }

class BackupRestoreWindowTest : public program_window_test::ProgramWindowTest,
                                public ::testing::WithParamInterface<Start> {};

// The circuit files below `folder`, its sub-folders too.
std::vector<std::string> CircuitFilesBelow(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".ct")
      found.push_back(it->path().string());
  return found;
}

TEST_P(BackupRestoreWindowTest, TheBackupComesBackUnderItsCircuitsNameAndSavesThere) {
  const Start& start = GetParam();
  const std::string build = KESTRANE_BUILD_ROOT;
  fs::create_directories(scratch_ / "docs");
  fs::create_directories(scratch_ / "base" / "tmp");
  const std::string circuit = (scratch_ / "docs" / "plant.ct").string();
  fs::copy_file(build + "/ct/demo.ct", circuit);
  // What the killed run left: its change (here the gallery's drawing) as row 1's backup, and
  // the info line naming the circuit. The work folder is the data folder, as at a start.
  fs::copy_file(build + "/ct/gallery.ct", scratch_ / "base" / "tmp" / "bak001.sav");
  const std::string info_line = circuit + " 14.12.2026 18:40:00";
  std::ofstream(scratch_ / "base" / "tmp" / "inf001.sav") << info_line << "\n";
  fs::current_path(scratch_ / "base");
  const std::string saved_before = program_window_test::FileBytes(circuit);

  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  box.AddAnswer(platform::kIdYes);
  ASSERT_TRUE(StartProgram(start.circuit_opened ? std::vector<std::string>{circuit}
                                                : std::vector<std::string>{}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1000, 720);
  const std::vector<std::string> data_circuits = CircuitFilesBelow(scratch_ / "base");
  frame.OnTimer();

  // The question: a backup, of that file, with its Yes, No and Help buttons.
  WAIT_EQ(box.asked().size(), 1u);
  const auto asked = box.asked()[0];
  EXPECT_NE(asked.text.find("backup"), std::string::npos) << asked.text;
  EXPECT_NE(asked.text.find(info_line), std::string::npos) << asked.text;
  EXPECT_EQ(asked.flags & platform::kMbButtonsMask & ~platform::kMbHelp,
            platform::kMbYes | platform::kMbNo);

  // One window, under the circuit's own name, showing what the backup holds, changed.
  WAIT_EQ(SubWindows(*app_), 1);
  const int row = FindSheetByName(circuit.c_str());
  ASSERT_GT(row, 0);
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  QMdiSubWindow* window = frame.MdiArea()->subWindowList()[0];
  EXPECT_NE(window->windowTitle().toStdString().find("plant.ct"), std::string::npos)
      << window->windowTitle().toStdString();
  SheetView* view = program_window_test::ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  EXPECT_GT(CountSheetObjects(row, false), 10);
  EXPECT_TRUE(
      frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/backup_restored_" + start.what + ".png"));

  // File > Save writes the user's file; the data folder gets no circuit of its own.
  const int recovered_objects = CountSheetObjects(row, false);
  ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdSave));
  WAIT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  EXPECT_NE(program_window_test::FileBytes(circuit), saved_before);
  EXPECT_EQ(CircuitFilesBelow(scratch_ / "base"), data_circuits);
  EXPECT_EQ(box.asked().size(), 1u) << box.asked().back().text;

  // Closed and opened again, the file holds the circuit that came back.
  ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(*app_), 0);
  program_window_test::ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  dialogs.names = {circuit};
  ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdOpenFile));
  WAIT_EQ(SubWindows(*app_), 1);
  const int reopened = FindSheetByName(circuit.c_str());
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(CountSheetObjects(reopened, false), recovered_objects);
  SetFileCommandServices(program);
}

INSTANTIATE_TEST_SUITE_P(Starts, BackupRestoreWindowTest,
                         ::testing::Values(Start{"alone", false}, Start{"with_the_file", true}),
                         [](const ::testing::TestParamInfo<Start>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
