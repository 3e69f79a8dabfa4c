// The sheet painter on a large sheet: 1,000 labelled components, 2,000 wires of two segments,
// their 4,000 ports and 1,000 T-junctions (about 12,000 objects, grid on), painted into a
// 1920x1080 image zoomed to fit, at zoom 1 and as a 64-pixel strip; the first paint of the
// sheet as just opened (no caches, links unresolved), fitted and at zoom 1; the actuating-element
// lookups of 500 contacts (50 without a relay); a 40-element symbol by cache hit and directly.
// Goals: a full repaint under 16 ms, a strip under 2 ms, a first paint under 33 ms, the lookups
// under 1.6 ms, a hit in half the time of direct drawing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/qt_benchmarks.h"

#include "kb/kb_command.h"
#include "bench/painter_sheet/painter_sheet.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slot_watch.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_table.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/dib_cache.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/painter_drawing.h"
#include "view/sheet_painter.h"
#include "view/symbol_bitmap_cache.h"

namespace {

constexpr int kRow = 1;
constexpr int kWidth = 1920, kHeight = 1080;

using painter_sheet::kColumns;
using painter_sheet::kRows;
using painter_sheet::kSheetHeight;
using painter_sheet::kSheetWidth;
using painter_sheet::U;

void MakeSheet() {
  static bool made = false;
  if (made) return;
  made = true;
  InitKnowledgeBase();
  ResetSheetTable();
  painter_sheet::FillSheet(kRow);
}

void Paint(platform::qt::QImageCanvas& canvas, int u, int x1, int y1, int x2, int y2) {
  PaintState& p = GetPaintState();
  p.drawing = &canvas;
  p.units_per_pixel = u;
  p.origin_x = x1 / u;
  p.origin_y = y1 / u;
  p.visible_left = x1 / u;
  p.visible_top = y1 / u;
  p.visible_right = x2 / u;
  p.visible_bottom = y2 / u;
  canvas.FillRect({0, 0, kWidth, kHeight}, platform::kColorWhite);
  PaintSheetLayers(kRow, x1, y1, x2, y2, kPaintModeScreen, {});
  RestoreSavedObjects();
  ResetPaintState();
}

// Each benchmark repaints a sheet already painted once: classes, kinds and links are known.
void BM_RepaintFitted(benchmark::State& state) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  const int u = (kSheetWidth + kWidth - 1) / kWidth;
  Paint(canvas, u, 0, 0, kSheetWidth, kSheetHeight);
  for (auto _ : state) Paint(canvas, u, 0, 0, kSheetWidth, kSheetHeight);
}
BENCHMARK(BM_RepaintFitted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintZoom1(benchmark::State& state) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) Paint(canvas, U, 0, 0, kWidth * U, kHeight * U);
}
BENCHMARK(BM_RepaintZoom1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sheet as a file open leaves it: objects unclassified, no cached frames or symbol bitmaps,
// no contact linked to its actuating element yet.
void ForgetSheetCaches() {
  const char* link = names::StringTableText(names::kStrActuatorLinkSlot);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr) continue;
    ReleaseDrawingCache(o);
    o->class_code = kKindUnclassified;
    o->port_count = -1;
    o->circuit_word_a = kDrawKindUnknown;
    circuit_slots::DeleteOwnSlotNamed(o, link);
  }
  ClearSymbolBitmapCache();
  view::ResetDibCache();
  ResetGdiCaches();
  // As after an open: what is indexed by designation is indexed anew.
  NoteWatchedEdit();
}

// The first paint after an open, fitted to the image or at zoom 1.
void BM_FirstPaint(benchmark::State& state, bool fitted) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  const int u = fitted ? (kSheetWidth + kWidth - 1) / kWidth : U;
  const int x2 = fitted ? kSheetWidth : kWidth * U, y2 = fitted ? kSheetHeight : kHeight * U;
  for (auto _ : state) {
    state.PauseTiming();
    ForgetSheetCaches();
    state.ResumeTiming();
    Paint(canvas, u, 0, 0, x2, y2);
  }
}
BENCHMARK_CAPTURE(BM_FirstPaint, Fitted, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstPaint, Zoom1, false)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintStrip(benchmark::State& state) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) Paint(canvas, U, 0, 500 * U, kWidth * U, 564 * U);
}
BENCHMARK(BM_RepaintStrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ActuatorLookups(benchmark::State& state) {
  MakeSheet();
  std::vector<KbObject*> contacts;
  const char* designation = names::StringTableText(names::kStrDesignationSlot);
  for (int n = 1; n < kColumns * kRows && contacts.size() < 500; n += 2) {
    contacts.push_back(FindObject(("v" + std::to_string(n)).c_str()));
  }
  for (auto _ : state) {
    for (KbObject* c : contacts) {
      benchmark::DoNotOptimize(FindVariantObject(c, kb::SlotText(c, designation)));
    }
  }
}
BENCHMARK(BM_ActuatorLookups)->Unit(benchmark::kMillisecond)->UseRealTime();

void Symbol40(int x, int y) {
  PainterDrawing& draw = GetPainterDrawing();
  for (int i = 0; i < 40; ++i) {
    draw.Line(0, 0, {x + (i % 10) * 4 * U, y + (i / 10) * 6 * U},
              {x + (i % 10) * 4 * U + 3 * U, y + (i / 10) * 6 * U + 5 * U}, 1, 2, 0);
  }
}

void BM_Symbol(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  platform::qt::QImageCanvas canvas(200, 100);
  ClearSymbolBitmapCache();
  PaintState& p = GetPaintState();
  for (auto _ : state) {
    p.drawing = &canvas;
    p.units_per_pixel = U;
    if (!cached || !DrawCachedSymbol("sym40", 10 * U, 10 * U, 40 * U, 24 * U, 0, 0, 0)) {
      Symbol40(10 * U, 10 * U);
      if (IsRenderingCachedSymbol())
        FinishCachedSymbol("sym40", 10 * U, 10 * U, 40 * U, 24 * U, 0, 0);
    }
  }
  RestoreSavedObjects();
  ResetPaintState();
}
BENCHMARK(BM_Symbol)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, [] { SetDrawTarget(kDrawTargetScreen); });
}
