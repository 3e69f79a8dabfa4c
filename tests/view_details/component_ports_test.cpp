/*
 * Checks what is drawn at a component's ports: circles, designations, measured values, labels,
 * plugs and outlets. The tests build components and ports with knowledge-base commands, draw a
 * component through view::DrawComponentPorts and compare the shapes and texts that details_
 * recorded. Recorded places are relative to an origin, mostly the component's centre, and already
 * turned back by the symbol's angle. Sheet state such as run_state and the view options decides
 * what appears, so tests set it before drawing. Ports and components are deleted between cases
 * where the same names are used again.
 */
#include <cmath>
#include <limits>

#include "kb/kb_value.h"
#include "sheets/sheet_row.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_ports.h"
#include "view/port_marks.h"
#include "view/port_values.h"

namespace {

using Strings = std::vector<std::string>;

// A component 40 x 20 units at the origin: its centre is (20,480, 10,240).
constexpr int kWidth = 40 * U, kHeight = 20 * U;

// Adds the port classes and the component classes that the drawing code treats differently, and
// helpers that wire ports to components the way it looks them up.
class ComponentPortsTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    Run({"OCO(HConnection [Connection])", "OCO(EConnection [Connection])",
         "OCO(UEConnection [EConnection])", "OCO(Cylinder_ [rechteck])",
         Format("OCO(Switched [%s])", StrText(names::kStrSwitchedPositionKindClass)),
         Format("OCO(%s [rechteck])", StrText(names::kStrSwitchedPositionKindClass)),
         Format("OCO(%s [rechteck])", StrText(names::kStrJunctionClass))});
    // A running sheet shows values and no port circles; tests of circles or port labels set
    // run_state to 0.
    Row().run_state = kRunRunning;
  }

  KbObject* Component(const char* name, const char* class_name = "Valve", int x = 0, int y = 0) {
    return Place(name, class_name, x, y, x + kWidth, y + kHeight);
  }
  // Port `number` of a component with its centre at (cx, cy) on the sheet.
  KbObject* AddPort(const char* component, const char* port, const char* class_name, int number,
                    int cx, int cy) {
    // The port is a square 10 units wide around the given centre.
    Place(port, class_name, cx - 5120, cy - 5120, cx + 5120, cy + 5120);
    Run(Format("OAV(%s %s SET OBJECT %s)", component, SymText(names::kSymPortList), port));
    // The component refers to the port twice, in its port list and in a slot named after the
    // port's number, and the port refers back to its owner.
    Run(Format("OSV(%s %s OBJECT %s)", component,
               Format(StrText(names::kStrNumberedPortFormat), static_cast<long>(number)).c_str(),
               port));
    Run(Format("OSV(%s %s OBJECT %s)", port, SymText(names::kSymOwner), component));
    // Discards the count the component holds, which the new port has made out of date.
    FindObject(component)->port_count = -1;
    return FindObject(port);
  }
  // A connection is stored at both ends, each port naming the other as its peer.
  void Join(const char* a, const char* b) {
    Run(Format("OSV(%s %s OBJECT %s)", a, SymText(names::kSymPeer), b));
    Run(Format("OSV(%s %s OBJECT %s)", b, SymText(names::kSymPeer), a));
  }
  void Draw(KbObject* component, int angle = 0) {
    // Clears the record first, so each drawing is checked on its own.
    details_.Clear();
    view::DrawComponentPorts(component, 0, angle, component->box[0], component->box[1],
                             (component->box[2] - component->box[0]) / 2,
                             (component->box[3] - component->box[1]) / 2);
  }
  void SetReal(const char* object, int slot, double value) {
    kb::SetSlot(FindObject(object), StrText(slot), value);
  }
};

TEST_F(ComponentPortsTest, SideOfValuesByPlaceAndKind) {
  struct Case {
    const char* what;
    const char* class_name;
    std::vector<std::pair<int, int>> ports;  // centres relative to the component's centre
    // How far sideways each port's value point is expected from the port: 12 units to the left or
    // right, or 0 for straight above or below.
    std::vector<int> sx;
  };
  const Case cases[] = {
      {"left of -512", "Valve", {{-512, 10240}}, {-12288}},
      {"right from -511", "Valve", {{-511, 10240}}, {12288}},
      {"one port of a switched component", "Switched", {{-20000, 10240}}, {0}},
      {"switched, side by side",
       "Switched",
       {{-10240, 10240}, {10240, 10240}, {0, -10240}},
       {-12288, 12288, -12288}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KbObject* component = Component("c", c.class_name);
    // The port number is i + 1, as numbers start at 1; the port's own name serves as its
    // designation.
    for (std::size_t i = 0; i < c.ports.size(); ++i) {
      const std::string port = Format("p%zu", i + 1);
      AddPort("c", port.c_str(), "Connection", static_cast<int>(i) + 1, 20480 + c.ports[i].first,
              10240 + c.ports[i].second);
      kb::SetSlot(FindObject(port.c_str()), StrText(names::kStrDesignationSlot), port.c_str());
    }
    Draw(component);
    // Each designation sits 4,096 units inside its value point, on the value's side.
    const auto labels = details_.Turned("label");
    ASSERT_EQ(labels.size(), c.ports.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // For the port at -512 the value point is -512 - 12,288 = -12,800 and the label sits at
      // -8,704 with alignment 2. One step right, at -511, it is 11,777 and the label sits at 7,681
      // with alignment 1.
      const int vx = c.ports[i].first + c.sx[i];
      EXPECT_EQ(labels[i].a.x, vx < 1 ? vx + 4096 : vx - 4096) << i;
      // Labels go away from the centre by 8 units: up for ports at or above it, down for those
      // below.
      EXPECT_EQ(labels[i].a.y, c.ports[i].second + (c.ports[i].second <= 0 ? -8192 : 8192)) << i;
      EXPECT_EQ(labels[i].alignment, vx < 1 ? 2 : 1) << i;
    }
    // The next case uses the same names again, so the component and its ports have to go.
    Run("ODO(c)");
    for (std::size_t i = 0; i < c.ports.size(); ++i) Run(Format("ODO(p%zu)", i + 1));
  }
}

TEST_F(ComponentPortsTest, PortPlacesTurnBackWithTheSymbol) {
  KbObject* c = Component("c");
  // A port 10 units right of the centre and 5 below it, on the sheet.
  AddPort("c", "p1", "Connection", 1, 20480 + 10240, 10240 + 5120);
  struct Case {
    int angle;
    platform::Point rel;
  };
  // At 90 a place (x, y) becomes (-y, x), so (10,240, 5,120) turns into (-5,120, 10,240); 270
  // gives (y, -x), and 180 changes both signs.
  for (const Case& k : {Case{0, {10240, 5120}}, Case{180, {-10240, -5120}},
                        Case{90, {-5120, 10240}}, Case{270, {5120, -10240}}}) {
    Row().run_state = 0;
    Draw(c, k.angle);
    const auto circles = details_.Turned("circle");
    ASSERT_EQ(circles.size(), 1u) << k.angle;
    EXPECT_EQ(circles[0].a.x, k.rel.x) << k.angle;
    EXPECT_EQ(circles[0].a.y, k.rel.y) << k.angle;
    // The origin stays at the component's centre whatever the angle; only the relative place
    // turns.
    EXPECT_EQ(circles[0].origin.x, 20480);
  }
  // Internal ports, knowledge-base sheets and running sheets draw no circle.
  Row().run_state = kRunRunning;
  Draw(c);
  EXPECT_TRUE(details_.Turned("circle").empty());
  Row().run_state = 0;
  // A mark of 4 makes the port internal. It is taken back below, so that the last check depends on
  // the sheet type alone.
  FindObject("p1")->mark = 4;
  Draw(c);
  EXPECT_TRUE(details_.turned.empty());
  FindObject("p1")->mark = 0;
  Row().type = kSheetKnowledgeBase;
  kb::SetSlot(FindObject("p1"), StrText(names::kStrDesignationSlot), "P");
  Draw(c);
  EXPECT_TRUE(details_.turned.empty());
}

TEST_F(ComponentPortsTest, JoinedPortsShowAValueOnce) {
  // 0x10 shows the flow at all ports; without 0x8000 the texts carry no unit.
  Row().view_options[kViewValues] = 0x10;
  struct Case {
    const char* what;
    int second_x;           // where the second port's centre lies
    bool own_flag;          // the first port has its own show flag
    bool junction_owner;    // the second port belongs to a T-junction
    Strings first, second;  // the values each shows
  };
  const Case cases[] = {
      {"same place", 10240, false, false, {}, {"2"}},
      {"own flag", 10240, true, false, {"1"}, {"2"}},
      {"owner a T-junction", 10240, false, true, {"1"}, {"2"}},
      {"60,000 apart", 10240 + 60000, false, false, {"1"}, {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KbObject* a = Component("a");
    // The box is shifted with its port, so pb lies on b's lower edge at the same relative place as
    // pa on a.
    KbObject* b = Component("b", c.junction_owner ? StrText(names::kStrJunctionClass) : "Valve",
                            c.second_x - 10240, 0);
    AddPort("a", "pa", "HConnection", 1, 10240, 20480);
    AddPort("b", "pb", "HConnection", 1, c.second_x, 20480);
    Join("pa", "pb");
    // Different flows at the two ends tell which port a text came from.
    SetReal("pa", names::kStrPortFlowSlot, 1.0);
    SetReal("pb", names::kStrPortFlowSlot, 2.0);
    if (c.own_flag) SetInt("pa", StrText(names::kStrPortShowFlowSlot), 1);
    Draw(a);
    Strings shown;
    for (const auto& t : details_.Turned("label")) shown.push_back(t.text);
    // Where the ports lie on each other, the first leaves the value to its peer, as two texts
    // would overlap. It shows its own again with its own flag, beside a T-junction or when the
    // ports are far apart.
    EXPECT_EQ(shown, c.first);
    Draw(b);
    shown.clear();
    for (const auto& t : details_.Turned("label")) shown.push_back(t.text);
    EXPECT_EQ(shown, c.second);
    for (const char* name : {"a", "b", "pa", "pb"}) Run(Format("ODO(%s)", name));
  }
}

TEST_F(ComponentPortsTest, ValuesWithoutDesignationAndSecondValueBeside) {
  // Flow and pressure at all ports, with units.
  Row().view_options[kViewValues] = 0x10 | 0x04 | 0x8000;
  KbObject* c = Component("c");
  AddPort("c", "p1", "HConnection", 1, 10240, 20480);
  kb::SetSlot(FindObject("p1"), StrText(names::kStrDesignationSlot), "");
  SetReal("p1", names::kStrPortFlowSlot, 0.5);
  SetReal("p1", names::kStrPortPressureSlot, 6.0);
  Draw(c);
  const auto labels = details_.Turned("label");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "0.5 l/min");
  EXPECT_EQ(labels[1].text, "6 bar");
  // The port lies below the centre: values go down, the pressure a line further.
  EXPECT_EQ(labels[1].a.y, labels[0].a.y + 12288);

  // A value slot with its no-value facet shows nowhere; not running shows none.
  Run(Format("OSFV(p1 %s %s INT 1)", StrText(names::kStrPortFlowSlot),
             StrText(names::kStrNoValueFacet)));
  Draw(c);
  EXPECT_EQ(details_.TurnedTexts(), (Strings{"6 bar"}));
  // With the flow gone, the pressure moves up into the first line and leaves no gap.
  EXPECT_EQ(details_.Turned("label")[0].a.y, labels[0].a.y);
  Row().run_state = 0;
  Draw(c);
  EXPECT_TRUE(details_.TurnedTexts().empty());
}

// Each quantity of the view's keys shows at a port with its own unit: the I key's bits the
// current, the U key's the voltage; a port's own show flag is the one its dialog ticks.
TEST_F(ComponentPortsTest, EachDisplayedQuantityShowsItsOwnValueAndUnit) {
  struct Case {
    const char* what;
    const char* port_class;
    // Each quantity has two bits, the lower for ticked ports and the higher for all: 0x02 and 0x04
    // pressure, 0x08 and 0x10 flow, 0x20 and 0x40 current, 0x80 and 0x100 voltage.
    int mask;              // the sheet's value word, units appended
    const char* own_flag;  // a port's own show flag set, or null
    Strings shown;
  };
  const Case cases[] = {
      {"pressure at all ports", "HConnection", 0x04, nullptr, {"6 bar"}},
      {"flow at all ports", "HConnection", 0x10, nullptr, {"0.5 l/min"}},
      {"pressure at a ticked port", "HConnection", 0x02, "displayP", {"6 bar"}},
      {"flow at a ticked port", "HConnection", 0x08, "displayQ", {"0.5 l/min"}},
      {"flow bit, port not ticked", "HConnection", 0x08, nullptr, {}},
      {"current at all ports", "EConnection", 0x40, nullptr, {"0.25 A"}},
      {"voltage at all ports", "EConnection", 0x100, nullptr, {"24 V"}},
      {"current at a ticked port", "EConnection", 0x20, "displayI", {"0.25 A"}},
      {"voltage at a ticked port", "EConnection", 0x80, "displayU", {"24 V"}},
      {"current bit, only the voltage ticked", "EConnection", 0x20, "displayU", {}},
      {"both at all ports", "EConnection", 0x40 | 0x100, nullptr, {"0.25 A", "24 V"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Row().view_options[kViewValues] = c.mask | 0x8000;
    KbObject* component = Component("c");
    AddPort("c", "p1", c.port_class, 1, 10240, 20480);
    kb::SetSlot(FindObject("p1"), StrText(names::kStrDesignationSlot), "");
    // All four values are set whatever the port's class, so a quantity shown by mistake would
    // appear in the texts.
    SetReal("p1", names::kStrPortFlowSlot, 0.5);
    SetReal("p1", names::kStrPortPressureSlot, 6.0);
    SetReal("p1", names::kStrPortFirstElectricSlot, 0.25);
    SetReal("p1", names::kStrPortSecondElectricSlot, 24.0);
    if (c.own_flag) kb::SetSlot(FindObject("p1"), c.own_flag, true);
    Draw(component);
    EXPECT_EQ(details_.TurnedTexts(), c.shown);
    Run("ODO(c)");
    Run("ODO(p1)");
  }
}

TEST_F(ComponentPortsTest, FlowAndPressureTexts) {
  using P = view::PressureUnit;
  using F = view::FlowUnit;
  struct FlowCase {
    double flow;
    F unit;
    const char* text;
  };
  // A flow that rounds to nothing at two places still shows its direction, as "> 0" or "< 0",
  // until it is as small as 0.00005, which is plain 0.
  for (const FlowCase& c :
       {FlowCase{0.5, F::kLitresPerMinute, "0.5"}, FlowCase{0.005, F::kLitresPerMinute, "> 0"},
        FlowCase{-0.005, F::kLitresPerMinute, "< 0"}, FlowCase{0.00005, F::kLitresPerMinute, "0"},
        FlowCase{10, F::kUsGallonsPerMinute, "2.64"},
        FlowCase{10, F::kUkGallonsPerMinute, "2.2"}}) {
    // The unit is not passed to FlowText; it is read from the shared unit settings, so it must be
    // set before the call.
    units_.flow = c.unit;
    EXPECT_EQ(view::FlowText(c.flow, false), c.text) << c.flow;
  }
  struct PressureCase {
    double bar;
    P unit;
    const char* text;
  };
  // 6 bar at 14.7 psi each are 88.2. The -10 bar show as -0.83, as low pressures are levelled off,
  // while -0.2 passes unchanged.
  for (const PressureCase& c :
       {PressureCase{6, P::kPsi, "88.2"}, PressureCase{-10, P::kBar, "-0.83"},
        PressureCase{6, P::kMegapascal, "0.6"}, PressureCase{-0.2, P::kBar, "-0.2"}}) {
    units_.pressure = c.unit;
    EXPECT_EQ(view::PressureText(c.bar, false), c.text) << c.bar;
  }
  units_.pressure = P::kPsi;
  EXPECT_EQ(view::PressureText(1, true), "14.7 psi");
}

TEST_F(ComponentPortsTest, PlugsAndOutletsTurnToTheNearestEdge) {
  KbObject* c = Component("c");
  struct Case {
    int cx, cy;  // port centre
    int angle;
  };
  // Bottom, top, right, left; a corner tie goes to the bottom.
  for (const Case& k : {Case{10240, 20480, 0}, Case{10240, 0, 180}, Case{40960, 10240, 90},
                        Case{0, 10240, 270}, Case{0, 20480, 0}}) {
    // The angle names the edge: 0 bottom, 90 right, 180 top, 270 left.
    AddPort("c", "p", "HConnection", 1, k.cx, k.cy);
    EXPECT_EQ(view::PortEdgeAngle(c, FindObject("p"), false), k.angle) << k.cx << "," << k.cy;
    Run("ODO(p)");
  }
  // A port as far from the top as from both sides of a component 20 wide and 30 high: plugs
  // take the top, outlets prefer the longer sides (right before left).
  AddPort("c", "p", "HConnection", 1, 10240, 10240);
  // The box is changed directly. The port at (10,240, 10,240) is now 10,240 from the left, right
  // and top edges and 20,480 from the bottom.
  c->box[2] = 20480;
  c->box[3] = 30720;
  EXPECT_EQ(view::PortEdgeAngle(c, FindObject("p"), false), 180);
  EXPECT_EQ(view::PortEdgeAngle(c, FindObject("p"), true), 90);
  // The shapes below are drawn on the usual 40 x 20 component again.
  c->box[2] = kWidth;
  c->box[3] = kHeight;

  struct Shape {
    const char* type;
    std::size_t lines;
  };
  SetReal("p", names::kStrPortFlowSlot, 1.0);
  for (const Shape& s : {Shape{StrText(names::kStrFirstOutletType), 9},
                         Shape{StrText(names::kStrSecondOutletType), 3}, Shape{"other", 3}}) {
    kb::SetSlot(FindObject("p"), StrText(names::kStrPortExTypeSlot), s.type);
    Draw(c);
    EXPECT_EQ(details_.Turned("line").size(), s.lines) << s.type;
  }
  // The type is still "other" from the loop, which drew 3 lines; the closed slot takes precedence
  // and gives the 2 lines of a plug.
  SetInt("p", StrText(names::kStrPortClosedSlot), 1);
  Draw(c);
  const auto plug = details_.Turned("line");
  ASSERT_EQ(plug.size(), 2u);
  EXPECT_EQ(plug[1].a.x, -4096);
  EXPECT_EQ(plug[1].b.x, 4096);
  // The plug is drawn about the port's own centre, not the component's, so its cross line runs
  // from -4,096 to 4,096.
  EXPECT_EQ(plug[0].origin.x, 10240);
}

TEST_F(ComponentPortsTest, PortLabelsFromPortOrComponent) {
  Row().view_options[kViewPortLabels] = 1;
  Row().run_state = 0;
  KbObject* c = Component("c");
  AddPort("c", "p1", "Connection", 1, 10240, 20480);
  // The component can hold a label for each port, in a slot named after the port's number; facets
  // of that slot shift the label by whole units.
  const std::string slot = Format(StrText(names::kStrPortLabelFormat), 1);
  Run(Format("OSV(c %s STRING A)", slot.c_str()));
  Run(Format("OSFV(c %s %s INT 3)", slot.c_str(), SymText(names::kSymXFacet)));
  Run(Format("OSFV(c %s %s INT -2)", slot.c_str(), SymText(names::kSymYFacet)));
  struct Case {
    const char* own;  // the port's own label; null for none
    int angle;
    Strings texts;
  };
  // The cases build on each other: the component's "A" shows while the port has no label, the
  // port's own "P" then wins, and the special text hides the label altogether.
  for (const Case& k : {Case{nullptr, 0, {"A"}}, Case{"P", 90, {"P"}},
                        Case{StrText(names::kStrPortNoLabelText), 0, {}}}) {
    if (k.own) Run(Format("OSV(p1 %s STRING %s)", SymText(names::kSymLabel), k.own));
    Draw(c, k.angle);
    const auto labels = details_.Turned("label");
    EXPECT_EQ(details_.TurnedTexts(), k.texts);
    if (!labels.empty()) {
      // The extra angle cancels the symbol's turn, 90 + 270 = 360, so the text stays upright.
      EXPECT_EQ(labels[0].extra_angle, k.angle == 90 ? 270 : 0);
      EXPECT_EQ(labels[0].alignment, 16);
    }
  }
  // Removing the port's own label brings the component's back.
  Run(Format("ORS(p1 %s)", SymText(names::kSymLabel)));
  Draw(c);
  const auto labels = details_.Turned("label");
  ASSERT_EQ(labels.size(), 1u);
  // The port lies at (-10,240, 10,240) from the centre; facets of 3 and -2 units move the label to
  // (-7,168, 8,192).
  EXPECT_EQ(labels[0].a.x, -10240 + 3 * 1024);
  EXPECT_EQ(labels[0].a.y, 10240 - 2 * 1024);
}

}  // namespace
