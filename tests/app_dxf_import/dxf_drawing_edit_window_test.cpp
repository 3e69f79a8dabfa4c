// A DXF drawing edited in the real program, started in-process on the offscreen platform: an
// L-shaped hook opened with File > Open, mirrored from the Edit menu (its drawing turns round
// with its box, not only its ports), then given a port with the tool Deselect All arms (a press
// away from every line end places nothing, a press on one places the port there); saved and
// opened again, the drawing and the port are as they were left.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "names/string_table.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/drawing_list_geometry.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;

using DxfDrawingEditWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::PixelOf;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

// A hook: a long foot to the right and a short post up at its end, so that a left-right
// mirror shows.
constexpr char kHook[] =
    "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0.0\n20\n0.0\n9\n$EXTMAX\n10\n20.0\n20\n8.0\n"
    "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n20.0\n21\n0.0\n"
    "0\nLINE\n8\n0\n10\n20.0\n20\n0.0\n11\n20.0\n21\n8.0\n"
    "0\nENDSEC\n0\nEOF\n";

KbObject* DrawingOf(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && IsInstanceOf(o, kb_class::kDxf)) return o;
  }
  return nullptr;
}

std::vector<DrawingLine> LinesOf(KbObject* drawing) {
  return DrawingListLines(kb::PointerOf<DxfPrimitive>(
      GetSlotValue(drawing, names::StringTableText(names::kStrDrawingListSlot))));
}

std::vector<KbObject*> PortsOf(KbObject* drawing) {
  return kb::ReadSlotElements<KbObject*>(drawing, circuit_slots::Sym(names::kSymPortList));
}

// The import dialog answered with 100 % and OK as soon as it shows.
void AnswerImportDialog() {
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      AnswerImportDialog();
      return;
    }
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(kDxfScaleEdit));
    edit->selectAll();
    QTest::keyClicks(edit, "100");
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
}

void Press(SheetView* view, QPoint at) {
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(DxfDrawingEditWindowTest, AMirroredHookTurnsItsDrawingAndTakesAPortOnALineEnd) {
  const std::string hook = (scratch_ / "work" / "hook.dxf").string();
  std::ofstream(hook) << kHook;
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  frame.resize(1100, 760);
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);

  AnswerImportDialog();
  dialogs.names = {hook};
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_EQ(SubWindows(app), 2);
  const int row = GetSheetTable().windows->GetActiveSheet();
  KbObject* drawing = DrawingOf(row);
  ASSERT_NE(drawing, nullptr);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  const std::vector<DrawingLine> before = LinesOf(drawing);
  const int width = drawing->box[2] - drawing->box[0];

  // Edit > Mirror horizontally with the hook selected: every line end at width - x.
  DeselectAll(row, 0);
  drawing->mark = 1;
  ASSERT_TRUE(Click(frame, names::kCmdMirrorHorizontal));
  WAIT_EQ(LinesOf(drawing)[0].x1, width - before[0].x1);
  const std::vector<DrawingLine> mirrored = LinesOf(drawing);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(mirrored[i].x1, width - before[i].x1) << i;
    EXPECT_EQ(mirrored[i].x2, width - before[i].x2) << i;
    EXPECT_EQ(mirrored[i].y1, before[i].y1) << i;
    EXPECT_EQ(mirrored[i].y2, before[i].y2) << i;
  }
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/dxf_hook_mirrored.png");

  // The port tool: a press in the middle of the foot is no line end and places nothing; a
  // press on the post's top end places a port there and ends the tool.
  ASSERT_TRUE(Click(frame, names::kCmdDeselectAll));
  ASSERT_EQ(ToolMode(), 6);
  const size_t ports = PortsOf(drawing).size();
  const DrawingLine& foot = mirrored[0];
  Press(view, PixelOf(view, drawing->box[0] + (foot.x1 + foot.x2) / 2,
                      drawing->box[1] + (foot.y1 + foot.y2) / 2));
  QApplication::processEvents();
  EXPECT_EQ(PortsOf(drawing).size(), ports) << "a port away from every line end";
  EXPECT_EQ(ToolMode(), 6);
  const DrawingLine& post = mirrored[1];
  const int end_x = post.y1 > post.y2 ? post.x2 : post.x1;
  const int end_y = std::min(post.y1, post.y2);
  Press(view, PixelOf(view, drawing->box[0] + end_x, drawing->box[1] + end_y));
  WAIT_EQ(PortsOf(drawing).size(), ports + 1);
  EXPECT_EQ(ToolMode(), -1);
  KbObject* port = PortsOf(drawing).back();
  const int port_x = (port->box[0] + port->box[2]) / 2 - drawing->box[0];
  const int port_y = (port->box[1] + port->box[3]) / 2 - drawing->box[1];
  EXPECT_LE(std::abs(port_x - end_x), 1024) << "the port sits on the line end it snapped to";
  EXPECT_LE(std::abs(port_y - end_y), 1024);

  // Saved under a name of its own and opened again: the mirrored drawing and its port.
  const std::string saved = (scratch_ / "work" / "hook.ct").string();
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  WAIT_UNTIL(fs::is_regular_file(saved));
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(app), 1);
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_EQ(SubWindows(app), 2);
  KbObject* reopened = DrawingOf(GetSheetTable().windows->GetActiveSheet());
  ASSERT_NE(reopened, nullptr);
  const std::vector<DrawingLine> read_back = LinesOf(reopened);
  ASSERT_EQ(read_back.size(), mirrored.size());
  for (size_t i = 0; i < mirrored.size(); ++i) {
    EXPECT_EQ(read_back[i].x1, mirrored[i].x1) << i;
    EXPECT_EQ(read_back[i].x2, mirrored[i].x2) << i;
  }
  EXPECT_EQ(PortsOf(reopened).size(), ports + 1);
  SetFileCommandServices(program);
  SetDialogRunner({});
}

}  // namespace
