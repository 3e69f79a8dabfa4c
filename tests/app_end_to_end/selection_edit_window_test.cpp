// The edits a user makes with the mouse and the sheet keys, in the real program started
// in-process on the demo: Shift+drag copies on one circuit and a drag copies onto another, each
// copy kept through a save and a reopen; the arrow keys move the selection with Undo ready
// after them and the drawing brought back from the negative area, Escape stamping the
// circuit's last use; G shows and hides the grid as the View menu does; Deselect All arms the
// port tool, whose press on a drawn rectangle gives it a port; the shipped symbol library
// refuses a dropped selection and Delete.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
constexpr int kMessageSheetProtected = 8;

using SelectionEditWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::Components;
using program_window_test::FileBytes;
using program_window_test::MenuEntry;
using program_window_test::PixelOf;
using program_window_test::ShownView;
using program_window_test::SubWindows;
using program_window_test::ViewOf;

// The grabbable components of the row of class `cls`.
std::vector<KbObject*> Components(int row, const char* cls) {
  std::vector<KbObject*> out;
  for (KbObject* o : program_window_test::Components(row))
    if (IsInstanceOf(o, cls)) out.push_back(o);
  return out;
}

std::vector<KbObject*> ObjectsOf(int row) {
  std::vector<KbObject*> out;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row) out.push_back(o);
  }
  return out;
}

int SmallestLeft(int row) {
  int left = INT_MAX;
  for (KbObject* o : Components(row)) left = std::min(left, std::min(o->box[0], o->box[2]));
  return left;
}

// A drop point well clear of the drawing.
bool EmptyPoint(SheetView* view, int row, QPoint* out) {
  return program_window_test::EmptyPoint(view, row, out, 40);
}

void Drag(SheetView* view, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
  QTest::mouseMove(view->viewport(), from);
  QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, from);
  for (int step = 1; step <= 8; ++step)
    QTest::mouseMove(view->viewport(), from + (to - from) * step / 8);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, to);
}

// A click that selects `object` alone, at its centre or at `at`.
void Select(SheetView* view, int row, KbObject* object, QPoint at = {}) {
  DeselectAll(row, 0);
  if (at.isNull()) at = CentreOf(view, object);
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

class SelectionEditWindowTestWithDemo : public SelectionEditWindowTest {
 protected:
  // The program on copies of the demo, its frame at a fixed size.
  bool Start(const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back(CopyOfDemo(name));
    fs::current_path(scratch_ / "work");
    if (!StartProgram(files)) return false;
    frame_ = app_->MainFrame();
    frame_->resize(1100, 760);
    return true;
  }
  // Saves and closes the window of `path`, opens the file again through the File menu's
  // recent list and gives its new row.
  int SavedAndReopened(const std::string& path) {
    const int row = FindSheetByName(path.c_str());
    GetSheetTable().windows->ActivateSheetWindow(row);
    EXPECT_TRUE(Click(*frame_, names::kCmdSave));
    const int windows = SubWindows(*app_);
    EXPECT_TRUE(Click(*frame_, names::kCmdCloseWindow));
    if (!QTest::qWaitFor([&] { return SubWindows(*app_) == windows - 1; }, kGuiWaitMilliseconds))
      return -1;
    QAction* recent = MenuEntry(*frame_, names::kCmdRecentFileFirst);
    if (recent == nullptr) return -1;
    recent->trigger();
    if (!QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds))
      return -1;
    return FindSheetByName(path.c_str());
  }
  CMainFrame* frame_ = nullptr;
};

TEST_F(SelectionEditWindowTestWithDemo, ShiftDragCopiesTheValveOnItsOwnCircuit) {
  ASSERT_TRUE(Start({"demo.ct"}));
  const std::string demo = (scratch_ / "work" / "demo.ct").string();
  const int row = FindSheetByName(demo.c_str());
  SheetView* view = ShownView(*frame_, row);
  ASSERT_NE(view, nullptr);
  const std::vector<KbObject*> valves = Components(row, "Magnetspule");
  ASSERT_EQ(valves.size(), 1u);
  KbObject* valve = valves.front();
  const int left = valve->box[0], top = valve->box[1];
  const size_t components = Components(row).size();
  Select(view, row, valve);
  WAIT_EQ(valve->mark, 1);
  QPoint drop;
  ASSERT_TRUE(EmptyPoint(view, row, &drop));
  Drag(view, CentreOf(view, valve), drop, Qt::ShiftModifier);
  WAIT_EQ(Components(row).size(), components + 1);
  EXPECT_EQ(valve->box[0], left) << "the original stays where it was";
  EXPECT_EQ(valve->box[1], top);
  std::vector<KbObject*> now = Components(row, "Magnetspule");
  ASSERT_EQ(now.size(), 2u);
  KbObject* copy = now[0] == valve ? now[1] : now[0];
  const int units = std::max(1, view->UnitsPerPixel());
  EXPECT_LE((CentreOf(view, copy) - drop).manhattanLength(), 64 * 1024 / units)
      << "the copy lands where it was dropped";
  EXPECT_GE(SmallestLeft(row), 0);
  frame_->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/shift_drag_copy.png");

  const int reopened = SavedAndReopened(demo);
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(Components(reopened).size(), components + 1);
  EXPECT_EQ(Components(reopened, "Magnetspule").size(), 2u);
}

TEST_F(SelectionEditWindowTestWithDemo, TheValveDraggedOntoAnotherCircuitIsCopiedThere) {
  ASSERT_TRUE(Start({"demo.ct", "other.ct"}));
  const std::string demo = (scratch_ / "work" / "demo.ct").string();
  const std::string other = (scratch_ / "work" / "other.ct").string();
  const int source = FindSheetByName(demo.c_str());
  const int target = FindSheetByName(other.c_str());
  ASSERT_GT(source, 0);
  ASSERT_GT(target, 0);
  frame_->MdiArea()->tileSubWindows();
  SheetView* from = ViewOf(*frame_, source);
  SheetView* to = ViewOf(*frame_, target);
  ASSERT_TRUE(from && to);
  WAIT_UNTIL(from->Painted() && to->Painted());
  KbObject* valve = Components(source, "Magnetspule").front();
  const size_t source_components = Components(source).size();
  const size_t target_components = Components(target).size();
  const size_t source_objects = ObjectsOf(source).size();
  Select(from, source, valve);
  WAIT_EQ(valve->mark, 1);
  QPoint drop;
  ASSERT_TRUE(EmptyPoint(to, target, &drop)) << "the other window shows no free place";
  const QPoint end = from->viewport()->mapFromGlobal(to->viewport()->mapToGlobal(drop));
  Drag(from, CentreOf(from, valve), end, Qt::NoModifier);
  WAIT_EQ(Components(target).size(), target_components + 1);
  EXPECT_EQ(Components(source).size(), source_components) << "a copy: the source keeps it";
  EXPECT_EQ(ObjectsOf(source).size(), source_objects);
  std::vector<KbObject*> landed = Components(target, "Magnetspule");
  ASSERT_EQ(landed.size(), 2u);
  // The copy's ports came with it onto the target.
  for (KbObject* copy : landed)
    for (KbObject* port :
         kb::ReadSlotElements<KbObject*>(copy, circuit_slots::Sym(names::kSymPortList)))
      EXPECT_EQ(port->sheet_row, target);
  frame_->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/drag_copy_other_circuit.png");

  const int reopened = SavedAndReopened(other);
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(Components(reopened, "Magnetspule").size(), 2u);
}

TEST_F(SelectionEditWindowTestWithDemo, ArrowKeysMoveUndoablyAndKeepTheDrawingPositive) {
  ASSERT_TRUE(Start({"demo.ct"}));
  const int row = FindSheetByName((scratch_ / "work" / "demo.ct").c_str());
  SheetView* view = ShownView(*frame_, row);
  ASSERT_NE(view, nullptr);
  KbObject* valve = Components(row, "Magnetspule").front();
  Select(view, row, valve);
  WAIT_EQ(valve->mark, 1);
  const int left = valve->box[0];
  const int step = GetCircuitHost().Options().grid_step_x * 1024;

  // One step right; Edit > Undo is ready at once and takes it back.
  QTest::keyClick(view, Qt::Key_Right);
  WAIT_EQ(valve->box[0], left + step);
  ASSERT_TRUE(Click(*frame_, names::kCmdUndo)) << "Undo greyed after an arrow-key move";
  WAIT_EQ(valve->box[0], left);

  // Everything walked left far past the sheet's edge: each step is brought back, so nothing
  // ends up more than a grid step left of the origin.
  ASSERT_TRUE(Click(*frame_, names::kCmdSelectAll));
  const int before = SmallestLeft(row);
  const int presses = before / step + 8;
  for (int i = 0; i < presses; ++i) QTest::keyClick(view, Qt::Key_Left);
  QTest::qWait(0);
  EXPECT_GT(SmallestLeft(row), -step) << "unshifted it would be " << before - presses * step;

  // Escape stamps the circuit's last use, which its parts list is rebuilt by.
  GetSheetRow(row)->last_use_clock = 0;
  QTest::keyClick(view, Qt::Key_Escape);
  WAIT_UNTIL(GetSheetRow(row)->last_use_clock > 0);
}

TEST_F(SelectionEditWindowTestWithDemo, TheGKeyShowsAndHidesTheGridAsTheMenuDoes) {
  ASSERT_TRUE(Start({"demo.ct"}));
  const int row = FindSheetByName((scratch_ / "work" / "demo.ct").c_str());
  SheetView* view = ShownView(*frame_, row);
  ASSERT_NE(view, nullptr);
  QAction* grid = MenuEntry(*frame_, names::kCmdGridVisible);
  ASSERT_NE(grid, nullptr);
  // A user who chose a fine dotted grid.
  SheetViewOptions& options = GetSheetRow(row)->view_options;
  options[kGridFine] = 1;
  options[kGridDots] = 1;
  const int shown = options[kGridVisible];
  view->viewport()->repaint();
  const QImage first = view->viewport()->grab().toImage();
  QTest::keyClick(view, Qt::Key_G);
  WAIT_EQ(options[kGridVisible], shown ? 0 : 1);
  EXPECT_EQ(grid->isChecked(), shown == 0) << "the View menu shows the key's change";
  view->viewport()->repaint();
  EXPECT_NE(view->viewport()->grab().toImage(), first) << "the grid's dots drawn or gone";
  // The menu entry takes it back, and G once more does it again.
  ASSERT_TRUE(Click(*frame_, names::kCmdGridVisible));
  WAIT_EQ(options[kGridVisible], shown);
  QTest::keyClick(view, Qt::Key_G);
  WAIT_EQ(options[kGridVisible], shown ? 0 : 1);
}

TEST_F(SelectionEditWindowTestWithDemo, DeselectAllArmsThePortToolOnADrawnRectangle) {
  ASSERT_TRUE(Start({"demo.ct"}));
  const std::string demo = (scratch_ / "work" / "demo.ct").string();
  const int row = FindSheetByName(demo.c_str());
  SheetView* view = ShownView(*frame_, row);
  ASSERT_NE(view, nullptr);
  KbObject* rect = nullptr;
  for (KbObject* o : ObjectsOf(row))
    if (IsCadRectObject(o) && rect == nullptr) rect = o;
  ASSERT_NE(rect, nullptr) << "the demo has a drawn rectangle";
  const auto ports = [&] {
    return kb::ReadSlotElements<KbObject*>(rect, circuit_slots::Sym(names::kSymPortList)).size();
  };
  const size_t before = ports();
  // A drawn rectangle is hit on its outline: a point of its top edge, a quarter across.
  const int x = rect->box[0] + (rect->box[2] - rect->box[0]) / 4;
  const QPoint at = PixelOf(view, x, rect->box[1]);

  // Without the tool a press selects the rectangle and adds nothing.
  Select(view, row, rect, at);
  WAIT_EQ(rect->mark, 1);
  EXPECT_EQ(ports(), before);
  ASSERT_TRUE(Click(*frame_, names::kCmdDeselectAll));
  EXPECT_EQ(ToolMode(), 6);
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  WAIT_EQ(ports(), before + 1);
  EXPECT_EQ(ToolMode(), -1) << "a plain press ends the tool";
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);

  const int reopened = SavedAndReopened(demo);
  ASSERT_GT(reopened, 0);
  KbObject* saved = nullptr;
  for (KbObject* o : ObjectsOf(reopened))
    if (IsCadRectObject(o) && saved == nullptr) saved = o;
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(saved, circuit_slots::Sym(names::kSymPortList)).size(),
            before + 1);
}

TEST_F(SelectionEditWindowTestWithDemo, TheShippedSymbolLibraryRefusesADropAndDelete) {
  const fs::path sym = scratch_ / "base" / "sym";
  fs::create_directories(sym);
  fs::create_directories(scratch_ / "base" / "lib");
  const std::string symbol_source = std::string(KESTRANE_BUILD_ROOT) + "/ct/demo.ct";
  fs::copy_file(symbol_source, sym / "valve.ct");
  ASSERT_TRUE(Start({"demo.ct"}));
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int circuit = FindSheetByName((scratch_ / "work" / "demo.ct").c_str());
  frame_->OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  WAIT_UNTIL(FindLibrarySheet(sym.string()) > 0);
  const int library = FindLibrarySheet(sym.string());
  frame_->MdiArea()->tileSubWindows();
  SheetView* circuit_view = ViewOf(*frame_, circuit);
  SheetView* library_view = ViewOf(*frame_, library);
  ASSERT_TRUE(circuit_view && library_view);
  WAIT_UNTIL(circuit_view->Painted() && library_view->Painted());
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(sym)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> shipped = files();

  // The circuit's valve dropped onto a free place of the symbol window: refused, no file.
  KbObject* valve = Components(circuit, "Magnetspule").front();
  Select(circuit_view, circuit, valve);
  WAIT_EQ(valve->mark, 1);
  QPoint free_place;
  ASSERT_TRUE(EmptyPoint(library_view, library, &free_place));
  const QPoint end =
      circuit_view->viewport()->mapFromGlobal(library_view->viewport()->mapToGlobal(free_place));
  Drag(circuit_view, CentreOf(circuit_view, valve), end, Qt::NoModifier);
  QTest::qWait(0);
  QApplication::processEvents();
  EXPECT_EQ(files(), shipped) << "a symbol file was written into the shipped library";

  // Delete on its entry: message 8, and the shipped file stays.
  KbObject* entry = nullptr;
  for (KbObject* e : LibraryEntries(library))
    if (LibraryEntryFile(e) == "valve.ct") entry = e;
  ASSERT_NE(entry, nullptr);
  library_view = ViewOf(*frame_, library);
  const QPoint at = CentreOf(library_view, entry);
  QTest::mouseMove(library_view->viewport(), at);
  QTest::mouseClick(library_view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  WAIT_EQ(entry->mark, 1);
  const size_t asked = box.asked().size();
  frame_->OnMenuCommand(names::kMenuMessageBase + names::kCmdDelete);
  WAIT_EQ(box.asked().size(), asked + 1);
  EXPECT_EQ(box.asked().back().text, GetMessageText(kMessageSheetProtected));
  EXPECT_EQ(FileBytes((sym / "valve.ct").string()), FileBytes(symbol_source));
}

}  // namespace
