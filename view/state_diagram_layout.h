#pragma once
// The arithmetic of a state diagram, apart from any drawing: the plot area and row height, the
// shown time range with its tick step, and a row's value range with its grid step. Every value
// read from the store passes through here first, so damaged slots (NaN, huge reals, a zero
// range) give a smaller drawing, never a division by zero or an endless loop.
#include <cstdint>

namespace view {

// Distances of the layout in drawing units.
inline constexpr int kDiagramHeadingHeight = 15360;
inline constexpr int kDiagramNameColumnPadding = 4096;
inline constexpr int kDiagramDesignationPadding = 29696;

struct DiagramBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DiagramPlot {
  int left = 0;        // K
  int top = 0;         // J
  int width = 0;       // PW, never negative
  int height = 0;      // PH
  int row_height = 0;  // RH; 0 without members
};

// Plot area from the box and the widths of the two text columns (before their padding is
// added); the row height only when there is at least one member.
DiagramPlot DiagramPlotArea(const DiagramBox& box, int name_width, int designation_width,
                            int members);

// A real of the store truncated to whole units: NaN gives 0, huge values are held to a
// range that every later step can still multiply without overflow.
double TruncatedReal(double value);

struct DiagramTimeAxis {
  double start = 0.0;      // ts, whole seconds
  double end = 0.0;        // te, whole seconds
  double now = 0.0;        // the run clock in seconds (whole milliseconds)
  double shown_end = 0.0;  // what the axis reaches
  double span = 0.0;       // T = shown end - start
  double step = 1.0;       // q
};

// The time range: a growing axis starts at 0 and ends at 10,000 s at most; otherwise the
// diagram's own range, shown at least 10,000 s long while the clock has not passed its end.
DiagramTimeAxis DiagramTimeRange(bool grows, double start_seconds, double end_seconds,
                                 double run_clock_ms);

// The tick step of a span: 1, 2, 5, 10, 20, ... the next one whenever the span exceeds ten of
// the present step, so an axis never has more than eleven ticks.
double DiagramTimeStep(double span);

struct DiagramValueAxis {
  double min = 0.0;
  double max = 1.0;
  double step = 1.0;
};

// A row's range (minimum and maximum in thousandths, 10 percent headroom, at least 1.0) and
// its grid step for a row of `row_height` units.
DiagramValueAxis DiagramValueRange(std::int64_t minimum, std::int64_t maximum, int row_height);

// A value in drawing units, NaN as 0 and held to the int range.
int ClampedUnits(double value);

}  // namespace view
