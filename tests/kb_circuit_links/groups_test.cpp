/*
 * Exercises groups of placed objects: finding the outermost group, marking members, finding an
 * anchor port, and updating boxes and symbols. Membership is stored twice, as a list of members in
 * the group and as a link from the member to its group. GetOuterGroup is tested along the links
 * upwards, the other calls along the lists downwards. Both directions are also tried on data that
 * loops back on itself.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "kb/delete_objects.h"
#include "kb/groups.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"
#include "tests/platform/temp_dir.h"

namespace {

constexpr int U = 1024;

class GroupsTest : public CircuitLinksTest {
 protected:
  // Writes both sides of the membership: the member is added to the group's list, and its own
  // group slot is set to the group. Members must be placed first. Putting an object into a second
  // group redirects its group slot, while the first group still lists it.
  KbObject* Group(const char* name, std::initializer_list<const char*> members) {
    KbObject* group = Place(name, SymText(names::kSymGroup), 0, 0, 0, 0);
    for (const char* member : members) {
      Run({Format("OAV(%s %s SET OBJECT %s)", name, StrText(names::kStrMemberSlot), member),
           Format("OSV(%s %s OBJECT %s)", member, SymText(names::kSymGroup), name)});
    }
    return group;
  }
};

TEST_F(GroupsTest, OuterGroupFollowsLinksAndEndsOnCycles) {
  Place("a", "Valve", 0, 0, U, U);
  Place("b", "Valve", 0, 0, U, U);
  Place("lone", "Valve", 0, 0, U, U);
  Group("inner", {"a"});
  Group("outer", {"inner"});
  Place("c", "Valve", 0, 0, U, U);
  Group("g1", {"c"});
  Group("g2", {"g1"});
  Run(Format("OSV(g1 %s OBJECT g2)", SymText(names::kSymGroup)));  // g2 <-> g1, a damaged file
  Group("self", {"b"});
  // The shortest possible loop: the group is its own parent. The walk from "b" must stop and
  // return "self".
  Run(Format("OSV(self %s OBJECT self)", SymText(names::kSymGroup)));

  struct Case {
    const char* object;
    const char* expected;
  };
  // "a" climbs through "inner" to "outer", whereas "lone" has no group link and gives null.
  for (const Case& c : {Case{"a", "outer"}, Case{"inner", "outer"}, Case{"lone", nullptr},
                        Case{"c", "g2"}, Case{"b", "self"}}) {
    SCOPED_TRACE(c.object);
    KbObject* outer = GetOuterGroup(Obj(c.object));
    EXPECT_EQ(outer, c.expected ? Obj(c.expected) : nullptr);
  }
  EXPECT_EQ(GetOuterGroup(nullptr), nullptr);
  // The links are still intact here; the run state of the sheet alone makes the answer null.
  host_.sheet(kRow).run_state = 16;
  EXPECT_EQ(GetOuterGroup(Obj("a")), nullptr) << "a running sheet has no groups";
}

TEST_F(GroupsTest, SelectingReachesNestedMembersAndEndsOnCycles) {
  Place("a", "Valve", 0, 0, U, U);
  Place("b", "Valve", 0, 0, U, U);
  Group("inner", {"b"});
  Group("outer", {"a", "inner"});
  // Only the member list closes the loop, since a downward walk follows that list. Without a stop,
  // outer and inner would visit each other endlessly.
  Run(Format("OAV(inner %s SET OBJECT outer)", StrText(names::kStrMemberSlot)));  // a cycle
  EXPECT_EQ(SelectGroupMembers(Obj("outer")), 0);
  // The groups themselves are marked along with their members.
  for (const char* name : {"a", "b", "inner", "outer"}) EXPECT_EQ(Obj(name)->mark, 1) << name;
  DeselectGroupMembers(Obj("outer"));
  for (const char* name : {"a", "b", "inner", "outer"}) EXPECT_EQ(Obj(name)->mark, 0) << name;
}

TEST_F(GroupsTest, NullGroupsAreReported) {
  struct Case {
    void (*call)();
    const char* code;
  };
  const Case cases[] = {{[] { SelectGroupMembers(nullptr); }, "268"},
                        {[] { DeselectGroupMembers(nullptr); }, "283"},
                        {[] { GetGroupAnchorPort(nullptr); }, "236"}};
  for (const Case& c : cases) {
    // The count is taken before each call, so exactly one new message box must come from that
    // call.
    const std::size_t before = boxes_.asked().size();
    c.call();
    ASSERT_EQ(boxes_.asked().size(), before + 1);
    EXPECT_NE(boxes_.asked().back().text.find(c.code), std::string::npos)
        << boxes_.asked().back().text;
  }
}

// "plain" has no port, so the search goes on into "inner" and finds "p" on "v". A group in which
// no member has a port gives null.
TEST_F(GroupsTest, AnchorPortIsTheFirstPortDepthFirst) {
  Place("plain", "Valve", 0, 0, U, U);
  Place("v", "Valve", 0, 0, U, U);
  PlacePort("p", "v", 5 * U, 5 * U);
  Group("inner", {"v"});
  Group("outer", {"plain", "inner"});
  EXPECT_EQ(GetGroupAnchorPort(Obj("outer")), Obj("p"));
  Group("empty_anchor", {"plain"});
  EXPECT_EQ(GetGroupAnchorPort(Obj("empty_anchor")), nullptr);
}

TEST_F(GroupsTest, BoundsAndSymbolsFollowEachGroupsOwnMembers) {
  const platform_test::TempDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::string dir = scratch.path();
  std::filesystem::create_directories(dir + "/misc");
  std::ofstream(dir + "/misc/groupsym.txt") << "Pair=\nVALVE\nCYL\nSingle=\nlamp\n";
  // Must be set before UpdateGroupBounds, which needs the symbol file to turn member codes into
  // names.
  host_.base_folder = dir;
  Place("v1", "Valve", 0, 0, 10 * U, 10 * U);
  Place("v2", "Valve", 20 * U, 5 * U, 30 * U, 40 * U);
  Place("v3", "Valve", 50 * U, 50 * U, 60 * U, 60 * U);
  for (auto [name, symbol] :
       {std::pair{"v1", "valve"}, std::pair{"v2", "cyl"}, std::pair{"v3", "Lamp"}})
    Run(Format("OSV(%s %s SYMBOL %s)", name, SymText(names::kSymGroupSymbol), symbol));
  Group("g1", {"v1", "v2"});
  Group("g2", {"v3"});
  // "v3" is now listed by two groups, and its group slot names this one. "g2" must still get its
  // symbol, so the member list has to be enough.
  Group("unselected", {"v3"});
  Place("empty", SymText(names::kSymGroup), 0, 0, 0, 0);
  // "unselected" keeps its mark clear, so the first update, with 0 as second argument, passes over
  // it.
  for (const char* g : {"g1", "g2", "empty"}) Obj(g)->mark = 1;

  UpdateGroupBounds(kRow, 0);
  // The union of the member boxes: (0, 0, 10, 10) and (20, 5, 30, 40) units give (0, 0, 30, 40).
  const int g1_box[4] = {0, 0, 30 * U, 40 * U};
  EXPECT_TRUE(std::equal(g1_box, g1_box + 4, Obj("g1")->box));
  auto symbol_of = [&](const char* g) {
    const char* text = kb::SlotText(Obj(g), SymText(names::kSymGroupSymbol));
    return text ? std::string(text) : std::string("none");
  };
  EXPECT_EQ(symbol_of("g1"), "Pair");
  EXPECT_EQ(symbol_of("g2"), "Single");
  EXPECT_EQ(symbol_of("unselected"), "none");
  // A selected group without members is deleted by the update, so its name no longer finds an
  // object.
  EXPECT_EQ(Obj("empty"), nullptr);
  // With 1 the update also reaches groups that are not marked.
  UpdateGroupBounds(kRow, 1);
  EXPECT_EQ(symbol_of("unselected"), "Single");
}

}  // namespace
