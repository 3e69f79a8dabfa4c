/*
 * Puts doubles in place of the detail drawing, the component services and the message texts, so
 * that a test can run the detail code and read back what it asked for. DetailsTest registers them
 * in SetUp and withdraws them in TearDown. Drawing calls then land in the lists of DetailRecorder,
 * while UnitsDouble answers the unit questions from fields a test may set. Place, Run and the
 * sheet itself come from PainterTest, whose set-up has to go first and whose teardown goes last.
 */
#pragma once
// The painter's fixture with a recorder for the component details' own calls, settable display
// units and fixed column headings.
#include <cstring>
#include <string>
#include <vector>

#include "core/message_texts.h"
#include "tests/view_painter/painter_fixture.h"
#include "tests/service_defaults/component_detail_services_defaults.h"
#include "view/component_detail_services.h"
#include "view/component_state.h"
#include "view/detail_drawing.h"

class DetailRecorder : public view::DetailDrawing {
 public:
  // Keeps the arguments the tests look at; the parameters left unnamed in SheetLine are dropped.
  struct LineCall {
    int mark;
    platform::Point from, to;
    int colour;
  };
  struct LabelCall {
    platform::Point at;
    std::string text;
    int alignment;
    int width;
  };
  // One record serves four kinds of call, so a and b change meaning with what: the ends of a line,
  // the first two corners of a triangle, the offset of a label with b left at zero. For a circle a
  // is the centre and b.x holds the radius. Fields a kind does not use stay empty, zero or false.
  struct TurnedCall {
    std::string what;  // "circle", "line", "triangle" or "label"
    int angle;
    platform::Point origin, a, b;
    std::string text;
    int alignment;
    bool framed;
    int extra_angle;
  };
  std::vector<LineCall> lines;
  std::vector<LabelCall> labels;
  // Runs in step with lines: entry i tells whether fixed-size output was on when line i was drawn.
  std::vector<bool> fixed_size_during_lines;
  std::vector<TurnedCall> turned;

  void PortCircle(int, int angle, platform::Point origin, platform::Point centre,
                  int radius) override {
    turned.push_back({"circle", angle, origin, centre, {radius, 0}, "", 0, false, 0});
  }
  void TurnedLine(int, int angle, int, platform::Point origin, platform::Point from,
                  platform::Point to, int) override {
    turned.push_back({"line", angle, origin, from, to, "", 0, false, 0});
  }
  void TurnedTriangle(int, int angle, int, platform::Point origin,
                      const std::array<platform::Point, 3>& corners, int) override {
    turned.push_back({"triangle", angle, origin, corners[0], corners[1], "", 0, false, 0});
  }
  void TurnedLabel(int, int angle, int, platform::Point origin, platform::Point offset,
                   const char* text, int alignment, int, bool framed, int extra_angle) override {
    // The text is copied into a string, so the record does not depend on the caller's buffer; a
    // null text is kept as an empty one.
    turned.push_back(
        {"label", angle, origin, offset, {}, text ? text : "", alignment, framed, extra_angle});
  }
  std::vector<TurnedCall> Turned(const std::string& what) const {
    std::vector<TurnedCall> out;
    for (const auto& t : turned)
      if (t.what == what) out.push_back(t);
    return out;
  }
  std::vector<std::string> TurnedTexts() const {
    std::vector<std::string> out;
    for (const auto& t : turned)
      if (t.what == "label") out.push_back(t.text);
    return out;
  }

  void SheetLine(int, int mark, platform::Point from, platform::Point to, int,
                 int colour) override {
    lines.push_back({mark, from, to, colour});
    // The option is global and may change between calls, so it is read during the call and not
    // after the drawing.
    fixed_size_during_lines.push_back(GetSymbolPaintOptions().fixed_size_output);
  }
  void SheetLabel(int, int, platform::Point at, const char* text, int, int alignment, int, int,
                  int width) override {
    labels.push_back({at, text ? text : "", alignment, width});
  }
  void Clear() {
    lines.clear();
    labels.clear();
    fixed_size_during_lines.clear();
    turned.clear();
  }
  std::vector<std::string> LabelTexts(int alignment) const {
    std::vector<std::string> out;
    for (const auto& l : labels)
      if (l.alignment == alignment) out.push_back(l.text);
    return out;
  }
  std::vector<LineCall> LinesOf(int colour) const {
    std::vector<LineCall> out;
    for (const auto& l : lines)
      if (l.colour == colour) out.push_back(l);
    return out;
  }
};

class UnitsDouble : public ComponentDetailServicesDefaults {
 public:
  // Read afresh at each call, so a test can change a unit between two draws.
  view::PressureUnit pressure = view::PressureUnit::kBar;
  view::FlowUnit flow = view::FlowUnit::kLitresPerMinute;
  bool inches = false;
  view::PressureUnit DisplayPressureUnit() override { return pressure; }
  view::FlowUnit DisplayFlowUnit() override { return flow; }
  bool InchLengths() override { return inches; }
};

inline const char* HeadingTexts(long number) {
  // Just these two numbers have a text; any other gives null.
  if (number == 496) return "Component";
  if (number == 480) return "Item";
  return nullptr;
}

class DetailsTest : public PainterTest {
 protected:
  // The default measure of a diagram text at size 12: 7,368 units a character, plus the pad.
  static int Width(const std::string& text) {
    // "Valve" has 5 characters: 5 * 7,368 + 1,024 = 37,864. The size counts bytes, so the sum
    // holds for single-byte text.
    return static_cast<int>(text.size()) * 12 * 614 + 1024;
  }

  void SetUp() override {
    PainterTest::SetUp();
    // The earlier provider is kept so that TearDown can put it back.
    previous_texts_ = SetMessageTextProvider(HeadingTexts);
    view::SetDetailDrawing(&details_);
    view::SetComponentDetailServices(&units_);
    Run(Format("OCO(Member [rechteck])"));
    // Objects of class Member inherit this 1, which lets them join diagrams.
    Run(Format("OSV(Member %s INT 1)", StrText(names::kStrDiagramMemberSlot)));
  }
  void TearDown() override {
    // The registered pointers lead to members of this fixture, so they are cleared before it is
    // destroyed.
    view::SetDetailDrawing(nullptr);
    view::SetComponentDetailServices(nullptr);
    SetMessageTextProvider(previous_texts_);
    PainterTest::TearDown();
  }

  // The frame the painter gives a placed object: its centre and half sizes on row kRow.
  static ComponentFrame FrameOf(KbObject* o, int angle = 0) {
    ComponentFrame f;
    f.sheet = kRow;
    f.object = o;
    f.x = o->box[0];
    f.y = o->box[1];
    // A box from 0 to 100 * U gives a half width of 50 * U.
    f.half_width = (o->box[2] - o->box[0]) / 2;
    f.half_height = (o->box[3] - o->box[1]) / 2;
    f.angle = angle;
    return f;
  }

  KbObject* Diagram(const char* name, int x1, int y1, int x2, int y2, int row = kRow) {
    return Place(name, "DIAGRAM", x1, y1, x2, y2, row);
  }
  KbObject* Member(const char* name, int row = kRow) {
    return Place(name, "Member", 0, 0, 2 * U, 2 * U, row);
  }
  void Join(const char* diagram, const char* member) {
    // Adds to the list by command, without the checks of the toggle, so the same member can be put
    // in twice.
    Run(Format("OAV(%s %s SET OBJECT %s)", diagram, StrText(names::kStrDiagramCompSlot), member));
  }

  MessageTextProvider previous_texts_ = nullptr;
  DetailRecorder details_;
  UnitsDouble units_;
};
