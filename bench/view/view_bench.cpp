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

constexpr int U = 1024;
constexpr int kRow = 1;
constexpr int kClientWidth = 1280, kClientHeight = 1024;
constexpr int kColumns = 40, kRows = 25;
constexpr int kPitch = 60 * U;
constexpr int kSheetWidth = kColumns * kPitch, kSheetHeight = kRows * kPitch;

void Command(const std::string& line) { ExecuteKbCommand(line.c_str()); }

KbObject* Place(const std::string& name, const char* cls, int x1, int y1, int x2, int y2,
                int draw_type) {
  Command("OCI(" + name + " [" + cls + "])");
  Command("OSV(" + name + " " + PredefinedSymbol(names::kSymDrawType) + " INT " +
          std::to_string(draw_type) + ")");
  KbObject* o = FindObject(name.c_str());
  o->sheet_row = kRow;
  o->box[0] = x1;
  o->box[1] = y1;
  o->box[2] = x2;
  o->box[3] = y2;
  return o;
}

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
  GetSheetTable().rows.resize(2);
  SheetRow& row = GetSheetTable().rows[kRow];
  row.type = kSheetCircuit;
  row.name = "bench";
  row.view_options[kGridVisible] = 1;
  row.view_options[kGridCoarse] = 1;
  row.view_options[kGridDots] = 1;
  const char* designation = names::StringTableText(names::kStrDesignationSlot);
  for (const char* c : {"rechteck", "Connection", "Triconnection", "Leitung", "PLine"}) {
    Command(std::string("OCO(") + c + " [])");
  }
  Command(std::string("OCO(") + DrawKindClass(7) + " [rechteck])");
  Command(std::string("OCO(") + DrawKindClass(15) + " [rechteck])");
  int n = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c, ++n) {
      const int x = c * kPitch, y = r * kPitch;
      const std::string name = "v" + std::to_string(n);
      const char* cls = n % 2 ? DrawKindClass(15) : DrawKindClass(7);
      Place(name, cls, x + 10 * U, y + 10 * U, x + 40 * U, y + 30 * U, 5);
      // Half are relays, a tenth of the contacts find none (as in the painter's bench).
      const std::string label =
          "K" + std::to_string(n % 2 ? (n % 20 == 1 ? 100000 + n : n - 1) : n);
      Command("OSV(" + name + " " + designation + " STRING " + label + ")");
      for (int p = 0; p < 4; ++p) {
        Place(name + "p" + std::to_string(p), "Connection", x + 10 * U + p * 10 * U, y + 30 * U,
              x + 12 * U + p * 10 * U, y + 32 * U, 5);
      }
      for (int w = 0; w < 2; ++w) {
        const std::string wire = name + "w" + std::to_string(w);
        Place(wire, "PLine", 0, 0, 0, 0, 0);
        Place(wire + "a", "Leitung", x + 11 * U + w * 20 * U, y + 31 * U, x + 11 * U + w * 20 * U,
              y + 50 * U, 2);
        Place(wire + "b", "Leitung", x + 11 * U + w * 20 * U, y + 50 * U, x + 71 * U, y + 50 * U,
              2);
      }
      Place(name + "t", "Triconnection", x + 45 * U, y + 45 * U, x + 55 * U, y + 55 * U, 5);
    }
  }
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
      Place("extra" + std::to_string(i), "rechteck", i * U, 2000 * U, i * U + U, 2001 * U, 5);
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
