// Saving and loading a knowledge-base sheet of 5,000 objects with 10 slots each (about 75,000
// lines). The counters give lines a second; the target is 500,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "sheets/circuit_lines.h"
#include "sheets/kb_file.h"

namespace {

constexpr int kObjects = 5000;

// Starts a store that the caller must end with ShutdownKnowledgeBase. The parent list ends with an
// empty string, and "component" is created first because each part names it as parent.
void FillStore() {
  InitKnowledgeBase();
  const char* parents[] = {"component", ""};
  CreateObject("component", nullptr);
  for (int i = 0; i < kObjects; ++i) {
    const std::string name = "part" + std::to_string(i);
    KbObject* o = CreateObject(name.c_str(), parents);
    // Boxes step by 2048 on a grid 100 wide: part 250 has column 50 and row 2, so its box runs
    // from (102400, 4096) to (112640, 14336).
    o->box[0] = 2048 * (i % 100), o->box[1] = 2048 * (i / 100);
    o->box[2] = o->box[0] + 10240, o->box[3] = o->box[1] + 10240;
    kb::SetSlot(o, "pressure", 6.0 + i * 0.001);
    kb::SetSlot(o, "count", i);
    kb::SetSlot(o, "on", i % 2 == 0);
    kb::SetSlot(o, "label", "Valve number " + std::to_string(i));
    kb::SetSlot(o, "kind", kb::Symbol{MakeSymbol("VALVE", 1)});
    kb::SetSlot(o, "stroke", 100);
    kb::SetSlot(o, "mass", 0.25);
    kb::SetSlot(o, "type_no", 3);
    kb::AppendSlot(o, "states", 1);
    kb::SetFacet(o, "pressure", "limit", 10.0);
  }
}

// Counts newline characters from the start and leaves the file at its end, so a reader must rewind
// afterwards. The int c keeps EOF distinct from every byte.
long CountLines(std::FILE* file) {
  std::rewind(file);
  long lines = 0;
  for (int c = 0; (c = std::getc(file)) != EOF;) lines += c == '\n';
  return lines;
}

void BM_SaveKbFile(benchmark::State& state) {
  FillStore();
  std::FILE* file = std::tmpfile();
  for (auto _ : state) {
    // Each pass overwrites the one before, so the file doesn't grow by a copy per pass and the
    // count below stands for a single save.
    std::rewind(file);
    WriteKbFile(0, file);
  }
  const long lines = CountLines(file);
  state.counters["lines"] = static_cast<double>(lines);
  // The invariant rate multiplies the lines of one pass by the iterations before dividing by the
  // time: 75,000 lines at 0.1 s a pass give 750,000.
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  std::fclose(file);
  ShutdownKnowledgeBase();
}
BENCHMARK(BM_SaveKbFile)->Unit(benchmark::kMillisecond);

void BM_LoadKbFile(benchmark::State& state) {
  FillStore();
  std::FILE* file = std::tmpfile();
  WriteKbFile(0, file);
  const long lines = CountLines(file);
  // The filled store served only to write the file; each load below starts from a newly
  // initialized one.
  ShutdownKnowledgeBase();
  SetReadMode(kReadEnciphered);
  for (auto _ : state) {
    state.PauseTiming();
    InitKnowledgeBase();
    // CountLines or the previous load has moved the position, so without this a pass would find
    // nothing left to read.
    std::rewind(file);
    state.ResumeTiming();
    LoadKbCommandFile(0, file);
    state.PauseTiming();
    ShutdownKnowledgeBase();
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  std::fclose(file);
}
BENCHMARK(BM_LoadKbFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
