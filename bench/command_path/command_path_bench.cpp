// The command path's two refreshes that users wait on: the command states, recomputed around
// every click and command, on a circuit of 15,000 objects with 2,000 selected and a component
// library of 1,800 items (target: under 2 ms, an eighth of a 60 Hz frame); and the main menu,
// rebuilt after every open, with 8 recent files and the same library (target: under 100 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/menus/command_states.h"
#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "app/menus/toolbar_builder.h"
#include "commands/command_tables.h"

namespace {

constexpr int kObjects = 15000;
constexpr int kSelected = 2000;
constexpr int kLibraryItems = 1800;
constexpr int kLibraryFolders = 30;

class BenchSources : public MainMenuSources {
 public:
  std::string MessageText(int number) override {
    return "&Text " + std::to_string(number) + "|Ctrl+" + static_cast<char>('A' + number % 26);
  }
  std::vector<std::string> RecentFileTitles() override {
    std::vector<std::string> titles;
    for (int i = 0; i < 8; ++i) titles.push_back("Circuit number " + std::to_string(i));
    return titles;
  }
  // The library as the index adds it: folders of items below the components menu.
  void BuildLibraryMenu(RunTimeMenus& menus, int parent) override {
    const int per_folder = kLibraryItems / kLibraryFolders;
    for (int folder = 0; folder < kLibraryFolders; ++folder) {
      const int folder_id = 20000 + folder;
      menus.AddMenuCommand(parent, "Folder " + std::to_string(folder), folder_id, 1, 1, 1, 0, "");
      for (int i = 0; i < per_folder; ++i) {
        const int item = folder * per_folder + i;
        menus.AddMenuCommand(folder_id, "Valve " + std::to_string(item), 5001 + item, 1, 1, 1, 0,
                             "");
      }
    }
  }
};

std::vector<StateObject> Objects() {
  std::vector<StateObject> objects(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    StateObject& o = objects[static_cast<std::size_t>(i)];
    o.line = i % 3 == 1;
    o.connection = i % 3 == 2;
    o.picture = "valve.bmp";
    // Every seventh object, 2,000 of them, is selected; none is a member picked out of a group.
    o.selected = i % 7 == 0 && i / 7 < kSelected;
  }
  return objects;
}

// `grey_not_built`: the program's pass, which ends by greying the commands not built yet.
void UpdateStates(benchmark::State& state, bool grey_not_built) {
  RunTimeMenus menus;
  BenchSources sources;
  BuildMainMenu(menus, sources);
  BuildToolbar(menus, 0, ToolbarSources{});
  const std::vector<StateObject> objects = Objects();
  CommandStateFacts facts;
  facts.row = 1;
  facts.type = kStateCircuit;
  facts.objects = objects;
  facts.has_objects = true;
  facts.library_item_count = kLibraryItems;
  facts.has_undo_array = true;
  facts.undo_index = 3;
  facts.undo_top = 5;
  facts.undo_kind = 2;
  facts.redo_kind = 1;
  const std::string text = "&Undo|Ctrl+Z";
  CommandStateOutputs out;
  out.message_text = [&text](int) { return text; };
  out.set_pane_text = [](int, const std::string&) {};
  for (auto _ : state) {
    benchmark::DoNotOptimize(UpdateCommandStates(menus, facts, out));
    if (grey_not_built) menus.GreyCommands(commands::IsNotBuilt);
  }
}

void BM_UpdateCommandStates(benchmark::State& state) { UpdateStates(state, false); }
BENCHMARK(BM_UpdateCommandStates)->Unit(benchmark::kMicrosecond);

void BM_UpdateCommandStatesGreyingNotBuilt(benchmark::State& state) { UpdateStates(state, true); }
BENCHMARK(BM_UpdateCommandStatesGreyingNotBuilt)->Unit(benchmark::kMicrosecond);

void BM_BuildMainMenu(benchmark::State& state) {
  RunTimeMenus menus;
  BenchSources sources;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildMainMenu(menus, sources));
    menus.GreyCommands(commands::IsNotBuilt);
  }
}
BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
