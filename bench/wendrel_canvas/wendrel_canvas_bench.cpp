// The function-diagram editor on a full sheet: 41 bands, every step that fits the drawing
// area, a point at every step of 40 rows, and 100 each of signal elements, six-point signal
// lines and free texts. Goals: replaying the whole tree into a 1280x1024 canvas under 50 ms
// (no lag after a click), one overlay frame of a drag under 5 ms, an undo snapshot under
// 20 ms, an undo under 100 ms, writing the circuit file under 300 ms.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/qt/qimage_canvas.h"
#include "support/qt_benchmarks.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_host.h"
#include "wendrel/editor_state.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/row_band.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace {

using namespace wendrel;

constexpr int kWidth = 1280, kHeight = 1024;

// Stands in for the window layer with fixed answers: select tool, no modifier keys, always saved.
// Only the root and the folder carry state, and MakeSheet fills both.
class BenchHost : public EditorHost {
 public:
  GraphicObject* root = nullptr;
  std::string folder;
  int toolMode() const override { return kToolSelect; }
  void setToolMode(int) override {}
  int cursorMode() const override { return 0; }
  void setCursorMode(int) override {}
  bool shiftDown() const override { return false; }
  bool controlDown() const override { return false; }
  GraphicObject* canvasRoot() override { return root; }
  std::string tempFolder() const override { return folder; }
  bool saved() const override { return true; }
  void setSaved(bool) override {}
  void updateTitle() override {}
  void enableUndoButton(bool) override {}
  void enableRedoButton(bool) override {}
  void showMessage(int) override {}
  void redrawCanvas() override {}
  void showOverlay() override {}
};

// Built at the first call and shared by the benchmarks, so its address stays good for the editor
// state that MakeSheet hands it to.
BenchHost& Host() {
  static BenchHost host;
  return host;
}

// Built without the host, so the thousands of edits take no undo snapshot each.
void MakeSheet() {
  // Each benchmark calls MakeSheet before its loop, but only the first call builds. Later
  // benchmarks work on the same sheet and undo state, as the earlier ones left them.
  static bool made = false;
  if (made) return;
  made = true;
  resetEditorState();
  auto* root = new GraphicObject();
  auto* sheet = new DiagramSheet();
  appendChild(root, sheet);
  while (sheet->rowBandCount() < 41) sheet->insertRow();
  // The cast drops a partial step at the right edge: with 900 units left and steps of 40, the
  // result is 22, not 22.5.
  const int32_t steps =
      static_cast<int32_t>((kDrawingAreaWidth - sheet->descriptionWidth()) / sheet->stepWidth());
  // One more than fits, because the loop below stops one short of maxSteps().
  sheet->setMaxSteps(steps + 1);
  const auto bands = sheet->rowBands();
  // Starts at 1, so band 0 gets no points.
  for (size_t b = 1; b < bands.size(); ++b) {
    DiagramRow* row = bands[b]->row();
    // The remainder walks through states 0, 1 and 2, so neighbouring points of a row ask for
    // different states.
    for (int32_t step = 0; step < sheet->maxSteps() - 1; ++step)
      row->placePoint(step * sheet->stepWidth(), row->stateY(step % 3));
  }
  const double d = sheet->descriptionWidth();
  for (int i = 0; i < 100; ++i) {
    // Twenty columns 180 apart, in five groups that start at bands 1, 9, 17, 25 and 33. Element 45
    // is in column 5 at d + 940, under the top of band 17.
    const double x = d + 40 + (i % 20) * 180;
    const double y = bands[1 + i / 20 * 8]->getY() + 20;
    auto* element = new SignalElement();
    insertChild(sheet, element, 0);
    // Cycles through the signal types 7, 8 and 9.
    element->setSignalType(7 + i % 3);
    element->setX(x);
    element->setY(y);
    // startLine is given the first point and the loop adds five, which makes six. The first two
    // pass (15, 80) and (30, 40), so the line zigzags.
    SignalLine* line = startLine(sheet, {x + 10, y + 20}, -1);
    for (int p = 1; p < 6; ++p) line->appendPoint(p * 15.0, (p % 2) * 60.0 + p * 20, 0);
    finishLine(line);
    line->setArrowAtEnd(true);
    line->layout();
    auto* text = new TextObject();
    text->setX(x + 30);
    text->setY(y + 100);
    // The qualified calls run the base class setters directly, past any version that TextObject
    // has of its own.
    text->GraphicObject::setWidth(100);
    text->GraphicObject::setHeight(40);
    text->setText("Zylinder " + std::to_string(i));
    text->setPosition(kTextFree);
    appendChild(sheet, text);
  }
  redrawTree(root, nullptr);
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kestrane-bench-wendrel-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable buffer. Without the folder BM_Save
  // would have nowhere to write, hence the abort.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  // The closing slash lets a file name be appended directly, as BM_Save does.
  Host().folder = pattern + "/";
  Host().root = root;
  // Comes after the last edit, and resetUndo follows it so that the undo history starts from the
  // finished sheet.
  editorState().host = &Host();
  resetUndo();
}

// Sheet and canvas are made ahead of the loop, so the time covers the painting alone.
void BM_FullReplay(benchmark::State& state) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    paintCached(Host().root, canvas, 0, 0, 1.0, platform::RasterOp::kCopyPen);
    // Makes the pixels count as used, so the painting can't be optimised away. constBits reads
    // them without detaching the image.
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_FullReplay)->Unit(benchmark::kMillisecond);

// Each pass does the work of one mouse move: drop the old overlay, build a box and a line, and
// paint just the overlay tree.
void BM_OverlayFrame(benchmark::State& state) {
  MakeSheet();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  double x = 800;
  for (auto _ : state) {
    removeOverlay();
    overlayDottedBox({x, 300, 60, 24});
    overlayDottedLine({x, 300}, {x + 100, 500});
    paintCached(editorState().overlay, canvas, 0, 0, 1.0, platform::RasterOp::kNotXorPen);
    // Moves one unit per frame from 800 up to 1201, then starts again at 800.
    x = x > 1200 ? 800 : x + 1;
  }
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMillisecond);

void BM_RecordUndoStep(benchmark::State& state) {
  MakeSheet();
  for (auto _ : state) recordUndoStep();
}
BENCHMARK(BM_RecordUndoStep)->Unit(benchmark::kMillisecond);

// Two snapshots are recorded with the clock stopped, so that undo() has an earlier state to return
// to and is the only call timed.
void BM_Undo(benchmark::State& state) {
  MakeSheet();
  for (auto _ : state) {
    state.PauseTiming();
    recordUndoStep();
    recordUndoStep();
    state.ResumeTiming();
    undo();
  }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

// Each pass writes the same path again. A failed write marks the run as an error, so its time
// doesn't pass for a result.
void BM_Save(benchmark::State& state) {
  MakeSheet();
  const std::string path = Host().folder + "bench.ct";
  for (auto _ : state) {
    if (!writeCircuitFile(path)) state.SkipWithError("the circuit file was not written");
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
