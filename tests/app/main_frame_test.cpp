/*
 * Drives a CMainFrame without the rest of the program: lambdas in MainFrameHooks record what the
 * frame asks for, and a recording command path stands in for the hub. Menu ids go in through
 * OnMenuCommand, and the tests check whether each one ended in a hook, in the hub, in both or in
 * neither. The hooks are passed to the frame's constructor, so they are filled in before the frame
 * exists. The command path is global, so a scope guard puts the previous one back after each test
 * that replaces it.
 */
#include "app/shell/main_frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/services/command_path.h"
#include "tests/service_defaults/command_path_defaults.h"
#include "view/view_event.h"
#include "commands/command_ids.h"

namespace {

TEST(MainFrame, FirstCloseOnlyAsksAndTheNextTickPostsTheExitOnce) {
  std::vector<int> commands;
  MainFrameHooks hooks;
  // The hook needs the frame and the frame's constructor needs the hook, so the lambda captures
  // this pointer by reference; it must be set before the first command arrives.
  CMainFrame* frame_ptr = nullptr;
  hooks.handle_command = [&](int command) {
    commands.push_back(command);
    if (command == names::kCmdExit) frame_ptr->RequestApplicationExit();
  };
  CMainFrame frame(hooks);
  frame_ptr = &frame;
  frame.show();

  EXPECT_FALSE(frame.close());  // the first close stays open
  // The exit command has already reached the hook when close() returns, with no event processing
  // in between.
  EXPECT_EQ(commands, std::vector<int>{names::kCmdExit});
  EXPECT_TRUE(frame.isVisible());
  EXPECT_TRUE(frame.ExitRequested());

  // A menu command before the tick only posts the exit; the tick then posts nothing more.
  frame.OnMenuCommand(names::kCmdZoomIn);
  // Two ticks in a row show that the post happens once, not once per tick.
  frame.OnTimer();
  frame.OnTimer();
  EXPECT_EQ(frame.ExitPostCount(), 1);
  EXPECT_EQ(commands.size(), 1u);

  // Posting only queues the exit, so the frame stays open until the event loop delivers it.
  QCoreApplication::processEvents();  // the posted exit closes for good
  EXPECT_FALSE(frame.isVisible());
}

// The factors are the square root of 2 and its inverse, so two steps in double the scale and one
// step out undoes one step in. They are compared exactly, without a tolerance.
TEST(MainFrame, ZoomCommandsPassTheSquareRootFactors) {
  std::vector<double> factors;
  MainFrameHooks hooks;
  hooks.zoom_active_sheet = [&](double factor) { factors.push_back(factor); };
  CMainFrame frame(hooks);
  frame.OnMenuCommand(names::kCmdZoomIn);
  frame.OnMenuCommand(0x8000 + names::kCmdZoomOut);  // as the view's wheel posts it
  ASSERT_EQ(factors.size(), 2u);
  EXPECT_EQ(factors[0], 1.4142135623730951);
  EXPECT_EQ(factors[1], 0.7071067811865476);
}

// The command path as the frame meets it: the hub's events and the zoom states it refreshes.
struct RecordingCommandPath : CommandPathDefaults {
  std::vector<ViewEvent> events;
  int zoom_updates = 0;
  // What the hub reports back for every event; the print test sets it to 0 to play a refusal.
  int answer = 1;
  int HandleViewEvent(const ViewEvent& event) override {
    events.push_back(event);
    return answer;
  }
  void UpdateZoomCommandStates() override { ++zoom_updates; }
};

// SetCommandPath returns the path it replaces, which the destructor installs again. Declare the
// guard after the path it installs and before the frame: destruction runs backwards, so the global
// never points at a destroyed path.
class InstalledPath {
 public:
  explicit InstalledPath(CommandPath* path) : previous_(SetCommandPath(path)) {}
  ~InstalledPath() { SetCommandPath(previous_); }

 private:
  CommandPath* previous_;
};

TEST(MainFrame, MenuMessagesReachTheHubAsCommandEvents) {
  RecordingCommandPath path;
  InstalledPath installed(&path);
  std::vector<int> frame_commands;
  MainFrameHooks hooks;
  hooks.handle_command = [&](int command) { frame_commands.push_back(command); };
  CMainFrame frame(hooks);
  for (int command : {2278, 126, 9000, 5001}) frame.OnMenuCommand(command);
  // The 0x8000 offset is taken off before the hub sees the id, so the event's code is 14000.
  frame.OnMenuCommand(0x8000 + 14000);  // a window's message id
  ASSERT_EQ(path.events.size(), 5u);
  EXPECT_EQ(path.events[0].kind, ViewEventKind::kCommand);
  EXPECT_EQ(path.events[0].code, 2278);
  EXPECT_EQ(path.events[4].code, 14000);
  EXPECT_TRUE(frame_commands.empty()) << "only the frame's own rows stay in the frame";
  EXPECT_EQ(path.zoom_updates, 5);

  // No command, or the single-instance probe: nothing runs.
  for (int id : {0, -5, 0x7FFF, 34769, 34769 - 0x8000, 46769}) frame.OnMenuCommand(id);
  // The count stands at the five events from before. 34769 - 0x8000 is 2001, so that probe is
  // tried both with and without the offset; 46769 is 14001 with it, one above the id that went
  // through.
  EXPECT_EQ(path.events.size(), 5u);

  // Printing asks the hub first: a refused print (an empty circuit) prints nothing.
  path.answer = 0;
  // The refused print still reaches the hub as an event; only the frame's own command is held
  // back.
  frame.OnMenuCommand(names::kCmdPrint);
  EXPECT_TRUE(frame_commands.empty());
  path.answer = 1;
  frame.OnMenuCommand(names::kCmdPrint);
  EXPECT_EQ(frame_commands, std::vector<int>{names::kCmdPrint});
  EXPECT_EQ(path.events.back().code, names::kCmdPrint);
}

TEST(MainFrame, RunsItsOwnDialogsWithoutTheHubAndWithoutTimerWork) {
  RecordingCommandPath path;
  InstalledPath installed(&path);
  std::vector<int> run;
  int busy_inside = 0;
  MainFrameHooks hooks;
  // Stays null until the frame is built, hence the null test inside the hook.
  CMainFrame* frame_seen = nullptr;
  hooks.frame_command = [&](int command) {
    run.push_back(command);
    busy_inside += frame_seen != nullptr && frame_seen->BusyCount() > 0 ? 1 : 0;
    return 1;
  };
  CMainFrame frame(hooks);
  frame_seen = &frame;
  for (int id : {names::kCmdAbout, names::kCmdInfo, names::kCmdWindowList, names::kCmdTiffExport,
                 0x8000 + names::kCmdInfo, names::kCmdPrinterSetup})
    frame.OnMenuCommand(id);
  EXPECT_EQ(run,
            (std::vector<int>{names::kCmdAbout, names::kCmdInfo, names::kCmdWindowList,
                              names::kCmdTiffExport, names::kCmdInfo, names::kCmdPrinterSetup}));
  // One count per command: each of the six ran with the frame marked busy, and the mark is gone
  // afterwards.
  EXPECT_EQ(busy_inside, 6);
  EXPECT_EQ(frame.BusyCount(), 0);
  EXPECT_TRUE(path.events.empty()) << "the hub has no answer for these";
}

TEST(MainFrame, TheFitSwitchRemembersTheViewBeforeAndAnnouncesTheResizeAfter) {
  RecordingCommandPath path;
  InstalledPath installed(&path);
  // Each entry notes how many events the hub had at that moment, which fixes the order: remember
  // at 0, then the hub, then the announcement at 1.
  std::vector<std::string> order;
  MainFrameHooks hooks;
  hooks.remember_active_view = [&] {
    order.push_back("remember, hub saw " + std::to_string(path.events.size()));
  };
  hooks.announce_active_window_change = [&](int code) {
    order.push_back("change " + std::to_string(code) + ", hub saw " +
                    std::to_string(path.events.size()));
  };
  CMainFrame frame(hooks);
  frame.OnMenuCommand(0x8000 + 2494);
  ASSERT_EQ(path.events.size(), 1u);
  EXPECT_EQ(path.events[0].code, 2494);
  EXPECT_EQ(order, (std::vector<std::string>{"remember, hub saw 0", "change 2, hub saw 1"}));
}

TEST(MainFrame, PreviousViewStaysInTheFrameAndDropsReachTheHubAsOneEvent) {
  RecordingCommandPath path;
  InstalledPath installed(&path);
  int restores = 0;
  MainFrameHooks hooks;
  hooks.restore_previous_view = [&] { ++restores; };
  CMainFrame frame(hooks);
  frame.OnMenuCommand(0x8000 + names::kCmdSwapView);
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(path.events.empty()) << "the frame's own row never reaches the switch";

  // The names go on in the order they were dropped; an empty drop sends nothing.
  frame.OnDropFiles({});
  // Deliberately not in alphabetical order, so a sorted list would fail the comparison.
  frame.OnDropFiles({"/w/b.ct", "/w/a.ct"});
  ASSERT_EQ(path.events.size(), 1u);
  EXPECT_EQ(path.events[0].kind, ViewEventKind::kDroppedFiles);
  EXPECT_EQ(path.events[0].files, (std::vector<std::string>{"/w/b.ct", "/w/a.ct"}));
  EXPECT_EQ(path.events[0].info, nullptr);
}

TEST(MainFrame, TilingFillsTheAreaWithTheShownWindowsWithoutGaps) {
  CMainFrame frame;
  frame.resize(800, 600);
  frame.show();
  std::vector<QMdiSubWindow*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(frame.MdiArea()->addSubWindow(new QWidget));
    children.back()->show();
  }
  QMdiSubWindow* hidden = frame.MdiArea()->addSubWindow(new QWidget);
  hidden->showMinimized();
  const QRect area = frame.MdiArea()->viewport()->rect();
  struct Case {
    int command;
    bool side_by_side;
  };
  for (const Case& c :
       {Case{names::kCmdTileSideBySide, true}, Case{names::kCmdTileStacked, false}}) {
    frame.OnMenuCommand(0x8000 + c.command);
    std::vector<QRect> tiles;
    for (QMdiSubWindow* child : children) tiles.push_back(child->geometry());
    // Sorted by position, because the test does not depend on which window gets which tile.
    std::sort(tiles.begin(), tiles.end(), [&](const QRect& a, const QRect& b) {
      return c.side_by_side ? a.left() < b.left() : a.top() < b.top();
    });
    // Where the next tile has to begin. QRect::right() is left + width - 1, so a tile at 0 that is
    // 266 wide has right() 265 and moves the edge to 266. A gap or an overlap breaks the chain,
    // and the last edge must meet the area's end.
    int edge = 0;
    for (const QRect& tile : tiles) {
      EXPECT_EQ(c.side_by_side ? tile.left() : tile.top(), edge) << c.command;
      EXPECT_EQ(c.side_by_side ? tile.height() : tile.width(),
                c.side_by_side ? area.height() : area.width());
      edge = c.side_by_side ? tile.right() + 1 : tile.bottom() + 1;
    }
    EXPECT_EQ(edge, c.side_by_side ? area.width() : area.height()) << c.command;
    EXPECT_TRUE(hidden->isMinimized()) << "a minimised window stays an icon";
  }
}

TEST(MainFrame, The512thSheetWindowCannotBeRegistered) {
  CMainFrame frame;
  int marker = 0;
  // Entries are handed out upwards from 1 and entry 0 is never given, so the table holds
  // kDocumentTableSize - 1 windows. The same pointer may be registered repeatedly.
  for (int i = 1; i < kDocumentTableSize; ++i) ASSERT_EQ(frame.RegisterViewWindow(&marker), i);
  EXPECT_EQ(frame.RegisterViewWindow(&marker), -1);
  // A freed entry is taken again.
  EXPECT_EQ(frame.CloseSheetWindows(7), 1);
  // The entry is already free, so the second close finds nothing and returns 0.
  EXPECT_EQ(frame.CloseSheetWindows(7), 0);
  EXPECT_EQ(frame.RegisterViewWindow(&marker), 7);
}

TEST(MainFrame, ShutDownWritesSettingsOnceAndEndsWithTheBusyFlagStuck) {
  int writes = 0, cleanups = 0;
  MainFrameHooks hooks;
  hooks.write_settings = [&](int flag) {
    EXPECT_EQ(flag, 0);
    ++writes;
    return 1;
  };
  bool stuck = true;
  // Reads the variable by reference, so the shutdown can never see the busy state end while it is
  // true.
  hooks.busy = [&] { return stuck; };
  hooks.out_of_memory_cleanup = [&] { ++cleanups; };
  CMainFrame frame(hooks);
  AppSettings settings;
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(frame.ShutDownProgram(&settings, 1), 1);
  // The wait for the busy state has to give up by itself; ten seconds is the upper bound.
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(cleanups, 1);
  // A print start saves nothing.
  stuck = false;
  // With 0 as the second argument the settings hook is not called, so the count stays at 1.
  frame.ShutDownProgram(&settings, 0);
  EXPECT_EQ(writes, 1);
}

TEST(MainFrame, PaneTextsStackAndPop) {
  CMainFrame frame;
  frame.SetPaneText(0, "ready");
  frame.PushPaneText(0, "working");
  EXPECT_EQ(frame.PaneText(0), "working");
  frame.PopPaneText(0);
  EXPECT_EQ(frame.PaneText(0), "ready");
  // The text from SetPaneText is an entry like a pushed one, so this pop removes "ready" and
  // leaves the pane empty.
  frame.PopPaneText(0);
  frame.PopPaneText(0);  // popping an empty stack is harmless
  EXPECT_EQ(frame.PaneText(0), "");
  frame.SetPaneText(99, "ignored");
}

}  // namespace
