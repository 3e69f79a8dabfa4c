// What the program answers the circuit model, met by a user of the demo circuit in the real
// program: the status line names the object under the pointer in the user's language, a group
// of members with group symbols gets its group symbol, zoom to fit and the DXF header's extents
// reach a long designation beyond the components, and the check's closing-in frame is drawn
// inverting on the active window.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/services/command_path.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/circuit_host.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/view/ezdxf_audit_run.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::Trigger;

const std::string kOutput = KESTRANE_TEST_OUTPUT;
constexpr const char* kRelay = "Relaismagnet";
constexpr const char* kLamp = "Lampe";

class HostAnswersWindowTest : public program_window_test::ProgramDialogTest {
 protected:
  KbObject* Named(const char* class_name) {
    return FindOnSheet(row_, [class_name](KbObject* o) {
      return o->mark != 4 && IsInstanceOf(o, class_name) != 0;
    });
  }
  // The component that reaches furthest right on the sheet.
  KbObject* Rightmost() {
    KbObject* found = nullptr;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o == nullptr || o->sheet_row != row_ || o->mark == 4 || IsConnectionObject(o) ||
          o->class_code != kKindFramed)
        continue;
      if (found == nullptr || o->box[2] > found->box[2]) found = o;
    }
    return found;
  }
  void SelectOnly(std::initializer_list<KbObject*> objects) {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row_ && o->mark == 1) o->mark = 0;
    for (KbObject* o : objects) o->mark = 1;
    CurrentCommandPath().UpdateCommandStates(row_);
  }
  // The status bar's texts as the user reads them.
  std::string StatusLine(CMainFrame& frame) {
    std::string line;
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
      line += label->text().toStdString() + "\n";
    return line;
  }
  // The $EXTMAX x of a DXF file, read by ezdxf.
  static double ExtentMaxX(const std::string& path) {
    const EzdxfAudit run = RunReader(
        "/usr/bin/python3 -c \"import ezdxf,sys; print(ezdxf.readfile(sys.argv[1]).header"
        "['\\$EXTMAX'][0])\" '" +
        path + "'");
    EXPECT_EQ(run.status, 0) << run.text;
    return std::atof(run.text.c_str());
  }
  int row_ = 0;
};

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(HostAnswersWindowTest, TheProgramAnswersWhatTheUserMeets) {
  fs::current_path(scratch_ / "work");
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  row_ = sheet->SheetNumber();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);

  // The status line names the relay under the pointer by what it is, in English.
  KbObject* relay = Named(kRelay);
  KbObject* lamp = Named(kLamp);
  ASSERT_NE(relay, nullptr);
  ASSERT_NE(lamp, nullptr);
  sheet->setFocus();
  QTest::mouseMove(sheet->viewport(), MiddleOf(sheet, lamp));
  QTest::mouseMove(sheet->viewport(), MiddleOf(sheet, relay));
  WAIT_UNTIL(StatusLine(frame).find("Relay coil") != std::string::npos);
  EXPECT_EQ(StatusLine(frame).find(kRelay), std::string::npos) << StatusLine(frame);

  // Members that carry the group symbols of a known group: grouped, the group gets its symbol.
  const char* group_symbol = names::PredefinedSymbolTexts()[names::kSymGroupSymbol];
  kb::SetSlot(relay, group_symbol, kb::Symbol{MakeSymbol("CYLSA", 1)});
  kb::SetSlot(lamp, group_symbol, kb::Symbol{MakeSymbol("VALVE32", 1)});
  SelectOnly({relay, lamp});
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdGroup), names::kCmdGroup));
  KbObject* group = GetOuterGroup(relay);
  ASSERT_NE(group, nullptr);
  const char* assigned = kb::SlotText(group, group_symbol);
  ASSERT_NE(assigned, nullptr);
  EXPECT_STREQ(assigned, "SA_CYL_VALVE");
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdUngroup), names::kCmdUngroup));
  SelectOnly({});

  // Zoom to fit and the DXF header's extents, before and after the rightmost component gets a
  // designation that reaches far beyond it. The fit switch fits on each press; it is pressed
  // twice between the two fits so that both are made with the switch in the same state.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdFitViewSwitch), names::kCmdFitViewSwitch));
  const double fitted = program_window_test::ZoomOf(row_);
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdFitViewSwitch), names::kCmdFitViewSwitch));
  const std::string plain = (scratch_ / "work" / "plain.dxf").string();
  dialogs.names = {plain};
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdDxfExport), names::kCmdDxfExport));
  WAIT_UNTIL(fs::is_regular_file(plain) && fs::file_size(plain) > 0);
  const double plain_right = ExtentMaxX(plain);

  KbObject* right = Rightmost();
  ASSERT_NE(right, nullptr);
  kb::SetSlot(right, names::StringTableText(names::kStrDesignationSlot),
              std::string("A DESIGNATION FAR LONGER THAN ANY COMPONENT OF THE DEMO IS WIDE"));
  kb::SetSlot(right, names::PredefinedSymbolTexts()[names::kSymAngle], 0);
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdFitViewSwitch), names::kCmdFitViewSwitch));
  EXPECT_LT(program_window_test::ZoomOf(row_), fitted * 0.9);
  const std::string labelled = (scratch_ / "work" / "labelled.dxf").string();
  dialogs.names = {labelled};
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdDxfExport), names::kCmdDxfExport));
  WAIT_UNTIL(fs::is_regular_file(labelled) && fs::file_size(labelled) > 0);
  EXPECT_GT(ExtentMaxX(labelled), plain_right + 10.0);

  // The check's closing-in frame inverts the window's pixels along it; drawn again, it is gone.
  sheet->UpdateNow();
  const QImage before = sheet->ScreenImage().copy();
  const int units = sheet->UnitsPerPixel();
  const int x1 = (sheet->ScrollX() + 20) * units, y1 = (sheet->ScrollY() + 20) * units;
  const int x2 = (sheet->ScrollX() + 120) * units, y2 = (sheet->ScrollY() + 90) * units;
  CircuitHost& host = GetCircuitHost();
  host.DrawCheckFrame(x1, y1, x2, y2);
  const QImage framed = sheet->ScreenImage().copy();
  EXPECT_TRUE(framed.save(QString::fromStdString(kOutput + "/check_frame.png")));
  int changed = 0;
  for (int x = 20; x < 120; ++x) changed += framed.pixel(x, 20) != before.pixel(x, 20);
  EXPECT_GT(changed, 30);
  EXPECT_EQ(framed.pixel(70, 55), before.pixel(70, 55));  // inside the frame: untouched
  host.DrawCheckFrame(x1, y1, x2, y2);
  EXPECT_TRUE(sheet->ScreenImage() == before);

  SetFileCommandServices(program);
  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
