/*
 * Follows toolbar buttons from a layout, given or default, to what a surface is told to show. The
 * fixture builds the main menu into a RunTimeMenus tied to a recording surface; each toolbar build
 * then fills the menus' entry list and calls the surface, so tests can compare the two sides. The
 * menu has to come first, because a layout line whose command has no menu node gives no button.
 * Layout parsing, tooltip text and file reading are checked on their own, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "app/menus/toolbar_builder.h"
#include "menu_test_support.h"

namespace menus_test {
namespace {

// A surface that remembers what the toolbar shows.
class ButtonSurface : public MenuSurface {
 public:
  // Only the shown list is emptied; images and states keep what earlier builds recorded, so an
  // index found there need not be on show now.
  void HideAllButtons() override {
    shown.clear();
    ++hides;
  }
  void ShowButton(int index) override { shown.push_back(index); }
  void SetButtonImage(int index, int image) override { images[index] = image; }
  // Packs the two flags into the bits the tests pass as command states: enabled and checked gives
  // 1 + 8 = 9, disabled and unchecked gives 0.
  void SetButtonState(int index, bool enabled, bool checked) override {
    states[index] = (enabled ? 1 : 0) | (checked ? 8 : 0);
  }
  int ScreenWidth() override { return 1280; }
  std::vector<int> shown;
  std::map<int, int> images, states;
  int hides = 0;
};

struct Fixture {
  // Declared before the menus, which hold its address, so it is built first and destroyed last.
  ButtonSurface surface;
  RunTimeMenus menus{&surface};
  Fixture() {
    FakeMenuSources sources;
    BuildMainMenu(menus, sources);
  }
  // No layout selects the default set; a text, even one without a usable line, replaces it.
  int Build(std::optional<std::string> layout, int width = 1280) {
    ToolbarSources sources;
    sources.layout_text = std::move(layout);
    sources.screen_width = width;
    return BuildToolbar(menus, 0, sources);
  }
};

TEST(Toolbar, DefaultSetByScreenWidthWithTheRunButtons) {
  Fixture f;
  EXPECT_EQ(f.Build(std::nullopt, 1280), 1);
  EXPECT_EQ(f.menus.ToolbarEntries().size(), 32u);
  EXPECT_EQ(f.surface.shown.size(), 32u);
  for (int run : {2278, 2284, 2458, 2462, 2282, 2280, 2460})
    EXPECT_NE(f.menus.FindCommandEntry(run), nullptr) << run;
  f.Build(std::nullopt, 640);
  // The 32 buttons of the wide screen less the six indexes 9 to 14 leave 26.
  EXPECT_EQ(f.menus.ToolbarEntries().size(), 26u);
  for (int hidden : {9, 10, 11, 12, 13, 14})
    EXPECT_EQ(std::count(f.surface.shown.begin(), f.surface.shown.end(), hidden), 0);
}

TEST(Toolbar, LayoutLines) {
  struct Case {
    const char* layout;
    std::vector<ToolbarLayoutEntry> expected;
  } cases[] = {
      {"1 121\n25 2278\n", {{1, 121}, {25, 2278}}},
      {"1 121\r\n25 2278", {{1, 121}, {25, 2278}}},
      {"1\n12\n\n  \n", {}},                       // every line under 3 characters
      {"0 121\n-3 122\n37 2278\n", {}},            // images outside 1..36
      {"5 x\nabc\n7\n", {}},                        // no two integers
      {"99999999999999999999 121\n4 99999999999999999999\n", {}},  // beyond an int
      {"2 122 trailing words\n", {{2, 122}}},
      {"  3   124\n", {{3, 124}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseToolbarLayout(c.layout), c.expected) << c.layout;
  // A line longer than the old 59-character buffer is still one line.
  std::string long_line = std::string(70, ' ') + "6 126\n";
  EXPECT_EQ(ParseToolbarLayout(long_line), (std::vector<ToolbarLayoutEntry>{{6, 126}}));
}

TEST(Toolbar, LayoutFileGivesItsButtonsOnlyForCommandsWithANode) {
  Fixture f;
  f.Build(std::string("1 121\n25 2278\n"));
  EXPECT_EQ(f.menus.ToolbarEntries().size(), 2u);
  EXPECT_EQ(f.surface.shown, (std::vector<int>{1, 25}));
  // Both lines are under 3 characters, so the layout parses to nothing and the toolbar stays empty
  // instead of falling back to the default set.
  f.Build(std::string("1\n22\n"));
  EXPECT_TRUE(f.menus.ToolbarEntries().empty());
  EXPECT_TRUE(f.surface.shown.empty());
  f.Build(std::string("4 9999\n5 130\n"));  // 9999 has no menu node
  ASSERT_EQ(f.menus.ToolbarEntries().size(), 1u);
  EXPECT_EQ(f.menus.ToolbarEntries()[0]->commandId, 130);
}

TEST(Toolbar, StatesReachButtonsAndImagesChange) {
  Fixture f;
  f.Build(std::nullopt);
  f.menus.SetCommandState(2278, nullptr, 9);
  EXPECT_EQ(f.surface.states[25], 9);
  f.menus.SetCommandState(2278, nullptr, 2);  // greyed keeps the check bit but not the button's
  EXPECT_EQ(f.surface.states[25], 0);
  // The image comes first, then the command. The button stays at index 25 and only its picture
  // becomes 31.
  f.menus.SetToolbarButtonImage(31, 2278);
  EXPECT_EQ(f.surface.images[25], 31);
  EXPECT_EQ(f.menus.FindCommandEntry(2278)->imageIndex, 31);
  // Only the run-mode button's image follows the run state.
  ToolbarSources running;
  running.active_run_state = 0x12;
  BuildToolbar(f.menus, 1, running);
  EXPECT_EQ(f.menus.FindCommandEntry(2462)->imageIndex, 30);
  // The image is chosen again at each build, so 30 does not outlast the run state.
  BuildToolbar(f.menus, 1, ToolbarSources{});
  EXPECT_EQ(f.menus.FindCommandEntry(2462)->imageIndex, 24);
  EXPECT_EQ(f.menus.ToolbarEntries().size(), 32u);
  // The view sets a button's state alone (the edit-mode button's check).
  EXPECT_TRUE(f.menus.SetToolbarEntryState(149, 9));
  EXPECT_EQ(f.surface.states[19], 9);
  // The node's flags stay 1: the check reached button 19 without marking the menu entry.
  EXPECT_EQ(f.menus.FindMainNode(149)->flags, 1);
  EXPECT_FALSE(f.menus.SetToolbarEntryState(2456, 9));  // no button
}

TEST(Toolbar, ToolTipsFromTheMenuNodes) {
  MenuNode node;
  node.text = "&Save\tCtrl+S";
  EXPECT_EQ(RunTimeMenus::ToolTipText(node), "Save (Ctrl+S)");
  node.statusText = "Align";
  node.text = "&Left";
  EXPECT_EQ(RunTimeMenus::ToolTipText(node), "Align: Left");
  node.statusText.clear();
  node.text = std::string(100, 'x');
  // With the status text cleared, the 100 characters come from the text alone and are cut to 80.
  EXPECT_EQ(RunTimeMenus::ToolTipText(node).size(), 80u);
}

TEST(Toolbar, ReadingTheLayoutFile) {
  const std::string folder = ::testing::TempDir();
  EXPECT_FALSE(ReadToolbarLayoutFile(folder).has_value());  // a folder is not a layout
  EXPECT_FALSE(ReadToolbarLayoutFile(folder + "/no_such_layout.txt").has_value());
  const std::string path = folder + "/menus_layout_test.txt";
  { std::ofstream(path) << "1 121\n"; }
  // The temporary stream closes at the end of its statement, so the text is on disk before this
  // read, which returns it unparsed with its newline.
  EXPECT_EQ(ReadToolbarLayoutFile(path), std::optional<std::string>("1 121\n"));
}

}  // namespace
}  // namespace menus_test
