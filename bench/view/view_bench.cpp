// The sheet view on the painter bench's large sheet (1,000 labelled components, 2,000 wires of
// two segments, 4,000 ports, 1,000 T-junctions: about 12,000 objects), offscreen at 1280 x 1024.
// Goals a user feels (60 Hz: 16 ms a frame; past 33 ms live moves stop): a live drag step with
// its repaint for 1, 50 and 500 components in 16 ms, 4 ms without live moves; idle hover 4 ms;
// a band step 16 ms; a full repaint (zoom 1 and 0.125) and a wheel notch 16 ms, one box 2 ms;
// a timer tick at 16,000 objects 4 ms; Edit > Copy of the whole sheet 200 ms; a TIFF export
// of an A3 page at 300 dpi 3 s. A running sheet of 10,000 components (run mode entered as
// the program's Run command does) with 0, 2, 3, 4 and 10 animated objects: a 250 ms tick under
// 5 ms, the half-second repaint (four or more animated objects redraw the sheet's extent)
// included.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <unistd.h>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/file_commands/run_commands.h"
#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/draw_primitive.h"
#include "kb/kb_command.h"
#include "kb/kb_context.h"
#include "bench/painter_sheet/painter_sheet.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/clock.h"
#include "sheets/sheet_table.h"
#include "view/component_state.h"
#include "tests/service_defaults/sheet_painter_services_defaults.h"
#include "view/sheet_painter_services.h"
#include "view/paint_state.h"
#include "view/paint_state_hold.h"
#include "view/print_preview_layout.h"
#include "view/window_preview.h"
#include "tests/service_defaults/pointer_actions_defaults.h"
#include "tests/service_defaults/timer_services_defaults.h"
#include "view/periodic_timer.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/sheet_copy.h"
#include "view/tiff_export.h"
#include "platform/qt/qimage_canvas.h"
#include "view/qt/view_windows.h"
#include "view/sheet_painter.h"
#include "view/view_hit_test.h"
#include "view/view_mouse_edit.h"
#include "tests/service_defaults/view_host_defaults.h"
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
  int GetActiveSheet() override { return kRow; }
  // The Run command repaints the sheet's windows as the program's window layer does.
  void RedrawSheetViews(int sheet, bool update_now) override {
    ::RedrawSheetViews(sheet, update_now);
  }
};

// The model's repaints reach the view.
class ViewHostForModel : public kb::testing::CircuitHostDefaults {
 public:
  int GetSheetType(int) override { return kHostSheetCircuit; }
  int RedrawSheetViews(int sheet, bool now) override { return ::RedrawSheetViews(sheet, now); }
  void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool now) override {
    ::RedrawSheetRect(sheet, x0, y0, x1, y1, now);
  }
};

// The shell's document table gives the bench's document the sheet's row.
class BenchViewHost : public ViewHostDefaults {
 public:
  int RegisterViewWindow(void*) override { return kRow; }
};

// Animated objects step with the heartbeat's half-second tick, as in the program.
class TickPaintServices : public SheetPainterServicesDefaults {
 public:
  long long AnimationStep() override { return LastHalfSecondTick(); }
};

class MoveActions : public PointerActionsDefaults {
 public:
  int ActOnObjectAt(int, int, int, int, int, int, int, int) override { return kActionMove; }
};

Windows windows;
ViewHostForModel model_host;
MoveActions actions;
BenchViewHost view_host;
SheetViewPaintServices paint_services;
std::unique_ptr<CKestraneDoc> document;
std::unique_ptr<CKestraneView> sheet_view;

void InstallServices() {
  SetCircuitHost(&model_host);
  SetPointerActions(&actions);
  SetViewHost(&view_host);
  SetPaintServices(&paint_services);
}

// The sheet's document and its view, 1280 x 1024 inside, shown and exposed.
void OpenView(const char* title, int drawing_width, int drawing_height) {
  SheetWindowInfo pending;
  pending.sheet = kRow;
  pending.title = title;
  pending.drawing_width = drawing_width;
  pending.drawing_height = drawing_height;
  pending.line_step_x = pending.line_step_y = 5 * U;
  pending.placement = 0x22;
  windows.info = pending;
  document = std::make_unique<CKestraneDoc>();
  document->OnNewDocument(&pending);
  sheet_view = std::make_unique<CKestraneView>(document.get());
  sheet_view->setFrameStyle(0);
  sheet_view->resize(kClientWidth, kClientHeight);
  sheet_view->show();
  const QSize extra = sheet_view->size() - sheet_view->viewport()->size();
  sheet_view->resize(kClientWidth + extra.width(), kClientHeight + extra.height());
  sheet_view->OnInitialUpdate(nullptr);
  // Paints reach the screen once the window is exposed.
  while (!sheet_view->windowHandle() || !sheet_view->windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void MakeSheet() {
  static bool made = false;
  if (made) return;
  made = true;
  InstallServices();
  InitKnowledgeBase();
  ResetSheetTable(&windows);
  painter_sheet::FillSheet(kRow);
  OpenView("bench", kSheetWidth, kSheetHeight);
  sheet_view->InvalidateAll(true);
}

void SetZoom(double zoom) {
  windows.info.zoom = zoom;
  windows.info.scroll_x = windows.info.scroll_y = 0;
  sheet_view->ApplyWindowInfo(windows.info);
  sheet_view->InvalidateAll(true);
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
  for (auto _ : state) sheet_view->InvalidateAll(true);
  SetZoom(1.0);
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneBox(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  for (auto _ : state) sheet_view->InvalidateSheetRect(70 * U, 70 * U, 100 * U, 90 * U, true);
}
BENCHMARK(BM_OneBox)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WheelNotch(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  int direction = -120;
  for (auto _ : state) {
    sheet_view->OnMouseWheel(0, direction);
    sheet_view->UpdateNow();
    direction = -direction;
  }
}
BENCHMARK(BM_WheelNotch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleHover(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  sheet_view->last_x = 85;
  sheet_view->last_y = 80;
  for (auto _ : state) UpdateViewCursor(*sheet_view, 1);
}
BENCHMARK(BM_IdleHover)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drag steps of the selection: range(0) components, range(1) 1 with live moves.
void BM_DragStep(benchmark::State& state) {
  MakeSheet();
  SetZoom(1.0);
  document->SetFlags(state.range(1) ? 0x22 : 0x02);
  SelectComponents(static_cast<int>(state.range(0)));
  OnViewLButtonDown(*sheet_view, 1, 20, 20);  // on v0
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 2) ? 0 : 6;
    OnViewMouseMove(*sheet_view, kMouseKeyLeft, 1, 20 + dx, 20);
  }
  state.counters["live"] = GetDragState().live_allowed ? 1 : 0;
  state.counters["paints"] = sheet_view->PaintCount();
  OnViewDragEscape(*sheet_view);
  OnViewLButtonUp(*sheet_view, 1, 20, 20);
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
  OnViewLButtonDown(*sheet_view, 1, 5, 5);  // empty corner of the first cell
  int step = 0;
  for (auto _ : state) {
    const int corner = (step++ % 2) ? 600 : 640;
    OnViewMouseMove(*sheet_view, kMouseKeyLeft, 1, corner, corner);
  }
  OnViewDragEscape(*sheet_view);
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
  class Active : public TimerServicesDefaults {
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

// Edit > Copy of the whole sheet (nothing selected): the metafile, the bitmap and their
// clipboard entries; two paints of the sheet, under 200 ms so that Ctrl+C never stalls.
void BM_CopyToClipboard(benchmark::State& state) {
  MakeSheet();
  for (auto _ : state) {
    if (CopyAsMetafile(*document, 1252, 0) != 1) state.SkipWithError("the copy failed");
  }
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  state.counters["types"] = copied != nullptr ? copied->formats().size() : 0;
}
BENCHMARK(BM_CopyToClipboard)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window list's preview of the sheet, 130 x 130 pixels: painted anew at each key that
// moves the list's selection, so under 16 ms.
void BM_WindowListPreview(benchmark::State& state) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(130, 130);
  for (auto _ : state) {
    if (!view::PaintSheetPreview(canvas, {130, 130}, kRow, nullptr))
      state.SkipWithError("nothing to preview");
  }
}
BENCHMARK(BM_WindowListPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// The print dialog's page preview of the sheet at 100 % on an A4 page at 600 dpi, painted as
// the dialog paints it: again at each changed value, so under 16 ms.
void BM_PrintPreview(benchmark::State& state) {
  MakeSheet();
  const view::PrinterMetrics printer{600, 600, {4776, 6567}};
  const std::int64_t width = std::int64_t{document->SheetWidth()} * 1024;
  const std::int64_t height = std::int64_t{document->SheetHeight()} * 1024;
  view::PrintPreviewLayout layout;
  if (!view::ComputePrintPreview(printer, {200, 260}, 100, width, height, false, 10, 10, &layout)) {
    state.SkipWithError("no preview layout");
    return;
  }
  platform::qt::QImageCanvas canvas(200, 260);
  for (auto _ : state) {
    view::PaintStateHold hold;
    ResetPaintState();
    SetDrawTarget(kDrawTargetOther);
    PaintState& paint = GetPaintState();
    paint.drawing = &canvas;
    paint.printing = true;
    paint.units_per_pixel = layout.units_per_pixel;
    paint.origin_x = -(layout.page.left + layout.margin_x);
    paint.origin_y = -(layout.page.top + layout.margin_y);
    PaintSheetLayers(kRow, 0, 0, 0, 0, kPaintModePrint);
  }
  state.counters["pages"] = static_cast<double>(layout.tiles * layout.tiles);
}
BENCHMARK(BM_PrintPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps going: nobody cancels.
class SilentProgress final : public view::OutputProgress {
 public:
  void SetRange(std::int64_t) override {}
  void SetPosition(std::int64_t) override {}
  bool KeepGoing() override { return true; }
};

// File > TIFF export of an A3 page of the sheet (420 x 297 mm) at 300 dpi, 4,961 x 3,508
// pixels, through the built image library: under 3 s.
void BM_TiffExportA3(benchmark::State& state) {
  MakeSheet();
  constexpr double kUnitsPerMillimetre = 102400 / 25.4;  // 100 grid units an inch
  const std::string path = "/tmp/kestrane_bench_a3_" + std::to_string(::getpid()) + ".tif";
  platform::qt::QImageCanvas reference(1, 1);
  SilentProgress progress;
  view::TiffExportRequest request;
  request.sheet_row = kRow;
  request.extent = {0, 0, static_cast<std::int64_t>(420 * kUnitsPerMillimetre),
                    static_cast<std::int64_t>(297 * kUnitsPerMillimetre)};
  request.resolution = 300;
  request.description = "bench";
  request.path = path;
  request.library_path = KESTRANE_IMAGE_LIBRARY;
  request.reference = &reference;
  request.progress = &progress;
  for (auto _ : state) {
    if (view::ExportSheetToTiff(request) != view::TiffExportResult::kWritten)
      state.SkipWithError("the export failed");
  }
  view::TiffGeometry geometry;
  view::ComputeTiffGeometry(request.extent, request.resolution, &geometry);
  state.counters["width"] = static_cast<double>(geometry.width);
  state.counters["height"] = static_cast<double>(geometry.height);
  std::remove(path.c_str());
}
BENCHMARK(BM_TiffExportA3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The heartbeat's reach in the program: the active sheet, and pending repaints painted now.
class ProgramLikeTimerServices : public TimerServicesDefaults {
 public:
  int GetActiveSheet() override { return kRow; }
  void UpdateSheetViewsNow(int sheet) override {
    if (sheet_view->SheetNumber() == sheet) sheet_view->UpdateNow();
  }
};

constexpr int kRunningComponents = 10000;
constexpr int kRunningColumns = 100;
constexpr int kRunningPitch = 40 * U;

// A fresh store whose row holds 10,000 components (relays and their contacts, each labelled),
// `animated` of them in view with an animation list of two symbols, put into run mode as the
// Run command does and painted once, which lists the animated objects for the heartbeat.
bool MakeRunningSheet(int animated) {
  sheet_view.reset();
  document.reset();
  InstallServices();
  ResetSheetTable(&windows);
  ShutdownKnowledgeBase();
  InitKnowledgeBase();
  Kb().max_objects = 2 * kRunningComponents;
  GetSheetTable().rows.resize(kRow + 1);
  SheetRow& row = GetSheetTable().rows[kRow];
  row.type = kSheetCircuit;
  row.name = "running";
  const char* designation = names::StringTableText(names::kStrDesignationSlot);
  const char* animation = names::StringTableText(names::kStrAnimationSlot);
  painter_sheet::Command("OCO(rechteck [])");
  for (int kind : {7, 15})
    painter_sheet::Command(std::string("OCO(") + DrawKindClass(kind) + " [rechteck])");
  for (int n = 0; n < kRunningComponents; ++n) {
    const int x = (n % kRunningColumns) * kRunningPitch, y = (n / kRunningColumns) * kRunningPitch;
    const std::string name = "c" + std::to_string(n);
    painter_sheet::Place(kRow, name, DrawKindClass(n % 2 ? 15 : 7), x + 5 * U, y + 5 * U,
                         x + 25 * U, y + 20 * U, 5);
    painter_sheet::Command("OSV(" + name + " " + designation + " STRING K" + std::to_string(n / 2) +
                           ")");
  }
  for (int k = 0; k < animated; ++k) {
    // In view and clear of the sheet's edges (a box reaching past them repaints the view).
    const int n = (2 + k / 5) * kRunningColumns + 2 + k % 5;
    const std::string name = "c" + std::to_string(n);
    for (const char* symbol : {"lamp_off", "lamp_on"})
      painter_sheet::Command("OAV(" + name + " " + animation + " SET SYMBOL " + symbol + ")");
  }
  OpenView("running", kRunningColumns * kRunningPitch,
           kRunningComponents / kRunningColumns * kRunningPitch);
  ToggleRun(kRow);
  sheet_view->InvalidateAll(true);
  return GetSheetRow(kRow)->run_state == kRunRunning &&
         static_cast<int>(GetSheetRow(kRow)->animated_objects.size()) == animated;
}

// 250 ms ticks of the running sheet; every second one is a half-second repaint.
void BM_RunningTick(benchmark::State& state) {
  const int animated = static_cast<int>(state.range(0));
  TickPaintServices painter;
  SetSheetPainterServices(&painter);
  ProgramLikeTimerServices services;
  SetTimerServices(&services);
  ResetPeriodicTimerState();
  platform::ScopedFakeClock clock(0);
  if (!MakeRunningSheet(animated)) state.SkipWithError("the sheet did not run as asked");
  OnMainFrameTimer();
  const int paints = sheet_view->PaintCount();
  double repainting_ms = 0.0;
  int repainting_ticks = 0;
  for (auto _ : state) {
    clock.Advance(250);
    const bool repainting = platform::NowMs() / 500 != LastHalfSecondTick();
    const auto start = std::chrono::steady_clock::now();
    OnMainFrameTimer();
    if (repainting) {
      repainting_ms +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      ++repainting_ticks;
    }
  }
  // The half-second ticks alone, the ones a user may feel.
  state.counters["repainting_tick_ms"] = repainting_ticks ? repainting_ms / repainting_ticks : 0;
  state.counters["paints"] = sheet_view->PaintCount() - paints;
  state.counters["objects"] = ObjectTableCount();
  SetTimerServices(nullptr);
  SetSheetPainterServices(nullptr);
}
// Last: each builds a store of its own.
BENCHMARK(BM_RunningTick)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
  sheet_view.reset();
  document.reset();
  return 0;
}
