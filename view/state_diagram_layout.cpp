/*
 * Computes the plot area, the time axis and a row's value axis from plain numbers, holding no
 * state. The plot area must come first, since its row height decides how fine a value grid can be.
 * Sums are made in 64 bits or doubles and narrowed through a clamp, so extreme boxes stay within
 * int.
 */
#include "view/state_diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace view {
namespace {

constexpr double kLongestRange = 1e12;  // seconds; far beyond any run, well inside a double
constexpr double kGrowingAxisBase = 10.0;
constexpr double kGrowingAxisEnd = 10000.0;
constexpr double kFixedAxisBase = 10000.0;
constexpr double kHeadroom = 1.1;
constexpr double kUnitsPerStep = 12000.0;

constexpr double kValueSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr double kValueThresholds[] = {10, 20, 50, 100, 200, 500, 1000, 2500};

}  // namespace

DiagramPlot DiagramPlotArea(const DiagramBox& box, int name_width, int designation_width,
                            int members) {
  DiagramPlot plot;
  const std::int64_t tw = std::int64_t{name_width} + kDiagramNameColumnPadding;
  const std::int64_t dw = std::int64_t{designation_width} + kDiagramDesignationPadding;
  plot.left = ClampedUnits(static_cast<double>(std::int64_t{box.x1} + tw + dw));
  plot.top = ClampedUnits(static_cast<double>(std::int64_t{box.y1} + kDiagramHeadingHeight));
  plot.width = std::max(0, ClampedUnits(static_cast<double>(std::int64_t{box.x2} - plot.left)));
  plot.height = ClampedUnits(static_cast<double>(std::int64_t{box.y2} - plot.top));
  // Without a member there are no rows (and nothing to divide by).
  plot.row_height = members > 0 ? plot.height / members : 0;
  return plot;
}

double TruncatedReal(double value) {
  if (std::isnan(value)) return 0.0;
  return std::trunc(std::clamp(value, -kLongestRange, kLongestRange));
}

DiagramTimeAxis DiagramTimeRange(bool grows, double start_seconds, double end_seconds,
                                 double run_clock_ms) {
  DiagramTimeAxis axis;
  double base = kFixedAxisBase;
  if (grows) {
    axis.start = 0.0;
    axis.end = kGrowingAxisEnd;
    base = kGrowingAxisBase;
  } else {
    axis.start = TruncatedReal(start_seconds);
    axis.end = TruncatedReal(end_seconds);
  }
  axis.now = TruncatedReal(run_clock_ms) * 0.001;
  const double reach = std::max(base, axis.now);
  // A growing axis with the clock at 42.5 s reaches 42.5 s, and with the clock at 3 s it reaches
  // 10 s. If the start lies at or past the shown end, the span is 0 or less and the painter draws
  // no rows.
  axis.shown_end = reach >= axis.end ? axis.end : reach;
  axis.span = axis.shown_end - axis.start;
  axis.step = DiagramTimeStep(axis.span);
  return axis;
}

double DiagramTimeStep(double span) {
  // 1, 2, 5, 10, 20, 50, ...: the next value follows when the span exceeds ten steps.
  double step = 1.0;
  double decade = 1.0;
  int digit = 0;  // 0: 1, 1: 2, 2: 5
  // A span of 120 exceeds 10 * 10, so the step becomes 20. The finite test ends the loop for an
  // infinite span.
  while (span > 10.0 * step && std::isfinite(step)) {
    if (++digit == 3) {
      digit = 0;
      decade *= 10.0;
    }
    step = decade * (digit == 0 ? 1.0 : digit == 1 ? 2.0 : 5.0);
  }
  return step;
}

DiagramValueAxis DiagramValueRange(std::int64_t minimum, std::int64_t maximum, int row_height) {
  DiagramValueAxis axis;
  axis.min = static_cast<double>(minimum) * 0.001;
  axis.max = std::max(1.0, static_cast<double>(maximum) * 0.001 * kHeadroom);
  double step = kValueSteps[0];
  for (int i = 0; i < 8; ++i) {
    // The last threshold passed decides: a maximum of 33 passes 10 and 20 and takes 5.
    if (axis.max > kValueThresholds[i]) step = kValueSteps[i + 1];
  }
  if (axis.max > 0 && row_height > 0) {
    const double w = axis.max / row_height * kUnitsPerStep;
    // Steps at or above the maximum all draw the zero line only: doubling stops there.
    while (w > step && step < axis.max) step *= 2.0;
    if (step < axis.max && axis.max < 4.0 * step) {
      // Taking off the headroom lets the grid meet the row's own maximum: 6.6 gives y = 6, which
      // divides by both, so the step of 3 is replaced by 2.
      const std::int64_t y = static_cast<std::int64_t>(axis.max * 0.9090909090909092);
      if (y % 2 == 0) step = static_cast<double>(y / 2);
      if (y % 3 == 0) step = static_cast<double>(y / 3);
    }
    // A y of 0, from a maximum such as 1.05, gives a step of 0, with which the painter's grid loop
    // would never end.
    if (step < 1.0) step = 1.0;
  }
  axis.step = step;
  return axis;
}

int ClampedUnits(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kHigh = std::numeric_limits<int>::max();
  constexpr double kLow = std::numeric_limits<int>::min();
  return static_cast<int>(std::clamp(value, kLow, kHigh));
}

}  // namespace view
