// DLLGetSymText look-ups per second over a symbol text file of 4,000 groups: cold (the cache
// emptied before each look-up, so the groups are scanned) and cached.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>
#include <unistd.h>

#include "pilgrew/pilgrew.h"
#include "pilgrew/symbol_text_lookup.h"
#include "pilgrew/symtext_hash.h"
#include "tools/symtext/symtext_source.h"

namespace {

constexpr int kGroups = 4000;

// Loads a file of kGroups groups, each a German, an English and a Russian-numbered entry with
// a list of symbol files, once per process.
void LoadFile() {
  static bool loaded = false;
  if (loaded) return;
  std::string lines;
  for (int g = 0; g < kGroups; ++g) {
    const std::string n = std::to_string(g);
    lines += "49  Bauteil " + n + "\tSYM" + n + "A SYM" + n + "B\n1   Component " + n +
             "\n7   Komponent " + n + "\n\n";
  }
  std::string stream, error;
  symtext::CompressLines(lines, stream, &error);
  const std::string path = "/tmp/bench_symtext_" + std::to_string(::getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(stream.data(), 1, stream.size(), file);
  std::fclose(file);
  if (DLLInitSym(path.c_str()) != kGroups) std::abort();
  std::remove(path.c_str());
  loaded = true;
}

// Cold look-ups of a name in the middle of the file, without and with a path.
void BM_SymTextCold(benchmark::State& state) {
  LoadFile();
  const bool with_path = state.range(0) != 0;
  const char* path = with_path ? "lib/pneu/sym2000b.ct" : nullptr;
  for (auto _ : state) {
    pilgrew::ClearSymbolTextCache();
    benchmark::DoNotOptimize(DLLGetSymText("Bauteil 2000", path, 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymTextCold)->Arg(0)->Arg(1);

// A name no group knows: both passes (the language and the fallback to 1) scan every group.
void BM_SymTextColdMiss(benchmark::State& state) {
  LoadFile();
  for (auto _ : state) benchmark::DoNotOptimize(DLLGetSymText("Unbekannt", nullptr, 49));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymTextColdMiss);

// Repeated look-ups of 100 names that the cache holds, each in a slot of its own (names whose
// bytes are permutations of each other share a hash, and so a slot, and evict each other).
void BM_SymTextCached(benchmark::State& state) {
  LoadFile();
  pilgrew::ClearSymbolTextCache();
  const char* path = state.range(0) != 0 ? "lib/pneu/sym40a.ct" : nullptr;
  std::string names[100];
  std::set<int> slots;
  for (int g = 0, i = 0; i < 100 && g < kGroups; ++g) {
    const std::string name = "Bauteil " + std::to_string(g);
    if (slots.insert(pilgrew::CacheSlotOf(name.c_str(), path, 1)).second) names[i++] = name;
  }
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DLLGetSymText(names[i].c_str(), path, 1));
    i = (i + 1) % 100;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymTextCached)->Arg(0)->Arg(1);

// One name over and over: the cache's best case.
void BM_SymTextCachedOneName(benchmark::State& state) {
  LoadFile();
  pilgrew::ClearSymbolTextCache();
  for (auto _ : state) benchmark::DoNotOptimize(DLLGetSymText("Bauteil 2000", nullptr, 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymTextCachedOneName);

}  // namespace

BENCHMARK_MAIN();
