// Compress and expand speed of both stream variants on a 20 MB circuit-like text, with
// zlib's deflate level 1 and inflate on the same data as the yardstick.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "sheets/compressed_stream.h"

namespace {

// 20u << 20 is 20,971,520 bytes. Both ratios divide by this constant and every throughput counts
// it once per iteration, so the text must be exactly this long.
constexpr size_t kTextSize = 20u << 20;

// Builds the text on the first call and hands out the same vector afterwards, so all four
// benchmarks work on the same bytes. The fixed seed repeats the text from run to run.
const std::vector<unsigned char>& CircuitText() {
  static const std::vector<unsigned char> text = [] {
    static const char* const kLines[] = {"OBJ VALVE_%d 3/2-Wegeventil %d %d 0\n",
                                         "SLOT pressure FLOAT %d.%d\n",
                                         "CONNECT P%d A%d\n",
                                         "POS %04d %04d 1.000000 1\n",
                                         "LINE %d %d %d %d\n",
                                         "TEXT \"Zylinder %d\" %d\n",
                                         "SLOT designation STRING \"1V%d\" %d\n"};
    std::mt19937 rng(42);
    std::vector<unsigned char> out;
    out.reserve(kTextSize + 128);
    char line[128];
    while (out.size() < kTextSize) {
      // Every call passes four numbers although some formats use only two or three; snprintf
      // ignores the surplus. The longest line stays well below 128 characters, so n is the length
      // really written.
      const int n = std::snprintf(line, sizeof line, kLines[rng() % 7],
                                  static_cast<int>(rng() % 400), static_cast<int>(rng() % 9000),
                                  static_cast<int>(rng() % 60), static_cast<int>(rng() % 9000));
      out.insert(out.end(), line, line + n);
    }
    // The last line can run past the target, so the tail is cut, perhaps in mid-line. The extra
    // 128 bytes reserved above cover that overshoot without a reallocation.
    out.resize(kTextSize);
    return out;
  }();
  return text;
}

// Writes one complete stream from the start of the file: a start call, the text in pieces, a
// finish call. The result is what the file holds, and the file position is left where the writing
// ended.
std::vector<unsigned char> Compress(bool short_window, std::FILE* file) {
  std::rewind(file);
  SetShortWindowFlag(short_window ? 1 : 0);
  CompressToFile(nullptr, 0, file, kStreamStart);
  const auto& text = CircuitText();
  // 20,971,520 bytes make 1,310 full pieces of 16,000 and a last one of 11,520, which the min
  // picks out.
  for (size_t at = 0; at < text.size(); at += 16000) {
    CompressToFile(text.data() + at, static_cast<long>(std::min<size_t>(16000, text.size() - at)),
                   file, kStreamAdd);
  }
  CompressToFile(nullptr, 0, file, kStreamFinish);
  return {};
}

void BM_Compress(benchmark::State& state) {
  const bool short_window = state.range(0) != 0;
  std::FILE* file = std::tmpfile();
  for (auto _ : state) Compress(short_window, file);
  // Each pass rewinds before it writes and not after, so the position here is the length of the
  // last stream. The ratio is compressed over plain size: smaller is better.
  state.counters["ratio"] = static_cast<double>(std::ftell(file)) / kTextSize;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextSize);
  std::fclose(file);
}

// Expands the whole stream in reads of 16,000 bytes; with `whole`, keeps every byte.
size_t Expand(std::FILE* file, std::vector<unsigned char>& out, std::vector<unsigned char>* whole) {
  std::rewind(file);
  ExpandRequest start{file, nullptr, 0, 0};
  ExpandFromFile(&start);
  size_t total = 0;
  for (;;) {
    // The last field selects the step: 0 starts, 1 reads, 3 ends. The buffer must hold at least
    // the 16,000 bytes asked for.
    ExpandRequest read{file, out.data(), 16000, 1};
    const int n = ExpandFromFile(&read);
    // Zero and negative results both end the loop, so a failure shows up only as a short total,
    // which the callers compare with the expected text or size.
    if (n <= 0) break;
    if (whole) whole->insert(whole->end(), out.data(), out.data() + n);
    total += static_cast<size_t>(n);
  }
  ExpandRequest end{file, nullptr, 0, 3};
  ExpandFromFile(&end);
  return total;
}

void BM_Expand(benchmark::State& state) {
  const bool short_window = state.range(0) != 0;
  std::FILE* file = std::tmpfile();
  Compress(short_window, file);
  std::vector<unsigned char> out(16000);
  // A fast expander only counts when it gives the text back: checked once, outside the timing.
  std::vector<unsigned char> whole;
  Expand(file, out, &whole);
  // After an error set here the timing loop below runs no iterations, and control still reaches
  // the fclose.
  if (whole != CircuitText()) state.SkipWithError("expanded text differs");
  for (auto _ : state) {
    if (Expand(file, out, nullptr) != kTextSize) {
      state.SkipWithError("expanded size differs");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextSize);
  std::fclose(file);
}

void BM_Deflate1(benchmark::State& state) {
  const auto& text = CircuitText();
  std::vector<unsigned char> out(compressBound(text.size()));
  uLongf n = 0;
  for (auto _ : state) {
    // compress2 reads n as the room in the buffer and overwrites it with the packed size, so it is
    // set again for every pass.
    n = out.size();
    compress2(out.data(), &n, text.data(), text.size(), 1);
  }
  state.counters["ratio"] = static_cast<double>(n) / kTextSize;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextSize);
}

void BM_Inflate(benchmark::State& state) {
  const auto& text = CircuitText();
  std::vector<unsigned char> packed(compressBound(text.size()));
  uLongf packed_size = packed.size();
  // Packed once, ahead of the loop, so that only inflate is timed.
  compress2(packed.data(), &packed_size, text.data(), text.size(), 1);
  std::vector<unsigned char> out(text.size());
  for (auto _ : state) {
    uLongf n = out.size();
    uncompress(out.data(), &n, packed.data(), packed_size);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextSize);
}

}  // namespace

BENCHMARK(BM_Compress)->Arg(0)->Arg(1)->ArgName("short")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expand)->Arg(0)->Arg(1)->ArgName("short")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflate1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
