// A new user edits component properties in the real program: a double-click on the relay
// opens its dialog, "K7" and OK relabel it on the sheet and Ctrl+Z brings the old label back
// (Ctrl+Y the new one again); Edit > Open selected on the pressure relief valve, 400 bar is
// refused with the field's name and bounds and the dialog opens again, 6 bar is stored; a
// double-click on the configurable valve and "-V1" in its attribute dialog put its designation
// right of it. Save, Close and a reopen from the recent list show all three edits. The dialogs are
// answered through the program's dialog runner, the refusal through its message box service.
#include <QAction>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/component_properties_dialog.h"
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

namespace {

namespace fs = std::filesystem;
using PropertyUserWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

constexpr int kFirstEdit = 2394;  // the relay's label, the valve's set pressure
constexpr int kSetPressureField = 279;

// The first object of the row that is an instance of `cls`.
KbObject* FirstOf(int row, const char* cls) {
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && IsInstanceOf(o, cls))
      return o;
  return nullptr;
}

std::string Label(int row) {
  KbObject* relay = FirstOf(row, "Relaismagnet");
  const char* label = relay != nullptr ? kb::SlotText(relay, "designation") : nullptr;
  return label != nullptr ? label : "";
}

// The texts of the row that say `text`.
std::vector<KbObject*> TextsSaying(int row, const std::string& text) {
  std::vector<KbObject*> found;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsInstanceOf(o, "TEXT")) continue;
    const char* said = kb::SlotText(o, "text_string");
    if (said != nullptr && text == said) found.push_back(o);
  }
  return found;
}

double SetPressure(int row) {
  KbObject* valve = FirstOf(row, "DBV");
  return valve != nullptr ? GetSlotReal(valve, "set_pressure") : -1;
}

TEST_F(PropertyUserWindowTest, RelabelARelayAndSetAReliefValveThenReopen) {
  const std::string circuit = (scratch_ / "work" / "props.ct").string();
  fs::copy_file(KESTRANE_PROPERTY_CIRCUIT, circuit);
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({circuit}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1000, 700);
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(circuit.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(FirstOf(row, "TEXT"), nullptr);
  ASSERT_NE(FirstOf(row, "WV_3_DXF"), nullptr);
  ASSERT_EQ(Label(row), "K1");

  // A double-click on the relay opens its dialog on its label; "K7" and OK relabel it, and
  // the view shows the new label.
  const QImage before = view->viewport()->grab().toImage();
  {
    std::string opened_on;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      opened_on = s.host.GetText(kFirstEdit);
      s.Type(kFirstEdit, "K7");
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       CentreOf(view, FirstOf(row, "Relaismagnet")));
    WAIT_EQ(user.runs, 1);
    EXPECT_EQ(opened_on, "K1");
  }
  WAIT_EQ(Label(row), "K7");
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  WAIT_UNTIL(view->viewport()->grab().toImage() != before);
  // Undo is offered for it at once, before any other event.
  EXPECT_TRUE(MenuEntry(frame, names::kCmdUndo)->isEnabled());
  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/property_user_relabelled.png")));

  // Ctrl+Z in the view brings the old label back, Ctrl+Y the new one.
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  WAIT_EQ(Label(row), "K1");
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  WAIT_EQ(Label(row), "K7");

  // The relief valve selected by a click, then Edit > Open selected: 400 bar is refused with
  // the field's name and bounds, and the dialog opens again on what was typed; 6 is stored.
  KbObject* valve = FirstOf(row, "DBV");
  ASSERT_NE(valve, nullptr);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, valve));
  WAIT_EQ(valve->mark, 1);
  {
    std::string reopened_on;
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (run++ == 0) {
        s.Type(kFirstEdit, "400");
      } else {
        reopened_on = s.host.GetText(kFirstEdit);
        s.Type(kFirstEdit, "6");
      }
      s.Click(kIdOk);
    });
    ASSERT_TRUE(Click(frame, names::kCmdOpenSelected));
    WAIT_EQ(user.runs, 2);
    EXPECT_EQ(reopened_on, "400");
  }
  ASSERT_EQ(box.asked().size(), 1u);
  EXPECT_EQ(box.asked()[0].text, RangeFaultText({kSetPressureField, 0, 350}));
  WAIT_EQ(SetPressure(row), 6.0);
  EXPECT_EQ(kb::ReadSlot<bool>(FirstOf(row, "DBV"), "set_pressure_set"), true);
  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/property_user_valve_set.png")));

  // A double-click on the configurable valve, a drawn component, opens its attribute dialog;
  // "-V1" as its designation puts a text of its own right of it, vertically centred.
  KbObject* combi = FirstOf(row, "WV_3_DXF");
  {
    int dialog = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      dialog = s.dialog_id();
      s.Type(kPropertiesDesignation, "-V1");
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, combi));
    WAIT_EQ(user.runs, 1);
    EXPECT_EQ(dialog, kComponentPropertiesDialogId);
  }
  WAIT_EQ(TextsSaying(row, "-V1").size(), 1u);
  {
    const KbObject* text = TextsSaying(row, "-V1")[0];
    EXPECT_EQ(text->box[0], combi->box[2] + 3072);
    EXPECT_EQ(text->box[1], (combi->box[1] + combi->box[3]) / 2 - 3072);
  }
  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/property_user_designated.png")));

  // File > Save unasked, File > Close, and the recent list reopens all three edits.
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  EXPECT_EQ(files.asked, 0);
  EXPECT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(*app_), 0);
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  WAIT_EQ(SubWindows(*app_), 1);
  const int reopened = FindSheetByName(circuit.c_str());
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(Label(reopened), "K7");
  EXPECT_EQ(SetPressure(reopened), 6.0);
  EXPECT_EQ(kb::ReadSlot<bool>(FirstOf(reopened, "DBV"), "set_pressure_set"), true);
  EXPECT_NE(FirstOf(reopened, "TEXT"), nullptr);
  EXPECT_NE(FirstOf(reopened, "WV_3_DXF"), nullptr);
  EXPECT_EQ(TextsSaying(reopened, "-V1").size(), 1u);
  EXPECT_EQ(box.asked().size(), 1u) << box.asked().back().text;
  EXPECT_NE(ShownView(frame, reopened), nullptr);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/property_user_reopened.png")));

  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
