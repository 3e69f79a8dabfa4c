// The settings file rewritten with 500 kept lines should take under 5 ms (each Open adds a
// recent file and writes it); a backup of a circuit of about 11,000 objects, the wait before
// each circuit check, under 1 s and within 10 % of a save of the same circuit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/autosave_files.h"
#include "app/session/session_lines.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "bench/large_circuit/large_circuit.h"
#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "kb/inert_circuit_host.h"

namespace {

namespace fs = std::filesystem;

// Sheet rows need a window layer that gives each one a window.
using Windows = sheets::testing::FakeSheetWindows;

platform::testing::ScriptedMessageBox g_boxes;
InertCircuitHost g_host;
Windows g_windows;

std::string Base() {
  static const std::string base = [] {
    std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return base;
}

void SettingsWithKeptLines() {
  SetSessionFolders(Base(), "");
  ResetShellSettings();
  std::string text = session::HeaderLines(names::StringTableText(names::kStrSettingsFileType));
  for (int i = 0; i < 500; ++i)
    text += session::EncipherLine("LATER_" + std::to_string(i) + " a line of a later version");
  fs::create_directories(Base() + "/misc");
  platform::WriteFileAtomically(SettingsFileName(SessionBaseName()), text);
  for (int i = 0; i < kKeptRecentFiles; ++i)
    GetShellSettings().recent_files.push_back("/home/user/circuits/plant " + std::to_string(i) +
                                              ".ct");
}

void BM_WriteSettingsFile(benchmark::State& state) {
  SettingsWithKeptLines();
  for (auto _ : state) benchmark::DoNotOptimize(WriteSettingsFile(0));
}
BENCHMARK(BM_WriteSettingsFile)->Unit(benchmark::kMillisecond);

void BM_ReadSettingsFile(benchmark::State& state) {
  SettingsWithKeptLines();
  WriteSettingsFile(0);
  for (auto _ : state) ReadSettingsFile(SessionBaseName().c_str(), 1);
}
BENCHMARK(BM_ReadSettingsFile)->Unit(benchmark::kMillisecond);

// The large circuit in a circuit row of its own.
void LargeCircuit() {
  static bool built = false;
  if (built) return;
  built = true;
  platform::SetMessageBoxService(&g_boxes);
  large_circuit::BuildSheet(&g_host, 40, 25);
  SheetTableOptions options;
  options.base_folder = Base();
  ResetSheetTable(&g_windows, options);
  for (int row = 1; row <= large_circuit::kRow; ++row)
    OpenSheet((Base() + "/ct/sheet" + std::to_string(row) + ".ct").c_str(), kSheetCircuit, 0, 0,
              800, 600, 60, 60, 1.0, 0, 0, 0);
  SetSessionFolders(Base(), "");
  fs::create_directories(Base() + "/ct");
  // A save that does not happen would measure nothing.
  if (SaveDocument(large_circuit::kRow, (Base() + "/ct/probe.ct").c_str(), 0, 0) == 0) {
    std::fprintf(stderr, "bench_settings_files: the large circuit cannot be saved\n");
    std::abort();
  }
}

void BM_SaveLargeCircuit(benchmark::State& state) {
  LargeCircuit();
  const std::string path = Base() + "/ct/large.ct";
  for (auto _ : state)
    benchmark::DoNotOptimize(SaveDocument(large_circuit::kRow, path.c_str(), 0, 0));
}
BENCHMARK(BM_SaveLargeCircuit)->Unit(benchmark::kMillisecond);

void BM_AutosaveLargeCircuit(benchmark::State& state) {
  LargeCircuit();
  for (auto _ : state) {
    SetSheetFlags(large_circuit::kRow,
                  GetSheetFlags(large_circuit::kRow) | kSheetModified | kSheetModifiedSeen);
    AutosaveSheet(large_circuit::kRow, 1);
  }
}
BENCHMARK(BM_AutosaveLargeCircuit)->Unit(benchmark::kMillisecond);

void BM_WriteWorkspace(benchmark::State& state) {
  LargeCircuit();
  for (auto _ : state) benchmark::DoNotOptimize(WriteWorkspace(SessionBaseName().c_str()));
}
BENCHMARK(BM_WriteWorkspace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
