// The circuit check after a user deletes one of the demo's wires in the real program: a
// pneumatic wire leaves two open ports, which Execute > Check Circuit reports (message 3) and
// frames in the warning colour on screen; an electric wire's open ends are not looked at, and
// the check's hint in the status line says which ports it looks at.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "core/message_texts.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "names/string_table.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_end_to_end/menu_walk.h"
#include "tests/app_end_to_end/wire_layout.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using CheckOpenPortsWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::Components;
using program_window_test::PixelOf;
using program_window_test::ShownView;

constexpr int kMessageOpenPorts = 3;
constexpr int kMessageNoFaults = 11;

// The n-th component of that class on the row, in the order the sheet holds them.
KbObject* NthOf(int row, const char* cls, int n) {
  for (KbObject* o : Components(row))
    if (IsInstanceOf(o, cls) && n-- == 0) return o;
  return nullptr;
}

KbObject* PortOf(KbObject* owner, int number) {
  return owner ? kb::SlotObject(owner, ("gate" + std::to_string(number)).c_str()) : nullptr;
}

KbObject* PeerOf(KbObject* port) {
  return port ? kb::SlotObject(port, circuit_slots::Sym(names::kSymPeer)) : nullptr;
}

// Pixels of the warning colour (blue: 0xFF0000 is 0x00BBGGRR) in the view's picture around the
// drawing point of a port.
int WarningPixelsAround(SheetView* view, KbObject* port) {
  const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint centre =
      PixelOf(view, (port->box[0] + port->box[2]) / 2, (port->box[1] + port->box[3]) / 2);
  int found = 0;
  for (int y = centre.y() - 8; y <= centre.y() + 8; ++y)
    for (int x = centre.x() - 8; x <= centre.x() + 8; ++x)
      if (image.rect().contains(x, y) && image.pixel(x, y) == qRgb(0, 0, 255)) ++found;
  return found;
}

struct DeletedWire {
  const char* what;
  const char* from_class;
  int from_index, from_port;
  const char* to_class;
  int to_index, to_port;
  bool reported;  // pneumatic ends are; electric ones are passed over
};

void PrintTo(const DeletedWire& c, std::ostream* out) { *out << c.what; }

class CheckAfterDeletedWire : public CheckOpenPortsWindowTest,
                              public ::testing::WithParamInterface<DeletedWire> {};

TEST_P(CheckAfterDeletedWire, ReportsAndFramesTheOpenPortsItLooksAt) {
  const DeletedWire& c = GetParam();
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  KbObject* from = PortOf(NthOf(row, c.from_class, c.from_index), c.from_port);
  KbObject* to = PortOf(NthOf(row, c.to_class, c.to_index), c.to_port);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  ASSERT_EQ(PeerOf(from), to);

  // The demo as shipped passes the check.
  ASSERT_TRUE(Click(frame, names::kCmdCheckCircuit));
  WAIT_EQ(box.asked().size(), 1u);
  EXPECT_EQ(box.asked()[0].text, GetMessageText(kMessageNoFaults));

  // The wire clicked at the middle of its longest segment and deleted with the Delete key.
  const wire_layout::Wire* wire = nullptr;
  const std::vector<wire_layout::Wire> wires = wire_layout::WiresOf(row);
  for (const wire_layout::Wire& w : wires)
    if ((w.holder == from && w.peer == to) || (w.holder == to && w.peer == from)) wire = &w;
  ASSERT_NE(wire, nullptr) << wire_layout::Describe(wires);
  const LineSegment* longest = &wire->segments.front();
  for (const LineSegment& s : wire->segments)
    if (std::abs(s.x2 - s.x1) + std::abs(s.y2 - s.y1) >
        std::abs(longest->x2 - longest->x1) + std::abs(longest->y2 - longest->y1))
      longest = &s;
  const QPoint middle =
      PixelOf(view, (longest->x1 + longest->x2) / 2, (longest->y1 + longest->y2) / 2);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
  WAIT_UNTIL(program_window_test::Marked(row) > 0);
  QTest::keyClick(view, Qt::Key_Delete);
  WAIT_UNTIL(PeerOf(from) == nullptr && PeerOf(to) == nullptr);
  WAIT_UNTIL(view->Painted());
  QTest::qWait(0);
  EXPECT_EQ(WarningPixelsAround(view, from), 0);
  EXPECT_EQ(WarningPixelsAround(view, to), 0);

  ASSERT_TRUE(Click(frame, names::kCmdCheckCircuit));
  WAIT_EQ(box.asked().size(), 2u);
  if (!c.reported) {
    EXPECT_EQ(box.asked()[1].text, GetMessageText(kMessageNoFaults));
    return;
  }
  EXPECT_EQ(box.asked()[1].text, GetMessageText(kMessageOpenPorts));
  // Both ends are framed where the user looks.
  WAIT_UNTIL(WarningPixelsAround(view, from) > 20 && WarningPixelsAround(view, to) > 20);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/open_ports_" + c.what + ".png"));

  // One end dragged onto the other joins them again, and the check passes.
  DeselectAll(row, 1);
  const QPoint start = program_window_test::CentreOf(view, from);
  const QPoint onto = program_window_test::CentreOf(view, to);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(view->viewport(), start + (onto - start) * step / 4);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onto);
  WAIT_EQ(PeerOf(from), to);
  ASSERT_TRUE(Click(frame, names::kCmdCheckCircuit));
  WAIT_EQ(box.asked().size(), 3u);
  EXPECT_EQ(box.asked()[2].text, GetMessageText(kMessageNoFaults));
}

INSTANTIATE_TEST_SUITE_P(
    DemoWires, CheckAfterDeletedWire,
    ::testing::Values(DeletedWire{"supply_valve", "Versorgung", 0, 1, "Magnetspule", 0, 1, true},
                      DeletedWire{"valve_cylinder", "Magnetspule", 0, 2, "Cylinder", 0, 1, true},
                      DeletedWire{"contact_lamp", "Schliesser", 0, 2, "Lampe", 0, 2, false}),
    [](const ::testing::TestParamInfo<DeletedWire>& info) { return std::string(info.param.what); });

// The check's hint names what it looks at, so that a user knows electric ends are not checked.
TEST_F(CheckOpenPortsWindowTest, TheChecksHintSaysWhichPortsItLooksAt) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  QAction* check = nullptr;
  ASSERT_NE(menu_walk::OpenMenusTo(frame, names::kCmdCheckCircuit, &check), nullptr);
  WAIT_UNTIL(frame.PaneText(0).find("electric") != std::string::npos);
  const std::string hint = frame.PaneText(0);
  EXPECT_NE(hint.find("pneumatic and hydraulic"), std::string::npos) << hint;
  menu_walk::CloseMenus();
}

}  // namespace
