// The demo's drawing as a new user sees it in the real program on the offscreen platform,
// checked by the pixels the window draws: a T-junction drawn as one dot on its point; every
// port's circle kept when a wire is selected, let go and deleted; the valve's ports on the cell
// whose flow paths they take, at rest and switched. The pictures stay in the build tree.
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_end_to_end/wire_layout.h"
#include "tests/app_support/demo_window_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_support/window_pixels.h"

namespace {

constexpr int U = 1024;
constexpr int kPortHalf = 5120;
constexpr int kPortCircleRadius = 2048;
constexpr int kCircleInk = 8;  // a whole circle at the demo's zoom leaves some 15
constexpr int kMarkInternal = 4;
// Where a valve's cells run from and to below the top of its box.
constexpr int kCellTop = 5 * U;
constexpr int kCellBottom = 15 * U;
using program_window_test::Drag;
using program_window_test::Ink;
using program_window_test::Output;
using program_window_test::PixelOf;
using program_window_test::ShownAround;
using program_window_test::ShownView;

using DemoDrawingWindowTest = program_window_test::DemoWindowTest;

// A wire drawn from the limit switch's free port onto the wire between K1's contact and the
// lamp makes a T-junction there, drawn as one dot on the point its wires meet at: nothing is
// drawn at the corner of the box the junction takes around that point.
TEST_F(DemoDrawingWindowTest, ATJunctionIsOneDotOnItsPoint) {
  ASSERT_TRUE(OpenDemo());
  KbObject* sensor = nullptr;
  KbObject* contact = nullptr;
  KbObject* lamp = nullptr;
  for (KbObject* o : program_window_test::Components(row_)) {
    if (IsInstanceOf(o, "Schliesser")) {
      if (contact == nullptr) contact = o;
      sensor = o;  // the last, rightmost
    }
    if (IsInstanceOf(o, "Lampe")) lamp = o;
  }
  ASSERT_NE(sensor, nullptr);
  ASSERT_NE(contact, nullptr);
  ASSERT_NE(lamp, nullptr);
  // Below the middle of the wire that joins the contact's foot to the lamp's.
  KbObject* segment = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row_ && IsLineSegmentObject(o) && o->box[1] == o->box[3] &&
        std::min(o->box[0], o->box[2]) >= contact->box[0] &&
        std::max(o->box[0], o->box[2]) <= lamp->box[2])
      segment = o;
  }
  ASSERT_NE(segment, nullptr) << "the demo joins K1's contact to the lamp";
  const int x = (segment->box[0] + segment->box[2]) / 2 / (5 * U) * (5 * U), y = segment->box[1];
  Drag(view_, PixelOf(view_, (sensor->box[0] + sensor->box[2]) / 2, sensor->box[3]),
       PixelOf(view_, x, y));
  KbObject* junction = nullptr;
  WAIT_UNTIL((junction = [&]() -> KbObject* {
               for (int i = 2; i < ObjectTableCount(); ++i)
                 if (KbObject* o = ObjectTableEntry(i);
                     o && o->sheet_row == row_ && IsTriconnectionObject(o))
                   return o;
               return nullptr;
             }()) != nullptr);
  QPoint rest;
  ASSERT_TRUE(program_window_test::EmptyPoint(view_, row_, &rest, 20));
  QTest::mouseMove(view_->viewport(), rest);
  const QPoint point = PixelOf(view_, (junction->box[0] + junction->box[2]) / 2,
                               (junction->box[1] + junction->box[3]) / 2);
  const QPoint corner = PixelOf(view_, junction->box[0], junction->box[1]);
  view_->viewport()
      ->grab(QRect(point - QPoint(30, 30), point + QPoint(30, 30)))
      .scaled(240, 240)
      .save(Output("t_junction.png"));
  ASSERT_GE((point - corner).manhattanLength(), 8) << "the box reaches beyond the dot";
  WAIT_UNTIL(Ink(ShownAround(view_, point, 2)) > 8);
  EXPECT_EQ(Ink(ShownAround(view_, corner, 2)), 0) << "a stray dot at the junction's corner";
}

// Dark pixels on the ring a port's circle is drawn on, away from the wire that may run
// through its middle.
int CircleInk(const QImage& image, SheetView* view, KbObject* port) {
  const int units = std::max(1, view->UnitsPerPixel());
  const QPoint c = PixelOf(view, port->box[0] + kPortHalf, port->box[1] + kPortHalf);
  const double r = double{kPortCircleRadius} / units;
  int ink = 0;
  const int reach = static_cast<int>(std::ceil(2 * r));
  for (int y = c.y() - reach; y <= c.y() + reach; ++y)
    for (int x = c.x() - reach; x <= c.x() + reach; ++x) {
      const double d = std::hypot(x - c.x(), y - c.y());
      if (std::abs(d - r) <= 0.8 && std::abs(x - c.x()) > 1 && image.rect().contains(x, y) &&
          qGray(image.pixel(x, y)) < 128)
        ++ink;
    }
  return ink;
}

// The components' ports of the row, whose circles an editing user sees.
std::vector<KbObject*> ComponentPorts(int row) {
  std::vector<KbObject*> out;
  for (KbObject* component : program_window_test::Components(row))
    for (KbObject* port :
         kb::ReadSlotElements<KbObject*>(component, circuit_slots::Sym(names::kSymPortList)))
      if (port != nullptr && IsValidObject(port)) out.push_back(port);
  return out;
}

// The names of the ports of the row that show no circle.
std::string PortsWithoutCircle(SheetView* view, int row) {
  const QImage image = view->viewport()->grab().toImage();
  std::string missing;
  for (KbObject* port : ComponentPorts(row))
    if (CircleInk(image, view, port) < kCircleInk) missing += std::string(port->name) + " ";
  return missing;
}

KbObject* PeerOf(KbObject* port) {
  return kb::SlotObject(port, circuit_slots::Sym(names::kSymPeer));
}

// Each of the demo's wires in turn clicked, let go with a click on an empty spot, clicked again
// and deleted with the Delete key: every port keeps its circle, the two ends of the wire (open
// now) among them, and neither end is left marked internal, which would hide it from the
// circuit check too.
TEST_F(DemoDrawingWindowTest, PortsKeepTheirCirclesWhenAWireIsSelectedAndDeleted) {
  ASSERT_TRUE(OpenDemo());
  ASSERT_FALSE(ComponentPorts(row_).empty());
  EXPECT_EQ(PortsWithoutCircle(view_, row_), "");
  QPoint empty;
  ASSERT_TRUE(program_window_test::EmptyPoint(view_, row_, &empty, 20));
  for (std::vector<wire_layout::Wire> wires = wire_layout::WiresOf(row_); !wires.empty();
       wires = wire_layout::WiresOf(row_)) {
    const wire_layout::Wire& wire = wires.front();
    SCOPED_TRACE(wire_layout::Describe({wire}));
    KbObject* holder = wire.holder;
    KbObject* peer = wire.peer;
    ASSERT_NE(peer, nullptr);
    const LineSegment& s = wire.segments.back();
    const QPoint middle = PixelOf(view_, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);

    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    WAIT_UNTIL(program_window_test::Marked(row_) > 0);
    WAIT_UNTIL(view_->Painted());
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    WAIT_EQ(program_window_test::Marked(row_), 0);
    WAIT_EQ(PortsWithoutCircle(view_, row_), "");

    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    WAIT_UNTIL(program_window_test::Marked(row_) > 0);
    QTest::keyClick(view_, Qt::Key_Delete);
    WAIT_UNTIL(PeerOf(holder) == nullptr && PeerOf(peer) == nullptr);
    WAIT_EQ(PortsWithoutCircle(view_, row_), "");
    EXPECT_NE(holder->mark, kMarkInternal);
    EXPECT_NE(peer->mark, kMarkInternal);
  }
  view_->viewport()->grab().save(Output("ports_without_wires.png"));
}

// A dark pixel at the drawing point (x, y) or one pixel beside it.
bool DarkAt(const QImage& image, SheetView* view, int x, int y) {
  const QPoint p = PixelOf(view, x, y);
  for (int dx = -1; dx <= 1; ++dx)
    if (image.rect().contains(p.x() + dx, p.y()) && qGray(image.pixel(p.x() + dx, p.y())) < 128)
      return true;
  return false;
}

// What a user sees of the demo's valve: each of its ports where a line of its drawing ends,
// with its circle while the sheet is edited, and no cell's edge between its ports, so that the
// ports sit on the one cell whose flow paths they take. Empty when all holds.
std::string ValveFaults(SheetView* view, KbObject* valve, bool circles) {
  const QImage image = view->viewport()->grab().toImage();
  std::string faults;
  int left = valve->box[2], right = valve->box[0];
  const int middle = (valve->box[1] + valve->box[3]) / 2;
  for (KbObject* port :
       kb::ReadSlotElements<KbObject*>(valve, circuit_slots::Sym(names::kSymPortList))) {
    const int x = port->box[0] + kPortHalf, y = port->box[1] + kPortHalf;
    left = std::min(left, x);
    right = std::max(right, x);
    // A quarter of the way from the port to the valve's middle: the line that ends there.
    if (!DarkAt(image, view, x, y + (middle - y) / 4))
      faults += std::string(port->name) + " ends no line; ";
    if (circles && CircleInk(image, view, port) < kCircleInk)
      faults += std::string(port->name) + " shows no circle; ";
  }
  // A column between the outermost ports dark all the way down a cell is a cell's edge.
  const int units = std::max(1, view->UnitsPerPixel());
  const int top = PixelOf(view, 0, valve->box[1] + kCellTop).y() + 2;
  const int bottom = PixelOf(view, 0, valve->box[1] + kCellBottom).y() - 2;
  for (int x = PixelOf(view, left, 0).x() + 2; x <= PixelOf(view, right, 0).x() - 2; ++x) {
    bool edge = bottom > top;
    for (int y = top; y <= bottom && edge; ++y)
      edge = image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
    if (edge)
      faults += "a cell's edge at " + std::to_string((x + view->ScrollX()) * units / U) + "; ";
  }
  return faults;
}

// The demo's valve: each of its four ports where a flow path of the cell under them ends, at
// rest and switched in a run.
TEST_F(DemoDrawingWindowTest, TheValvesPortsSitOnTheCellTheyTake) {
  ASSERT_TRUE(OpenDemo());
  KbObject* valve = nullptr;
  for (KbObject* o : program_window_test::Components(row_))
    if (IsInstanceOf(o, "Magnetspule")) valve = o;
  ASSERT_NE(valve, nullptr);
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(valve, circuit_slots::Sym(names::kSymPortList)).size(),
            size_t{4});
  EXPECT_EQ(ValveFaults(view_, valve, true), "");
  view_->viewport()->grab().save(Output("valve_at_rest.png"));

  // Switched by a click while the sheet runs, the other cell sits under the same ports.
  ASSERT_TRUE(program_window_test::Click(*frame_, names::kCmdStartRun));
  WAIT_UNTIL(GetSheetRow(row_)->run_state != 0);
  const char* slot = kb::SlotText(valve, circuit_slots::Sym(names::kSymSwitchSlot));
  ASSERT_NE(slot, nullptr);
  const std::string rest = kb::SlotText(valve, slot);
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier,
                    program_window_test::CentreOf(view_, valve));
  WAIT_UNTIL(std::string(kb::SlotText(valve, slot)) != rest);
  WAIT_EQ(ValveFaults(view_, valve, false), "");
  view_->viewport()->grab().save(Output("valve_switched.png"));
  ASSERT_TRUE(program_window_test::Click(*frame_, names::kCmdStartRun));
  WAIT_EQ(GetSheetRow(row_)->run_state, 0);
}

}  // namespace
