// A session a user leaves and comes back to, through the real program started in-process: a
// component's picture window kept by the saved workspace at its size over three starts; an older
// circuit naming a class by its former name opened whole by File > Open; a circuit opened from
// a library window heading the File menu's recent files; the DDE mode an options file carries
// under either spelling reaching the circuit model and kept over a restart; and, with two
// windows on one sheet scrolled apart, the check's frame closing in on the active one.
#include <QEvent>
#include <QImage>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/session/session_lines.h"
#include "app/session/workspace_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/object_pixels.h"
#include "tests/app_support/picture_windows.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_support/window_pixels.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::ActiveSheet;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::Ink;
using program_window_test::MenuEntry;
using program_window_test::PictureRow;
using program_window_test::PixelHitting;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;
using program_window_test::Title;
using program_window_test::ViewOf;

constexpr char kCylinderTitle[] = "Double-acting cylinder";

// The child frame showing sheet `row`, null when none does.
QMdiSubWindow* FrameOf(CMainFrame& frame, int row) {
  SheetView* view = ViewOf(frame, row);
  return view != nullptr ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
}

class ReopenedSessionWindowTest : public program_window_test::ProgramWindowTest {
 protected:
  // Ends the running program as a user does, through its main window's close.
  void EndProgram() {
    CMainFrame& frame = *app_->MainFrame();
    frame.RequestApplicationExit();
    frame.close();
    app_->ExitInstance();
    app_.reset();
    kernel_.reset();
    // Its single-instance listener goes with it: the next start is a start, not a hand-over.
    services_of_start_.reset();
  }
  // Starts the program on `files` and waits for `windows` sheet windows.
  ::testing::AssertionResult StartWith(const std::vector<std::string>& files, int windows) {
    services_of_start_ = std::make_unique<ProgramStartupServices>();
    kernel_ = MakeProgramKernel();
    app_ = std::make_unique<CKestraneApp>(*services_of_start_, *kernel_);
    if (!app_->InitInstance(files, std::string(KESTRANE_BUILD_ROOT) + "/bin/kestrane"))
      return ::testing::AssertionFailure() << "the program did not start";
    if (!QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds))
      return ::testing::AssertionFailure() << SubWindows(*app_) << " windows, not " << windows;
    return ::testing::AssertionSuccess();
  }
  void TearDown() override {
    app_.reset();
    kernel_.reset();
    services_of_start_.reset();
    ProgramWindowTest::TearDown();
  }
  std::unique_ptr<ProgramStartupServices> services_of_start_;
};

// How the picture window was opened: the cylinder's picture command, or File > Open of a
// picture file.
enum class PictureWindow { kComponentPicture, kPictureFile };

void PrintTo(PictureWindow kind, std::ostream* out) {
  *out << (kind == PictureWindow::kComponentPicture ? "ComponentPicture" : "PictureFile");
}

class PictureWindowReopened : public ReopenedSessionWindowTest,
                              public ::testing::WithParamInterface<PictureWindow> {};

// A picture window beside the demo, saved with the workspace, comes back with the circuit at
// the size it was saved with, each time the workspace is read again as a start reads it.
TEST_P(PictureWindowReopened, ComesBackAtItsSizeOverThreeReadings) {
  const std::string demo = CopyOfDemo("demo.ct");
  const std::string picture_file = (scratch_ / "work" / "cylinder.bmp").string();
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/bmp16/cylinder.bmp", picture_file);
  fs::current_path(scratch_ / "work");
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(StartWith({demo}, 1));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ViewOf(frame, row);
  ASSERT_NE(view, nullptr);
  WAIT_UNTIL(view->Painted());

  std::string title;
  if (GetParam() == PictureWindow::kComponentPicture) {
    KbObject* cylinder = nullptr;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row && Title(o) &&
                                             std::string(Title(o)) == kCylinderTitle)
        cylinder = o;
    ASSERT_NE(cylinder, nullptr);
    // A click selects the cylinder, its picture command opens its picture.
    const QPoint at = PixelHitting(view, row, cylinder);
    ASSERT_GE(at.x(), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    WAIT_EQ(cylinder->mark, 1);
    frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdComponentPicture);
    title = kCylinderTitle;
  } else {
    ScriptedDialogs dialogs(&GetFileCommandServices());
    FileCommandServices* program = SetFileCommandServices(&dialogs);
    dialogs.names = {picture_file};
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    SetFileCommandServices(program);
    title = picture_file;
  }
  WAIT_UNTIL(PictureRow(title) > 0);
  QMdiSubWindow* picture = FrameOf(frame, PictureRow(title));
  ASSERT_NE(picture, nullptr);
  const QSize size = picture->size();

  for (int reading = 1; reading <= 3; ++reading) {
    SCOPED_TRACE("reading " + std::to_string(reading));
    ASSERT_TRUE(Click(frame, names::kCmdSaveWorkspace));
    // What a start does with the saved workspace: its windows closed, the file's opened.
    OpenWorkspace(nullptr, SessionBaseName().c_str(), 1);
    WAIT_EQ(SubWindows(*app_), 2);
    ASSERT_GT(FindSheetByName(demo.c_str()), 0);
    const int shown = PictureRow(title);
    ASSERT_GT(shown, 0);
    picture = FrameOf(frame, shown);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), size);
    SheetView* picture_view = ViewOf(frame, shown);
    ASSERT_NE(picture_view, nullptr);
    WAIT_UNTIL(picture_view->Painted());
    EXPECT_GT(Ink(picture_view->grab().toImage()), 0) << "the cylinder's picture is shown";
  }
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  EXPECT_TRUE(frame.grab().save(
      QString(KESTRANE_TEST_OUTPUT) + "/picture_window_read_again_" +
      (GetParam() == PictureWindow::kComponentPicture ? "component" : "file") + ".png"));
  EndProgram();
}

INSTANTIATE_TEST_SUITE_P(BesideTheDemo, PictureWindowReopened,
                         ::testing::Values(PictureWindow::kComponentPicture,
                                           PictureWindow::kPictureFile));

// An older circuit's contact names its class by the name it had before: opened by File > Open,
// the contact is there, of the class under its new name, drawn with what that class holds.
TEST_F(ReopenedSessionWindowTest, OlderCircuitNamingAFormerClassNameOpensWhole) {
  const fs::path base = scratch_ / "base";
  fs::create_directories(base / "aq");
  // The knowledge base knows the class only under its new name.
  fs::copy_file(std::string(KESTRANE_OLD_CLASS_FOLDER) + "/aq/basis.kb", base / "aq" / "basis.kb");
  const std::string older = (scratch_ / "work" / "older.ct").string();
  fs::copy_file(std::string(KESTRANE_OLD_CLASS_FOLDER) + "/older.ct", older);
  fs::current_path(scratch_ / "work");
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(StartWith({}, 0));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  ASSERT_NE(FindObject("E_S011"), nullptr);

  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  dialogs.names = {older};
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  WAIT_UNTIL(FindSheetByName(older.c_str()) > 0);
  const int row = FindSheetByName(older.c_str());
  SetFileCommandServices(program);
  KbObject* contact = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row) {
      const char* designation = kb::SlotText(o, "designation");
      if (designation != nullptr && std::string(designation) == "K7") contact = o;
    }
  ASSERT_NE(contact, nullptr) << "the contact was left out";
  EXPECT_TRUE(IsInstanceOf(contact, "E_S011"));
  ASSERT_NE(Title(contact), nullptr);
  EXPECT_STREQ(Title(contact), "Renamed contact");
  ASSERT_NE(kb::SlotText(contact, "symbol"), nullptr);
  EXPECT_STREQ(kb::SlotText(contact, "symbol"), "SWITCHNO");
  SheetView* view = ViewOf(frame, row);
  ASSERT_NE(view, nullptr);
  WAIT_UNTIL(view->Painted());
  EXPECT_GE(PixelHitting(view, row, contact).x(), 0) << "the contact is drawn";
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  EndProgram();
}

// A circuit opened with a double-click in a library window is a file the user opened: the File
// menu's recent files show it first.
TEST_F(ReopenedSessionWindowTest, CircuitOpenedFromTheLibraryHeadsTheRecentFiles) {
  const fs::path base = scratch_ / "base";
  fs::create_directories(base / "sym" / "valves");
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/demo.ct",
                base / "sym" / "valves" / "valve.ct");
  fs::current_path(scratch_ / "work");
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(StartWith({}, 0));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  // The symbol folder from the menu, its valves folder and then the valve with double-clicks.
  auto double_click = [&](int library, const std::string& file) -> ::testing::AssertionResult {
    KbObject* entry = nullptr;
    for (KbObject* e : LibraryEntries(library))
      if (LibraryEntryFile(e) == file) entry = e;
    if (entry == nullptr) return ::testing::AssertionFailure() << "no entry " << file;
    SheetView* view = ViewOf(frame, library);
    if (view == nullptr || !QTest::qWaitFor([&] { return view->Painted(); }, kGuiWaitMilliseconds))
      return ::testing::AssertionFailure() << "the library window is not shown";
    const QPoint at = CentreOf(view, entry);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return ::testing::AssertionSuccess();
  };
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  const std::string sym = (base / "sym").string();
  WAIT_UNTIL(FindLibrarySheet(sym) > 0);
  ASSERT_TRUE(double_click(FindLibrarySheet(sym), "valves"));
  const std::string valves = (base / "sym" / "valves").string();
  WAIT_UNTIL(FindLibrarySheet(valves) > 0);
  ASSERT_TRUE(double_click(FindLibrarySheet(valves), "valve.ct"));
  const std::string circuit = valves + "/valve.ct";
  WAIT_UNTIL(FindSheetByName(circuit.c_str()) > 0);

  QAction* first = MenuEntry(frame, names::kCmdRecentFileFirst);
  ASSERT_NE(first, nullptr) << "no recent file in the File menu";
  EXPECT_TRUE(first->isEnabled());
  EXPECT_NE(first->text().toStdString().find("valve.ct"), std::string::npos)
      << first->text().toStdString();
  ASSERT_TRUE(GetRecentFileList()[0].has_value());
  EXPECT_EQ(*GetRecentFileList()[0], circuit);
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  EndProgram();
}

// The options file's lines, read as the program reads them.
std::vector<std::string> OptionLines(const std::string& path) {
  return session::ReadSessionFile(path, names::StringTableText(names::kStrOptionsFileType)).lines;
}

class DdeModeOfTheOptionsFile : public ReopenedSessionWindowTest,
                                public ::testing::WithParamInterface<int> {};

// An options file that carries the DDE mode under its other spelling, as other writers of the
// file do: the circuit model takes it (the model's own default is on, the program's off, so
// each value shows whether it arrived), and the program writes it back under its own key.
TEST_P(DdeModeOfTheOptionsFile, ReachesTheModelAndIsWrittenBack) {
  const int mode = GetParam();
  fs::current_path(scratch_ / "work");
  const fs::path misc = scratch_ / "base" / "misc";
  fs::create_directories(misc);
  const std::string options =
      (misc / (std::string(names::StringTableText(names::kStrSessionBaseWord)) + ".opt")).string();
  const char* type = names::StringTableText(names::kStrOptionsFileType);
  std::ofstream(options, std::ios::binary)
      << session::HeaderLines(type) + session::EncipherLine("ANI_SPEED 5\n") +
             session::EncipherLine("DDE_DUV_MODE " + std::to_string(mode) + "\n");
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(StartWith({}, 0));
  ASSERT_EQ(OptionsFileName(SessionBaseName()), options);
  EXPECT_EQ(GetCircuitHost().Options().dde_duv_mode, mode);
  ASSERT_TRUE(Click(*app_->MainFrame(), names::kCmdSaveWorkspace));
  int kept = -1;
  for (const std::string& line : OptionLines(options))
    if (line.rfind("DDE_VRN_MODE ", 0) == 0) kept = std::stoi(line.substr(13));
  EXPECT_EQ(kept, mode);
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  EndProgram();
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, DdeModeOfTheOptionsFile, ::testing::Values(0, 1));

// What a view showed at each of its paints while the check ran.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(SheetView* view) : view_(view) {
    view->viewport()->installEventFilter(this);
  }
  ~PaintRecorder() override { view_->viewport()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) shown.push_back(view_->ScreenImage().copy());
    return false;
  }
  std::vector<QImage> shown;

 private:
  SheetView* view_;
};

// Pixels of column `x` (rows from a quarter to three quarters down) that differ between two
// pictures of a view.
int ChangedInColumn(const QImage& a, const QImage& b, int x) {
  int changed = 0;
  for (int y = a.height() / 4; y < a.height() * 3 / 4; ++y)
    changed += a.pixel(x, y) != b.pixel(x, y);
  return changed;
}

// Two windows on the demo, the second scrolled away from the first: the check, run from the
// second, closes its frame in from the second's edges, in the second.
TEST_F(ReopenedSessionWindowTest, CheckFrameClosesInOnTheActiveOfTwoWindows) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(StartWith({demo}, 1));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* first = ViewOf(frame, row);
  ASSERT_NE(first, nullptr);
  WAIT_UNTIL(first->Painted());
  // A fault for the check to show: a copy of the valve pasted, its ports open.
  KbObject* valve = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row && Title(o) &&
                                           std::string(Title(o)) == "Solenoid valve")
      valve = o;
  ASSERT_NE(valve, nullptr);
  QTest::mouseClick(first->viewport(), Qt::LeftButton, Qt::NoModifier,
                    PixelHitting(first, row, valve));
  WAIT_EQ(valve->mark, 1);
  ASSERT_TRUE(Click(frame, names::kCmdCopy));
  ASSERT_TRUE(Click(frame, names::kCmdPaste));
  WAIT_UNTIL(valve->mark != 1);
  DeselectAll(row, 1);

  // A new window on the sheet (the Window menu's entry): a second window on the sheet, small,
  // scrolled to the far corner.
  frame.OnMenuCommand(names::kCmdNewWindow);
  WAIT_EQ(SubWindows(*app_), 2);
  SheetView* second = nullptr;
  for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
    if (auto* v = qobject_cast<SheetView*>(child->widget()); v != nullptr && v != first) second = v;
  ASSERT_NE(second, nullptr);
  for (SheetView* v : {first, second}) v->parentWidget()->resize(420, 320);
  frame.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
  second->horizontalScrollBar()->setValue(second->horizontalScrollBar()->maximum());
  second->verticalScrollBar()->setValue(second->verticalScrollBar()->maximum());
  first->horizontalScrollBar()->setValue(0);
  first->verticalScrollBar()->setValue(0);
  WAIT_UNTIL(second->ScrollX() > 100 && first->ScrollX() == 0);
  WAIT_EQ(ActiveSheet(), row);
  QTest::qWait(0);
  first->viewport()->repaint();
  second->viewport()->repaint();
  const QImage first_before = first->ScreenImage().copy();
  const QImage second_before = second->ScreenImage().copy();

  SheetVisibleArea area;
  ASSERT_TRUE(GetCircuitHost().GetSheetVisibleArea(row, &area));
  EXPECT_EQ(area.scroll_x, second->ScrollX() * second->UnitsPerPixel()) << "the active window's";

  auto first_paints = std::make_unique<PaintRecorder>(first);
  auto second_paints = std::make_unique<PaintRecorder>(second);
  ASSERT_TRUE(Click(frame, names::kCmdCheckCircuit));
  WAIT_EQ(box.asked().size(), 1u);
  // The frame's first picture lies on the second window's own edges.
  const std::vector<QImage> first_shown = first_paints->shown;
  const std::vector<QImage> second_shown = second_paints->shown;
  first_paints.reset();
  second_paints.reset();
  ASSERT_FALSE(second_shown.empty());
  int framed = 0;
  for (const QImage& shown : second_shown)
    if (shown.size() == second_before.size() && ChangedInColumn(shown, second_before, 0) > 20)
      ++framed;
  EXPECT_GT(framed, 0) << "no frame along the active window's left edge";
  // The other window shows no frame closing in: at most the final repaint.
  int first_changes = 0;
  for (const QImage& shown : first_shown)
    first_changes += shown.size() == first_before.size() && shown != first_before;
  EXPECT_LE(first_changes, 2);
  EXPECT_GT(second_shown.size(), first_shown.size());
  EndProgram();
}

}  // namespace
