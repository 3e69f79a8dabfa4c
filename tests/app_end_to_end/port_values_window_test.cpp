// A new user asks the demo's ports for their values in the real program: the electric port's
// dialog ticks the voltage, the pneumatic port's the pressure; run, each shows its own
// quantity with its unit beside the port, the I and P keys show the current and the pressure
// at every port, and the ticks survive a save and a reopen. A relabelled relay followed by Run
// leaves a backup that holds the new label.
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/session/autosave_files.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/property_protocol.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/detail_drawing.h"

namespace {

namespace fs = std::filesystem;
using PortValuesWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;

constexpr int kShowVoltageBox = 3215;
constexpr int kElectricPortDialog = 2112, kPneumaticPortDialog = 2769;
constexpr int kUnitsBit = 0x8000;

// Draws as the program does and keeps every text drawn beside a port or symbol.
class LabelRecorder : public view::DetailDrawing {
 public:
  LabelRecorder() { view::SetDetailDrawing(this); }
  ~LabelRecorder() override { view::SetDetailDrawing(nullptr); }
  void TurnedLabel(int row, int angle, int mark, platform::Point origin, platform::Point offset,
                   const char* text, int alignment, int background, bool framed,
                   int extra_angle) override {
    if (text != nullptr) labels.insert(text);
    DetailDrawing::TurnedLabel(row, angle, mark, origin, offset, text, alignment, background,
                               framed, extra_angle);
  }
  // Whether a label ending in `unit` was drawn since the last Clear.
  bool Shows(const std::string& unit) const {
    return std::any_of(labels.begin(), labels.end(), [&](const std::string& l) {
      return l.size() > unit.size() && l.compare(l.size() - unit.size(), unit.size(), unit) == 0;
    });
  }
  std::set<std::string> labels;
};

KbObject* FirstOf(int row, const char* cls) {
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && IsInstanceOf(o, cls))
      return o;
  return nullptr;
}

// How many ports of `cls` on the row have the show flag `slot` set.
int Ticked(int row, const char* cls, const char* slot) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && IsInstanceOf(o, cls))
      count += kb::ReadSlot<bool>(o, slot).value_or(false) ? 1 : 0;
  return count;
}

// The values a running simulation would leave at every port of the sheet.
void StoreValues(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsInstanceOf(o, "Connection")) continue;
    kb::SetSlot(o, "port_pressure", 6.0);
    kb::SetSlot(o, "port_flow", 2.0);
    kb::SetSlot(o, "port_current", 0.5);
    kb::SetSlot(o, "port_voltage", 24.0);
  }
}

// What the user does, each step waited on until the sheet has been drawn again.
class PortValuesSession {
 public:
  PortValuesSession(CMainFrame& frame, int row, LabelRecorder& recorder)
      : frame_(frame), row_(row), recorder_(recorder) {}
  void Command(int command) { frame_.OnMenuCommand(names::kMenuMessageBase + command); }
  void Run() {
    recorder_.labels.clear();
    Command(names::kCmdStartRun);
    WAIT_EQ(GetSheetRow(row_)->run_state, kRunRunning);
    WAIT_UNTIL(!recorder_.labels.empty());
  }
  // Each key redraws the sheet: what the last drawing showed is kept.
  void Keys(SheetView* view, std::initializer_list<Qt::Key> keys) {
    for (Qt::Key key : keys) {
      recorder_.labels.clear();
      QTest::keyClick(view->viewport(), key);
      WAIT_UNTIL(!recorder_.labels.empty());
    }
  }

 private:
  CMainFrame& frame_;
  int row_;
  LabelRecorder& recorder_;
};

TEST_F(PortValuesWindowTest, TickedPortsAndKeysShowTheirOwnQuantityAndTheTicksAreSaved) {
  const std::string demo = CopyOfDemo("ports.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  KbObject* electric = FirstOf(row, "EConnection");
  KbObject* pneumatic = FirstOf(row, "PConnection");
  ASSERT_NE(electric, nullptr);
  ASSERT_NE(pneumatic, nullptr);
  LabelRecorder recorder;
  PortValuesSession user(frame, row, recorder);

  // A double-click on each port opens its own dialog: the voltage ticked on the electric one,
  // the pressure on the pneumatic one.
  struct Tick {
    KbObject* port;
    int dialog;
    int box;
  } ticks[] = {{electric, kElectricPortDialog, kShowVoltageBox},
               {pneumatic, kPneumaticPortDialog, kConnectionShowPressure}};
  for (const Tick& tick : ticks) {
    SCOPED_TRACE(tick.dialog);
    int opened = 0;
    ScriptedDialogRunner dialog([&](FakeDialogSession& s) {
      opened = s.dialog_id();
      s.Click(tick.box);
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, tick.port));
    WAIT_EQ(dialog.runs, 1);
    EXPECT_EQ(opened, tick.dialog);
  }
  StoreValues(row);
  GetSheetRow(row)->view_options[kViewValues] |= kUnitsBit;

  // Running, each ticked port shows its own quantity; the unticked quantities show nowhere.
  user.Run();
  EXPECT_TRUE(recorder.labels.count("24 V")) << "the ticked voltage";
  EXPECT_TRUE(recorder.labels.count("6 bar")) << "the ticked pressure";
  EXPECT_FALSE(recorder.Shows(" A")) << "no current was asked for";
  EXPECT_FALSE(recorder.Shows(" l/min")) << "no flow was asked for";
  EXPECT_TRUE(
      view->viewport()->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/port_values_ticked.png"));
  const std::set<std::string> ticked = recorder.labels;

  // The I key twice: currents at every port, in amperes; the Q key twice: flows in l/min.
  user.Keys(view, {Qt::Key_I, Qt::Key_I, Qt::Key_Q, Qt::Key_Q});
  EXPECT_TRUE(recorder.labels.count("0.5 A")) << "the I key shows currents";
  EXPECT_TRUE(recorder.labels.count("2 l/min")) << "the Q key shows flows";
  // Twice more each, back to the ports that ask.
  user.Keys(view, {Qt::Key_I, Qt::Key_Q});
  EXPECT_FALSE(recorder.Shows(" A"));
  EXPECT_FALSE(recorder.Shows(" l/min"));
  user.Command(names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);

  // Saved, closed and opened again: the ticks are still there and draw the same values.
  user.Command(names::kCmdSave);
  WAIT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  user.Command(names::kCmdCloseWindow);
  WAIT_EQ(program_window_test::SubWindows(*app_), 0);
  files.names.push_back(demo);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenFile);
  WAIT_EQ(program_window_test::SubWindows(*app_), 1);
  row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Ticked(row, "EConnection", "displayU"), 1);
  EXPECT_EQ(Ticked(row, "PConnection", "displayP"), 1);
  StoreValues(row);
  GetSheetRow(row)->view_options[kViewValues] |= kUnitsBit;
  PortValuesSession reopened(frame, row, recorder);
  reopened.Run();
  // The file keeps the ports' ticks; U and P once each show the values at the ticked ports.
  reopened.Keys(view, {Qt::Key_U, Qt::Key_P});
  EXPECT_EQ(recorder.labels, ticked);
  EXPECT_TRUE(
      view->viewport()->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/port_values_reopened.png"));
  reopened.Command(names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);

  // A relay relabelled through its dialog and then Run: the backup Run writes holds the label.
  KbObject* relay = FirstOf(row, "Relaismagnet");
  ASSERT_NE(relay, nullptr);
  {
    ScriptedDialogRunner dialog([](FakeDialogSession& s) {
      s.Type(2394, "K42");
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, relay));
    WAIT_EQ(dialog.runs, 1);
  }
  WAIT_UNTIL(GetSheetRow(row)->flags & kSheetModified);
  const fs::path backup = session::BackupFilePath(row);
  fs::remove(backup);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
  ASSERT_TRUE(fs::is_regular_file(backup)) << backup;
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
  // Opened as a circuit, the backup shows the new label.
  files.names.push_back(backup.string());
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenFile);
  WAIT_EQ(program_window_test::SubWindows(*app_), 2);
  const int restored = FindSheetByName(backup.c_str());
  ASSERT_GT(restored, 0);
  KbObject* restored_relay = FirstOf(restored, "Relaismagnet");
  ASSERT_NE(restored_relay, nullptr);
  EXPECT_STREQ(kb::SlotText(restored_relay, "designation"), "K42");
  SetFileCommandServices(program);
}

}  // namespace
