// A new user's way through the component library, in the real program started in-process on a
// scratch base whose symbol folder holds a valves folder and whose user library holds one
// symbol: the symbol folder opened from the menu (the top of the library: no way out of it), the
// valves folder opened with a double-click, its symbol dragged with the mouse onto the open
// circuit in the other window, the entry dragged to a free cell of its window keeping it when
// listed again, and Delete on the user library's entry asking first. Every step waits on what
// the model shows. Then the library the program ships, as a new base gets it: its folders in
// the library menu in the user's language, and a valve found by a misspelt name, previewed
// and inserted in the middle of the circuit's window.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "core/message_texts.h"
#include "kb/objects.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/library_layout.h"
#include "sheets/library_positions.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "dialogs/find_component_dialog.h"
#include "kb/kb_value.h"
#include "kb/symbols.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
constexpr int kCell = kLibraryCellGrid * kModelUnitsPerGrid;
constexpr int kDeleteQuestion = 9;

using LibraryUserWindowTest = program_window_test::ProgramDialogTest;
using program_window_test::CentreOf;
using program_window_test::FileBytes;
using program_window_test::ViewOf;

int ObjectsOn(int row) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    const KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row) ++count;
  }
  return count;
}

std::map<std::string, KbObject*> EntriesOf(int row) {
  std::map<std::string, KbObject*> entries;
  for (KbObject* e : LibraryEntries(row)) entries[LibraryEntryFile(e)] = e;
  return entries;
}

// A library window's view, painted, with the pointer resting on `at` as a hand's would.
SheetView* PaintedView(CMainFrame& frame, int row) {
  SheetView* view = ViewOf(frame, row);
  if (view == nullptr) return nullptr;
  if (!QTest::qWaitFor([&] { return view->Painted(); }, kGuiWaitMilliseconds)) return nullptr;
  return view;
}

void Hover(SheetView* view, QPoint at) { QTest::mouseMove(view->viewport(), at); }

// The pointer rests on `from`, the button goes down and it moves in steps to `to` (in the
// view's pixels, perhaps outside it), where the button comes up.
void Drag(SheetView* view, QPoint from, QPoint to, int steps) {
  Hover(view, from);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= steps; ++step)
    QTest::mouseMove(view->viewport(), from + (to - from) * step / steps);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

TEST_F(LibraryUserWindowTest, SymbolFolderValveFolderDragOntoTheCircuitAndDeleteAsks) {
  // The library as a user finds it after installing symbols of their own.
  const fs::path base = scratch_ / "base";
  fs::create_directories(base / "sym" / "valves");
  fs::create_directories(base / "lib3");
  const std::string demo_source = std::string(KESTRANE_BUILD_ROOT) + "/ct/demo.ct";
  fs::copy_file(demo_source, base / "sym" / "valves" / "valve.ct");
  fs::copy_file(demo_source, base / "lib3" / "mine.ct");
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int circuit = FindSheetByName(demo.c_str());
  ASSERT_GT(circuit, 0);
  ASSERT_NE(PaintedView(frame, circuit), nullptr);

  // The symbol folder: the top of the library, so no parent entry; its valves folder.
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  const std::string sym = (base / "sym").string();
  WAIT_UNTIL(FindLibrarySheet(sym) > 0);
  const int top = FindLibrarySheet(sym);
  auto top_entries = EntriesOf(top);
  EXPECT_EQ(top_entries.count(".."), 0u);
  ASSERT_EQ(top_entries.count("valves"), 1u);
  SheetView* top_view = PaintedView(frame, top);
  ASSERT_NE(top_view, nullptr);

  // A double-click on the folder opens its own window, which leads back out.
  const QPoint folder_at = CentreOf(top_view, top_entries["valves"]);
  Hover(top_view, folder_at);
  QTest::mouseDClick(top_view->viewport(), Qt::LeftButton, Qt::NoModifier, folder_at);
  const std::string valves = (base / "sym" / "valves").string();
  WAIT_UNTIL(FindLibrarySheet(valves) > 0);
  const int valves_row = FindLibrarySheet(valves);
  auto valve_entries = EntriesOf(valves_row);
  EXPECT_EQ(valve_entries.count(".."), 1u);
  ASSERT_EQ(valve_entries.count("valve.ct"), 1u);
  SheetView* valves_view = PaintedView(frame, valves_row);
  ASSERT_NE(valves_view, nullptr);
  QApplication::processEvents();
  valves_view->viewport()->repaint();

  // The valve dragged onto a point of the circuit that the library window leaves free: the
  // circuit gets the symbol's objects, the symbol file stays as it was.
  SheetView* circuit_view = ViewOf(frame, circuit);
  const QRect covered(valves_view->viewport()->mapToGlobal(QPoint(0, 0)),
                      valves_view->viewport()->size());
  QPoint drop;
  const QRect area = circuit_view->viewport()->rect();
  for (int f = 1; f <= 16 && drop.isNull(); ++f) {
    const QPoint global = circuit_view->viewport()->mapToGlobal(
        QPoint(area.width() * ((f - 1) % 4 + 1) / 5, area.height() * ((f - 1) / 4 + 1) / 5));
    if (!covered.contains(global)) drop = global;
  }
  ASSERT_FALSE(drop.isNull()) << "the library window covers the whole circuit";
  circuit_view->viewport()->repaint();
  const int before = ObjectsOn(circuit);
  const QPoint start = CentreOf(valves_view, valve_entries["valve.ct"]);
  const QPoint end = valves_view->viewport()->mapFromGlobal(drop);
  Drag(valves_view, start, end, 6);
  WAIT_UNTIL(ObjectsOn(circuit) > before);
  EXPECT_EQ(FileBytes((base / "sym" / "valves" / "valve.ct").string()), FileBytes(demo_source));
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_user_drop.png");

  // The entry dragged two cells right within its window keeps that cell when listed again.
  valves_view = PaintedView(frame, valves_row);
  ASSERT_NE(valves_view, nullptr);
  valves_view->viewport()->repaint();
  valve_entries = EntriesOf(valves_row);
  KbObject* valve = valve_entries["valve.ct"];
  const int units = std::max(1, valves_view->UnitsPerPixel());
  const QPoint from = CentreOf(valves_view, valve);
  const QPoint to = from + QPoint(2 * kCell / units, 0);
  const int column_before = valve->box[0] / kCell + 1;
  Drag(valves_view, from, to, 4);
  const auto stored_column = [&]() -> long {
    const std::string text = FileBytes(valves + "/pos.txt");
    for (const LibraryCellLine& cell : ParseLibraryPositions(text).cells)
      if (cell.file_name == "valve.ct") return cell.column;
    return 0;
  };
  WAIT_EQ(stored_column(), column_before + 2);
  ASSERT_EQ(OpenLibraryWindow(valves, false, true, false), 1);
  valve = EntriesOf(valves_row)["valve.ct"];
  ASSERT_NE(valve, nullptr);
  EXPECT_EQ(valve->box[0] / kCell + 1, column_before + 2);

  // Delete on an entry of the user's library (the first numbered folder after the three
  // shipped ones, from the library folders menu) asks (9) before the file goes; No keeps it.
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdLibraryFolderFirst + 3);
  const std::string lib = (base / "lib3").string();
  WAIT_UNTIL(FindLibrarySheet(lib) > 0);
  const int lib_row = FindLibrarySheet(lib);
  SheetView* lib_view = PaintedView(frame, lib_row);
  ASSERT_NE(lib_view, nullptr);
  lib_view->viewport()->repaint();
  KbObject* mine = EntriesOf(lib_row)["mine.ct"];
  ASSERT_NE(mine, nullptr);
  Hover(lib_view, CentreOf(lib_view, mine));
  QTest::mouseClick(lib_view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(lib_view, mine));
  WAIT_EQ(mine->mark, 1);
  const size_t asked = box.asked().size();
  box.AddAnswer(platform::kIdNo);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdDelete);
  WAIT_EQ(box.asked().size(), asked + 1);
  const std::string question = GetMessageText(kDeleteQuestion);
  EXPECT_EQ(box.asked().back().text.substr(0, question.find('%')),
            question.substr(0, question.find('%')));
  EXPECT_TRUE(fs::exists(base / "lib3" / "mine.ct"));
}

// The titles of a menu's sub-menus, without their mnemonic marks.
std::vector<std::string> SubmenuTitles(const QMenu* menu) {
  std::vector<std::string> titles;
  for (const QAction* action : menu->actions())
    if (action->menu() != nullptr) titles.push_back(action->text().remove('&').toStdString());
  return titles;
}

// The first menu below the menu bar (at any depth) with a sub-menu titled `title`.
const QMenu* MenuHolding(const QMenu* menu, const std::string& title) {
  for (const QAction* action : menu->actions()) {
    if (action->menu() == nullptr) continue;
    if (action->text().remove('&').toStdString() == title) return menu;
    if (const QMenu* deeper = MenuHolding(action->menu(), title)) return deeper;
  }
  return nullptr;
}

// Pixels of `picture` unlike its first one: none for a blank frame.
int DrawnPixels(const QImage& picture) {
  int drawn = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != picture.pixel(0, 0);
  return drawn;
}

TEST_F(LibraryUserWindowTest, TheShippedLibraryShowsItsFoldersAndFindsAMisspeltValve) {
  // A new user: an empty base, which start-up fills from the start folder.
  SheetView* circuit_view = StartOnDemo();
  ASSERT_NE(circuit_view, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  circuit_view->parentWidget()->showMaximized();
  const int circuit = circuit_view->SheetNumber();
  ASSERT_TRUE(fs::exists(scratch_ / "base" / "sym" / "pneumatik" / "wegeventile" / "pos.txt"));

  // The library menu: the authored folders by their English titles, each in its parent.
  const QMenu* library = nullptr;
  for (const QAction* top : frame.menuBar()->actions())
    if (top->menu() != nullptr && library == nullptr)
      library = MenuHolding(top->menu(), "Pneumatics");
  ASSERT_NE(library, nullptr) << "no library menu with the folder Pneumatics";
  const std::vector<std::string> titles = SubmenuTitles(library);
  ASSERT_GE(titles.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(titles.end() - 4, titles.end()),
            (std::vector<std::string>{"Electrics", "Hydraulics", "Pneumatics", "Miscellaneous"}));
  const QMenu* pneumatics = nullptr;
  for (const QAction* action : library->actions())
    if (action->menu() != nullptr && action->text().remove('&') == "Pneumatics")
      pneumatics = action->menu();
  ASSERT_NE(pneumatics, nullptr);
  EXPECT_EQ(SubmenuTitles(pneumatics),
            (std::vector<std::string>{"Actuators", "Pressure control valves",
                                      "Measuring instruments", "Sensors", "Signal processing",
                                      "Non-return valves", "Flow control valves", "Supply elements",
                                      "Directional control valves"}));

  // Find and insert: "vlave" typed key by key lists a valve first; its preview shows when
  // asked; Enter inserts it.
  std::string first_hit, first_path;
  int preview_pixels = 0;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kFindWordsEdit));
    auto* list = qobject_cast<QListWidget*>(dialog.control(kFindHitList));
    auto* path = qobject_cast<QLabel*>(dialog.control(kFindPathStatic));
    auto* check = qobject_cast<QAbstractButton*>(dialog.control(kFindPreviewCheck));
    QWidget* frame_control = dialog.control(kFindPreviewFrame);
    ASSERT_TRUE(edit && list && path && check && frame_control);
    QTest::keyClicks(edit, "vlave");
    WAIT_UNTIL(list->count() > 0);
    first_hit = list->item(0)->text().toStdString();
    first_path = path->text().toStdString();
    if (!check->isChecked())
      QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    WAIT_UNTIL(DrawnPixels(frame_control->grab().toImage()) > 0);
    preview_pixels = DrawnPixels(frame_control->grab().toImage());
    dialog.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_find_valve.png");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  const int before = ObjectsOn(circuit);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdFindAndInsertSymbol);
  EXPECT_TRUE(shown_);
  WAIT_UNTIL(QApplication::activeModalWidget() == nullptr);
  EXPECT_NE(first_hit.find("valve"), std::string::npos) << first_hit;
  EXPECT_NE(first_path.find("/sym/pneumatik/wegeventile/"), std::string::npos) << first_path;
  EXPECT_GT(preview_pixels, 0);
  WAIT_UNTIL(ObjectsOn(circuit) > before);

  // The valve lands in the middle of what the window shows.
  KbObject* valve = nullptr;
  for (int i = 2; i < ObjectTableCount() && valve == nullptr; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == circuit && o->mark == 1 && o->child_count == -1 &&
        InheritsFrom(o, "CombiValve"))
      valve = o;
  }
  ASSERT_NE(valve, nullptr) << "no valve among the inserted objects";
  // Its gates come with it: of its six gate slots, those its drawing marks (two for a 2/2
  // valve) hold ports on the circuit.
  const char* first_gate = kb::SlotText(valve, "PLCtrl");
  ASSERT_NE(first_gate, nullptr);
  int gates = 0;
  for (int g = std::atoi(first_gate + 4), n = 0; n < 6; ++g, ++n) {
    KbObject* gate = kb::SlotObject(valve, ("gate" + std::to_string(g)).c_str());
    if (gate == nullptr) continue;
    EXPECT_EQ(gate->sheet_row, circuit) << g;
    ++gates;
  }
  EXPECT_GE(gates, 2);
  const int units = std::max(1, circuit_view->UnitsPerPixel());
  const QPoint middle = circuit_view->viewport()->rect().center();
  const QPoint placed = CentreOf(circuit_view, valve);
  EXPECT_LE((placed - middle).manhattanLength(), 2 * kCell / units)
      << "valve at " << placed.x() << "," << placed.y() << ", window middle " << middle.x() << ","
      << middle.y();
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_valve_inserted.png");
}

}  // namespace
