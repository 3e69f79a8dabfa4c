// Everything a user can reach, tried in every state: each menu leaf, toolbar button, command
// row without a place in the menus and sheet key of the real program, with nothing, one object
// or everything selected on the demo, while it runs, over a library window and on the
// knowledge-base row; once answered OK / Yes (files named in a scratch folder) and, when it
// asked anything, once Cancel / No. Each try starts from the freshly opened demo. After each:
// no internal error reported, no hang, the sheet table, the windows, the objects and their
// referrers agree and the active view paints. A failure names the entry, the state and the
// pass.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_switch/command_switch.h"
#include "app/file_commands/file_commands.h"
#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/qt/qt_menu_surface.h"
#include "app/services/command_path.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "commands/command_tables.h"
#include "core/error_report.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/help_viewer.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/kb_types.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "platform/message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::LeafActions;
using program_window_test::SubWindows;

// The shards run side by side as tests of their own; each takes every Nth entry.
constexpr int kShards = 8;
constexpr auto kHangLimit = std::chrono::seconds(10);

enum class State { kNone, kOne, kAll, kRunning, kLibrary, kKnowledgeBase };
constexpr State kStates[] = {State::kNone,    State::kOne,     State::kAll,
                             State::kRunning, State::kLibrary, State::kKnowledgeBase};
const char* StateName(State state) {
  switch (state) {
    case State::kNone:
      return "nothing selected";
    case State::kOne:
      return "one selected";
    case State::kAll:
      return "all selected";
    case State::kRunning:
      return "running";
    case State::kLibrary:
      return "library window";
    case State::kKnowledgeBase:
      return "knowledge-base row";
  }
  return "?";
}
enum class Pass { kAccept, kRefuse };
const char* PassName(Pass pass) { return pass == Pass::kAccept ? "OK/Yes" : "Cancel/No"; }

// The window menu's own entries (the list, the numbered windows) send messages of their own,
// no commands.
bool IsWindowEntry(int message) {
  return message >= names::kCmdWindowList && message <= names::kCmdNumberedWindowLast;
}

// What the user does: a command by its menu entry or button (a greyed one through the frame,
// as a stale state would), a command row straight through the switch, or a key on the view.
struct Entry {
  enum Kind { kMenu, kToolbar, kUnplaced, kKey } kind;
  int command = 0;  // a menu entry's message id, else the command
  int key = 0;      // the key, or the button's place in the strip
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  std::string Name() const {
    static const char* kinds[] = {"menu", "toolbar", "command row", "key"};
    if (kind == kKey)
      return std::string(kinds[kind]) + " " +
             QKeySequence(key | modifiers).toString().toStdString();
    if (kind == kToolbar) return std::string(kinds[kind]) + " button " + std::to_string(key);
    if (kind == kMenu && IsWindowEntry(command)) return "window entry " + std::to_string(command);
    if (kind == kMenu) return "menu " + std::to_string(command - names::kMenuMessageBase);
    return std::string(kinds[kind]) + " " + std::to_string(command);
  }
};

// Internal errors the program is to report in a state the sweep makes: the component picture
// of a component whose class has no title.
struct ExpectedReport {
  int command;
  long code;
};
constexpr ExpectedReport kExpectedReports[] = {{names::kCmdComponentPicture, 542}};

bool Expected(const Entry& entry, const std::string& report) {
  const int command =
      entry.kind == Entry::kMenu ? entry.command - names::kMenuMessageBase : entry.command;
  for (const ExpectedReport& expected : kExpectedReports)
    if (entry.kind != Entry::kKey && command == expected.command &&
        report.find(FormatErrorCode(expected.code, kKbModuleA, kKbModuleB)) != std::string::npos)
      return true;
  return false;
}

// Commands that end the program or its session: tried by the tests of the start and the end.
bool EndsTheProgram(int command) { return command == names::kCmdExit; }

// The keys of the sheet table, as a user presses them.
std::vector<Entry> SheetKeys() {
  std::vector<Entry> keys;
  const std::pair<int, Qt::KeyboardModifiers> pressed[] = {
      {Qt::Key_Escape, Qt::NoModifier},     {Qt::Key_C, Qt::ControlModifier},
      {Qt::Key_V, Qt::ControlModifier},     {Qt::Key_X, Qt::ControlModifier},
      {Qt::Key_NumberSign, Qt::NoModifier}, {Qt::Key_P, Qt::NoModifier},
      {Qt::Key_Q, Qt::NoModifier},          {Qt::Key_I, Qt::NoModifier},
      {Qt::Key_U, Qt::NoModifier},          {Qt::Key_V, Qt::NoModifier},
      {Qt::Key_O, Qt::NoModifier},          {Qt::Key_E, Qt::NoModifier},
      {Qt::Key_F, Qt::NoModifier},          {Qt::Key_G, Qt::NoModifier},
      {Qt::Key_Plus, Qt::NoModifier},       {Qt::Key_Space, Qt::NoModifier},
      {Qt::Key_Minus, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
      {Qt::Key_Down, Qt::NoModifier},       {Qt::Key_Left, Qt::NoModifier},
      {Qt::Key_Right, Qt::NoModifier},      {Qt::Key_Insert, Qt::ControlModifier},
      {Qt::Key_Delete, Qt::ShiftModifier},  {Qt::Key_Insert, Qt::ShiftModifier},
      {Qt::Key_F1, Qt::NoModifier},
  };
  for (const auto& [key, modifiers] : pressed) keys.push_back({Entry::kKey, 0, key, modifiers});
  return keys;
}

// Answers every box by the pass, and keeps what an internal error said.
class SweepMessageBox final : public platform::MessageBoxService {
 public:
  Pass pass = Pass::kAccept;
  std::vector<std::string> errors;
  std::string last;  // the last question, for a failure's message
  int shown = 0;
  int Show(int, const std::string& text, unsigned flags) override {
    ++shown;
    last = text;
    if (text.find(error_prefix_) != std::string::npos) errors.push_back(text);
    const bool accept = pass == Pass::kAccept;
    for (unsigned button : {accept ? platform::kMbOk : platform::kMbCancel,
                            accept ? platform::kMbYes : platform::kMbNo,
                            accept ? platform::kMbYes : platform::kMbCancel})
      if (flags & button) return static_cast<int>(button);
    return platform::FirstButtonAnswer(flags);
  }

 private:
  // The words before the code, in whatever language the program speaks.
  const std::string error_prefix_ = [] {
    const std::string text = FormatErrorCode(918273645, kKbModuleA, kKbModuleB);
    return text.substr(0, text.find("918273645"));
  }();
};

// The file dialog: a name in the scratch folder with the offered extension, or Cancel.
class SweepFileDialogs final : public program_window_test::ScriptedDialogs {
 public:
  SweepFileDialogs(FileCommandServices* program, fs::path folder, fs::path demo)
      : ScriptedDialogs(program), folder_(std::move(folder)), demo_(std::move(demo)) {}
  Pass pass = Pass::kAccept;
  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override {
    ++asked;
    if (pass == Pass::kRefuse) return false;
    std::string extension = ".ct";
    if (const size_t star = request.filter.find("*."); star != std::string::npos)
      extension = request.filter.substr(star + 1, request.filter.find(';', star) - star - 1);
    const fs::path name = folder_ / ("answer" + std::to_string(asked) + extension);
    // To open, a circuit that is there; to save, a name that is free.
    std::error_code ignored;
    fs::remove(name, ignored);
    if (!request.save && extension == ".ct") fs::copy_file(demo_, name, ignored);
    *chosen = name.string();
    return true;
  }

 private:
  fs::path folder_;
  fs::path demo_;
};

// Ends the process with the entry, state and pass named when one try runs past the limit.
class HangWatch {
 public:
  HangWatch()
      : thread_([this] {
          std::unique_lock lock(mutex_);
          while (!done_) {
            const unsigned long seen = tries_;
            if (!changed_.wait_for(lock, limit_ * stretch_,
                                   [&] { return done_ || tries_ != seen; }) &&
                busy_) {
              std::fprintf(stderr, "HANG over %d s: %s\n",
                           static_cast<int>(limit_.count() * stretch_), what_.c_str());
              std::fflush(stderr);
              _exit(3);
            }
          }
        }) {}
  ~HangWatch() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  // `stretch` times the limit: a page printed at the printer's resolution takes seconds under
  // the sanitizers.
  void Begin(const std::string& what, int stretch = 1) {
    std::lock_guard lock(mutex_);
    what_ = what;
    stretch_ = stretch;
    busy_ = true;
    ++tries_;
    changed_.notify_all();
  }
  void End() {
    std::lock_guard lock(mutex_);
    busy_ = false;
    ++tries_;
    changed_.notify_all();
  }

 private:
  // KESTRANE_SWEEP_HANG_SECONDS waits longer, to look at a hang in a debugger.
  const std::chrono::seconds limit_ = [] {
    const char* given = std::getenv("KESTRANE_SWEEP_HANG_SECONDS");
    return given != nullptr ? std::chrono::seconds(std::atoi(given)) : kHangLimit;
  }();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string what_;
  unsigned long tries_ = 0;
  int stretch_ = 1;
  bool busy_ = false;
  bool done_ = false;
  std::thread thread_;
};

bool Live(const KbObject* object, const std::set<const KbObject*>& live) {
  return live.count(object) != 0;
}

// Every sheet window shows a row in use; every placed object lies on a row in use; every OBJECT
// value points at a live object that lists its holder as a referrer as often as it is held,
// and every referrer entry is such a holder. Empty when all agree, else what does not.
std::string Disagreements(CMainFrame& frame) {
  std::string found;
  for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
    if (auto* view = qobject_cast<SheetView*>(child->widget())) {
      const SheetRow* row = GetSheetRow(view->SheetNumber());
      if (row == nullptr || row->type == kSheetFree)
        found += "window of free row " + std::to_string(view->SheetNumber()) + "; ";
    }
  std::set<const KbObject*> live;
  for (int i = 0; i < ObjectTableCount(); ++i)
    if (const KbObject* o = ObjectTableEntry(i)) live.insert(o);
  std::map<std::pair<const KbObject*, const KbObject*>, int> held;  // (target, holder)
  for (int i = 0; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr) continue;
    // Row 255 is no row: the root and the nil object.
    if (o->sheet_row > 0 && o->sheet_row != 255 && o->mark != 4) {
      const SheetRow* row = GetSheetRow(o->sheet_row);
      if (row == nullptr || row->type == kSheetFree)
        found += std::string(o->name) + " on free row " + std::to_string(o->sheet_row) + "; ";
    }
    for (int s = 0; s < o->slot_count; ++s) {
      const KbSlot* slot = o->slots[s];
      for (int f = 0; f < slot->facet_count; ++f) {
        const KbFacet* facet = slot->facets[f];
        if (facet == nullptr || facet->type != kKbObjectValue) continue;
        std::vector<KbValue> words;
        const int count = f == 0 ? GetSlotValueCount(o, slot->name) : -1;
        if (count < 0) {
          words.push_back(facet->value);
        } else if (const KbValue* elements = kb::ElementsOf(facet)) {
          words.assign(elements, elements + count);
        }
        for (KbValue word : words) {
          const KbObject* target = kb::PointerOf<const KbObject>(word);
          if (target == nullptr) continue;
          if (!Live(target, live)) {
            found += std::string(o->name) + "." + slot->name + " points at a freed object; ";
            continue;
          }
          ++held[{target, o}];
        }
      }
    }
  }
  std::map<std::pair<const KbObject*, const KbObject*>, int> listed;
  for (const KbObject* target : live)
    for (int r = 0; r < target->referrer_count; ++r) {
      const KbObject* holder = target->referrers[r];
      if (!Live(holder, live)) {
        found += std::string(target->name) + " lists a freed referrer; ";
        continue;
      }
      ++listed[{target, holder}];
    }
  if (held != listed) {
    for (const auto& [pair, n] : held)
      if (listed[pair] != n)
        found += std::string(pair.second->name) + " holds " + pair.first->name + " " +
                 std::to_string(n) + " times, listed " + std::to_string(listed[pair]) + "; ";
    for (const auto& [pair, n] : listed)
      if (n != 0 && held.count(pair) == 0)
        found += std::string(pair.first->name) + " lists " + pair.second->name + " unheld; ";
  }
  return found;
}

class SweepWindowTest : public program_window_test::ProgramWindowTest,
                        public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // A start folder of its own: the library commands may rename or delete what they list.
    const fs::path build = KESTRANE_BUILD_ROOT;
    start_ = scratch_ / "start";
    fs::create_directories(start_ / "bin");
    for (const fs::directory_entry& e : fs::directory_iterator(build / "bin"))
      fs::create_symlink(e.path(), start_ / "bin" / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(build)) {
      const std::string name = e.path().filename().string();
      if (name == "ct" || name == "misc")
        fs::copy(e.path(), start_ / name, fs::copy_options::recursive);
      else if (name != "bin")
        fs::create_symlink(e.path(), start_ / name);
    }
    demo_ = build / "ct" / "demo.ct";
    // Outside programs (the browser, the help viewer) are a script that does nothing.
    fs::create_directories(scratch_ / "path");
    for (const char* program : {"xdg-open", "lpr", "lp"}) {
      std::ofstream(scratch_ / "path" / program) << "#!/bin/sh\nexit 0\n";
      fs::permissions(scratch_ / "path" / program, fs::perms::owner_all);
    }
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
    setenv("PATH", ((scratch_ / "path").string() + ":" + saved_path_).c_str(), 1);
  }
  void TearDown() override {
    SetDialogRunner({});
    SetHelpPageOpener({});
    setenv("PATH", saved_path_.c_str(), 1);
    ProgramWindowTest::TearDown();
  }

  ::testing::AssertionResult Start() {
    kernel_ = MakeProgramKernel();
    app_ = std::make_unique<CKestraneApp>(services_, *kernel_);
    fs::current_path(scratch_ / "work");
    if (!app_->InitInstance({}, (start_ / "bin" / "kestrane").string()))
      return ::testing::AssertionFailure() << "the program did not start";
    return ::testing::AssertionSuccess();
  }

  // Every entry of the menus and the toolbar, the command rows no menu or button holds, and
  // the sheet keys; read once from the program as it starts.
  std::vector<Entry> Entries(CMainFrame& frame) {
    std::vector<Entry> entries;
    std::set<int> placed;
    std::vector<QAction*> leaves;
    for (const QAction* top : frame.menuBar()->actions())
      if (top->menu()) LeafActions(top->menu(), leaves);
    std::set<int> listed;
    for (const QAction* leaf : leaves) {
      const int message = leaf->property(kMessageIdProperty).toInt();
      if (message <= 0 || !listed.insert(message).second) continue;
      entries.push_back({Entry::kMenu, message});
      if (!IsWindowEntry(message)) placed.insert(message - names::kMenuMessageBase);
    }
    // A button runs what its entry of the moment says: known by its place in the strip.
    if (frame.ToolBar() != nullptr)
      for (int i = 0; i < frame.ToolBar()->actions().size(); ++i)
        entries.push_back({Entry::kToolbar, 0, i});
    for (const commands::CommandRow& row : commands::CommandRows())
      if (placed.count(row.id) == 0) entries.push_back({Entry::kUnplaced, row.id});
    for (const Entry& key : SheetKeys()) entries.push_back(key);
    std::erase_if(entries, [](const Entry& e) {
      return (e.kind == Entry::kUnplaced && EndsTheProgram(e.command)) ||
             (e.kind == Entry::kMenu && EndsTheProgram(e.command - names::kMenuMessageBase));
    });
    return entries;
  }

  // Closes every window unsaved, with the run stopped and no project open.
  void Reset(CMainFrame& frame) {
    box_.pass = Pass::kRefuse;
    dialogs_->pass = Pass::kRefuse;
    for (int row = 1; row < SheetRowCount(); ++row)
      if (SheetRow* sheet = GetSheetRow(row);
          sheet && sheet->type == kSheetCircuit && sheet->run_state != kRunEditing)
        GetCommandSwitch().ExecuteCommand(names::kCmdStopRun, row, 0, 0);
    GetCommandSwitch().ExecuteCommand(names::kCmdCloseProject, 0, 0, 0);
    for (int row = 1; row < SheetRowCount(); ++row)
      if (SheetRow* sheet = GetSheetRow(row); sheet && sheet->type != kSheetFree) {
        sheet->flags &= ~(kSheetModified | kSheetModifiedSeen);
        CloseSheetWindow(row);
      }
    frame.MdiArea()->closeAllSubWindows();
    QTest::qWaitFor([&] { return SubWindows(*app_) == 0; }, kGuiWaitMilliseconds);
    // Closed windows go once the event loop is back at the top, which a test never returns
    // to: their sheet rows are free only then.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // The demo freshly opened and brought into `state`; its row.
  int Prepare(State state) {
    const fs::path copy = scratch_ / "work" / "demo.ct";
    fs::copy_file(demo_, copy, fs::copy_options::overwrite_existing);
    int row = 0;
    if (OpenAnyFile(&row, copy.c_str(), nullptr, -1, -1, -1, -1, 1.0) != 1) return 0;
    if (!QTest::qWaitFor([&] { return SubWindows(*app_) == 1; }, kGuiWaitMilliseconds)) return 0;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && o->mark == 1) o->mark = 0;
    switch (state) {
      case State::kOne:
        for (int i = 2; i < ObjectTableCount(); ++i)
          if (KbObject* o = ObjectTableEntry(i);
              o && o->sheet_row == row && o->mark == 0 && IsInstanceOf(o, "Relaismagnet")) {
            o->mark = 1;
            break;
          }
        break;
      case State::kAll:
        GetCommandSwitch().ExecuteCommand(names::kCmdSelectAll, row, 0, 0);
        break;
      case State::kRunning:
        box_.pass = Pass::kAccept;
        GetCommandSwitch().ExecuteCommand(names::kCmdStartRun, row, 0, 0);
        if (GetSheetRow(row)->run_state == kRunEditing) return 0;
        break;
      case State::kLibrary:
        if (OpenLibraryWindow((start_ / "ct").string(), false, true, true) != 1) return 0;
        row = GetSheetTable().windows->GetActiveSheet();
        break;
      case State::kNone:
      case State::kKnowledgeBase:
        break;
    }
    CurrentCommandPath().UpdateCommandStates(row);
    return row;
  }

  // The entry as the user makes it; on the knowledge-base row the switch is handed row 0. A
  // greyed entry is sent through the frame all the same, as a stale state would; a hidden or
  // greyed button cannot be pressed.
  void Make(CMainFrame& frame, const Entry& entry, State state, int row) {
    if (entry.kind == Entry::kKey) {
      if (auto* child = frame.MdiArea()->activeSubWindow())
        QTest::keyClick(child->widget(), static_cast<Qt::Key>(entry.key), entry.modifiers);
      return;
    }
    if (entry.kind == Entry::kToolbar) {
      QAction* button = frame.ToolBar()->actions().value(entry.key);
      if (button != nullptr && button->isVisible() && button->isEnabled()) button->trigger();
      return;
    }
    if (entry.kind == Entry::kUnplaced ||
        (state == State::kKnowledgeBase && !IsWindowEntry(entry.command))) {
      const int command =
          entry.kind == Entry::kMenu ? entry.command - names::kMenuMessageBase : entry.command;
      GetCommandSwitch().ExecuteCommand(command, state == State::kKnowledgeBase ? 0 : row, 0, 0);
      return;
    }
    QAction* action = program_window_test::MessageEntry(frame, entry.command);
    if (action != nullptr && action->isEnabled())
      action->trigger();
    else
      frame.OnMenuCommand(entry.command);
  }

  static std::string WindowTitles(CMainFrame& frame) {
    std::string titles;
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
      titles += "'" + child->windowTitle().toStdString() + "' ";
    return titles;
  }

  fs::path start_;
  fs::path demo_;
  std::string saved_path_;
  SweepMessageBox box_;
  std::unique_ptr<SweepFileDialogs> dialogs_;
};

TEST_P(SweepWindowTest, EveryEntryInEveryStateLeavesTheProgramWhole) {
  const int shard = GetParam();
  ASSERT_TRUE(Start());
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1000, 700);
  platform::ScopedMessageBoxService boxes(&box_);
  dialogs_ =
      std::make_unique<SweepFileDialogs>(&GetFileCommandServices(), scratch_ / "work", demo_);
  FileCommandServices* program = SetFileCommandServices(dialogs_.get());
  SetHelpPageOpener([](const std::string&) { return true; });
  // Dialogs: OK (Cancel when OK does not end it), or Cancel.
  int dialogs_run = 0;
  SetDialogRunner([this, &dialogs_run](DialogLogic& logic) {
    ++dialogs_run;
    FakeDialogSession session(logic);
    if (box_.pass == Pass::kAccept) session.Click(kIdOk);
    if (session.host.result == 0) session.Click(kIdCancel);
    return session.host.result;
  });

  const std::vector<Entry> all = Entries(frame);
  ASSERT_GT(all.size(), 100u);
  // This shard's part: every kShards-th entry. KESTRANE_SWEEP_ENTRIES="2174 41468" tries those
  // commands and window entries instead, in that order, in shard 0: to replay a failure.
  std::vector<Entry> mine;
  if (const char* only = std::getenv("KESTRANE_SWEEP_ENTRIES")) {
    std::istringstream commands(only);
    for (int command = 0; shard == 0 && commands >> command;)
      for (const Entry& e : all)
        if ((e.kind == Entry::kUnplaced && e.command == command) ||
            (e.kind == Entry::kMenu &&
             (e.command == command || e.command == command + names::kMenuMessageBase)))
          mine.push_back(e);
  } else {
    for (size_t i = shard; i < all.size(); i += kShards) mine.push_back(all[i]);
  }
  HangWatch watch;
  int tried = 0;
  for (const Entry& entry : mine) {
    std::printf("%s\n", entry.Name().c_str());
    std::fflush(stdout);
    for (State state : kStates) {
      // The knowledge-base row has no window for a key or a button.
      if (state == State::kKnowledgeBase &&
          (entry.kind == Entry::kKey || entry.kind == Entry::kToolbar))
        continue;
      for (Pass pass : {Pass::kAccept, Pass::kRefuse}) {
        const std::string what =
            entry.Name() + ", " + StateName(state) + ", pass " + PassName(pass);
        SCOPED_TRACE(what);
        watch.Begin(what + " (its fresh start)");
        Reset(frame);
        const int row = Prepare(state);
        ASSERT_GT(row + (state == State::kKnowledgeBase), 0)
            << "could not prepare: " << WindowTitles(frame) << "open; last asked: " << box_.last
            << "; read failure " << static_cast<int>(LastCircuitReadFailure()) << "; objects "
            << ObjectTableCount();
        ASSERT_TRUE(box_.errors.empty()) << "preparing: " << box_.errors.front();
        box_.pass = pass;
        dialogs_->pass = pass;
        const int asked_before = box_.shown + dialogs_->asked + dialogs_run;
        const bool may_print = entry.kind == Entry::kToolbar || entry.command == names::kCmdPrint ||
                               entry.command == names::kMenuMessageBase + names::kCmdPrint;
        watch.Begin(what, may_print ? 6 : 1);
        Make(frame, entry, state, row);
        QApplication::processEvents();
        std::erase_if(box_.errors, [&](const std::string& e) { return Expected(entry, e); });
        EXPECT_TRUE(box_.errors.empty()) << box_.errors.front();
        box_.errors.clear();
        EXPECT_EQ(KbFileMode(), 0) << "left in the knowledge-base loading mode";
        const std::string disagree = Disagreements(frame);
        EXPECT_TRUE(disagree.empty()) << disagree;
        if (auto* child = frame.MdiArea()->activeSubWindow()) {
          const QImage painted = child->widget()->grab().toImage();
          EXPECT_FALSE(painted.isNull());
        }
        watch.End();
        ++tried;
        if (HasFatalFailure()) return;
        // What asked nothing answered OK does the same answered Cancel.
        if (box_.shown + dialogs_->asked + dialogs_run == asked_before) break;
      }
    }
  }
  EXPECT_TRUE(tried > 0 || std::getenv("KESTRANE_SWEEP_ENTRIES") != nullptr);
  EXPECT_TRUE(
      frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + QString("/sweep_shard%1.png").arg(shard)));
  Reset(frame);
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Shards, SweepWindowTest, ::testing::Range(0, kShards));

}  // namespace
