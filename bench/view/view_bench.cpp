// The sheet view on the painter bench's large sheet (1,000 labelled components, 2,000 wires of
// two segments, 4,000 ports, 1,000 T-junctions: about 12,000 objects), offscreen at 1280 x 1024.
// Goals a user feels (60 Hz: 16 ms a frame; past 33 ms live moves stop): a live drag step with
// its repaint for 1, 50 and 500 components in 16 ms, 4 ms without live moves; idle hover 4 ms;
// a band step 16 ms; a full repaint (zoom 1 and 0.125) and a wheel notch 16 ms, one box 2 ms;
// a timer tick at 16,000 objects 4 ms.
#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "kb/circuit_host.h"
#include "kb/draw_primitive.h"
#include "kb/kb_command.h"
#include "bench/painter_sheet/painter_sheet.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/clock.h"
#include "sheets/sheet_table.h"
#include "view/component_state.h"
#include "view/paint_state.h"
#include "view/periodic_timer.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/view_windows.h"
#include "view/sheet_painter.h"
#include "view/view_hit_test.h"
#include "view/view_mouse_edit.h"
#include "view/view_host.h"
#include "view/view_pointer_actions.h"

namespace {

constexpr int kRow = 1;
constexpr int kClientWidth = 1280, kClientHeight = 1024;

using painter_sheet::kColumns;
using painter_sheet::kRows;
using painter_sheet::kSheetHeight;
using painter_sheet::kSheetWidth;
using painter_sheet::U;

class Windows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

// The model's repaints reach the view.
class ViewHostForModel : public CircuitHost {
 public:
  int GetSheetType(int) override { return kHostSheetCircuit; }
  int RedrawSheetViews(int sheet, bool now) override { return ::RedrawSheetViews(sheet, now); }
  void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool now) override {
    ::RedrawSheetRect(sheet, x0, y0, x1, y1, now);
  }
};

// The shell's document table gives the bench's document the sheet's row.
class BenchViewHost : public ViewHost {
 public:
  int RegisterViewWindow(void*) override { return kRow; }
};

class MoveActions : public PointerActions {
 public:
  int ActOnObjectAt(int, int, int, int, int, int, int, int) override { return kActionMove; }
};

Windows windows;
ViewHostForModel model_host;
MoveActions actions;
BenchViewHost view_host;
SheetViewPaintServices paint_services;
std::unique_ptr<CKestraneDoc> document;
std::unique_ptr<CKestraneView> view;

void MakeSheet() {
  static bool made = false;
  if (made) return;
  made = true;
  SetCircuitHost(&model_host);
  SetPointerActions(&actions);
  SetViewHost(&view_host);
  SetPaintServices(&paint_services);
  InitKnowledgeBase();
  ResetSheetTable(&windows);
  painter_sheet::FillSheet(kRow);
  SheetWindowInfo pending;
  pending.sheet = kRow;
  pending.title = "bench";
  pending.drawing_width = kSheetWidth;
  pending.drawing_height = kSheetHeight;
  pending.line_step_x = pending.line_step_y = 5 * U;
  pending.placement = 0x22;
  windows.info = pending;
  document = std::make_unique<CKestraneDoc>();
  document->OnNewDocument(&pending);
  view = std::make_unique<CKestraneView>(document.get());
  view->setFrameStyle(0);
  view->resize(kClientWidth, kClientHeight);
  view->show();
  const QSize extra = view->size() - view->viewport()->size();
  view->resize(kClientWidth + extra.width(), kClientHeight + extra.height());
  view->OnInitialUpdate(nullptr);
  // Paints reach the screen once the window is exposed.
  while (!view->windowHandle() || !view->windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  view->InvalidateAll(true);
}

void SetZoom(double zoom) {
  windows.info.zoom = zoom;
  windows.info.scroll_x = windows.info.scroll_y = 0;
  view->ApplyWindowInfo(windows.info);
  view->InvalidateAll(true);
}

void Deselect() {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    if (KbObject* o = ObjectTableEntry(i); o && o->mark == 1) o->mark = 0;
  }
}

// The first `count` components selected.
void SelectComponents(int count) {
  Deselect();
  for (int n = 0; n < count; ++n) FindObject(("v" + std::to_string(n)).c_str())->mark = 1;
}

void BM_FullRepaint(benchmark::State& state) {
  MakeSheet();
  SetZoom(state.range(0) == 1 ? 1.0 : 0.125);
  for (auto _ : state) view->InvalidateAll(true);
  SetZoom(1.0);
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneBox(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  for (auto _ : state) view->InvalidateSheetRect(70 * U, 70 * U, 100 * U, 90 * U, true);
}
BENCHMARK(BM_OneBox)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WheelNotch(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  int direction = -120;
  for (auto _ : state) {
    view->OnMouseWheel(0, direction);
    view->UpdateNow();
    direction = -direction;
  }
}
BENCHMARK(BM_WheelNotch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleHover(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  view->last_x = 85;
  view->last_y = 80;
  for (auto _ : state) UpdateViewCursor(*view, 1);
}
BENCHMARK(BM_IdleHover)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drag steps of the selection: range(0) components, range(1) 1 with live moves.
void BM_DragStep(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  document->SetFlags(state.range(1) ? 0x22 : 0x02);
  SelectComponents(static_cast<int>(state.range(0)));
  OnViewLButtonDown(*view, 1, 20, 20);  // on v0
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 2) ? 0 : 6;
    OnViewMouseMove(*view, kMouseKeyLeft, 1, 20 + dx, 20);
  }
  state.counters["live"] = GetDragState().live_allowed ? 1 : 0;
  state.counters["paints"] = view->PaintCount();
  OnViewDragEscape(*view);
  OnViewLButtonUp(*view, 1, 20, 20);
  Deselect();
  document->SetFlags(0x22);
}
BENCHMARK(BM_DragStep)
    ->Args({1, 1})
    ->Args({50, 1})
    ->Args({500, 1})
    ->Args({1, 0})
    ->Args({50, 0})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BandStep(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  Deselect();
  OnViewLButtonDown(*view, 1, 5, 5);  // empty corner of the first cell
  int step = 0;
  for (auto _ : state) {
    const int corner = (step++ % 2) ? 600 : 640;
    OnViewMouseMove(*view, kMouseKeyLeft, 1, corner, corner);
  }
  OnViewDragEscape(*view);
  Deselect();
}
BENCHMARK(BM_BandStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TimerTick(benchmark::State& state) {
  MakeSheet();
  static bool extra = false;
  if (!extra) {
    extra = true;
    for (int i = 0; i < 3900; ++i) {  // up to the object limit of 16,000
      painter_sheet::Place(kRow, "extra" + std::to_string(i), "rechteck", i * U, 2000 * U,
                           i * U + U, 2001 * U, 5);
    }
  }
  class Active : public TimerServices {
   public:
    int GetActiveSheet() override { return kRow; }
  } services;
  SetTimerServices(&services);
  platform::ScopedFakeClock clock(0);
  for (auto _ : state) {
    clock.Advance(250);
    OnMainFrameTimer();
  }
  SetTimerServices(nullptr);
  state.counters["objects"] = ObjectTableCount();
}
BENCHMARK(BM_TimerTick)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QApplication app(argc, argv);
  SetDrawTarget(kDrawTargetScreen);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  view.reset();
  document.reset();
  return 0;
}
