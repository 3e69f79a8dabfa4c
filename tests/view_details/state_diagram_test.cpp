/*
 * Draws small diagrams built by hand and compares the recorded lines and labels with worked-out
 * positions. Make creates diagram "d" with members "m1", "m2" and so on, its box chosen so that
 * the plot has a round size; Draw then clears the recorder and draws. Tests vary slots, the row's
 * clock, units or paint options between draws, and where the box or the member count changes they
 * delete the objects and call Make again. Checks tell the parts of a drawing apart by alignment,
 * position and colour.
 */
#include <array>
#include <cmath>
#include <limits>

#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/state_diagram.h"

namespace {

using Strings = std::vector<std::string>;

// Headings "Component" and "Item", members without names or designations: the name column is
// the heading's width plus 4,096, the designation column the heading's plus 29,696.
constexpr int kPlotLeft = (9 * 7368 + 1024 + 4096) + (4 * 7368 + 1024 + 29696);  // 131,624
// Height of the heading strip above the rows; the plot and its tick lines begin here.
constexpr int kPlotTop = 15360;
constexpr int kDiagramColour = 0x0000FF;
constexpr int kGrey = 0xC0C0C0;

// Keeps the plot at a known place by leaving members unnamed, so that the column widths depend on
// the two headings alone.
class StateDiagramTest : public DetailsTest {
 protected:
  // One diagram with `members` members; plot width 100,000 and height `plot_height`.
  KbObject* Make(int members, int plot_height, int plot_width = 100000) {
    // The heading columns and strip are added to the wanted plot size, so a plot height may even
    // be negative to get a box lower than its headings.
    KbObject* d = Diagram("d", 0, 0, kPlotLeft + plot_width, kPlotTop + plot_height);
    SetInt("d", StrText(names::kStrColourSlot), kDiagramColour);
    SetInt("d", StrText(names::kStrDiagramSkipSlot), 1);  // 0..10 s unless a test says otherwise
    for (int i = 1; i <= members; ++i) {
      const std::string name = Format("m%d", i);
      Member(name.c_str());
      Join("d", name.c_str());
    }
    return d;
  }
  void Draw(KbObject* d) {
    details_.Clear();
    view::DrawStateDiagram(d, 0);
  }
  // The vertical grid lines of the time axis, as x positions.
  std::vector<DetailRecorder::LineCall> Ticks() const {
    // A tick is recognised as a vertical line of some length that starts exactly at the plot's
    // top. Frame lines must not start there, or the tick counts in the tests would be too high.
    std::vector<DetailRecorder::LineCall> out;
    for (const auto& l : details_.lines)
      if (l.from.x == l.to.x && l.from.y == kPlotTop && l.to.y != l.from.y) out.push_back(l);
    return out;
  }
  const char* Slot(int index) { return StrText(index); }
};

TEST_F(StateDiagramTest, TimeAxisSpansAndSteps) {
  struct Case {
    bool grows;
    double clock_ms, start, end;
    Strings labels;
  };
  // The 3 s clock is below the ten-second minimum and 12,000 s is above the 10,000 s cap. At 25 s
  // the step becomes 5. The fixed range 2.7 to 12.9 is cut to 2 to 12, a span of 10 that still
  // takes steps of 1.
  const Case cases[] = {
      {true, 3000, 0, 0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {true, 25000, 0, 0, {"0", "5", "10", "15", "20", "25"}},
      {true,
       12000000,
       0,
       0,
       {"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000"}},
      {false, 0, 2.7, 12.9, {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      // A clock that is no number counts as 0.
      {true,
       std::numeric_limits<double>::quiet_NaN(),
       0,
       0,
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  KbObject* d = Make(1, 20480);
  for (const Case& c : cases) {
    SetInt("d", Slot(names::kStrDiagramSkipSlot), c.grows ? 1 : 0);
    kb::SetSlot(d, Slot(names::kStrDiagramStartSlot), c.start);
    kb::SetSlot(d, Slot(names::kStrDiagramEndSlot), c.end);
    Row().run_clock = c.clock_ms;
    Draw(d);
    EXPECT_EQ(details_.LabelTexts(10), c.labels) << c.clock_ms;
    const auto ticks = Ticks();
    ASSERT_EQ(ticks.size(), c.labels.size()) << c.clock_ms;
    // Evenly over the plot, the last one at its right edge in the diagram's colour.
    const int gap = 100000 / static_cast<int>(c.labels.size() - 1);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].from.x, kPlotLeft + gap * static_cast<int>(i)) << c.clock_ms;
      EXPECT_EQ(ticks[i].colour, i + 1 == ticks.size() ? kDiagramColour : kGrey) << c.clock_ms;
    }
  }
}

// Every case has to stop before dividing by a span, a row height or a member count of zero, and
// before stepping along an axis that has no length. What remains is two column lines and the two
// headings.
TEST_F(StateDiagramTest, NothingToPlotDrawsFrameAndHeadingsWithoutHanging) {
  struct Case {
    const char* what;
    int members;
    int plot_height;
    double start, end;
  };
  const Case cases[] = {
      {"no member", 0, 20480, 0, 10},
      {"start equals end", 1, 20480, 5, 5},
      {"end before start", 1, 20480, 9, 3},
      // 2 units high for 3 members: rows of height 0.
      {"rows of height 0", 3, 2, 0, 10},
      {"box lower than the headings", 2, -5360, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The height -5360 makes the box 15360 - 5360 = 10000 units high, which ends inside the
    // heading strip.
    KbObject* d = Make(c.members, c.plot_height);
    SetInt("d", Slot(names::kStrDiagramSkipSlot), 0);
    kb::SetSlot(d, Slot(names::kStrDiagramStartSlot), c.start);
    kb::SetSlot(d, Slot(names::kStrDiagramEndSlot), c.end);
    Draw(d);
    // Must stop the test on failure, since the next lines index both entries.
    ASSERT_EQ(details_.lines.size(), 2u);
    EXPECT_EQ(details_.lines[0].from.x, kPlotLeft - (4 * 7368 + 1024 + 29696));
    EXPECT_EQ(details_.lines[1].from.x, kPlotLeft - 25600);
    EXPECT_EQ(details_.lines[0].to.y, kPlotTop + c.plot_height);
    EXPECT_EQ(details_.LabelTexts(1), (Strings{"Component", "Item"}));
    // Each case builds "d" and its members under the same names again, with another box or member
    // count.
    Run("ODO(d)");
    for (int i = 1; i <= c.members; ++i) Run(Format("ODO(m%d)", i));
  }
}

TEST_F(StateDiagramTest, DamagedRangeSlotsAndDeadMembers) {
  KbObject* d = Make(1, 20480);
  SetInt("d", Slot(names::kStrDiagramSkipSlot), 0);
  // Reals that are no numbers or far out of range, and a list slot of another type.
  kb::SetSlot(d, Slot(names::kStrDiagramStartSlot), std::numeric_limits<double>::quiet_NaN());
  // Far beyond any integer type; a direct conversion would be undefined, as it would be for the
  // NaN start and the infinite clock.
  kb::SetSlot(d, Slot(names::kStrDiagramEndSlot), 1e300);
  Row().run_clock = std::numeric_limits<double>::infinity();
  Draw(d);
  // The NaN start counts as 0, so the axis begins there.
  EXPECT_EQ(details_.LabelTexts(10).front(), "0");
  // Ten steps at most, counted with both ends.
  EXPECT_LE(Ticks().size(), 11u);

  // A member removed from the store is no member.
  Run("ODO(m1)");
  // m1 was joined to the diagram and then deleted, so the list of members still has to cope with
  // it while m2 is added.
  Member("m2");
  Join("d", "m2");
  // The record normally holds a list of time and value pairs; a plain integer there must leave the
  // axis intact.
  SetInt("m2", Slot(names::kStrDiagramRecordSlot), 5);  // not a list of pairs
  Draw(d);
  EXPECT_FALSE(Ticks().empty());
}

TEST_F(StateDiagramTest, ValueStepFollowsRowHeightAndMaximum) {
  struct Case {
    int row_height;
    int maximum;
    Strings labels;
  };
  // The maximum gets a tenth of headroom and lines need 12,000 units between them. For 9000 on
  // 20,480 units that is 9.9 and about 5.8 per gap, so the step doubles to 8 and is then fitted to
  // a third of 9, which is 3. On 100,000 units a gap needs only about 0.8 for 6000, so the step
  // stays 1.
  const Case cases[] = {
      {20480, 4000, {"2", "4"}},
      {20480, 9000, {"3", "6", "9"}},
      {20480, 6000, {"2", "4", "6"}},
      {100000, 6000, {"1", "2", "3", "4", "5", "6"}},
      // A tiny row: the step doubles up to the maximum, and only the zero line remains.
      {1, 500000, {}},
  };
  for (const Case& c : cases) {
    // The row height is part of the diagram's box, so each case needs a new diagram.
    KbObject* d = Make(1, c.row_height);
    SetInt("m1", Slot(names::kStrDiagramMaximumSlot), c.maximum);
    Draw(d);
    EXPECT_EQ(details_.LabelTexts(2), c.labels) << c.row_height << " " << c.maximum;
    Run("ODO(d)");
    Run("ODO(m1)");
  }
}

// Type 19 shows a pressure and type 18 a flow, each in the unit chosen for it. A member marked as
// a position shows a length and ignores the pressure and flow units. Any unit label must sit in
// its own column, and a member that is none of these has no unit.
TEST_F(StateDiagramTest, UnitsAndConvertedLabels) {
  struct Case {
    int type;
    bool position;
    view::PressureUnit pressure;
    view::FlowUnit flow;
    bool inches;
    const char* unit;
    const char* first_label;  // the label of value 1
  };
  using P = view::PressureUnit;
  using F = view::FlowUnit;
  // The labels are those of the stored value 1 after conversion: 1 bar is 0.1 MPa or 14.7 psi, and
  // 1 l/min is 0.264 US or 0.22 UK gallons. For a position in inches only the unit text changes
  // and the label stays "1".
  const Case cases[] = {
      {19, false, P::kBar, F::kLitresPerMinute, false, "bar", "1"},
      {19, false, P::kMegapascal, F::kLitresPerMinute, false, "MPa", "0.1"},
      {19, false, P::kPsi, F::kLitresPerMinute, false, "psi", "14.7"},
      {18, false, P::kBar, F::kLitresPerMinute, false, "l/min", "1"},
      {18, false, P::kBar, F::kUsGallonsPerMinute, false, "gal/min", "0.264"},
      {18, false, P::kBar, F::kUkGallonsPerMinute, false, "gal/min", "0.22"},
      {0, true, P::kPsi, F::kUsGallonsPerMinute, false, "mm", "1"},
      {0, true, P::kBar, F::kLitresPerMinute, true, "in", "1"},
      {0, false, P::kBar, F::kLitresPerMinute, false, nullptr, "1"},
  };
  KbObject* d = Make(1, 100000);
  KbObject* m = FindObject("m1");
  // Gives a maximum of 2.2 on a tall row, so the step is 1 and the first label belongs to value 1.
  // The zero line has no label because the minimum is not negative.
  SetInt("m1", Slot(names::kStrDiagramMaximumSlot), 2000);
  for (const Case& c : cases) {
    m->circuit_word_b = c.type;
    if (c.position) {
      SetInt("m1", Slot(names::kStrPositionQuantitySlot), 1);
    } else {
      // The slot is removed again, since the member is reused and an earlier case may have marked
      // it as a position.
      Run(Format("ORS(m1 %s)", Slot(names::kStrPositionQuantitySlot)));
    }
    units_.pressure = c.pressure;
    units_.flow = c.flow;
    units_.inches = c.inches;
    Draw(d);
    Strings units;
    // Unit labels are picked out by their x position, which no other label shares here.
    for (const auto& l : details_.labels)
      if (l.at.x == kPlotLeft - 22528) units.push_back(l.text);
    EXPECT_EQ(units, c.unit ? Strings{c.unit} : Strings{}) << c.type << " " << c.unit;
    ASSERT_FALSE(details_.LabelTexts(2).empty());
    EXPECT_EQ(details_.LabelTexts(2).front(), c.first_label) << c.type;
  }
}

TEST_F(StateDiagramTest, ValueNamesReplaceNumbersAndNegativeMinimumLabelsZero) {
  KbObject* d = Make(1, 100000);
  SetInt("m1", Slot(names::kStrDiagramMaximumSlot), 1000);
  // Names are taken in the order they are added: the first stands for value 0 and the second for
  // value 1. The zero line is labelled here although the minimum is 0.
  Run(Format("OAV(m1 %s SET STRING off)", Slot(names::kStrDiagramValueNamesSlot)));
  Run(Format("OAV(m1 %s SET STRING on)", Slot(names::kStrDiagramValueNamesSlot)));
  Draw(d);
  EXPECT_EQ(details_.LabelTexts(2), (Strings{"off", "on"}));

  // Names of another type are no names; a negative minimum labels the zero line too.
  Run(Format("ORS(m1 %s)", Slot(names::kStrDiagramValueNamesSlot)));
  Run(Format("OAV(m1 %s SET INT 7)", Slot(names::kStrDiagramValueNamesSlot)));
  // The grid starts at 0 and goes up, so the value -1 gets neither a line nor a label.
  SetInt("m1", Slot(names::kStrDiagramMinimumSlot), -1000);
  Draw(d);
  EXPECT_EQ(details_.LabelTexts(2), (Strings{"0", "1"}));
}

TEST_F(StateDiagramTest, CurvesAsStepsOrSlopes) {
  // Time axis 0..10 s over 100,000 units; value 1 of a maximum 1.1 over a row of 20,480.
  const int x0 = kPlotLeft, x2 = kPlotLeft + 20000, x5 = kPlotLeft + 50000,
            x10 = kPlotLeft + 100000;
  // The row's bottom is 15360 + 20480 = 35840, and all values are lifted by 2048. Value 1 is 20480
  // / 1.1 = 18618.2 above it: 35840 - 18618.2 is cut to 17221, less 2048 is 15173. Value 0.5 gives
  // 26530 - 2048 = 24482 in the same way.
  const int y0 = kPlotTop + 20480 - 2048, y1 = 15173, y_half = 24482;
  struct Case {
    const char* what;
    bool position;
    int type;
    std::vector<std::array<int, 4>> lines;
  };
  // A switching value holds until its next entry and then jumps, so three entries become five
  // lines. A position runs straight from entry to entry and on to the current value at the clock.
  // Type 31 is drawn in steps even when it is marked as a position.
  const Case cases[] = {
      {"switching",
       false,
       0,
       {{x0, y0, x2, y0}, {x2, y0, x2, y1}, {x2, y1, x5, y1}, {x5, y1, x5, y0}, {x5, y0, x10, y0}}},
      {"position", true, 0, {{x0, y0, x2, y1}, {x2, y1, x5, y0}, {x5, y0, x10, y_half}}},
      {"position of type 31",
       true,
       31,
       {{x0, y0, x2, y0}, {x2, y0, x2, y1}, {x2, y1, x5, y1}, {x5, y1, x5, y0}, {x5, y0, x10, y0}}},
  };
  KbObject* d = Make(1, 20480);
  SetInt("d", Slot(names::kStrDiagramSkipSlot), 1);
  Row().run_clock = 10000;
  SetInt("m1", Slot(names::kStrDiagramMaximumSlot), 1000);
  // Half of value 1 at the clock's 10 s. Only the sloped curve ends there; the stepped ones keep
  // their last recorded value up to the right edge.
  SetInt("m1", Slot(names::kStrDiagramCurrentValueSlot), 500);
  // Time in milliseconds and value in thousandths take turns: 0 at 0 s, 1 at 2 s and 0 at 5 s. The
  // order of the calls is the order of the list.
  for (int v : {0, 0, 2000, 1000, 5000, 0})
    Run(Format("OAV(m1 %s SET INT %d)", Slot(names::kStrDiagramRecordSlot), v));
  KbObject* m = FindObject("m1");
  for (const Case& c : cases) {
    m->circuit_word_b = c.type;
    if (c.position) {
      SetInt("m1", Slot(names::kStrPositionQuantitySlot), 1);
    } else {
      Run(Format("ORS(m1 %s)", Slot(names::kStrPositionQuantitySlot)));
    }
    Draw(d);
    std::vector<std::array<int, 4>> curve;
    for (const auto& l : details_.LinesOf(0)) curve.push_back({l.from.x, l.from.y, l.to.x, l.to.y});
    EXPECT_EQ(curve, c.lines) << c.what;
  }
}

// The axis runs from 2 s to 12 s, at 10,000 units a second. Of the four stretches between the five
// entries the first and third are cut at the plot's edges, and the fourth begins after the end and
// is dropped, which leaves three lines.
TEST_F(StateDiagramTest, CurveClippedToPlotAndStoppedAfterTheEnd) {
  KbObject* d = Make(1, 20480);
  SetInt("d", Slot(names::kStrDiagramSkipSlot), 0);
  kb::SetSlot(d, Slot(names::kStrDiagramStartSlot), 2.0);
  kb::SetSlot(d, Slot(names::kStrDiagramEndSlot), 12.0);
  SetInt("m1", Slot(names::kStrDiagramMaximumSlot), 1000);
  SetInt("m1", Slot(names::kStrPositionQuantitySlot), 1);
  // 0 s .. 4 s crosses the left edge; 11 s .. 14 s the right; 20 s is never reached.
  for (int v : {0, 0, 4000, 1000, 11000, 1000, 14000, 0, 20000, 1000})
    Run(Format("OAV(m1 %s SET INT %d)", Slot(names::kStrDiagramRecordSlot), v));
  Draw(d);
  const auto curve = details_.LinesOf(0);
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_EQ(curve[0].from.x, kPlotLeft);
  // The entry at 4 s lies two seconds after the start, hence 20,000 units from the left edge.
  EXPECT_EQ(curve[0].to.x, kPlotLeft + 20000);
  EXPECT_EQ(curve[2].to.x, kPlotLeft + 100000);
  for (const auto& l : curve) {
    EXPECT_GE(l.from.x, kPlotLeft);
    EXPECT_LE(l.to.x, kPlotLeft + 100000);
  }
}

TEST_F(StateDiagramTest, NameLinesAndLabelOffsets) {
  struct Case {
    const char* name;
    int lines;
    int offset;
  };
  // Each further line moves the first one up by half a line, 6 units, so that the block stays
  // centred: three lines start at -12 and lie at -12, 0 and 12.
  const Case cases[] = {
      {"Aaaaaaaaaa", 1, 0},
      {"Aaaaaaaaaa Bbbbbbbbbb", 2, -6},
      {"Aaaaaaaaaa Bbbbbbbbbb Cccccccccc", 3, -12},
  };
  KbObject* d = Make(1, 40960);
  KbObject* m = FindObject("m1");
  kb::SetSlot(m, Slot(names::kStrDesignationSlot), "-1V1");
  for (const Case& c : cases) {
    kb::SetSlot(m, Slot(names::kStrDisplayNameSlot), c.name);
    Draw(d);
    // Drawing writes the offset and the designation back to the member's slots, so these are read
    // after Draw.
    EXPECT_EQ(kb::ReadSlot<int>(m, Slot(names::kStrDiagramLabelOffsetSlot)), c.offset) << c.name;
    const auto designation = kb::ReadSlot<kb::Symbol>(m, Slot(names::kStrDiagramDesignationSlot));
    ASSERT_TRUE(designation.has_value());
    EXPECT_STREQ(designation->text, "-1V1");
    // The name lines, a line of 12 units apart, centred on the row.
    std::vector<DetailRecorder::LabelCall> lines;
    // The "Component" heading shares the column and alignment of the names and has to be left out
    // by its text.
    for (const auto& l : details_.labels)
      if (l.alignment == 1 && l.at.x == 2048 && l.text != "Component") lines.push_back(l);
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.name;
    // The middle of the single row, lifted by the usual 2048: 15360 + 40960 - 2048 - 20480 =
    // 33792.
    const int middle = kPlotTop + 40960 - 2048 - 20480;
    for (int i = 0; i < c.lines; ++i)
      EXPECT_EQ(lines[i].at.y, middle + (c.offset + 12 * i) * 1024) << c.name;
  }
}

TEST_F(StateDiagramTest, GridFollowsOutputAndPaintsThroughTheSheetPainter) {
  KbObject* d = Make(1, 20480);
  SetInt("m1", Slot(names::kStrDiagramMaximumSlot), 2000);
  struct Case {
    bool fixed, copy;
    int grid;
  };
  // With fixed-size output the grid turns from grey to colour 0, unless copy mode is on as well.
  for (const Case& c : {Case{false, false, kGrey}, Case{true, false, 0}, Case{true, true, kGrey}}) {
    GetSymbolPaintOptions().fixed_size_output = c.fixed;
    GetSymbolPaintOptions().copy_mode = c.copy;
    Draw(d);
    const auto ticks = Ticks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().colour, c.grid);
    // Grid lines are drawn with fixed-size output off; it is back afterwards.
    for (std::size_t i = 0; i < details_.lines.size(); ++i) {
      const auto& l = details_.lines[i];
      if (l.colour == c.grid && c.grid != kDiagramColour)
        EXPECT_FALSE(details_.fixed_size_during_lines[i]);
    }
    // The option is global, so a drawer that left it off would change whatever is painted next.
    EXPECT_EQ(GetSymbolPaintOptions().fixed_size_output, c.fixed);
  }
  // Takes the global paint options back before the sheet is painted below and before other tests
  // run.
  ResetSymbolPaintOptions();

  // The sheet painter hands the diagram to the details with its mark.
  d->mark = 0;
  details_.Clear();
  Paint(kPaintModeScreen, 0, 0, 400 * U, 400 * U);
  EXPECT_FALSE(Ticks().empty());
}

}  // namespace
