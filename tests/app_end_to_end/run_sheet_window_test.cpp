// The running demo as a new user meets it, in the real program on the offscreen platform driven
// by the menus, the mouse and the keys: a property edit confirmed during the run leaves every
// later click working (the valve switches, a dialog opens again, Run stops); the push button S2
// is drawn pressed while held and at rest once let go or reset; the status bar shows no run time
// that never moves; the object under the pointer of an edited sheet is outlined. What the view
// shows is compared pixel by pixel; the pictures stay in the build tree.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/cylinder_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/demo_window_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_support/window_pixels.h"

namespace {

constexpr int U = 1024;

using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::EmptyPoint;
using program_window_test::MenuEntry;
using program_window_test::Output;
using program_window_test::PixelOf;
using program_window_test::ShownView;
using program_window_test::ViewOf;

KbObject* FirstOf(int row, const char* cls) {
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && IsInstanceOf(o, cls))
      return o;
  return nullptr;
}

// The position a switching component is in.
std::string StateOf(KbObject* o) {
  const char* slot = kb::SlotText(o, circuit_slots::Sym(names::kSymSwitchSlot));
  const char* state = slot != nullptr ? kb::SlotText(o, slot) : nullptr;
  return state != nullptr ? state : "";
}

// What the view shows of the object and a margin of `units` around it.
QImage Shown(SheetView* view, const KbObject* o, int units) {
  const QRect area(PixelOf(view, o->box[0] - units * U, o->box[1] - units * U),
                   PixelOf(view, o->box[2] + units * U, o->box[3] + units * U));
  return view->viewport()->grab(area.normalized()).toImage();
}

int Changed(const QImage& a, const QImage& b) { return platform::qt::CountChangedPixels(a, b); }

// The run is stopped and the program asked to end before its folders go.
class RunSheetWindowTest : public program_window_test::DemoWindowTest {
 protected:
  void TearDown() override {
    if (frame_ != nullptr) {
      frame_->RequestApplicationExit();
      frame_->close();
      app_->ExitInstance();
    }
    DemoWindowTest::TearDown();
  }
  int RunState() const { return GetSheetRow(row_)->run_state; }
  void ClickAt(const KbObject* o) {
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view_, o));
  }
};

// Run the demo, click the valve, double-click the cylinder, OK its dialog: the valve still
// switches on every click and is drawn so, the dialog opens again, and Run, still ticked, stops
// the run with the valve drawn at rest.
TEST_F(RunSheetWindowTest, AnEditDuringTheRunLeavesEveryClickWorking) {
  ASSERT_TRUE(OpenDemo());
  KbObject* valve = FirstOf(row_, "Magnetspule");
  KbObject* cylinder = FirstOf(row_, "Cylinder");
  ASSERT_NE(valve, nullptr);
  ASSERT_NE(cylinder, nullptr);
  const std::string rest = StateOf(valve);
  ASSERT_FALSE(rest.empty());
  const QImage at_rest = Shown(view_, valve, 4);

  ASSERT_TRUE(Click(*frame_, names::kCmdStartRun));
  WAIT_EQ(RunState(), kRunRunning);
  ClickAt(valve);
  WAIT_UNTIL(StateOf(valve) != rest);
  const std::string switched_state = StateOf(valve);
  WAIT_UNTIL(Changed(Shown(view_, valve, 4), at_rest) > 0);
  const QImage switched = Shown(view_, valve, 4);

  {
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      EXPECT_EQ(s.dialog_id(), kCylinderDialogId);
      s.Click(kCylinderShowVelocity);
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier,
                       CentreOf(view_, cylinder));
    WAIT_EQ(user.runs, 1);
  }
  EXPECT_TRUE(box_.asked().empty());

  // The click right after OK: the valve goes back to rest, and is drawn at rest.
  ClickAt(valve);
  WAIT_EQ(StateOf(valve), rest);
  WAIT_EQ(Changed(Shown(view_, valve, 4), at_rest), 0);
  // And every click after it.
  ClickAt(valve);
  WAIT_EQ(StateOf(valve), switched_state);
  WAIT_EQ(Changed(Shown(view_, valve, 4), switched), 0);
  Shown(view_, valve, 4).save(Output("run_edit_valve_switched_again.png"));

  // The cylinder's dialog opens again.
  {
    ScriptedDialogRunner user([&](FakeDialogSession& s) { s.Click(kIdCancel); });
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier,
                       CentreOf(view_, cylinder));
    WAIT_EQ(user.runs, 1);
  }

  // Run is ticked while the circuit runs, and stops it.
  QAction* run = MenuEntry(*frame_, names::kCmdStartRun);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->isChecked());
  ASSERT_TRUE(Click(*frame_, names::kCmdStartRun));
  WAIT_EQ(RunState(), kRunEditing);
  WAIT_UNTIL(!run->isChecked());
  EXPECT_EQ(StateOf(valve), rest);
  WAIT_EQ(Changed(Shown(view_, valve, 4), at_rest), 0);
}

// The demo's push button S2 in the running demo: pressed while the mouse button holds it (drawn
// pressed), at rest once let go (drawn at rest); held again, Reset draws it at rest.
TEST_F(RunSheetWindowTest, APushButtonIsDrawnPressedOnlyWhileHeld) {
  ASSERT_TRUE(OpenDemo());
  KbObject* button = FirstOf(row_, "Taster");
  ASSERT_NE(button, nullptr) << "the demo's S2 is a push button";
  EXPECT_STREQ(kb::SlotText(button, "designation"), "S2");
  // At rest it may hold no position of its own yet (its class gives the rest position).
  const std::string before = StateOf(button);
  const QImage at_rest = Shown(view_, button, 3);

  ASSERT_TRUE(Click(*frame_, names::kCmdStartRun));
  WAIT_EQ(RunState(), kRunRunning);
  const QPoint at = CentreOf(view_, button);
  QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  WAIT_UNTIL(StateOf(button) != before);
  const std::string pressed_state = StateOf(button);
  WAIT_UNTIL(Changed(Shown(view_, button, 3), at_rest) > 0);
  const QImage pressed = Shown(view_, button, 3);
  QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  WAIT_UNTIL(StateOf(button) != pressed_state);
  WAIT_EQ(Changed(Shown(view_, button, 3), at_rest), 0);
  at_rest.save(Output("push_button_rest.png"));
  pressed.save(Output("push_button_pressed.png"));

  // Pressed and held, then Reset from the menu: at rest in the model and on screen.
  QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  WAIT_EQ(StateOf(button), pressed_state);
  WAIT_UNTIL(Changed(Shown(view_, button, 3), at_rest) > 0);
  ASSERT_TRUE(Click(*frame_, names::kCmdResetRun));
  WAIT_EQ(RunState(), kRunEditing);
  EXPECT_NE(StateOf(button), pressed_state);
  WAIT_EQ(Changed(Shown(view_, button, 3), at_rest), 0);
  QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::qWait(300);  // a tick of the run's step: nothing waits that could switch it
  EXPECT_NE(StateOf(button), pressed_state);
  EXPECT_EQ(Changed(Shown(view_, button, 3), at_rest), 0);
}

// Run's hint in the status line says what a run shows; while the demo runs, the status bar
// says so and shows no run time: no clock runs.
TEST_F(RunSheetWindowTest, TheRunShowsNoTimeThatNeverMoves) {
  ASSERT_TRUE(OpenDemo());
  auto* time_pane = frame_->findChild<QLabel*>(QString::number(kStatusPaneId));
  ASSERT_NE(time_pane, nullptr);
  QAction* run = MenuEntry(*frame_, names::kCmdStartRun);
  ASSERT_NE(run, nullptr);
  QMenu* execute = nullptr;
  for (QAction* top : frame_->menuBar()->actions())
    if (top->menu() != nullptr && top->menu()->actions().contains(run)) execute = top->menu();
  ASSERT_NE(execute, nullptr);
  execute->popup(QPoint(0, 0));
  WAIT_UNTIL(execute->isVisible());
  run->hover();
  WAIT_UNTIL(frame_->PaneText(0).find("computes nothing") != std::string::npos);
  EXPECT_NE(frame_->PaneText(0).find("no relay pulls"), std::string::npos) << frame_->PaneText(0);
  execute->hide();
  ASSERT_TRUE(Click(*frame_, names::kCmdStartRun));
  WAIT_EQ(RunState(), kRunRunning);
  KbObject* valve = FirstOf(row_, "Magnetspule");
  ASSERT_NE(valve, nullptr);
  QTest::mouseMove(view_->viewport(), CentreOf(view_, valve));
  QPoint empty;
  ASSERT_TRUE(EmptyPoint(view_, row_, &empty, 8));
  QTest::mouseMove(view_->viewport(), empty);
  WAIT_UNTIL(!frame_->PaneText(0).empty());
  EXPECT_EQ(time_pane->text().toStdString(), "");
}

// On the edited demo the pointer over the cylinder outlines it, just outside its box; away from
// it the outline goes.
TEST_F(RunSheetWindowTest, TheObjectUnderThePointerIsOutlined) {
  ASSERT_TRUE(OpenDemo());
  KbObject* cylinder = FirstOf(row_, "Cylinder");
  ASSERT_NE(cylinder, nullptr);
  QPoint empty;
  ASSERT_TRUE(EmptyPoint(view_, row_, &empty, 8));
  QTest::mouseMove(view_->viewport(), empty);
  QTest::qWait(50);
  const QImage plain = Shown(view_, cylinder, 3);
  QTest::mouseMove(view_->viewport(), CentreOf(view_, cylinder));
  WAIT_UNTIL(Changed(Shown(view_, cylinder, 3), plain) > 0);
  const QImage outlined = Shown(view_, cylinder, 3);
  outlined.save(Output("hover_cylinder.png"));
  // The outline runs round the box: what changed lies outside it.
  const QPoint origin = PixelOf(view_, cylinder->box[0] - 3 * U, cylinder->box[1] - 3 * U);
  const QRect inside(PixelOf(view_, cylinder->box[0], cylinder->box[1]) - origin,
                     PixelOf(view_, cylinder->box[2], cylinder->box[3]) - origin);
  int outside = 0;
  for (int y = 0; y < outlined.height(); ++y)
    for (int x = 0; x < outlined.width(); ++x)
      outside += outlined.pixel(x, y) != plain.pixel(x, y) && !inside.contains(x, y);
  EXPECT_GT(outside, 40);
  QTest::mouseMove(view_->viewport(), empty);
  WAIT_EQ(Changed(Shown(view_, cylinder, 3), plain), 0);
  // Outlined again, then the pointer leaves the window: the outline goes with it.
  QTest::mouseMove(view_->viewport(), CentreOf(view_, cylinder));
  WAIT_UNTIL(Changed(Shown(view_, cylinder, 3), plain) > 0);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view_, &leave);
  WAIT_EQ(Changed(Shown(view_, cylinder, 3), plain), 0);
}

// Two copies of a circuit with a state diagram, tiled: one runs, its valve switched by a click;
// the other's valve, selected, is dragged onto the running one's diagram. The drop ends the run
// first: Run is no longer ticked and the switched valve is back at rest, on screen too.
TEST_F(RunSheetWindowTest, ADropOnTheDiagramOfARunningCircuitStopsItsRun) {
  namespace fs = std::filesystem;
  const std::string running = (scratch_ / "work" / "running.ct").string();
  const std::string edited = (scratch_ / "work" / "edited.ct").string();
  fs::copy_file(KESTRANE_RUN_DIAGRAM_CIRCUIT, running);
  fs::copy_file(KESTRANE_RUN_DIAGRAM_CIRCUIT, edited);
  ASSERT_TRUE(StartProgram({running, edited}));
  frame_ = app_->MainFrame();
  frame_->resize(1100, 760);
  boxes_ = std::make_unique<platform::ScopedMessageBoxService>(&box_);
  const int run_row = FindSheetByName(running.c_str());
  const int edit_row = FindSheetByName(edited.c_str());
  ASSERT_GT(run_row, 0);
  ASSERT_GT(edit_row, 0);
  row_ = run_row;
  frame_->MdiArea()->tileSubWindows();
  SheetView* run_view = ViewOf(*frame_, run_row);
  SheetView* edit_view = ViewOf(*frame_, edit_row);
  ASSERT_TRUE(run_view && edit_view);
  WAIT_UNTIL(run_view->Painted() && edit_view->Painted());
  KbObject* valve = FirstOf(run_row, "Magnetspule");
  KbObject* diagram = FirstOf(run_row, "DIAGRAM");
  KbObject* dragged = FirstOf(edit_row, "Magnetspule");
  ASSERT_TRUE(valve && diagram && dragged);
  const std::string rest = StateOf(valve);
  const QImage at_rest = Shown(run_view, valve, 2);

  GetSheetTable().windows->ActivateSheetWindow(run_row);
  ASSERT_TRUE(Click(*frame_, names::kCmdStartRun));
  WAIT_EQ(RunState(), kRunRunning);
  QTest::mouseClick(run_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    CentreOf(run_view, valve));
  WAIT_UNTIL(StateOf(valve) != rest);
  const std::string switched = StateOf(valve);
  WAIT_UNTIL(Changed(Shown(run_view, valve, 2), at_rest) > 0);

  QTest::mouseMove(edit_view->viewport(), CentreOf(edit_view, dragged));
  QTest::mouseClick(edit_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    CentreOf(edit_view, dragged));
  WAIT_EQ(dragged->mark, 1);
  const QPoint from = CentreOf(edit_view, dragged);
  const QPoint onto = edit_view->viewport()->mapFromGlobal(
      run_view->viewport()->mapToGlobal(CentreOf(run_view, diagram)));
  QTest::mousePress(edit_view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 8; ++step)
    QTest::mouseMove(edit_view->viewport(), from + (onto - from) * step / 8);
  QTest::mouseRelease(edit_view->viewport(), Qt::LeftButton, Qt::NoModifier, onto);

  WAIT_EQ(RunState(), kRunEditing);
  EXPECT_NE(StateOf(valve), switched);
  // The drop did its join: the valve dragged there is on the diagram's list.
  const std::vector<KbObject*> members = kb::ReadSlotElements<KbObject*>(diagram, "diag_comp");
  EXPECT_NE(std::find(members.begin(), members.end(), dragged), members.end());
  GetSheetTable().windows->ActivateSheetWindow(run_row);
  QAction* run = MenuEntry(*frame_, names::kCmdStartRun);
  ASSERT_NE(run, nullptr);
  WAIT_UNTIL(!run->isChecked());
  WAIT_EQ(Changed(Shown(run_view, valve, 2), at_rest), 0);
  frame_->grab().save(Output("drop_on_running_diagram.png"));
}

}  // namespace
