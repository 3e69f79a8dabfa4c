/*
 * Checks the additions drawn around a component symbol: value displays, swapped pictures and extra
 * port texts. SetUp places one component "c", and Frame describes the same box as the drawing
 * functions expect it, so the tests can call them directly without painting a sheet. Values come
 * from slots of "c" or of an object attached to it, and tests change slots, units or frame fields
 * between calls. The last test goes through DrawComponentState instead, to cover the order of a
 * whole component.
 */
#include <string>

#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/symbol_extras.h"

namespace {

using Strings = std::vector<std::string>;

class SymbolExtrasTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    // The box is 40 by 30 units. Frame repeats it as corner and half sizes, so the two must be
    // changed together.
    object_ = Place("c", "Valve", 100 * U, 100 * U, 140 * U, 130 * U);
  }
  ComponentFrame Frame(int kind, int angle = 0) {
    ComponentFrame f;
    f.sheet = kRow;
    f.object = object_;
    f.x = 100 * U;
    f.y = 100 * U;
    f.half_width = 20 * U;
    f.half_height = 15 * U;
    f.angle = angle;
    f.kind = kind;
    // Running and with port labels is the state in which things are shown; tests switch these off
    // to see them disappear.
    f.running = true;
    f.port_labels = 1;
    return f;
  }
  KbObject* object_ = nullptr;
};

TEST_F(SymbolExtrasTest, ValueDisplaysConvertAndLimitTheirValues) {
  const char* pressure = StrText(names::kStrPressureDisplaySlot);
  const char* flow = StrText(names::kStrFlowDisplaySlot);
  Place("host", "Valve", 0, 0, U, U);
  // Attaches "host" to "c" by the symbol frame slot. Kinds 20 and 30 take their value from it,
  // while the frame handed to the function still names "c".
  Run(Format("OSV(c %s OBJECT host)", StrText(names::kStrSymbolFrameSlot)));
  struct Case {
    int kind;
    const char* object;
    const char* slot;
    double value;
    view::PressureUnit pressure_unit;
    view::FlowUnit flow_unit;
    const char* text;
  };
  using P = view::PressureUnit;
  using F = view::FlowUnit;
  // Conversion comes before formatting: 6 bar * 14.7 = 88.20 psi, and 10 l/min * 0.264 = 2.64.
  // Kind 19 lets a low pressure fade out towards a limit, while kinds 20 and 21 stop at 0. Kinds
  // 29 and 30 have one decimal; 7.25 lies exactly halfway and is shown as 7.2.
  const Case cases[] = {
      {19, "c", pressure, -10, P::kBar, F::kLitresPerMinute, "-0.83"},  // soft limit below
      {19, "c", pressure, 6, P::kPsi, F::kLitresPerMinute, "88.20"},
      {19, "c", pressure, 6, P::kMegapascal, F::kLitresPerMinute, "0.60"},
      {21, "c", pressure, -3, P::kBar, F::kLitresPerMinute, "0.00"},  // below 0 shows 0
      {20, "host", pressure, -2, P::kBar, F::kLitresPerMinute, "0.00"},
      {20, "host", pressure, 4, P::kBar, F::kLitresPerMinute, "4.00"},
      {30, "host", pressure, 4, P::kBar, F::kLitresPerMinute, "4.0"},
      {18, "c", flow, -10, P::kBar, F::kUsGallonsPerMinute, "2.64"},  // absolute, US gallons
      {18, "c", flow, 10, P::kBar, F::kUkGallonsPerMinute, "2.20"},
      {29, "c", StrText(names::kStrValueSlot), -7.25, P::kBar, F::kLitresPerMinute, "7.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    units_.pressure = c.pressure_unit;
    units_.flow = c.flow_unit;
    SetFloat(c.object, c.slot, c.value);
    EXPECT_EQ(view::ValueDisplayText(Frame(c.kind)), c.text);
  }
}

TEST_F(SymbolExtrasTest, NoValueFacetsAndMissingAttachmentsShowNothing) {
  const char* pressure = StrText(names::kStrPressureDisplaySlot);
  SetFloat("c", pressure, 5);
  EXPECT_EQ(view::ValueDisplayText(Frame(19)), "5.00");
  // The slot still holds 5; the facet on it is enough to hide the value.
  Run(Format("OSFV(c %s %s INT 1)", pressure, StrText(names::kStrNoValueFacet)));
  EXPECT_EQ(view::ValueDisplayText(Frame(19)), "");
  // Kind 30 only with an attached object.
  EXPECT_EQ(view::ValueDisplayText(Frame(30)), "");
  // A NaN counts 0.
  SetFloat("c", StrText(names::kStrFlowDisplaySlot), std::nan(""));
  EXPECT_EQ(view::ValueDisplayText(Frame(18)), "0.00");
}

TEST_F(SymbolExtrasTest, ValueDisplayOnlyWhileRunningAndWithTheUnitOnRequest) {
  SetFloat("c", StrText(names::kStrPressureDisplaySlot), 6);
  ComponentFrame f = Frame(19);
  // This mask makes the unit follow the number, giving "6.00 bar" instead of "6.00".
  f.values_mask = 0x8000;
  view::DrawValueDisplay(f);
  // The label is anchored at the centre of the box, 100 + 20 and 100 + 15 units, and raised by
  // 1024.
  EXPECT_EQ(drawing_.Starting("label"),
            Strings{Format("label a0 %d,%d+0,-1024 al16 size-1 frame0 bg2000000 6.00 bar", 120 * U,
                           115 * U)});
  drawing_.calls.clear();
  f.running = false;
  view::DrawValueDisplay(f);
  // Running is switched on again so that the knowledge-base sheet alone has to suppress the
  // display.
  f.running = true;
  f.knowledge_base_sheet = true;
  view::DrawValueDisplay(f);
  EXPECT_TRUE(drawing_.calls.empty());
}

TEST_F(SymbolExtrasTest, PicturesSwapBySwitchValueAndPistonPosition) {
  const char* first = StrText(names::kStrSwapSymbol1);
  const char* second = StrText(names::kStrSwapSymbol2);
  const char* third = StrText(names::kStrSwapSymbol3);
  ComponentFrame f = Frame(1);
  // No switch value has been set yet, and a missing one leaves the picture as it is.
  EXPECT_STREQ(view::SwappedPicture(f, first), first);
  SetInt("c", StrText(names::kStrSwitchValueSlot), 1);
  EXPECT_STREQ(view::SwappedPicture(f, first), "152859u.pic");
  EXPECT_STREQ(view::SwappedPicture(f, second), "152859v.pic");
  const char* position = StrText(names::kStrPistonPositionSlot);
  // 0.9 is not yet the end position but 0.95 is, so the threshold lies between the two.
  SetFloat("c", position, 0.9);
  EXPECT_STREQ(view::SwappedPicture(f, third), third);
  SetFloat("c", position, 0.95);
  EXPECT_STREQ(view::SwappedPicture(f, third), "par1u.pic");
  // With its no-value facet the first position gives way to the second.
  Run(Format("OSFV(c %s %s INT 1)", position, StrText(names::kStrNoValueFacet)));
  // The first position still holds 0.95, which would swap the picture. That it stays shows that
  // 0.5 from the second slot is used.
  SetFloat("c", StrText(names::kStrSecondPositionSlot), 0.5);
  EXPECT_STREQ(view::SwappedPicture(f, third), third);
  f.knowledge_base_sheet = true;
  // An end position that on a knowledge-base sheet still leaves the picture unswapped.
  SetFloat("c", StrText(names::kStrSecondPositionSlot), 1);
  EXPECT_STREQ(view::SwappedPicture(f, third), third);
}

TEST_F(SymbolExtrasTest, ExtraPortTextsSitAtTheirFacetsLessTheWidth) {
  const char* slot = StrText(names::kStrPortTextSlot1);
  // The text's place is kept in facets of the text slot itself, x = 3 and y = -2 units. The symbol
  // width of 1024 is then taken off x, giving 3 * U - 1024.
  Run({Format("OSV(c %s STRING P1)", slot),
       Format("OSFV(c %s %s INT 3)", slot, SymText(names::kSymXFacet)),
       Format("OSFV(c %s %s INT -2)", slot, SymText(names::kSymYFacet)),
       Format("OSV(c %s INT 1024)", StrText(names::kStrSymbolWidthSlot))});
  for (int angle : {0, 90, 180, 270}) {
    details_.Clear();
    view::DrawExtraPortTexts(Frame(1, angle));
    const auto labels = details_.Turned("label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "P1");
    EXPECT_EQ(labels[0].a, (platform::Point{3 * U - 1024, -2 * U}));
    // The anchor stays the same for every angle. Only the quarter turns get an extra angle, 270
    // for 90 and 90 for 270, which completes a full circle so that the text reads level; 0 and 180
    // get none.
    EXPECT_EQ(labels[0].extra_angle, angle == 90 || angle == 270 ? 360 - angle : 0);
  }
  details_.Clear();
  ComponentFrame f = Frame(1);
  f.port_labels = 0;
  view::DrawExtraPortTexts(f);
  EXPECT_TRUE(details_.turned.empty());
}

// A component drawn from an embedded drawing shows its first extra port text after its ports,
// as a table symbol does, and only that one; without the port-designation option neither.
TEST_F(SymbolExtrasTest, ADrawnComponentShowsItsFirstPortTextAfterItsPorts) {
  Run("OCO(DXF [rechteck])");
  KbObject* drawn = Place("d", "DXF", 100 * U, 100 * U, 140 * U, 130 * U);
  // Both texts are filled in, so a result of "P1" alone shows that the second was passed over and
  // not simply missing.
  for (auto [slot, text] :
       {std::pair{names::kStrPortTextSlot1, "P1"}, std::pair{names::kStrPortTextSlot2, "P2"}})
    Run(Format("OSV(d %s STRING %s)", StrText(slot), text));
  Row().view_options[kViewPortLabels] = 1;
  DrawComponentState(kRow, drawn, drawn->box[0], drawn->box[1]);
  EXPECT_EQ(details_.TurnedTexts(), Strings{"P1"});
  // Without this the "P1" of the first drawing would still be in the recorder and the last check
  // would fail.
  details_.Clear();
  Row().view_options[kViewPortLabels] = 0;
  DrawComponentState(kRow, drawn, drawn->box[0], drawn->box[1]);
  EXPECT_TRUE(details_.TurnedTexts().empty());
}

}  // namespace
