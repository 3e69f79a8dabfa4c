/*
 * Groups, ungroups and aligns the selected objects of a sheet, then checks group links, boxes and
 * marks. Selection is the mark field, which the tests set directly before a call; membership is
 * read back through the object's group slot. The text boxes are 10 units high from y = 0, so the
 * expected changes lie in x alone.
 */
#include <string>
#include <vector>

#include "kb/align_groups.h"
#include "kb/object_kind.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

using Names = std::vector<std::string>;

class AlignGroupsTest : public SelectionTest {
 protected:
  KbObject* Text(const char* name, int x1, int x2) {
    return Place(name, "TEXT", x1 * U, 0, x2 * U, 10 * U);
  }
  KbObject* GroupOf(const char* name) { return Link(name, names::kSymGroup); }
};

TEST_F(AlignGroupsTest, GroupingNeedsTwoUngroupedObjects) {
  Text("a", 0, 10)->mark = kMarkSelected;
  // The count shows that a refused grouping leaves no half-made group behind.
  const int objects = ObjectTableCount();
  EXPECT_EQ(GroupSelection(kRow, nullptr), 0);
  EXPECT_EQ(ObjectTableCount(), objects);

  // b and c are already grouped: only a is left, so no group is made.
  Text("b", 20, 30);
  Text("c", 40, 50);
  MakeGroup("old", {"b", "c"});
  Obj("b")->mark = kMarkSelected;
  Obj("c")->mark = kMarkSelected;
  EXPECT_EQ(GroupSelection(kRow, nullptr), 0);
  EXPECT_EQ(GroupOf("a"), nullptr);
  EXPECT_EQ(GroupOf("b"), Obj("old"));

  // A group and a text make a new group that nests the old one.
  Obj("old")->mark = kMarkSelected;
  // b and c are selected too but belong to old, so they stay in it, and the new group takes a and
  // old directly.
  EXPECT_EQ(GroupSelection(kRow, nullptr), 1);
  KbObject* group = GroupOf("a");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(GroupOf("old"), group);
  EXPECT_EQ(BoxOf(group), UnitBox(0, 0, 50, 10));
  EXPECT_EQ(group->mark, kMarkSelected);
  for (const char* name : {"a", "b", "c", "old"}) EXPECT_EQ(Obj(name)->mark, kMarkSelected) << name;
}

TEST_F(AlignGroupsTest, ANameAnotherObjectHoldsIsLeftAlone) {
  KbObject* component = Component("motor", 100, 0, 110, 10);
  Text("a", 0, 10)->mark = kMarkSelected;
  Text("b", 20, 30)->mark = kMarkSelected;
  // The taken name does not stop the grouping: a group is made, and motor remains a component.
  EXPECT_EQ(GroupSelection(kRow, "motor"), 1);
  EXPECT_EQ(Obj("motor"), component);
  EXPECT_FALSE(IsGroupObject(component));
  EXPECT_NE(GroupOf("a"), component);
  EXPECT_NE(GroupOf("a"), nullptr);

  // A free name names the group.
  DeselectAll(kRow, 0);
  // The first group and its members were deselected just before, so this selection holds c and d
  // alone.
  Text("c", 40, 50)->mark = kMarkSelected;
  Text("d", 60, 70)->mark = kMarkSelected;
  EXPECT_EQ(GroupSelection(kRow, "pair"), 1);
  EXPECT_EQ(GroupOf("c"), Obj("pair"));
}

TEST_F(AlignGroupsTest, UngroupingLeavesInnerGroupsWholeAndSelected) {
  Text("a", 0, 10);
  Text("b", 20, 30);
  Text("c", 40, 50);
  MakeGroup("inner", {"a", "b"});
  MakeGroup("outer", {"inner", "c"})->mark = kMarkSelected;
  EXPECT_EQ(UngroupSelection(kRow), 1);
  EXPECT_EQ(Obj("outer"), nullptr);
  EXPECT_EQ(GroupOf("inner"), nullptr);
  // One call opens one level: a is still in inner, although outer is gone.
  EXPECT_EQ(GroupOf("a"), Obj("inner"));
  EXPECT_EQ(Obj("inner")->mark, kMarkSelected);
  EXPECT_EQ(Obj("c")->mark, kMarkSelected);
  // Nothing is selected on this sheet, hence 0.
  EXPECT_EQ(UngroupSelection(5), 0);
}

TEST_F(AlignGroupsTest, ManyGroupsUngroupPastTheOldWorkArray) {
  constexpr int kGroups = 8191;
  for (int i = 0; i < kGroups; ++i) {
    KbObject* g = CreateSheetInstance("group", kRow);
    g->sheet_row = kRow;
    g->mark = kMarkSelected;
  }
  // Groups without members must go as well, all 8191 in one call.
  EXPECT_EQ(UngroupSelection(kRow), 1);
  for (int i = 2; i < ObjectTableCount(); ++i)
    EXPECT_FALSE(ObjectTableEntry(i)->sheet_row == kRow && IsGroupObject(ObjectTableEntry(i)));
}

TEST_F(AlignGroupsTest, AligningMovesGroupsByTheirOwnBox) {
  Text("a", 0, 10);
  Text("b", 20, 30);
  KbObject* x = Text("x", 40, 50);
  KbObject* group = MakeGroup("g", {"a", "b"});
  for (KbObject* o : {Obj("a"), Obj("b"), x, group}) o->mark = kMarkSelected;

  // The selection's right edge is 50. The group spans 0 to 30 and moves by 20 as one piece, so a
  // ends at 30; aligned by itself, a would end at 50 and lie on b.
  EXPECT_EQ(AlignSelection(kRow, kAlignRight), 1);
  EXPECT_EQ(BoxOf(group), UnitBox(20, 0, 50, 10));
  EXPECT_EQ(BoxOf(Obj("a")), UnitBox(20, 0, 30, 10));
  EXPECT_EQ(BoxOf(Obj("b")), UnitBox(40, 0, 50, 10));
  EXPECT_EQ(BoxOf(x), UnitBox(40, 0, 50, 10));

  // Centre overrides left: the selection 20..50, centre 35; x (10 wide) moves to 30..40.
  EXPECT_EQ(AlignSelection(kRow, kAlignLeft | kAlignCentre), 1);
  EXPECT_EQ(BoxOf(x), UnitBox(30, 0, 40, 10));
  EXPECT_EQ(BoxOf(group), UnitBox(20, 0, 50, 10));
}

TEST_F(AlignGroupsTest, AligningFewerThanTwoOrPortsOnlyDoesNothing) {
  KbObject* c = Component("c", 0, 0, 10, 10);
  c->mark = kMarkSelected;
  EXPECT_EQ(AlignSelection(kRow, kAlignRight), 0);
  // Ports do not count towards the two objects needed, so c is still alone.
  PortAt("p", "c", 0, 5)->mark = kMarkSelected;
  PortAt("q", "c", 10, 5)->mark = kMarkSelected;
  EXPECT_EQ(AlignSelection(kRow, kAlignRight), 0);
  EXPECT_EQ(BoxOf(c), UnitBox(0, 0, 10, 10));
}

}  // namespace
