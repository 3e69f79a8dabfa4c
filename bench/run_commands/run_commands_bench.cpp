// Stop and Reset of a running sheet of the large benchmark circuit (bench/large_circuit), about
// 5,500 and 11,000 objects: both restore every object's initial values and release the
// cached line primitives. A click on Stop should feel immediate: well under 50 ms.
#include <benchmark/benchmark.h>

#include "app/file_commands/run_commands.h"
#include "bench/large_circuit/large_circuit.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "kb/inert_circuit_host.h"

namespace {

using large_circuit::kRow;

// Hands out rows 1, 2, 3 ... so that the benchmark's sheet is row 3.
class BenchWindows : public SheetWindowLayer {
 public:
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = next++;
    return true;
  }
  int next = 1;
};

void RunEnd(benchmark::State& state, void (*command)(int)) {
  static InertCircuitHost host;
  const int columns = static_cast<int>(state.range(0));
  const large_circuit::Sheet sheet = large_circuit::BuildSheet(&host, columns, columns * 5 / 8);
  BenchWindows windows;
  ResetSheetTable(&windows);
  for (int i = 1; i <= kRow; ++i)
    OpenSheet(("sheet" + std::to_string(i)).c_str(), kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0,
              0, 0);
  for (auto _ : state) {
    GetSheetRow(kRow)->run_state = kRunRunning;
    command(kRow);
  }
  state.counters["objects"] = ObjectTableCount();
  ResetSheetTable();
}

void BM_Stop(benchmark::State& state) { RunEnd(state, &StopSimulation); }
BENCHMARK(BM_Stop)->Arg(29)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_Reset(benchmark::State& state) { RunEnd(state, &ResetRun); }
BENCHMARK(BM_Reset)->Arg(29)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
