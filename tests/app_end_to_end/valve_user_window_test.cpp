// A new user's configurable valve, through the real program started in-process on a scratch
// base: the valve symbol placed on a new circuit from the library menu opens the valve dialog,
// whose lists show the entry library's drawings; two cells, a hand lever on the left and a
// spring on the right, OK: the valve draws two positions and its gates follow the parts. It
// switches on a click while the circuit runs, Stop puts it back; Ctrl+Z takes the
// configuration back, Ctrl+Y brings it again, and the circuit saved and reopened from the
// recent list holds the same valve. Switched, a valve's body slides between its ports by its
// position's offset, as a saved and reopened one does too. The symbol search finds the valve by a
// word and inserts the file chosen; the valve's component picture opens once and is raised when
// asked again. Every step waits on what the model shows.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/session/shell_settings.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/symbol_combo_box.h"
#include "kb/draw_primitive.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "platform/message_box.h"
#include "platform/sound_player.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/library_index.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/object_pixels.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/view_hit_test.h"

namespace {

namespace fs = std::filesystem;

// The program started on a copy of the demo, its dialogs over its main window, and a new
// circuit opened in it.
class ValveUserWindowTest : public program_window_test::ProgramWindowTest {
 protected:
  CMainFrame* StartOnDemo() {
    const std::string demo = CopyOfDemo("demo.ct");
    fs::current_path(scratch_ / "work");
    if (!StartProgram({demo})) return nullptr;
    CMainFrame* frame = app_->MainFrame();
    frame->resize(1100, 760);
    InstallQtDialogRunner([frame]() -> QWidget* { return frame; });
    return frame;
  }
  // Runs sheet `row`, whose one valve rests in its first position, and clicks the valve: the
  // window shows its body slid by the offset between its first two positions, so that the second
  // cell sits between the ports, which stay where they were, and nothing of it left where it
  // lay; Stop draws it as before. Zoomed in, the PNGs `name`_* are kept.
  void SwitchAndStop(CMainFrame& frame, platform::testing::ScriptedMessageBox& box, int row,
                     const std::string& name);
  // The new circuit's sheet row, 0 when no window for it came up.
  int NewCircuit(CMainFrame& frame) {
    const int windows = program_window_test::SubWindows(*app_);
    if (!program_window_test::Click(frame, names::kCmdNewCircuit) ||
        !QTest::qWaitFor([&] { return program_window_test::SubWindows(*app_) == windows + 1; },
                         kGuiWaitMilliseconds))
      return 0;
    return GetSheetTable().windows->GetActiveSheet();
  }
};
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::FileBytes;
using program_window_test::MenuEntry;
using program_window_test::PixelHitting;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;
using program_window_test::ViewOf;
using program_window_test::ZoomOf;

constexpr int kPollMs = 20;
constexpr int kMarkInternal = 4;
constexpr int kFirstGate = 6;  // "PLCtrl" of the three-way body
constexpr int kGateCount = 6;

bool IsValve(const KbObject* o) {
  return o != nullptr && IsInstanceOf(const_cast<KbObject*>(o), "CombiValve");
}

std::vector<KbObject*> ValvesOn(int row) {
  std::vector<KbObject*> out;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row && IsValve(o))
      out.push_back(o);
  return out;
}

int ObjectsOn(int row) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (const KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row) ++count;
  return count;
}

std::string Text(KbObject* o, const char* slot) {
  const char* text = kb::SlotText(o, slot);
  return text != nullptr ? text : "<none>";
}

std::string ValueClassOfPos(KbObject* o) {
  const char* text = kb::ValueFacetText(FindFacetRecord(o, "POS", "VALUECLASS"));
  return text != nullptr ? text : "<none>";
}

KbObject* Gate(KbObject* valve, int number) {
  return kb::SlotObject(valve, ("gate" + std::to_string(number)).c_str());
}

// The number of the valve's first gate: "PLCtrl" from its fifth character on, 0 without one.
long FirstGateOf(KbObject* valve) {
  const std::string text = Text(valve, "PLCtrl");
  return text.size() > 4 && text != "<none>" ? std::atol(text.c_str() + 4) : 0;
}

// What the sheet holds as its file would: each object's class and box, and each valve's
// configuration and gate marks, in a stable order.
using SheetDump = std::vector<std::tuple<int, int, int, int, int, std::string>>;
SheetDump Dump(int row) {
  SheetDump dump;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row) continue;
    std::string valve;
    if (IsValve(o)) {
      valve = ValueClassOfPos(o) + "|" + Text(o, "POS") + "|" + Text(o, "CV_ID") + "|" +
              std::to_string(kb::ReadSlot<int>(o, "BODY_COUNT").value_or(-1));
      for (int g = kFirstGate; g < kFirstGate + kGateCount; ++g)
        valve += "|" + std::to_string(Gate(o, g) != nullptr ? Gate(o, g)->mark : -1);
    }
    dump.emplace_back(o->class_code, o->box[0], o->box[1], o->box[2], o->box[3], valve);
  }
  std::sort(dump.begin(), dump.end());
  return dump;
}

// The valve's switching state: the text of the slot its switch slot names.
std::string StateOf(KbObject* valve) {
  const char* slot = kb::SlotText(valve, circuit_slots::Sym(names::kSymSwitchSlot));
  const char* state = slot != nullptr ? kb::SlotText(valve, slot) : nullptr;
  return state != nullptr ? state : "";
}

// Pixels of a list entry's picture darker than mid grey: what its preview drew.
int InkOf(const QIcon& icon) {
  const QImage picture = icon.pixmap(kSymbolPixels, kSymbolPixels).toImage();
  int ink = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ink += qGray(picture.pixel(x, y)) < 128;
  return ink;
}

// Calls `act` from the event loop every few milliseconds until it says it is done or the
// wait is over; what a modal dialog or menu runs meanwhile is answered this way.
void WhenReady(std::function<bool()> act) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout,
                   [timer, act = std::move(act), left = kGuiWaitMilliseconds / kPollMs]() mutable {
                     if (!act() && --left > 0) return;
                     timer->stop();
                     timer->deleteLater();
                   });
  timer->start(kPollMs);
}

// Runs `answer` on the modal dialog that holds control `marker` once it is shown, so a
// command that opens it can be triggered right after.
void AnswerDialogWhenShown(int marker, std::function<void(CTableDialog&)> answer) {
  WhenReady([marker, answer = std::move(answer)] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || dialog->control(marker) == nullptr)
      return false;
    answer(*dialog);
    return true;
  });
}

// Closes the next context menu once it pops up, as Escape would.
void CloseNextPopup() {
  WhenReady([] {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr) popup->close();
    return popup != nullptr;
  });
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A valve symbol of the three-way body the start folder ships, if any: its file name names
// the body.
fs::path ShippedValveSymbol() {
  const fs::path sym = fs::path(KESTRANE_BUILD_ROOT) / "sym";
  std::error_code error;
  if (!fs::is_directory(sym, error)) return {};
  for (const auto& entry : fs::recursive_directory_iterator(sym, error)) {
    const std::string name = Lower(entry.path().filename().string());
    if (entry.is_regular_file() &&
        (name.find("wv_3") != std::string::npos || name.find("wv3") != std::string::npos))
      return entry.path();
  }
  return {};
}

// The valve dialog's choice a user makes: two cells, C3P then C3B, a hand lever on the left,
// a spring on the right, from the rest position on; false when a control is missing.
bool ChooseLeverAndSpringValve(CTableDialog& dialog) {
  auto* first = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveBodyLists[0]));
  auto* second = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveBodyLists[1]));
  auto* hand = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveActuationLists[0]));
  auto* spring = qobject_cast<QAbstractButton*>(dialog.control(kValveFlagChecks[3]));
  auto* rest = qobject_cast<QAbstractButton*>(dialog.control(kValveRadios[0]));
  if (!first || !second || !hand || !spring || !rest) return false;
  first->setCurrentIndex(2);   // none first, then the cells: C3P
  second->setCurrentIndex(5);  // C3B
  hand->setCurrentIndex(1);
  spring->setChecked(true);
  rest->setChecked(true);
  return true;
}

// The positions of a valve in order: the groups of its position list.
std::vector<std::string> PositionsOf(KbObject* valve) {
  std::vector<std::string> groups;
  const std::string list = ValueClassOfPos(valve);
  for (std::size_t from = list.find('('); from != std::string::npos;
       from = list.find('(', from + 1))
    groups.push_back(list.substr(from, list.find(')', from) - from + 1));
  return groups;
}

// The offset a valve keeps for its position `group`, in whole units, in the slot of its own
// whose name writes the tab as the letter t.
int OffsetOf(KbObject* valve, std::string group) {
  std::replace(group.begin(), group.end(), '\t', 't');
  return kb::ReadSlot<int>(valve, ("OFFSET_" + group).c_str()).value_or(0);
}

std::array<int, 4> BoxOf(const KbObject* o) { return {o->box[0], o->box[1], o->box[2], o->box[3]}; }

// The boxes of the valve's ports that lines meet (not its internal gates).
std::vector<std::array<int, 4>> FlowPortBoxes(KbObject* valve) {
  std::vector<std::array<int, 4>> boxes;
  for (KbObject* port :
       kb::ReadSlotElements<KbObject*>(valve, circuit_slots::Sym(names::kSymPortList)))
    if (port != nullptr && port->mark != kMarkInternal) boxes.push_back(BoxOf(port));
  return boxes;
}

// The valve's ports a user sees (not its internal gates), each with its box.
std::vector<std::pair<KbObject*, std::array<int, 4>>> ShownPorts(KbObject* valve) {
  std::vector<std::pair<KbObject*, std::array<int, 4>>> shown;
  for (KbObject* port :
       kb::ReadSlotElements<KbObject*>(valve, circuit_slots::Sym(names::kSymPortList)))
    if (port != nullptr && port->mark != kMarkInternal) shown.emplace_back(port, BoxOf(port));
  return shown;
}

bool Ink(const QImage& image, int x, int y) {
  return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// The dark pixels of `from` with none of `to` within a pixel of the place `shift` pixels to
// their right: strokes of `from` that `to` does not show moved by `shift`.
int InkMissing(const QImage& from, const QImage& to, int shift) {
  int missing = 0;
  for (int y = 0; y < from.height(); ++y)
    for (int x = 0; x < from.width(); ++x) {
      if (!Ink(from, x, y)) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = Ink(to, x + shift + dx, y + dy);
      missing += !found;
    }
  return missing;
}

// Whether a pane of the main window's status line shows `text`.
bool StatusLineShows(CMainFrame& frame, const QString& text) {
  for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
    if (label->text() == text) return true;
  return false;
}

// The valve's stretch of the window with room for its body to slide a cell either way, in
// view pixels.
QRect SlideArea(SheetView* view, const KbObject* valve) {
  constexpr int kRoom = 30 * 1024;
  return QRect(program_window_test::PixelOf(view, valve->box[0] - kRoom, valve->box[1] - kRoom),
               program_window_test::PixelOf(view, valve->box[2] + kRoom, valve->box[3] + kRoom));
}

// What the window shows of `area` once the paints asked for are done. A paint copies what was
// drawn before wherever nothing asked for a new one, so a stale drawing stays in the grab.
QImage Shown(SheetView* view, const QRect& area) {
  view->viewport()->repaint();
  return view->viewport()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

void ValveUserWindowTest::SwitchAndStop(CMainFrame& frame,
                                        platform::testing::ScriptedMessageBox& box, int row,
                                        const std::string& name) {
  SheetView* view = program_window_test::ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(ValvesOn(row).size(), size_t{1});
  KbObject* valve = ValvesOn(row)[0];
  // Zoomed in to four pixels a unit or closer.
  for (int i = 0; i < 12 && view->UnitsPerPixel() > 256; ++i)
    ASSERT_TRUE(program_window_test::Click(frame, names::kCmdZoomIn));
  const QPoint off_middle =
      program_window_test::CentreOf(view, valve) - view->viewport()->rect().center();
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + off_middle.x());
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + off_middle.y());
  const QRect area = SlideArea(view, valve);
  ASSERT_TRUE(view->viewport()->rect().contains(area)) << "the zoomed valve is out of view";
  const auto keep = [&](const QImage& image, const char* what) {
    image.save(QString::fromStdString(std::string(KESTRANE_TEST_OUTPUT) + "/" + name + "_" + what +
                                      ".png"));
  };
  // A click beside it leaves nothing selected.
  QPoint beside;
  ASSERT_TRUE(program_window_test::EmptyPoint(view, row, &beside, 40));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
  WAIT_EQ(program_window_test::Marked(row), 0);
  const QImage edited = Shown(view, area);
  keep(edited, "rest");

  box.AddAnswer(platform::kIdOk);
  box.AddAnswer(platform::kIdYes);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
  // The status line says the run lets the user operate components, two texts apart.
  WAIT_UNTIL(StatusLineShows(frame, "Simulation running - Operation possible"));
  const std::vector<std::string> positions = PositionsOf(valve);
  ASSERT_GE(positions.size(), size_t{2});
  ASSERT_EQ(StateOf(valve), positions[0]);
  const QImage running = Shown(view, area);
  const std::vector<std::array<int, 4>> ports = FlowPortBoxes(valve);
  const std::array<int, 4> rest_box = BoxOf(valve);
  const QPoint on_valve = PixelHitting(view, row, valve);
  ASSERT_GE(on_valve.x(), 0) << "no pixel of the view hits the valve";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on_valve);
  WAIT_EQ(StateOf(valve), positions[1]);
  const QImage switched = Shown(view, area);
  keep(switched, "switched");

  // The body moved by the offsets the valve keeps, not its ports.
  const int slide = (OffsetOf(valve, positions[1]) - OffsetOf(valve, positions[0])) * 1024;
  ASSERT_NE(slide, 0);
  EXPECT_EQ(BoxOf(valve), (std::array<int, 4>{rest_box[0] + slide, rest_box[1], rest_box[2] + slide,
                                              rest_box[3]}));
  EXPECT_EQ(FlowPortBoxes(valve), ports);
  ASSERT_FALSE(ports.empty());
  // Every stroke of the rest drawing is drawn again where the body slid to, and nothing
  // else: the second cell lies where the first was drawn, between the ports.
  const int shift = static_cast<int>(
      std::lround(static_cast<double>(slide) / std::max(1, view->UnitsPerPixel())));
  EXPECT_NE(switched, running);
  EXPECT_EQ(InkMissing(running, switched, shift), 0) << "part of the slid body is not drawn";
  EXPECT_EQ(InkMissing(switched, running, -shift), 0) << "a stroke stays where it was";

  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
  EXPECT_EQ(StateOf(valve), positions[0]);
  const QImage stopped = Shown(view, area);
  keep(stopped, "stopped");
  EXPECT_EQ(BoxOf(valve), rest_box);
  EXPECT_EQ(stopped, edited) << "Stop leaves the valve drawn otherwise than before the run";

  // Run again and switched, Reset puts it back at rest, drawn as before the click.
  box.AddAnswer(platform::kIdOk);
  box.AddAnswer(platform::kIdYes);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on_valve);
  WAIT_EQ(StateOf(valve), positions[1]);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdResetRun);
  WAIT_EQ(StateOf(valve), positions[0]);
  EXPECT_EQ(BoxOf(valve), rest_box);
  EXPECT_EQ(Shown(view, area), running) << "Reset leaves the valve drawn otherwise than at rest";
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
}

// The symbol file of a configurable valve in the library menu: the shipped one, else ours laid
// into the symbol folder the base starts with.
fs::path ValveSymbolFor(const fs::path& base) {
  fs::path valve_file = ShippedValveSymbol();
  if (valve_file.empty()) {
    fs::create_directories(base / "sym");
    valve_file = base / "sym" / "combi_valve.ct";
    fs::copy_file(KESTRANE_VALVE_PART, valve_file);
  }
  return valve_file;
}

// The library menu's item of `file`, -1 when it lists none.
int LibraryItemOf(const fs::path& file) {
  for (int i = 0; const LibraryIndexEntry* row = LibraryIndexRow(i); ++i)
    if (fs::path(row->path).filename() == file.filename()) return i;
  return -1;
}

TEST_F(ValveUserWindowTest, LibraryValveConfiguredRunUndoneSavedFoundAndPictured) {
  // The valve symbol: the shipped one, else ours in the symbol folder the base starts with.
  const fs::path base = scratch_ / "base";
  const fs::path valve_file = ValveSymbolFor(base);
  const std::string valve_name = valve_file.filename().string();
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  frame.resize(1100, 760);
  // The dialogs open over the main window, as the program's start installs them.
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int demo_row = FindSheetByName(demo.c_str());
  ASSERT_GT(demo_row, 0);

  // The library menu lists the valve symbol (one item per file below the symbol folder).
  const int item = LibraryItemOf(valve_file);
  ASSERT_GE(item, 0) << valve_name << " is not in the library menu";

  // A new circuit, and the valve from the library menu onto it: its dialog opens at once.
  ASSERT_TRUE(Click(frame, names::kCmdNewCircuit));
  WAIT_EQ(SubWindows(app), 2);
  const int row = GetSheetTable().windows->GetActiveSheet();
  ASSERT_GT(row, 0);
  ASSERT_NE(row, demo_row);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);

  bool answered = false;
  AnswerDialogWhenShown(kValveActuationLists[5], [&](CTableDialog& dialog) {
    answered = true;
    auto* first = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveBodyLists[0]));
    auto* second = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveBodyLists[1]));
    auto* hand = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveActuationLists[0]));
    auto* spring = qobject_cast<QAbstractButton*>(dialog.control(kValveFlagChecks[3]));
    auto* rest = qobject_cast<QAbstractButton*>(dialog.control(kValveRadios[0]));
    const bool whole = first && second && hand && spring && rest;
    EXPECT_TRUE(whole) << "the valve dialog lacks a control";
    if (whole) {
      // None, then the three-way body's six cells (the closed first one too), each shown by its
      // entry's drawing; "none" draws nothing.
      EXPECT_EQ(first->count(), 7);
      EXPECT_EQ(InkOf(first->itemIcon(0)), 0) << "no cell draws nothing";
      EXPECT_EQ(first->EntryName(1), "C3N");
      EXPECT_EQ(first->EntryName(2), "C3P");
      EXPECT_EQ(first->EntryName(5), "C3B");
      EXPECT_GT(InkOf(first->itemIcon(1)), 16) << "C3N shows no picture";
      EXPECT_GT(InkOf(first->itemIcon(2)), 16) << "C3P shows no picture";
      EXPECT_GT(InkOf(first->itemIcon(5)), 16) << "C3B shows no picture";
      EXPECT_EQ(hand->count(), 9);
      EXPECT_EQ(hand->EntryName(1), "AL_MA1");
      EXPECT_GT(InkOf(hand->itemIcon(1)), 4) << "the hand lever shows no picture";
      EXPECT_EQ(InkOf(hand->itemIcon(0)), 0) << "no actuation draws nothing";
      ChooseLeverAndSpringValve(dialog);
    }
    dialog.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_user_dialog.png");
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(program_window_test::Trigger(MenuEntry(frame, names::kCmdLibraryItemFirst + item),
                                           names::kCmdLibraryItemFirst + item));
  WAIT_UNTIL(answered);
  WAIT_EQ(ValvesOn(row).size(), size_t{1});
  KbObject* valve = ValvesOn(row)[0];
  WAIT_EQ(kb::ReadSlot<int>(valve, "BODY_COUNT").value_or(0), 2);

  // Two cells from the rest position on; neither the lever nor the spring carries a gate,
  // so every gate leaves the circuit's wiring.
  EXPECT_EQ(ValueClassOfPos(valve), "(1\tC3P) (2\tC3B)");
  EXPECT_EQ(Text(valve, "POS"), "(1\tC3P)");
  EXPECT_EQ(Text(valve, "ACTUATION_L_MA"), "AL_MA1");
  EXPECT_EQ(Text(valve, "SPRING_R"), "TRUE");
  for (int g = kFirstGate; g < kFirstGate + kGateCount; ++g) {
    SCOPED_TRACE(g);
    ASSERT_NE(Gate(valve, g), nullptr);
    EXPECT_EQ(Gate(valve, g)->mark, kMarkInternal);
  }
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  view->viewport()->repaint();
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_user_configured.png"));
  const SheetDump configured = Dump(row);

  // With the options file's "Klang/Ventil" on, the click also plays the valve's sound from the
  // base folder, through a player that notes what it was given.
  GetShellSettings().options.sound_valve = 1;
  const fs::path played = scratch_ / "played.txt";
  const platform::SoundOutput player{
      [] { return true; }, {"/bin/sh", "-c", "printf '%s\\n' \"$0\" >> '" + played.string() + "'"}};
  platform::SetSoundOutput(&player);

  // Run: the valve's open ports are reported and the run asked for; a click switches the valve
  // to its second position, Stop puts it back.
  box.AddAnswer(platform::kIdOk);
  box.AddAnswer(platform::kIdYes);
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStartRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
  const QPoint on_valve = PixelHitting(view, row, valve);
  ASSERT_GE(on_valve.x(), 0) << "no pixel of the view hits the valve";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on_valve);
  WAIT_EQ(StateOf(valve), "(2\tC3B)");
  const std::string hiss = (base / "snd" / "valve.wav").string();
  WAIT_EQ(FileBytes(played.string()), hiss + "\n");
  EXPECT_EQ(FileBytes(hiss).substr(0, 4), "RIFF");
  platform::SetSoundOutput(nullptr);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_user_switched.png"));
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdStopRun);
  WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
  EXPECT_EQ(StateOf(valve), "(1\tC3P)");

  // Ctrl+Z takes the configuration back; Ctrl+Y brings it again.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  WAIT_UNTIL(ValvesOn(row).size() != 1 ||
             kb::ReadSlot<int>(ValvesOn(row)[0], "BODY_COUNT").value_or(0) != 2);
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  WAIT_EQ(Dump(row), configured);
  ASSERT_EQ(ValvesOn(row).size(), size_t{1});
  valve = ValvesOn(row)[0];

  // Save As, Close, and the recent list brings the same valve back.
  const std::string saved = (scratch_ / "work" / "valve_circuit.ct").string();
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  ASSERT_TRUE(fs::is_regular_file(saved));
  const SheetDump before_close = Dump(row);
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(app), 1);
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->text().contains("valve_circuit")) << recent->text().toStdString();
  recent->trigger();
  WAIT_EQ(SubWindows(app), 2);
  const int reopened = FindSheetByName(saved.c_str());
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(Dump(reopened), before_close);
  ASSERT_EQ(ValvesOn(reopened).size(), size_t{1});

  SheetView* reopened_view = ShownView(frame, reopened);
  ASSERT_NE(reopened_view, nullptr);
  // The component picture of the valve (no menu holds the command: it acts on the object of
  // the last context click). Without a picture of its own it is given one, as the demo's
  // components carry theirs.
  KbObject* pictured = ValvesOn(reopened)[0];
  DeselectAll(reopened, 1);
  if (kb::SlotText(pictured, circuit_slots::Sym(names::kSymTitle)) == nullptr) {
    kb::SetSlot(pictured, circuit_slots::Sym(names::kSymTitle),
                kb::Symbol{MakeSymbol("configurable valve", 1)});
    kb::SetSlot(pictured, circuit_slots::Sym(names::kSymPictureFile),
                kb::Symbol{MakeSymbol("combi_valve.bmp", 1)});
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawRect(20, 20, 160, 60);
    for (const char* folder : {"bmp16", "bmp4"}) {
      fs::create_directories(base / folder);
      ASSERT_TRUE(picture.save(QString::fromStdString((base / folder / "combi_valve.bmp").string()),
                               "BMP"));
    }
  }
  const int windows = SubWindows(app);
  auto picture_rows = [] {
    std::vector<int> rows;
    for (int r = 1; r < SheetRowCount(); ++r)
      if (const SheetRow* s = GetSheetRow(r); s != nullptr && s->type == kSheetPicture)
        rows.push_back(r);
    return rows;
  };
  const size_t asked = box.asked().size();
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(reopened), 1);
    WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), reopened);
    const QPoint at = PixelHitting(reopened_view, reopened, pictured);
    ASSERT_GE(at.x(), 0);
    // A right-click on it: the press and the context menu it asks for, closed unused.
    CloseNextPopup();
    QTest::mousePress(reopened_view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent asked_menu(QContextMenuEvent::Mouse, at,
                                 reopened_view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(reopened_view->viewport(), &asked_menu);
    QTest::mouseRelease(reopened_view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdComponentPicture);
    WAIT_EQ(picture_rows().size(), size_t{1});
    WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), picture_rows()[0]);
    EXPECT_EQ(SubWindows(app), windows + 1) << "one picture window, raised the second time";
  }
  EXPECT_EQ(box.asked().size(), asked) << box.asked().back().text;
  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_user_picture.png"));

  // The symbol search (no dialog answered by the user otherwise): "valve" lists the valve's
  // file, chosen and inserted into the reopened circuit.
  ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(reopened), 1);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), reopened);
  const int objects = ObjectsOn(reopened);
  std::string chosen;
  AnswerDialogWhenShown(kFindMatchSlider, [&](CTableDialog& dialog) {
    auto* words = qobject_cast<QLineEdit*>(dialog.control(kFindWordsEdit));
    auto* hits = qobject_cast<QListWidget*>(dialog.control(kFindHitList));
    if (words != nullptr && hits != nullptr) {
      QTest::keyClicks(words, "valve");
      // The hits are listed again as the words change.
      if (QTest::qWaitFor([&] { return hits->count() > 0; }, kGuiWaitMilliseconds)) {
        for (int i = 0; i < hits->count(); ++i)
          if (hits->item(i)->text().toLower().contains(
                  QString::fromStdString(Lower(valve_file.stem().string())))) {
            hits->setCurrentRow(i);
            chosen = hits->item(i)->text().toStdString();
          }
      }
    }
    dialog.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_user_search.png");
    QTest::mouseClick(dialog.control(chosen.empty() ? kIdCancel : kIdOk), Qt::LeftButton);
  });
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdFindAndInsertSymbol);
  ASSERT_FALSE(chosen.empty()) << "the search did not list the valve";
  WAIT_EQ(ValvesOn(reopened).size(), size_t{2});
  EXPECT_GT(ObjectsOn(reopened), objects);

  // The program ends with the valves still open: what they own goes with it.
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
  SetDialogRunner({});
}

// The 5/2-way valve the start folder ships, picked from the Components menu onto a new circuit:
// its set-up opens on the card's two positions; OK leaves it as the card has it, in the middle
// of what the window shows (not at the sheet's corner), drawn, with its gates on the circuit;
// while the circuit runs a click on it steps it to its other position.
TEST_F(ValveUserWindowTest, TheShippedFiveTwoValveLandsInViewWithItsGatesAndSwitches) {
  CMainFrame* started = StartOnDemo();
  ASSERT_NE(started, nullptr);
  CMainFrame& frame = *started;
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int item = LibraryItemOf("wegeventil_5_2.ct");
  ASSERT_GE(item, 0) << "the shipped 5/2-way valve is not in the library menu";
  const int row = NewCircuit(frame);
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);

  std::vector<std::string> shown;
  AnswerDialogWhenShown(kValveActuationLists[5], [&](CTableDialog& dialog) {
    for (int id : kValveBodyLists)
      if (auto* list = dynamic_cast<CSymbolComboBox*>(dialog.control(id)))
        shown.push_back(list->EntryName(list->currentIndex()));
    dialog.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_shipped_dialog.png");
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(program_window_test::Trigger(MenuEntry(frame, names::kCmdLibraryItemFirst + item),
                                           names::kCmdLibraryItemFirst + item));
  WAIT_UNTIL(!shown.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"C5B", "C5O", "", ""}));
  WAIT_EQ(ValvesOn(row).size(), size_t{1});
  KbObject* valve = ValvesOn(row)[0];
  EXPECT_EQ(ValueClassOfPos(valve), "(1\tC5B) (2\tC5O)");

  const int units = std::max(1, view->UnitsPerPixel());
  const QPoint middle = view->viewport()->rect().center();
  const QPoint placed = CentreOf(view, valve);
  constexpr int kCell = 136 * 1024;
  EXPECT_LE((placed - middle).manhattanLength(), 2 * kCell / units)
      << "valve at " << placed.x() << "," << placed.y() << ", window middle " << middle.x() << ","
      << middle.y();
  EXPECT_GT(valve->box[0], 0);
  EXPECT_GT(valve->box[1], 0);
  int gates = 0;
  for (KbObject* port :
       kb::ReadSlotElements<KbObject*>(valve, circuit_slots::Sym(names::kSymPortList))) {
    if (port == nullptr || port->sheet_row != row || port->mark == kMarkInternal) continue;
    ++gates;
    // Each gate lies on the valve's box, not where the card's sheet had it.
    EXPECT_GE(port->box[2], valve->box[0]);
    EXPECT_LE(port->box[0], valve->box[2]);
    EXPECT_GE(port->box[3], valve->box[1]);
    EXPECT_LE(port->box[1], valve->box[3]);
  }
  EXPECT_GT(gates, 0) << "the valve came without a port";
  view->viewport()->repaint();
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_shipped_placed.png"));
  ASSERT_NO_FATAL_FAILURE(SwitchAndStop(frame, box, row, "valve_shipped"));

  // Saved, closed and opened again, the valve slides the same way.
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  const std::string saved = (scratch_ / "work" / "five_two_valve.ct").string();
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  ASSERT_TRUE(fs::is_regular_file(saved));
  const int windows = SubWindows(*app_);
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(*app_), windows - 1);
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  WAIT_EQ(SubWindows(*app_), windows);
  const int reopened = FindSheetByName(saved.c_str());
  ASSERT_GT(reopened, 0);
  ASSERT_NE(ShownView(frame, reopened), nullptr);
  ASSERT_NO_FATAL_FAILURE(SwitchAndStop(frame, box, reopened, "valve_reopened"));
  SetFileCommandServices(program);
  SetDialogRunner({});
}

// The shipped 5/2-way valve placed as it comes, then set up again from its properties (a
// double-click) with a solenoid added on the left: the working ports stay where they were, the
// same ports, still wired ones; the gate of the solenoid's mark sits on it; none of the
// valve's ports was deleted. Saved and opened again, the same holds.
TEST_F(ValveUserWindowTest, TheShippedFiveTwoValveKeepsItsWorkingPortsWhenSetUpAgain) {
  CMainFrame* started = StartOnDemo();
  ASSERT_NE(started, nullptr);
  CMainFrame& frame = *started;
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int item = LibraryItemOf("wegeventil_5_2.ct");
  ASSERT_GE(item, 0) << "the shipped 5/2-way valve is not in the library menu";
  const int row = NewCircuit(frame);
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  bool placed = false;
  AnswerDialogWhenShown(kValveActuationLists[5], [&](CTableDialog& dialog) {
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
    placed = true;
  });
  ASSERT_TRUE(program_window_test::Trigger(MenuEntry(frame, names::kCmdLibraryItemFirst + item),
                                           names::kCmdLibraryItemFirst + item));
  WAIT_UNTIL(placed);
  WAIT_EQ(ValvesOn(row).size(), size_t{1});
  KbObject* valve = ValvesOn(row)[0];

  // What the user sees of it: its ports that are not internal, the five working ports among
  // them. The six gates are the ports the valve's "PLCtrl" names, the working ports none of them.
  const std::vector<std::pair<KbObject*, std::array<int, 4>>> shown = ShownPorts(valve);
  const long first_gate = FirstGateOf(valve);
  ASSERT_GT(first_gate, 0);
  std::vector<KbObject*> gates;
  for (long g = first_gate; g < first_gate + kGateCount; ++g) {
    gates.push_back(Gate(valve, static_cast<int>(g)));
    EXPECT_NE(gates.back(), nullptr) << "no gate" << g;
  }
  const auto is_gate = [&](KbObject* port) {
    return std::find(gates.begin(), gates.end(), port) != gates.end();
  };
  std::vector<std::pair<KbObject*, std::array<int, 4>>> working;
  std::copy_if(shown.begin(), shown.end(), std::back_inserter(working),
               [&](const auto& port) { return !is_gate(port.first); });
  EXPECT_EQ(working.size(), size_t{5});

  // Double-clicked, its properties open; their valve button opens the set-up, where a solenoid
  // is chosen on the left; OK there, then OK on the properties.
  bool chosen = false;
  AnswerDialogWhenShown(kPropertiesConfigureValve, [&](CTableDialog& properties) {
    AnswerDialogWhenShown(kValveActuationLists[5], [&](CTableDialog& dialog) {
      auto* solenoid = dynamic_cast<CSymbolComboBox*>(dialog.control(kValveActuationLists[2]));
      chosen = solenoid != nullptr;
      if (chosen) solenoid->setCurrentIndex(1);
      QTest::mouseClick(dialog.control(chosen ? kIdOk : kIdCancel), Qt::LeftButton);
    });
    QTest::mouseClick(properties.control(kPropertiesConfigureValve), Qt::LeftButton);
    QTest::mouseClick(properties.control(kIdOk), Qt::LeftButton);
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                     PixelHitting(view, row, valve));
  WAIT_UNTIL(chosen);
  WAIT_EQ(Text(valve, "ACTUATION_L_EL_PN"), std::string("AL_PE1"));
  WAIT_UNTIL(QApplication::activeModalWidget() == nullptr);
  view->viewport()->repaint();
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_shipped_set_up_again.png"));

  // Every port shown before is still the valve's, where it was.
  const auto shows_all_it_showed = [&](KbObject* v) {
    std::vector<std::array<int, 4>> now;
    for (const auto& [port, box] : ShownPorts(v)) now.push_back(box);
    for (const auto& [port, box] : shown)
      if (std::find(now.begin(), now.end(), box) == now.end()) return false;
    return true;
  };
  EXPECT_EQ(FirstGateOf(valve), first_gate);
  for (const auto& [port, box] : shown) {
    EXPECT_TRUE(IsValidObject(port));
    EXPECT_EQ(port->sheet_row, row);
    EXPECT_NE(port->mark, kMarkInternal);
    EXPECT_EQ(BoxOf(port), box);
  }
  EXPECT_TRUE(shows_all_it_showed(valve));
  // The first gate goes on the left solenoid's mark: on the circuit, left of the cells, which
  // stayed where they were, so left of every working port.
  KbObject* solenoid_gate = Gate(valve, static_cast<int>(first_gate));
  ASSERT_NE(solenoid_gate, nullptr);
  EXPECT_NE(solenoid_gate->mark, kMarkInternal);
  for (const auto& [port, box] : working) EXPECT_LT(solenoid_gate->box[2], box[0]);
  EXPECT_GE(solenoid_gate->box[0], valve->box[0]);

  // Saved, closed and opened again: the working ports are where they were.
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  const std::string saved = (scratch_ / "work" / "five_two_set_up_again.ct").string();
  dialogs.names = {saved};
  ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
  ASSERT_TRUE(fs::is_regular_file(saved));
  const int windows = SubWindows(*app_);
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(*app_), windows - 1);
  QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  WAIT_EQ(SubWindows(*app_), windows);
  const int reopened = FindSheetByName(saved.c_str());
  ASSERT_GT(reopened, 0);
  ASSERT_EQ(ValvesOn(reopened).size(), size_t{1});
  KbObject* read = ValvesOn(reopened)[0];
  EXPECT_EQ(FirstGateOf(read), first_gate);
  for (long g = first_gate; g < first_gate + kGateCount; ++g)
    EXPECT_NE(Gate(read, static_cast<int>(g)), nullptr) << "no gate" << g;
  EXPECT_TRUE(shows_all_it_showed(read));
  SetFileCommandServices(program);
  SetDialogRunner({});
}

// Placing a valve from the library is one action of the user's: one Ctrl+Z, which the Edit
// menu names after the insertion, takes the configured valve away; Redo, named after the
// insertion too, brings it back as configured; and neither moves the view the user zoomed.
TEST_F(ValveUserWindowTest, APlacedValveIsOneUndoStepThatKeepsTheView) {
  const fs::path valve_file = ValveSymbolFor(scratch_ / "base");
  CMainFrame* started = StartOnDemo();
  ASSERT_NE(started, nullptr);
  CMainFrame& frame = *started;
  const int item = LibraryItemOf(valve_file);
  ASSERT_GE(item, 0) << valve_file << " is not in the library menu";
  const int row = NewCircuit(frame);
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Click(frame, names::kCmdZoomOut));
  const SheetWindowInfo before = *GetSheetTable().windows->GetSheetWindowInfo(row);
  ASSERT_LT(before.zoom, 1.0);

  bool chosen = false;
  AnswerDialogWhenShown(kValveActuationLists[5], [&](CTableDialog& dialog) {
    chosen = ChooseLeverAndSpringValve(dialog);
    QTest::mouseClick(dialog.control(chosen ? kIdOk : kIdCancel), Qt::LeftButton);
  });
  ASSERT_TRUE(program_window_test::Trigger(MenuEntry(frame, names::kCmdLibraryItemFirst + item),
                                           names::kCmdLibraryItemFirst + item));
  WAIT_UNTIL(chosen);
  WAIT_EQ(ValvesOn(row).size(), size_t{1});
  WAIT_EQ(kb::ReadSlot<int>(ValvesOn(row)[0], "BODY_COUNT").value_or(0), 2);
  const SheetDump configured = Dump(row);
  QAction* undo = MenuEntry(frame, names::kCmdUndo);
  QAction* redo = MenuEntry(frame, names::kCmdRedo);
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_TRUE(undo->text().contains("Insert")) << undo->text().toStdString();
  auto view_kept = [&] {
    const SheetWindowInfo* now = GetSheetTable().windows->GetSheetWindowInfo(row);
    return now->zoom == before.zoom && now->scroll_x == before.scroll_x &&
           now->scroll_y == before.scroll_y;
  };

  view->setFocus();
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  WAIT_EQ(ObjectsOn(row), 0);
  EXPECT_FALSE(undo->isEnabled()) << "another step is left: " << undo->text().toStdString();
  EXPECT_TRUE(redo->text().contains("Insert")) << redo->text().toStdString();
  EXPECT_TRUE(view_kept()) << ZoomOf(row) << " after " << before.zoom;
  view->viewport()->repaint();
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/valve_placing_undone.png"));

  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  WAIT_EQ(Dump(row), configured);
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_TRUE(undo->text().contains("Insert")) << undo->text().toStdString();
  EXPECT_TRUE(view_kept()) << ZoomOf(row) << " after " << before.zoom;
  SetDialogRunner({});
}

}  // namespace
