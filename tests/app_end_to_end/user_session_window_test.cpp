// A new user's first session, start to end, through the real program started in-process on a
// scratch base, config and work folder: the wired demo opened from the command line, checked,
// run and stopped; a component dragged with the mouse, copied and pasted, a band drawn and
// taken back with Esc, Ctrl+wheel zooms, the wheel scrolls and Home goes back to the origin,
// Ctrl+Z and Ctrl+Y undo and redo the drag, Save, Close and a reopen from the recent list that
// shows what was saved; a new sheet whose first Save asks for a name; two of the demo's
// components pasted onto it and joined by dragging a port onto the other's; a check and a run
// that find the open ports, the backup they write in tmp, No and Yes to running anyway, a move
// that clears the marks, a click that switches the valve while it runs, Reset and Stop putting
// it back, Undo until the wire is gone and Redo, Save As, Close and a reopen that holds the
// wire. Every step waits on what the model shows.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/qt/qt_menu_surface.h"
#include "app/file_commands/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/program/sheet_view.h"
#include "core/message_texts.h"
#include "kb/circuit_check.h"
#include "kb/object_kind.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

namespace fs = std::filesystem;
constexpr double kZoomStep = 1.4142135623730951;

using UserSessionWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::Components;
using program_window_test::EmptyPoint;
using program_window_test::Marked;
using program_window_test::MenuEntry;
using program_window_test::PixelOf;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;
using program_window_test::ViewOf;
using program_window_test::ZoomOf;

// What a sheet holds as a file would: every object's class and box, in a stable order.
using ObjectDump = std::vector<std::tuple<int, int, int, int, int>>;
ObjectDump Dump(int row) {
  ObjectDump dump;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row) continue;
    dump.emplace_back(o->class_code, o->box[0], o->box[1], o->box[2], o->box[3]);
  }
  std::sort(dump.begin(), dump.end());
  return dump;
}

// What one dump holds and the other does not, both ways; empty when they are equal.
std::string DumpDifference(const ObjectDump& shown, const ObjectDump& expected) {
  auto entry = [](const std::tuple<int, int, int, int, int>& e) {
    return "(" + std::to_string(std::get<0>(e)) + ", " + std::to_string(std::get<1>(e)) + ", " +
           std::to_string(std::get<2>(e)) + ", " + std::to_string(std::get<3>(e)) + ", " +
           std::to_string(std::get<4>(e)) + ")";
  };
  ObjectDump only_shown, only_expected;
  std::set_difference(shown.begin(), shown.end(), expected.begin(), expected.end(),
                      std::back_inserter(only_shown));
  std::set_difference(expected.begin(), expected.end(), shown.begin(), shown.end(),
                      std::back_inserter(only_expected));
  std::string text;
  for (const auto& e : only_shown) text += " shown " + entry(e) + ";";
  for (const auto& e : only_expected) text += " expected " + entry(e) + ";";
  return text;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first component of the row of that class, in the order the sheet holds them.
KbObject* FirstOf(int row, const char* cls) {
  for (KbObject* o : Components(row))
    if (IsInstanceOf(o, cls)) return o;
  return nullptr;
}

// Port `number` of a component, as its symbol numbers it.
KbObject* PortOf(KbObject* owner, int number) {
  if (owner == nullptr) return nullptr;
  return kb::SlotObject(owner, ("gate" + std::to_string(number)).c_str());
}

// The port a wire joins this one to.
KbObject* Peer(KbObject* port) {
  return port != nullptr ? kb::SlotObject(port, circuit_slots::Sym(names::kSymPeer)) : nullptr;
}

// The check framed the object in a warning colour.
bool Warned(KbObject* object) {
  return object != nullptr &&
         kb::ReadSlot<int>(object, names::StringTableText(names::kStrWarningSlot)).has_value();
}

// The valve's switching state.
std::string StateOf(KbObject* valve) {
  const char* slot = kb::SlotText(valve, circuit_slots::Sym(names::kSymSwitchSlot));
  const char* state = slot != nullptr ? kb::SlotText(valve, slot) : nullptr;
  return state != nullptr ? state : "";
}

void Wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST_F(UserSessionWindowTest, ANewUsersSessionFromDragToReopenRunAndCheck) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  frame.resize(1100, 760);
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  const int units = std::max(1, view->UnitsPerPixel());

  // The demo is wired port to port: Check finds nothing (11); Run and Stop leave it editing.
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdCheckCircuit);
  WAIT_EQ(box.asked().size(), size_t{1});
  EXPECT_EQ(box.asked().back().text, GetMessageText(kMessageCheckPassed));
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
  EXPECT_EQ(box.asked().size(), size_t{1}) << "a sound circuit runs unasked";
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
  const size_t checked = box.asked().size();

  // Drag: a component grabbed at its centre and moved 32 pixels right lands on the grid to
  // the right, as high as it was; the sheet is modified and the move is one undo step.
  KbObject* grabbed = nullptr;
  for (KbObject* o : Components(row))
    if (view->viewport()->rect().adjusted(40, 8, -60, -8).contains(CentreOf(view, o))) {
      grabbed = o;
      break;
    }
  ASSERT_NE(grabbed, nullptr) << "the demo shows a component";
  const std::array<int, 4> before{grabbed->box[0], grabbed->box[1], grabbed->box[2],
                                  grabbed->box[3]};
  const int undo_before = GetSheetRow(row)->undo_current;
  const QPoint start = CentreOf(view, grabbed);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
  for (int step = 8; step <= 32; step += 8)
    QTest::mouseMove(view->viewport(), start + QPoint(step, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(32, 0));
  WAIT_UNTIL(grabbed->box[0] != before[0]);
  const int moved = grabbed->box[0] - before[0];
  EXPECT_GT(moved, 0);
  EXPECT_LE(moved, 40 * units) << "about the 32 pixels dragged, on the grid";
  EXPECT_EQ(grabbed->box[2] - grabbed->box[0], before[2] - before[0]);
  EXPECT_EQ(grabbed->box[1], before[1]);
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  EXPECT_GT(GetSheetRow(row)->undo_current, undo_before);
  const std::array<int, 4> after{grabbed->box[0], grabbed->box[1], grabbed->box[2],
                                 grabbed->box[3]};

  // Ctrl+Z in the view takes the drag back; Ctrl+Y does it again.
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  WAIT_EQ(grabbed->box[0], before[0]);
  EXPECT_EQ(grabbed->box[1], before[1]);
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  WAIT_EQ(grabbed->box[0], after[0]);
  EXPECT_EQ(grabbed->box[2], after[2]);

  // Edit > Copy and Paste of the dragged component, still selected: one more component; Edit >
  // Undo takes the paste back, Edit > Redo brings it again.
  const size_t components = Components(row).size();
  ASSERT_EQ(grabbed->mark, 1) << "the dragged component stays selected";
  ASSERT_TRUE(Click(frame, names::kCmdCopy));
  ASSERT_TRUE(Click(frame, names::kCmdPaste));
  WAIT_EQ(Components(row).size(), components + 1);
  ASSERT_TRUE(Click(frame, names::kCmdUndo));
  WAIT_EQ(Components(row).size(), components);
  ASSERT_TRUE(Click(frame, names::kCmdRedo));
  WAIT_EQ(Components(row).size(), components + 1);

  // A band from an empty corner up and left over the view selects what it holds.
  QPoint empty;
  ASSERT_TRUE(EmptyPoint(view, row, &empty, 6)) << "the demo leaves room for a band";
  const QPoint far(2, 2);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
  QTest::mouseMove(view->viewport(), (empty + far) / 2);
  QTest::mouseMove(view->viewport(), far);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, far);
  WAIT_UNTIL(Marked(row) > 0);
  EXPECT_EQ(view->ViewMode(), kViewModeNone);
  // A second band starts by deselecting; Esc while it is held puts everything back.
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
  WAIT_EQ(Marked(row), 0);
  QTest::mouseMove(view->viewport(), far);
  WAIT_UNTIL(Marked(row) > 0);
  QTest::keyClick(view, Qt::Key_Escape);
  WAIT_EQ(view->ViewMode(), kViewModeNone);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, far);
  EXPECT_EQ(Marked(row), 0);

  // Ctrl+wheel zooms in and out by the square-root step.
  const double start_zoom = ZoomOf(row);
  const QPoint middle = view->viewport()->rect().center();
  Wheel(view->viewport(), middle, 120, Qt::ControlModifier);
  WAIT_EQ(qRound(ZoomOf(row) * 1e6), qRound(start_zoom * kZoomStep * 1e6));
  Wheel(view->viewport(), middle, 120, Qt::ControlModifier);
  WAIT_EQ(qRound(ZoomOf(row) * 1e6), qRound(start_zoom * 2 * 1e6));
  // The plain wheel scrolls down the enlarged sheet; Home goes back to its origin.
  for (int notch = 0; notch < 3; ++notch) Wheel(view->viewport(), middle, -120, Qt::NoModifier);
  WAIT_UNTIL(view->ScrollY() > 0);
  QTest::keyClick(view, Qt::Key_Home);
  WAIT_UNTIL(view->ScrollX() == 0 && view->ScrollY() == 0);
  Wheel(view->viewport(), middle, -120, Qt::ControlModifier);
  Wheel(view->viewport(), middle, -120, Qt::ControlModifier);
  WAIT_EQ(qRound(ZoomOf(row) * 1e6), qRound(start_zoom * 1e6));
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_edited.png"));

  // Editing, zooming and scrolling the demo reported nothing.
  EXPECT_EQ(box.asked().size(), checked) << box.asked().back().text;

  // File > Save writes the edited demo where it is, unasked, and it is no longer modified.
  const ObjectDump saved = Dump(row);
  const auto stamp = fs::last_write_time(demo);
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  EXPECT_NE(fs::last_write_time(demo), stamp);
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);

  // File > Close: saved, so it closes without a question.
  const size_t reported = box.asked().size();
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(app), 0);
  EXPECT_EQ(box.asked().size(), reported) << box.asked().back().text;
  EXPECT_LE(FindSheetByName(demo.c_str()), 0);

  // The recent list reopens it; the sheet holds what was saved, the drag included.
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->text().contains("demo")) << recent->text().toStdString();
  recent->trigger();
  WAIT_EQ(SubWindows(app), 1);
  const int reopened = FindSheetByName(demo.c_str());
  ASSERT_GT(reopened, 0);
  // The parts list takes its width from the font that draws it, at the window's first paint:
  // what the sheet shows is compared once it is shown.
  WAIT_UNTIL(ViewOf(frame, reopened) != nullptr && ViewOf(frame, reopened)->Painted());
  EXPECT_EQ(DumpDifference(Dump(reopened), saved), "");
  EXPECT_EQ(dialogs.asked, 0) << "a recent file opens unasked";

  // File > New, then Save: a sheet never saved asks for its name first (Save As); a cancelled
  // dialog writes nothing under the proposed name, a chosen name is written and shown.
  ASSERT_TRUE(Click(frame, names::kCmdNewCircuit));
  WAIT_EQ(SubWindows(app), 2);
  const int fresh = GetSheetTable().windows->GetActiveSheet();
  ASSERT_GT(fresh, 0);
  ASSERT_NE(fresh, reopened);
  const std::string proposed = *GetSheetRow(fresh)->name;
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_EQ(dialogs.last_request.title_text, kTextSaveAsTitle);
  EXPECT_FALSE(fs::exists(proposed)) << "cancelled: nothing written under " << proposed;
  const std::string mine = (scratch_ / "work" / "mine.ct").string();
  dialogs.names = {mine};
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  EXPECT_EQ(dialogs.asked, 2);
  EXPECT_TRUE(fs::is_regular_file(mine));
  EXPECT_EQ(FindSheetByName(mine.c_str()), fresh);
  EXPECT_FALSE(fs::exists(proposed));

  // The reopened demo's supply, then its valve, each selected, copied with Edit > Copy and
  // pasted onto the new sheet with Edit > Paste: each arrives with its ports, open, the valve a
  // little off the supply; a drag of the valve moves it clear.
  KbObject* supply = FirstOf(reopened, "Versorgung");
  KbObject* valve = FirstOf(reopened, "Magnetspule");
  ASSERT_NE(supply, nullptr) << "the demo holds a supply";
  ASSERT_NE(valve, nullptr) << "the demo holds a valve";
  ASSERT_EQ(Peer(PortOf(supply, 1)), PortOf(valve, 1)) << "the demo's valve feeds on the supply";
  SheetView* fresh_view = ViewOf(frame, fresh);
  ASSERT_NE(fresh_view, nullptr);
  for (KbObject* part : {supply, valve}) {
    ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(reopened), 1);
    WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), reopened);
    DeselectAll(reopened, 1);
    ClickObject(LocateObject(part), -1, -1, 0, 0);
    ASSERT_TRUE(Click(frame, names::kCmdCopy));
    ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(fresh), 1);
    WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), fresh);
    const size_t pasted = Components(fresh).size();
    const int paints = fresh_view->PaintCount();
    ASSERT_TRUE(Click(frame, names::kCmdPaste));
    WAIT_EQ(Components(fresh).size(), pasted + 1);
    WAIT_UNTIL(fresh_view->PaintCount() > paints);
  }
  KbObject* new_supply = FirstOf(fresh, "Versorgung");
  KbObject* new_valve = FirstOf(fresh, "Magnetspule");
  ASSERT_NE(new_supply, nullptr);
  ASSERT_NE(new_valve, nullptr);
  const int valve_left = new_valve->box[0];
  // Grabbed by its right end, away from the supply pasted onto its middle.
  const QPoint valve_at = PixelOf(fresh_view, new_valve->box[2] - 5 * 1024,
                                  (new_valve->box[1] + new_valve->box[3]) / 2);
  QTest::mousePress(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier, valve_at);
  for (int step = 16; step <= 64; step += 16)
    QTest::mouseMove(fresh_view->viewport(), valve_at + QPoint(step, 0));
  QTest::mouseRelease(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      valve_at + QPoint(64, 0));
  WAIT_UNTIL(new_valve->box[0] != valve_left);
  ASSERT_GT(new_valve->box[0], new_supply->box[2]) << "the valve lies clear of the supply";
  KbObject* supply_port = PortOf(new_supply, 1);
  KbObject* valve_port = PortOf(new_valve, 1);
  ASSERT_NE(supply_port, nullptr) << "a pasted component keeps its ports";
  ASSERT_NE(valve_port, nullptr);
  EXPECT_EQ(Peer(supply_port), nullptr);
  EXPECT_EQ(Peer(valve_port), nullptr);

  // The supply's open port dragged onto the valve's: a wire joins them, one undo step.
  DeselectAll(fresh, 1);
  const int undo_before_wire = GetSheetRow(fresh)->undo_current;
  const QPoint from = CentreOf(fresh_view, supply_port);
  const QPoint onto = CentreOf(fresh_view, valve_port);
  QTest::mousePress(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(fresh_view->viewport(), from + (onto - from) * step / 4);
  QTest::mouseRelease(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier, onto);
  WAIT_EQ(Peer(supply_port), valve_port);
  EXPECT_EQ(Peer(valve_port), supply_port);
  EXPECT_GT(GetSheetRow(fresh)->undo_current, undo_before_wire);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_wired.png"));

  // Check: the valve's other ports are open (3); the check writes the sheet's backup in tmp
  // with its info file and leaves the sheet in edit mode.
  const fs::path backup = session::BackupFilePath(fresh);
  EXPECT_FALSE(fs::exists(backup)) << "no backup before a check asks for one";
  const size_t before_check = box.asked().size();
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdCheckCircuit);
  WAIT_EQ(box.asked().size(), before_check + 1);
  EXPECT_EQ(box.asked().back().text, GetMessageText(kMessageOpenPoint));
  EXPECT_EQ(GetSheetRow(fresh)->run_state, kRunEditing);
  EXPECT_TRUE(fs::is_regular_file(backup)) << backup;
  const fs::path info = session::BackupInfoPath(fresh);
  ASSERT_TRUE(fs::is_regular_file(info));
  EXPECT_EQ(ReadWhole(info).rfind(mine + " ", 0), size_t{0}) << ReadWhole(info);
  const std::string checked_backup = ReadWhole(backup);

  // Run: the open ports again (3), then the question 91; No keeps edit mode with the open
  // ends framed and the joined ones not.
  const size_t before_run = box.asked().size();
  const int unscripted_before = box.unscripted();
  box.AddAnswer(platform::kIdOk);
  box.AddAnswer(platform::kIdNo);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(box.asked().size(), before_run + 2);
  EXPECT_EQ(box.asked()[before_run].text, GetMessageText(kMessageOpenPoint));
  EXPECT_EQ(box.asked()[before_run + 1].text, GetMessageText(kMessageRunDespiteFaults));
  EXPECT_EQ(GetSheetRow(fresh)->run_state, kRunEditing);
  EXPECT_EQ(GetSheetRow(fresh)->warnings_shown, 1);
  EXPECT_TRUE(Warned(PortOf(new_valve, 2))) << "an open end is framed";
  EXPECT_FALSE(Warned(supply_port)) << "a joined end is not";
  EXPECT_FALSE(Warned(valve_port));

  // A move of the valve clears the marks; the next Run backs the moved sheet up.
  const int moved_from = new_valve->box[0];
  const QPoint grab_at = PixelOf(fresh_view, new_valve->box[2] - 5 * 1024,
                                 (new_valve->box[1] + new_valve->box[3]) / 2);
  QTest::mousePress(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier, grab_at);
  for (int step = 8; step <= 32; step += 8)
    QTest::mouseMove(fresh_view->viewport(), grab_at + QPoint(step, 0));
  QTest::mouseRelease(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grab_at + QPoint(32, 0));
  WAIT_UNTIL(new_valve->box[0] != moved_from);
  EXPECT_EQ(GetSheetRow(fresh)->warnings_shown, 0) << "a move clears the marks";
  EXPECT_FALSE(Warned(PortOf(new_valve, 2)));
  EXPECT_EQ(Peer(supply_port), valve_port) << "the wire follows the move";

  // Run, Yes: the sheet runs; a click on the valve switches it. Reset ends the run with the
  // valve, the clock and the counters back at their start; Run, Yes, a click and Stop do the
  // same.
  const std::string rest = StateOf(new_valve);
  ASSERT_FALSE(rest.empty()) << "the valve has a switching state";
  for (const int end_command : {names::kCmdResetRun, names::kCmdStopRun}) {
    const size_t asked = box.asked().size();
    box.AddAnswer(platform::kIdOk);
    box.AddAnswer(platform::kIdYes);
    frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
    WAIT_EQ(GetSheetRow(fresh)->run_state, kRunRunning);
    EXPECT_EQ(box.asked().size(), asked + 2);
    if (end_command == names::kCmdResetRun) {
      EXPECT_NE(ReadWhole(backup), checked_backup) << "Run backs the moved sheet up";
    }
    QTest::mouseClick(fresh_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CentreOf(fresh_view, new_valve));
    WAIT_UNTIL(StateOf(new_valve) != rest);
    if (end_command == names::kCmdResetRun) {
      EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_running.png"));
    }
    frame.OnMenuCommand(names::kMenuMessageBase + end_command);
    WAIT_EQ(GetSheetRow(fresh)->run_state, kRunEditing);
    EXPECT_EQ(StateOf(new_valve), rest) << "initial values back";
    EXPECT_EQ(GetSheetRow(fresh)->run_clock, 0.0);
    EXPECT_EQ(GetSheetRow(fresh)->run_counter, 0);
  }
  EXPECT_EQ(box.answers_left(), size_t{0});
  EXPECT_EQ(box.unscripted(), unscripted_before) << "every question of the runs was scripted";

  // Edit > Undo until the wire is gone (the move first); Edit > Redo brings it back.
  for (int undo = 0; undo < 4 && Peer(supply_port) != nullptr; ++undo) {
    ASSERT_TRUE(Click(frame, names::kCmdUndo));
    WAIT_UNTIL(Peer(supply_port) == nullptr || new_valve->box[0] == moved_from);
  }
  EXPECT_EQ(Peer(supply_port), nullptr) << "undone";
  EXPECT_EQ(new_valve->box[0], moved_from) << "the move undone first";
  ASSERT_TRUE(Click(frame, names::kCmdRedo));
  WAIT_UNTIL(Peer(PortOf(new_supply, 1)) != nullptr);
  EXPECT_EQ(Peer(PortOf(new_supply, 1)), PortOf(new_valve, 1)) << "redone";

  // File > Save As under a new name, File > Close unasked, and the recent list brings back
  // what was saved, the wire included.
  const std::string wired = (scratch_ / "work" / "wired.ct").string();
  dialogs.names = {wired};
  const int asked_names = dialogs.asked;
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  EXPECT_EQ(dialogs.asked, asked_names + 1);
  ASSERT_TRUE(fs::is_regular_file(wired));
  EXPECT_EQ(GetSheetRow(fresh)->flags & kSheetModified, 0);
  const ObjectDump wired_dump = Dump(fresh);
  const size_t before_close = box.asked().size();
  ASSERT_TRUE(GetSheetTable().windows->ActivateSheetWindow(fresh) == 1);
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(app), 1);
  EXPECT_EQ(box.asked().size(), before_close) << "a saved sheet closes unasked";
  QAction* last = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->text().contains("wired")) << last->text().toStdString();
  last->trigger();
  WAIT_EQ(SubWindows(app), 2);
  const int rewired = FindSheetByName(wired.c_str());
  ASSERT_GT(rewired, 0);
  WAIT_UNTIL(ViewOf(frame, rewired) != nullptr && ViewOf(frame, rewired)->Painted());
  EXPECT_EQ(DumpDifference(Dump(rewired), wired_dump), "");
  KbObject* read_supply = FirstOf(rewired, "Versorgung");
  KbObject* read_valve = FirstOf(rewired, "Magnetspule");
  ASSERT_NE(read_supply, nullptr);
  ASSERT_NE(read_valve, nullptr);
  EXPECT_EQ(Peer(PortOf(read_supply, 1)), PortOf(read_valve, 1)) << "the wire was saved";

  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_window.png"));
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
