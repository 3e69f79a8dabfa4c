// The real program in-process after an unclean end: its first tick offers the backup that
// run left in tmp once, Yes shows it in a window of its own marked modified, and a clean end
// deletes the backups.
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/session/autosave_files.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"
#include "app/program/sheet_view.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuild = KESTRANE_BUILD_ROOT;

TEST(ProgramRecovery, TheFirstTickOffersTheBackupOnceAndACleanEndDeletesIt) {
  std::string pattern = (fs::temp_directory_path() / "kestrane-recovery-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path scratch = pattern;
  for (const char* sub : {"base/tmp", "config", "runtime"}) fs::create_directories(scratch / sub);
  fs::permissions(scratch / "runtime", fs::perms::owner_all);
  setenv("KESTRANE_HOME", (scratch / "base").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
  const fs::path saved_folder = fs::current_path();
  // What the killed run left: the demo as the backup of its row 1, and the info line.
  fs::copy_file(kBuild + "/ct/demo.ct", scratch / "base/tmp/bak001.sav");
  std::ofstream(scratch / "base/tmp/inf001.sav") << "/home/user/plant.ct 12.12.2026 10:00\n";

  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService scoped(&boxes);
  boxes.AddAnswer(4);  // Yes: show it
  ProgramStartupServices services;
  auto kernel = MakeProgramKernel();
  CKestraneApp app(services, *kernel);
  ASSERT_TRUE(app.InitInstance({}, kBuild + "/bin/kestrane"));
  QMdiArea* area = app.MainFrame()->MdiArea();
  EXPECT_EQ(area->subWindowList().size(), 0);

  app.MainFrame()->OnTimer();
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_NE(boxes.asked()[0].text.find("/home/user/plant.ct 12.12.2026 10:00"), std::string::npos);
  EXPECT_EQ(boxes.asked()[0].flags, static_cast<unsigned>(kRecoverQuestionFlags));
  ASSERT_EQ(area->subWindowList().size(), 1);
  const int row = GetSheetTable().windows->GetActiveSheet();
  ASSERT_GT(row, 0);
  EXPECT_EQ(FindSheetByName("/home/user/plant.ct"), row) << "under the circuit's own name";
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  // The circuit came back, and the window shows it as the user meets it (kept in the build
  // tree).
  EXPECT_GT(CountSheetObjects(row, false), 10);
  auto* view = qobject_cast<SheetView*>(area->subWindowList()[0]->widget());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([view] { return view->Painted(); }, 10000));
  // It shows the circuit, not blank paper (the page's edge alone inks about a thousand).
  const QImage picture = view->viewport()->grab().toImage();
  long inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) inked += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(inked, 2000);
  // The next tick offers nothing again.
  app.MainFrame()->OnTimer();
  EXPECT_EQ(boxes.asked().size(), 1u);

  EXPECT_TRUE(app.MainFrame()->grab().save(
      QString::fromStdString(kBuild + "/tests/app_session/recovered_backup.png"), "PNG"));

  // Through the menus' commands into the switch: select all, Copy, and two Pastes that land
  // apart; Undo takes the last one back. Counted without the wires' line segments, which the
  // connection pass routes anew wherever a copy lands.
  const int before = CountPlacedObjects(row);
  app.MainFrame()->OnMenuCommand(2454);  // select all
  app.MainFrame()->OnMenuCommand(127);   // copy
  EXPECT_TRUE(fs::is_regular_file(scratch / "base/misc/clipbrd.ct"));
  app.MainFrame()->OnMenuCommand(128);  // paste
  const int once = CountPlacedObjects(row);
  EXPECT_GT(once, before);
  const int first_offset = GetSheetRow(row)->marker;
  app.MainFrame()->OnMenuCommand(128);
  EXPECT_EQ(CountPlacedObjects(row) - once, once - before);
  EXPECT_NE(GetSheetRow(row)->marker, first_offset);
  app.MainFrame()->OnMenuCommand(130);  // undo
  EXPECT_EQ(CountPlacedObjects(row), once);

  // A clean end: the modified window is not saved (No), the backups go.
  boxes.AddAnswer(8);
  app.MainFrame()->close();    // asks every window, then requests the exit
  app.MainFrame()->OnTimer();  // the next tick closes for good
  QCoreApplication::processEvents();
  EXPECT_TRUE(app.MainFrame()->ExitRequested());
  app.MainFrame()->close();
  app.ExitInstance();
  EXPECT_FALSE(fs::exists(scratch / "base/tmp/bak001.sav"));
  EXPECT_FALSE(fs::exists(scratch / "base/tmp/inf001.sav"));
  fs::current_path(saved_folder);
  fs::remove_all(scratch);
}

}  // namespace
