// A full repaint of a dense sheet: 16,000 mixed records (lines, rectangles, arcs, texts) drawn
// through the primitive drawer into a 1920x1080 image at zoom 1 and 0.125. The goal is under
// 16 ms a repaint at zoom 1, in step with a 60 Hz screen.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/qt_benchmarks.h"

#include "platform/qt/qimage_canvas.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/primitive_drawer.h"

namespace {

constexpr int kRecords = 16000;
constexpr int kWidth = 1920, kHeight = 1080;

std::vector<DrawPrimitive> MakeSheet() {
  // Every text its own label, as on a real sheet: one shared label would hit the glyph cache
  // on every text but the first.
  static std::vector<std::string> labels;
  labels.resize(kRecords);
  std::vector<DrawPrimitive> records(kRecords);
  std::srand(7);
  for (int i = 0; i < kRecords; ++i) {
    DrawPrimitive& r = records[i];
    std::memset(&r, 0, sizeof r);
    const int x = (std::rand() % kWidth) * 1024, y = (std::rand() % kHeight) * 1024;
    const int w = (std::rand() % 60 + 4) * 1024, h = (std::rand() % 40 + 4) * 1024;
    r.type = (i % 4 == 0)   ? DrawPrimitiveType::kLine
             : (i % 4 == 1) ? DrawPrimitiveType::kRectangle
             : (i % 4 == 2) ? DrawPrimitiveType::kArc
                            : DrawPrimitiveType::kText;
    r.x1 = x;
    r.y1 = y;
    r.x2 = x + w;
    r.y2 = y + h;
    r.line_color = (i % 7) * 0x202020;
    r.fill_color = r.type == DrawPrimitiveType::kText ? kColourNone : 0xFFFFFF;
    r.fill_kind = (i % 3 == 0) ? kFillSolid : kFillNone;
    r.pen_style = (i % 5 == 0) ? kPenStyleDash : kPenStyleSolid;
    r.pen_width = r.type == DrawPrimitiveType::kText ? 12 : 1 + i % 3;
    if (r.type == DrawPrimitiveType::kArc) {
      SetArcAngles(r, 0, 180);
    }
    if (r.type == DrawPrimitiveType::kText) {
      labels[i] = "Valve " + std::to_string(i / 4) + "V" + std::to_string(i % 9);
      r.text = labels[i].data();
      SetFontFollowsZoom(r, true);
      r.alignment = kAlignLeft | kAlignTop;
      r.x2 = r.x1;  // a point anchor, the common label case
    }
  }
  return records;
}

void Repaint(platform::qt::QImageCanvas& canvas, std::vector<DrawPrimitive>& records,
             int units_per_pixel) {
  PaintState& paint = GetPaintState();
  paint.drawing = &canvas;
  paint.units_per_pixel = units_per_pixel;
  paint.visible_left = 0;
  paint.visible_top = 0;
  paint.visible_right = kWidth;
  paint.visible_bottom = kHeight;
  canvas.FillRect({0, 0, kWidth, kHeight}, platform::kColorWhite);
  for (DrawPrimitive& r : records) DrawSymbolPrimitives(r);
  RestoreSavedObjects();
  ResetPaintState();
}

// The canvas keeps what it learns about labels and shapes between repaints, as the window's
// back buffer does: this is the repaint of a sheet already on screen.
void BM_FullRepaint(benchmark::State& state) {
  const int units_per_pixel = static_cast<int>(state.range(0));
  std::vector<DrawPrimitive> records = MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  // On screen already: painted once to learn its shapes and labels, and once more as every
  // repaint after it. Timed with the loop, the first paint would weigh on the figure the more,
  // the fewer repaints a slow moment leaves time for.
  for (int warm = 0; warm < 2; ++warm) Repaint(canvas, records, units_per_pixel);
  for (auto _ : state) Repaint(canvas, records, units_per_pixel);
}
// The time per iteration is the time of one full repaint.
BENCHMARK(BM_FullRepaint)->Arg(1024)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first repaint on a new canvas: nothing of the sheet is known yet.
void BM_FirstRepaint(benchmark::State& state) {
  const int units_per_pixel = static_cast<int>(state.range(0));
  std::vector<DrawPrimitive> records = MakeSheet();
  for (auto _ : state) {
    state.PauseTiming();
    auto canvas = std::make_unique<platform::qt::QImageCanvas>(kWidth, kHeight);
    state.ResumeTiming();
    Repaint(*canvas, records, units_per_pixel);
    state.PauseTiming();
    canvas.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstRepaint)->Arg(1024)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
