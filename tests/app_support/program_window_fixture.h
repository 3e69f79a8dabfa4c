#pragma once
// What the tests that start the real program in-process share: scratch base, config and runtime
// folders in the environment the program reads, the file dialog answered from a script, and a
// look at the sheet windows the user sees.
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QString>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/file_commands/testing/file_command_services_defaults.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/menus/menu_node.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"
#include "app/qt/qt_menu_surface.h"
#include "app/program/sheet_view.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "commands/command_ids.h"

namespace program_window_test {

// The program's services with the file dialog answered from a script.
class ScriptedDialogs : public file_commands::testing::FileCommandServicesDefaults {
 public:
  explicit ScriptedDialogs(FileCommandServices* program) : program_(program) {}
  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override {
    ++asked;
    last_request = request;
    if (names.empty()) return false;
    *chosen = names.front();
    names.pop_front();
    return true;
  }
  std::string BaseFolder() override { return program_->BaseFolder(); }
  int ImportDxfIntoSheet(int row, const std::string& path) override {
    return program_->ImportDxfIntoSheet(row, path);
  }
  // Pictures are the program's own.
  PictureReading MeasurePicture(const std::string& path, PictureKind kind, int* width,
                                int* height) override {
    return program_->MeasurePicture(path, kind, width, height);
  }
  void SetPictureKind(int row, int kind) override { program_->SetPictureKind(row, kind); }
  int OpenProject(const std::string& path) override { return program_->OpenProject(path); }
  std::deque<std::string> names;
  FileDialogRequest last_request;
  int asked = 0;

 private:
  FileCommandServices* program_;
};

inline int SubWindows(CKestraneApp& app) {
  return static_cast<int>(app.MainFrame()->MdiArea()->subWindowList().size());
}

// Scratch folders for one program start: base, config, runtime (0700), work and a home of its
// own, so nothing of an earlier session reaches the new user.
class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kestrane-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    for (const char* sub : {"base", "config", "runtime", "work", "home"})
      fs::create_directories(scratch_ / sub);
    fs::permissions(scratch_ / "runtime", fs::perms::owner_all);
    setenv("KESTRANE_HOME", (scratch_ / "base").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch_ / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch_ / "runtime").c_str(), 1);
    if (const char* home = std::getenv("HOME")) saved_home_ = home;
    setenv("HOME", (scratch_ / "home").c_str(), 1);
    saved_folder_ = fs::current_path();
  }
  void TearDown() override {
    // The program ends before its folders go.
    app_.reset();
    kernel_.reset();
    std::filesystem::current_path(saved_folder_);
    setenv("HOME", saved_home_.c_str(), 1);
    std::filesystem::remove_all(scratch_);
  }
#ifdef KESTRANE_BUILD_ROOT
  // A copy of the build's demo circuit in the work folder; its path.
  std::string CopyOfDemo(const std::string& name) {
    const std::string copy = (scratch_ / "work" / name).string();
    std::filesystem::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/demo.ct", copy);
    return copy;
  }
  // Starts the real program on `files` as the build's program would start (or as `program`,
  // a program file in another tree, would) and waits until it shows a window for each; the
  // program is app_, once per test program.
  ::testing::AssertionResult StartProgram(const std::vector<std::string>& files,
                                          const std::string& program = {}) {
    kernel_ = MakeProgramKernel();
    app_ = std::make_unique<CKestraneApp>(services_, *kernel_);
    if (!app_->InitInstance(
            files, program.empty() ? std::string(KESTRANE_BUILD_ROOT) + "/bin/kestrane" : program))
      return ::testing::AssertionFailure() << "the program did not start";
    const int windows = static_cast<int>(files.size());
    if (!QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds))
      return ::testing::AssertionFailure() << SubWindows(*app_) << " windows, not " << windows;
    return ::testing::AssertionSuccess();
  }
#endif

  std::filesystem::path scratch_;
  std::filesystem::path saved_folder_;
  std::string saved_home_;
  ProgramStartupServices services_;
  std::unique_ptr<ProgramKernel> kernel_;
  std::unique_ptr<CKestraneApp> app_;
};

// The title of the window that shows sheet `row`; empty when none does.
inline QString TitleOf(CKestraneApp& app, int row) {
  for (QMdiSubWindow* child : app.MainFrame()->MdiArea()->subWindowList()) {
    auto* view = qobject_cast<SheetView*>(child->widget());
    if (view && view->SheetNumber() == row) return child->windowTitle();
  }
  return QString();
}

// Every entry of `menu` and its sub-menus that runs a command (no separators, no sub-menus).
inline void LeafActions(const QMenu* menu, std::vector<QAction*>& out) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu() != nullptr)
      LeafActions(action->menu(), out);
    else
      out.push_back(action);
  }
}

// The menu bar's entry that sends `message` (a command's message, or one of the window menu's
// own such as the window list), null when no menu holds it.
inline QAction* MessageEntry(CMainFrame& frame, int message) {
  std::vector<QAction*> leaves;
  for (const QAction* top : frame.menuBar()->actions())
    if (top->menu()) LeafActions(top->menu(), leaves);
  for (QAction* leaf : leaves)
    if (leaf->property(kMessageIdProperty).toInt() == message) return leaf;
  return nullptr;
}

// The menu bar's entry of `command`, null when no menu holds it.
inline QAction* MenuEntry(CMainFrame& frame, int command) {
  return MessageEntry(frame, names::kMenuMessageBase + command);
}

// Triggers a menu entry or button as a click would: only an enabled one does anything.
inline ::testing::AssertionResult Trigger(QAction* action, int command) {
  if (action == nullptr) return ::testing::AssertionFailure() << command << " is not shown";
  if (!action->isEnabled()) return ::testing::AssertionFailure() << command << " is greyed";
  action->trigger();
  return ::testing::AssertionSuccess();
}

// Clicks the menu bar's entry of `command`.
inline ::testing::AssertionResult Click(CMainFrame& frame, int command) {
  return Trigger(MenuEntry(frame, command), command);
}

// The view that shows sheet `row`, null when none does.
inline SheetView* ViewOf(CMainFrame& frame, int row) {
  for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
    if (auto* view = qobject_cast<SheetView*>(child->widget()); view && view->SheetNumber() == row)
      return view;
  return nullptr;
}

// The sheet's view, maximised, painted once and focused; null when it is not shown.
inline SheetView* ShownView(CMainFrame& frame, int row) {
  SheetView* view = ViewOf(frame, row);
  if (view == nullptr) return nullptr;
  view->parentWidget()->showMaximized();
  if (!QTest::qWaitFor([&] { return view->Painted(); }, kGuiWaitMilliseconds)) return nullptr;
  view->setFocus();
  return view;
}

// The zoom of the window that shows sheet `row`, 0 without one.
inline double ZoomOf(int row) {
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  return info != nullptr ? info->zoom : 0.0;
}

// The objects of a row marked selected, read from the objects themselves.
inline int Marked(int row) {
  int marked = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    marked += o != nullptr && o->sheet_row == row && o->mark == 1;
  }
  return marked;
}

// The view's client pixel of the drawing point (x, y).
inline QPoint PixelOf(SheetView* view, int x, int y) {
  const int units = std::max(1, view->UnitsPerPixel());
  return {x / units - view->ScrollX(), y / units - view->ScrollY()};
}

inline QPoint CentreOf(SheetView* view, const KbObject* o) {
  return PixelOf(view, (o->box[0] + o->box[2]) / 2, (o->box[1] + o->box[3]) / 2);
}

// The components of a sheet a user can grab: framed, neither port, text nor group.
inline std::vector<KbObject*> Components(int row) {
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

// A point of the view `clearance` pixels clear of every object's box, searched from the bottom
// right corner leftwards and upwards; false when the drawing leaves none.
inline bool EmptyPoint(SheetView* view, int row, QPoint* out, int clearance) {
  const QRect area = view->viewport()->rect().adjusted(4, 4, -4, -4);
  for (int y = area.bottom(); y > area.top(); y -= 4) {
    for (int x = area.right(); x > area.left(); x -= 4) {
      bool covered = false;
      for (int i = 2; i < ObjectTableCount() && !covered; ++i) {
        KbObject* o = ObjectTableEntry(i);
        if (o == nullptr || o->sheet_row != row) continue;
        const QRect box(PixelOf(view, o->box[0], o->box[1]), PixelOf(view, o->box[2], o->box[3]));
        covered =
            box.normalized().adjusted(-clearance, -clearance, clearance, clearance).contains(x, y);
      }
      if (!covered) {
        *out = QPoint(x, y);
        return true;
      }
    }
  }
  return false;
}

// A file's bytes, and a saved circuit's without its first line, which carries the save's time.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string AfterStamp(const std::string& path) {
  const std::string bytes = FileBytes(path);
  const size_t end = bytes.find('\n');
  return end == std::string::npos ? std::string() : bytes.substr(end + 1);
}

}  // namespace program_window_test
