#include <string>
#include <vector>

#include "kb/delete_objects.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(SelectionTest, PressesSelectAsThePointerRulesSay) {
  Component("a", 0, 0, 10, 10);
  Component("b", 20, 0, 30, 10);
  Component("m1", 40, 0, 50, 10);
  Component("m2", 60, 0, 70, 10);
  MakeGroup("inner", {"m1", "m2"});
  Component("m3", 80, 0, 90, 10);
  MakeGroup("outer", {"inner", "m3"});
  PlaceJunction("j", 100 * U, 100 * U);

  // A fresh press selects; a second press on the same object changes nothing.
  EXPECT_EQ(ClickObject(Index(Obj("a")), 5, 5, 0, kModifierNone), 1);
  EXPECT_EQ(ClickObject(Index(Obj("a")), 5, 5, 0, kModifierNone), 0);
  EXPECT_EQ(Selected(), (Names{"a"}));
  EXPECT_EQ(LastClickPoint().x, 5);

  // A member without a pointer position selects nothing; with one, the outermost group.
  EXPECT_EQ(ClickObject(Index(Obj("m1")), -1, -1, 0, kModifierNone), 0);
  EXPECT_EQ(Obj("outer")->mark, kMarkNone);
  EXPECT_EQ(ClickObject(Index(Obj("m1")), 1, 1, 0, kModifierNone), 0);
  for (const char* name : {"outer", "inner", "m1", "m2", "m3"})
    EXPECT_EQ(Obj(name)->mark, kMarkSelected) << name;

  // A port of a T-junction stands for the junction, and stays internal.
  EXPECT_EQ(ClickObject(Index(Obj("j_2")), 1, 1, 0, kModifierNone), 1);
  EXPECT_EQ(Obj("j")->mark, kMarkSelected);
  EXPECT_EQ(Obj("j_2")->mark, kMarkInternal);

  // DeselectObject through a junction port and through a group unselects them.
  DeselectObject(Index(Obj("j_1")), -1, -1);
  EXPECT_EQ(Obj("j")->mark, kMarkNone);
  DeselectObject(Index(Obj("outer")), -1, -1);
  for (const char* name : {"outer", "inner", "m1", "m2", "m3"})
    EXPECT_EQ(Obj(name)->mark, kMarkNone) << name;
}

TEST_F(SelectionTest, PortsAndTextsFollowTheirRules) {
  Component("c", 0, 0, 10, 10);
  PortAt("p", "c", 0, 5);
  // An ownerless port, as a damaged file leaves it on rows 0 and 1.
  PortAt("stray", nullptr, 30, 5);
  Place("t", "TEXT", 0, 20 * U, 10 * U, 30 * U);

  EXPECT_EQ(ClickObject(Index(Obj("p")), -1, -1, 0, kModifierNone), 0);
  EXPECT_EQ(Obj("p")->mark, kMarkNone);
  EXPECT_EQ(ClickObject(Index(Obj("stray")), 1, 1, 0, kModifierNone), 1);
  DeselectObject(Index(Obj("stray")), 1, 1);
  EXPECT_EQ(Obj("stray")->mark, kMarkNone);

  SelectAll(kRow);
  EXPECT_EQ(Selected(), (Names{"c", "t"}));
  DeselectAll(kRow, 0);
  EXPECT_TRUE(Selected().empty());

  host_.options.protect_texts = true;
  EXPECT_EQ(ClickObject(Index(Obj("t")), 1, 1, 0, kModifierNone), 0);
  SelectAll(kRow);
  EXPECT_EQ(Selected(), (Names{"c"}));
  // On a knowledge-base sheet texts stay selectable.
  DeselectAll(kRow, 0);
  host_.sheet(kRow).type = kHostSheetKnowledgeBase;
  EXPECT_EQ(ClickObject(Index(Obj("t")), 1, 1, 0, kModifierNone), 1);
}

TEST_F(SelectionTest, LockedLayersRunningSheetsAndInternalObjectsAreLeftAlone) {
  KbObject* c = Component("c", 0, 0, 10, 10);
  KbObject* internal = Component("i", 20, 0, 30, 10);
  internal->mark = kMarkInternal;
  Run(Format("OSV(c %s INT 3)", SymText(names::kSymLayer)));
  host_.sheet(kRow).locked_layers = {3};
  EXPECT_EQ(ClickObject(Index(c), 1, 1, 0, kModifierNone), 0);
  SelectAll(kRow);
  EXPECT_TRUE(Selected().empty());
  DeselectAll(kRow, 0);
  EXPECT_EQ(internal->mark, kMarkInternal);

  host_.sheet(kRow).locked_layers.clear();
  host_.sheet(kRow).run_state = 16;
  SelectAll(kRow);
  EXPECT_TRUE(Selected().empty());
  // A press in run mode never selects.
  EXPECT_EQ(ClickObject(Index(c), 1, 1, 0, kModifierNone), 0);
  EXPECT_EQ(c->mark, kMarkNone);
}

TEST_F(SelectionTest, AHeldPushButtonBlocksOtherPressesUntilLinksAreCleanedUp) {
  host_.sheet(kRow).run_state = 16;
  KbObject* button = Component("button", 0, 0, 10, 10);
  KbObject* other = Component("other", 20, 0, 30, 10);
  Run(Format("OSV(button %s INT 1)", SymText(names::kSymPushButton)));
  Run(Format("OSV(other %s INT 1)", SymText(names::kSymPushButton)));

  // Without a pointer position a push-button is not pressed.
  ClickObject(Index(button), -1, -1, 0, kModifierNone);
  EXPECT_EQ(HeldObject(), nullptr);
  ClickObject(Index(button), 1, 1, 0, kModifierNone);
  EXPECT_EQ(HeldObject(), button);
  ClickObject(Index(other), 1, 1, 0, kModifierNone);
  EXPECT_EQ(HeldObject(), button);

  // Cleaning up links forgets the held component.
  CleanUpObjectLinks();
  EXPECT_EQ(HeldObject(), nullptr);

  // A hand-locked component is not pressed.
  Run(Format("OSV(other %s STRING %s)", StrText(names::kStrHandLockSlot),
             StrText(names::kStrHandLockValue)));
  ClickObject(Index(other), 1, 1, 0, kModifierNone);
  EXPECT_EQ(HeldObject(), nullptr);
}

TEST_F(SelectionTest, AnyPressWhileThePortToolIsActiveDoesNothing) {
  KbObject* c = Component("c", 0, 0, 10, 10);
  SetToolMode(6);
  EXPECT_EQ(ClickObject(Index(c), 1, 1, 0, kModifierNone), 0);
  EXPECT_EQ(c->mark, kMarkNone);
}

}  // namespace
