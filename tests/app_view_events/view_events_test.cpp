// The sheet-window event hub on small sheets: commands and the empty print, the project after a
// command, the context click's selection and menu, dropped files, window changes and the
// release of a held push-button.
#include "app/view_events/view_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/services/command_path.h"
#include "tests/service_defaults/command_path_defaults.h"
#include "tests/service_defaults/view_event_shell_defaults.h"
#include "kb/object_kind.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/numbered_texts.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/kb_selection/selection_fixture.h"
#include "tests/platform/temp_dir.h"
#include "view/testing/recording_pointer_actions.h"
#include "commands/command_ids.h"

namespace {

// The sheet table's windows: records by sheet and the active one.
class FakeWindows : public SheetWindowLayer {
 public:
  int GetActiveSheet() override { return active; }
  // Null stands for a sheet without a window. The pointer leads into a std::map, so it stays good
  // while records of other sheets are added.
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    auto it = records.find(sheet);
    return it == records.end() ? nullptr : &it->second;
  }
  // Keeps a copy of each request for the tests to compare. It does not write back to records, so a
  // later event still sees the values the test put there.
  int ApplySheetWindowInfo(SheetWindowInfo* info) override {
    applied.push_back(*info);
    return 1;
  }
  int active = 0;
  std::map<int, SheetWindowInfo> records;
  std::vector<SheetWindowInfo> applied;
};

// One entry as it was added to the menu; parent is the command or main state it hangs under.
struct MenuCall {
  int parent;
  int command;
  int flags;
  std::string text;
  bool operator==(const MenuCall&) const = default;
};

// Records what the hub asks of the command path instead of building menus or running commands. The
// lists grow over a whole test, except the menu, which holds only the entries added since the last
// tree was created.
class RecordingPath : public CommandPathDefaults {
 public:
  bool CreateMenuTree(int type) override {
    trees.push_back(type);
    // Starting afresh lets a test click several times and look at the latest menu alone.
    menu.clear();
    return true;
  }
  int AddMenuCommand(int parent, const std::string& text, int command, int flags, int, int, int,
                     const std::string&) override {
    menu.push_back({parent, command, flags, text});
    return 1;
  }
  int ShowMenuTree(int type) override {
    shown.push_back(type);
    return 1;
  }
  void UpdateCommandStates(int sheet) override { state_updates.push_back(sheet); }
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    // Order of the four numbers: command, sheet, x, y.
    commands.push_back({command, sheet, x, y});
    return 1;
  }
  std::vector<int> Commands() const {
    std::vector<int> ids;
    for (const MenuCall& c : menu) ids.push_back(c.command);
    return ids;
  }
  // Gives the first entry with this command, which matters for 119, found several times in one
  // menu. The pointer goes stale as soon as another menu is built.
  const MenuCall* Find(int command) const {
    for (const MenuCall& c : menu)
      if (c.command == command) return &c;
    return nullptr;
  }
  std::vector<int> trees, shown, state_updates;
  std::vector<std::array<int, 4>> commands;
  std::vector<MenuCall> menu;
};

// Records the calls that leave the hub for the program's shell and supplies the recent components
// and symbol names a test wants.
class RecordingShell : public ViewEventShellDefaults {
 public:
  void ShowCommandStatusText(int sheet, int command) override { hints.push_back({sheet, command}); }
  void OpenAnyFile(const std::string& path, int left, int, int, int, double zoom) override {
    opened.push_back(path);
    // Checked at the call itself, so every opened file must ask for default placement with left -1
    // and zoom 1.0.
    EXPECT_EQ(left, -1);
    EXPECT_EQ(zoom, 1.0);
  }
  void PushStatusPaneText(int pane, const std::string& text) override {
    pushes.push_back({pane, text});
  }
  void PopStatusPaneText(int pane) override { pops.push_back(pane); }
  void PlacePendingInsertPoint(int sheet) override { placed.push_back(sheet); }
  std::vector<std::string> RecentComponents() override { return recent; }
  std::string TranslatedSymbolName(const std::string& name) override {
    // Only one name has a translation. The empty answer for the others lets a test see that the
    // name itself is then shown.
    return name == "Valve1" ? "Valve One" : "";
  }
  std::vector<std::pair<int, int>> hints;
  std::vector<std::string> opened;
  std::vector<std::pair<int, std::string>> pushes;
  std::vector<int> pops;
  std::vector<int> placed;
  std::vector<std::string> recent;
};

// Message text N reads "T&N|Ctrl+N": a mark and a shortcut column for the menu to strip.
const char* NumberedText(int number) {
  // Each number owns a string in the map, so a pointer handed out earlier survives requests for
  // other numbers. A single shared buffer would change under the caller.
  static std::map<int, std::string> texts;
  std::string& text = texts[number];
  text = "T&" + std::to_string(number) + "|Ctrl+" + std::to_string(number);
  return text.c_str();
}
const char* NoResourceText(int) { return ""; }

// Puts the hub on one active circuit sheet, kRow, with the recording doubles in place of windows,
// command path, shell and pointer actions. The doubles are members, so the global pointers to them
// must be put back in TearDown before the fixture is destroyed.
class ViewEventsTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    ResetNumberedTexts();
    SetLanguageTextSource({&NumberedText, &NoResourceText});
    ResetSheetTable(&windows_);
    // Gives rows 0 to 7. The rows have to exist before Row() may be used on them.
    GetSheetTable().rows.resize(8);
    Row(kRow).type = kSheetCircuit;
    Row(kRow).name = "/work/circuits/Lift.ct";
    windows_.active = kRow;
    SheetWindowInfo info;
    info.sheet = kRow;
    windows_.records[kRow] = info;
    // The setters return the object that was installed before; it is kept for TearDown to restore.
    previous_path_ = SetCommandPath(&path_);
    previous_shell_ = SetViewEventShell(&shell_);
    // Counts the calls that reach the pointer actions and answers 0.
    actions_.script = [this](int, int, int, int) {
      ++act_calls_;
      return 0;
    };
    previous_actions_ = SetPointerActions(&actions_);
    // The hub and the project record are global, so a held object, a click position or a project
    // from an earlier test would otherwise carry over.
    ResetViewEventHub();
    ResetProjectRecord();
  }
  // Undoes SetUp in about the reverse order: the hub's state goes first, while the objects it
  // works with are still installed, and the base fixture goes last.
  void TearDown() override {
    ResetProjectRecord();
    ResetViewEventHub();
    SetPointerActions(previous_actions_);
    SetViewEventShell(previous_shell_);
    SetCommandPath(previous_path_);
    ResetSheetTable();
    ResetNumberedTexts();
    SelectionTest::TearDown();
  }
  static SheetRow& Row(int row) { return GetSheetTable().rows[static_cast<size_t>(row)]; }

  // Coordinates are in sheet units, so tests multiply by U. The subscript creates an empty record
  // for an unknown sheet; a test using another sheet must fill in its number itself.
  ViewEvent Context(int x, int y, int sheet = kRow) {
    ViewEvent e;
    e.kind = ViewEventKind::kMouse;
    e.button = kMouseButtonContext;
    e.press = 1;
    e.x = x;
    e.y = y;
    e.info = &windows_.records[sheet];
    return e;
  }
  // Carries no window info. The tests expect such a command to run on the active sheet.
  ViewEvent Command(int command) {
    ViewEvent e;
    e.kind = ViewEventKind::kCommand;
    e.code = command;
    return e;
  }
  ViewEvent Change(int code, int value = 0, int sheet = kRow) {
    ViewEvent e;
    e.kind = ViewEventKind::kWindowChange;
    e.code = code;
    e.value = value;
    e.info = &windows_.records[sheet];
    return e;
  }

  FakeWindows windows_;
  RecordingPath path_;
  RecordingShell shell_;
  view::testing::RecordingPointerActions actions_;
  CommandPath* previous_path_ = nullptr;
  ViewEventShell* previous_shell_ = nullptr;
  PointerActions* previous_actions_ = nullptr;
  int act_calls_ = 0;
};

// The first print finds no objects on the sheet: the user is asked, the answer is 0, and neither
// the backup nor the command happens.
TEST_F(ViewEventsTest, PrintOfAnEmptyCircuitIsRefused) {
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService scoped(&box);
  EXPECT_EQ(HandleViewEvent(Command(names::kCmdPrint)), 0);
  ASSERT_EQ(box.asked().size(), 1u);
  EXPECT_EQ(box.asked()[0].owner_sheet, kRow);
  EXPECT_EQ(box.asked()[0].flags, 257u);
  EXPECT_TRUE(path_.commands.empty());
  EXPECT_TRUE(host_.autosaves.empty());
  ASSERT_FALSE(host_.help_contexts.empty());
  EXPECT_EQ(host_.help_contexts.front(), kHelpContextPrint);

  // With an object the sheet is backed up first, then printed at the last context click.
  Component("c1", 0, 0, 10, 10);
  // This click only sets the position: the print command below carries 7 * U and 8 * U although
  // its own event has no coordinates.
  HandleViewEvent(Context(7 * U, 8 * U));
  EXPECT_EQ(HandleViewEvent(Command(names::kCmdPrint)), 1);
  ASSERT_EQ(host_.autosaves.size(), 1u);
  EXPECT_EQ(host_.autosaves[0], std::make_pair(kRow, true));
  ASSERT_EQ(path_.commands.size(), 1u);
  EXPECT_EQ(path_.commands[0], (std::array<int, 4>{names::kCmdPrint, kRow, 7 * U, 8 * U}));
}

TEST_F(ViewEventsTest, ACommandFindsTheSheetAmongTheProjectMembers) {
  ProjectRecord& project = MakeProjectRecord("/work/p");
  // The second member differs from the sheet's name only in letter case, so finding index 1 shows
  // that case is ignored.
  project.members = {"/work/circuits/Other.ct", "/WORK/Circuits/LIFT.CT"};
  project.reset_word = -1;
  HandleViewEvent(Command(2156));
  // While member_highlight is off, the command leaves both values at -1.
  EXPECT_EQ(project.reset_word, -1);
  EXPECT_EQ(project.current_member, -1);
  project.member_highlight = true;
  HandleViewEvent(Command(2156));
  // The change from -1 to 0 happens once. It marks the reset as done, which is why the third
  // command below does not look the member up again.
  EXPECT_EQ(project.reset_word, 0);
  EXPECT_EQ(project.current_member, 1);
  // Once reset, later commands leave it.
  project.current_member = -1;
  HandleViewEvent(Command(2156));
  EXPECT_EQ(project.current_member, -1);
}

TEST_F(ViewEventsTest, ContextClickSelectsTheLastOfOverlappingObjects) {
  Component("first", 0, 0, 20, 20);
  KbObject* second = Component("second", 10, 10, 30, 30);
  KbObject* other = Component("other", 100, 100, 110, 110);
  other->mark = kMarkSelected;
  // 15 lies in both boxes, 0 to 20 and 10 to 30. The object placed later wins.
  HandleViewEvent(Context(15 * U, 15 * U));
  EXPECT_EQ(Selected(), std::vector<std::string>{"second"});
  EXPECT_EQ(second->mark, kMarkSelected);
  // "other" lost its selection far from the click: the whole sheet is redrawn, not only the
  // new selection's box.
  EXPECT_EQ(host_.sheet_redraws.size(), 1u);
  EXPECT_TRUE(host_.rect_redraws.empty());
  // The box is widened by 2,048 units: a click 2 units off still hits.
  HandleViewEvent(Context(32 * U, 32 * U));
  EXPECT_EQ(Selected(), std::vector<std::string>{"second"});
  // Already selected: nothing more is redrawn. A first selection redraws its own box only.
  EXPECT_EQ(host_.sheet_redraws.size(), 1u);
  // Clears the selection so that the next click makes a first selection, with no old one to redraw
  // elsewhere.
  DeselectAll(kRow, 0);
  HandleViewEvent(Context(5 * U, 5 * U));
  ASSERT_EQ(host_.rect_redraws.size(), 1u);
  EXPECT_EQ(host_.rect_redraws[0].x1, 20 * U);
  HandleViewEvent(Context(32 * U, 32 * U));
  EXPECT_EQ(GetLastContextClick().x, 32 * U);
  // Each of the four clicks opens the context menu and reaches the pointer actions, whether or not
  // it changed the selection.
  EXPECT_EQ(path_.shown, std::vector<int>(4, kMenuTreeContext));
  EXPECT_EQ(act_calls_, 4);
}

TEST_F(ViewEventsTest, ARunningSheetKeepsItsSelection) {
  Component("a", 0, 0, 20, 20);
  KbObject* b = Component("b", 100, 0, 120, 20);
  b->mark = kMarkSelected;
  // 16 is the same value as the 0x10 used in other tests. The click lands inside "a", which would
  // be selected on a sheet that is not running.
  Row(kRow).run_state = 16;
  HandleViewEvent(Context(5 * U, 5 * U));
  EXPECT_EQ(Selected(), std::vector<std::string>{"b"});
}

TEST_F(ViewEventsTest, InternalObjectsAndProtectedTextsAreNotHit) {
  KbObject* hidden = Component("hidden", 0, 0, 20, 20);
  hidden->mark = kMarkInternal;
  // The text covers the same box as the hidden component, so an empty selection proves that both
  // were passed over by one click.
  KbObject* text = Place("label2", "TEXT", 0, 0, 20 * U, 20 * U);
  host_.options.protect_texts = true;
  HandleViewEvent(Context(5 * U, 5 * U));
  EXPECT_TRUE(Selected().empty());
  // On the knowledge-base sheet texts are hit whatever the protection.
  Row(kRow).type = kSheetKnowledgeBase;
  HandleViewEvent(Context(5 * U, 5 * U));
  // The hidden component is still there; the text is now the one taken.
  EXPECT_EQ(text->mark, kMarkSelected);
}

TEST_F(ViewEventsTest, TheCircuitContextMenu) {
  HandleViewEvent(Context(0, 0));
  // The whole menu in the order it is added, submenu entries included. 119 appears three times, so
  // comparing the full list also fixes where each one stands.
  const std::vector<int> expected = {126,  127,  128,  129,  119,  2156, 2158, 2160,
                                     2168, 2172, 2170, 119,  2162, 2166, 2164, 2336,
                                     2800, 2802, 2804, 2251, 2253, 2255, 119,  2456};
  EXPECT_EQ(path_.Commands(), expected);
  EXPECT_EQ(path_.trees, std::vector<int>{kMenuTreeContext});
  // An entry's parent is the command number of the entry above it, so 2168 sits under 2160, while
  // top-level entries use kMenuParentMainState.
  EXPECT_EQ(path_.Find(2168)->parent, 2160);
  EXPECT_EQ(path_.Find(2253)->parent, 2251);
  EXPECT_EQ(path_.Find(2156)->parent, kMenuParentMainState);
  // Message 376 reads "T&376|Ctrl+376"; without the mark and the shortcut column "T376" is left.
  EXPECT_EQ(path_.Find(2156)->text, "T376");
  EXPECT_EQ(path_.Find(2164)->text, "T447");
  EXPECT_EQ(path_.Find(126)->flags, kMenuKeepState);
  EXPECT_EQ(path_.Find(2456)->flags, kMenuKeepState);
  // A running sheet greys the properties entry.
  Row(kRow).run_state = 0x10;
  HandleViewEvent(Context(0, 0));
  // The menu was rebuilt by the second click, so this is the new entry and not the one checked
  // above.
  EXPECT_EQ(path_.Find(2456)->flags, kMenuGreyed);
}

// With a single parts list under the click, 2245 appears and the entries 2336 and 2251 of the
// general circuit menu are left out.
TEST_F(ViewEventsTest, APartsListAloneOffersItsProperties) {
  KbObject* list = Component("list", 0, 0, 50, 50);
  list->class_code = kKindPartList;
  HandleViewEvent(Context(10 * U, 10 * U));
  EXPECT_NE(path_.Find(2245), nullptr);
  EXPECT_EQ(path_.Find(2336), nullptr);
  EXPECT_EQ(path_.Find(2251), nullptr);
}

TEST_F(ViewEventsTest, LibraryWindowsOfferANewCircuitByTheirMode) {
  constexpr int kLibrary = 4;
  Row(kLibrary).type = kSheetLibrary;
  Row(kLibrary).name = "/lib";
  // The record was just created by the subscript and needs its sheet number, because the event
  // leads to the row through it.
  windows_.records[kLibrary].sheet = kLibrary;
  struct Case {
    int mode;
    const char* text;  // null: not offered
  };
  // Modes 0 and -1 offer the entry with text 567 and mode 5 with text 566; mode 2 leaves it out.
  // Each pass builds a new menu, so nothing from the previous mode is found.
  for (const Case c : {Case{0, "T567"}, Case{-1, "T567"}, Case{2, nullptr}, Case{5, "T566"}}) {
    Row(kLibrary).word_d = c.mode;
    HandleViewEvent(Context(0, 0, kLibrary));
    const MenuCall* entry = path_.Find(2805);
    EXPECT_EQ(entry != nullptr, c.text != nullptr) << c.mode;
    if (entry && c.text) EXPECT_EQ(entry->text, c.text);
    ASSERT_NE(path_.Find(2806), nullptr);
    // 2806 is present but grey in all four modes, and the circuit entry 2156 never shows up in a
    // library window.
    EXPECT_EQ(path_.Find(2806)->flags, kMenuGreyed);
    EXPECT_EQ(path_.Find(2156), nullptr);
    EXPECT_NE(path_.Find(126), nullptr);
  }
}

TEST_F(ViewEventsTest, RecentComponentsCloseTheMenuAtMostEight) {
  // Ten names against eight places: name i becomes command 8600 + i, so the last one shown is 8607
  // and names 8 and 9 are dropped.
  for (int i = 0; i < 10; ++i) shell_.recent.push_back("Comp" + std::to_string(i));
  shell_.recent[0] = "Valve1";
  HandleViewEvent(Context(0, 0));
  ASSERT_NE(path_.Find(8600), nullptr);
  EXPECT_EQ(path_.Find(8600)->text, "Valve One");
  // "Comp1" has no translation, so the menu falls back to the component's own name.
  EXPECT_EQ(path_.Find(8601)->text, "Comp1");
  EXPECT_NE(path_.Find(8607), nullptr);
  EXPECT_EQ(path_.Find(8608), nullptr);
}

TEST(StripMenuTextTest, RemovesMarksAndTheShortcutColumn) {
  // Both separators, the bar and the tab, end the visible text.
  EXPECT_EQ(StripMenuText("&Open...|Ctrl+O"), "Open...");
  EXPECT_EQ(StripMenuText("Cu&t\tCtrl+X"), "Cut");
  EXPECT_EQ(StripMenuText(""), "");
}

TEST_F(ViewEventsTest, DroppedFilesThatCannotBeReadAreSkipped) {
  const platform_test::TempDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::filesystem::path dir = scratch.path();
  std::filesystem::create_directories(dir / "folder");
  std::ofstream(dir / "a.ct") << "x";
  std::ofstream(dir / "c.ct") << "x";
  ViewEvent e;
  e.kind = ViewEventKind::kDroppedFiles;
  // The unusable entries stand between and after the good ones, so a handler that stopped at the
  // first missing file would lose "c.ct". The folder exists but is no readable file.
  e.files = {(dir / "a.ct").string(), (dir / "missing.ct").string(), (dir / "c.ct").string(),
             (dir / "folder").string()};
  EXPECT_EQ(HandleViewEvent(e), 1);
  EXPECT_EQ(shell_.opened,
            (std::vector<std::string>{(dir / "a.ct").string(), (dir / "c.ct").string()}));
}

TEST_F(ViewEventsTest, ModesPushTheirTextAndLeavingPopsOnlyThatPush) {
  // Modes 6 and 7 are entered silently: leaving them pops nothing.
  HandleViewEvent(Change(kChangeModeLeft));
  // No mode was entered yet, so there is no pushed text to take back.
  EXPECT_TRUE(shell_.pops.empty());
  HandleViewEvent(Change(kChangeModeEntered, 1));
  EXPECT_TRUE(ViewModeSwitch());
  ASSERT_EQ(shell_.pushes.size(), 1u);
  // The status line gets the text as it is, with mark and shortcut column; only menu texts are
  // stripped.
  EXPECT_EQ(shell_.pushes[0], std::make_pair(0, std::string("T&265|Ctrl+265")));
  HandleViewEvent(Change(kChangeModeLeft));
  HandleViewEvent(Change(kChangeModeLeft));
  // Two leaves, one pop: the first takes back the push and the second finds nothing left to
  // remove. Popping again would remove a text that someone else put on the pane.
  EXPECT_EQ(shell_.pops, std::vector<int>{0});
  // Four window changes were sent in all: leave, enter, leave, leave.
  EXPECT_FALSE(ViewModeSwitch());
  // Window changes of the active sheet refresh its command states first.
  EXPECT_EQ(path_.state_updates.size(), 4u);
}

TEST_F(ViewEventsTest, WindowChangesReachTheSheetRow) {
  SheetWindowInfo& info = windows_.records[kRow];
  info.zoom = 1.5;
  info.scroll_x = 3000;
  info.scroll_y = 4000;
  info.x = 10 * 1024;
  info.y = 20 * 1024;
  info.width = 300 * 1024;
  info.height = 200 * 1024;
  // Keeps the view as it was before the scroll. Zoom and scroll position go into the row
  // unchanged.
  HandleViewEvent(Change(kChangeBeforeScroll));
  EXPECT_DOUBLE_EQ(Row(kRow).previous_scale, 1.5);
  EXPECT_EQ(Row(kRow).previous_scroll_x, 3000);
  EXPECT_EQ(Row(kRow).previous_scroll_y, 4000);
  HandleViewEvent(Change(kChangeResized));
  // Window position and size arrive in units of 1024 to one row unit: 300 * 1024 becomes 300.
  EXPECT_EQ(Row(kRow).left, 10);
  EXPECT_EQ(Row(kRow).top, 20);
  EXPECT_EQ(Row(kRow).width, 300);
  EXPECT_EQ(Row(kRow).height, 200);
  // These two changes only read the window info; nothing is sent back to the window.
  EXPECT_TRUE(windows_.applied.empty());
}

TEST_F(ViewEventsTest, ZoomingTheKnowledgeBaseSheetScalesItsTwoWords) {
  constexpr int kKb = 1;
  Row(kKb).type = kSheetKnowledgeBase;
  Row(kKb).name = "kb";
  SheetWindowInfo& info = windows_.records[kKb];
  info.sheet = kKb;
  info.zoom = 2.0;
  HandleViewEvent(Change(kChangeZoomed, 0, kKb));
  ASSERT_EQ(windows_.applied.size(), 1u);
  // The steps grow with the zoom: 122880 * 2.0 = 245760 across, and half of that down.
  EXPECT_EQ(windows_.applied[0].line_step_x, 245760);
  EXPECT_EQ(windows_.applied[0].line_step_y, 122880);
  // A zoom a record cannot hold counts as 1.0.
  info.zoom = std::numeric_limits<double>::quiet_NaN();
  HandleViewEvent(Change(kChangeZoomed, 0, kKb));
  // With the zoom taken as 1.0 the step is the plain 122880.
  EXPECT_EQ(windows_.applied.back().line_step_x, 122880);
}

TEST_F(ViewEventsTest, EventsOfSheetsOutsideTheTableReadNothing) {
  SheetWindowInfo stray;
  // The table has eight rows, so 600 has none. The events must still be answered with 1, without
  // touching a row.
  stray.sheet = 600;
  for (int code : {kChangeBeforeScroll, kChangeResized, kChangeZoomed}) {
    ViewEvent e = Change(code);
    e.info = &stray;
    EXPECT_EQ(HandleViewEvent(e), 1);
  }
  ViewEvent click = Context(0, 0);
  click.info = &stray;
  EXPECT_EQ(HandleViewEvent(click), 1);
  // A click on a sheet without a row opens no menu.
  EXPECT_TRUE(path_.shown.empty());
}

// Adds what a held push-button needs: an object with the slots the release looks at, and the event
// of the left button going up.
class HandReleaseTest : public ViewEventsTest {
 protected:
  // Sets the push-button slot to 1, the switch slot to a symbol and the user switch of that slot
  // to TRUE. The component alone lacks these and is merely let go, as the test with the plain
  // object shows.
  KbObject* Button(const char* name) {
    KbObject* o = Component(name, 0, 0, 20, 20);
    Run({Format("OSV(%s %s INT 1)", name, SymText(names::kSymPushButton)),
         Format("OSV(%s %s SYMBOL pos)", name, SymText(names::kSymSwitchSlot)),
         Format("OSFV(%s %s %s BOOLEAN TRUE)", name, SymText(names::kSymSwitchSlot),
                SymText(names::kSymUserSwitch))});
    return o;
  }
  ViewEvent Release() {
    ViewEvent e;
    e.kind = ViewEventKind::kMouse;
    e.button = kMouseButtonLeft;
    e.press = 0;
    e.info = &windows_.records[kRow];
    return e;
  }
};

TEST_F(HandReleaseTest, ReleasesOnAReplayingRunQueueUpToTheBound) {
  KbObject* button = Button("button");
  host_.sheet(kRow).run_state = 0x10;
  for (int i = 0; i < 122; ++i) {
    // A release clears the held object, so it has to be set again for each round.
    SetHeldObject(button);
    HandleViewEvent(Release());
    EXPECT_EQ(HeldObject(), nullptr);
  }
  const auto& queue = host_.sheet(kRow).queue;
  // 122 releases leave 121 entries: the one past the bound is dropped, yet its object is let go
  // like the others.
  ASSERT_EQ(queue.size(), 121u);
  EXPECT_EQ(queue[0].object, button);
  // -1 for both coordinates marks the entry as having no position of its own.
  EXPECT_EQ(queue[0].x, -1);
  EXPECT_EQ(queue[0].y, -1);
}

TEST_F(HandReleaseTest, AnObjectWithoutTheHandSlotsIsOnlyLetGo) {
  KbObject* plain = Component("plain", 0, 0, 20, 20);
  host_.sheet(kRow).run_state = 0x10;
  SetHeldObject(plain);
  HandleViewEvent(Release());
  EXPECT_EQ(HeldObject(), nullptr);
  // Same run state as in the test above, so the empty queue is due to the missing slots alone.
  EXPECT_TRUE(host_.sheet(kRow).queue.empty());
}

TEST_F(ViewEventsTest, GroupSelectionSelectsTheMembers) {
  Component("m1", 0, 0, 10, 10);
  Component("m2", 20, 0, 30, 10);
  KbObject* group = MakeGroup("g1", {"m1", "m2"});
  group->mark = kMarkSelected;
  ViewEvent e;
  e.kind = ViewEventKind::kSelectGroupMembers;
  HandleViewEvent(e);
  // The members join the selection and the group itself stays selected.
  EXPECT_EQ(Selected(), (std::vector<std::string>{"m1", "m2", "g1"}));
}

TEST_F(ViewEventsTest, HintsAndHoverGoToTheirOwners) {
  ViewEvent hint;
  hint.kind = ViewEventKind::kCommandHint;
  hint.code = 2156;
  HandleViewEvent(hint);
  // The event names no sheet; the hint goes out for the active one.
  EXPECT_EQ(shell_.hints, (std::vector<std::pair<int, int>>{{kRow, 2156}}));
  ViewEvent hover;
  hover.kind = ViewEventKind::kHover;
  hover.press = 1;
  HandleViewEvent(hover);
  // A hover with press 1 does not reach the pointer actions, while one with -1 does.
  EXPECT_EQ(act_calls_, 0);
  hover.press = -1;
  HandleViewEvent(hover);
  EXPECT_EQ(act_calls_, 1);
}

TEST_F(ViewEventsTest, InsertingCommandsHandThePendingPointToTheActiveSheet) {
  auto run = [&](int command) {
    ViewEvent e;
    e.kind = ViewEventKind::kCommand;
    e.code = command;
    HandleViewEvent(e);
  };
  // Both ends of the library item range 5001 to 7999 and the four single commands that insert.
  for (int command : {5001, 7999, 2181, 2185, 2187, 2189}) run(command);
  EXPECT_EQ(shell_.placed, std::vector<int>(6, kRow));
  // Other commands, and ranges next to the library items, insert nothing.
  shell_.placed.clear();
  for (int command : {5000, 8000, 2186, 127, 2162}) run(command);
  EXPECT_TRUE(shell_.placed.empty());
  // Without an active sheet there is no view to take the objects up.
  windows_.active = 0;
  run(5001);
  EXPECT_TRUE(shell_.placed.empty());
  // Six inserting commands, five others and the one without an active sheet: all twelve are still
  // executed, only the insert point is held back.
  EXPECT_EQ(path_.commands.size(), 12u);
}

}  // namespace
