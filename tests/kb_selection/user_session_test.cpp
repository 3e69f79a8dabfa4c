// A user's session played through the model's face as the view and the command switch will
// call it, and a seeded random mix of the same calls on a damaged sheet.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kb/align_groups.h"
#include "kb/edit_selection.h"
#include "kb/mirror_objects.h"
#include "kb/reset_values.h"
#include "kb/run_mode_operate.h"
#include "kb/sheet_keys.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

using Names = std::vector<std::string>;

class UserSessionTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    host_.active_sheet = kRow;
    Run({"OCO(DXF [rechteck])", Format("OCO(%s [rechteck])", StrText(names::kStrHandValveClass))});
  }
};

TEST_F(UserSessionTest, ClicksArrowsGroupAlignTurnMirrorDeleteRunOperateReset) {
  KbObject* a = Component("a", 0, 0, 10, 10);
  KbObject* b = Component("b", 20, 5, 30, 15);
  KbObject* v = Place("v", StrText(names::kStrHandValveClass), 60 * U, 0, 260 * U, 150 * U);
  Run({Format("OSV(v %s SYMBOL pos)", SymText(names::kSymSwitchSlot)),
       Format("OSFV(v %s %s BOOLEAN TRUE)", SymText(names::kSymSwitchSlot),
              SymText(names::kSymUserSwitch)),
       "OSV(v pos SYMBOL a)", Format("OSFV(v pos %s STRING a b)", SymText(names::kSymStatesFacet)),
       Format("OSFV(v pos %s SYMBOL a)", StrText(names::kStrInitialValueFacet)),
       Format("OAV(v %s SET SYMBOL pos)", SymText(names::kSymStateList1))});

  // Press a, Shift-press b: both selected.
  EXPECT_EQ(ClickObject(Index(a), U, U, 0, kModifierNone), 1);
  EXPECT_EQ(ClickObject(Index(b), U, U, 0, kModifierShift), 1);
  EXPECT_EQ(Selected(), (Names{"a", "b"}));

  // Right arrow: one grid step.
  HandleSheetKey(kKeyRight, kModifierNone);
  EXPECT_EQ(BoxOf(a), UnitBox(6, 0, 16, 10));
  EXPECT_EQ(BoxOf(b), UnitBox(26, 5, 36, 15));

  // Group them; a press on a member selects the group again after Escape.
  EXPECT_EQ(GroupSelection(kRow, nullptr), 1);
  KbObject* group = Link("a", names::kSymGroup);
  ASSERT_NE(group, nullptr);
  HandleSheetKey(kKeyEscape, kModifierNone);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(ClickObject(Index(b), U, U, 0, kModifierNone), 0);
  EXPECT_EQ(group->mark, kMarkSelected);

  // Align the group's top with v: nothing to move (both at 0), then bottom aligns.
  v->mark = kMarkSelected;
  EXPECT_EQ(AlignSelection(kRow, kAlignTop), 0);
  EXPECT_EQ(AlignSelection(kRow, kAlignBottom), 1);
  EXPECT_EQ(group->box[3], 150 * U);
  EXPECT_EQ(b->box[3], 150 * U);

  // Turn and mirror the selection; v is a framed component and turns, but drawn from its
  // symbol it has nothing to mirror: no change, no undo step.
  RotateSelection(kRow, 90);
  EXPECT_EQ(kb::ReadSlot<int>(v, SymText(names::kSymAngle)).value_or(0), 90);
  kb::SetSlot(v, SymText(names::kSymAngle), 0);
  const size_t steps = host_.undo.size();
  EXPECT_EQ(MirrorSelection(kRow, 1, 0), 0);
  EXPECT_EQ(host_.undo.size(), steps);

  // Delete the group: its members go with it.
  DeselectAll(kRow, 0);
  group->mark = kMarkSelected;
  DeleteSelection(kRow, 1);
  EXPECT_EQ(Obj("a"), nullptr);
  EXPECT_EQ(Obj("b"), nullptr);

  // Run: a press operates v instead of selecting it; reset brings it back.
  host_.sheet(kRow).run_state = 16;
  EXPECT_EQ(ClickObject(Index(v), 40 * U, 100 * U, 0, kModifierNone), 0);
  EXPECT_STREQ(kb::SlotText(v, "pos"), "b");
  EXPECT_EQ(v->mark, kMarkNone);  // a press in run mode never selects
  ResetSlotFacets(kRow);
  RestoreInitialValues(kRow);
  EXPECT_STREQ(kb::SlotText(v, "pos"), "a");
}

TEST_F(UserSessionTest, ASeededRandomMixKeepsMarksSound) {
  // A damaged sheet: a group cycle, a null member and ownerless ports.
  for (int i = 0; i < 12; ++i)
    Component(Format("c%d", i).c_str(), i * 15, (i % 3) * 15, i * 15 + 10, (i % 3) * 15 + 10);
  PortAt("p1", "c1", 10, 5);
  PortAt("orphan1", nullptr, 200, 200);
  PortAt("orphan2", nullptr, 220, 200);
  KbObject* g1 = MakeGroup("g1", {"c2", "c3"});
  KbObject* g2 = MakeGroup("g2", {"c4", "g1"});
  Run(Format("OAV(g1 %s SET OBJECT g2)", StrText(names::kStrMemberSlot)));
  Run(Format("OSV(g2 %s OBJECT g1)", SymText(names::kSymGroup)));
  kb::AppendSlot(g2, StrText(names::kStrMemberSlot), static_cast<KbObject*>(nullptr));
  PlaceJunction("j", 100 * U, 100 * U);
  (void)g1;

  std::mt19937 random(20261212);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto live_objects = [&] {
    std::vector<KbObject*> objects;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i) && ObjectTableEntry(i)->sheet_row == kRow)
        objects.push_back(ObjectTableEntry(i));
    return objects;
  };
  std::set<std::string> internal;
  for (KbObject* o : live_objects())
    if (o->mark == kMarkInternal) internal.insert(o->name);

  for (int step = 0; step < 400; ++step) {
    std::vector<KbObject*> objects = live_objects();
    if (objects.empty()) break;
    KbObject* target = objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
    const int call = pick(13);
    switch (call) {
      case 0:
        ClickObject(Index(target), pick(2) ? U : -1, pick(2) ? U : -1, 0, pick(2) ? 1 : 8);
        break;
      case 1:
        DeselectObject(Index(target), pick(2) ? U : -1, -1);
        break;
      case 2:
        SelectAll(kRow);
        break;
      case 3:
        DeselectAll(kRow, 0);
        break;
      case 4:
        HandleSheetKey(kKeyUp + pick(4), kModifierNone);
        break;
      case 5:
        GroupSelection(kRow, pick(2) ? "c5" : nullptr);
        break;
      case 6:
        UngroupSelection(kRow);
        break;
      case 7:
        AlignSelection(kRow, 1 << pick(8));
        break;
      case 8:
        RotateSelection(kRow, 90 * (1 + pick(3)));
        break;
      case 9:
        MirrorSelection(kRow, pick(2), pick(2));
        break;
      case 10:
        if (pick(8) == 0) DeleteSelection(kRow, 1);
        break;
      case 11:
        HandleSheetKey(kKeyEscape, kModifierNone);
        break;
      case 12:
        ResizeObject(Index(target), 0, 0, 20 * U, 20 * U);
        break;
    }
    for (KbObject* o : live_objects()) {
      ASSERT_TRUE(o->mark == 0 || o->mark == 1 || o->mark == 4) << step << " " << o->name;
      if (internal.count(o->name)) ASSERT_EQ(o->mark, kMarkInternal) << step << " " << o->name;
    }
  }
}

}  // namespace
