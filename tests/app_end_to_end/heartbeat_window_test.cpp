// What the program's 250 ms heartbeat does in the windows a user sees, in the real program
// started in-process on the offscreen platform: a tip on a library window goes after its four
// seconds; library windows listed again leave the menus in step with the active circuit; a
// presentation that brings an open circuit to the front prints it. No window of the program
// asks for a tip, a reload or a presentation yet, so each test asks the heartbeat for it as
// the asking window would, then watches what the user would see.
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/selection.h"
#include "platform/qt/snapshot_compare.h"
#include "sheets/sheet_table.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/periodic_timer.h"

namespace {

namespace fs = std::filesystem;
using HeartbeatWindowTest = program_window_test::ProgramDialogTest;
using program_window_test::MenuEntry;
using program_window_test::ViewOf;

constexpr int U = 1024;

int ChangedFrom(SheetView* view, const QImage& before) {
  return platform::qt::CountChangedPixels(view->viewport()->grab().toImage(), before);
}

TEST_F(HeartbeatWindowTest, ATipOnALibraryWindowGoesAfterItsTime) {
  // An empty symbol folder: its window shows no card whose layout could change the picture.
  const fs::path base = scratch_ / "base";
  fs::create_directories(base / "sym");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  const std::string sym = (base / "sym").string();
  WAIT_UNTIL(FindLibrarySheet(sym) > 0);
  const int library = FindLibrarySheet(sym);
  SheetView* view = ViewOf(frame, library);
  ASSERT_NE(view, nullptr);
  WAIT_UNTIL(view->Painted());
  const QImage plain = view->viewport()->grab().toImage();

  TipRequest& tip = GetPeriodicTimerState().tip;
  tip.sheet = library;
  tip.x = 200 * U;
  tip.y = 40 * U;
  tip.width = 120 * U;
  tip.lines = 1;
  tip.zoom = 1.0;
  tip.text = "Tip";
  tip.due = 1;  // long past
  WAIT_UNTIL(ChangedFrom(view, plain) > 50);
  WAIT_EQ(ChangedFrom(view, plain), 0);
  EXPECT_EQ(GetPeriodicTimerState().tip_sheet, -1);
}

// The demo's objects selected behind the menus' back: once the library windows are listed
// again, Delete applies to the active circuit and shows so.
TEST_F(HeartbeatWindowTest, ReloadedLibrariesLeaveTheMenusInStep) {
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  QAction* remove = MenuEntry(frame, names::kCmdDelete);
  ASSERT_NE(remove, nullptr);
  ASSERT_FALSE(remove->isEnabled()) << "nothing is selected yet";
  SelectAll(sheet->SheetNumber());
  GetPeriodicTimerState().reload_libraries = true;
  WAIT_UNTIL(!GetPeriodicTimerState().reload_libraries && remove->isEnabled());
}

// A presentation whose member is the open demo brings its window to the front and prints it:
// the print dialog shows, as Print on the menu shows it.
TEST_F(HeartbeatWindowTest, APresentationPrintsTheCircuitItBringsToTheFront) {
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(MenuEntry(*app_->MainFrame(), names::kCmdPrint)->isEnabled());
  // The dialog opens from a later tick, in a loop of its own: the user answers it from there.
  QString title;
  bool copies = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&title, &copies] {
    if (auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      copies = dialog->control(kPrintCopiesLabel) != nullptr;
      dialog->reject();
    }
  });
  user.start(50);
  Presentation& presentation = GetPeriodicTimerState().presentation;
  presentation.members = {(scratch_ / "work" / "demo.ct").string()};
  presentation.next = 0;
  presentation.on = true;
  WAIT_UNTIL(!title.isEmpty() && QApplication::activeModalWidget() == nullptr);
  user.stop();
  EXPECT_TRUE(copies) << title.toStdString() << " is not the print dialog";
  // The member was open already: the presentation leaves its window open.
  WAIT_UNTIL(!presentation.on);
  EXPECT_EQ(app_->MainFrame()->MdiArea()->subWindowList().size(), 1);
}

}  // namespace
