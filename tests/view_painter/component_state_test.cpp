/*
 * Checks what DrawComponentState puts out for a single component: which part painter it calls and
 * which labels it draws. The fixture installs a ComponentParts that writes its calls to a list of
 * strings, while the labels come from the drawing recorder of PainterTest. Classes, objects and
 * slots are mostly made by knowledge-base commands run as text, so a class has to exist before an
 * object of it is placed, and the object before its slots are set. Draw empties both records
 * before it paints, so what a test reads afterwards belongs to the last paint alone. The remaining
 * tests look at the stored draw kind, the value texts and the printf formats of the string table
 * without painting.
 */
#include "view/component_state.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/view_painter/painter_fixture.h"
#include "view/component_parts.h"

namespace {

using Calls = std::vector<std::string>;

// Stands in for the part painters and draws nothing. The drawing overrides that get a frame log
// its kind and angle, so a test can tell both the part chosen and the frame it was given.
class RecordingParts : public ComponentParts {
 public:
  Calls calls;
  KbObject* cylinder = nullptr;
  void DrawLibraryEntry(const ComponentFrame& f) override { Log("library", f); }
  void DrawTextObject(const ComponentFrame& f) override { Log("text", f); }
  void DrawSensorRail(const ComponentFrame& f, KbObject*) override { Log("rail", f); }
  void DrawCylinder(const ComponentFrame& f) override { Log("cylinder", f); }
  const char* DrawSwitchedPosition(ComponentFrame& f) override {
    Log("switched", f);
    return nullptr;
  }
  void DrawEmbeddedDrawing(const ComponentFrame& f) override { Log("embedded", f); }
  void DrawSymbol(const ComponentFrame& f, const char* name) override {
    Log(std::string("symbol ") + name, f);
  }
  // The result is whatever the test stored in cylinder, null unless set, so a test decides whether
  // a rail finds a cylinder.
  KbObject* AlignWithNearestCylinder(KbObject*) override { return cylinder; }
  void DrawComponentPorts(KbObject*, int, int, int, int, int, int) override {
    calls.push_back("ports");
  }

 private:
  void Log(const std::string& what, const ComponentFrame& f) {
    // A symbol call is logged in a form such as "symbol VALVE32 kind1 a0"; the expectations
    // compare the whole string.
    calls.push_back(Format("%s kind%d a%d", what.c_str(), f.kind, f.angle));
  }
};

class ComponentStateTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    SetComponentParts(&parts_);
    ResetComponentStateClock();
    // Just these kinds and the sensor rail get a class. A test that needs another kind, such as 9,
    // must create its class before placing an object.
    for (int kind : {2, 3, 4, 6, 7, 11, 15, 22, 25, 31}) {
      Run(Format("OCO(%s [rechteck])", DrawKindClass(kind)));
    }
    Run(Format("OCO(%s [rechteck])", StrText(names::kStrSensorRailClass)));
  }
  void SetText(const char* object, const char* slot, const char* text) {
    Run(Format("OSV(%s %s STRING %s)", object, slot, text));
  }
  Calls Labels() const { return drawing_.Starting("label"); }
  // The object is drawn at the first corner of its own box, and labels and part calls of earlier
  // paints are dropped first.
  void Draw(KbObject* o, int row = kRow) {
    drawing_.calls.clear();
    parts_.calls.clear();
    DrawComponentState(row, o, o->box[0], o->box[1]);
  }

  RecordingParts parts_;
};

TEST_F(ComponentStateTest, DrawingKindIsClassifiedOnceInTableOrder) {
  // The parents are listed as 31 and then 11, yet the kind comes out as 11, so the order of the
  // parents does not decide.
  Run(Format("OCO(both [%s,%s])", DrawKindClass(31), DrawKindClass(11)));
  KbObject* both = Place("b", "both", 0, 0, U, U);
  EXPECT_EQ(ComponentDrawKind(both), 11);
  KbObject* plain = Place("p", "Valve", 0, 0, U, U);
  EXPECT_EQ(ComponentDrawKind(plain), kDrawKindNone);
  // A later parent of a kind changes nothing: the kind is stored.
  Run(Format("OCO(Valve [rechteck,%s])", DrawKindClass(4)));
  Run(Format("OCI(q [Valve])"));
  EXPECT_EQ(ComponentDrawKind(plain), kDrawKindNone);
}

TEST_F(ComponentStateTest, DesignationLabelByKindAndAngle) {
  KbObject* coil = Place("y1", DrawKindClass(3), 102400, 51200, 143360, 71680);
  SetText("y1", StrText(names::kStrDesignationSlot), "Y1");
  Row().view_options[kViewMarkElectrical] = 1;
  Draw(coil);
  // The box runs from 102400 to 143360 and from 51200 to 71680, which puts its centre at
  // 122880,61440. The offset -23552 is half the width, 20480, plus 3072 more to the left.
  EXPECT_EQ(Labels(), Calls{"label a0 122880,61440+-23552,0 al2 size-1 frame1 bg2000000 Y1"});
  // Angles are stored in 1/1024 degree: 92160 / 1024 = 90. The turn changes the label's angle but
  // neither its anchor nor its offset.
  SetInt("y1", SymText(names::kSymAngle), 92160);
  Draw(coil);
  EXPECT_EQ(Labels(), Calls{"label a90 122880,61440+-23552,0 al2 size-1 frame1 bg2000000 Y1"});
}

TEST_F(ComponentStateTest, ContactLabelMovesByItsActuatingElement) {
  KbObject* contact = Place("k", DrawKindClass(15), 0, 0, 20480, 10240);
  SetText("k", StrText(names::kStrDesignationSlot), "K1");
  // The offset is how much further left the label goes than its base of -5120. Element kind 0
  // places no element, so the switch type alone decides: type 1 gives -5120 - 18432 = -23552. An
  // element bearing the same designation K1 takes precedence: kind 6 with type 1 stays at -5120.
  struct Case {
    int element_kind;
    int switch_type;
    int offset;
  };
  int n = 0;
  for (const Case& c :
       {Case{7, 0, 10240}, Case{4, 0, 22528}, Case{6, 1, 0}, Case{0, 1, 18432}, Case{0, 0, 0}}) {
    const std::string name = Format("e%d", n++);
    if (c.element_kind) {
      Place(name.c_str(), DrawKindClass(c.element_kind), 50 * U, 0, 60 * U, 10 * U);
      SetText(name.c_str(), StrText(names::kStrDesignationSlot), "K1");
    }
    SetInt("k", StrText(names::kStrSwitchTypeSlot), c.switch_type);
    Draw(contact);
    EXPECT_EQ(Labels(), Calls{Format("label a0 10240,5120+%d,0 al2 size-1 frame0 bg2000000 K1",
                                     -5120 - c.offset)})
        << c.element_kind;
    if (c.element_kind) DeleteObject(FindObject(name.c_str()));  // gone for the next case
  }
}

TEST_F(ComponentStateTest, IntegerLabelsOutsideTheIntRangeDrawNothing) {
  Run(Format("OCO(%s [rechteck])", DrawKindClass(9)));
  KbObject* counter = Place("c", DrawKindClass(9), 0, 0, 20 * U, 10 * U);
  struct Case {
    const char* value;
    bool shown;
  };
  // 3000000000 lies beyond the largest 32-bit int, 2147483647, and its negative below the
  // smallest. Such a value must give no label at all, not a wrapped or clamped number.
  for (const Case& c : {Case{"FLOAT 42.7", true}, Case{"INT -7", true},
                        Case{"FLOAT 3000000000", false}, Case{"FLOAT -3000000000", false}}) {
    Run(Format("OSV(c %s %s)", StrText(names::kStrValueSlot), c.value));
    Draw(counter);
    EXPECT_EQ(Labels().size(), c.shown ? 1u : 0u) << c.value;
  }
}

class SelfDrawingParts : public RecordingParts {
 public:
  int depth = 0;
  void DrawSymbol(const ComponentFrame& f, const char* name) override {
    ++depth;
    // A marker that shows the object again: the inner call is skipped.
    if (depth < 5) DrawComponentState(f.sheet, f.object, f.x, f.y);
    RecordingParts::DrawSymbol(f, name);
  }
};

TEST_F(ComponentStateTest, AnObjectDrawnUpItsOwnChainIsSkipped) {
  SelfDrawingParts parts;
  SetComponentParts(&parts);
  KbObject* o = Place("v", "Valve", 0, 0, U, U);
  Run(Format("OSV(v %s STRING VALVE32)", SymText(names::kSymSymbolName)));
  DrawComponentState(kRow, o, 0, 0);
  // A depth of 1 shows that the nested call returned before it reached DrawSymbol again.
  EXPECT_EQ(parts.depth, 1);
  EXPECT_EQ(parts.calls, Calls{"symbol VALVE32 kind1 a0"});
  // The installed pointer refers to a local object, so the fixture's recorder goes back in before
  // that object is destroyed.
  SetComponentParts(&parts_);
}

// The conversions of a format, in order ("ld", "s", ".2f"...).
std::vector<std::string> Conversions(const char* format) {
  std::vector<std::string> out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    std::string spec;
    // Flags, width and precision are gathered up to the first letter, then any l or h, then the
    // conversion letter: "%.2f" yields ".2f" and "%ld" yields "ld". The cast is needed because
    // isalpha is undefined for negative char values.
    for (++p; *p && !std::isalpha(static_cast<unsigned char>(*p)); ++p) spec += *p;
    while (*p == 'l' || *p == 'h') spec += *p++;
    if (*p) spec += *p;
    out.push_back(spec);
  }
  return out;
}

// These formats are looked up at run time, so the compiler cannot check them against the
// arguments. A table entry edited to another conversion would make printf-style formatting read an
// argument as the wrong type.
TEST(TableFormats, EachTakesJustWhatItsCallPasses) {
  struct Case {
    int entry;
    std::vector<std::string> conversions;
  };
  const Case cases[] = {
      {names::kStrIntegerFormat, {"ld"}},        {names::kStrCounterFormat, {"ld"}},
      {names::kStrPositiveValueFormat, {".2f"}}, {names::kStrNegativeValueFormat, {".2f"}},
      {names::kStrZeroValueFormat, {}},          {names::kStrSoundFileFormat, {"s"}},
      {names::kStrSwitchTypeFormat, {"d"}},      {names::kStrMarkNameFormat, {"d"}},
      {names::kStrMarkPositionFormat, {"d"}},    {names::kStrSmallPositiveText, {}},
      {names::kStrSmallNegativeText, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Conversions(StrText(c.entry)), c.conversions) << StrText(c.entry);
}

TEST_F(ComponentStateTest, CylinderValueTexts) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.01 is still printed as a number, 0.001 and -0.0005 give way to the small-value text of their
  // sign, and 0.00001 counts as zero.
  for (const Case& c : {Case{0.5, "0.5"}, Case{0.01, "0.01"}, Case{0.02, "0.02"},
                        Case{0.001, StrText(names::kStrSmallPositiveText)},
                        Case{-0.0005, StrText(names::kStrSmallNegativeText)}, Case{0.00001, "0"}}) {
    EXPECT_EQ(CylinderValueText(c.value), c.text) << c.value;
  }
  KbObject* cylinder = Place("c", DrawKindClass(2), 0, 0, 40 * U, 20 * U);
  SetFloat("c", StrText(names::kStrDisplayValueSlot), 0.5);
  Row().view_options[kViewValues] = 0x400;
  Draw(cylinder);
  EXPECT_TRUE(Labels().empty());  // values show while running only
  Row().run_state = kRunRunning;
  Draw(cylinder);
  EXPECT_EQ(parts_.calls.front(), "cylinder kind2 a0");
  // The box is 40960 by 20480, so the anchor is its centre, 20480,10240. The offset adds half the
  // width plus 5120 to the right and half the height downwards.
  EXPECT_EQ(Labels(), Calls{"label a0 20480,10240+25600,10240 al1 size-1 frame0 bg2000000 0.5"});
}

TEST_F(ComponentStateTest, AnimationStepsPlaysAndListsOnce) {
  KbObject* lamp = Place("h", "Valve", 0, 0, U, U);
  const char* list = StrText(names::kStrAnimationSlot);
  // A list of one element has nothing to step through: its symbol is drawn, but no sound is played
  // and the object does not join animated_objects.
  Run(Format("OAV(h %s SET SYMBOL only)", list));
  Row().run_state = kRunRunning;
  host_.active_sheet = kRow;
  services_.step = 5;
  services_.clock = 5000;
  Draw(lamp);
  EXPECT_EQ(parts_.calls.back(), "symbol only kind1 a0");
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_TRUE(Row().animated_objects.empty());

  // The list now holds three symbols, only, s1 and s2, so the step picks among them by remainder.
  Run({Format("OAV(h %s SET SYMBOL s1)", list), Format("OAV(h %s SET SYMBOL s2)", list)});
  services_.clock = 2000;
  services_.step = 2000 * 2 / 1000;  // 4 mod 3 = element 1
  Draw(lamp);
  EXPECT_EQ(parts_.calls.back(), "symbol s1 kind1 a0");
  EXPECT_EQ(host_.sounds.size(), 1u);
  // The clock has moved on by 400 ms. Two more paints in that time must neither repeat the sound
  // nor list the lamp a second time.
  services_.clock = 2400;  // the same half second
  Draw(lamp);
  Draw(lamp);
  EXPECT_EQ(host_.sounds.size(), 1u);
  EXPECT_EQ(Row().animated_objects.size(), 1u);
}

TEST_F(ComponentStateTest, KnowledgeBaseSheetShowsLessAndRowsBelowOneAreNoSheet) {
  constexpr int kKbRow = 5;
  GetSheetTable().rows[kKbRow].type = kSheetKnowledgeBase;
  GetSheetTable().rows[kKbRow].run_state = kRunRunning;
  GetSheetTable().rows[kKbRow].view_options[kViewValues] = 0x400 | 0x4000 | 0x2000;
  GetSheetTable().rows[kKbRow].view_options[kViewPortLabels] = 1;
  // With a cylinder to align with, a missing rail call below can only come from the kind of sheet.
  parts_.cylinder = Place("cyl", DrawKindClass(2), 0, 0, U, U, kKbRow);
  KbObject* rail = Place("rail", StrText(names::kStrSensorRailClass), 0, 0, U, U, kKbRow);
  KbObject* cylinder = Place("c", DrawKindClass(2), 0, 0, U, U, kKbRow);
  SetFloat("c", StrText(names::kStrDisplayValueSlot), 0.5);
  KbObject* display = Place("d", DrawKindClass(22), 0, 0, U, U, kKbRow);
  SetFloat("d", StrText(names::kStrValueSlot), 2.5);
  KbObject* counter = Place("z", DrawKindClass(25), 0, 0, U, U, kKbRow);
  SetInt("z", StrText(names::kStrCounterSlot), 7);

  Draw(rail, kKbRow);
  // rfind with position 0 is a prefix test. Other calls may be recorded, as long as the first is
  // not the rail.
  EXPECT_TRUE(parts_.calls.empty() || parts_.calls[0].rfind("rail", 0) != 0);
  Draw(cylinder, kKbRow);
  EXPECT_TRUE(Labels().empty());
  Draw(display, kKbRow);
  EXPECT_EQ(Labels().size(), 1u);
  Draw(counter, kKbRow);
  EXPECT_TRUE(Labels().empty());  // counters of all objects are not shown here
  SetInt("z", StrText(names::kStrShowCounterSlot), 1);
  Draw(counter, kKbRow);
  EXPECT_EQ(Labels().size(), 1u);

  // The same objects on a row of 0 or less: an editing sheet, not a knowledge-base sheet.
  for (int row : {0, -1}) {
    Draw(rail, row);
    // at() throws if nothing was recorded, where plain indexing would read past the end of an
    // empty list.
    EXPECT_EQ(parts_.calls.at(0), "rail kind0 a0") << row;
  }
}

}  // namespace
