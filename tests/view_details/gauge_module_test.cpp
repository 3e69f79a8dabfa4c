/*
 * Checks which pictures a gauge module draws, in which order, and which symbol name it returns for
 * its three letters. The module draws its gauges through one shared object whose picture and state
 * change from gauge to gauge, so GaugeDrawing notes both at the moment of each draw. It then
 * passes the call on to RecordingDrawing, where the lamp's dots and ellipses are found as well.
 */
#include <string>

#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/gauge_module.h"

namespace {

using Strings = std::vector<std::string>;

// Writes down the picture and state the shared gauge object carries at each draw.
class GaugeDrawing : public RecordingDrawing {
 public:
  Strings gauges;
  void Component(int row, KbObject* object, int x, int y) override {
    const char* picture = kb::SlotText(object, StrText(names::kStrPictureSlot));
    // A missing picture is written as "-" and a missing state as -1, so either shows up in a
    // comparison.
    gauges.push_back(Format("%s s%d", picture ? picture : "-",
                            kb::ReadSlot<int>(object, StrText(names::kStrStateSlot)).value_or(-1)));
    RecordingDrawing::Component(row, object, x, y);
  }
};

class GaugeModuleTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    // Comes after the base set-up so that this recorder is the one in use.
    SetPainterDrawing(&gauge_drawing_);
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrGaugeClass1)),
         Format("OCO(%s [rechteck])", StrText(names::kStrGaugeClass2)), "OCO(Helper [])"});
    // The shared gauge object sits on row 0, apart from the module on kRow.
    Place(StrText(names::kStrGaugeObject), "Helper", 0, 0, U, U, 0);
  }
  // Needs at least three letters. The letter slots are numbered from 1, the symbol slots from 0 to
  // 7, one for each combination of three two-way letters.
  KbObject* Module(const char* class_name, const char* letters) {
    KbObject* o = Place("g", class_name, 0, 0, 100 * U, 60 * U);
    for (int i = 0; i < 3; ++i) {
      Run(Format("OSV(g %s STRING %c)", Format(StrText(names::kStrGaugeLetterFormat), i + 1).c_str(),
                 letters[i]));
    }
    for (int i = 0; i < 8; ++i)
      Run(Format("OSV(g %s STRING sym%d)", Format(StrText(names::kStrGaugeSymbolFormat), i).c_str(),
                 i));
    return o;
  }
  ComponentFrame Frame(KbObject* o, bool running) {
    ComponentFrame f;
    f.sheet = kRow;
    f.object = o;
    f.half_width = 50 * U;
    f.half_height = 30 * U;
    f.running = running;
    return f;
  }
  GaugeDrawing gauge_drawing_;
};

TEST_F(GaugeModuleTest, EightGaugesInOrderAndTheSymbolOfTheLetters) {
  KbObject* o = Module(StrText(names::kStrGaugeClass1), "BOB");
  // B counts as 1 and O as 0, with the first letter weighing 4, the second 2 and the third 1: BOB
  // gives 4 + 0 + 1 = 5.
  EXPECT_STREQ(view::DrawGaugeModule(Frame(o, false), "orig"), "sym5");
  EXPECT_EQ(gauge_drawing_.gauges,
            (Strings{Format("%s s1", StrText(names::kStrGaugePicture1)), "pg1_g10.pic s1",
                     Format("%s s1", StrText(names::kStrGaugePicture2)),
                     Format("%s s1", StrText(names::kStrGaugePicture3)),
                     Format("%s s1", StrText(names::kStrGaugePicture4)), "pg1_l15r.pic s1",
                     Format("%s s1", StrText(names::kStrGaugePicture5)), "pg1_g2r.pic s1"}));
}

TEST_F(GaugeModuleTest, LettersChooseOrKeepTheSymbol) {
  struct Case {
    const char* letters;
    const char* symbol;
  };
  // An unknown letter counts as O only in first place, so ZOB is 0 + 0 + 1 = 1. In second or third
  // place it keeps the name passed in.
  const Case cases[] = {{"BBB", "sym7"}, {"OOO", "sym0"}, {"ZOB", "sym1"},  // other first: "O"
                        {"BXB", "orig"}, {"BOX", "orig"}};
  for (const Case& c : cases) {
    KbObject* o = Module(StrText(names::kStrGaugeClass2), c.letters);
    EXPECT_STREQ(view::DrawGaugeModule(Frame(o, false), "orig"), c.symbol) << c.letters;
    // The next case places its own g, so this one has to go first.
    Run("ODO(g)");
  }
}

TEST_F(GaugeModuleTest, SecondModulePicturesAndTheLamp) {
  KbObject* o = Module(StrText(names::kStrGaugeClass2), "OBO");
  SetFloat("g", Format(StrText(names::kStrGaugeValueFormat), 1).c_str(), 0.2);
  view::DrawGaugeModule(Frame(o, true), "orig");
  // Stops the test here if gauges are missing, since the lines below index into the list.
  ASSERT_EQ(gauge_drawing_.gauges.size(), 8u);
  EXPECT_EQ(gauge_drawing_.gauges[1], "pg1_g10r.pic s1");
  // Only the picture name is compared; the cut leaves off the state that follows it.
  EXPECT_EQ(gauge_drawing_.gauges[5].substr(0, 12), "pg2_l15r.pic");
  EXPECT_EQ(gauge_drawing_.gauges[6].substr(0, 11), "pg2_g7r.pic");
  // Values without a value (and dead port links) draw in their empty state.
  EXPECT_EQ(gauge_drawing_.gauges[1].back(), '1');
  // The lamp lies at a fixed offset from the module's centre: 67,584 is 66 * U and 39,936 is 39 *
  // U. With the centre at 50 and 30 that makes 116 and -9 pixels, and the radius is 6.
  EXPECT_EQ(gauge_drawing_.Starting("dot"),
            Strings{Format("dot m0 %d,%d r6144 f00FFFF o000000", 50 * U + 67584, 30 * U - 39936)});
  // Not running: an open lamp.
  gauge_drawing_.calls.clear();
  view::DrawGaugeModule(Frame(o, false), "orig");
  EXPECT_TRUE(gauge_drawing_.Starting("dot").empty());
  EXPECT_EQ(gauge_drawing_.Starting("ellipse").size(), 1u);
  // Another class, or a knowledge-base sheet, keeps the name and draws nothing.
  KbObject* other = Place("v", "Valve", 0, 0, U, U);
  gauge_drawing_.calls.clear();
  EXPECT_STREQ(view::DrawGaugeModule(Frame(other, true), "orig"), "orig");
  ComponentFrame kb = Frame(o, true);
  kb.knowledge_base_sheet = true;
  EXPECT_STREQ(view::DrawGaugeModule(kb, "orig"), "orig");
  EXPECT_TRUE(gauge_drawing_.calls.empty());
}

}  // namespace
