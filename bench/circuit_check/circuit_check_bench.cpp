// The circuit check before a run on the large benchmark circuit
// (bench/large_circuit/large_circuit.h), clean and with about 1% of the components or ports
// carrying each kind of fault it reports, at about 5,500 and 11,000 objects. No window (so no frame
// animation), backups stubbed, every message answered at once. The check should stay well under 100
// ms so that Run starts with no felt pause, and grow less than threefold from the smaller sheet to
// the larger.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/large_circuit/large_circuit.h"
#include "kb/circuit_check.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/pointer_action.h"
#include "kb/selection_predicates.h"
#include "kb/slots.h"
#include "kb/testing/circuit_host_defaults.h"
#include "names/string_table.h"
#include "platform/message_box.h"

namespace {

using large_circuit::kRow;
using large_circuit::Sheet;
using large_circuit::Sym;
using large_circuit::U;

class BenchHost : public kb::testing::CircuitHostDefaults {
 public:
  int GetSheetFlags(int) override { return flags; }
  void SetSheetFlags(int, int value) override { flags = value; }
  bool GetSheetPage(int, SheetPage* page) override {
    // A user page large enough for the whole raster (tenths of an inch).
    *page = SheetPage{6, false, false, 30000, 30000};
    return true;
  }
  bool IsViewDragging() override { return dragging; }
  int flags = 0;
  bool dragging = false;  // a drag with pointer capture
};

class AnswerAll : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned) override { return 1; }
};

BenchHost& Host() {
  static BenchHost host;
  return host;
}

// Ports left open at the raster's border are given the wired flag, so the sheet is clean.
void CloseBorderPorts(const Sheet& sheet) {
  for (KbObject* port : sheet.ports)
    if (!kb::SlotObject(port, Sym(names::kSymPeer)))
      SetSlotValue(port, Sym(names::kSymPortFlag), kKbBoolean, 1);
}

// About 1% of each fault: components moved onto their neighbours, off the page, given a
// duplicate label or a clashing address; open ports; foreign points on ports.
void AddFaults(const Sheet& sheet) {
  ExecuteKbCommand("OCO(HConnection [Connection])");
  const int n = static_cast<int>(sheet.components.size());
  for (int i = 0; i < n; i += 100) {
    KbObject* overlapping = sheet.components[i];
    overlapping->box[0] += 30 * U;
    overlapping->box[2] += 30 * U;
    KbObject* far = sheet.components[(i + 17) % n];
    far->box[2] = 4000000;
    for (int k : {23, 24}) {
      KbObject* labelled = sheet.components[(i + k) % n];
      kb::SetSlot(labelled, Sym(names::kSymLabel), "K1");
      kb::SetSlot(labelled, "all_trans", 1);
    }
    kb::SetSlot(sheet.components[(i + 41) % n], names::StringTableText(names::kStrAddressSlot),
                "A1");
    kb::SetSlot(sheet.components[(i + 42) % n], Sym(names::kSymTag), "A1");
  }
  const int ports = static_cast<int>(sheet.ports.size());
  for (int i = 0; i < ports; i += 100) {
    KbObject* port = sheet.ports[i];
    if (!kb::SlotObject(port, Sym(names::kSymPeer)))
      DeleteSlot(port, FindOwnSlot(port, Sym(names::kSymPortFlag)));
    KbObject* foreign = sheet.ports[(i + 50) % ports];
    const std::string name = "0003h" + std::to_string(i);
    large_circuit::NewObject("HConnection", name, foreign->box[0], foreign->box[1], foreign->box[2],
                             foreign->box[3]);
    SetSlotValue(FindObject(name.c_str()), Sym(names::kSymPortFlag), kKbBoolean, 1);
  }
}

void RunCheck(benchmark::State& state, bool faults) {
  const int columns = static_cast<int>(state.range(0));
  const Sheet sheet = large_circuit::BuildSheet(&Host(), columns, columns * 5 / 8);
  CloseBorderPorts(sheet);
  if (faults) AddFaults(sheet);
  AnswerAll answers;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&answers);
  int result = 0;
  for (auto _ : state) {
    Host().flags = 0;
    result = CheckCircuit(kRow, 0);
  }
  platform::SetMessageBoxService(previous);
  state.counters["objects"] = ObjectTableCount();
  state.counters["clean"] = result;
}

// A drag of one selected port over a component: the first query of a drag walks the table
// for the selection's predicates, the later ones answer from the cache.
void DragQuery(benchmark::State& state, bool first) {
  const Sheet sheet = large_circuit::BuildSheet(&Host(), 40, 25);
  CloseBorderPorts(sheet);
  sheet.ports[0]->mark = 1;
  const int target = LocateObject(sheet.components[sheet.components.size() / 2]);
  SetSelectionCacheActive(false);
  Host().dragging = true;
  for (auto _ : state) {
    if (first) SetSelectionCacheActive(false);
    benchmark::DoNotOptimize(GetActionAtPoint(kRow, kRow, target, 0, 0, 1, kDragInProgress));
  }
  Host().dragging = false;
  SetSelectionCacheActive(false);
  state.counters["objects"] = ObjectTableCount();
}

void BM_FirstDragQuery(benchmark::State& state) { DragQuery(state, true); }
BENCHMARK(BM_FirstDragQuery)->Unit(benchmark::kMillisecond);

void BM_LaterDragQuery(benchmark::State& state) { DragQuery(state, false); }
BENCHMARK(BM_LaterDragQuery)->Unit(benchmark::kMicrosecond);

void BM_CheckClean(benchmark::State& state) { RunCheck(state, false); }
BENCHMARK(BM_CheckClean)->Arg(29)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_CheckWithFaults(benchmark::State& state) { RunCheck(state, true); }
BENCHMARK(BM_CheckWithFaults)->Arg(29)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
