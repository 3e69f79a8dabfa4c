// The Edit, View and Options entries the handlers serve, on the demo circuit in the real program,
// each checked by what it does to the circuit, the window or the options (not by which handler
// ran): a table of entries, each with the selection it needs and the effect it must have.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/services/command_path.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/command_switch/command_switch.h"
#include "app/session/shell_settings.h"
#include "app/program/sheet_view.h"
#include "commands/command_ids.h"
#include "commands/command_tables.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using program_window_test::MenuEntry;
using program_window_test::Trigger;

const std::string kOutput = KESTRANE_TEST_OUTPUT;
// The demo's relay, lamp and solenoid valve by their classes.
constexpr const char* kRelay = "Relaismagnet";
constexpr const char* kLamp = "Lampe";
constexpr const char* kValve = "Magnetspule";

class ServedEntriesWindowTest : public program_window_test::ProgramDialogTest {
 public:
  // The first object of the sheet of class `class_name` (the demo has one of each used here).
  KbObject* Named(const char* class_name) {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i);
          o && o->sheet_row == row_ && o->mark != 4 && IsInstanceOf(o, class_name) != 0)
        return o;
    return nullptr;
  }
  int Count(const std::function<bool(KbObject*)>& is) {
    int n = 0;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row_ && is(o)) ++n;
    return n;
  }
  int Selected() {
    return Count([](KbObject* o) { return o->mark == 1; });
  }
  // Exactly the objects of the classes named selected, as presses would leave them.
  void Select(std::initializer_list<const char*> names) {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row_ && o->mark == 1) o->mark = 0;
    for (const char* name : names) {
      KbObject* o = Named(name);
      ASSERT_NE(o, nullptr) << name;
      o->mark = 1;
    }
    // The states follow the selection as after a press.
    CurrentCommandPath().UpdateCommandStates(row_);
  }
  SheetRow& Row() { return *GetSheetRow(row_); }

  int row_ = 0;
};

struct EntryCase {
  const char* what;
  int command;
  std::function<void(ServedEntriesWindowTest&)> prepare;
  std::function<void(ServedEntriesWindowTest&)> effect;
};

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(ServedEntriesWindowTest, EachServedEntryDoesWhatItsRowSays) {
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  row_ = sheet->SheetNumber();
  const int objects = Count([](KbObject* o) { return o->mark != 4; });

  int undo_before = 0;
  int box[4] = {};
  int grid = 0, labels = 0;
  double zoom = 0.0;
  int backup = 0;
  const std::vector<EntryCase> cases = {
      {"Select all marks the objects", names::kCmdSelectAll, [](auto& t) { t.Select({}); },
       [](auto& t) { EXPECT_GE(t.Selected(), 3); }},
      {"Deselect all unmarks them", names::kCmdDeselectAll,
       [](auto& t) {
         t.Select({kRelay, kLamp});
       },
       [](auto& t) { EXPECT_EQ(t.Selected(), 0); }},
      {"Delete takes the relay off the sheet", names::kCmdDelete,
       [&](auto& t) {
         t.Select({kRelay});
         undo_before = t.Row().undo_current;
       },
       [&](auto& t) {
         EXPECT_EQ(t.Named(kRelay), nullptr);
         EXPECT_NE(t.Row().undo_current, undo_before);
       }},
      {"Undo brings it back", names::kCmdUndo, [](auto&) {},
       [&](auto& t) {
         EXPECT_NE(t.Named(kRelay), nullptr);
         EXPECT_EQ(t.Row().undo_current, undo_before);
       }},
      {"Redo takes it off again", names::kCmdRedo, [](auto&) {},
       [](auto& t) { EXPECT_EQ(t.Named(kRelay), nullptr); }},
      {"Undo once more, for the rows below", names::kCmdUndo, [](auto&) {},
       [](auto& t) { EXPECT_NE(t.Named(kRelay), nullptr); }},
      {"Rotate by 90 degrees turns the valve's box", names::kCmdRotate90,
       [&](auto& t) {
         t.Select({kValve});
         KbObject* valve = t.Named(kValve);
         for (int i = 0; i < 4; ++i) box[i] = valve->box[i];
       },
       [&](auto& t) {
         KbObject* valve = t.Named(kValve);
         EXPECT_EQ(valve->box[2] - valve->box[0], box[3] - box[1]);
         EXPECT_EQ(valve->box[3] - valve->box[1], box[2] - box[0]);
       }},
      {"Align left puts the two left edges together", names::kCmdAlignLeft,
       [](auto& t) {
         t.Select({kRelay, kLamp});
       },
       [](auto& t) { EXPECT_EQ(t.Named(kRelay)->box[0], t.Named(kLamp)->box[0]); }},
      {"Group makes one group of the two", names::kCmdGroup,
       [](auto& t) {
         t.Select({kRelay, kLamp});
       },
       [&](auto& t) { EXPECT_EQ(t.Count([](KbObject* o) { return IsGroupObject(o); }), 1); }},
      {"Ungroup dissolves it", names::kCmdUngroup,
       [](auto& t) {
         for (int i = 2; i < ObjectTableCount(); ++i)
           if (KbObject* o = ObjectTableEntry(i); o && IsGroupObject(o)) o->mark = 1;
         CurrentCommandPath().UpdateCommandStates(t.row_);
       },
       [](auto& t) { EXPECT_EQ(t.Count([](KbObject* o) { return IsGroupObject(o); }), 0); }},
      {"Grid switches the sheet's grid and its check mark", names::kCmdGridVisible,
       [&](auto& t) { grid = t.Row().view_options[kGridVisible]; },
       [&](auto& t) { EXPECT_NE(t.Row().view_options[kGridVisible], grid); }},
      {"Connection labels switch the sheet's labels", names::kCmdPortLabels,
       [&](auto& t) { labels = t.Row().view_options[kViewPortLabels]; },
       [&](auto& t) { EXPECT_NE(t.Row().view_options[kViewPortLabels], labels); }},
      {"Zoom in enlarges the view", names::kCmdZoomIn,
       [&](auto& t) { zoom = GetSheetScale(t.row_); },
       [&](auto& t) { EXPECT_GT(GetSheetScale(t.row_), zoom); }},
      {"Zoom out shrinks it", names::kCmdZoomOut, [&](auto& t) { zoom = GetSheetScale(t.row_); },
       [&](auto& t) { EXPECT_LT(GetSheetScale(t.row_), zoom); }},
      {"Backup copies switch the option", names::kCmdBackupCopies,
       [&](auto&) { backup = GetShellSettings().options.backup_copies; },
       [&](auto&) { EXPECT_NE(GetShellSettings().options.backup_copies, backup); }},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare(*this);
    QAction* entry = MenuEntry(frame, c.command);
    ASSERT_TRUE(Trigger(entry, c.command));
    c.effect(*this);
  }
  // A checked entry shows its state: the grid and the backup option.
  EXPECT_EQ(MenuEntry(frame, names::kCmdGridVisible)->isChecked(),
            Row().view_options[kGridVisible] != 0);
  EXPECT_EQ(MenuEntry(frame, names::kCmdBackupCopies)->isChecked(),
            GetShellSettings().options.backup_copies != 0);
  EXPECT_EQ(Count([](KbObject* o) { return o->mark != 4; }), objects);

  // The parts-list update option has no menu entry of its own: its switch row turns it, and
  // the sheet table that builds the lists reads it.
  const int parts_update = GetShellSettings().options.part_list_update;
  GetCommandSwitch().ExecuteCommand(names::kCmdPartsListUpdate, row_, 0, 0);
  EXPECT_NE(GetShellSettings().options.part_list_update, parts_update);
  EXPECT_EQ(GetSheetTable().options.part_list_update,
            GetShellSettings().options.part_list_update != 0);

  // The drawing size opens its dialog (the real one, answered as a user would).
  WhenDialogShows([](CTableDialog& dialog) {
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/served_drawing_size.png")));
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdDrawingSize), names::kCmdDrawingSize));
  EXPECT_TRUE(shown_);

  // Every entry whose command is not built yet shows greyed.
  std::vector<QAction*> leaves;
  for (const QAction* top : frame.menuBar()->actions())
    if (top->menu()) program_window_test::LeafActions(top->menu(), leaves);
  for (QAction* leaf : leaves) {
    const int command = leaf->property(kMessageIdProperty).toInt() - names::kMenuMessageBase;
    if (commands::IsNotBuilt(command)) EXPECT_FALSE(leaf->isEnabled()) << command;
  }
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/served_entries.png")));

  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
