// The connection pass on the large benchmark circuit (bench/large_circuit/large_circuit.h: 1,000
// components, about 2,000 wires and 11,000 of the table's 16,000 objects). Measured: a forced
// pass, an idle call, and a live drag step (move back and forth by 6 units, mark, pass on the
// marked wires) for one component and for a block of 100, at 250 to 2,000 wires.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/connection_pass.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "bench/large_circuit/large_circuit.h"

namespace {

using large_circuit::kRow;
using large_circuit::Sheet;
using large_circuit::U;
constexpr int kDragStep = 6144;

class BenchHost : public kb::testing::CircuitHostDefaults {
 public:
  BenchHost() { options_.grid_snap = true; }
  const CircuitOptions& Options() override { return options_; }
  bool IsViewDragging() override { return dragging; }
  bool dragging = false;

 private:
  CircuitOptions options_;
};

BenchHost& Host() {
  static BenchHost host;
  return host;
}

Sheet BuildSheet(int columns, int rows) {
  return large_circuit::BuildSheet(&Host(), columns, rows);
}

// A square sheet with about `wires` wires (2 n (n - 1)), at least 10 x 10.
void SheetFor(int wires, int* columns, int* rows) {
  int n = 10;
  while (2 * n * (n - 1) < wires - n) ++n;
  *columns = *rows = n;
}

void BM_ForcedPass(benchmark::State& state) {
  Sheet sheet = BuildSheet(40, 25);
  for (auto _ : state) UpdateConnections(kRow, 1);
  state.counters["wires"] = sheet.wires;
  state.counters["objects"] = ObjectTableCount();
}
BENCHMARK(BM_ForcedPass)->Unit(benchmark::kMillisecond);

void BM_IdleCall(benchmark::State& state) {
  BuildSheet(40, 25);
  for (auto _ : state) UpdateConnections(kRow, 0);
}
BENCHMARK(BM_IdleCall);

// One drag step of a block of `block` x `block` components from the sheet's middle.
void DragStep(benchmark::State& state, int block) {
  int columns = 0, rows = 0;
  SheetFor(static_cast<int>(state.range(0)), &columns, &rows);
  Sheet sheet = BuildSheet(columns, rows);
  std::vector<KbObject*> moved;
  for (int r = 0; r < block; ++r)
    for (int c = 0; c < block; ++c) {
      KbObject* component =
          sheet.components[(rows / 2 - block / 2 + r) * columns + columns / 2 - block / 2 + c];
      component->mark = 1;
      moved.push_back(component);
    }
  Host().dragging = true;
  int direction = 1;
  for (auto _ : state) {
    for (KbObject* component : moved) {
      MoveObject(component, kRow, direction * kDragStep, 0, 0);
      MarkConnectionsForUpdate(component);
    }
    UpdateConnections(kRow, 0);
    direction = -direction;
  }
  Host().dragging = false;
  state.counters["wires"] = sheet.wires;
}

void BM_DragOneComponent(benchmark::State& state) { DragStep(state, 1); }
BENCHMARK(BM_DragOneComponent)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_DragBlockOf100(benchmark::State& state) { DragStep(state, 10); }
BENCHMARK(BM_DragBlockOf100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
