// What the view draws under the objects of a circuit sheet: the paper frame and the grid.
#include <new>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/object_kind.h"
#include "sheets/sheet_table.h"
#include "view/paint_reports.h"
#include "view/painter_drawing.h"
#include "view/sheet_painter_internal.h"

namespace painter {
namespace {

constexpr int kFrameColour = 0x000080;  // dark red
constexpr int kPenSolid = 2;
constexpr int kCustomFormat = 6;
constexpr double kInchPerCm = 0.39370078740157477;
constexpr std::int64_t kGridOffset = 7168;
constexpr double kSmallestGridStep = 6144.0;
constexpr std::int64_t kMediumGridStep = 12288;
constexpr int kMarkerDots = 0;
constexpr int kMarkerCrosses = 2;
constexpr long kErrorGridArrayFull = 5068;
// Grids of more points than this are not drawn: a huge rectangle would take minutes.
constexpr std::int64_t kMostGridPoints = std::int64_t{1} << 22;

}  // namespace

// The edges are worked out in 64 bits and pass through Clamp just before drawing, so a large
// custom size or a widened rectangle can't wrap around.
void DrawPaperFrame(PaintCall& call, const SheetRow& row) {
  const bool landscape = row.page_value != 0;
  // A custom size with page_third 0 is used undivided; every other size is divided by 2.54. A
  // custom 210 with page_third 1 gives 210 * 10240 / 2.54 = 846614 units.
  const double d = row.paper_format == kCustomFormat && row.page_third == 0 ? 1.0 : 2.54;
  std::int64_t w = 0, h = 0;
  if (row.paper_format == kCustomFormat) {
    const int first = row.paper_width_mm, second = row.paper_height_mm;
    w = static_cast<std::int64_t>((landscape ? second : first) * 10240.0 / d);
    h = static_cast<std::int64_t>((landscape ? first : second) * 10240.0 / d);
  } else {
    w = static_cast<std::int64_t>(GetPaperWidth(row.paper_format, landscape) * 10.0 / d);
    h = static_cast<std::int64_t>(GetPaperHeight(row.paper_format, landscape) * 10.0 / d);
  }
  // The margins swap with the orientation: portrait takes 32251 units off the width and 80629 off
  // the height, landscape the reverse. Both come off the far edges, because the near edges lie on
  // 0.
  const double m1 = landscape ? 204800 : 81920, m2 = landscape ? 81920 : 204800;
  const auto mx = static_cast<std::int64_t>(m1 * kInchPerCm);
  const auto my = static_cast<std::int64_t>(m2 * kInchPerCm);
  const int r = Clamp(w - mx), b = Clamp(h - my), l = Clamp(call.left), t = Clamp(call.top);
  PainterDrawing& draw = GetPainterDrawing();
  draw.ClearLineWidth();
  auto line = [&](int x1, int y1, int x2, int y2) {
    draw.Line(call.sheet, 0, {x1, y1}, {x2, y2}, 1, kPenSolid, kFrameColour);
  };
  // Each line starts at the rectangle's left or top, not at 0, so a rectangle that begins at a
  // negative coordinate gets lines running past the paper corner.
  line(0, t, 0, b);
  line(l, 0, r, 0);
  line(r, t, r, b);
  line(l, b, r, b);
}

void DrawGrid(PaintCall& call, const SheetRow& row) {
  const SheetViewOptions& v = row.view_options;
  if (!v[kGridVisible]) return;
  // An options file that chose no spacing (or no look) still shows a grid when the user asks
  // for one: the medium spacing, and dots, which the defaults give too.
  std::int64_t e = kMediumGridStep;
  // Later tests override earlier ones: with several spacings set, the finest wins.
  if (v[kGridCoarse]) e = 24576;
  if (v[kGridMedium]) e = kMediumGridStep;
  if (v[kGridFine]) e = 6144;
  const bool dots = v[kGridDots] || (!v[kGridCrosses] && !v[kGridLines]);
  // The grid vanishes once its step, scaled, falls below 6144: the fine grid below scale 1, the
  // medium below 0.5, the coarse below 0.25.
  if (GetSheetScale(call.sheet) * static_cast<double>(e) < kSmallestGridStep) return;
  // Points sit at multiples of the step less 7168. With step 12288, a left edge of 20000 gives 2 *
  // 12288 - 7168 = 17408, so the first column may start a little outside the rectangle.
  const std::int64_t first_x = e * ((call.left + e) / e) - kGridOffset;
  const std::int64_t first_y = e * ((call.top + e) / e) - kGridOffset;
  const std::int64_t end_x = call.right + call.right % e;
  const std::int64_t end_y = call.bottom + call.bottom % e;
  if (end_x <= first_x || end_y <= first_y) return;
  const std::int64_t columns = (end_x - first_x + e - 1) / e, rows = (end_y - first_y + e - 1) / e;
  // This must come before the buffer is sized, since it also bounds that allocation. Line grids
  // are held to the same count of crossings.
  if (columns * rows > kMostGridPoints) return;

  PainterDrawing& draw = GetPainterDrawing();
  if (dots || v[kGridCrosses]) {
    // Two ints per point of one column, plus slack for the rounded-down division: a span of 96576
    // at step 12288 has 8 points, needs 16 ints and gets 23.
    const std::int64_t size = (end_y - first_y) * 2 / e + 8;
    std::vector<int> points;
    try {
      points.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      HandleOutOfMemory();
    }
    const int marker = dots ? kMarkerDots : kMarkerCrosses;
    // The buffer holds one column at a time and is refilled from index 0, so each column is its
    // own drawing call.
    for (std::int64_t x = first_x; x < end_x; x += e) {
      std::int64_t n = 0;
      for (std::int64_t y = first_y; y < end_y; y += e) {
        if (n + 1 >= size) {
          ReportPaintError(kErrorGridArrayFull);
          break;
        }
        points[static_cast<std::size_t>(n++)] = Clamp(x);
        points[static_cast<std::size_t>(n++)] = Clamp(y);
      }
      draw.GridMarkers(call.sheet, points.data(), static_cast<int>(n / 2), marker);
    }
  } else if (v[kGridLines]) {
    for (std::int64_t x = first_x; x < end_x; x += e) {
      draw.GridLine(call.sheet, {Clamp(x), Clamp(first_y)}, {Clamp(x), Clamp(end_y)});
    }
    for (std::int64_t y = first_y; y < end_y; y += e) {
      draw.GridLine(call.sheet, {Clamp(first_x), Clamp(y)}, {Clamp(end_x), Clamp(y)});
    }
  }
}

}  // namespace painter
