/*
 * Checks how components enter and leave the component list of a diagram, by toggling one object or
 * by removing it from the diagrams of a sheet. The lists are read straight from the diagram's slot
 * after each step, so both the members and their order are compared. Whether an object may join
 * rests on the slot DetailsTest gives the class Member.
 */
#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/diagram_membership.h"

namespace {

using Members = std::vector<KbObject*>;

class DiagramMembershipTest : public DetailsTest {
 protected:
  Members MembersOf(KbObject* diagram) {
    return kb::ReadSlotElements<KbObject*>(diagram, StrText(names::kStrDiagramCompSlot));
  }
};

TEST_F(DiagramMembershipTest, ToggleJoinsLeavesAndRefusesObjectsWithoutTheSlot) {
  KbObject* d = Diagram("d", 0, 0, 100 * U, 50 * U);
  KbObject* a = Member("a");
  KbObject* b = Member("b");
  // Valve is not given the membership slot, so the toggle must refuse it and leave the list empty.
  KbObject* valve = Place("v", "Valve", 0, 0, U, U);
  EXPECT_EQ(view::ToggleDiagramComponent(d, valve), 0);
  EXPECT_TRUE(MembersOf(d).empty());

  EXPECT_EQ(view::ToggleDiagramComponent(d, a), 1);
  // The result is the number of members after the call, not a flag for joined or left.
  EXPECT_EQ(view::ToggleDiagramComponent(d, b), 2);
  EXPECT_EQ(MembersOf(d), (Members{a, b}));
  // The same component dropped again leaves.
  EXPECT_EQ(view::ToggleDiagramComponent(d, a), 1);
  EXPECT_EQ(MembersOf(d), (Members{b}));
  EXPECT_EQ(view::ToggleDiagramComponent(d, b), 0);
  EXPECT_TRUE(MembersOf(d).empty());

  // A null diagram or component gives 0.
  EXPECT_EQ(view::ToggleDiagramComponent(nullptr, a), 0);
  EXPECT_EQ(view::ToggleDiagramComponent(d, nullptr), 0);
}

TEST_F(DiagramMembershipTest, RemovalLeavesOtherSheetsAndOtherRectangles) {
  KbObject* here1 = Diagram("here1", 0, 0, 100 * U, 50 * U);
  KbObject* here2 = Diagram("here2", 0, 60 * U, 100 * U, 110 * U);
  KbObject* there = Diagram("there", 0, 0, 100 * U, 50 * U, kRow + 1);
  KbObject* rect = Place("plain", "CAD_RECT", 0, 0, U, U);
  KbObject* a = Member("a");
  KbObject* b = Member("b");
  for (const char* diagram : {"here1", "here2", "there", "plain"}) {
    Join(diagram, "a");
    Join(diagram, "b");
  }
  Join("here1", "a");  // twice in one list: only the first place goes
  // Two lists change here and the result is still 0, so it is no count of removals.
  EXPECT_EQ(view::RemoveFromDiagrams(kRow, a), 0);
  // The list was a, b, a; without its first a it reads b, a.
  EXPECT_EQ(MembersOf(here1), (Members{b, a}));
  EXPECT_EQ(MembersOf(here2), (Members{b}));
  EXPECT_EQ(MembersOf(there), (Members{a, b}));
  EXPECT_EQ(MembersOf(rect), (Members{a, b}));

  // An object that may not join diagrams is left where it is.
  Run(Format("ORS(Member %s)", StrText(names::kStrDiagramMemberSlot)));
  // With the slot gone from the class, b stays listed although it is on a diagram of this sheet.
  EXPECT_EQ(view::RemoveFromDiagrams(kRow, b), 0);
  EXPECT_EQ(MembersOf(here2), (Members{b}));
}

}  // namespace
