// A new user's first session, start to end, through the real program started in-process on a
// scratch base, config and work folder: the demo opened from the command line, a component
// dragged with the mouse, copied and pasted, a band drawn and taken back with Esc, Ctrl+wheel zooms, the wheel
// scrolls and Home goes back to the origin, Ctrl+Z and Ctrl+Y undo and redo the drag, Save,
// Close and a reopen from the recent list that shows what was saved, a new sheet whose first
// Save asks for a name, Run, Stop and Check; on the new sheet a check and a run that find a
// fault, the backup they write in tmp, No and Yes to running anyway, Reset and Stop. Every step
// waits on what the model shows.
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

#include "app/command_switch/command_ids.h"
#include "app/file_commands.h"
#include "app/kestrane_app.h"
#include "app/main_frame.h"
#include "app/program_kernel.h"
#include "app/program_startup_services.h"
#include "app/qt/qt_menu_surface.h"
#include "app/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/sheet_view.h"
#include "core/message_texts.h"
#include "kb/circuit_check.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

namespace fs = std::filesystem;
namespace id = command_id;

const std::string kBuild = KESTRANE_BUILD_ROOT;
constexpr double kZoomStep = 1.4142135623730951;

using UserSessionWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;


SheetView* ViewOf(CMainFrame& frame, int row) {
  for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
    if (auto* view = qobject_cast<SheetView*>(child->widget()); view && view->SheetNumber() == row)
      return view;
  return nullptr;
}

::testing::AssertionResult Click(CMainFrame& frame, int command) {
  QAction* action = MenuEntry(frame, command);
  if (action == nullptr) return ::testing::AssertionFailure() << command << " is not shown";
  if (!action->isEnabled()) return ::testing::AssertionFailure() << command << " is greyed";
  action->trigger();
  return ::testing::AssertionSuccess();
}

double ZoomOf(int row) {
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  return info != nullptr ? info->zoom : 0.0;
}

// The components of a sheet a user can grab: framed, neither wire, text nor group.
std::vector<KbObject*> Components(int row) {
  std::vector<KbObject*> out;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsFramedObject(o) || IsConnectionObject(o) ||
        IsTextObject(o) || IsGroupObject(o))
      continue;
    out.push_back(o);
  }
  return out;
}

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

// The objects of a row marked selected, read from the objects themselves.
int Marked(int row) {
  int marked = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    marked += o != nullptr && o->sheet_row == row && o->mark == 1;
  }
  return marked;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QPoint PixelOf(SheetView* view, int x, int y) {
  const int units = std::max(1, view->UnitsPerPixel());
  return {x / units - view->ScrollX(), y / units - view->ScrollY()};
}

QPoint CentreOf(SheetView* view, const KbObject* o) {
  return PixelOf(view, (o->box[0] + o->box[2]) / 2, (o->box[1] + o->box[3]) / 2);
}

// A point of the view's lower right quarter that no object of the row covers (with a margin),
// for the start of a band drawn up and left over the sheet.
bool EmptyPoint(SheetView* view, int row, QPoint* out) {
  const QRect area = view->viewport()->rect().adjusted(4, 4, -4, -4);
  for (int y = area.bottom(); y > area.center().y(); y -= 4) {
    for (int x = area.right(); x > area.center().x(); x -= 4) {
      bool covered = false;
      for (int i = 2; i < ObjectTableCount() && !covered; ++i) {
        KbObject* o = ObjectTableEntry(i);
        if (o == nullptr || o->sheet_row != row) continue;
        const QRect box(PixelOf(view, o->box[0], o->box[1]), PixelOf(view, o->box[2], o->box[3]));
        covered = box.normalized().adjusted(-6, -6, 6, 6).contains(x, y);
      }
      if (!covered) {
        *out = QPoint(x, y);
        return true;
      }
    }
  }
  return false;
}

void Wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST_F(UserSessionWindowTest, ANewUsersSessionFromDragToReopenRunAndCheck) {
  const std::string demo = (scratch_ / "work" / "demo.ct").string();
  fs::copy_file(kBuild + "/ct/demo.ct", demo);
  fs::current_path(scratch_ / "work");
  ProgramStartupServices services;
  auto kernel = MakeProgramKernel();
  CKestraneApp app(services, *kernel);
  ASSERT_TRUE(app.InitInstance({demo}, kBuild + "/bin/kestrane"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 1; }, kGuiWaitMilliseconds));
  CMainFrame& frame = *app.MainFrame();
  frame.resize(1100, 760);
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ViewOf(frame, row);
  ASSERT_NE(view, nullptr);
  view->parentWidget()->showMaximized();
  WAIT_UNTIL(view->Painted());
  view->setFocus();
  const int units = std::max(1, view->UnitsPerPixel());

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
  ASSERT_TRUE(Click(frame, id::kCopy));
  ASSERT_TRUE(Click(frame, id::kPaste));
  WAIT_EQ(Components(row).size(), components + 1);
  ASSERT_TRUE(Click(frame, id::kUndo));
  WAIT_EQ(Components(row).size(), components);
  ASSERT_TRUE(Click(frame, id::kRedo));
  WAIT_EQ(Components(row).size(), components + 1);

  // A band from an empty corner up and left over the view selects what it holds.
  QPoint empty;
  ASSERT_TRUE(EmptyPoint(view, row, &empty)) << "the demo leaves room for a band";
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
  for (int notch = 0; notch < 3; ++notch)
    Wheel(view->viewport(), middle, -120, Qt::NoModifier);
  WAIT_UNTIL(view->ScrollY() > 0);
  QTest::keyClick(view, Qt::Key_Home);
  WAIT_UNTIL(view->ScrollX() == 0 && view->ScrollY() == 0);
  Wheel(view->viewport(), middle, -120, Qt::ControlModifier);
  Wheel(view->viewport(), middle, -120, Qt::ControlModifier);
  WAIT_EQ(qRound(ZoomOf(row) * 1e6), qRound(start_zoom * 1e6));
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_edited.png"));

  // Editing, zooming and scrolling the demo reported nothing.
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;

  // File > Save writes the edited demo where it is, unasked, and it is no longer modified.
  const ObjectDump saved = Dump(row);
  const auto stamp = fs::last_write_time(demo);
  ASSERT_TRUE(Click(frame, id::kSave));
  EXPECT_NE(fs::last_write_time(demo), stamp);
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);


  // File > Close: saved, so it closes without a question.
  const size_t reported = box.asked().size();
  ASSERT_TRUE(Click(frame, id::kCloseWindow));
  WAIT_EQ(SubWindows(app), 0);
  EXPECT_EQ(box.asked().size(), reported) << box.asked().back().text;
  EXPECT_LE(FindSheetByName(demo.c_str()), 0);

  // The recent list reopens it; the sheet holds what was saved, the drag included.
  QAction* recent = MenuEntry(frame, id::kRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->text().contains("demo")) << recent->text().toStdString();
  recent->trigger();
  WAIT_EQ(SubWindows(app), 1);
  const int reopened = FindSheetByName(demo.c_str());
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(Dump(reopened), saved);
  EXPECT_EQ(dialogs.asked, 0) << "a recent file opens unasked";

  // File > New, then Save: a sheet never saved asks for its name first (Save As); a cancelled
  // dialog writes nothing under the proposed name, a chosen name is written and shown.
  ASSERT_TRUE(Click(frame, id::kNewCircuit));
  WAIT_EQ(SubWindows(app), 2);
  const int fresh = GetSheetTable().windows->GetActiveSheet();
  ASSERT_GT(fresh, 0);
  ASSERT_NE(fresh, reopened);
  const std::string proposed = *GetSheetRow(fresh)->name;
  ASSERT_TRUE(Click(frame, id::kSave));
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_EQ(dialogs.last_request.title_text, kTextSaveAsTitle);
  EXPECT_FALSE(fs::exists(proposed)) << "cancelled: nothing written under " << proposed;
  const std::string mine = (scratch_ / "work" / "mine.ct").string();
  dialogs.names = {mine};
  ASSERT_TRUE(Click(frame, id::kSave));
  EXPECT_EQ(dialogs.asked, 2);
  EXPECT_TRUE(fs::is_regular_file(mine));
  EXPECT_EQ(FindSheetByName(mine.c_str()), fresh);
  EXPECT_FALSE(fs::exists(proposed));

  // Run then Stop on the reopened demo, then Check, which leaves it editing.
  ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(reopened), 1);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), reopened);
  ASSERT_EQ(GetSheetRow(reopened)->run_state, kRunEditing);
  frame.OnMenuCommand(kMenuMessageBase + id::kToggleRun);
  WAIT_EQ(GetSheetRow(reopened)->run_state, kRunRunning);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_running.png"));
  frame.OnMenuCommand(kMenuMessageBase + id::kStopRun);
  WAIT_EQ(GetSheetRow(reopened)->run_state, kRunEditing);
  const size_t questions = box.asked().size();
  frame.OnMenuCommand(kMenuMessageBase + id::kCheckCircuit);
  WAIT_EQ(box.asked().size(), questions + 1);
  EXPECT_EQ(GetSheetRow(reopened)->run_state, kRunEditing);
  // The pasted copy landed apart from its original, in the middle of the view: no faults.
  EXPECT_EQ(box.asked().back().text, GetMessageText(kMessageCheckPassed));

  // The demo's cylinder selected (a press on it at this zoom takes the drawing frame around
  // the demo) and copied with Edit > Copy.
  int cylinder = 0;
  for (int i = 2; i < ObjectTableCount() && cylinder == 0; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == reopened && IsFramedObject(o) &&
        IsInstanceOf(o, "Cylinder"))
      cylinder = i;
  }
  ASSERT_GT(cylinder, 0) << "the demo holds a cylinder";
  DeselectAll(reopened, 1);
  ClickObject(cylinder, -1, -1, 0, 0);
  ASSERT_EQ(ObjectTableEntry(cylinder)->mark, 1);
  ASSERT_TRUE(Click(frame, id::kCopy));

  // Pasted twice onto the new sheet, the copies overlap: Check writes the sheet's backup in
  // tmp with its info file, frames the copies, reports the overlap once and leaves the sheet
  // in edit mode.
  ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(fresh), 1);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), fresh);
  ASSERT_TRUE(Click(frame, id::kPaste));
  ASSERT_TRUE(Click(frame, id::kPaste));
  WAIT_EQ(Components(fresh).size(), size_t{2});
  const fs::path backup = session::BackupFilePath(fresh);
  EXPECT_FALSE(fs::exists(backup)) << "no backup before a check asks for one";
  const size_t before_check = box.asked().size();
  frame.OnMenuCommand(kMenuMessageBase + id::kCheckCircuit);
  WAIT_EQ(box.asked().size(), before_check + 1);
  EXPECT_EQ(box.asked().back().text, GetMessageText(kMessageOverlap));
  EXPECT_EQ(GetSheetRow(fresh)->run_state, kRunEditing);
  EXPECT_EQ(GetSheetRow(fresh)->warnings_shown, 1) << "the overlapping copies are framed";
  EXPECT_TRUE(fs::is_regular_file(backup)) << backup;
  const fs::path info = session::BackupInfoPath(fresh);
  ASSERT_TRUE(fs::is_regular_file(info));
  EXPECT_EQ(ReadWhole(info).rfind(mine + " ", 0), size_t{0}) << ReadWhole(info);
  const std::string checked_backup = ReadWhole(backup);

  // A third paste is an edit: the frames go, and the sheet has changed since its backup.
  ASSERT_TRUE(Click(frame, id::kPaste));
  WAIT_EQ(Components(fresh).size(), size_t{3});
  EXPECT_EQ(GetSheetRow(fresh)->warnings_shown, 0) << "an edit clears the frames";

  // Run: the backup is written again, then the overlap and the question 91; No keeps edit
  // mode and the frames.
  const size_t before_run = box.asked().size();
  const int unscripted_before = box.unscripted();
  box.AddAnswer(platform::kIdOk);
  box.AddAnswer(platform::kIdNo);
  frame.OnMenuCommand(kMenuMessageBase + id::kToggleRun);
  WAIT_EQ(box.asked().size(), before_run + 2);
  EXPECT_EQ(box.asked()[before_run].text, GetMessageText(kMessageOverlap));
  EXPECT_EQ(box.asked()[before_run + 1].text, GetMessageText(kMessageRunDespiteFaults));
  EXPECT_NE(ReadWhole(backup), checked_backup) << "Run backs the third copy up";
  EXPECT_EQ(GetSheetRow(fresh)->run_state, kRunEditing);
  EXPECT_EQ(GetSheetRow(fresh)->warnings_shown, 1);

  // Run, Yes: the sheet runs despite the overlap; Reset ends the run with its clock and
  // counters back at the start; Run, Yes and Stop do the same.
  for (const int end_command : {id::kResetRun, id::kStopRun}) {
    const size_t asked = box.asked().size();
    box.AddAnswer(platform::kIdOk);
    box.AddAnswer(platform::kIdYes);
    frame.OnMenuCommand(kMenuMessageBase + id::kToggleRun);
    WAIT_EQ(GetSheetRow(fresh)->run_state, kRunRunning);
    EXPECT_EQ(box.asked().size(), asked + 2);
    frame.OnMenuCommand(kMenuMessageBase + end_command);
    WAIT_EQ(GetSheetRow(fresh)->run_state, kRunEditing);
    EXPECT_EQ(GetSheetRow(fresh)->run_clock, 0.0);
    EXPECT_EQ(GetSheetRow(fresh)->run_counter, 0);
  }
  EXPECT_EQ(box.answers_left(), size_t{0});
  EXPECT_EQ(box.unscripted(), unscripted_before) << "every question of the runs was scripted";

  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/user_session_window.png"));
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
