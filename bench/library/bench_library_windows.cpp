// The library windows' speed: a folder of 300 symbols listed in its window (under 200 ms), and
// 4,096 entries arranged over 9,999 stored cells (under 50 ms, done on every resize).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/library/library_windows.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "sheets/library_layout.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"

namespace {

namespace fs = std::filesystem;

// A library top folder of 300 symbol files as the writer leaves them: enciphered header with
// class and title lines, a compressed body and a 2 KB preview, a pos.txt naming half of them.
struct SymbolFolder {
  SymbolFolder() {
    base =
        fs::temp_directory_path() / ("kestrane_bench_library_windows_" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "misc");
    std::ofstream(base / "misc" / "pelvane.ini") << "";
    folder = base / "sym";
    fs::create_directories(folder);
    std::ofstream pos(folder / "pos.txt");
    pos << "-1 -1 858 540 0.5\n";
    for (int i = 0; i < 300; ++i) {
      CircuitFileParts parts;
      parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
      parts.header_lines = {"CLASS Ventil", "DESCR1 Valve " + std::to_string(i)};
      parts.body_lines = {"OBJ 1"};
      parts.preview_count = 2048;
      parts.preview_bytes.assign(2048, static_cast<char>(i));
      const std::string name = "s" + std::to_string(i) + ".ct";
      WriteCircuitFileByHand((folder / name).string(), parts);
      if (i % 2 == 0) pos << (i % 6 + 1) << " " << (i / 6 + 1) << " " << name << "\n";
    }
  }
  ~SymbolFolder() { fs::remove_all(base); }
  fs::path base, folder;
};

void OpenFolderOf300Symbols(benchmark::State& state) {
  InitKnowledgeBase();
  CreateObject("rechteck", nullptr);
  const char* framed[] = {"rechteck", ""};
  CreateObject("Ventil", framed);
  sheets::testing::FakeSheetWindows windows;
  ResetSheetTable(&windows);
  const SymbolFolder symbols;
  const std::string folder = symbols.folder.string();
  // The first open makes the window; each one after lists the folder afresh in it.
  if (OpenLibraryWindow(folder, false, true, false) != 1) state.SkipWithError("not opened");
  for (auto _ : state) benchmark::DoNotOptimize(OpenLibraryWindow(folder, false, true, false));
  if (LibraryEntries(FindLibrarySheet(folder)).size() != 300) state.SkipWithError("not listed");
  ResetSheetTable();
  ShutdownKnowledgeBase();
}
BENCHMARK(OpenFolderOf300Symbols)->Unit(benchmark::kMillisecond);

void Arrange4096EntriesOver9999StoredCells(benchmark::State& state) {
  std::mt19937 random(41);
  std::vector<LibraryLayoutEntry> entries;
  for (int i = 0; i < 4096; ++i) {
    LibraryLayoutEntry e;
    e.file_name = "s" + std::to_string(i) + ".ct";
    e.sort_text = "Valve " + std::to_string(random() % 100000);
    e.folder = i < 40;
    entries.push_back(std::move(e));
  }
  std::vector<LibraryCellLine> stored;
  for (int i = 0; i < 9999; ++i)
    stored.push_back({static_cast<long>(i % 7 + 1), static_cast<long>(i / 7 + 1),
                      "s" + std::to_string(i * 3) + ".ct"});
  for (auto _ : state) benchmark::DoNotOptimize(ArrangeLibraryEntries(entries, 950, stored));
}
BENCHMARK(Arrange4096EntriesOver9999StoredCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
