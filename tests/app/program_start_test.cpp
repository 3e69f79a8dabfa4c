// The program's real start-up in-process, on the build's start folder with a scratch base
// folder: the demo circuit is read into a sheet window whose view shows it zoomed to fit, and a
// later start's file list reaches the running copy.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"
#include "app/program/sheet_view.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "platform/single_instance.h"
#include "sheets/sheet_row.h"
#include "tests/app_support/program_window_fixture.h"
#include "sheets/sheet_table.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuild = KESTRANE_BUILD_ROOT;

class ProgramStartTest : public program_window_test::ProgramWindowTest {
 protected:
  // Waits for `widget`'s first paint through the event loop.
  static bool WaitForPaint(SheetView* widget) {
    return QTest::qWaitFor([widget] { return widget->Painted(); }, 10000);
  }
};

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(ProgramStartTest, TheDemoIsShownPaintedAndALaterStartsFilesOpenInTheRunningCopy) {
  ProgramStartupServices services;
  auto kernel = MakeProgramKernel();
  CKestraneApp app(services, *kernel);
  // A copy, so that nothing the program does to its file can reach the build's demo.
  ASSERT_TRUE(app.InitInstance({CopyOfDemo("demo.ct")}, kBuild + "/bin/kestrane"));
  for (const char* copied : {"misc/groupsym.txt", "misc/Pelvane.ini", "aq/acp.kb", "aq/basis.kb"})
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "base" / copied)) << copied;

  QMdiArea* area = app.MainFrame()->MdiArea();
  ASSERT_EQ(area->subWindowList().size(), 1);
  auto* sheet = qobject_cast<SheetView*>(area->subWindowList()[0]->widget());
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(WaitForPaint(sheet));
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(sheet->SheetNumber());
  ASSERT_NE(info, nullptr);
  // Opened at the scale its position line asks for (Open's placement), and the record is what
  // the view shows.
  EXPECT_EQ(info->zoom, sheet->GetFramePlacement().zoom);
  // The record's window size is the frame's, in model units at that zoom.
  const QMdiSubWindow* frame = area->subWindowList()[0];
  EXPECT_NEAR(info->width, frame->width() * 1024 / info->zoom, frame->width());
  EXPECT_NEAR(info->view_width, sheet->viewport()->width() * 1024 / info->zoom,
              sheet->viewport()->width());

  // The view's client area shows the sheet, not blank paper, and the picture it keeps of
  // its window is what the window shows.
  const QImage shown = sheet->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage kept = sheet->ScreenImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), kept.size());
  long inked = 0, differ = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      inked += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      differ += shown.pixel(x, y) != kept.pixel(x, y);
    }
  }
  EXPECT_GT(inked, 1000);
  EXPECT_EQ(differ, 0);

  // A Ctrl double-click on a component turns it: the view hands it to OpenObject, which
  // records the turn in the sheet's undo history.
  const int row = sheet->SheetNumber();
  const int units = std::max(1, sheet->UnitsPerPixel());
  bool turned = false;
  for (int i = 2; i < ObjectTableCount() && !turned; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o->sheet_row != row || !IsFramedObject(o) || IsConnectionObject(o) || IsTextObject(o) ||
        IsGroupObject(o))
      continue;
    const QPoint at((o->box[0] + o->box[2]) / 2 / units - sheet->ScrollX(),
                    (o->box[1] + o->box[3]) / 2 / units - sheet->ScrollY());
    if (!sheet->viewport()->rect().contains(at)) continue;
    const int before = GetSheetRow(row)->undo_current;
    QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    turned = GetSheetRow(row)->undo_current != before;
  }
  EXPECT_TRUE(turned);

  // A second start beside the event loop, as a second process would, hands over a copy of
  // the demo under a name with a blank and a quote; the running copy opens it.
  ASSERT_NE(services.Listener(), nullptr);
  const std::string copy = (scratch_ / "demo 'copy'.ct").string();
  fs::copy_file(kBuild + "/ct/demo.ct", copy);
  const auto socket = platform::InstanceSocketPath(services.BaseFolder());
  ASSERT_TRUE(socket.has_value());
  platform::InstanceRole role = platform::InstanceRole::kFailed;
  std::thread second([&] { role = platform::StartSingleInstance(*socket, {copy}).role; });
  const bool opened = QTest::qWaitFor([&] { return area->subWindowList().size() == 2; }, 10000);
  second.join();
  EXPECT_TRUE(opened);
  EXPECT_EQ(role, platform::InstanceRole::kHandedOver);
  EXPECT_TRUE(app.MainFrame()->isVisible());

  app.MainFrame()->RequestApplicationExit();
  app.MainFrame()->close();
  app.ExitInstance();
}

}  // namespace
