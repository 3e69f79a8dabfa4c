// Parsing and converting a DXF drawing as large as the reader accepts (just under 1,000,001
// group-code pairs): a few hundred layers, blocks nested within the depth limit, and LINEs.
// dxflib reads the same file in the same run as the yardstick for the parse step. Counters:
// MB/s of the file, and the peak resident memory over the file size. Each benchmark measures
// its own peak: the high-water mark is reset (after handing freed memory back) before it
// runs, so what an earlier benchmark left behind does not count; and every pass starts with
// the freed memory of the pass before handed back, so each pays for the pages it touches.
#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/large_dxf/large_dxf_file.h"
#include "quillon/convert_dxf.h"
#include "quillon/dxf_reader.h"

namespace {

struct Fixture {
  std::filesystem::path dir;
  std::string dxf;
  double bytes = 0;
  Fixture() {
    dir = std::filesystem::temp_directory_path() / ("bench_dxf_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    dxf = large_dxf::WriteLargestFile(dir);
    bytes = static_cast<double>(std::filesystem::file_size(dxf));
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// A line "Key:   N kB" of /proc/self/status, in bytes; 0 when it cannot be read.
double StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(key);
  while (std::getline(status, line)) {
    if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':') {
      return std::atof(line.c_str() + length + 1) * 1024.0;
    }
  }
  return 0.0;
}

// Starts a benchmark's own peak from what the process holds now. Without a writable
// clear_refs the peak stays the process's whole-life peak (reported as peak_is_reset = 0).
bool ResetPeakRss() {
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

double PeakRssBytes() {
  if (const double hwm = StatusBytes("VmHWM"); hwm > 0) return hwm;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

struct PeakScope {
  double base_bytes = 0.0;
  bool reset = false;
  PeakScope() : reset(ResetPeakRss()) { base_bytes = StatusBytes("VmRSS"); }
};

void Report(benchmark::State& state, const Fixture& f, const PeakScope& peak) {
  state.SetBytesProcessed(static_cast<int64_t>(f.bytes) * state.iterations());
  state.counters["file_MB"] = f.bytes / 1e6;
  state.counters["peak_rss_over_file"] = PeakRssBytes() / f.bytes;
  // What the process held before the benchmark ran (program, libraries, the fixture).
  state.counters["base_rss_over_file"] = peak.base_bytes / f.bytes;
  state.counters["peak_is_reset"] = peak.reset ? 1 : 0;
}

// Every pass starts as a conversion in the program does, with the memory it needs not yet
// touched. Otherwise whether a pass reuses the pages of the pass before depends on the
// allocator's moving trim and mmap thresholds rather than on the code measured.
void ReleaseFreedMemory(benchmark::State& state) {
  state.PauseTiming();
  malloc_trim(0);
  state.ResumeTiming();
}

void BM_QuillonParse(benchmark::State& state) {
  Fixture& f = TheFixture();
  const PeakScope peak;
  for (auto _ : state) {
    ReleaseFreedMemory(state);
    quillon::DxfOptions options;
    quillon::DxfBlockTable table;
    const auto result = quillon::ReadDxfFile(f.dxf, options, table);
    if (result != quillon::DxfReadResult::kRead) state.SkipWithError("not read");
    benchmark::DoNotOptimize(table.Entries().size());
  }
  Report(state, f, peak);
}

class CountingAdapter : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData&) override { ++lines; }
  void addInsert(const DL_InsertData&) override { ++inserts; }
  long lines = 0, inserts = 0;
};

void BM_DxflibParse(benchmark::State& state) {
  Fixture& f = TheFixture();
  const PeakScope peak;
  for (auto _ : state) {
    ReleaseFreedMemory(state);
    CountingAdapter adapter;
    DL_Dxf reader;
    if (!reader.in(f.dxf, &adapter)) state.SkipWithError("dxflib did not read the file");
    benchmark::DoNotOptimize(adapter.lines);
  }
  Report(state, f, peak);
}

long g_records = 0;
int TakeObject(int, int, int, int, int, DxfPrimitive* list, const char*, int) {
  while (list) {
    DxfPrimitive* next = list->next;
    ++g_records;
    std::free(list);
    list = next;
  }
  return 1;
}
void* Allocate(int bytes) { return std::malloc(bytes); }
char* Copy(const char* text) { return strdup(text); }

void BM_QuillonConvert(benchmark::State& state) {
  Fixture& f = TheFixture();
  char message[64];
  const PeakScope peak;
  for (auto _ : state) {
    ReleaseFreedMemory(state);
    g_records = 0;
    const int result = quillon::ConvertDxf(1, f.dxf.c_str(), static_cast<unsigned>(state.range(0)),
                                           f.dir.string().c_str(), 4096.0, message,
                                           {TakeObject, Allocate, Copy, nullptr});
    if (result != 0) state.SkipWithError(message);
  }
  state.counters["records"] = static_cast<double>(g_records);
  Report(state, f, peak);
}

BENCHMARK(BM_DxflibParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuillonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuillonConvert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
