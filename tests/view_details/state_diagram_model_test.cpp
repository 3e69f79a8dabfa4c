// A model of the diagram's layout, written from the description of the layout rather than from
// the drawer: plot area and rows, the time range and its ticks, each row's value range and its
// grid. Random diagrams drawn by the drawer must give the model's ticks, grid lines and labels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "kb/kb_value.h"
#include "tests/view_details/details_fixture.h"
#include "view/state_diagram.h"

namespace {

// Differs from the grey of the grid, so that a recorded line can be sorted by its colour alone.
constexpr int kColour = 0x123456;
constexpr int kGrey = 0xC0C0C0;

// What a drawing should show. tick_x and tick_labels run in parallel, and all four lists stay
// empty when there is nothing to plot.
struct Model {
  std::vector<int> tick_x;
  std::vector<std::string> tick_labels;
  // A row whose value range is empty still has an entry here, an empty one, so an empty outer list
  // means that no row was plotted.
  std::vector<std::vector<int>> grid_y;  // per row
  std::vector<std::string> value_labels;
};

// One random diagram. Start and end are in seconds and the clock in milliseconds, while minimum
// and maximum are in thousandths of the value shown and hold one entry per member.
struct Input {
  int x1, y1, x2, y2;
  int members;
  bool grows;
  double start, end, clock;
  std::vector<int> minimum, maximum;
};

// Every character counts the same width, 12 * 614 = 7368, plus 1024 for the text as a whole:
// "Item" gives 4 * 7368 + 1024 = 30496.
int TextWidth(const char* text) { return static_cast<int>(std::strlen(text)) * 12 * 614 + 1024; }

std::string Whole(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%ld", static_cast<long>(v));
  return b;
}

// Works from the outside in: first the plot area and row height, then the time range with its
// ticks, then each row's value step and grid lines. An unusable time range or row height returns
// the empty model early, which also keeps the later divisions by span and rh away from zero.
Model Expect(const Input& in) {
  Model m;
  const long long tw = TextWidth("Component") + 4096;
  const long long dw = TextWidth("Item") + 29696;
  const long long k = in.x1 + tw + dw;
  const long long j = in.y1 + 15360;
  // A box narrower than the two name columns has plot width 0, so its ticks all fall on the plot's
  // left edge. The height is not clamped, because a row height below 1 ends the calculation
  // anyway.
  const long long pw = std::max(0LL, in.x2 - k);
  const long long ph = in.y2 - j;
  const long long rh = ph / in.members;
  double ts, te, b;
  if (in.grows) {
    ts = 0;
    te = 10000;
    b = 10;
  } else {
    ts = std::trunc(in.start);
    te = std::trunc(in.end);
    b = 10000;
  }
  const double now = std::trunc(in.clock) * 0.001;
  // The axis reaches to the clock, but at least to b and at most to te. A growing diagram at
  // 25,000 ms ends at 25 s and one at 3,000 ms at 10 s; a fixed range ending at 12,000 s stops at
  // 10,000 s until the clock has passed that.
  const double shown = std::max(b, now) >= te ? te : std::max(b, now);
  const double span = shown - ts;
  if (span <= 0 || rh < 1) return m;
  // The table of tick steps as listed, going on past 1,000 with 2,000, 5,000, 10,000 ...
  double q = 1;
  const double qs[] = {2, 5, 10, 20, 50, 100, 200, 500, 1000};
  const double qt[] = {10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
  // There is no break, so the last threshold exceeded decides. A span of 25 passes 10 and 20 but
  // not 50, which gives a step of 5.
  for (int i = 0; i < 9; ++i)
    if (span > qt[i]) q = qs[i];
  // Entered only for spans above 10,000, since the table already keeps smaller ones to ten steps.
  // A span of 12,000 goes from 1,000 to 2,000 and stops there.
  for (double decade = 1000; span > 10 * q;) {
    if (q == decade) {
      q = 2 * decade;
    } else if (q == 2 * decade) {
      q = 5 * decade;
    } else {
      decade *= 10;
      q = decade;
    }
  }
  for (double t = 0; t <= span; t += q) {
    // The last tick lies on the plot's right edge only when the span is a multiple of the step.
    m.tick_x.push_back(static_cast<int>(std::trunc(t / span * pw + k)));
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", ts + t);
    m.tick_labels.push_back(text);
  }
  for (int i = 1; i <= in.members; ++i) {
    const double yb = j + rh * i;
    const double min = in.minimum[i - 1] * 0.001;
    // A tenth of headroom above the stored maximum, and never less than 1: 4000 gives 4.4 and 0
    // gives 1.
    const double max = std::max(1.0, in.maximum[i - 1] * 0.001 * 1.1);
    double step = 1;
    const double vs[] = {2, 5, 10, 20, 50, 100, 200, 500};
    const double vt[] = {10, 20, 50, 100, 200, 500, 1000, 2500};
    for (int s = 0; s < 8; ++s)
      if (max > vt[s]) step = vs[s];
    // The value covered by 12,000 units of height, which is the least distance wanted between grid
    // lines. A maximum of 4.4 on a row of 20,480 gives about 2.58, so the step doubles from 1 to
    // 4.
    const double w = max / rh * 12000;
    for (int guard = 0; guard < 200 && w > step; ++guard) step *= 2;
    // With only a few lines left, the step is fitted to the maximum without its headroom. A
    // maximum of 6.6 with step 4 gives y = 6; halves would make the step 3, but thirds are tested
    // last and win with 2.
    if (step < max && max < 4 * step) {
      const long long y = static_cast<long long>(max * 0.9090909090909092);
      if (y % 2 == 0) step = static_cast<double>(y / 2);
      if (y % 3 == 0) step = static_cast<double>(y / 3);
    }
    // Below a maximum of 1.1, y becomes 0 and both divisions set the step to 0. Without this line
    // v would never grow and the loop below would not end.
    if (step < 1) step = 1;
    std::vector<int> ys;
    if (max - min > 0) {
      double v = 0;
      do {
        // The position is truncated before the 2048 is taken off. Lines start at value 0 even if
        // the minimum is negative, so no line stands below zero in that case.
        ys.push_back(static_cast<int>(std::trunc(yb - (v - min) * rh / (max - min))) - 2048);
        // The zero line gets a label only when the row also reaches below zero.
        if (v > 0 || min < 0) m.value_labels.push_back(Whole(v));
        v += step;
      } while (v < max);
    }
    m.grid_y.push_back(ys);
  }
  return m;
}

class StateDiagramModelTest : public DetailsTest {};

TEST_F(StateDiagramModelTest, RandomDiagramsMatchTheModel) {
  // The fixed seed repeats the same diagrams on every run with the same standard library; the
  // distribution's mapping may differ between libraries.
  std::mt19937 random(20261212);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int drawn_rows = 0;
  for (int round = 0; round < 3000; ++round) {
    Input in;
    in.x1 = uniform(-500000, 500000);
    in.y1 = uniform(-500000, 500000);
    // Sizes start at 0, so some boxes are too small to hold even the headings or the name columns.
    in.x2 = in.x1 + uniform(0, 1500000);
    in.y2 = in.y1 + uniform(0, 1500000);
    in.members = uniform(1, 4);
    in.grows = uniform(0, 1) == 1;
    in.start = uniform(-50000, 20000) / 1000.0;
    // The end may lie up to two seconds before the start, which covers the case without a time
    // range.
    in.end = in.start + uniform(-2000, 12000000) / 1000.0;
    // Half of the clocks stay within the first 12 s, around the ten-second minimum of a growing
    // axis; a single wide range would hardly ever hit it.
    in.clock = uniform(0, 1) ? uniform(0, 20000000) : uniform(0, 12000);
    for (int i = 0; i < in.members; ++i) {
      in.minimum.push_back(uniform(0, 3) == 0 ? uniform(-5000, 5000) : 0);
      in.maximum.push_back(uniform(0, 4) == 0 ? uniform(0, 3000000) : uniform(0, 12000));
    }

    KbObject* d = Diagram("d", in.x1, in.y1, in.x2, in.y2);
    SetInt("d", StrText(names::kStrColourSlot), kColour);
    SetInt("d", StrText(names::kStrDiagramSkipSlot), in.grows ? 1 : 0);
    kb::SetSlot(d, StrText(names::kStrDiagramStartSlot), in.start);
    kb::SetSlot(d, StrText(names::kStrDiagramEndSlot), in.end);
    Row().run_clock = in.clock;
    for (int i = 0; i < in.members; ++i) {
      const std::string name = Format("m%d", i);
      Member(name.c_str());
      SetInt(name.c_str(), StrText(names::kStrDiagramMinimumSlot), in.minimum[i]);
      SetInt(name.c_str(), StrText(names::kStrDiagramMaximumSlot), in.maximum[i]);
      Join("d", name.c_str());
    }
    details_.Clear();
    view::DrawStateDiagram(d, 0);
    const Model want = Expect(in);

    Model got;
    const int j = in.y1 + 15360;
    std::vector<int> horizontal;
    for (const auto& l : details_.lines) {
      // Keeps the grey grid and the one line in the diagram's colour that belongs to it, the tick
      // at the right edge. The other lines in that colour are frame lines. The test for an empty
      // list must come before back().
      if (l.colour != kGrey && !(l.colour == kColour && l.from.x == l.to.x && l.from.y == j &&
                                 !want.tick_x.empty() && l.from.x == want.tick_x.back()))
        continue;
      if (l.from.y == l.to.y) {
        horizontal.push_back(l.from.y);
      } else {
        got.tick_x.push_back(l.from.x);
      }
    }
    got.tick_labels = details_.LabelTexts(10);
    got.value_labels = details_.LabelTexts(2);
    std::vector<int> want_horizontal;
    for (const auto& row : want.grid_y)
      want_horizontal.insert(want_horizontal.end(), row.begin(), row.end());
    // Holds all scalar inputs of the round, so that a failing diagram can be rebuilt by hand.
    const std::string where =
        Format("round %d box %d,%d-%d,%d members %d grows %d start %g end %g clock %g", round,
               in.x1, in.y1, in.x2, in.y2, in.members, in.grows, in.start, in.end, in.clock);
    ASSERT_EQ(got.tick_x, want.tick_x) << where;
    ASSERT_EQ(got.tick_labels, want.tick_labels) << where;
    ASSERT_EQ(horizontal, want_horizontal) << where;
    ASSERT_EQ(got.value_labels, want.value_labels) << where;
    // Goes up once per diagram that has rows to plot, however many members it has.
    if (!want.grid_y.empty()) ++drawn_rows;

    // The next round uses the same object names again, so the diagram and its members have to go
    // first.
    Run("ODO(d)");
    for (int i = 0; i < in.members; ++i) Run(Format("ODO(m%d)", i));
  }
  // The random boxes must have exercised the drawn case, not only the empty one.
  EXPECT_GT(drawn_rows, 1000);
}

}  // namespace
