#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "app/menus/toolbar_builder.h"
#include "commands/command_tables.h"
#include "menu_test_support.h"

namespace menus_test {
namespace {

using commands::CommandOwner;

struct Owners {
  std::map<int, CommandOwner> by_id;
  std::vector<std::pair<int, int>> ranges;  // first, last
  Owners() {
    int first = -1;
    for (const auto& row : commands::CommandRows()) {
      by_id[row.id] = row.owner;
      if (row.owner != CommandOwner::kRange) continue;
      if (first < 0) {
        first = row.id;
      } else {
        ranges.emplace_back(first, row.id);
        first = -1;
      }
    }
  }
  bool InRange(int id) const {
    for (auto [a, b] : ranges)
      if (id >= a && id <= b) return true;
    return false;
  }
  // A command reaches a frame row, a switch row or a switch range.
  bool Reaches(int id) const {
    if (InRange(id)) return true;
    auto it = by_id.find(id);
    return it != by_id.end() &&
           (it->second == CommandOwner::kFrame || it->second == CommandOwner::kSwitch);
  }
};

void Leaves(const MenuNode& node, const std::function<void(const MenuNode&)>& visit) {
  for (const auto& child : node.children) {
    if (!child->children.empty())
      Leaves(*child, visit);
    else if (child->commandId != 0)
      visit(*child);
  }
}

TEST(Reachability, EveryLeafButtonAndRowHasARoute) {
  const Owners owners;
  RunTimeMenus menus;
  FakeMenuSources sources;
  sources.recent_files = {"a.ct"};
  sources.folders = {{3, "three"}};
  sources.members = {{false, "m.ct"}, {true, "folder"}};
  sources.with_library = true;
  BuildMainMenu(menus, sources);

  std::set<int> placed;
  const std::set<int> headings_allowed = {9501, 9502};
  auto check_leaf = [&](const MenuNode& leaf) {
    placed.insert(leaf.commandId);
    EXPECT_EQ(leaf.messageId, leaf.commandId + 0x8000);
    if (headings_allowed.count(leaf.commandId)) return;
    EXPECT_TRUE(owners.Reaches(leaf.commandId)) << "menu entry " << leaf.commandId;
  };
  Leaves(*menus.MainTree(), check_leaf);
  for (const auto& c : std::vector<ContextMenuFacts>{{9, 0, true, false, 0, {}},
                                                     {9, 5, false, false, 0, {}},
                                                     {3, 0, false, true, 0, {"x"}},
                                                     {3, 0, false, false, 0x10, {}}}) {
    BuildContextMenuTree(menus, c, FakeText);
    Leaves(*menus.ContextTree(), check_leaf);
  }
  ToolbarSources wide;
  BuildToolbar(menus, 0, wide);
  for (const CommandEntry* entry : menus.ToolbarEntries()) {
    placed.insert(entry->commandId);
    EXPECT_TRUE(owners.Reaches(entry->commandId)) << "button " << entry->commandId;
  }
  // The keys' commands (the language manager 1001 and the step key 2286, which only stops a
  // sound) come without a menu entry.
  EXPECT_TRUE(owners.Reaches(1001));
  EXPECT_EQ(owners.by_id.at(2286), CommandOwner::kKeys);

  // Every switch row has a route, but those that do nothing here, the one the frame takes,
  // and the rows no menu places.
  const std::set<int> unrouted = {133,  134,  136,  137,  2199, 2474, 2226, 1001, 2128, 2130,
                                  2182, 2183, 2198, 2200, 2207, 2210, 2240, 2241, 2448};
  for (const auto& row : commands::CommandRows()) {
    if (row.owner != CommandOwner::kSwitch || unrouted.count(row.id)) continue;
    EXPECT_TRUE(placed.count(row.id)) << "switch row " << row.id << " " << row.identifier;
  }
  // Without the run entries the run buttons would have no node.
  for (int run : {2278, 2284, 2458, 2462, 2282, 2280}) EXPECT_TRUE(placed.count(run)) << run;
  for (int range_member : {5001, 8600, 9000, 9510, 10003}) EXPECT_TRUE(placed.count(range_member));
}

}  // namespace
}  // namespace menus_test
