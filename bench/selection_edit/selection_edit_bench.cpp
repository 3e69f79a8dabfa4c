// Edits of the selection on a large circuit: 1,000 components in 25 rows of 40, each wired to
// its right neighbour. Measured: a live drag step of the left 500 (a frame at 60 Hz leaves
// 16 ms; past 33 ms live moves are turned off), the same block moved by an arrow key, select
// all with deselect all, and deleting everything.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/large_circuit/large_circuit.h"
#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/connection_pass.h"
#include "kb/edit_selection.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "kb/sheet_keys.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"

namespace {

using large_circuit::kRow;
using large_circuit::Sym;
using large_circuit::U;
constexpr int kColumns = 40;
constexpr int kRows = 25;

// Every row reports the same sheet type and kRow is always the active sheet, whatever the
// benchmark does; only the drag state can be switched.
class BenchHost : public kb::testing::CircuitHostDefaults {
 public:
  const CircuitOptions& Options() override { return options_; }
  int GetSheetType(int) override { return kHostSheetCircuit; }
  int GetActiveSheet() override { return kRow; }
  bool IsViewDragging() override { return dragging; }
  bool dragging = false;

 private:
  CircuitOptions options_;
};

// One host serves all benchmarks of the process, so a flag set on it stays set until it is
// cleared.
BenchHost& Host() {
  static BenchHost host;
  return host;
}

using large_circuit::NewObject;

// Starts the store afresh and clears the selection, so no moved block or mark carries over from an
// earlier run. The components come back row by row: row r, column c is at r * kColumns + c.
std::vector<KbObject*> BuildSheet() {
  large_circuit::StartStore(&Host());
  ResetSelectionState();
  SetKbFileMode(0);
  std::vector<KbObject*> components;
  std::vector<KbObject*> ports;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int x = c * 70 * U, y = r * 50 * U;
      const std::string id = std::to_string(r * kColumns + c);
      KbObject* component = NewObject("Valve", "0003c" + id, x, y, x + 40 * U, y + 20 * U);
      components.push_back(component);
      // The left port comes first, then the right, both at mid-height; the wiring below relies on
      // this order. Component 41 (row 1, column 1) has its corner at 70 U, 50 U and its ports
      // centred on 70 U, 60 U and 110 U, 60 U.
      const int points[2][2] = {{x, y + 10 * U}, {x + 40 * U, y + 10 * U}};
      for (int p = 0; p < 2; ++p) {
        KbObject* port =
            NewObject("PConnection", "0003p" + id + "_" + std::to_string(p), points[p][0] - 5 * U,
                      points[p][1] - 5 * U, points[p][0] + 5 * U, points[p][1] + 5 * U);
        kb::AppendSlot(component, Sym(names::kSymPortList), port);
        kb::SetSlot(port, Sym(names::kSymOwner), component);
        ports.push_back(port);
      }
    }
  int wires = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c + 1 < kColumns; ++c) {
      const int i = r * kColumns + c;
      // Component i owns ports 2i and 2i + 1, so for i = 40 the right port 81 meets the left port
      // 82 of component 41.
      KbObject* a = ports[i * 2 + 1];
      KbObject* b = ports[(i + 1) * 2];
      KbObject* wire = NewObject("PLine", "0003w" + std::to_string(wires++), 0, 0, 0, 0);
      kb::SetSlot(a, Sym(names::kSymPeer), b);
      kb::SetSlot(b, Sym(names::kSymPeer), a);
      kb::SetSlot(a, Sym(names::kSymWire), wire);
      kb::SetSlot(b, Sym(names::kSymWire), wire);
    }
  // Runs once, after both ends of every wire have their peer and wire slots.
  UpdateConnections(kRow, 1);
  return components;
}

// Marks columns 0 to 19 of each row, components only. The wire from column 19 to 20 therefore
// joins a marked component to an unmarked one.
void SelectLeftHalf(const std::vector<KbObject*>& components) {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns / 2; ++c) components[r * kColumns + c]->mark = kMarkSelected;
}

void BM_DragStepOfTheLeft500(benchmark::State& state) {
  SelectLeftHalf(BuildSheet());
  Host().dragging = true;
  int direction = 1;
  for (auto _ : state) {
    MoveOrCopySelection(kRow, kRow, direction * 6144, 0, 1, 0, 1);
    // Alternating the sign keeps the block near its start however many iterations run.
    direction = -direction;
  }
  // The host is shared, so the flag left on would make the later benchmarks run as drags.
  Host().dragging = false;
}
BENCHMARK(BM_DragStepOfTheLeft500)->Unit(benchmark::kMillisecond);

void BM_ArrowMoveOfTheLeft500(benchmark::State& state) {
  SelectLeftHalf(BuildSheet());
  bool right = true;
  for (auto _ : state) {
    HandleSheetKey(right ? kKeyRight : kKeyLeft, kModifierNone);
    right = !right;
  }
}
BENCHMARK(BM_ArrowMoveOfTheLeft500)->Unit(benchmark::kMillisecond);

void BM_SelectAllDeselectAll(benchmark::State& state) {
  BuildSheet();
  for (auto _ : state) {
    SelectAll(kRow);
    DeselectAll(kRow, 0);
  }
}
BENCHMARK(BM_SelectAllDeselectAll)->Unit(benchmark::kMicrosecond);

void BM_DeleteAll(benchmark::State& state) {
  // Deleting uses up the sheet, so each iteration builds and selects a new one with the clock
  // stopped.
  for (auto _ : state) {
    state.PauseTiming();
    BuildSheet();
    SelectAll(kRow);
    state.ResumeTiming();
    DeleteSelection(kRow, 1);
  }
}
// The count is fixed because untimed building does not count towards the library's minimum time,
// which could otherwise ask for many slow rebuilds.
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
