/*
 * Checks how facts about the active window, its objects and its run state become menu flags, menu
 * texts and status pane texts. Most tests build a real menu from fake sources, fill a
 * CommandStateFacts, run an update and read the nodes back by command id. Several update the same
 * menu repeatedly, so a later call must also undo what an earlier one set. The selection count and
 * the time format are also checked directly, without a menu.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "app/menus/command_states.h"
#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "menu_test_support.h"

namespace menus_test {
namespace {

// The callbacks in out capture this, so a fixture has to stay where it was constructed; a copy
// would still write into the original's panes and flag.
struct StatesFixture {
  RunTimeMenus menus;
  std::map<int, std::string> panes;
  bool insert_tool_cleared = false;
  CommandStateOutputs out;
  StatesFixture() {
    FakeMenuSources sources;
    BuildMainMenu(menus, sources);
    out.message_text = FakeText;
    out.set_pane_text = [this](int pane, const std::string& text) { panes[pane] = text; };
    out.clear_insert_tool = [this] { insert_tool_cleared = true; };
  }
  // The node is dereferenced unchecked, so id must exist in the main menu.
  int Flags(int id) { return menus.FindMainNode(id)->flags; }
  // Bit 2 alone decides: flags 9 (8+1) and 5 (4+1) both count as not greyed.
  bool Greyed(int id) { return (Flags(id) & 2) != 0; }
  std::string Text(int id) { return menus.FindMainNode(id)->text; }
};

// The facts only borrow the objects through a span: the caller's vector must outlive them and must
// not be resized. Later edits to its elements show through, but has_objects is fixed here.
CommandStateFacts CircuitFacts(std::span<const StateObject> objects) {
  CommandStateFacts f;
  f.row = 1;
  f.type = kStateCircuit;
  f.objects = objects;
  f.has_objects = !objects.empty();
  f.has_document = true;
  f.clipboard = true;
  // With 0 the running circuit keeps 2462 available; RunningCircuit sets 10 to see it greyed.
  f.technology_word = 0;
  return f;
}

TEST(CommandStates, NoWindowGreysTheWindowCommands) {
  StatesFixture s;
  CommandStateFacts none;
  ASSERT_EQ(UpdateCommandStates(s.menus, none, s.out), 1);
  for (int id : {140, 122, 123, 124, 127, 2454, 2460, 2462, 2278, 2458, 2280, 2282, 128})
    EXPECT_TRUE(s.Greyed(id)) << id;
  for (int id : {120, 121, 2209}) EXPECT_FALSE(s.Greyed(id)) << id;
  CommandStateFacts no_table;
  no_table.has_sheet_table = false;
  EXPECT_EQ(UpdateCommandStates(s.menus, no_table, s.out), 0);
}

TEST(CommandStates, OneMemberOfAnUnselectedGroupCountsNothing) {
  StatesFixture s;
  std::vector<StateObject> objects(3);
  objects[0].group = true;     // the group, not selected
  objects[1].selected = true;  // its member, selected alone
  objects[1].group_member = true;
  // Set by hand, as nothing in the test derives it from objects[0].selected; the two must be
  // changed together.
  objects[1].group_unselected = true;
  objects[2].selected = false;
  const CommandStateFacts f = CircuitFacts(objects);
  UpdateCommandStates(s.menus, f, s.out);
  for (int id : {129, 126, 2156, 2800, 2802, 2804, 2253, 2255}) EXPECT_TRUE(s.Greyed(id)) << id;

  // The same objects with the group selected too: Delete, Cut and the rotations come back.
  objects[0].selected = true;
  objects[1].group_unselected = false;
  UpdateCommandStates(s.menus, CircuitFacts(objects), s.out);
  for (int id : {129, 126, 2800, 2158}) EXPECT_FALSE(s.Greyed(id)) << id;
  EXPECT_TRUE(s.Greyed(2156));  // one ungrouped component is not enough to group
  // The fixture never resets this flag, so it shows that at least one of the two updates called
  // back, not which.
  EXPECT_TRUE(s.insert_tool_cleared);
}

// The component picture command's rule: one picture file named by every selected object that
// is not a line.
TEST(CommandStates, OnePictureSharedBySelectedNonLines) {
  // The defaults make {"valve.bmp"} a selected component; {"", true} is a selected line, and a
  // third value of false deselects.
  struct Object {
    const char* picture;
    bool line = false;
    bool selected = true;
  };
  struct Case {
    const char* what;
    std::vector<Object> objects;
    bool picture;
  };
  const Case cases[] = {
      {"one component", {{"valve.bmp"}}, true},
      {"two naming the same file", {{"valve.bmp"}, {"valve.bmp"}}, true},
      {"two files", {{"valve.bmp"}, {"lamp.bmp"}}, false},
      {"a line between them counts not", {{"valve.bmp"}, {"", true}, {"valve.bmp"}}, true},
      {"one without a picture", {{"valve.bmp"}, {""}}, false},
      {"the first without a picture", {{""}, {"valve.bmp"}}, false},
      {"unselected ones count not", {{"valve.bmp"}, {"lamp.bmp", false, false}}, true},
      {"nothing selected", {{"valve.bmp", false, false}}, false},
      {"a line alone", {{"valve.bmp", true}}, false},
  };
  for (const Case& c : cases) {
    std::vector<StateObject> objects;
    for (const Object& o : c.objects) {
      StateObject s;
      s.selected = o.selected;
      s.line = o.line;
      s.picture = o.picture;
      objects.push_back(s);
    }
    EXPECT_EQ(CountSelection(objects, false).picture, c.picture) << c.what;
  }
}

// One set of facts passes through running, stopped and the technology rule, with run_mode staying
// 1 throughout.
TEST(CommandStates, RunningCircuit) {
  StatesFixture s;
  std::vector<StateObject> objects(2);
  CommandStateFacts f = CircuitFacts(objects);
  f.run_state = 0x10;
  f.run_mode = 1;
  UpdateCommandStates(s.menus, f, s.out);
  for (int id : {122, 123, 2460, 128, 2454}) EXPECT_TRUE(s.Greyed(id)) << id;
  EXPECT_EQ(s.Text(2458), "t105");
  EXPECT_FALSE(s.Greyed(2458));
  EXPECT_EQ(s.Flags(2278), 9);  // started: checked
  EXPECT_EQ(s.Flags(2462), 5);  // running, not in mode 1's own state
  // Stopped again: Stop reads Start's text, greyed.
  f.run_state = 0;
  UpdateCommandStates(s.menus, f, s.out);
  EXPECT_EQ(s.Text(2458), "t319");
  EXPECT_TRUE(s.Greyed(2458));
  for (int id : {122, 123, 2460, 128, 2454}) EXPECT_FALSE(s.Greyed(id)) << id;
  // A technology word whose difference from 7 is a multiple of 3 greys the five run commands.
  f.technology_word = 10;
  UpdateCommandStates(s.menus, f, s.out);
  for (int id : {2462, 2282, 2280, 2278, 2284}) EXPECT_TRUE(s.Greyed(id)) << id;
}

TEST(CommandStates, UndoAndRedoTexts) {
  StatesFixture s;
  std::vector<StateObject> objects(1);
  // Redo needs a slot above index: 0/1 has one, 0/0 has none and falls back to "t178". Index -1 or
  // a missing array gives both plain texts, whatever the kinds say. An unknown undo kind such as
  // 99 also reads plain, while redo kind 6 reads "t178" although a slot exists.
  struct Case {
    bool array;
    int index, top, undo_kind, redo_kind;
    const char* undo_text;
    const char* redo_text;
  } cases[] = {
      // The slot above an undone insertion holds its deletion: Redo brings the insertion back.
      {true, 0, 1, 2, 3, "t222", "t232"},
      {true, 0, 1, 3, 2, "t226", "t236"},
      {true, 0, 1, 5, 6, "t220", "t178"},
      {true, 0, 1, 7, 8, "t378", "t380"},
      {true, 0, 1, 17, 17, "t556", "t557"},
      {true, 0, 0, 5, 0, "t220", "t178"},
      {true, -1, -1, 0, 0, "&t177\tCtrl+Z", "t178"},
      {false, 0, 3, 2, 2, "&t177\tCtrl+Z", "t178"},
      {true, 1, 2, 99, 4, "&t177\tCtrl+Z", "t233"},
  };
  // All cases share one menu, so the plain texts must replace the specific ones left by earlier
  // rows.
  for (const Case& c : cases) {
    CommandStateFacts f = CircuitFacts(objects);
    f.has_undo_array = c.array;
    f.undo_index = c.index;
    f.undo_top = c.top;
    f.undo_kind = c.undo_kind;
    f.redo_kind = c.redo_kind;
    UpdateCommandStates(s.menus, f, s.out);
    EXPECT_EQ(s.Text(130), c.undo_text) << c.index << "/" << c.top;
    EXPECT_EQ(s.Text(131), c.redo_text) << c.index << "/" << c.top;
  }
}

TEST(CommandStates, SimulatedTimeAndStatusPanes) {
  // 125000 ms is 125 s, thus 2 min 5 s. The factor divides: 2.0 leaves 62.5 s, or 1 min 2.5 s.
  // Zero and infinity count as 1.0, and a time that is not a number as 0.
  EXPECT_EQ(FormatSimulatedTime(125000, 1.0, "%.1f"), "2 min 5.0 s");
  EXPECT_EQ(FormatSimulatedTime(125000, 0.0, "%.1f"), "2 min 5.0 s");
  EXPECT_EQ(FormatSimulatedTime(125000, std::numeric_limits<double>::infinity(), "%.1f"),
            "2 min 5.0 s");
  EXPECT_EQ(FormatSimulatedTime(125000, 2.0, "%.1f"), "1 min 2.5 s");
  EXPECT_EQ(FormatSimulatedTime(std::numeric_limits<double>::quiet_NaN(), 1.0, "%.0f"),
            "0 min 0 s");
  StatesFixture s;
  std::vector<StateObject> objects(1);
  CommandStateFacts f = CircuitFacts(objects);
  f.run_state = 0x12;
  f.simulated_time_ms = 125000;
  f.time_factor = 0.0;
  UpdateCommandStates(s.menus, f, s.out);
  EXPECT_EQ(s.panes[0], "t45");
  EXPECT_EQ(s.panes[1], "2 min 5.0 s");
  // Where the user may operate components, the state text says so after a separator.
  for (int run_state : {0x01, 0x402}) {
    f.run_state = run_state;
    UpdateCommandStates(s.menus, f, s.out);
    EXPECT_EQ(s.panes[0], "t45 - t49") << run_state;
  }
  f.run_state = 0;
  f.modified = true;
  UpdateCommandStates(s.menus, f, s.out);
  EXPECT_EQ(s.panes[0], "t44 (t50)");
}

TEST(CommandStates, SubWindowAndProjectListBranches) {
  StatesFixture s;
  CommandStateFacts sub;
  sub.row = 2;
  sub.type = kStateSubWindow;
  sub.run_state = 0x02;
  sub.run_mode = 3;
  UpdateCommandStates(s.menus, sub, s.out);
  EXPECT_TRUE(s.Greyed(2280));  // the parent runs in mode 3
  EXPECT_FALSE(s.Greyed(2462));
  EXPECT_FALSE(s.Greyed(2284));
  EXPECT_TRUE(s.Greyed(2456));
  EXPECT_FALSE(s.Greyed(2458));
  // The circuit shows this text greyed when stopped; here the command is available, so text and
  // grey state must be checked separately.
  EXPECT_EQ(s.Text(2458), "t319");

  CommandStateFacts list;
  list.row = 3;
  list.type = kStateProjectList;
  list.play_word = 1;
  list.run_state = 2;
  list.list_index = 0;
  list.list_count = 3;
  UpdateCommandStates(s.menus, list, s.out);
  EXPECT_EQ(s.Flags(2462), 9);
  EXPECT_TRUE(s.Greyed(2282));
  // The sub-window update left 2284 available in this same menu, so the list branch has to grey it
  // itself.
  EXPECT_TRUE(s.Greyed(2284));
}

TEST(ZoomStates, ByTheActiveViewOrNone) {
  StatesFixture s;
  UpdateZoomCommandStates(s.menus, nullptr);
  // Comparing the whole value also proves that no other flag bit is set, which Greyed would miss.
  for (int id : {135, 133, 134, 149}) EXPECT_EQ(s.Flags(id), 2) << id;
  ZoomFacts view;
  UpdateZoomCommandStates(s.menus, &view);
  EXPECT_TRUE(s.Greyed(135));
  EXPECT_FALSE(s.Greyed(133));
  view.zoom = 1024.0;
  view.scroll_x = 10;
  UpdateZoomCommandStates(s.menus, &view);
  EXPECT_FALSE(s.Greyed(135));
  EXPECT_TRUE(s.Greyed(133));
  EXPECT_FALSE(s.Greyed(134));
  // A zoom that is not a number counts as 1.0.
  view.zoom = std::numeric_limits<double>::quiet_NaN();
  // Scrolling is reset so that 135 is judged by the zoom alone, as in the default view.
  view.scroll_x = 0;
  UpdateZoomCommandStates(s.menus, &view);
  EXPECT_TRUE(s.Greyed(135));
  EXPECT_FALSE(s.Greyed(133));
}

}  // namespace
}  // namespace menus_test
