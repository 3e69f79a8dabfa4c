/*
 * Checks the menu model without any window: a RunTimeMenus is filled either by the builders, fed
 * from FakeMenuSources, or by hand, and the result is compared as flattened lines or as fields of
 * nodes found by id or shortcut. Nodes are attached by their parent's command id, so a parent has
 * to be added before its children. Context menus are built after the main menu because the two
 * trees share command states: the context items take theirs from the main tree, and states set
 * while building go back to it.
 */
#include <gtest/gtest.h>

#include "app/menus/menu_accelerators.h"
#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "menu_test_support.h"

namespace menus_test {

namespace {

// The main menu as the menu description lists it, with the run entries and the info entry
// this program adds, for two recent files, a project with a file and a folder member, library
// folders 3 and 7 and a library with one sub-folder.
const std::vector<std::string> kExpectedMainTree = {
    "110 t161 1",
    "  120 t167\tCtrl+N 1",
    "  121 t168 1",
    "  140 t432 1",
    "  -",
    "  122 t169 1",
    "  123 t170 1",
    "  -",
    "  2202 t210 1",
    "  -",
    "  2303 t513 1",
    "  2302 t100 1",
    "  2301 t608 1",
    "  2245 t481 1",
    "  -",
    "  124 t171 2",
    "  -",
    "  2009 t500 1",
    "    9000 First circuit 1",
    "    9001 second.ct 1",
    "  -",
    "  145 t194 1",
    "111 t162 1",
    "  130 &t177\tCtrl+Z 1",
    "  131 t178 1",
    "  -",
    "  126 t173 1",
    "  127 t174 1",
    "  128 t175 1",
    "  129 t176\tDel 1",
    "  2454 t103 1",
    "  -",
    "  2156 t376 1",
    "  2158 t377 1",
    "  2160 t441 1",
    "    2168 t442 1 [t441]",
    "    2172 t443 1 [t441]",
    "    2170 t444 1 [t441]",
    "    -",
    "    2162 t445 1 [t441]",
    "    2166 t446 1 [t441]",
    "    2164 t447 1 [t441]",
    "  2336 t102 1",
    "    2800 t558 1 [t102]",
    "    2802 t559 1 [t102]",
    "    2804 t560 1 [t102]",
    "  2251 t485 1",
    "    2253 t486 1 [t485]",
    "    2255 t487 1 [t485]",
    "  -",
    "  2031 t434 1",
    "  2033 t439 1",
    "  -",
    "  2456 t313 1",
    "2464 t405 1",
    "  2460 t107 1",
    "  2278 t634 1",
    "  2284 t628 1",
    "  2458 t319 1",
    "  2462 t629 1",
    "  2282 t630 1",
    "  2280 t631 1",
    "  2004 t417 2",
    "  2174 t401 1",
    "2203 t539 1",
    "  2204 t620 1",
    "  2206 t621 1",
    "  -",
    "  10003 Folder three 1",
    "  10007 Folder seven 1",
    "  -",
    "  2209 t420 1",
    "  2214 t547 5",
    "  2213 t545 5",
    "5000 t440 1",
    "  2756 t625 1",
    "    2187 t618 1",
    "    2181 t450 1",
    "    2189 t619 1",
    "  -",
    "  2185 t624 1",
    "  -",
    "  7000 Valves 1",
    "    5001 3/2-way valve 1",
    "9500 t419 1",
    "  2008 t420 1",
    "  2006 t421 1",
    "  2007 t432 1",
    "  -",
    "  2010 t427 1",
    "  2011 t428 1",
    "  -",
    "  2002 t401 1",
    "  -",
    "  9501 t622 1",
    "    9510 member.ct 1",
    "  9502 t623 1",
    "    9511 Library folder 1",
    "112 t163 1",
    "  2211 t543 1",
    "  -",
    "  135 t179 1",
    "  2226 t124 1",
    "  2494 t112 5",
    "  149 t182 1",
    "  -",
    "  133 t180 1",
    "  134 t181 1",
    "  -",
    "  2013 t465 1",
    "  -",
    "  2216 t123 1",
    "  2208 t415 1",
    "  2205 t613 1",
    "  -",
    "  146 t183 5",
    "  147 t184 5",
    "113 t164 1",
    "  2486 t113 1",
    "  2489 t626 1",
    "  -",
    "  2154 t341 5",
    "  2152 t296 5",
    "  -",
    "  2184 t117 1",
    "  2482 t118 9",
    "114 t165 1",
    "  136 t185 1",
    "  148 t187 1",
    "  137 t186 1",
    "  139 t189 1",
    "115 t166 1",
    "  141 t190 1",
    "  142 t192 1",
    "  -",
    "  144 t193 1",
    "  163 t600 1",
};

// Fills every list, so that each optional part of the tree appears. A folder's id is 10000 plus
// its number, so folder 3 becomes 10003. Recent files count up from 9000 in list order. Members
// count up from 9510 in one run over both headings: the false member lands under 9501 as 9510, the
// true one under 9502 as 9511.
FakeMenuSources FullSources() {
  FakeMenuSources sources;
  sources.recent_files = {"First circuit", "second.ct"};
  sources.folders = {{3, "Folder three"}, {7, "Folder seven"}};
  sources.members = {{false, "member.ct"}, {true, "Library folder"}};
  sources.with_library = true;
  return sources;
}

TEST(MainMenu, TreeIsTheDescribedMenuWithTheRunAndInfoEntries) {
  RunTimeMenus menus;
  FakeMenuSources sources = FullSources();
  // An assertion rather than an expectation, as comparing the tree makes sense only once the
  // builder has reported success with 1.
  ASSERT_EQ(BuildMainMenu(menus, sources), 1);
  EXPECT_EQ(Flatten(menus.MainTree()), kExpectedMainTree);
}

// Uses the sources with their defaults, so the recent files, folders, members and library are
// empty while the sheet table is present.
TEST(MainMenu, EmptyListsLeaveOutTheirPartsAndNoSheetTableBuildsNothing) {
  RunTimeMenus menus;
  FakeMenuSources sources;
  ASSERT_EQ(BuildMainMenu(menus, sources), 1);
  const auto lines = Flatten(menus.MainTree());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("2009 "), std::string::npos);
    // A folder numbered 0 to 9 would get an id such as 10003, which contains "1000"; no other line
    // of this tree does.
    EXPECT_EQ(line.find("1000"), std::string::npos);
  }
  // Without folders the library folder menu has no second separator.
  const auto at = std::find(lines.begin(), lines.end(), "  2206 t621 1");
  // The next two checks step forward from this position, so a failed search has to stop the test
  // here.
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "  -");
  EXPECT_EQ(*(at + 2), "  2209 t420 1");
  // The project's member headings stay greyed while they list nothing.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  9501 t622 2"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  9502 t623 2"), lines.end());

  // A second, untouched object is needed: the first already holds a tree, so it could not show
  // that a refused build leaves the main tree null.
  RunTimeMenus none;
  sources.sheet_table = false;
  EXPECT_EQ(BuildMainMenu(none, sources), 0);
  EXPECT_EQ(none.MainTree(), nullptr);
}

// The message "&t177|Ctrl+Z" is the only source of the undo node's shortcut: the part after the
// bar becomes modifier 4 and key 'Z'. The node's message id is its command id plus 0x8000.
TEST(MainMenu, ShortcutsComeFromTheTexts) {
  RunTimeMenus menus;
  FakeMenuSources sources;
  BuildMainMenu(menus, sources);
  const MenuNode* undo = menus.FindMainNode(130);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->shortcutModifiers, 4);
  EXPECT_EQ(undo->shortcutKey, 'Z');
  EXPECT_EQ(undo->messageId, 130 + 0x8000);
  // Case does not matter to the search; modifiers must be equal.
  EXPECT_EQ(menus.FindMenuNodeByShortcut(4, 'z'), undo);
  // 12 is Ctrl (4) plus Shift (8), so a search for Ctrl+Shift+Z must not settle for the Ctrl+Z
  // node.
  EXPECT_EQ(menus.FindMenuNodeByShortcut(12, 'Z'), nullptr);
  // A key without modifiers is searched with 1, not 0, and 269 is the code of the Del key.
  const MenuNode* del = menus.FindMenuNodeByShortcut(1, 269);
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->commandId, 129);
}

// Modifiers add up from 2 for Alt, 4 for Ctrl and 8 for Shift, so Ctrl+Shift gives 12; 1 stands
// for none of them. The German Strg and Entf and the French Maj have to be understood too, since
// the shortcut is read from translated text.
TEST(Accelerators, ModifiersAndKeys) {
  struct Case {
    const char* text;
    // Letters come back in upper case, so "Strg+n" gives 'N'. F1 to F12 map to 256 to 267, which
    // puts F5 at 260; Ins and Del follow as 268 and 269. F13 lies outside that range and is read
    // as its first letter, 'F'. A text without a shortcut gives key 1.
    int modifiers, key;
  } cases[] = {
      {"&New|Ctrl+N", 4, 'N'},  {"&Neu|Strg+n", 4, 'N'},    {"Save|Ctrl+Shift+S", 12, 'S'},
      {"Check|Alt+F5", 2, 260}, {"Later|F13", 1, 'F'},      {"Delete|Entf", 1, 269},
      {"No shortcut", 1, 1},    {"Insert|Maj+Ins", 8, 268}, {"Help|F1", 1, 256},
      {"Twelve|F12", 1, 267},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetAcceleratorModifiers(c.text), c.modifiers) << c.text;
    EXPECT_EQ(GetAcceleratorKey(c.text), c.key) << c.text;
  }
}

// Pins the search order: siblings in the order they were added, and below each node its children
// before the node itself. Duplicate ids and shortcuts are therefore resolved by position, and any
// index over the ids has to give the same answer as the walk.
TEST(MenuSearch, ChildrenComeBeforeTheirNodeAndTheIndexAgrees) {
  RunTimeMenus menus;
  menus.CreateMenuTree(kMainMenuTree);
  menus.AddTopLevelMenu("A", 500);
  menus.AddMenuCommand(500, "inner", 600, 1, 4, 'K', 0, "");
  menus.AddMenuCommand(500, "dup", 500, 1, 1, 1, 0, "");  // a child with its parent's id
  menus.AddTopLevelMenu("B", 700);
  // Repeats the Ctrl+K of 600 further on, so the shortcut search has to pick the earlier of two
  // matches.
  menus.AddMenuCommand(700, "second K", 701, 1, 4, 'K', 0, "");
  // The child of 500 with id 500 is found before 500 itself.
  EXPECT_EQ(menus.FindMainNode(500)->text, "dup");
  EXPECT_EQ(menus.FindMenuNodeByShortcut(4, 'k')->commandId, 600);
  // The index follows later adds that come earlier in the search order.
  menus.AddMenuCommand(600, "deeper", 500, 1, 1, 1, 0, "");
  // The walk now meets "deeper", "inner", "dup" and "A" in that order. An index that kept the
  // first node it had stored for 500 would still answer "dup".
  EXPECT_EQ(menus.FindMainNode(500)->text, "deeper");
}

TEST(AddMenuCommand, MissingParentSeparatorAndSetStateParent) {
  RunTimeMenus menus;
  menus.CreateMenuTree(kMainMenuTree);
  menus.AddTopLevelMenu("A", 500);
  // An unknown parent makes the call return 0 and adds nothing, which the next line confirms.
  EXPECT_EQ(menus.AddMenuCommand(999, "x", 501, 1, 1, 1, 0, ""), 0);
  EXPECT_EQ(menus.FindMainNode(501), nullptr);
  EXPECT_EQ(menus.AddMenuCommand(500, "", kSeparatorCommand, 0, 1, 1, 0, ""), 1);
  EXPECT_TRUE(menus.MainTree()->children[0]->children[0]->IsSeparator());
  EXPECT_EQ(menus.AddMenuCommand(500, "B", 502, 1, 1, 1, 0, ""), 1);
  // Parent 101 in the context tree sets the main state and appends at the top level.
  menus.CreateMenuTree(kContextMenuTree);
  EXPECT_EQ(menus.AddMenuCommand(kSetStateParent, "B", 502, 2, 1, 1, 0, ""), 1);
  EXPECT_EQ(menus.FindMainNode(502)->flags, 2);
  // The size is asserted first because the next line reads the first child.
  ASSERT_EQ(menus.ContextTree()->children.size(), 1u);
  EXPECT_EQ(menus.ContextTree()->children[0]->flags, 2);
}

// The flags form two pairs, 1 or 2 for enabled or greyed and 4 or 8 for unchecked or checked. A
// pair with no bit in the new flags keeps its old value.
TEST(SetCommandState, KeepsWhatTheFlagsLeaveOpen) {
  RunTimeMenus menus;
  EXPECT_EQ(menus.SetCommandState(500, nullptr, 1), 0);  // no main tree
  menus.CreateMenuTree(kMainMenuTree);
  menus.AddTopLevelMenu("A", 500);
  menus.AddMenuCommand(500, "x", 501, 5, 1, 1, 0, "");
  struct Step {
    int flags;
    int expected;
  } steps[] = {{0, 5}, {8, 9}, {2, 10}, {4, 6}, {1, 5}, {9, 9}, {6, 6}};
  for (const Step& s : steps) {
    EXPECT_EQ(menus.SetCommandState(501, nullptr, s.flags), 1);
    EXPECT_EQ(menus.FindMainNode(501)->flags, s.expected) << "flags " << s.flags;
  }
  // A missing node is not a failure: 0 is returned only when there is no main tree, as at the
  // start of the test.
  EXPECT_EQ(menus.SetCommandState(4242, nullptr, 1), 1);  // not in the tree
  menus.SetCommandState(501, "new|F2", 0);
  EXPECT_EQ(menus.FindMainNode(501)->text, "new\tF2");
}

TEST(ContextMenu, LibraryModesPartsListsAndRecentComponents) {
  RunTimeMenus menus;
  FakeMenuSources sources;
  BuildMainMenu(menus, sources);
  menus.SetCommandState(126, nullptr, 2);  // Cut greyed in the main tree
  struct Case {
    ContextMenuFacts facts;
    std::vector<std::string> expected;
  };
  // Cut shows flag 2 because its state comes from the main tree. Delete reads "t176" although its
  // message is "t176|Del": context items drop the shortcut part, and the status texts of the main
  // menu are absent as well.
  const std::vector<std::string> edit = {"126 t173 2", "127 t174 1", "128 t175 1", "129 t176 1"};
  const std::vector<std::string> rotations = {"2336 t102 1",   "  2800 t558 1", "  2802 t559 1",
                                              "  2804 t560 1", "2251 t485 1",   "  2253 t486 1",
                                              "  2255 t487 1"};
  // Puts the expected blocks together in order, so that parts shared by several cases are written
  // once.
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const std::vector<std::string> library_tail =
      join({{"-"}, edit, rotations, {"-", "2456 t313 1"}});
  const std::vector<std::string> circuit_head =
      join({edit,
            {"-", "2156 t376 1", "2158 t377 1", "2160 t441 1", "  2168 t442 1", "  2172 t443 1",
             "  2170 t444 1", "  -", "  2162 t445 1", "  2166 t446 1", "  2164 t447 1"}});
  ContextMenuFacts library0{9, 0, false, false, 0, {}};
  ContextMenuFacts library2{9, 2, true, false, 0, {}};
  ContextMenuFacts library5{9, 5, false, false, 0, {}};
  ContextMenuFacts parts_list{3, 0, false, true, 0, {}};
  ContextMenuFacts running{3, 0, false, false, 0x10, {"Cylinder", "Valve"}};
  // The running case has to stay last: the check after the loop reads the state of 2456 that the
  // latest build wrote into the main tree, and the other cases leave it enabled.
  const Case cases[] = {
      {library0, join({{"2805 New Circuit 1", "2806 t568 2"}, library_tail})},
      {library2, join({{"2806 t568 1"}, library_tail})},
      {library5, join({{"2805 t566 1", "2806 t568 2"}, library_tail})},
      {parts_list, join({circuit_head, {"2245 t481 1", "-", "2456 t313 1"}})},
      {running, join({circuit_head,
                      rotations,
                      {"-", "2456 t313 2", "-", "8600 Cylinder 1", "8601 Valve 1"}})},
  };
  for (const Case& c : cases) {
    // Message 567 carries both a mnemonic and a shortcut, and the expected line "2805 New Circuit
    // 1" shows that both are stripped.
    BuildContextMenuTree(menus, c.facts, [](int n) {
      return n == 567 ? std::string("New &Circuit|Ctrl+W") : FakeText(n);
    });
    EXPECT_EQ(Flatten(menus.ContextTree()), c.expected)
        << "type " << c.facts.sheet_type << " mode " << c.facts.library_mode;
  }
  // Opening greyed in the context menu is greyed in the main menu too.
  EXPECT_EQ(menus.FindMainNode(2456)->flags, 2);
}

// The list is capped at 21 windows. With 25 titles it holds a separator, 21 windows, another
// separator and the "More" entry, 24 in all, so window n sits at index n.
TEST(NumberedWindows, TwentyFiveChildrenListTwentyOne) {
  std::vector<std::string> titles;
  for (int i = 1; i <= 25; ++i) titles.push_back("w" + std::to_string(i));
  const auto entries = RunTimeMenus::NumberedWindowEntries(titles, "More");
  ASSERT_EQ(entries.size(), 1u + 21u + 2u);
  EXPECT_EQ(entries[0].messageId, 0);
  EXPECT_EQ(entries[1].text, "&1 w1");
  EXPECT_EQ(entries[1].messageId, kFirstNumberedWindowId);
  EXPECT_EQ(entries[9].text, "&9 w9");
  // The mnemonic is the digit after the ampersand: 1 to 9 for the first nine, 0 for the tenth.
  // From the eleventh on, the title stands alone without a number.
  EXPECT_EQ(entries[10].text, "1&0 w10");
  EXPECT_EQ(entries[11].text, "w11");
  EXPECT_EQ(entries[21].text, "w21");
  EXPECT_EQ(entries[21].messageId, 41489);
  EXPECT_EQ(entries[22].messageId, 0);
  EXPECT_EQ(entries[23].messageId, kWindowListId);
  EXPECT_EQ(entries[23].text, "More");
  // With no windows there are no separators and no "More" entry either.
  EXPECT_TRUE(RunTimeMenus::NumberedWindowEntries({}, "More").empty());
}

}  // namespace
}  // namespace menus_test
