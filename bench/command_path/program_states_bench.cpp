// The command states as the program computes them after every click: the facts gathered from
// the knowledge base and the sheet table (the object table walked once, the selected objects'
// kinds and groups), then the rules, on the large benchmark circuit grown to about 15,000
// objects with 2,000 of them selected and a library of 1,800 items in the menu (target: under
// 2 ms together).
#include <benchmark/benchmark.h>

#include <string>

#include "app/menus/menus_part.h"
#include "app/program/program_command_states.h"
#include "bench/large_circuit/large_circuit.h"
#include "kb/objects.h"
#include "kb/testing/circuit_host_defaults.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kSelected = 2000;
constexpr int kLibraryItems = 1800;

class BenchHost : public kb::testing::CircuitHostDefaults {};

class LibrarySources : public MainMenuSources {
 public:
  std::string MessageText(int number) override { return "Text " + std::to_string(number); }
  void BuildLibraryMenu(RunTimeMenus& menus, int parent) override {
    for (int i = 0; i < kLibraryItems; ++i)
      menus.AddMenuCommand(parent, "Item " + std::to_string(i), 5001 + i, 1, 1, 1, 0, "");
  }
};

void BM_ProgramCommandStates(benchmark::State& state) {
  static BenchHost host;
  // 40 x 25 components with their ports and wires (about 11,000 objects), and texts below
  // them up to 15,000.
  large_circuit::BuildSheet(&host, 40, 25);
  for (int i = 0; ObjectTableCount() < 15002; ++i) {
    const int x = (i % 100) * 50 * large_circuit::U, y = (1400 + (i / 100) * 10) * large_circuit::U;
    large_circuit::NewObject("rechteck", "0003t" + std::to_string(i), x, y,
                             x + 20 * large_circuit::U, y + 5 * large_circuit::U);
  }
  ResetSheetTable();
  auto& rows = GetSheetTable().rows;
  rows.resize(large_circuit::kRow + 1);
  rows[large_circuit::kRow].type = 3;
  rows[large_circuit::kRow].name = "large.ct";
  int objects = 0, selected = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != large_circuit::kRow) continue;
    ++objects;
    if (objects % 7 == 0 && selected < kSelected) {
      o->mark = 1;
      ++selected;
    }
  }
  RunTimeMenus menus;
  LibrarySources sources;
  BuildMainMenu(menus, sources);
  ProgramCommandStates program;
  CommandStateOutputs out;
  out.message_text = [](int) { return std::string("&Undo|Ctrl+Z"); };
  for (auto _ : state) {
    CommandStateFacts facts = program.Facts(large_circuit::kRow);
    facts.library_item_count = kLibraryItems;
    benchmark::DoNotOptimize(UpdateCommandStates(menus, facts, out));
  }
  state.counters["objects"] = objects;
  state.counters["selected"] = selected;
  ResetSheetTable();
}
BENCHMARK(BM_ProgramCommandStates)->Unit(benchmark::kMicrosecond);

}  // namespace
