/*
 * Builds small chains of DXF records by hand, hangs them on a component's list slot and checks
 * what the embedded drawing makes of them. Results are read in two ways: as an outline recording,
 * whose lines begin with the kind of record, or as calls on a recording canvas. The slots hold
 * bare pointers, so the fixture owns the records and keeps them until the test is over. The choice
 * of list by state is checked on its own, without drawing.
 */
#include <memory>
#include <sstream>
#include <string>

#include "kb/kb_value.h"
#include "platform/testing/recording_canvas.h"
#include "sheets/dxf_primitive.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/embedded_drawing.h"
#include "view/outline_list.h"

namespace {

using Strings = std::vector<std::string>;

class EmbeddedDrawingTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    GetPaintState().drawing = &canvas_;
    // One pixel is U units, so a record coordinate of 4 * U comes out as 4.
    GetPaintState().units_per_pixel = U;
    component_ = Place("c", "Valve", 0, 0, 20 * U, 10 * U);
  }
  void TearDown() override {
    // A recording is global; one left open would run on into the next test.
    if (IsOutlineRecording()) EndOutlineRecording();
    RestoreSavedObjects();
    ResetPaintState();
    DetailsTest::TearDown();
  }
  // Records kept by the test; the slots only point at them.
  template <class T>
  T* Make(int type) {
    auto record = std::make_unique<T>();
    record->type = type;
    record->next = nullptr;
    T* raw = record.get();
    // The deleter remembers the real type T, so records of different types can share one vector of
    // void pointers and still be destroyed properly.
    kept_.push_back(
        std::shared_ptr<void>(record.release(), [](void* p) { delete static_cast<T*>(p); }));
    return raw;
  }
  void SetList(const char* slot, DxfPrimitive* list) {
    // The pointer is stored as a plain word with no ownership, so the record has to come from Make
    // or otherwise outlive the drawing.
    SetSlotValue(component_, slot, kKbNone, kb::WordOf(list));
  }
  ComponentFrame Frame(int angle = 0) {
    ComponentFrame f;
    f.sheet = kRow;
    f.object = component_;
    f.x = 0;
    f.y = 0;
    f.half_width = 10 * U;
    f.half_height = 5 * U;
    f.angle = angle;
    return f;
  }
  // The outline the drawing recorded: each record's kind, a text as "7 " and its text.
  Strings Kinds() {
    // Each call opens and closes its own recording, so a test can change the list or an option and
    // call again.
    BeginOutlineRecording(0, 0, U);
    view::DrawEmbeddedDrawing(Frame());
    Strings kinds;
    const std::vector<std::string>& lines = OutlineLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string kind = lines[i].substr(0, lines[i].find(' '));
      if (kind == "7" && i + 1 < lines.size()) {
        // A text takes two lines, and its words are cut from the second after the last space. A
        // text of several words would therefore give only its last one.
        kinds.push_back("7 " + lines[i + 1].substr(lines[i + 1].rfind(' ') + 1));
        ++i;
      } else {
        kinds.push_back(kind);
      }
    }
    EndOutlineRecording();
    return kinds;
  }

  KbObject* component_ = nullptr;
  std::vector<std::shared_ptr<void>> kept_;
  platform::testing::RecordingCanvas canvas_;
};

TEST_F(EmbeddedDrawingTest, GreyCirclesAreDotsUnlessTheEditorDrewThem) {
  auto* circle = Make<DxfCirclePrimitive>(kDxfPrimitiveCircle);
  circle->cx = 5 * U;
  circle->cy = 5 * U;
  circle->radius = -2 * U;  // mirrored: the magnitude is the radius
  auto* line = Make<DxfLinePrimitive>(kDxfPrimitiveLine);
  line->x2 = 4 * U;
  circle->next = line;
  SetList(StrText(names::kStrDrawingListSlot), circle);
  struct Case {
    int colour;
    bool editor;
    Strings kinds;
  };
  // Kind 6 is the dot and kind 3 the circle; the 1 after it is the line, which shows that the
  // chain goes on past the circle.
  for (const Case& c : {Case{0xC0C0C0, false, {"6", "1"}}, Case{0xC0C0C0, true, {"3", "1"}},
                        Case{0x0000FF, false, {"3", "1"}}}) {
    circle->colour = c.colour;
    if (c.editor) SetInt("c", "dsd_prim_list", 1);
    EXPECT_EQ(Kinds(), c.kinds) << c.colour << " " << c.editor;
  }
}

// An arc of negative radius (a mirrored insertion) is drawn with its magnitude from its ends
// turned half round, where its points lie and where the DXF export writes it: from 359.999 to
// 180 degrees, through the point above its centre.
TEST_F(EmbeddedDrawingTest, ANegativeRadiusDrawsTheArcHalfATurnRound) {
  auto* arc = Make<DxfArcPrimitive>(kDxfPrimitiveArc);
  arc->cx = 4 * U;
  arc->cy = 0;
  arc->radius = -4 * U;
  arc->start = 184319;
  arc->end = 0;
  SetList(StrText(names::kStrDrawingListSlot), arc);
  BeginOutlineRecording(0, 0, U);
  view::DrawEmbeddedDrawing(Frame());
  // A copy, taken before the recording ends, so the lines can still be read afterwards.
  const std::vector<std::string> lines = OutlineLines();
  EndOutlineRecording();
  ASSERT_EQ(lines.size(), 1u);
  std::istringstream in(lines[0]);
  int kind, x, y, r, start, end;
  in >> kind >> x >> y >> r >> start >> end;
  EXPECT_EQ(r, 4);
  // Angles count 1,024 to the degree, so half a turn is 184,320. The start 184,319 becomes
  // 368,639, just short of the full turn of 368,640, and the end 0 becomes 184,320.
  EXPECT_EQ(start, 368639);
  EXPECT_EQ(end, 184320);
}

TEST_F(EmbeddedDrawingTest, ListOfTheStateAndWhatIsNoList) {
  auto* a = Make<DxfLinePrimitive>(kDxfPrimitiveLine);
  auto* b = Make<DxfDotPrimitive>(kDxfPrimitiveDot);
  SetList(StrText(names::kStrDrawingListSlot), a);
  const std::string second = Format(StrText(names::kStrDrawingListFormat), 2);
  SetList(second.c_str(), b);
  const std::string facet = std::string(StrText(names::kStrStatePrefix)) + "on";
  // The switch slot names pos as the slot that holds the state, and the facet of pos for the state
  // on names the second list slot.
  Run({Format("OSV(c %s SYMBOL pos)", SymText(names::kSymSwitchSlot)),
       Format("OSFV(c pos %s STRING %s)", facet.c_str(), second.c_str())});
  // pos has no value yet, so the plain list is used.
  EXPECT_EQ(view::EmbeddedDrawingList(component_), a);
  Run("OSV(c pos SYMBOL on)");
  EXPECT_EQ(view::EmbeddedDrawingList(component_), b);
  // A list slot holding a number (from a command line or a file) is no list.
  SetInt("c", second.c_str(), 12345);
  // The state is still on, but its slot no longer holds a list, so the choice falls back to the
  // plain one.
  EXPECT_EQ(view::EmbeddedDrawingList(component_), a);
  SetInt("c", StrText(names::kStrDrawingListSlot), 678);
  EXPECT_EQ(view::EmbeddedDrawingList(component_), nullptr);
  view::DrawEmbeddedDrawing(Frame());
  EXPECT_TRUE(canvas_.calls.empty());
}

TEST_F(EmbeddedDrawingTest, UnknownRecordEndsTheListAndTextsNeedTheOption) {
  auto* line = Make<DxfLinePrimitive>(kDxfPrimitiveLine);
  line->x2 = 4 * U;
  auto* text = Make<DxfTextPrimitive>(kDxfPrimitiveText);
  std::string words = "label";
  // The record points into words, which must live until the last drawing.
  text->text = words.data();
  text->height = 10;
  // 99 stands for a type the drawing does not know. Were it merely skipped, the line after it
  // would add another "1" to the results below.
  auto* odd = Make<DxfLinePrimitive>(99);
  auto* after = Make<DxfLinePrimitive>(kDxfPrimitiveLine);
  after->x2 = 4 * U;
  line->next = text;
  text->next = odd;
  odd->next = after;
  SetList(StrText(names::kStrDrawingListSlot), line);
  EXPECT_EQ(Kinds(), Strings{"1"});
  SetInt("c", "dsd_prim_list", 1);
  EXPECT_EQ(Kinds(), (Strings{"1", "7 label"}));
}

TEST_F(EmbeddedDrawingTest, CoordinatesFromTheTopLeftTurnAboutTheCentre) {
  auto* line = Make<DxfLinePrimitive>(kDxfPrimitiveLine);
  line->x1 = 0;
  line->y1 = 0;
  line->x2 = 20 * U;
  line->y2 = 0;
  SetList(StrText(names::kStrDrawingListSlot), line);
  view::DrawEmbeddedDrawing(Frame(0));
  // The frame is 20 by 10 pixels with its half sizes at 10 and 5. The line starts at 0 0 and not
  // at the middle, so record coordinates count from the corner.
  EXPECT_EQ(canvas_.CallsStartingWith("moveto"), Strings{"moveto 0 0"});
  EXPECT_EQ(canvas_.CallsStartingWith("lineto"), Strings{"lineto 20 0"});
}

}  // namespace
