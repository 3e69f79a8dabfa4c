// DXF out of and into the real program, started in-process on the offscreen platform: the demo
// exported (as the export command does) passes ezdxf's audit; that file and an ezdxf-made one
// opened with File > Open come in through the import dialog as selected drawings in a new
// window; a scale of 0.5 % is refused with the range message and the dialog shown again.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands/command_ids.h"
#include "app/file_commands/dxf_export_command.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "core/message_texts.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/class_names.h"
#include "kb/objects.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/view/ezdxf_audit_run.h"

namespace {

namespace fs = std::filesystem;

using DxfProgramWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;

std::string Audit(const std::string& path) {
  const EzdxfAudit audit = RunEzdxfAudit(KESTRANE_EZDXF_AUDIT, path);
  return audit.status == 0 ? "" : audit.text;
}

int SelectedDrawings(int row) {
  int n = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && IsInstanceOf(o, kb_class::kDxf) && o->mark == 1) ++n;
  }
  return n;
}

// Answers the next import dialog: the scale typed, then OK; what the dialog showed is kept.
struct ImportDialogUser {
  std::vector<std::string> scales;
  std::vector<std::string> shown_scales, widths;
  void Arm() {
    QTimer::singleShot(0, [this] {
      auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        Arm();  // not open yet
        return;
      }
      auto* edit = qobject_cast<QLineEdit*>(dialog->control(kDxfScaleEdit));
      shown_scales.push_back(edit->text().toStdString());
      widths.push_back(
          qobject_cast<QLabel*>(dialog->control(kDxfWidthField))->text().toStdString());
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromStdString(scales.at(shown_scales.size() - 1)));
      if (shown_scales.size() < scales.size()) Arm();
      QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
    });
  }
};

TEST_F(DxfProgramWindowTest, TheDemoGoesOutAndDrawingsComeInThroughFileOpen) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  // The program's main installs the window dialogs; here the test does.
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);

  // DXF export, as command 2302 runs it: the file dialog, then a file ezdxf accepts.
  const std::string exported = (scratch_ / "work" / "demo.dxf").string();
  dialogs.names = {exported};
  ASSERT_EQ(ExportSheetAsDxf(row), 1);
  EXPECT_EQ(dialogs.last_request.proposed_name, "demo.dxf");
  EXPECT_EQ(Audit(exported), "");

  // File > Open of the export: the dialog shows the size, 100 %, OK: a new window whose
  // drawings are selected.
  ImportDialogUser user;
  user.scales = {"100"};
  user.Arm();
  dialogs.names = {exported};
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_EQ(SubWindows(app), 2);
  ASSERT_EQ(user.shown_scales.size(), 1u);
  EXPECT_EQ(user.shown_scales[0], "100");
  EXPECT_NE(user.widths[0], "0");
  const int imported = GetSheetTable().windows->GetActiveSheet();
  EXPECT_GT(SelectedDrawings(imported), 0);
  EXPECT_TRUE(frame.grab().save(KESTRANE_TEST_OUTPUT "/dxf_imported_demo.png"));

  // An ezdxf-made drawing, first at 0.5 %: the range message, the dialog again, then 50 %.
  const std::string made = (scratch_ / "work" / "made.dxf").string();
  fs::copy_file(KESTRANE_DXF_FIXTURES "/r12_nested_blocks.dxf", made);
  ImportDialogUser second;
  second.scales = {"0.5", "50"};
  second.Arm();
  dialogs.names = {made};
  const std::size_t asked = box.asked().size();
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_EQ(SubWindows(app), 3);
  EXPECT_EQ(second.shown_scales.size(), 2u);
  ASSERT_EQ(box.asked().size(), asked + 1);
  EXPECT_NE(box.asked()[asked].text.find(GetMessageText(512)), std::string::npos);
  EXPECT_GT(SelectedDrawings(GetSheetTable().windows->GetActiveSheet()), 0);
  SetFileCommandServices(program);
  SetDialogRunner({});
}

}  // namespace
