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
#include "app/file_commands/dxf_import_command.h"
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
#include "view/dxf_import.h"
#include "kb/kb_value.h"
#include "sheets/dxf_primitive.h"
#include "names/string_table.h"

namespace {

namespace fs = std::filesystem;

using DxfProgramWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;

// ezdxf's audit, and dxflib reading the file as ezdxf does; empty when both are content.
std::string Audit(const std::string& path) {
  const EzdxfAudit audit = RunEzdxfAudit(KESTRANE_EZDXF_AUDIT, path);
  if (audit.status != 0) return audit.text;
  return CompareDxfReaders(KESTRANE_DXFLIB_READER, KESTRANE_EZDXF_ENTITIES, path);
}

// The drawings of a sheet as a user would compare them: block name, box and record count.
std::vector<std::string> DrawingsOf(int row) {
  std::vector<std::string> drawings;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || !IsInstanceOf(o, kb_class::kDxf)) continue;
    const char* block = kb::SlotText(o, names::StringTableText(names::kStrDxfBlockNameSlot));
    int records = 0;
    for (auto* p = kb::PointerOf<DxfPrimitive>(
             GetSlotValue(o, names::StringTableText(names::kStrDrawingListSlot)));
         p && records < 100000; p = p->next)
      ++records;
    drawings.push_back(std::string(block ? block : "") + " " + std::to_string(o->box[0]) + " " +
                       std::to_string(o->box[1]) + " " + std::to_string(o->box[2]) + " " +
                       std::to_string(o->box[3]) + " " + std::to_string(records));
  }
  return drawings;
}

// The program's services, but the converter looked for in a folder that lacks it.
class ConverterGone : public ScriptedDialogs {
 public:
  ConverterGone(FileCommandServices* program, std::string start_folder)
      : ScriptedDialogs(program), start_folder_(std::move(start_folder)) {}
  int ImportDxfIntoSheet(int row, const std::string& path) override {
    return ImportDxfDrawing(row, path, start_folder_, std::nullopt);
  }

 private:
  std::string start_folder_;
};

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

  // A new user's round: the demo exported with DXF export (2302) and imported again with DXF
  // import (2303): the size shown, 100 %, OK; saved under a name of its own and opened again:
  // the same drawings. Without the converter the import names its file and fails, and its new
  // window goes again.
  GetSheetTable().windows->ActivateSheetWindow(row);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), row);

  const std::string exported_again = (scratch_ / "work" / "demo_out.dxf").string();
  dialogs.names = {exported_again};
  ASSERT_TRUE(Click(frame, names::kCmdDxfExport));
  WAIT_UNTIL(fs::is_regular_file(exported_again) && fs::file_size(exported_again) > 0);
  EXPECT_EQ(Audit(exported_again), "");

  const int windows = SubWindows(app);
  ImportDialogUser again;
  again.scales = {"100"};
  again.Arm();
  dialogs.names = {exported_again};
  ASSERT_TRUE(Click(frame, names::kCmdDxfImport));
  WAIT_EQ(SubWindows(app), windows + 1);
  EXPECT_EQ(dialogs.last_request.filter, "*.dxf");
  ASSERT_EQ(again.shown_scales.size(), 1u);
  EXPECT_EQ(again.shown_scales[0], "100");
  EXPECT_NE(again.widths[0], "0");
  const int reimported = GetSheetTable().windows->GetActiveSheet();
  EXPECT_GT(SelectedDrawings(reimported), 0);
  const std::vector<std::string> drawings = DrawingsOf(reimported);
  ASSERT_FALSE(drawings.empty());

  const std::string saved = (scratch_ / "work" / "imported.ct").string();
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  WAIT_UNTIL(fs::is_regular_file(saved));
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(app), windows);
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_EQ(SubWindows(app), windows + 1);
  EXPECT_EQ(DrawingsOf(GetSheetTable().windows->GetActiveSheet()), drawings);
  EXPECT_TRUE(frame.grab().save(KESTRANE_TEST_OUTPUT "/dxf_reopened_import.png"));

  // The converter gone: its path named, then the import's failure; the new window goes again.
  const fs::path bare = scratch_ / "bare";
  fs::create_directories(bare / "bin");
  ConverterGone gone(program, bare.string());
  SetFileCommandServices(&gone);
  ImportDialogUser third;
  third.scales = {"100"};
  third.Arm();
  gone.names = {exported_again};
  const std::size_t before_gone = box.asked().size();
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_EQ(box.asked().size(), before_gone + 2);
  const std::string library = (bare / "bin" / "libquillon.so").string();
  EXPECT_NE(box.asked()[before_gone].text.find(library), std::string::npos)
      << box.asked()[before_gone].text;
  EXPECT_EQ(box.asked()[before_gone + 1].text, GetMessageText(kMessageDxfImportFailed));
  WAIT_EQ(SubWindows(app), windows + 1);
  SetFileCommandServices(program);
  SetDialogRunner({});
}

}  // namespace
