// The demo's valve dragged right with the mouse in the real program's window: its two cylinder
// lines stay apart (drawn on each other they read as a short), every wire still joins its two
// ports, and the window is kept as a picture.
#include <QTest>
#include <string>

#include <gtest/gtest.h>

#include "kb/circuit_host.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "tests/app_end_to_end/wire_layout.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using WireDragWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::ShownView;

KbObject* ValveOf(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && IsFramedObject(o) && !IsConnectionObject(o) &&
        IsInstanceOf(o, "Magnetspule"))
      return o;
  }
  return nullptr;
}

TEST_F(WireDragWindowTest, TheValveDraggedRightKeepsItsCylinderLinesApart) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  KbObject* valve = ValveOf(row);
  ASSERT_NE(valve, nullptr);
  const auto pairs = wire_layout::PortPairs(wire_layout::WiresOf(row));
  const int left = valve->box[0];
  const int units = std::max(1, view->UnitsPerPixel());
  const QPoint start = CentreOf(view, valve);
  const QPoint end = start + QPoint(30 * 1024 / units, 0);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
  for (int step = 1; step <= 6; ++step)
    QTest::mouseMove(view->viewport(), start + (end - start) * step / 6);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
  WAIT_UNTIL(valve->box[0] > left);
  QTest::qWait(0);
  const auto after = wire_layout::WiresOf(row);
  const std::string layout = wire_layout::Describe(after);
  EXPECT_EQ(wire_layout::PortPairs(after), pairs) << layout;
  for (const wire_layout::Wire& w : after) EXPECT_EQ(wire_layout::BrokenRun(w), "") << layout;
  const auto shared = wire_layout::SharedRuns(after);
  EXPECT_TRUE(shared.empty()) << (shared.empty() ? "" : shared.front()) << "\n" << layout;
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/wire_drag_window.png"));
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

// Dragged right and down past its supply and exhaust, the valve takes its four wires along:
// each joins its own two ports, keeps a grid step from every other wire and passes through no
// symbol and no port but its own.
TEST_F(WireDragWindowTest, TheValveDraggedDownRightKeepsItsWiresApartAndClear) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  KbObject* valve = ValveOf(row);
  ASSERT_NE(valve, nullptr);
  const auto pairs = wire_layout::PortPairs(wire_layout::WiresOf(row));
  const int left = valve->box[0], top = valve->box[1];
  const QPoint start = CentreOf(view, valve);
  const QPoint end = start + QPoint(160, 80);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
  for (int step = 1; step <= 8; ++step)
    QTest::mouseMove(view->viewport(), start + (end - start) * step / 8);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
  WAIT_UNTIL(valve->box[0] > left && valve->box[1] > top);
  QTest::qWait(0);
  const auto after = wire_layout::WiresOf(row);
  const std::string layout = wire_layout::Describe(after);
  EXPECT_EQ(wire_layout::PortPairs(after), pairs) << layout;
  for (const wire_layout::Wire& w : after) EXPECT_EQ(wire_layout::BrokenRun(w), "") << layout;
  const int grid = GetCircuitHost().Options().grid_step_x * 1024;
  for (const std::string& close : wire_layout::CloseRuns(after, grid)) ADD_FAILURE() << close;
  for (const std::string& through : wire_layout::Trespasses(row, after)) ADD_FAILURE() << through;
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/wire_drag_down_right.png"));
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
