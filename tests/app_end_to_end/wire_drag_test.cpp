// The demo's valve dragged by a table of offsets, each on its own copy of the demo opened in the
// real program, through the calls a mouse drag makes: live steps while the pointer moves (the
// connection pass keeping zero-length segments), the live offset taken back, then the drop.
// After each drag every wire still joins the same two ports along joined straight segments and
// no segment of one wire lies on another's. Where the lines keep their bends and only their
// end segments follow the ports, a wire may run through the moved valve; the drags whose lines
// stay clear of it are checked for that too.
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "sheets/sheet_table.h"
#include "tests/app_end_to_end/wire_layout.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

constexpr int U = 1024;

struct Drag {
  const char* name;
  int dx, dy;        // units
  bool stays_clear;  // no wire crosses the moved valve
};

const Drag kDrags[] = {
    {"right by 30", 30, 0, true},
    {"right by 40", 40, 0, true},
    {"right by 12", 12, 0, true},
    {"left by 12", -12, 0, true},
    {"down-right by 20", 20, 20, false},
    {"down-right by 30, 12", 30, 12, false},
    {"up-right by 24, 6", 24, -6, true},
    // Straight along the valve's drops: the lines between ports in line stay whole.
    {"down by 12", 0, 12, false},
    {"down by 20", 0, 20, false},
    {"up by 6", 0, -6, true},
};

using WireDragTest = program_window_test::ProgramWindowTest;

KbObject* ValveOf(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && IsFramedObject(o) && !IsConnectionObject(o) &&
        IsInstanceOf(o, "Magnetspule"))
      return o;
  }
  return nullptr;
}

// What the view does for a drag by (dx, dy): live steps with the drag flag, undo recording
// suspended, the live offset moved back, then the drop.
void DragSelection(int row, int dx, int dy) {
  CircuitHost& host = GetCircuitHost();
  host.SuspendUndoRecording(true);
  for (int step = 1; step <= 4; ++step) MoveOrCopySelection(row, row, dx / 4, dy / 4, 1, 0, 1);
  MoveOrCopySelection(row, row, -(dx / 4) * 4, -(dy / 4) * 4, 1, 0, 1);
  host.SuspendUndoRecording(false);
  MoveOrCopySelection(row, row, dx, dy, 1, 0, 0);
}

TEST_F(WireDragTest, EachWireJoinsItsPortsApartFromTheOthersAfterADrag) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < std::size(kDrags); ++i)
    files.push_back(CopyOfDemo("demo" + std::to_string(i) + ".ct"));
  ASSERT_TRUE(StartProgram(files));
  for (std::size_t i = 0; i < std::size(kDrags); ++i) {
    const Drag& drag = kDrags[i];
    SCOPED_TRACE(drag.name);
    const int row = FindSheetByName(files[i].c_str());
    ASSERT_GT(row, 0);
    KbObject* valve = ValveOf(row);
    ASSERT_NE(valve, nullptr);
    const std::vector<wire_layout::Wire> before = wire_layout::WiresOf(row);
    ASSERT_GE(before.size(), 4u) << "the demo's valve has four wires";
    EXPECT_TRUE(wire_layout::SharedRuns(before).empty()) << wire_layout::Describe(before);

    DeselectAll(row, 1);
    ClickObject(LocateObject(valve), -1, -1, 0, 0);
    ASSERT_EQ(valve->mark, 1);
    const int left = valve->box[0], top = valve->box[1];
    DragSelection(row, drag.dx * U, drag.dy * U);
    ASSERT_NE(std::make_pair(valve->box[0], valve->box[1]), std::make_pair(left, top));

    const std::vector<wire_layout::Wire> after = wire_layout::WiresOf(row);
    const std::string layout = wire_layout::Describe(after);
    EXPECT_EQ(wire_layout::PortPairs(after), wire_layout::PortPairs(before)) << layout;
    for (const wire_layout::Wire& w : after)
      EXPECT_EQ(wire_layout::BrokenRun(w), "") << wire_layout::NameOf(w.holder) << "\n" << layout;
    const std::vector<std::string> shared = wire_layout::SharedRuns(after);
    EXPECT_TRUE(shared.empty()) << (shared.empty() ? "" : shared.front()) << "\n" << layout;
    if (drag.stays_clear)
      for (const wire_layout::Wire& w : after)
        for (const LineSegment& s : w.segments)
          EXPECT_FALSE(wire_layout::Crosses(s, valve->box))
              << wire_layout::NameOf(w.holder) << " crosses the valve\n"
              << layout;
  }
  app_->MainFrame()->RequestApplicationExit();
  app_->MainFrame()->close();
  app_->ExitInstance();
}

}  // namespace
