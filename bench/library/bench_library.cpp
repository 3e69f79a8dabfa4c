// The component library's speed: the search on 10,000 rows as the list follows typing (each
// under 50 ms), reusing and rebuilding the index of 1,799 files (30 ms, 1 s), and the main
// menu built with that library (20 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/library/library_menu.h"
#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "sheets/library_index.h"
#include "sheets/library_search.h"

namespace {

namespace fs = std::filesystem;

// Times four things a user waits for: a search over generated rows, a keystroke in the find
// dialog, the library index reused or rebuilt, and the main menu. The search works on rows made in
// memory, while the index and menu benchmarks share one temporary folder of files, created on
// first use. The current index is shared by the whole process, so the benchmarks reset it where
// old rows would spoil a figure. Setup stays outside the timed loops or runs with the timer
// paused.
std::vector<LibraryIndexEntry> TenThousandRows() {
  static const char* const names[] = {"valve", "cylinder", "relay", "switch",   "pressure",
                                      "gauge", "motor",    "pump",  "throttle", "counter"};
  static const char* const folders[] = {"Pneumatics", "Valves", "Electrics", "Hydraulics"};
  // The fixed seed gives the same rows in each benchmark and each run, so figures can be compared.
  std::mt19937 random(37);
  std::vector<LibraryIndexEntry> rows;
  for (int i = 0; i < 10000; ++i) {
    // The leading number runs from 2 to 8: row 9,999 gives 9999 % 7 + 2 = 5, hence "5/2-way ...".
    std::string name =
        std::to_string(i % 7 + 2) + "/2-way " + names[random() % 10] + " " + names[random() % 10];
    std::string menu = name + ": " + folders[random() % 4] + ", " + folders[random() % 4];
    rows.push_back({name, "/lib/" + std::to_string(i) + ".ct", menu});
  }
  return rows;
}

void Search(benchmark::State& state, const char* query, int threshold) {
  const std::vector<LibraryIndexEntry> rows = TenThousandRows();
  for (auto _ : state) {
    // A new search object for each pass counts its construction and carries nothing over from the
    // pass before.
    ComponentSearch search(threshold);
    benchmark::DoNotOptimize(search.Find(query, rows));
  }
}
BENCHMARK_CAPTURE(Search, SubstringAt95, "valve", 95)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, MisspeltAt90, "vlave cylindre", 90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, MisspeltAt75, "vlave cylindre", 75)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, DelimitersOnly, " , ", 95)->Unit(benchmark::kMillisecond);

// One key typed into the find dialog: the search and the list filled again.
void DialogKeyStep(benchmark::State& state) {
  ResetLibraryIndex();
  // The rows must be in the shared index before the dialog is initialised and its edits are
  // handled.
  GetLibraryIndex().rows = TenThousandRows();
  FindComponentRecord record;
  record.ini_path = "/nonexistent/halvard.ini";
  record.ini_section = "KESTROLM";
  record.search_text = "vlav";
  CFindComponentDlg dialog(record);
  FakeDialogHost host;
  host.Load(dialog.Template());
  dialog.OnInitDialog(host);
  bool longer = false;
  for (auto _ : state) {
    // Alternating the two words makes the text differ from the previous pass, so a search that
    // skipped unchanged text could not flatter the figure.
    host.Type(kFindWordsEdit, longer ? "vlave" : "vlav");
    longer = !longer;
    dialog.OnEditChange(host, kFindWordsEdit);
  }
  // Drops the generated rows so that later benchmarks do not find them in the shared index.
  ResetLibraryIndex();
}
BENCHMARK(DialogKeyStep)->Unit(benchmark::kMillisecond);

// A base with 1,799 symbol files in 20 folders.
struct LargeLibrary {
  LargeLibrary() {
    // The process id keeps two runs at the same time out of each other's folder.
    base = fs::temp_directory_path() / ("kestrane_bench_library_" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "misc");
    for (int i = 0; i < 1799 - 60; ++i) {
      const fs::path file =
          base / "sym" / ("f" + std::to_string(i % 20)) / ("s" + std::to_string(i) + ".ct");
      // An output stream does not create missing folders, so the parent must exist first; for one
      // already there the call does nothing.
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "not a circuit file";
    }
    location.base_folder = base.string();
    location.ini_path = (base / "halvard.ini").string();
  }
  ~LargeLibrary() { fs::remove_all(base); }
  fs::path base;
  LibraryLocation location;
};

LargeLibrary& Library() {
  // Built on the first call and shared by the benchmarks that follow; its destructor deletes the
  // folder at normal exit.
  static LargeLibrary library;
  return library;
}

void IndexReuse(benchmark::State& state) {
  const LibraryIndexSettings settings = LibraryIndexSettingsFor(Library().location);
  // Leaves an index file on disk, so that after each reset in the loop the index can come back
  // from that file.
  BuildLibraryIndex(settings, kLibraryMenuId);
  for (auto _ : state) {
    ResetLibraryIndex();
    // A rebuild here would be timed as a reuse, so it fails the benchmark instead.
    if (!BuildLibraryIndex(settings, kLibraryMenuId).reused) state.SkipWithError("rebuilt");
  }
}
BENCHMARK(IndexReuse)->Unit(benchmark::kMillisecond);

void IndexRebuild(benchmark::State& state) {
  const LibraryIndexSettings settings = LibraryIndexSettingsFor(Library().location);
  for (auto _ : state) {
    state.PauseTiming();
    // Both the file and the index in memory must go, or the build could reuse one; the paused
    // timer keeps this out of the figure.
    fs::remove(LibraryIndexFilePath(settings.misc_folder, settings.language));
    ResetLibraryIndex();
    state.ResumeTiming();
    if (BuildLibraryIndex(settings, kLibraryMenuId).reused) state.SkipWithError("reused");
  }
}
BENCHMARK(IndexRebuild)->Unit(benchmark::kMillisecond);

class LibrarySources final : public MainMenuSources {
 public:
  std::string MessageText(int) override { return "text"; }
  void BuildLibraryMenu(RunTimeMenus& menus, int parent) override {
    ::BuildLibraryMenu(menus, parent, Library().location, {});
  }
};

void MainMenuWithLibrary(benchmark::State& state) {
  LibrarySources sources;
  RunTimeMenus menus;
  // One build before the loop keeps one-time work, such as creating the library folder, out of the
  // timing.
  BuildMainMenu(menus, sources);
  for (auto _ : state) benchmark::DoNotOptimize(BuildMainMenu(menus, sources));
}
BENCHMARK(MainMenuWithLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
