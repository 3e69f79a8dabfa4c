/*
 * Resets a sheet's simulation values in two ways. RestoreInitialValues copies initial values,
 * given directly or by reference to another slot, back into the slots an object lists in its state
 * list, and also handles switches, cylinders and connected lines. ResetSlotFacets instead puts the
 * marker and result facets of listed slots back to TRUE and 0.0. The tests build objects through
 * knowledge-base commands, run one of the resets on the row and read the slots back.
 */
#include <string>

#include "kb/reset_values.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

class ResetValuesTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    state_list_ = SymText(names::kSymStateList1);
    init_ = StrText(names::kStrInitialValueFacet);
    ref_ = StrText(names::kStrReferenceFacet);
  }
  const char* state_list_ = nullptr;
  const char* init_ = nullptr;
  const char* ref_ = nullptr;
};

TEST_F(ResetValuesTest, InitialValuesAreCopiedOnlyWhenTheirTypeFits) {
  KbObject* c = Component("c", 0, 0, 10, 10);
  // The init facet holds the value itself, the reference facet the name of the slot to copy from.
  // So mode becomes "off" through setting, while level (FLOAT against SYMBOL) and gear (SYMBOL
  // against the FLOAT in rate) keep their values because the types differ.
  Run({"OSV(c pos SYMBOL b)", Format("OSFV(c pos %s SYMBOL a)", init_),          // restored
       "OSV(c speed FLOAT 2.5)", Format("OSFV(c speed %s FLOAT 1.0)", init_),    // restored
       "OSV(c level FLOAT 7.0)", Format("OSFV(c level %s SYMBOL high)", init_),  // kept
       "OSV(c mode SYMBOL on)", Format("OSFV(c mode %s SYMBOL setting)", ref_),  // from slot
       "OSV(c setting SYMBOL off)", "OSV(c gear SYMBOL two)",
       Format("OSFV(c gear %s SYMBOL rate)", ref_),         // kept
       "OSV(c rate FLOAT 3.0)", "OSV(c plain SYMBOL x)"});  // kept
  // Enters the slots to be restored in the state list; setting and rate stay out, as they serve
  // only as sources.
  for (const char* slot : {"pos", "speed", "level", "mode", "gear", "plain"})
    Run(Format("OAV(c %s SET SYMBOL %s)", state_list_, slot));
  RestoreInitialValues(kRow);
  EXPECT_STREQ(kb::SlotText(c, "pos"), "a");
  EXPECT_EQ(kb::ReadSlot<double>(c, "speed"), 1.0);
  EXPECT_EQ(kb::ReadSlot<double>(c, "level"), 7.0);
  EXPECT_STREQ(kb::SlotText(c, "mode"), "off");
  EXPECT_STREQ(kb::SlotText(c, "gear"), "two");
  EXPECT_STREQ(kb::SlotText(c, "plain"), "x");
  // The status text is shown during the reset and cleared with 0 at the end.
  EXPECT_EQ(host_.status_texts, (std::vector<int>{kStatusResetting, 0}));
}

TEST_F(ResetValuesTest, ResultFacetsAndMarkersAreResetOnce) {
  const char* marker = SymText(names::kSymMarkerFacet);
  const char* result = SymText(names::kSymResultFacet);
  // Marker and result already have their reset values on the class, so lamp inherits them and a
  // reset has nothing to write.
  Run({"OCO(Lamp [Valve])", Format("OSFV(Lamp glow %s BOOLEAN TRUE)", marker),
       Format("OSFV(Lamp glow %s FLOAT 0.0)", result)});
  KbObject* lamp = Place("lamp", "Lamp", 0, 0, U, U);
  KbObject* c = Component("c", 0, 0, 10, 10);
  Run({"OSV(c p FLOAT 1.0)", Format("OSFV(c p %s FLOAT 4.5)", result),
       Format("OAV(c %s SET SYMBOL p)", state_list_),
       Format("OAV(lamp %s SET SYMBOL glow)", state_list_),
       Format("OSV(c %s FLOAT 1.0)", StrText(names::kStrResultSlot1))});
  ResetSlotFacets(kRow);
  EXPECT_EQ(kb::ReadFacet<bool>(c, "p", marker), true);
  EXPECT_EQ(kb::ReadFacet<double>(c, "p", result), 0.0);
  EXPECT_FALSE(HasSlot(c, StrText(names::kStrResultSlot1), nullptr));
  // The inherited marker TRUE and result 0.0 need no own slot.
  EXPECT_LT(FindOwnSlot(lamp, "glow"), 0);
  EXPECT_EQ(host_.sheet(kRow).flags & 0x3, 0x3);
  // A repeated reset must leave the result at 0.0.
  ResetSlotFacets(kRow);
  EXPECT_EQ(kb::ReadFacet<double>(c, "p", result), 0.0);
}

TEST_F(ResetValuesTest, SwitchingStatesCylindersAndLinesOfOtherSheets) {
  const char* state = StrText(names::kStrSwitchStateSlot);
  KbObject* s = Component("s", 0, 0, 10, 10);
  // The switch's state is not entered in a state list; it is restored by a separate path, which
  // writes "off" to both the state slot and its twin.
  Run({Format("OSV(s %s SYMBOL on)", state),
       Format("OSFV(s %s %s SYMBOL off)", SymText(names::kSymVariant), init_)});
  Run({Format("OCO(%s [rechteck])", StrText(names::kStrCylinderClass)), Format("OCO(linie [])")});
  KbObject* cyl = Place("cyl", StrText(names::kStrCylinderClass), 0, 0, U, U);
  // The run slot is removed by the reset, and the 40 in the window slot is what the host receives
  // in reset_run_words.
  Run({Format("OSV(cyl %s INT 1)", StrText(names::kStrCylinderRunSlot1)),
       Format("OSV(cyl %s INT 40)", StrText(names::kStrCylinderWindowSlot))});
  // The line lies on row 7, not on the row being reset. It is reached through its peer, a port of
  // s on kRow, so its v still goes from b to a.
  KbObject* line = Place("l", "linie", 0, 0, 0, 0, 7);
  PortAt("peer", "s", 0, 0);
  Run({Format("OSV(l %s OBJECT peer)", SymText(names::kSymPeer)), "OSV(l v SYMBOL b)",
       Format("OSFV(l v %s SYMBOL a)", init_), Format("OAV(l %s SET SYMBOL v)", state_list_)});

  RestoreInitialValues(kRow);
  EXPECT_STREQ(kb::SlotText(s, state), "off");
  EXPECT_STREQ(kb::SlotText(s, StrText(names::kStrSwitchStateTwinSlot)), "off");
  EXPECT_FALSE(HasSlot(cyl, StrText(names::kStrCylinderRunSlot1), nullptr));
  EXPECT_EQ(host_.reset_run_words, (std::vector<int>{40}));
  EXPECT_STREQ(kb::SlotText(line, "v"), "a");
}

}  // namespace
